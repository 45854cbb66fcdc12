// The design step that every design pass ends in, with the listing of the
// designed steel, and the size check of a design request.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "checks/calculation_record.h"
#include "engine/engine.h"

namespace kvo {

// Length of an effort title in the design lists.
inline constexpr std::size_t LONGUEUR_TITRE_DIMENSIONNEMENT = 240;

// The combined efforts a pass hands to the design step: six parallel lists,
// one entry per effort.
struct ListesDimensionnement {
  explicit ListesDimensionnement(std::int32_t n);
  std::int32_t nombre() const { return static_cast<std::int32_t>(LES_NUM_ETAT_LIM_SC2.size()); }

  std::vector<std::string> LES_LABEL_SITUATION;    // 32 characters
  std::vector<std::string> LES_LABEL_ETAT_LIMITE;  // 32 characters
  std::vector<std::string> LES_TITRE_EFFORT;       // length chosen by the pass
  std::vector<std::int32_t> LES_NUM_ETAT_LIM_SC2;  // engine limit-state numbers
  std::vector<std::int32_t> LES_ETATS_EFFORTS;     // engine section-state numbers
  DiagramTable LES_EFFORTS_SECTION;                // 3 x n: N (MN), MY, MZ (MN.m)
};

// The design lists of a pass, sized once from its counting and filled in
// order, one design effort a call, by every pass; a write past the count,
// or a design step asked before the count is reached, stops the run with
// the pass's text.
class EffortsDimensionnementPasse {
 public:
  EffortsDimensionnementPasse(std::int64_t total, std::string_view message_incoherence);

  // Writes the next design effort: the engine state it is designed in, its
  // limit state, its title (240 characters) and N, My, Mz; a write past the
  // count stops with message_ecriture when one is given.
  void ajouter(std::int32_t etat, const CoupleEtatLimite& couple, const std::string& titre, double n, double my,
               double mz, std::string_view message_ecriture = {});
  // The lists, once every counted design effort was written.
  const ListesDimensionnement& completes() const;
  std::int32_t ecrits() const { return ecrits_; }

 private:
  ListesDimensionnement listes_;
  std::int32_t ecrits_ = 0;
  std::string_view message_;
};

// The engine's design call, as SC2_DIMENSIONNER takes it.
using AppelDimensionnement =
    std::function<void(std::int32_t num_section, std::span<const std::int32_t> etats_limites,
                       std::span<const std::int32_t> etats, const DiagramTable& efforts,
                       std::optional<std::int32_t> option, SC2_STATUT& statut)>;

// Recalls the efforts in the note when rappel is true, designs the section
// under all of them at once with the engine's call (option 1) and reports:
// status 1 designed, 2 failed (53010: the zones keep the coefficients they
// had before the call; its detail DIM_SANS_AIRES_EQUILIBRANTES says that no
// areas balancing every effort were found, with a message of its own; 53050,
// both methods failed with nothing after them, the same), 3 designed short
// of the optimum (53020). A programme
// of the engine beyond its size bound (53030) stops the run with the command
// error of KVO_CONTROLER_NOMBRE_EFFORTS for the n efforts of the lists.
void KVO_DIMENSIONNER_SECTION(std::string_view nom_section, std::string_view nom_sollicitations,
                              const ListesDimensionnement& listes, std::int32_t numero_section_sc2, bool rappel,
                              std::int32_t& statut, const AppelDimensionnement& appel = {});

// Writes the designed area of every designable zone (cm2, rounded up) and
// keeps its coefficient in the current-pass vector, at its rank.
void KVO_LISTER_ACIERS_DIMENSIONNES(std::string_view nom_section, std::string_view nom_sollicitations,
                                    std::int32_t numero_section_sc2);

// Bytes the engine's design stores for n efforts on the section: for every
// effort its 2p strain rows of 4 values and 6 values of targets and plane,
// and its first linear programme, dense, of m = min(n, 8) efforts:
// V + m(2p + 6) rows by V + 3m columns; 8 bytes a value, p the points of all
// its engine zones, V = z(z + 1)/2 for its z designable zones. Later
// programmes hold only the efforts that bind or nearly bind.
double KVO_TAILLE_PROGRAMME_DIMENSIONNEMENT(std::string_view nom_section, std::int32_t numero_section_sc2,
                                            std::int64_t nombre_efforts);
// Stops the run (command error "Dimensionnement impossible - nombre d efforts
// trop grand : " + n) when that storage would exceed 2^28 bytes. Called
// once the efforts are counted, before any solicitation.
void KVO_CONTROLER_NOMBRE_EFFORTS(std::string_view nom_section, std::int32_t numero_section_sc2,
                                  std::int64_t nombre_efforts);

}  // namespace kvo
