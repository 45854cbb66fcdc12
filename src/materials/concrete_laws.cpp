// The stress-strain laws of a concrete situation in the section engine: the
// mechanical pseudo laws, the serviceability laws and the ultimate law, under
// the concrete's engine material number and the situation's limit states.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/stop.h"
#include "engine/engine.h"
#include "materials/concrete.h"
#include "materials/law_arguments.h"
#include "materials/situation_codes.h"

namespace kvo {

namespace {

// The product coef_equivalence x E of the linear serviceability laws, MPa.
constexpr double kModuleAcier = 200000.0;
// The exponent that selects the parabola-rectangle builder.
constexpr double kDegreParabole = 2.0;

// Behaviour codes of the laws: 3 the EC2 properties, 4 the modulus given by
// the equivalence coefficient.
constexpr std::int32_t COMPORTEMENT_EC = 3;
constexpr std::int32_t COMPORTEMENT_EQUIVALENCE = 4;

// A builder that refuses its arguments after they passed the check is a
// broken invariant: the engine has reported it and the run ends.
void statut_moteur(const SC2_STATUT& statut) {
  if (statut.code != 0) stop_without_code("concrete law refused by the engine");
}

// The stop of a behaviour code that a routine does not handle; the message's
// last figure is the code for 1 and 2, 3 for any other.
void comportement_non_prevu(std::string_view routine, std::int32_t type_comportement) {
  const std::int32_t chiffre = (type_comportement == 1 || type_comportement == 2) ? type_comportement : 3;
  KVO_ASSERT(false, std::string(routine) + "Type de comportement du beton non prevu " + std::to_string(chiffre));
}

// The creep stretch factor (1 + C E_t) / (1 + w C E_t).
double facteur_fluage(double c, double e_t, double w) { return (1.0 + c * e_t) / (1.0 + w * c * e_t); }

// Codes 4 and 5 share one label. The empty return only satisfies the signature, as the assertion
// fails for any other code.
std::string_view label_elu(std::int32_t code, std::string_view message) {
  if (code >= 1 && code <= 3) return "ELU_DURABLE";
  if (code == 4 || code == 5) return "ELU_ACCIDENT";
  KVO_ASSERT(false, message);
  return {};
}

}  // namespace

// Builds the single ultimate law of the situation. The coefficients and strains must have been
// assigned beforehand, since the builders read the partial factor, alpha, the degree and the
// strains from the members.
void KVO_SITUATION_BETON_EC::KVO_CREER_LOIS_BETON_ELU_EC(bool& erreur) {
  const std::int32_t numero = GET_NUMERO_MATERIAU_SC2();
  if (type_loi_elu == LOI_TYPE_BILINEAIRE)
    KVO_CREER_LOIS_BETON_BILINEAIRES_EC_ELU(numero, COMPORTEMENT_EC, erreur);
  else if (type_loi_elu == LOI_TYPE_PARABOLE)
    KVO_CREER_LOIS_BETON_PARABOLES_EC_ELU(numero, COMPORTEMENT_EC, erreur);
  else
    KVO_ASSERT(false, " Kvo_Creer_Lois_beton_ELU_EC:  Cas impossible");
}

void KVO_SITUATION_BETON_EC::KVO_CREER_LOIS_BETON_ELS_EC(bool& erreur) {
  const std::int32_t numero = GET_NUMERO_MATERIAU_SC2();
  // Tested before anything is declared, so an unknown law type stops the run with no limit state
  // added for it.
  if (type_loi_els != LOI_TYPE_LINEAIRE && type_loi_els != LOI_TYPE_PARABOLE &&
      type_loi_els != LOI_TYPE_LINEAIRE_EQUIVALENT)
    KVO_ASSERT(false, " Kvo_Creer_Lois_beton_ELS_EC:  Cas impossible");
  // Each call writes the number of its limit state into the array, and the engine then receives
  // the three together for one mechanical law.
  std::array<std::int32_t, 3> meca{};
  AJOUTER_ETAT_LIMITE(meca[0], "MECA_BRUT");
  AJOUTER_ETAT_LIMITE(meca[1], "MECA_NET");
  AJOUTER_ETAT_LIMITE(meca[2], "MECA_HOMOGENEISE");
  SC2_STATUT statut;
  SC2_LOI_BETON_MECA(numero, meca, statut);
  statut_moteur(statut);

  // The parabolic choice has one series of laws, with no uncracked counterpart, hence the early
  // return.
  if (type_loi_els == LOI_TYPE_PARABOLE) {
    KVO_CREER_LOIS_BETON_PARABOLES_EC_ELS(numero, COMPORTEMENT_EC, erreur);
    return;
  }
  // The plain linear type takes its modulus from the EC2 properties; the equivalent one derives it
  // from coef_equivalence.
  const std::int32_t comportement =
      type_loi_els == LOI_TYPE_LINEAIRE ? COMPORTEMENT_EC : COMPORTEMENT_EQUIVALENCE;
  // Each limit state gets two linear laws, cracked and uncracked, under different labels (ELS_QP
  // and ELS_QP_NF). An error in the first series skips the second.
  KVO_CREER_LOIS_BETON_LINEAIRES_EC_ELS_FISSUREE(numero, comportement, erreur);
  if (erreur) return;
  KVO_CREER_LOIS_BETON_LINEAIRES_EC_ELS_NON_FISSUREE(numero, comportement, erreur);
}

void KVO_SITUATION_BETON_EC::KVO_CREER_LOIS_BETON_BILINEAIRES_EC_ELU(std::int32_t numero_materiau,
                                                                    std::int32_t type_comportement, bool& erreur) {
  // The label depends on the design situation, while the partial factor was already chosen for it:
  // 1.5, 1.2 or 1.3.
  const std::string_view label =
      label_elu(GET_TYPE_SITUATION_PROJET(), " Kvo_Creer_Lois_beton_bilineaires_EC_ELU:  Cas impossible");
  KVO_CREER_LOI_BETON_BILINEAIRE_EC_ELU(numero_materiau, type_comportement, coef_elu_partiel, label, erreur);
}

void KVO_SITUATION_BETON_EC::KVO_CREER_LOIS_BETON_PARABOLES_EC_ELU(std::int32_t numero_materiau,
                                                                  std::int32_t type_comportement, bool& erreur) {
  const std::string_view label =
      label_elu(GET_TYPE_SITUATION_PROJET(), " Kvo_Creer_Lois_beton_paraboles_EC_ELU:  Cas impossible");
  KVO_CREER_LOI_BETON_PARABOLE_EC_ELU(numero_materiau, type_comportement, coef_elu_partiel, label, erreur);
}

namespace {

// The serviceability limit states of a design situation, with the
// coefficients (compression, tension) of each; codes 1 and 2 have three,
// code 3 two, any other code stops the run with the message.
struct EtatEls {
  std::string_view label;
  double comp;
  double trac;
};

// Returns a fixed array of three and puts the number of valid entries in nombre; callers must loop
// up to nombre, not over the array.
std::array<EtatEls, 3> etats_els(const KVO_SITUATION_BETON_EC& s, bool non_fissure, int& nombre,
                                 std::string_view message) {
  const std::int32_t code = s.GET_TYPE_SITUATION_PROJET();
  KVO_ASSERT(code >= 1 && code <= 3, message);
  // An uncracked law needs a tension bound, so a coefficient not given becomes 1.0, the full mean
  // tensile strength. A given 0 is kept.
  const auto trac = [non_fissure](double c) { return (non_fissure && !EST_RENSEIGNE_DOUBLE(c)) ? 1.0 : c; };
  const EtatEls qp{non_fissure ? "ELS_QP_NF" : "ELS_QP", s.coef_els_quas_comp, trac(s.coef_els_quas_trac)};
  const EtatEls fre{non_fissure ? "ELS_FRE_NF" : "ELS_FRE", s.coef_els_freq_comp, trac(s.coef_els_freq_trac)};
  const EtatEls car{non_fissure ? "ELS_CAR_NF" : "ELS_CAR", s.coef_els_cara_comp, trac(s.coef_els_cara_trac)};
  if (code == CONSTRUCTION) {
    nombre = 2;
    // The second car merely fills the array; with nombre at 2 it is not read.
    return {qp, car, car};
  }
  nombre = 3;
  return {qp, fre, car};
}

}  // namespace

void KVO_SITUATION_BETON_EC::KVO_CREER_LOIS_BETON_LINEAIRES_EC_ELS_FISSUREE(std::int32_t numero_materiau,
                                                                           std::int32_t type_comportement,
                                                                           bool& erreur) {
  int nombre = 0;
  const auto etats =
      etats_els(*this, false, nombre, " Kvo_Creer_Lois_beton_lineaires_EC_ELS_fissuree:  Cas impossible");
  // Stops at the first refused law; those already built stay in the engine.
  for (int i = 0; i < nombre && !erreur; ++i)
    KVO_CREER_LOI_BETON_LINEAIRE_EC_ELS(numero_materiau, type_comportement, etats[i].comp, etats[i].trac, true,
                                        etats[i].label, erreur);
}

void KVO_SITUATION_BETON_EC::KVO_CREER_LOIS_BETON_LINEAIRES_EC_ELS_NON_FISSUREE(std::int32_t numero_materiau,
                                                                               std::int32_t type_comportement,
                                                                               bool& erreur) {
  int nombre = 0;
  const auto etats =
      etats_els(*this, true, nombre, " Kvo_Creer_Lois_beton_lineaires_EC_ELS_non_fissuree:  Cas impossible");
  for (int i = 0; i < nombre && !erreur; ++i)
    KVO_CREER_LOI_BETON_LINEAIRE_EC_ELS(numero_materiau, type_comportement, etats[i].comp, etats[i].trac, false,
                                        etats[i].label, erreur);
}

// Parabolic laws receive the compression coefficient alone, as their builder has no tension bound.
void KVO_SITUATION_BETON_EC::KVO_CREER_LOIS_BETON_PARABOLES_EC_ELS(std::int32_t numero_materiau,
                                                                  std::int32_t type_comportement, bool& erreur) {
  int nombre = 0;
  const auto etats = etats_els(*this, false, nombre, " Kvo_Creer_Lois_beton_paraboles_EC_ELS:  Cas impossible");
  for (int i = 0; i < nombre && !erreur; ++i)
    KVO_CREER_LOI_BETON_PARABOLE_EC_ELS(numero_materiau, type_comportement, etats[i].comp, etats[i].label, erreur);
}

// Builds one linear law from a modulus and up to two stress bounds, with compression positive and
// tension negative. A bound left at ENGINE_NON_DONNE is passed on as absent.
void KVO_SITUATION_BETON_EC::KVO_CREER_LOI_BETON_LINEAIRE_EC_ELS(std::int32_t numero_materiau,
                                                                 std::int32_t type_comportement, double coef_comp,
                                                                 double coef_trac, bool fissuree,
                                                                 std::string_view label_etat_limite, bool& erreur) {
  double sigma_min = ENGINE_NON_DONNE;
  double sigma_max = ENGINE_NON_DONNE;
  const double fck_t = beton_ec.RESISTANCE_CARACTERISTIQUE_AGE_ETUDE();
  const double fctm_t = beton_ec.RESISTANCE_MOYENNE_TRACTION_AGE_ETUDE();
  double module = 0.0;
  if (type_comportement == COMPORTEMENT_EC) {
    module = beton_ec.MODULE_PONDERE_AGE_ETUDE();
    // Also updates the member, so after this call coef_equivalence reflects the modulus really
    // used: 12500 MPa gives 16.
    coef_equivalence = kModuleAcier / module;
  } else if (type_comportement == COMPORTEMENT_EQUIVALENCE) {
    // The inverse path: a coefficient of 15 gives about 13333 MPa, and the member is left alone.
    module = kModuleAcier / coef_equivalence;
  } else {
    comportement_non_prevu("Kvo_Creer_Loi_beton_lineaire_EC_ELS : ", type_comportement);
  }
  // With fck at 30 MPa and a coefficient of 0.45, the bound is 13.5 MPa.
  if (EST_RENSEIGNE_DOUBLE(coef_comp)) sigma_max = coef_comp * fck_t;
  const std::int32_t type_loi = fissuree ? LOI_LINEAIRE_POSITIVE : LOI_LINEAIRE;
  // The minus sign puts the bound on the tension side: a coefficient of 1 and a strength of 2.9
  // MPa give -2.9 MPa. A cracked law ignores coef_trac and uses the positive-only law type
  // instead.
  if (!fissuree && EST_RENSEIGNE_DOUBLE(coef_trac)) sigma_min = -coef_trac * fctm_t;

  LawArgumentCheck controle;
  controle.modulus(module);
  // The bounds are compared as strains, stress over modulus. With one of them absent there is no
  // order to check, and dividing the sentinel would mean nothing.
  if (sigma_min != ENGINE_NON_DONNE && sigma_max != ENGINE_NON_DONNE)
    controle.increasing_bounds(sigma_min / module, sigma_max / module);
  // Returning here, before the limit state is added, keeps a refused law from leaving an empty
  // state behind. The other builders keep the same order.
  if (!controle.accepted(label_etat_limite, GET_LABEL_SITUATION(), erreur)) return;

  std::int32_t etat = 0;
  AJOUTER_ETAT_LIMITE(etat, label_etat_limite);
  SC2_STATUT statut;
  SC2_LOI_LIN_BILIN(numero_materiau, etat, type_loi, module, sigma_min, sigma_max, TYPE_TROU_ENCOMBREMENT, statut);
  statut_moteur(statut);
}

void KVO_SITUATION_BETON_EC::KVO_CREER_LOI_BETON_PARABOLE_EC_ELS(std::int32_t numero_materiau,
                                                                 std::int32_t type_comportement, double coef_comp,
                                                                 std::string_view label_etat_limite, bool& erreur) {
  const double fck_t = beton_ec.RESISTANCE_CARACTERISTIQUE_AGE_ETUDE();
  const double e_t = beton_ec.MODULE_ELASTIQUE_AGE_ETUDE();
  const double c = beton_ec.COEFFICIENT_FLUAGE();
  // The division by 1.0 holds the place of the partial factor, which serviceability does not
  // reduce by; compare the ultimate builder.
  const double f = alpha * fck_t / 1.0;
  const double n = degre_loi(degre_els_para);
  if (type_comportement != COMPORTEMENT_EC)
    comportement_non_prevu("Kvo_Creer_Loi_beton_parabole_EC_ELS : ", type_comportement);
  // Creep stretches the strain axis and leaves the stress alone. With C E_t = 2 and a weight of
  // 0.5 the factor is 3 / 2 = 1.5; with a weight of 1 it is 1, and with 0 it is the full 1 + C
  // E_t.
  const double eps_c = facteur_fluage(c, e_t, ponderation_lois_CT_LT) * defo_els_para_pic;
  // The flag and the value go to the engine together: without a coefficient the flag is false and
  // the limit is the sentinel.
  const bool avec_limite = EST_RENSEIGNE_DOUBLE(coef_comp);
  const double limite = avec_limite ? coef_comp * fck_t : ENGINE_NON_DONNE;

  LawArgumentCheck controle;
  controle.stress(f);
  // The degree is checked only when it is passed on, that is when the general builder is used; the
  // parabola-rectangle builder takes none.
  if (n != kDegreParabole) controle.degree(n);
  // The sentinel replaces the ultimate strain: this law is given no rupture.
  controle.peak_strain(eps_c, ENGINE_NON_DONNE);
  if (!controle.accepted(label_etat_limite, GET_LABEL_SITUATION(), erreur)) return;

  std::int32_t etat = 0;
  AJOUTER_ETAT_LIMITE(etat, label_etat_limite);
  SC2_STATUT statut;
  if (n == kDegreParabole)
    SC2_LOI_PARABOLE_RECTANGLE_AVEC_BORNES(numero_materiau, etat, f, eps_c, ENGINE_NON_DONNE, avec_limite, limite,
                                           statut);
  else
    SC2_LOI_PARABOLE_DEGRE_N_AVEC_BORNES(numero_materiau, etat, n, f, eps_c, ENGINE_NON_DONNE, avec_limite, limite,
                                         statut);
  statut_moteur(statut);
}

void KVO_SITUATION_BETON_EC::KVO_CREER_LOI_BETON_PARABOLE_EC_ELU(std::int32_t numero_materiau,
                                                                 std::int32_t type_comportement, double coef_partiel,
                                                                 std::string_view label_etat_limite, bool& erreur) {
  const double fck_t = beton_ec.RESISTANCE_CARACTERISTIQUE_AGE_ETUDE();
  const double e_t = beton_ec.MODULE_ELASTIQUE_AGE_ETUDE();
  const double c = beton_ec.COEFFICIENT_FLUAGE();
  // With alpha at 1, 30 MPa and a partial factor of 1.5 give a design strength of 20 MPa.
  const double f = alpha * fck_t / coef_partiel;
  const double n = degre_loi(degre_elu_para);
  if (type_comportement != COMPORTEMENT_EC)
    comportement_non_prevu("Kvo_Creer_Loi_beton_parabole_EC_ELU :", type_comportement);
  // One factor stretches both strains, so their ratio is kept: at 1.5, strains of 2.0 and 3.5 per
  // mille become 3.0 and 5.25.
  const double k = facteur_fluage(c, e_t, ponderation_lois_CT_LT);
  const double eps_c = k * defo_elu_bili_pic;
  const double eps_u = k * defo_elu_rupt;

  LawArgumentCheck controle;
  controle.stress(f);
  if (n != kDegreParabole) controle.degree(n);
  controle.peak_strain(eps_c, eps_u);
  if (!controle.accepted(label_etat_limite, GET_LABEL_SITUATION(), erreur)) return;

  // Recorded after acceptance, so a refused law does not change the pivot strain. It is the
  // stretched peak, not the one entered.
  deformation_pivot_c = eps_c;
  std::int32_t etat = 0;
  AJOUTER_ETAT_LIMITE(etat, label_etat_limite);
  SC2_STATUT statut;
  // The false flag means no stress limit: the ultimate law is bounded by its strains, not by a
  // serviceability coefficient.
  if (n == kDegreParabole)
    SC2_LOI_PARABOLE_RECTANGLE_AVEC_BORNES(numero_materiau, etat, f, eps_c, eps_u, false, ENGINE_NON_DONNE, statut);
  else
    SC2_LOI_PARABOLE_DEGRE_N_AVEC_BORNES(numero_materiau, etat, n, f, eps_c, eps_u, false, ENGINE_NON_DONNE,
                                         statut);
  statut_moteur(statut);
}

// Differs from the parabola in having no degree, and in comparing the two strains before creep is
// applied.
void KVO_SITUATION_BETON_EC::KVO_CREER_LOI_BETON_BILINEAIRE_EC_ELU(std::int32_t numero_materiau,
                                                                   std::int32_t type_comportement,
                                                                   double coef_partiel,
                                                                   std::string_view label_etat_limite,
                                                                   bool& erreur) {
  const double fck_t = beton_ec.RESISTANCE_CARACTERISTIQUE_AGE_ETUDE();
  const double e_t = beton_ec.MODULE_ELASTIQUE_AGE_ETUDE();
  const double c = beton_ec.COEFFICIENT_FLUAGE();
  const double f = alpha * fck_t / coef_partiel;
  const double eps_pic = defo_elu_bili_pic;
  const double eps_rupt = defo_elu_rupt;
  // Data can give these strains: a command error, not a stop.
  if (!(eps_rupt > eps_pic)) {
    KVO_ERREUR_COMMANDE(
        "Kvo_Creer_Loi_beton_bilineaire_EC_ELU :La deformation de rupture doit etre superieure e la deformation "
        "de pic",
        erreur);
    return;
  }
  if (type_comportement != COMPORTEMENT_EC)
    comportement_non_prevu("Kvo_Creer_Loi_beton_bilineaire_EC_ELU : ", type_comportement);
  const double k = facteur_fluage(c, e_t, ponderation_lois_CT_LT);
  const double eps_c = k * eps_pic;
  const double eps_u = k * eps_rupt;

  LawArgumentCheck controle;
  // The leading -1.0 and 0.0 make the one ordering test also require a peak strain above zero, and
  // then a rupture strain above the peak.
  controle.stress(f).increasing_strains({-1.0, 0.0, eps_c, eps_u});
  if (!controle.accepted(label_etat_limite, GET_LABEL_SITUATION(), erreur)) return;

  // As in the parabola builder, the pivot strain is the creep-stretched peak and is stored once
  // the arguments have been accepted.
  deformation_pivot_c = eps_c;
  std::int32_t etat = 0;
  AJOUTER_ETAT_LIMITE(etat, label_etat_limite);
  SC2_STATUT statut;
  SC2_LOI_BETON_BILIN(numero_materiau, etat, f, eps_c, eps_u, statut);
  statut_moteur(statut);
}

}  // namespace kvo
