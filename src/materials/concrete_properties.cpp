/*
 * Derives strengths, moduli, diagram strains, creep and shrinkage of a concrete from nine stored
 * inputs. Nothing is cached: each query recomputes from the fields, so the setters may be called
 * in any order and a changed input acts on the next query. Inputs are checked where a formula
 * needs them, not when they are set. The time factor of CALCUL_BETA_CC carries the 28-day
 * strengths and moduli to other ages, while creep and shrinkage branch on type_beton. Creep comes
 * back as a compliance, which the modulus methods multiply by a modulus in MPa.
 */
#include "materials/concrete_properties.h"

#include <algorithm>
#include <cmath>

#include "core/command_errors.h"
#include "core/not_given.h"

namespace kvo {

namespace {

// Single-precision constants of the formulas, widened to double.
const double k0_3 = double(0.3f);
const double k2_3 = double(2.0f / 3.0f);
const double k1_3 = double(1.0f / 3.0f);
const double k2_12 = double(2.12f);
// Serves both as the base of the parabola exponent and as phi_b0 of high-performance concrete
// without silica fume, so a change here acts on both.
const double k1_4 = double(1.4f);
const double k23_4 = double(23.4f);
const double k0_085 = double(0.085f);
const double k0_53 = double(0.53f);
const double k0_002 = double(0.002f);
const double k2_6 = double(2.6f);
const double k0_0035 = double(0.0035f);
const double k0_55 = double(0.55f);
const double k0_00175 = double(0.00175f);
const double k0_2 = double(0.2f);
const double k0_38 = double(0.38f);
const double k0_7 = double(0.7f);
const double k0_1 = double(0.1f);
const double k16_8 = double(16.8f);
const double k0_012 = double(0.012f);
const double k1_05 = double(1.05f);
const double k3_6 = double(3.6f);
// Used twice in the silica-fume branch of creep, as the exponent in phi_b0 and as the factor of
// beta_bc.
const double k0_37 = double(0.37f);
const double k2_8 = double(2.8f);
const double k3_1 = double(3.1f);
const double k0_4 = double(0.4f);
const double k1e_6 = double(1e-6f);
const double k0_21 = double(0.21f);
const double k0_007 = double(0.007f);
const double k0_021 = double(0.021f);
const double k0_046 = double(0.046f);

// The builders of the parabola take an exponent from 1.4 (C90/105).
constexpr double kDegreMinimal = 1.4;

// Integer powers are repeated products.
double puissance4(double x) { return x * x * x * x; }
// Used for (0.012 RH)^18 in beta_h: a humidity of 80 gives 0.96^18, about 0.48, while 50 gives
// about 0.0001.
double puissance18(double x) {
  double r = 1.0;
  for (int i = 0; i < 18; ++i) r *= x;
  return r;
}

// h0 in millimetres.
double h0_mm(double rayon_moyen) { return 1000.0 * rayon_moyen; }

}  // namespace

// The setters store the value unchecked; a wrong or absent input shows up at the first query that
// needs it.
void KVO_BETON_EC::SET_RESISTANCE_CARACTERISTIQUE_28J(double valeur) { resistance_caracteristique_28j = valeur; }
void KVO_BETON_EC::SET_TYPE_CIMENT(std::int32_t valeur) { type_ciment = valeur; }
void KVO_BETON_EC::SET_TYPE_BETON(std::int32_t valeur) { type_beton = valeur; }
void KVO_BETON_EC::SET_HUMIDITE_RELATIVE(double valeur) { humidite_relative = valeur; }
void KVO_BETON_EC::SET_RAYON_MOYEN(double valeur) { rayon_moyen = valeur; }
void KVO_BETON_EC::SET_AGE_CHARGEMENT(double valeur) { age_chargement = valeur; }
void KVO_BETON_EC::SET_AGE_FIN_CURE(double valeur) { age_fin_cure = valeur; }
void KVO_BETON_EC::SET_AGE_ETUDE(double valeur) { age_etude = valeur; }
void KVO_BETON_EC::SET_PONDERATION_LOIS_CT_LT(double valeur) { ponderation_lois_CT_LT = valeur; }

// An age not given passes, as it stands for the long term. A given one must exceed 2 days
// strictly: 2.0 fails and 2.5 passes. The caller supplies the message so that the stop names the
// query concerned.
void KVO_BETON_EC::controle_age_etude(const char* message) const {
  KVO_ASSERT(!EST_RENSEIGNE_DOUBLE(age_etude) || age_etude > 2.0, message);
}

double KVO_BETON_EC::RESISTANCE_CARACTERISTIQUE_28J() const { return resistance_caracteristique_28j; }

double KVO_BETON_EC::RESISTANCE_MOYENNE_COMPRESSION_28J() const {
  // Without this check the not-given marker plus 8 would travel on as a strength into the formulas
  // built on fcm.
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(resistance_caracteristique_28j),
             "Resistance_moyenne_compression_28j :Resistance caracteristique e 28j non renseignee");
  return resistance_caracteristique_28j + 8.0;
}

