// The design passes of a prestressed section under a set of loadings without
// construction phases. Each P effort of each limit-state entry is applied
// alone to the section with the cables it names tensioned; the strain plane
// found bonds those cables and the engine state so built is saved. Each
// saved state then yields one design effort per Q effort of the entry (the
// P effort plus the Q effort), or the P effort itself when the entry has no
// Q effort, and every design effort of the set goes into one design step.
// The cables are bonded as the justification bonds them (LiaisonCables):
// by weighted laws, or by return to state zero followed by the permanent
// state of every cable material in the design law.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "checks/calculation_record.h"
#include "checks/prestress_steps.h"
#include "dimensioning/design_step.h"

namespace kvo {

// What a pass did in the engine: P efforts solicited, cable tensionings,
// engine states saved.
struct TravailPasse {
  std::int32_t solicitations = 0;
  std::int32_t tensions = 0;
  std::int32_t etats = 0;
};

// The course of the prestressed pass, its cables bonded by the record's
// method (weighted laws or return to state zero). The status is the design step's (1, 2 or 3),
// or 2 when a P effort finds no plain equilibrium (no design step then).
// The design step makes its engine call through appel when one is given;
// travail, when given, counts the work done. Every state saved is deleted
// before the pass returns, whatever way it ends.
void KVO_DIMENSIONNER_PRECONTRAINT(const CalculEntree& jeu, bool premiere_iteration, std::int32_t& statut,
                                   const AppelDimensionnement& appel = {}, TravailPasse* travail = nullptr);

// The pass of the table: the course above, by the record's bonding.
inline void KVO_DIMENSIONNER_BP(const CalculEntree& jeu, bool premiere_iteration, std::int32_t& statut) {
  KVO_DIMENSIONNER_PRECONTRAINT(jeu, premiere_iteration, statut);
}

// The texts of the internal checks of a prestressed pass, phased or not
// (broken counts: " ARRET PREMATURE : PREVENIR LE GESTIONNAIRE", stop
// code 1): one table per pass and bonding.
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

// The design efforts of the set, counted in 64 bits before anything is
// solicited: over the entries, nP x nQ, or nP for an entry without Q
// effort. An entry without P effort, and a set without any design effort,
// stop the run with the pass's texts. etats, when given, receives the P
// efforts of the set (the states the pass saves).
std::int64_t KVO_COMPTER_EFFORTS_DIMENSIONNEMENT(LiaisonCables liaison, std::string_view nom_section,
                                                 std::string_view nom_sollicitations, bool post_tension,
                                                 std::int64_t* etats = nullptr);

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
