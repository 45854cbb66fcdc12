// The reinforcing steel of a MATE ACIE block and its design situations.
//
// KVO_MATERIAU_ACIER_EC holds fyk, the ductility class, the exposure class
// and the options (confined bars, simplified fatigue check, simplified crack
// control of reinforced or prestressed concrete); once its block has ended it
// owns exactly five KVO_SITUATION_ACIER_EC, one per design-situation code.
// Each situation holds its stress limits, crack widths, partial factor,
// modulus and ductility constants, and the limit states whose laws it has
// created in the section engine (steel_laws.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/not_given.h"
#include "materials/design_situation.h"
#include "materials/material.h"

namespace kvo {

// Ductility classes (TYPE_ACIER), index of the words T_A, T_B, T_C.
inline constexpr std::int32_t ACIER_CLASSE_A = 1;
inline constexpr std::int32_t ACIER_CLASSE_B = 2;
inline constexpr std::int32_t ACIER_CLASSE_C = 3;

class KVO_MATERIAU_ACIER_EC;

class KVO_SITUATION_ACIER_EC : public ClonableElement<KVO_SITUATION_ACIER_EC, KVO_SITUATION_MATERIAU> {
 public:
  void DECODER(bool& erreur) override;  // KVO_DECODER_SITUATION_ACIER_EC
  void EDITER() override;               // KVO_EDITER_SITUATION_ACIER_EC, in steel_listing.cpp

  // Default stress limits, partial factor, modulus and ductility constants;
  // runs after KVO_FIXER_PARAMETRES_DEFAUT_SITUATION, whose widths limit the
  // tension stresses.
  virtual void KVO_AFFECTATION_COEFFICENTS_EC();
  // Default crack widths (metres) from the exposure class and crack control.
  virtual void KVO_FIXER_PARAMETRES_DEFAUT_SITUATION();

  // The laws in the engine (steel_laws.cpp); a law whose arguments the engine
  // would refuse is a command error and is not created.
  virtual void KVO_CREER_LOIS_ACIER_ELU_EC(bool& erreur);
  virtual void KVO_CREER_LOIS_ACIER_ELS_EC(bool& erreur);
  virtual void KVO_CREER_LOIS_ACIER_BILINEAIRES_EC_ELU(std::int32_t numero_materiau, bool& erreur);
  virtual void KVO_CREER_LOIS_ACIER_PLASTIQUE_PARFAIT_EC_ELU(std::int32_t numero_materiau, bool& erreur);
  virtual void KVO_CREER_LOIS_ACIER_LINEAIRES_EC_ELS(std::int32_t numero_materiau, bool& erreur);
  virtual void KVO_CREER_LOIS_ACIER_LINEAIRES_EC_ELS_NON_FISSUREE(std::int32_t numero_materiau, bool& erreur);
  virtual void KVO_CREER_LOIS_ACIER_BILINEAIRES_EC_ELS(std::int32_t numero_materiau, bool& erreur);
  virtual void KVO_CREER_LOI_ACIER_LINEAIRE_EC_ELS(std::int32_t numero_materiau, double module,
                                                   double sigma_traction, double sigma_compression,
                                                   bool compression, std::string_view label_etat_limite,
                                                   bool& erreur);
  virtual void KVO_CREER_LOI_ACIER_PLASTIQUE_PARFAITE_EC_ELS(std::int32_t numero_materiau, double f, double module,
                                                             double sigma_traction, double sigma_compression,
                                                             double coef_partiel, bool compression,
                                                             std::string_view label_etat_limite, bool& erreur);
  virtual void KVO_CREER_LOI_ACIER_PLASTIQUE_PARFAITE_EC_ELU(std::int32_t numero_materiau, double f, double module,
                                                             double epsilon_rupture, double coef_partiel,
                                                             bool compression, std::string_view label_etat_limite,
                                                             bool& erreur);
  virtual void KVO_CREER_LOI_ACIER_BILINEAIRE_EC_ELU(std::int32_t numero_materiau, double f, double module,
                                                     double epsilon_rupture, double coef_contrainte,
                                                     double coef_deformation, double coef_partiel,
                                                     bool compression, std::string_view label_etat_limite,
                                                     bool& erreur);

  // The reinforcing steel that holds the situation (not owned).
  KVO_MATERIAU_ACIER_EC& MATERIAU() const;

  std::int32_t TYPE_LOI_ELS = 1;  // 1 linear, 2 elastic-plastic
  std::int32_t TYPE_LOI_ELU = 4;  // 2 bilinear, 4 perfectly plastic
  double OUVERTURE_FISSURE_FREQUENTE = HUGE_NON_RENSEIGNE<double>;         // metres
  double OUVERTURE_FISSURE_QUASI_PERMANENTE = HUGE_NON_RENSEIGNE<double>;  // metres
  double SIGMA_LIM_TRACTION_ELS_CAR = HUGE_NON_RENSEIGNE<double>;
  double SIGMA_LIM_COMPRESSION_ELS_CAR = HUGE_NON_RENSEIGNE<double>;
  double SIGMA_LIM_TRACTION_ELS_QP = HUGE_NON_RENSEIGNE<double>;
  double SIGMA_LIM_COMPRESSION_ELS_QP = HUGE_NON_RENSEIGNE<double>;
  double SIGMA_LIM_TRACTION_ELS_FRE = HUGE_NON_RENSEIGNE<double>;
  double SIGMA_LIM_COMPRESSION_ELS_FRE = HUGE_NON_RENSEIGNE<double>;
  double COEFFICIENT_PARTIEL_ELU = HUGE_NON_RENSEIGNE<double>;
  double MODULE_ELASTICITE = HUGE_NON_RENSEIGNE<double>;  // MPa
  double COEFFICIENT_CONTRAINTE_ULT_BIL_ELU = HUGE_NON_RENSEIGNE<double>;
  double COEFFICIENT_DEFORMATION_ADM_BIL_ELU = HUGE_NON_RENSEIGNE<double>;
  double EPSILON_RUPTURE_BIL_ELU = HUGE_NON_RENSEIGNE<double>;
  double EPSILON_RUPTURE_PP_ELU = HUGE_NON_RENSEIGNE<double>;
};

class KVO_MATERIAU_ACIER_EC : public ClonableElement<KVO_MATERIAU_ACIER_EC, KVO_MATERIAU> {
 public:
  void DECODER(bool& erreur) override;  // KVO_DECODER_MATERIAU_ACIER_EC
  void EDITER() override;               // KVO_EDITER_MATERIAU_ACIER_EC, in steel_listing.cpp

  // Appends a complete situation of the code with its defaults and its laws;
  // the flag receives a law the engine would refuse.
  virtual void KVO_CREER_SITUATION_ACIER(std::int32_t code, bool& erreur);

  double FYK = HUGE_NON_RENSEIGNE<double>;  // MPa
  std::int32_t TYPE_ACIER = ACIER_CLASSE_A;
  std::int32_t CLASSE_EXPOSITION = 1;  // 1 X0 ... 15 XF4
  bool CONFINE = false;
  bool FATIGUE_SIMPLIFIEE = true;
  bool FISSURATION_SIMPLIFIEE = true;
  bool FISSURATION_BA = true;
};

// The element as a reinforcing-steel situation, no copy made; any other
// element stops the run.
KVO_SITUATION_ACIER_EC& KVO_PT_SITUATION_ACIER_EC(UEF_VECTOR_ELEMENT& element);

}  // namespace kvo