double KVO_BETON_EC::RESISTANCE_MOYENNE_TRACTION_28J() const {
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(resistance_caracteristique_28j),
             "Resistance_moyenne_traction_28j : Resistance caracteristique e 28j non renseignee");
  const double fck = resistance_caracteristique_28j;
  // The power law includes fck = 50 and the logarithm takes over above. For fck = 30 it gives 0.3
  // x 30^(2/3), about 2.90 MPa; for fck = 60, fcm is 68 and 2.12 ln(7.8) gives about 4.35 MPa.
  if (fck <= 50.0) return k0_3 * std::pow(fck, k2_3);
  const double fcm = RESISTANCE_MOYENNE_COMPRESSION_28J();
  return k2_12 * std::log(1.0 + fcm / 10.0);
}

double KVO_BETON_EC::RESISTANCE_CARACTERISTIQUE_AGE_ETUDE() const {
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(resistance_caracteristique_28j),
             "Resistance_caracteristique_Age_etude : Resistance caracteristique e 28j");
  controle_age_etude("Resistance_caracteristique_Age_etude : Date etude materiau incorrecte");
  // Computed before the branch, so the cement class is checked even when the result turns out to
  // be plain fck.
  const double fcm_t = RESISTANCE_MOYENNE_COMPRESSION_AGE_ETUDE();
  // Growth past 28 days is not credited to fck, although fcm(t) goes on rising. At exactly 28 days
  // the factor is 1 and both returns agree. With fck = 30 and class N at 7 days, fcm(t) is 0.779 x
  // 38, about 29.6, and the result about 21.6 MPa.
  if (!EST_RENSEIGNE_DOUBLE(age_etude) || age_etude > 28.0) return resistance_caracteristique_28j;
  return fcm_t - 8.0;
}

double KVO_BETON_EC::RESISTANCE_MOYENNE_COMPRESSION_AGE_ETUDE() const {
  controle_age_etude("Resistance_moyenne_compression_Age_etude : Date etude materiau incorrecte");
  return RESISTANCE_MOYENNE_COMPRESSION_AGE(age_etude);
}

double KVO_BETON_EC::RESISTANCE_MOYENNE_TRACTION_AGE_ETUDE() const {
  controle_age_etude("Resistance_moyenne_traction_Age_etude :Date etude materiau incorrecte");
  const double fctm = RESISTANCE_MOYENNE_TRACTION_28J();
  // The exponent changes at 28 days, where beta_cc is 1, so the curve has no jump there. For class
  // N in the long term, exp(0.25)^(2/3) is about 1.18, and an fctm of 2.90 becomes about 3.42 MPa.
  const double alpha = (!EST_RENSEIGNE_DOUBLE(age_etude) || age_etude >= 28.0) ? k2_3 : 1.0;
  const double beta_cc = CALCUL_BETA_CC(age_etude);
  return std::pow(beta_cc, alpha) * fctm;
}

double KVO_BETON_EC::MODULE_ELASTIQUE_28J() const {
  const double fcm = RESISTANCE_MOYENNE_COMPRESSION_28J();
  // For fck = 30, fcm is 38 and 22000 x 3.8^0.3 gives about 32840 MPa.
  return 22000.0 * std::pow(fcm / 10.0, k0_3);
}

