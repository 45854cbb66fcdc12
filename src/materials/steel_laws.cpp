/*
 * Builds the stress-strain laws of one steel material in the section engine, under the limit
 * states of one design situation. The two entries, lois_elu and lois_els, pick a law shape from
 * the situation's values; the shape's operation turns the situation code into limit state labels,
 * and a builder for a single law derives its strains and stresses, checks them, appends the limit
 * state and calls the engine. What differs between steels comes from the SteelFamilyMember record,
 * not from branches on the kind. The erreur flag runs through the whole chain and the loops over
 * limit states stop once it is set, whereas an engine refusal ends the run.
 */
#include "materials/steel_laws.h"

#include "materials/situation_reading.h"

#include <string>

#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/stop.h"
#include "engine/engine.h"
#include "materials/law_arguments.h"
#include "materials/situation_codes.h"

namespace kvo {

namespace {

// The modulus ratio of the homogenised section's pseudo law.
constexpr double kCoefficientEquivalence = 15.0;
// The rise of the structural steel's plateau.
constexpr double kMontee = 1.01;

// A builder that refuses arguments that passed the check is a broken
// invariant: the engine has reported it and the run ends.
void statut_moteur_acier(const SC2_STATUT& statut) {
  // By this point the limit state has already been appended, so carrying on would leave it in the
  // situation without a law.
  if (statut.code != 0) stop_without_code("steel law refused by the engine");
}

// A stress limit for the engine: not given means no limit.
double limite(double sigma) { return EST_RENSEIGNE_DOUBLE(sigma) ? sigma : ENGINE_NON_DONNE; }
// Compression is positive, so a tension limit of 400 becomes the lower bound -400. The test comes
// before the sign change: a negated "not given" value would no longer equal ENGINE_NON_DONNE and
// would pass for a real bound.
double oppose(double sigma) { return EST_RENSEIGNE_DOUBLE(sigma) ? -sigma : ENGINE_NON_DONNE; }

// Supplies the modulus ratio so that the engine builder fits the lois_meca pointer of
// SteelFamilyMember, which has no argument for it.
void lois_meca_passif(std::int32_t n, std::span<const std::int32_t> etats, SC2_STATUT& statut) {
  SC2_LOI_PASSIF_MECA(n, etats, kCoefficientEquivalence, statut);
}

void lois_meca_actif(std::int32_t n, std::span<const std::int32_t> etats, SC2_STATUT& statut) {
  SC2_LOI_ACTIF_MECA(n, etats, kCoefficientEquivalence, statut);
}

// A serviceability limit state and the limits of its combination.
struct EtatElsAcier {
  // A view on a string literal, so it stays valid when the array of states is returned by value.
  std::string_view label;
  // Kept with the sign of the data, where tension is a positive magnitude; oppose makes it a lower
  // bound when the law is built.
  double traction;
  double compression;
};

}  // namespace

// The initialisers are positional: the messages must follow the order of SteelLawMessage, or an
// assertion would report another operation's text.
const SteelFamilyMember& membre_acier_passif() {
  // Static because SteelLaws keeps only a reference to the record.
  static const SteelFamilyMember membre{
      TYPE_TROU_SANS_TROU,
      &lois_meca_passif,
      true,
      true,
      PlasticUltimateLaw::PLATEAU_BORNE,
      {" Kvo_Creer_Lois_acier_ELU_EC:  Cas impossible",
       " Kvo_Creer_Lois_acier_plastique_parfait_EC_ELU:  Cas impossible",
       " Kvo_Creer_Lois_acier_bilineaires_EC_ELU:  Cas impossible",
       " Kvo_Creer_Lois_acier_ELS_EC:  Cas impossible",
       " Kvo_Creer_Lois_acier_lineaires_EC_ELS:  Cas impossible",
       " Creer_Lois_acier_lineaires_EC_ELS_non_fissuree:  Cas impossible",
       " Kvo_Creer_Lois_acier_bilineaires_EC_ELS:  Cas impossible"},
  };
  return membre;
}

// With els_bilineaire false, lois_els asserts on the bilinear shape before it adds any limit
// state.
const SteelFamilyMember& membre_acier_charpente() {
  // Linear serviceability laws only, without uncracked limit states: the
  // uncracked message is never reached.
  static const SteelFamilyMember membre{
      TYPE_TROU_MATERIAU,
      &SC2_LOI_CHARPENTE_MECA,
      false,
      false,
      PlasticUltimateLaw::PRESQUE_PLASTIQUE,
      {" Kvo_Creer_Lois_acier_charpente_ELU_EC:  Cas impossible",
       " Kvo_Creer_Lois_acier_charpente_plastique_parfait_EC_ELU:  Cas impossible",
       " Kvo_Creer_Lois_acier_charpente_bilineaires_EC_ELU:  Cas impossible",
       " Kvo_Creer_Lois_acier_charpente_ELS_EC:  Cas impossible",
       " Kvo_Creer_Lois_acier_charpente_lineaires_EC_ELS:  Cas impossible",
       " Kvo_Creer_Lois_acier_charpente_lineaires_EC_ELS:  Cas impossible",
       " Kvo_Creer_Lois_acier_charpente_bilineaires_EC_ELS:  Cas impossible"},
  };
  return membre;
}

// PLATEAU_LIBRE makes the perfectly plastic ultimate law ignore epsilon_rupture_pp and end its
// plateau at a strain derived from f, the partial factor and the modulus.
const SteelFamilyMember& membre_precontrainte() {
  static const SteelFamilyMember membre{
      TYPE_TROU_ENCOMBREMENT,
      &lois_meca_actif,
      true,
      true,
      PlasticUltimateLaw::PLATEAU_LIBRE,
      {" Kvo_Creer_Lois_precontrainte_ELU_EC:  Cas impossible",
       " Kvo_Creer_Lois_precontrainte_plastique_parfait_EC_ELU:  Cas impossible",
       " Kvo_Creer_Lois_precontrainte_bilineaires_EC_ELU:  Cas impossible",
       " Kvo_Creer_Lois_precontrainte_ELS_EC:  Cas impossible",
       " Kvo_Creer_Lois_precontrainte_lineaires_EC_ELS:  Cas impossible",
       " Creer_Lois_precontrainte_lineaires_EC_ELS_non_fissuree:  Cas impossible",
       " Kvo_Creer_Lois_precontrainte_bilineaires_EC_ELS:  Cas impossible"},
  };
  return membre;
}

// The record and the situation are held by reference and must outlive this object; the values are
// copied, so later changes to the caller's set have no effect here.
SteelLaws::SteelLaws(const SteelFamilyMember& membre, KVO_SITUATION_MATERIAU& situation,
                     const SteelLawValues& valeurs)
    : membre_(membre), situation_(situation), valeurs_(valeurs) {}

void SteelLaws::lois_elu(bool& erreur) {
  const std::int32_t n = situation_.GET_NUMERO_MATERIAU_SC2();
  if (valeurs_.type_loi_elu == kLoiBilineaire)
    lois_bilineaires_elu(n, erreur);
  else if (valeurs_.type_loi_elu == kLoiPlastique)
    lois_plastique_parfait_elu(n, erreur);
  else
    KVO_ASSERT(false, membre_.messages[kMessageElu]);
}

// Adds the three mechanical limit states first, then those of the serviceability shape. The
// mechanical ones are added even when erreur is already set on entry.
void SteelLaws::lois_els(bool& erreur) {
  const std::int32_t n = situation_.GET_NUMERO_MATERIAU_SC2();
  const std::int32_t forme = valeurs_.type_loi_els;
  // The shape is tested before the situation is touched; the bilinear one is accepted only for
  // kinds whose record allows it.
  if (forme != kLoiLineaire && !(forme == kLoiBilineaire && membre_.els_bilineaire))
    KVO_ASSERT(false, membre_.messages[kMessageEls]);
  // The mechanical laws use their own moduli: nothing of the data reaches them.
  std::array<std::int32_t, 3> meca{};
  // Each call fills in the engine number that the builder below needs, so the additions come
  // first. The note listing skips labels starting with "MECA"; renaming these would make their
  // laws appear there.
  situation_.AJOUTER_ETAT_LIMITE(meca[0], "MECA_BRUT");
  situation_.AJOUTER_ETAT_LIMITE(meca[1], "MECA_NET");
  situation_.AJOUTER_ETAT_LIMITE(meca[2], "MECA_HOMOGENEISE");
  SC2_STATUT statut;
  membre_.lois_meca(n, meca, statut);
  statut_moteur_acier(statut);
  // The bilinear shape returns here, so uncracked limit states are added for the linear shape
  // only.
  if (forme == kLoiBilineaire) {
    lois_bilineaires_els(n, erreur);
    return;
  }
  lois_lineaires_els(n, erreur);
  if (!erreur && membre_.els_non_fissure) lois_lineaires_els_non_fissuree(n, erreur);
}

namespace {

// The range test relies on the codes from EXPLOITATION_SERVICE to CONSTRUCTION being contiguous; a
// new code placed between them would silently become ELU_DURABLE.
std::string_view label_elu_acier(std::int32_t code, std::string_view message) {
  if (code >= EXPLOITATION_SERVICE && code <= CONSTRUCTION) return "ELU_DURABLE";
  if (code == ACCIDENT || code == SEISME) return "ELU_ACCIDENT";
  KVO_ASSERT(false, message);
  return {};
}

// The serviceability limit states of the code, in their order: quasi-
// permanent, frequent (not in CONSTRUCTION), characteristic.
std::array<EtatElsAcier, 3> etats_els_acier(const SteelLawValues& v, std::int32_t code, bool non_fissure, int& nombre,
                                 std::string_view message) {
  KVO_ASSERT(code >= EXPLOITATION_SERVICE && code <= CONSTRUCTION, message);
  const EtatElsAcier qp{non_fissure ? "ELS_QP_NF" : "ELS_QP", v.traction_qp, v.compression_qp};
  const EtatElsAcier fre{non_fissure ? "ELS_FRE_NF" : "ELS_FRE", v.traction_fre, v.compression_fre};
  const EtatElsAcier car{non_fissure ? "ELS_CAR_NF" : "ELS_CAR", v.traction_car, v.compression_car};
  // Only two states count here. The repeated car merely fills the fixed-size array, so callers
  // must loop to nombre and not to the array's size, or ELS_CAR would be added twice.
  if (code == CONSTRUCTION) {
    nombre = 2;
    return {qp, car, car};
  }
  nombre = 3;
  return {qp, fre, car};
}

}  // namespace

void SteelLaws::lois_bilineaires_elu(std::int32_t n, bool& erreur) {
  const SteelLawValues& v = valeurs_;
  const std::string_view label =
      label_elu_acier(situation_.GET_TYPE_SITUATION_PROJET(), membre_.messages[kMessageBilineaireElu]);
  loi_bilineaire_elu(n, v.f, v.module, v.epsilon_rupture_bil, v.coef_contrainte, v.coef_deformation,
                     v.coef_partiel, v.compression, label, erreur);
}

// The rupture strain passed here is used by the bounded and nearly plastic forms only.
void SteelLaws::lois_plastique_parfait_elu(std::int32_t n, bool& erreur) {
  const SteelLawValues& v = valeurs_;
  const std::string_view label =
      label_elu_acier(situation_.GET_TYPE_SITUATION_PROJET(), membre_.messages[kMessagePlastiqueElu]);
  loi_plastique_parfaite_elu(n, v.f, v.module, v.epsilon_rupture_pp, v.coef_partiel, v.compression, label, erreur);
}

void SteelLaws::lois_lineaires_els(std::int32_t n, bool& erreur) {
  int nombre = 0;
  const auto etats = etats_els_acier(valeurs_, situation_.GET_TYPE_SITUATION_PROJET(), false, nombre,
                               membre_.messages[kMessageLineaireEls]);
  // Nothing is built if erreur is set on entry. After a refusal, the limit states already built
  // stay in the situation.
  for (int i = 0; i < nombre && !erreur; ++i)
    loi_lineaire_els(n, valeurs_.module, etats[i].traction, etats[i].compression, valeurs_.compression,
                     etats[i].label, erreur);
}

// The uncracked limit states get the same laws as the cracked ones.
void SteelLaws::lois_lineaires_els_non_fissuree(std::int32_t n, bool& erreur) {
  int nombre = 0;
  // The true argument changes only the labels, which gain the suffix _NF; the limits are the same
  // fields.
  const auto etats = etats_els_acier(valeurs_, situation_.GET_TYPE_SITUATION_PROJET(), true, nombre,
                               membre_.messages[kMessageNonFissureeEls]);
  for (int i = 0; i < nombre && !erreur; ++i)
    loi_lineaire_els(n, valeurs_.module, etats[i].traction, etats[i].compression, valeurs_.compression,
                     etats[i].label, erreur);
}

// Elastic-plastic laws with the plateau at f itself (partial factor 1).
void SteelLaws::lois_bilineaires_els(std::int32_t n, bool& erreur) {
  int nombre = 0;
  const auto etats = etats_els_acier(valeurs_, situation_.GET_TYPE_SITUATION_PROJET(), false, nombre,
                               membre_.messages[kMessageBilineaireEls]);
  for (int i = 0; i < nombre && !erreur; ++i)
    loi_plastique_parfaite_els(n, valeurs_.f, valeurs_.module, etats[i].traction, etats[i].compression, 1.0,
                               valeurs_.compression, etats[i].label, erreur);
}

void SteelLaws::loi_lineaire_els(std::int32_t n, double module, double traction, double compression,
                                 bool avec_compression, std::string_view label, bool& erreur) {
  const double sigma_min = oppose(traction);
  // Without compression the upper bound is dropped and the engine gets the LOI_LINEAIRE_NEGATIVE
  // type instead.
  const double sigma_max = avec_compression ? limite(compression) : ENGINE_NON_DONNE;
  LawArgumentCheck controle;
  controle.modulus(module);
  // The order is checked only when both bounds are given: "not given" is the largest double, so as
  // a lower bound it would exceed any real upper bound.
  if (sigma_min != ENGINE_NON_DONNE && sigma_max != ENGINE_NON_DONNE) controle.increasing_bounds(sigma_min, sigma_max);
  if (!controle.accepted(label, situation_.GET_LABEL_SITUATION(), erreur)) return;

  std::int32_t etat = 0;
  situation_.AJOUTER_ETAT_LIMITE(etat, label);
  SC2_STATUT statut;
  SC2_LOI_LIN_BILIN(n, etat, avec_compression ? LOI_LINEAIRE : LOI_LINEAIRE_NEGATIVE, module, sigma_min, sigma_max,
                    membre_.type_trou, statut);
  statut_moteur_acier(statut);
}

// With f 500, gamma 1 and a modulus of 200000, the law yields at a strain of 0.0025 and stays at
// 500 up to 0.005, twice that strain.
void SteelLaws::loi_plastique_parfaite_els(std::int32_t n, double f, double module, double traction,
                                           double compression, double gamma, bool avec_compression,
                                           std::string_view label, bool& erreur) {
  const double epsilon_y = f / gamma / module;
  const double f_y = f / gamma;
  // One given limit is enough to switch the bounds on; the other side then goes to the engine as
  // ENGINE_NON_DONNE.
  const bool bornes = EST_RENSEIGNE_DOUBLE(traction) || EST_RENSEIGNE_DOUBLE(compression);
  const double sigma_min = oppose(traction);
  const double sigma_max = limite(compression);
  LawArgumentCheck controle;
  controle.modulus(module).stress(f_y);
  if (sigma_min != ENGINE_NON_DONNE && sigma_max != ENGINE_NON_DONNE) controle.increasing_bounds(sigma_min, sigma_max);
  if (!controle.accepted(label, situation_.GET_LABEL_SITUATION(), erreur)) return;

  std::int32_t etat = 0;
  situation_.AJOUTER_ETAT_LIMITE(etat, label);
  SC2_STATUT statut;
  SC2_LOI_ELASTOPLASTIQUE_AVEC_BORNES(n, etat, epsilon_y, f_y, 2.0 * epsilon_y, f_y, bornes, sigma_min, sigma_max,
                                      avec_compression, membre_.type_trou, statut);
  statut_moteur_acier(statut);
}

void SteelLaws::loi_plastique_parfaite_elu(std::int32_t n, double f, double module, double epsilon_u, double gamma,
                                           bool avec_compression, std::string_view label, bool& erreur) {
  const double f_yd = f / gamma;
  const double epsilon_y = f_yd / module;
  const PlasticUltimateLaw forme = membre_.loi_plastique_elu;
  // The free plateau ends at twice the elastic strain, whatever the data.
  const double epsilon_fin = forme == PlasticUltimateLaw::PLATEAU_LIBRE ? 2.0 * epsilon_y : epsilon_u;
  LawArgumentCheck controle;
  // The list is symmetric, so a single ascending order asks both that the yield strain be positive
  // and that the plateau end beyond it.
  controle.stress(f_yd).modulus(module).increasing_strains({-epsilon_fin, -epsilon_y, epsilon_y, epsilon_fin});
  if (!controle.accepted(label, situation_.GET_LABEL_SITUATION(), erreur)) return;

  std::int32_t etat = 0;
  situation_.AJOUTER_ETAT_LIMITE(etat, label);
  SC2_STATUT statut;
  switch (forme) {
    case PlasticUltimateLaw::PLATEAU_BORNE:
      SC2_LOI_PASSIF_EC2_ELU(n, etat, module, f_yd, f_yd, epsilon_u, avec_compression, statut);
      // Tested before the next call because that call reuses statut and could overwrite a refusal.
      statut_moteur_acier(statut);
      // The plateau builder stores 2002; the steel's plateau law keeps 2000.
      SC2_FIXER_TYPE_TROU(n, etat, TYPE_TROU_ENCOMBREMENT, statut);
      break;
    case PlasticUltimateLaw::PRESQUE_PLASTIQUE: {
      const double sigma_u = epsilon_y > epsilon_u ? module * epsilon_u : kMontee * f_yd;
      SC2_LOI_ELASTOPLASTIQUE_AVEC_BORNES(n, etat, epsilon_y, f_yd, epsilon_u, kMontee * f_yd, true, -sigma_u,
                                          sigma_u, avec_compression, membre_.type_trou, statut);
      break;
    }
    // Both points carry f_yd, which makes the plateau flat, and the false argument leaves the law
    // unbounded although limits are passed.
    case PlasticUltimateLaw::PLATEAU_LIBRE:
      SC2_LOI_ELASTOPLASTIQUE_AVEC_BORNES(n, etat, epsilon_y, f_yd, epsilon_fin, f_yd, false,
                                          limite(valeurs_.traction_pp), limite(valeurs_.compression_pp),
                                          avec_compression, membre_.type_trou, statut);
      break;
  }
  // Covers the last engine call of whichever branch ran.
  statut_moteur_acier(statut);
}

// The law is drawn to the characteristic strain epsilon_uk, where it reaches f_ud; the design
// strain epsilon_ud acts only through the stress bound sigma_ud.
void SteelLaws::loi_bilineaire_elu(std::int32_t n, double f, double module, double epsilon_uk, double k,
                                   double c_ud, double gamma, bool avec_compression, std::string_view label,
                                   bool& erreur) {
  const double epsilon_yd = f / gamma / module;
  const double f_yd = f / gamma;
  const double f_ud = k * f / gamma;
  // With f 500, gamma 1.25, modulus 200000, k 1.1, epsilon_uk 0.05 and c_ud 0.9, the yield point
  // is 0.002 at 400, f_ud is 440 and epsilon_ud is 0.045. The bound is then 400 + 0.043 / 0.048 *
  // 40, about 435.8.
  const double epsilon_ud = c_ud * epsilon_uk;
  // The stress at eps_ud on the law: on the elastic branch, or on the
  // inclined one (beyond f_ud when c_ud > 1, which leaves the law unbounded).
  const double sigma_ud = epsilon_yd > epsilon_ud
                              ? module * epsilon_ud
                              : f_yd + (epsilon_ud - epsilon_yd) / (epsilon_uk - epsilon_yd) * (f_ud - f_yd);
  LawArgumentCheck controle;
  controle.stress(f_yd)
      .ultimate_stress(f_yd, f_ud)
      .modulus(module)
      .increasing_strains({-epsilon_uk, -epsilon_yd, epsilon_yd, epsilon_uk})
      .increasing_bounds(-sigma_ud, sigma_ud);
  if (!controle.accepted(label, situation_.GET_LABEL_SITUATION(), erreur)) return;

  std::int32_t etat = 0;
  situation_.AJOUTER_ETAT_LIMITE(etat, label);
  SC2_STATUT statut;
  // The same bound serves both signs, so tension and compression are cut at the same stress.
  SC2_LOI_ELASTOPLASTIQUE_AVEC_BORNES(n, etat, epsilon_yd, f_yd, epsilon_uk, f_ud, true, -sigma_ud, sigma_ud,
                                      avec_compression, membre_.type_trou, statut);
  statut_moteur_acier(statut);
}

}  // namespace kvo
