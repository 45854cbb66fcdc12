// The preparation of a concrete situation for its laws: its EC2 property
// object, its default coefficients and its completed strains.
#include <cstdint>

#include "core/command_errors.h"
#include "core/not_given.h"
#include "materials/concrete.h"
#include "materials/situation_codes.h"

namespace kvo {

namespace {

// Marks a coefficient that sets no stress bound. The law builders test for it, so it must not be
// replaced by 0, which is a real value here: no tension allowed.
constexpr double kCoefficientNonDonne = HUGE_NON_RENSEIGNE<double>;

// The ranges follow the rank of the words in the EXPO table: XD1 to XD3 are 2 to 4. Reordering
// that table breaks these tests.
bool classe_xd(std::int32_t c) { return c >= 2 && c <= 4; }
// Starts at 6, XC2, because XC1 (code 5) is not treated as severe.
bool classe_xc234(std::int32_t c) { return c >= 6 && c <= 8; }
bool classe_xs(std::int32_t c) { return c >= 9 && c <= 11; }
bool classe_xf(std::int32_t c) { return c >= 12 && c <= 15; }

}  // namespace

// Gathers the material's data and the situation's own ages and weighting into beton_ec. It has to
// run before the coefficients and strains below, which query that object.
void KVO_SITUATION_BETON_EC::KVO_CREER_BETON_SITUATION_EC() {
  const KVO_MATERIAU_BETON_EC& m = *materiau_beton();
  beton_ec.SET_RESISTANCE_CARACTERISTIQUE_28J(m.GET_FCK());
  beton_ec.SET_TYPE_CIMENT(m.type_ciment);
  beton_ec.SET_TYPE_BETON(m.type_beton);
  beton_ec.SET_HUMIDITE_RELATIVE(m.humidite_relative);
  beton_ec.SET_RAYON_MOYEN(m.rayon_moyen);
  beton_ec.SET_AGE_CHARGEMENT(age_chargement);
  beton_ec.SET_AGE_ETUDE(age_etude);
  beton_ec.SET_AGE_FIN_CURE(age_fin_cure);
  beton_ec.SET_PONDERATION_LOIS_CT_LT(ponderation_lois_CT_LT);
}

// Sets the coefficients in layers: all not given, then values common to the situations, then those
// of the design situation. Later assignments deliberately replace earlier ones, so the order
// matters.
void KVO_SITUATION_BETON_EC::KVO_AFFECTATION_COEFFICENTS_EC() {
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(beton_ec.RESISTANCE_CARACTERISTIQUE_28J()),
             "Kvo_Affectation_coefficents_EC : Beton situation non cree");
  const std::int32_t code = GET_TYPE_SITUATION_PROJET();
  const KVO_MATERIAU_BETON_EC& m = *materiau_beton();

  // Clearing first keeps a second call from inheriting coefficients of another situation type.
  coef_els_cara_comp = coef_els_freq_comp = coef_els_quas_comp = kCoefficientNonDonne;
  coef_els_cara_trac = coef_els_freq_trac = coef_els_quas_trac = kCoefficientNonDonne;
  coef_els_cara_enro = coef_els_freq_enro = coef_els_quas_enro = kCoefficientNonDonne;
  coef_elu_partiel = kCoefficientNonDonne;

  alpha = 1.0;
  degre_elu_para = beton_ec.DEGRE_PARABOLE();
  degre_els_para = beton_ec.DEGRE_PARABOLE();

  const std::int32_t expo = m.classe_exposition;
  double k_c = 1.0;
  // The factors written as double(0.6f) carry the single-precision value, about 0.600000024; a
  // plain 0.6 would shift results in the last digits.
  if (m.fatigue_compression || classe_xd(expo) || classe_xs(expo) || classe_xf(expo)) k_c = double(0.6f);
  // Placed last so that a pile wins over exposure and fatigue: a pile in class XD1 gets 0.3, not
  // 0.6.
  if (m.GET_CATEGORIE_ZONE_SECTION() == SECTION_PIEU) k_c = double(0.3f);

  // Tension factors for prestressed concrete, 0 meaning no tension. With class XC3 and no tension
  // fatigue, k_t and k_fe are 1 while k_qe and k_ce are 0; with X0 they are 1, 1, 1 and 0.7.
  const double k_t = m.fatigue_traction ? 0.0 : 1.0;
  const bool agressif = classe_xd(expo) || classe_xs(expo);
  const double k_fe = agressif ? 0.0 : k_t;
  const double k_qe = (agressif || classe_xc234(expo)) ? 0.0 : k_t;
  const double k_ce = (agressif || classe_xc234(expo)) ? 0.0 : double(0.7f);