double KVO_BETON_EC::MODULE_ELASTIQUE_AGE_ETUDE() const {
  controle_age_etude("Module_elastique_Age_etude : Date etude materiau incorrecte");
  const double ecm = MODULE_ELASTIQUE_28J();
  const double beta_cc = CALCUL_BETA_CC(age_etude);
  // The power 0.3 makes stiffness vary less with age than strength: class N at 7 days keeps 0.779
  // of fcm but 0.928 of Ecm.
  return std::pow(beta_cc, k0_3) * ecm;
}

double KVO_BETON_EC::MODULE_ELASTIQUE_DIFFERE_AGE_ETUDE() const {
  controle_age_etude("Module_elastique_differe_Age_etude :Date etude materiau incorrecte");
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(age_chargement), "Module_elastique_differe_Age_etude : Date de chargement");
  KVO_ASSERT(age_chargement > 2.0, "Module_elastique_differe_Age_etude : Date de chargement incorrecte");
  const double c = COEFFICIENT_FLUAGE();
  const double ecm = MODULE_ELASTIQUE_28J();
  // The starting modulus is the one at loading, not at the study age; the study age acts only
  // through the creep term.
  const double beta_cc = CALCUL_BETA_CC(age_chargement);
  const double e_t0 = std::pow(beta_cc, k0_3) * ecm;
  // The product c x e_t0 has no unit because c is per MPa. Loaded at 28 days with phi = 2, it is 2
  // / 1.05 and the modulus falls to about 0.344 Ecm.
  return e_t0 / (1.0 + c * e_t0);
}

double KVO_BETON_EC::MODULE_PONDERE_AGE_ETUDE() const {
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(resistance_caracteristique_28j),
             "Module_pondere_Age_etude :Resistance caracteristique e 28j non renseignee");
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(ponderation_lois_CT_LT),
             "Module_pondere_Age_etude : Facteur de ponderation non renseignee");
  const double e = MODULE_ELASTIQUE_AGE_ETUDE();
  const double c = COEFFICIENT_FLUAGE();
  const double w = ponderation_lois_CT_LT;
  // Weight 1 gives back the instantaneous modulus e, and weight 0 the fully crept e / (1 + c e).
  // In between, with c e = 2 and w = 0.5, the result is 2/3 of e.
  return e * (1.0 + w * c * e) / (1.0 + c * e);
}

double KVO_BETON_EC::COEFFICIENT_FLUAGE() const {
  controle_age_etude("Coefficient_fluage : Date etude materiau incorrecte");
  KVO_ASSERT(EST_RENSEIGNE_INTEGER(type_beton), "Coefficient_fluage :Type de beton");
  // Picks the creep model by kind of concrete; the two high-performance kinds share one method and
  // differ by the silica-fume flag. The return after the failed check is not reached, since that
  // check stops the run.
  switch (type_beton) {
    case BETON_ORDINAIRE: return COEFFICIENT_FLUAGE_BETON_NORMAL();
    case BHP_SANS_FUMEE_SILICE: return COEFFICIENT_FLUAGE_BHP(false);
    case BHP_AVEC_FUMEE_SILICE: return COEFFICIENT_FLUAGE_BHP(true);
    default: KVO_ASSERT(false, "Coefficient_fluage :Type de beton non valide"); return 0.0;
  }
}

double KVO_BETON_EC::DEFORMATION_RETRAIT() const {
  controle_age_etude("Deformation_retrait : Date etude materiau incorrecte");
  KVO_ASSERT(EST_RENSEIGNE_INTEGER(type_beton), "Deformation_retrait :Type de beton");
  switch (type_beton) {
    case BETON_ORDINAIRE: return DEFORMATION_RETRAIT_BETON_NORMAL();
    case BHP_SANS_FUMEE_SILICE: return DEFORMATION_RETRAIT_BHP(false);
    case BHP_AVEC_FUMEE_SILICE: return DEFORMATION_RETRAIT_BHP(true);
    default: KVO_ASSERT(false, "Deformation_retrait :Type de beton non valide"); return 0.0;
  }
}

