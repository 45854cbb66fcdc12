// The concrete of a MATE BETO block and its design situations.
//
// KVO_MATERIAU_BETON_EC holds the material's options (cement, kind of
// concrete, environment, exposure, prestressing, fatigue switches) and owns
// exactly five KVO_SITUATION_BETON_EC once its block has ended, one per
// design-situation code. Each situation holds its EC2 property object, the
// kinds of its laws, the coefficients and strains that shape them, and the
// limit states whose laws it has created in the section engine.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/not_given.h"
#include "materials/concrete_properties.h"
#include "materials/design_situation.h"
#include "materials/material.h"

namespace kvo {

// Codes of the law-type scale shared by all materials.
inline constexpr std::int32_t LOI_TYPE_LINEAIRE = 1;
inline constexpr std::int32_t LOI_TYPE_BILINEAIRE = 2;
inline constexpr std::int32_t LOI_TYPE_PARABOLE = 3;
inline constexpr std::int32_t LOI_TYPE_PLASTIQUE = 4;
inline constexpr std::int32_t LOI_TYPE_LINEAIRE_EQUIVALENT = 5;

// Section categories (categorie_zone_section).
inline constexpr std::int32_t SECTION_NORMALE = 1;
inline constexpr std::int32_t SECTION_PIEU = 2;
inline constexpr std::int32_t SECTION_CAISSON = 3;

// Exposure classes (classe_exposition): 1 X0, 2 to 4 XD1 to XD3, 5 to 8 XC1
// to XC4, 9 to 11 XS1 to XS3, 12 to 15 XF1 to XF4.
inline constexpr std::int32_t EXPOSITION_X0 = 1;
inline constexpr std::int32_t EXPOSITION_XD1 = 2;
inline constexpr std::int32_t EXPOSITION_XC1 = 5;
inline constexpr std::int32_t EXPOSITION_XC2 = 6;
inline constexpr std::int32_t EXPOSITION_XS1 = 9;
inline constexpr std::int32_t EXPOSITION_XF1 = 12;

class KVO_MATERIAU_BETON_EC;

class KVO_SITUATION_BETON_EC : public ClonableElement<KVO_SITUATION_BETON_EC, KVO_SITUATION_MATERIAU> {
 public:
  void DECODER(bool& erreur) override;  // KVO_DECODER_SITUATION_BETON_EC
  void EDITER() override;               // KVO_EDITER_SITUATION_BETON_EC

  // Default coefficients of the design situation and the material's options.
  virtual void KVO_AFFECTATION_COEFFICENTS_EC();
  // Modulus and creep coefficient at the study age; the strains not given.
  virtual void KVO_ASSIGNER_DEFORMATIONS();
  // Fills beton_ec from the material and the situation's ages and weighting.
  virtual void KVO_CREER_BETON_SITUATION_EC();

  // The laws in the engine; a law whose arguments the engine would refuse
  // is a command error and is not created (nor its limit state appended).
  virtual void KVO_CREER_LOIS_BETON_ELU_EC(bool& erreur);
  virtual void KVO_CREER_LOIS_BETON_ELS_EC(bool& erreur);
  virtual void KVO_CREER_LOIS_BETON_BILINEAIRES_EC_ELU(std::int32_t numero_materiau, std::int32_t type_comportement,
                                                       bool& erreur);
  virtual void KVO_CREER_LOIS_BETON_PARABOLES_EC_ELU(std::int32_t numero_materiau, std::int32_t type_comportement,
                                                     bool& erreur);
  virtual void KVO_CREER_LOIS_BETON_LINEAIRES_EC_ELS_FISSUREE(std::int32_t numero_materiau,
                                                              std::int32_t type_comportement, bool& erreur);
  virtual void KVO_CREER_LOIS_BETON_LINEAIRES_EC_ELS_NON_FISSUREE(std::int32_t numero_materiau,
                                                                  std::int32_t type_comportement, bool& erreur);
  virtual void KVO_CREER_LOIS_BETON_PARABOLES_EC_ELS(std::int32_t numero_materiau, std::int32_t type_comportement,
                                                     bool& erreur);
  virtual void KVO_CREER_LOI_BETON_LINEAIRE_EC_ELS(std::int32_t numero_materiau, std::int32_t type_comportement,
                                                   double coef_comp, double coef_trac, bool fissuree,
                                                   std::string_view label_etat_limite, bool& erreur);
  virtual void KVO_CREER_LOI_BETON_PARABOLE_EC_ELS(std::int32_t numero_materiau, std::int32_t type_comportement,
                                                   double coef_comp, std::string_view label_etat_limite,
                                                   bool& erreur);
  virtual void KVO_CREER_LOI_BETON_PARABOLE_EC_ELU(std::int32_t numero_materiau, std::int32_t type_comportement,
                                                   double coef_partiel, std::string_view label_etat_limite,
                                                   bool& erreur);
  virtual void KVO_CREER_LOI_BETON_BILINEAIRE_EC_ELU(std::int32_t numero_materiau, std::int32_t type_comportement,
                                                     double coef_partiel, std::string_view label_etat_limite,
                                                     bool& erreur);