  coef_els_cara_comp = coef_els_freq_comp = coef_els_quas_comp = k_c;
  // Without prestress the tension coefficients stay not given, which the uncracked laws later read
  // as 1.0.
  if (m.precontraint) coef_els_cara_trac = 1.0;

  switch (code) {
    case EXPLOITATION_SERVICE:
    case EXPLOITATION_INFINIE:
      coef_elu_partiel = 1.5;
      // The ratio of 200000 MPa to the concrete modulus: 5 stands for 40000 MPa, 15 for about
      // 13333 MPa.
      coef_equivalence = code == EXPLOITATION_SERVICE ? 5.0 : 15.0;
      // Replaces the k_c set above for the quasi-permanent state alone.
      coef_els_quas_comp = double(0.45f);
      if (m.precontraint) {
        coef_els_freq_trac = k_t;
        coef_els_quas_trac = k_t;
        coef_els_freq_enro = k_fe;
        coef_els_quas_enro = k_qe;
      }
      break;
    case CONSTRUCTION:
      coef_elu_partiel = 1.5;
      coef_equivalence = 5.0;
      // No frequent coefficient is set, as a construction situation has no frequent limit state in
      // the laws.
      if (m.precontraint) {
        coef_els_quas_trac = double(0.7f);
        coef_els_quas_enro = k_ce;
      }
      break;
    case ACCIDENT: coef_elu_partiel = double(1.2f); break;
    case SEISME: coef_elu_partiel = double(1.3f); break;
    default: KVO_ASSERT(false, " Affectation_coefficents_EC:  Cas impossible");
  }
}

// Fills in the strains that were not given and leaves the given ones untouched. It needs beton_ec
// to be complete.
void KVO_SITUATION_BETON_EC::KVO_ASSIGNER_DEFORMATIONS() {
  module_age_etude = beton_ec.MODULE_ELASTIQUE_AGE_ETUDE();
  const double ecm = beton_ec.MODULE_ELASTIQUE_28J();
  const double c = beton_ec.COEFFICIENT_FLUAGE();
  // COEFFICIENT_FLUAGE is used as a creep per unit of stress, multiplied by a modulus. Multiplying
  // by 1.05 Ecm, the EC2 tangent modulus, gives the dimensionless coefficient.
  coefficient_fluage = c * (double(1.05f) * ecm);

  // For a box section the default rupture strain is 1.1 times the peak: a peak of 2.0 per mille
  // gives 2.2.
  const bool caisson = materiau_beton()->GET_CATEGORIE_ZONE_SECTION() == SECTION_CAISSON;
  const double k_caisson = double(1.1f);
  if (type_loi_elu == LOI_TYPE_BILINEAIRE) {
    if (!EST_RENSEIGNE_DOUBLE(defo_elu_bili_pic)) defo_elu_bili_pic = beton_ec.DEFORMATION_PIC_3();
    if (!EST_RENSEIGNE_DOUBLE(defo_elu_rupt))
      defo_elu_rupt = caisson ? k_caisson * beton_ec.DEFORMATION_PIC_3() : beton_ec.DEFORMATION_RUPTURE_3();
  } else {
    // The parabolic law's peak is stored in defo_elu_bili_pic too, despite the name; the parabola
    // builder for the ultimate state reads it from there.
    if (!EST_RENSEIGNE_DOUBLE(defo_elu_bili_pic)) defo_elu_bili_pic = beton_ec.DEFORMATION_PIC_2();
    if (!EST_RENSEIGNE_DOUBLE(defo_elu_rupt))
      defo_elu_rupt = caisson ? k_caisson * beton_ec.DEFORMATION_PIC_2() : beton_ec.DEFORMATION_RUPTURE_2();
  }
  // Linear serviceability laws work from a modulus and stress bounds, so they need no strains.
  if (type_loi_els == LOI_TYPE_PARABOLE) {
    if (!EST_RENSEIGNE_DOUBLE(defo_els_para_pic)) defo_els_para_pic = beton_ec.DEFORMATION_PIC_2();
    if (!EST_RENSEIGNE_DOUBLE(defo_els_para_rupt)) defo_els_para_rupt = beton_ec.DEFORMATION_RUPTURE_2();
  }
}

}  // namespace kvo
