// The prestressing steel of a MATE PREC block and its design situations.
//
// KVO_MATERIAU_PRECONTRAINTE_EC holds fp0,1k, fpk and the kind of tendon;
// once its block has ended it owns exactly five KVO_SITUATION_PRECONTRAINTE_EC,
// one per design-situation code, and fp0,1k < fpk. Each situation holds its
// stress limits, partial factor, modulus, the parameters of its ultimate laws
// and the limit states whose laws it has created in the section engine
// (steel_laws.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/not_given.h"
#include "materials/design_situation.h"
#include "materials/material.h"

namespace kvo {

// Kinds of tendon (TYPE_CABLE), index of the words TORO, FIL, BARR.
inline constexpr std::int32_t CABLE_TORON = 1;
inline constexpr std::int32_t CABLE_FIL = 2;
inline constexpr std::int32_t CABLE_BARRE = 3;

// Names of the kinds of tendon in the note, by code 1 to 3 (order of the
// CABLE_ codes), 5 characters each.
inline constexpr std::array<std::string_view, 3> KVO_PAR_TYPE_CABLE = {"TORON", "FIL  ", "CABLE"};

class KVO_MATERIAU_PRECONTRAINTE_EC;

class KVO_SITUATION_PRECONTRAINTE_EC
    : public ClonableElement<KVO_SITUATION_PRECONTRAINTE_EC, KVO_SITUATION_MATERIAU> {
 public:
  void DECODER(bool& erreur) override;  // KVO_DECODER_SITUATION_PRECONTRAINTE_EC
  void EDITER() override;               // KVO_EDITER_SITUATION_PRECONTRAINTE_EC, in steel_listing.cpp

  // The coefficients from the design situation, fp0,1k, fpk and the tendon.
  virtual void KVO_AFFECTATION_COEFFICENTS_EC();

  // The laws in the engine (steel_laws.cpp); a law whose arguments the engine
  // would refuse is a command error and is not created.
  virtual void KVO_CREER_LOIS_PRECONTRAINTE_ELU_EC(bool& erreur);
  virtual void KVO_CREER_LOIS_PRECONTRAINTE_ELS_EC(bool& erreur);
  virtual void KVO_CREER_LOIS_PRECONTRAINTE_BILINEAIRES_EC_ELU(std::int32_t numero_materiau, bool& erreur);
  virtual void KVO_CREER_LOIS_PRECONTRAINTE_PLASTIQUE_PARFAIT_EC_ELU(std::int32_t numero_materiau, bool& erreur);
  virtual void KVO_CREER_LOIS_PRECONTRAINTE_LINEAIRES_EC_ELS(std::int32_t numero_materiau, bool& erreur);
  virtual void KVO_CREER_LOIS_PRECONTRAINTE_LINEAIRES_EC_ELS_NON_FISSUREE(std::int32_t numero_materiau,
                                                                          bool& erreur);
  virtual void KVO_CREER_LOIS_PRECONTRAINTE_BILINEAIRES_EC_ELS(std::int32_t numero_materiau, bool& erreur);

  // The material that holds the situation (not owned).
  KVO_MATERIAU_PRECONTRAINTE_EC& MATERIAU() const;

  std::int32_t TYPE_LOI_ELS = 1;  // 1 linear, 2 elastic-plastic
  std::int32_t TYPE_LOI_ELU = 4;  // 2 bilinear, 4 plateau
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
  // Passed to the plateau law, which does not apply them.
  double SIGMA_LIM_TRACTION_PP_ELU = HUGE_NON_RENSEIGNE<double>;
  double SIGMA_LIM_COMPRESSION_PP_ELU = HUGE_NON_RENSEIGNE<double>;
};

class KVO_MATERIAU_PRECONTRAINTE_EC : public ClonableElement<KVO_MATERIAU_PRECONTRAINTE_EC, KVO_MATERIAU> {
 public:
  void DECODER(bool& erreur) override;  // KVO_DECODER_MATERIAU_PRECONTRAINTE_EC
  void EDITER() override;               // KVO_EDITER_MATERIAU_PRECONTRAINTE_EC, in steel_listing.cpp

  // Appends a complete situation of the code with its coefficients and its
  // laws; the flag receives a law the engine would refuse.
  virtual void KVO_CREER_SITUATION_PRECONTRAINTE(std::int32_t code, bool& erreur);
  // fp0,1k and fpk, MPa, as stored (the sections' cable tension limit).
  virtual double KVO_GET_FP0_1K() const;
  virtual double KVO_GET_FPK() const;

  double FP0_1K = HUGE_NON_RENSEIGNE<double>;  // MPa
  double FPK = HUGE_NON_RENSEIGNE<double>;     // MPa
  std::int32_t TYPE_CABLE = CABLE_TORON;
};

// The element as a prestressing-steel situation, no copy made; any other
// element stops the run.
KVO_SITUATION_PRECONTRAINTE_EC& KVO_PT_SITUATION_PRECONTRAINTE_EC(UEF_VECTOR_ELEMENT& element);

}  // namespace kvo