double KVO_BETON_EC::DEGRE_PARABOLE() const {
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(resistance_caracteristique_28j),
             "Degre_parabole : Resistance caracteristique e 28j non renseignee");
  const double fck = resistance_caracteristique_28j;
  // From fck = 50 the formula applies, starting at 1.4 + 23.4 x 0.4^4, about 1.999, so it nearly
  // joins the constant 2 used below.
  if (fck < 50.0) return 2.0;
  // 1.4 in single precision lies just below the builders' lower limit; the
  // Table 3.1 value of C90/105 is 1.4.
  return std::max(k1_4 + k23_4 * puissance4((90.0 - fck) / 100.0), kDegreMinimal);
}

double KVO_BETON_EC::DEFORMATION_PIC_2() const {
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(resistance_caracteristique_28j),
             "Deformation_pic_2Resistance caracteristique e 28j non renseignee");
  const double fck = resistance_caracteristique_28j;
  if (fck < 50.0) return k0_002;
  // Near C90/105 the formula passes eps_cu2 (2.6 per mille in Table 3.1).
  const double eps_c2 = (2.0 + k0_085 * std::pow(fck - 50.0, k0_53)) / 1000.0;
  // A peak strain beyond the rupture strain would give the diagram a plateau of negative length.
  // At fck = 90 the formula gives about 2.6005 per mille against a rupture of 2.6, so the rupture
  // value is returned.
  return std::min(eps_c2, DEFORMATION_RUPTURE_2());
}

double KVO_BETON_EC::DEFORMATION_PIC_3() const {
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(resistance_caracteristique_28j),
             "Deformation_pic_3: Resistance caracteristique e 28j non renseignee");
  const double fck = resistance_caracteristique_28j;
  if (fck < 50.0) return k0_00175;
  // Linear from 1.75 per mille at fck = 50 to 2.30 at fck = 90.
  return (1.75 + k0_55 * (fck - 50.0) / 40.0) / 1000.0;
}

double KVO_BETON_EC::DEFORMATION_RUPTURE_2() const {
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(resistance_caracteristique_28j),
             "Deformation_rupture_2: Resistance caracteristique e 28j non renseignee");
  const double fck = resistance_caracteristique_28j;
  if (fck < 50.0) return k0_0035;
  // Falls from about 3.496 per mille at fck = 50, next to the 3.5 used below that, to 2.6 at fck =
  // 90.
  return (k2_6 + 35.0 * puissance4((90.0 - fck) / 100.0)) / 1000.0;
}

double KVO_BETON_EC::DEFORMATION_RUPTURE_3() const { return DEFORMATION_RUPTURE_2(); }

double KVO_BETON_EC::RESISTANCE_MOYENNE_COMPRESSION_AGE(double age) const {
  const double fcm = RESISTANCE_MOYENNE_COMPRESSION_28J();
  return CALCUL_BETA_CC(age) * fcm;
}

// Factor by which fcm at 28 days is multiplied to get fcm at another age; it is 1 at 28 days.
// Class N gives exp(-0.25), about 0.779, at 7 days. A given age must be positive, since 28 is
// divided by it and a root is taken.
double KVO_BETON_EC::CALCUL_BETA_CC(double age) const {
  KVO_ASSERT(EST_RENSEIGNE_INTEGER(type_ciment), "Calcul_beta_cc :Type de ciment non renseigne");
  double s = 0.0;
  switch (type_ciment) {
    case CIMENT_N: s = 0.25; break;
    case CIMENT_R: s = k0_2; break;
    case CIMENT_S: s = k0_38; break;
    default: KVO_ASSERT(false, "Calcul_beta_cc : Type de ciment non valide");
  }
  // The limit of the formula as 28 / age tends to zero: about 1.284 for class N. The test must
  // come first, because the marker is not a real age.
  if (!EST_RENSEIGNE_DOUBLE(age)) return std::exp(s);
  return std::exp(s * (1.0 - std::pow(28.0 / age, 0.5)));
}

