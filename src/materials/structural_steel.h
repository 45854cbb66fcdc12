// The structural steel of a MATE CHAR block and its design situations.
//
// KVO_MATERIAU_ACIER_CHARPENTE holds fy and fu; once its block has ended it
// owns exactly five KVO_SITUATION_ACIER_CHARPENTE, one per design-situation
// code. Each situation holds its stress limits, partial factor, modulus and
// rupture strains, which do not depend on the situation, and the limit
// states whose laws it has created in the section engine (steel_laws.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/not_given.h"
#include "materials/design_situation.h"
#include "materials/material.h"

namespace kvo {

class KVO_MATERIAU_ACIER_CHARPENTE;

class KVO_SITUATION_ACIER_CHARPENTE
    : public ClonableElement<KVO_SITUATION_ACIER_CHARPENTE, KVO_SITUATION_MATERIAU> {
 public:
  void DECODER(bool& erreur) override;  // KVO_DECODER_SITUATION_ACIER_CHARPENTE
  void EDITER() override;               // KVO_EDITER_SITUATION_ACIER_CHARPENTE, in steel_listing.cpp

  // The twelve coefficients from fy and fu, whatever the situation.
  virtual void KVO_AFFECTATION_COEFFICIENTS_CHARPENTE_EC();

  // The laws in the engine (steel_laws.cpp); a law whose arguments the engine
  // would refuse is a command error and is not created. The serviceability
  // laws are linear only.
  virtual void KVO_CREER_LOIS_ACIER_CHARPENTE_ELU_EC(bool& erreur);
  virtual void KVO_CREER_LOIS_ACIER_CHARPENTE_ELS_EC(bool& erreur);
  virtual void KVO_CREER_LOIS_ACIER_CHARPENTE_BILINEAIRES_EC_ELU(std::int32_t numero_materiau, bool& erreur);
  virtual void KVO_CREER_LOIS_ACIER_CHARPENTE_PLASTIQUE_PARFAIT_EC_ELU(std::int32_t numero_materiau, bool& erreur);
  virtual void KVO_CREER_LOIS_ACIER_CHARPENTE_LINEAIRES_EC_ELS(std::int32_t numero_materiau, bool& erreur);
  virtual void KVO_CREER_LOIS_ACIER_CHARPENTE_BILINEAIRES_EC_ELS(std::int32_t numero_materiau, bool& erreur);

  // The material that holds the situation (not owned).
  KVO_MATERIAU_ACIER_CHARPENTE& MATERIAU() const;

  std::int32_t TYPE_LOI_ELU = 2;  // 2 bilinear, 4 near-plastic
  std::int32_t TYPE_LOI_ELS = 1;  // linear; no keyword changes it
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

class KVO_MATERIAU_ACIER_CHARPENTE : public ClonableElement<KVO_MATERIAU_ACIER_CHARPENTE, KVO_MATERIAU> {
 public:
  void DECODER(bool& erreur) override;  // KVO_DECODER_MATERIAU_ACIER_CHARPENTE
  void EDITER() override;               // KVO_EDITER_MATERIAU_ACIER_CHARPENTE, in steel_listing.cpp

  // Appends a complete situation of the code with its coefficients and its
  // laws; the flag receives a law the engine would refuse.
  virtual void KVO_CREER_SITUATION_ACIER_CHARPENTE(std::int32_t code, bool& erreur);

  double FY = HUGE_NON_RENSEIGNE<double>;  // MPa
  double FU = HUGE_NON_RENSEIGNE<double>;  // MPa
};

// The element as a structural-steel situation, no copy made; any other
// element stops the run.
KVO_SITUATION_ACIER_CHARPENTE& KVO_PT_SITUATION_ACIER_CHARPENTE(UEF_VECTOR_ELEMENT& element);

}  // namespace kvo