  KVO_BETON_EC beton_ec;
  // The owning concrete (not owned): the situation's material, which every
  // copy of the concrete re-aims at itself.
  KVO_MATERIAU_BETON_EC* materiau_beton() const;
  std::int32_t type_loi_els = LOI_TYPE_LINEAIRE;
  std::int32_t type_loi_elu = LOI_TYPE_PARABOLE;
  double age_etude = HUGE_NON_RENSEIGNE<double>;
  double age_chargement = HUGE_NON_RENSEIGNE<double>;
  double age_fin_cure = HUGE_NON_RENSEIGNE<double>;
  double ponderation_lois_CT_LT = HUGE_NON_RENSEIGNE<double>;
  double coef_equivalence = HUGE_NON_RENSEIGNE<double>;
  double coef_els_cara_comp = HUGE_NON_RENSEIGNE<double>;
  double coef_els_cara_trac = HUGE_NON_RENSEIGNE<double>;
  double coef_els_freq_comp = HUGE_NON_RENSEIGNE<double>;
  double coef_els_freq_trac = HUGE_NON_RENSEIGNE<double>;
  double coef_els_quas_comp = HUGE_NON_RENSEIGNE<double>;
  double coef_els_quas_trac = HUGE_NON_RENSEIGNE<double>;
  double coef_els_cara_enro = HUGE_NON_RENSEIGNE<double>;
  double coef_els_freq_enro = HUGE_NON_RENSEIGNE<double>;
  double coef_els_quas_enro = HUGE_NON_RENSEIGNE<double>;
  double coef_elu_partiel = HUGE_NON_RENSEIGNE<double>;
  double alpha = HUGE_NON_RENSEIGNE<double>;
  double degre_elu_para = HUGE_NON_RENSEIGNE<double>;
  double degre_els_para = HUGE_NON_RENSEIGNE<double>;
  double defo_elu_bili_pic = HUGE_NON_RENSEIGNE<double>;
  double defo_elu_rupt = HUGE_NON_RENSEIGNE<double>;
  double defo_els_para_pic = HUGE_NON_RENSEIGNE<double>;
  double defo_els_para_rupt = HUGE_NON_RENSEIGNE<double>;
  double module_age_etude = HUGE_NON_RENSEIGNE<double>;
  double coefficient_fluage = HUGE_NON_RENSEIGNE<double>;
  double deformation_pivot_c = HUGE_NON_RENSEIGNE<double>;
};

class KVO_MATERIAU_BETON_EC : public ClonableElement<KVO_MATERIAU_BETON_EC, KVO_BETON> {
 public:
  KVO_MATERIAU_BETON_EC() = default;
  // A copy's concrete situations refer to the copy.
  KVO_MATERIAU_BETON_EC(const KVO_MATERIAU_BETON_EC& other);
  KVO_MATERIAU_BETON_EC& operator=(const KVO_MATERIAU_BETON_EC& other);

  void DECODER(bool& erreur) override;  // KVO_DECODER_MATERIAU_BETON_EC
  void EDITER() override;               // KVO_EDITER_MATERIAU_BETON_EC

  // Appends a situation of the code with its default values and its laws.
  // The flag receives a law the engine would refuse.
  virtual void KVO_CREER_SITUATION_BETON(std::int32_t code, bool& erreur);

  std::int32_t type_ciment = CIMENT_N;
  std::int32_t type_beton = BETON_ORDINAIRE;
  double humidite_relative = 70.0;
  double rayon_moyen = 0.25;
  std::int32_t classe_exposition = EXPOSITION_X0;
  bool precontraint = false;
  bool fatigue_compression = true;
  bool fatigue_traction = true;
};

// The element as a concrete situation, no copy made; any other element stops
// the run.
KVO_SITUATION_BETON_EC& KVO_PT_SITUATION_BETON_EC(UEF_VECTOR_ELEMENT& element);

}  // namespace kvo