double KVO_BETON_EC::COEFFICIENT_FLUAGE_BETON_NORMAL() const {
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(age_chargement),
             "Coefficient_fluage_beton_normal : Date de chargement non renseignee");
  KVO_ASSERT(age_chargement > 2.0, "Coefficient_fluage_beton_normal :Date de chargement incorrecte");
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(rayon_moyen) && rayon_moyen > 0.0,
             "Coefficient_fluage_beton_normal :Rayon moyen non renseigne");
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(humidite_relative),
             "Coefficient_fluage_beton_normal : Humidite relative non renseigne");
  KVO_ASSERT(EST_RENSEIGNE_INTEGER(type_ciment), "Coefficient_fluage_beton_normal : Type ciment");
  const double fcm = RESISTANCE_MOYENNE_COMPRESSION_28J();
  const double h0 = h0_mm(rayon_moyen);
  const double rh = humidite_relative;
  const double t0 = age_chargement;

  // These three corrections act only above fcm = 35, where each equals 1, so the two forms of
  // phi_rh and of beta_h meet at that strength.
  const double alpha1 = std::pow(35.0 / fcm, k0_7);
  const double alpha2 = std::pow(35.0 / fcm, k0_2);
  const double alpha3 = std::pow(35.0 / fcm, 0.5);
  // The drying part vanishes at 100 % humidity and shrinks as the section gets thicker. At 50 %
  // and h0 = 200 mm it is 0.5 / (0.1 x 5.848), about 0.855.
  const double terme_rh = (1.0 - rh / 100.0) / (k0_1 * std::pow(h0, k1_3));
  const double phi_rh = fcm <= 35.0 ? 1.0 + terme_rh : (1.0 + terme_rh * alpha1) * alpha2;
  const double beta_fcm = k16_8 / std::pow(fcm, 0.5);
  const double beta_t0 = 1.0 / (k0_1 + std::pow(t0, k0_2));
  // With fck = 30, 50 % humidity, h0 = 200 mm and loading at 28 days, this is 1.778 x 2.725 x
  // 0.488, about 2.37.
  const double phi0 = phi_rh * beta_fcm * beta_t0;

  const double base_h = 1.5 * (1.0 + puissance18(k0_012 * rh)) * h0;
  // Sets the pace of creep in days, with a ceiling for thick or humid sections. The same example
  // gives about 540 days, under its ceiling of about 1440.
  const double beta_h = fcm <= 35.0 ? std::min(base_h + 250.0, 1500.0)
                                    : std::min(base_h + 250.0 * alpha3, 1500.0 * alpha3);
  double beta_c = 1.0;
  // In the long term the whole of phi0 has developed and the factor stays 1. Otherwise the study
  // age must not precede loading, as a negative ratio has no real power 0.3; at loading itself the
  // factor is 0.
  if (EST_RENSEIGNE_DOUBLE(age_etude))
    beta_c = std::pow((age_etude - t0) / (beta_h + age_etude - t0), k0_3);
  // Dividing by 1.05 Ecm turns the coefficient into a strain per MPa; 2.37 with Ecm = 32840 gives
  // about 6.9e-5. Callers rely on that unit.
  return phi0 * beta_c / (k1_05 * MODULE_ELASTIQUE_28J());
}

