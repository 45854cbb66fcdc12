// The calculation record: what every step of a justification or a design
// reads of its section, its set, its limit states, the prestress method of
// the run and the words of its block. The block builds the set's record once
// (calcul_jeu), then one record per limit-state entry (calcul_entree); no
// step reads a run-wide setting of its own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "checks/checks_settings.h"

namespace kvo {

// How the cables of a prestress effort are bonded before its combinations:
// by the weighted law, or by the return to state zero.
enum class LiaisonCables { Ponderation, RetourEtatZero };

// A limit state of a calculation: design situation and limit state (32
// characters each) and the engine limit-state number of the principal
// material.
struct CoupleEtatLimite {
  std::string LABEL_SITUATION;
  std::string LABEL_ETAT_LIMITE;
  std::int32_t numero_etat_limite = 0;
};

// The two limit states of the return to state zero: the prestress pair
// (tensioning, prestress solicitation, initial law of the permanent state)
// and the load pair (moduli, final law of the permanent state, combinations
// and their checks).
struct CouplesRetourEtatZero {
  CoupleEtatLimite precontrainte;
  CoupleEtatLimite charge;
};

// The pairs of an entry from its own pair and the mode of the return to
// state zero (1 instantaneous, 2 identical): an EXPLOITATION_INFINIE entry
// under mode 1 loads in EXPLOITATION_SERVICE; an ACCIDENT or SEISME entry is
// prestressed under EXPLOITATION_INFINIE / ELU_DURABLE; otherwise both are
// the entry's. A derived pair that a material of the section lacks is the
// command error "<prefixe><situation>-<limit state>: Non defini pour un des
// materiaux" (prefixe such as "Justification impossible - "), then the
// premature stop.
CouplesRetourEtatZero couples_retour_etat_zero(std::string_view nom_section, std::string_view materiau_principal,
                                               const CoupleEtatLimite& entree, std::int32_t mode,
                                               std::string_view prefixe);

// The words of a JUST or DIME block that its calculations read, and the
// run's prestress method (OPTI), read once by the block.
struct OptionsCalcul {
  bool deformations_bornees = true;  // DEFO: bounded strains
  bool verifier_pivot_c = false;     // PIVO: the pivot C of the ultimate efforts
  OptionsInteraction interaction;    // INTE
  LiaisonCables liaison = LiaisonCables::Ponderation;
  std::int32_t mode_retour = 2;      // return to state zero: 1 instantaneous, 2 identical
};

// The run's prestress method as OPTI gave it: the bonding of the cables and
// the mode of the return to state zero.
void lire_methode_precontrainte(OptionsCalcul& options);

// The request a record serves: its error prefix, the frame it loads in and
// its strains.
enum class Demande { Justification, Dimensionnement };

struct CalculEntree {
  // The set: section, set, engine numbers and principal material.
  std::string nom_section;          // 32 characters
  std::string nom_sollicitations;   // 32 characters
  std::int32_t numero_section = 0;  // engine section number
  std::string materiau_principal;   // 32 characters
  std::int32_t numero_materiau_principal = 0;
  std::string prefixe;              // "Justification impossible" or "Dimensionnement impossible"
  // The set's load frame (y0, z0 in m, angle in radians); none for the
  // gross-section frame of a justification, which the preparation of each
  // calculation takes from the zones it has just switched on.
  std::optional<std::array<double, 3>> repere;
  bool phasee = false;                     // the set is given by construction phases
  bool post_tension = true;                // P efforts after the tensioning (G+P)
  bool precontrainte_iso_incluse = false;  // a tensioned cable carries no stress
  OptionsCalcul options;

  // The entry: its number, its phases, and its limit states: its own, as
  // the data give it and the note announces it, and the two it calculates
  // under. Without return to state zero both are its own; with it, the
  // prestress pair tensions and solicits the prestress efforts and the load
  // pair solicits the combinations.
  std::int32_t i = 0;
  std::int32_t nombre_phases = 1;
  CoupleEtatLimite propre;
  CoupleEtatLimite precontrainte;
  CoupleEtatLimite charge;

  bool retour() const { return options.liaison == LiaisonCables::RetourEtatZero; }
};

// The record of the set: engine numbers, frame and flags read once. A design
// calculates with unbounded strains in the set's frame, a justification with
// the block's strains, in the set's frame or the gross one.
CalculEntree calcul_jeu(std::string_view nom_section, std::string_view nom_sollicitations,
                        const OptionsCalcul& options, Demande demande);

// What an entry writes while its record is built, from its own limit state:
// before the check of it (its labels alone), and before the derivation of
// the pairs of the return to state zero (only when they are derived).
struct AnnonceEntree {
  std::function<void(const CalculEntree&)> avant_controle;
  std::function<void(const CalculEntree&)> avant_couples;
};

// The record of entry i: its labels and phase count read, its own limit
// state checked (every material must define it, else the command error
// "<prefixe> - <situation>-<limit state>: Non defini pour un des materiaux"
// and the premature stop) with the section switched on, cables included,
// in the set's frame; then, with return to state zero, the pairs of the
// run's mode (a derived pair that a material lacks stops the run the same
// way).
CalculEntree calcul_entree(const CalculEntree& jeu, std::int32_t i, const AnnonceEntree& annonce = {});

}  // namespace kvo
