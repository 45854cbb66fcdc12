// The EC2 properties of one concrete in one design situation: the nine inputs
// (fck, cement class, kind of concrete, relative humidity, notional size,
// loading age, end of curing, study age, weighting of the short- and
// long-term laws) and, computed on demand from them, the strengths and moduli
// in time (EN 1992-1-1 3.1.2), the parameters of the design diagrams
// (Table 3.1), creep and shrinkage (3.1.4 and Annex B; EN 1992-2 Annex B for
// high-performance concrete).
//
// Stresses in MPa, strains without unit and positive in shortening, ages in
// days, the notional size in metres (h0 = 1000 x rayon_moyen mm). A study age
// not given is the long term. A failed check stops the run.
#pragma once

#include <cstdint>

namespace kvo {

// Cement classes (type_ciment) and kinds of concrete (type_beton).
inline constexpr std::int32_t CIMENT_N = 1;
inline constexpr std::int32_t CIMENT_R = 2;
inline constexpr std::int32_t CIMENT_S = 3;
inline constexpr std::int32_t BETON_ORDINAIRE = 1;
inline constexpr std::int32_t BHP_SANS_FUMEE_SILICE = 2;
inline constexpr std::int32_t BHP_AVEC_FUMEE_SILICE = 3;

class KVO_BETON_EC {
 public:
  virtual ~KVO_BETON_EC() = default;
  KVO_BETON_EC() = default;
  KVO_BETON_EC(const KVO_BETON_EC&) = default;
  KVO_BETON_EC& operator=(const KVO_BETON_EC&) = default;

  // Operations in their order (0 to 33).
  virtual void SET_RESISTANCE_CARACTERISTIQUE_28J(double valeur);
  virtual void SET_TYPE_CIMENT(std::int32_t valeur);
  virtual void SET_TYPE_BETON(std::int32_t valeur);
  virtual void SET_HUMIDITE_RELATIVE(double valeur);
  virtual void SET_RAYON_MOYEN(double valeur);
  virtual void SET_AGE_CHARGEMENT(double valeur);
  virtual void SET_AGE_FIN_CURE(double valeur);
  virtual void SET_AGE_ETUDE(double valeur);
  virtual void SET_PONDERATION_LOIS_CT_LT(double valeur);
  virtual double RESISTANCE_CARACTERISTIQUE_28J() const;         // fck
  virtual double RESISTANCE_MOYENNE_COMPRESSION_28J() const;     // fcm = fck + 8
  virtual double RESISTANCE_MOYENNE_TRACTION_28J() const;        // fctm
  virtual double RESISTANCE_CARACTERISTIQUE_AGE_ETUDE() const;   // fck(t)
  virtual double RESISTANCE_MOYENNE_COMPRESSION_AGE_ETUDE() const;  // fcm(t)
  virtual double RESISTANCE_MOYENNE_TRACTION_AGE_ETUDE() const;  // fctm(t)
  virtual double MODULE_ELASTIQUE_28J() const;                   // Ecm
  virtual double MODULE_ELASTIQUE_AGE_ETUDE() const;             // Ecm(t)
  virtual double MODULE_ELASTIQUE_DIFFERE_AGE_ETUDE() const;     // effective modulus, loading at t0
  virtual double MODULE_PONDERE_AGE_ETUDE() const;               // weighted modulus at t
  virtual double COEFFICIENT_FLUAGE() const;                     // creep compliance phi / (1.05 Ecm), 1/MPa
  virtual double DEFORMATION_RETRAIT() const;                    // total shrinkage at t
  virtual double DEGRE_PARABOLE() const;                         // n, at least 1.4
  virtual double DEFORMATION_PIC_2() const;                      // eps_c2, at most eps_cu2
  virtual double DEFORMATION_PIC_3() const;                      // eps_c3
  virtual double DEFORMATION_RUPTURE_2() const;                  // eps_cu2
  virtual double DEFORMATION_RUPTURE_3() const;                  // eps_cu3 = eps_cu2
  virtual double RESISTANCE_MOYENNE_COMPRESSION_AGE(double age) const;  // fcm(a)
  virtual double CALCUL_BETA_CC(double age) const;               // beta_cc(a)
  virtual double COEFFICIENT_FLUAGE_BETON_NORMAL() const;        // compliance, ordinary concrete
  virtual double COEFFICIENT_FLUAGE_BHP(bool fumee_silice) const;  // compliance, high-performance
  virtual double DEFORMATION_RETRAIT_BETON_NORMAL() const;       // drying + autogenous, ordinary
  virtual double DEFORMATION_RETRAIT_BHP(bool fumee_silice) const;  // autogenous + drying, high-performance
  virtual double RETRAIT_ENDOGENE_BHP(double age) const;         // autogenous, high-performance, at a
  virtual double RETRAIT_DESSICATION_BHP(double age, bool fumee_silice) const;  // drying, high-performance, at a

  double resistance_caracteristique_28j = 0.0;
  std::int32_t type_ciment = 0;
  std::int32_t type_beton = 0;
  double humidite_relative = 0.0;
  double rayon_moyen = 0.0;
  double age_chargement = 0.0;
  double age_fin_cure = 0.0;
  double age_etude = 0.0;
  double ponderation_lois_CT_LT = 0.0;

 private:
  void controle_age_etude(const char* message) const;
};

}  // namespace kvo