double KVO_BETON_EC::COEFFICIENT_FLUAGE_BHP(bool fumee_silice) const {
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(age_chargement), "Coefficient_fluage_BHP : Date de chargement non renseignee");
  KVO_ASSERT(age_chargement > 2.0, "Coefficient_fluage_BHP: Date de chargement incorrecte");
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(resistance_caracteristique_28j),
             "Coefficient_fluage_BHP : Resistance caracteristique non renseigne");
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(rayon_moyen) && rayon_moyen > 0.0,
             "Coefficient_fluage_BHP: Rayon moyen non renseigne");
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(humidite_relative), "Coefficient_fluage_BHP : Humidite relative non renseigne");
  // This model is refused above 80 % humidity, and just below for a cement other than class R; the
  // ordinary concrete model has neither limit.
  KVO_ASSERT(humidite_relative <= 80.0,
             "Coefficient_fluage_BHP :La valeur d'humidite relative max pour le cas des BHP est 80");
  KVO_ASSERT(EST_RENSEIGNE_INTEGER(type_ciment), "Coefficient_fluage_BHP :Type ciment");
  KVO_ASSERT(type_ciment == CIMENT_R,
             "Coefficient_fluage_BHP :Le type de ciment recommande pour les BHP est la classe R");
  const double fck = resistance_caracteristique_28j;
  const double t0 = age_chargement;
  const double fcm_t0 = RESISTANCE_MOYENNE_COMPRESSION_AGE(t0);

  const double phi_b0 = fumee_silice ? k3_6 / std::pow(fcm_t0, k0_37) : k1_4;
  // Delay of basic creep, compared with the square root of the days under load. For fck = 60
  // loaded at 28 days, fcm / fck is 1.133 and the value is about 8.8 with silica fume and 13.4
  // without.
  const double beta_bc = fumee_silice ? k0_37 * std::exp(k2_8 * fcm_t0 / fck) : k0_4 * std::exp(k3_1 * fcm_t0 / fck);
  double phi_b = phi_b0;
  if (EST_RENSEIGNE_DOUBLE(age_etude)) {
    const double racine = std::sqrt(age_etude - t0);
    phi_b = phi_b0 * racine / (racine + beta_bc);
  }
  const double phi_d0 = fumee_silice ? 1000.0 : 3200.0;
  const double eps_t = RETRAIT_DESSICATION_BHP(age_etude, fumee_silice);
  const double eps_t0 = RETRAIT_DESSICATION_BHP(t0, fumee_silice);
  // Drying creep is proportional to the drying shrinkage that occurs after loading, so what
  // happened before t0 is subtracted. With silica fume, fck = 60, 50 % humidity, h0 = 200 mm and
  // curing ended at 0, it is 1000 x (514 - 47) x 1e-6, about 0.47 in the long term.
  const double phi_d = phi_d0 * (eps_t - eps_t0);
  return (phi_b + phi_d) / (k1_05 * MODULE_ELASTIQUE_28J());
}

double KVO_BETON_EC::DEFORMATION_RETRAIT_BETON_NORMAL() const {
  // EN 1992-1-1 3.1.4 (6) and B.2: drying shrinkage from the end of curing,
  // kh x eps_cd,0 x beta_ds(t, ts), and autogenous shrinkage
  // 2.5 (fck - 10) 1e-6 x beta_as(t).
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(age_fin_cure), "Deformation_retrait_beton_normal : Date de fin de cure non renseignee");
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(rayon_moyen) && rayon_moyen > 0.0,
             "Deformation_retrait_beton_normal : Rayon moyen non renseigne");
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(humidite_relative),
             "Deformation_retrait_beton_normal : Humidite relative non renseigne");
  KVO_ASSERT(EST_RENSEIGNE_INTEGER(type_ciment), "Deformation_retrait_beton_normal : Type ciment");
  const double fck = resistance_caracteristique_28j;
  // This call also checks that fck was given, which covers the copy taken just above.
  const double fcm = RESISTANCE_MOYENNE_COMPRESSION_28J();
  const double h0 = h0_mm(rayon_moyen);
  // Starting values are those of class N; classes S and R replace them.
  double alpha_ds1 = 4.0;
  double alpha_ds2 = 0.12;
  if (type_ciment == CIMENT_S) {
    alpha_ds1 = 3.0;
    alpha_ds2 = 0.13;
  } else if (type_ciment == CIMENT_R) {
    alpha_ds1 = 6.0;
    alpha_ds2 = 0.11;
  }
  const double rapport_rh = humidite_relative / 100.0;
  const double beta_rh = 1.55 * (1.0 - rapport_rh * rapport_rh * rapport_rh);
  // For fck = 30, class N and 50 % humidity: 0.85 x 660 x exp(-0.456) x 1.356, about 482e-6.
  const double eps_cd0 = 0.85 * (220.0 + 110.0 * alpha_ds1) * std::exp(-alpha_ds2 * fcm / 10.0) * 1e-6 * beta_rh;
  // kh of Table 3.3, linear between 100, 200, 300 and 500 mm.
  double kh = 0.70;
  // The tests rely on increasing order, each branch assuming that the previous limit is exceeded.
  // An h0 of 250 mm gives 0.85 - 0.05 = 0.80; beyond 500 mm the initial 0.70 stands.
  if (h0 <= 100.0) kh = 1.0;
  else if (h0 <= 200.0) kh = 1.0 - 0.15 * (h0 - 100.0) / 100.0;
  else if (h0 <= 300.0) kh = 0.85 - 0.10 * (h0 - 200.0) / 100.0;
  else if (h0 <= 500.0) kh = 0.75 - 0.05 * (h0 - 300.0) / 200.0;
  double beta_ds = 1.0;
  double beta_as = 1.0;
  if (EST_RENSEIGNE_DOUBLE(age_etude)) {
    // A study age before the end of curing counts as no drying instead of a negative duration.
    const double duree = std::max(age_etude - age_fin_cure, 0.0);
    beta_ds = duree / (duree + 0.04 * std::sqrt(h0 * h0 * h0));
    beta_as = 1.0 - std::exp(-0.2 * std::sqrt(age_etude));
  }
  // Autogenous shrinkage needs no drying, so it counts from casting and ignores curing, humidity
  // and size. For fck = 30 it tends to 50e-6; with the 482e-6 above and kh = 0.85 the total is
  // about 460e-6.
  const double eps_ca = 2.5 * (fck - 10.0) * 1e-6 * beta_as;
  return beta_ds * kh * eps_cd0 + eps_ca;
}

