// The steps that the prestressed justifications and designs share: the
// cable lists of a prestress effort, the tensioning of its cables, their
// bonding by the weighted law, the return to state zero (bonding from the
// state zero and permanent state of every cable material), the prestress and
// load limit states of the return to state zero, and the check of the
// coating zones around the injected cables.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "checks/calculation_record.h"
#include "core/effort_records.h"

namespace kvo {

// The cable lists of one prestress effort, one element per tension entry in
// the order of the entries (LES_MATERIAUX_CABLES apart, sorted).
struct TensionsEffort {
  std::vector<double> LES_TENSIONS;                // given tension (MPa, positive)
  std::vector<double> LES_RHOS;                    // rho, not given for a cable not injected
  std::vector<std::int32_t> LES_ZONES_CABLES;      // engine zone of the cable
  std::vector<std::string> LES_NOMS_CABLES;        // prestressing zone's name (32 characters)
  std::vector<double> LES_CONTRAINTES;             // imposed stress: minus the tension (MPa)
  std::vector<std::int32_t> LES_MATERIAUX_CABLES;  // engine material of each cable, increasing

  // The number of tension entries (nT).
  std::size_t nombre() const { return LES_ZONES_CABLES.size(); }
};

// The cable lists of the effort in the engine section: tensions, rhos,
// zones, names, the stresses and the sorted cable materials. Lists of
// different lengths stop the run with the message (a broken invariant).
TensionsEffort lire_tensions_effort(std::string_view nom_section, std::int32_t numero_section_sc2,
                                    const KVO_EFFORT& effort, std::string_view message_longueurs);

// Stops the run with the message when the lists of the record differ in
// length (" ARRET PREMATURE : PREVENIR LE GESTIONNAIRE", stop code 1).
void controler_longueurs_tensions(const TensionsEffort& tensions, std::string_view message_longueurs);

// Switches on and tensions the cables of the record under the engine limit
// state (its laws give the strain of each stress); with the total-prestress
// flag a tensioned cable carries no stress. A cable already active stops the
// run with "Cable deja tendu dans une phase precedente : <name>". Nothing
// when the record is empty.
void tendre_cables(std::int32_t numero_section_sc2, std::int32_t numero_etat_limite_sc2, bool precontrainte_iso_incluse,
                   const TensionsEffort& tensions);

// Bonds each cable that has a rho to its mother zone by the weighted law,
// from the strain plane given (load frame): the cable then follows the
// strain changes of its concrete in the proportion rho.
void injecter_cables_ponderes(std::int32_t numero_section_sc2, const TensionsEffort& tensions,
                              const std::array<double, 3>& deformee);

// The modular ratio Ep / Eb of a cable material's modulus to the principal
// material's. A principal modulus zero or not finite (or a ratio not finite)
// is the command error "Module nul du materiau principal : coefficient d
// equivalence impossible", then the premature stop.
double coefficient_equivalence(double module_cable, double module_principal);

// The mean of the rhos given (a cable without rho counts for nothing);
// 0.0 when no entry has a rho: no cable is bonded then.
double rho_moyen(std::span<const double> rhos);

// The bond coefficient in force for the cables of the material: the m1 of
// the first active cable of that material that is bonded (m1 not 0); 0.0
// when none is.
double ponderation_en_vigueur(std::int32_t numero_section_sc2, std::int32_t numero_materiau_sc2);

// Return to state zero, with the section in the state zero of a justified
// prestress effort (its cables active and tensioned under the prestress
// limit state): every cable that has a rho is bonded from the state-zero
// plane, then every cable material of the effort, once each in increasing
// number, passes to its permanent state under the load limit state (which
// acts on every active cable of the material), the injected cables with the
// mean rho as bond, the others with 0. When no entry has a rho there is no
// mean: 0.0 is handed, or, with reprendre_ponderation (cables of the
// material bonded in earlier construction states), the bond in force for
// that material. Before the permanent state of a material, each of its
// active zones that is no cable ("Materiau de cable utilise par une zone qui
// n'est pas un cable : <zone> - retour a l'etat 0 impossible"), a load law
// of zero modulus at zero strain ("Module nul a l'origine de la loi du
// materiau du cable : <cable> - point : <n> - retour a l'etat 0
// impossible") and each cable whose stress under the prestress law at its
// strain e3 the load law never gives ("Tension non atteinte par la loi du
// materiau du cable : <cable> - point : <n> - tension : <MPa> MPa") is a
// command error; all are reported, then the premature stop. Returns the mean
// rho (0.0 without rho).
double retour_etat_zero(std::int32_t numero_section_sc2, std::int32_t numero_materiau_principal_sc2,
                        std::int32_t etat_precontrainte_sc2, std::int32_t etat_charge_sc2,
                        const TensionsEffort& tensions, const std::array<double, 3>& deformee_etat_zero,
                        bool reprendre_ponderation = false);

// The text of the outcome of the coating-zone checks: that of the weighted
// law (a bullet without "Résultat : " when all are justified, none
// otherwise) or that of the return to state zero ("Résultat : " bullets
// both ways).
enum class TexteEnrobage { Ponderation, RetourEtatZero };

// The coating-zone checks after a justified combination: the level-3 title
// "Justification zone d'enrobage des cables injectes", the check of every
// listed cable that has a rho (names, zones and rhos side by side), then the
// outcome in the text variant asked and on the console; when no cable was
// checked (none injected, or no ENRO coefficient for the limit state), that
// the check was not made. justifie is cleared when one coating zone fails,
// never set.
void justifier_zones_enrobage(std::string_view nom_section, std::int32_t numero_section_sc2,
                              const CoupleEtatLimite& charge, std::span<const std::string> noms_cables,
                              std::span<const std::int32_t> zones_cables, std::span<const double> rhos,
                              const std::array<double, 3>& deformee, TexteEnrobage texte, bool& justifie);

// The P and Q efforts of entry i of the record's set: for a post-tensioned
// set the G+P combinations and the weighted Q efforts, for a pre-tensioned
// set the weighted P efforts and the G+Q combinations.
struct EffortsPQ {
  std::vector<KVO_EFFORT> p;
  std::vector<KVO_EFFORT> q;
};
EffortsPQ efforts_p_q(const CalculEntree& calcul);

// Their counts, read without building them.
struct NombresEffortsEntree {
  std::int32_t p = 0;
  std::int32_t q = 0;
};
NombresEffortsEntree KVO_COMPTER_EFFORTS_ENTREE(std::string_view nom_section, std::string_view nom_sollicitations,
                                                std::int32_t i, bool post_tension);

// The cable lists of the prestress effort, its cables switched on and
// tensioned under the record's prestress limit state; empty when the effort
// has no tension entry.
TensionsEffort tendre_cables_effort(const CalculEntree& calcul, const KVO_EFFORT& p,
                                    std::string_view message_longueurs);

// Bonds the cables of the record by its method, from the plane of the
// prestress effort: by the weighted law, or by the return to state zero
// (reprendre_ponderation as retour_etat_zero has it). Nothing without cable.
void lier_cables(const CalculEntree& calcul, const TensionsEffort& tensions, const std::array<double, 3>& deformee,
                 bool reprendre_ponderation = false);

// Whether the coating zones are checked under the limit state (ELS_CAR,
// ELS_FRE and ELS_QP, compared blank-padded).
bool etat_limite_enrobage(std::string_view label_etat_limite);

}  // namespace kvo
