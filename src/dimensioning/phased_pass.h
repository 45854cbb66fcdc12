// The design pass of a prestressed section, or of a set given by
// construction phases. Each limit-state entry builds a tree of engine
// states, phase after phase; a set without phases is one phase. Each P
// effort of a phase (a G+P combination when the section holds prestressing,
// else a weighted G effort; in a set without phases the P efforts of the
// entry: the G+P combinations of a post-tensioned set, the weighted P
// efforts of a pre-tensioned one) on each state of the previous phase builds
// one state: the section set up for it, the effort's cables tensioned, the
// section solicited under the state's efforts and the cables bonded by the
// record's method (weighted laws, or return to state zero followed by the
// permanent state of every cable material in the design law); the state is
// saved. Each state yields one design effort per Q effort of its phase (the
// state's efforts plus the Q effort), or one when the phase has none, and
// every design effort of the set goes into one design step, each in its
// state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "checks/calculation_record.h"
#include "dimensioning/design_step.h"

namespace kvo {

// What a pass did in the engine: P efforts solicited, cable tensionings,
// engine states saved, and saved states recalled to rebuild the parents'
// chains.
struct TravailPasse {
  std::int32_t solicitations = 0;
  std::int32_t tensions = 0;
  std::int32_t etats = 0;
  std::int32_t rappels = 0;
};

// The course of the pass over the record's set, phased or not, its cables
// bonded by the record's method. The status is the design step's (1, 2 or
// 3), or 2 when a state finds no plain equilibrium (no design step then).
// The design step makes its engine call through appel when one is given;
// travail, when given, counts the work done. Every state saved is kept
// until the design step and deleted before the pass returns, whatever way
// it ends.
void KVO_DIMENSIONNER_PHASAGE(const CalculEntree& jeu, bool premiere_iteration, std::int32_t& statut,
                              const AppelDimensionnement& appel = {}, TravailPasse* travail = nullptr);

// The pass of the table: the course above.
inline void KVO_DIMENSIONNER_PHASAGE_BP(const CalculEntree& jeu, bool premiere_iteration, std::int32_t& statut) {
  KVO_DIMENSIONNER_PHASAGE(jeu, premiere_iteration, statut);
}

// The texts of the internal checks of a pass (broken counts: " ARRET
// PREMATURE : PREVENIR LE GESTIONNAIRE", stop code 1): one table per
// bonding and kind of set.
struct MessagesPasse {
  std::string_view aucun_effort_compte;  // an entry or a phase counts no P effort
  std::string_view aucun_effort_total;   // the set gives no design effort
  std::string_view aucun_effort_liste;   // the P list of an entry or a phase is empty
  std::string_view longueurs_cables;     // tension and cable lists differ in length
  std::string_view ecriture_avec_q;      // a design effort with a Q effort past the count
  std::string_view ecriture_sans_q;      // a design effort without Q effort past the count
  std::string_view total_incoherent;     // design efforts written other than counted
};
const MessagesPasse& messages_passe(LiaisonCables liaison, bool phasee);

// The counting checks of a pass, one by one: an entry or a phase counts at
// least one P effort, the set at least one design effort, and the P list
// fetched for an entry or a phase is not empty.
void controler_efforts_p(const MessagesPasse& messages, std::int64_t nombre_p);
void controler_total_efforts(const MessagesPasse& messages, std::int64_t total);
void controler_liste_p(const MessagesPasse& messages, std::size_t nombre_p);

// The design title of a P effort and a Q effort: each title without its
// trailing blanks, joined by "-", cut or blank-padded to 240 characters;
// the P title alone when q is empty.
std::string titre_effort_dimensionnement(std::string_view titre_p, std::string_view titre_q = {});

}  // namespace kvo