double KVO_BETON_EC::DEFORMATION_RETRAIT_BHP(bool fumee_silice) const {
  return RETRAIT_ENDOGENE_BHP(age_etude) + RETRAIT_DESSICATION_BHP(age_etude, fumee_silice);
}

double KVO_BETON_EC::RETRAIT_ENDOGENE_BHP(double age) const {
  // EN 1992-2 Annex B: (fck - 20)(2.2 fcm(t)/fck - 0.2) 1e-6 before 28 days
  // (0 while fcm(t)/fck < 0.1), (fck - 20)(2.8 - 1.1 exp(-t/96)) 1e-6 from
  // 28 days, (fck - 20) 2.8e-6 in the long term.
  const double fck = resistance_caracteristique_28j;
  // The long-term case goes first so that the marker is never compared with 28 days. For fck = 60
  // it gives 40 x 2.8e-6 = 112e-6.
  if (!EST_RENSEIGNE_DOUBLE(age)) return (fck - 20.0) * 2.8 * 1e-6;
  if (age >= 28.0) return (fck - 20.0) * (2.8 - 1.1 * std::exp(-age / 96.0)) * 1e-6;
  const double rapport = RESISTANCE_MOYENNE_COMPRESSION_AGE(age) / fck;
  // Below a ratio of about 0.091 the next formula would turn negative, that is, into swelling. For
  // fck = 60 and class R at 7 days the ratio is about 0.928 and the result about 74e-6.
  if (rapport < 0.1) return 0.0;
  return (fck - 20.0) * (2.2 * rapport - 0.2) * 1e-6;
}

double KVO_BETON_EC::RETRAIT_DESSICATION_BHP(double age, bool fumee_silice) const {
  KVO_ASSERT(EST_RENSEIGNE_DOUBLE(age_fin_cure),
             "Retrait_dessication_BHP : Erreur materiau : Date de fin de cure non renseignee");
  const double fck = resistance_caracteristique_28j;
  const double k = fck <= 55.0 ? 18.0 : 30.0 - k0_21 * fck;
  const double beta_cd = fumee_silice ? k0_007 : k0_021;
  // Final drying shrinkage in millionths, larger when the air is drier. For fck = 60, k is 17.4,
  // and 50 % humidity gives about 514.
  const double a = k * (72.0 * std::exp(-k0_046 * fck) + 75.0 - humidite_relative);
  if (!EST_RENSEIGNE_DOUBLE(age)) return a * k1e_6;
  const double h0 = h0_mm(rayon_moyen);
  const double duree = age - age_fin_cure;
  // Half of the final value is reached after beta_cd x h0 squared days: with h0 = 200 mm, 280 days
  // with silica fume and 840 without.
  return a * duree * k1e_6 / (duree + beta_cd * h0 * h0);
}

}  // namespace kvo
