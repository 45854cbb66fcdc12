// The stress-strain laws of the steels in the section engine: one component
// for the reinforcing, structural and prestressing steels, driven by the
// record of what differs between the kinds (SteelFamilyMember) and by the
// values of the situation (SteelLawValues). The kinds' law operations are
// thin members that call it.
//
// Compression is positive; a law's key is the material's engine number and
// the limit state's engine number, which the component appends to the
// situation before it builds the law. Arguments the engine would refuse are
// a command error naming the law and its situation: no law, no limit state.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/engine.h"
#include "materials/design_situation.h"

namespace kvo {

// The kinds' ultimate law of shape 4 (perfectly plastic).
enum class PlasticUltimateLaw {
  PLATEAU_BORNE,      // reinforcing steel: EC2 plateau, lower bound -eps_u
  PRESQUE_PLASTIQUE,  // structural steel: plateau rising by 1/100, bounded at +-eps_u
  PLATEAU_LIBRE,      // prestressing steel: plateau to 2 eps_y, no bound
};

// Positions of a kind's stop messages (order of SteelFamilyMember::messages).
enum SteelLawMessage {
  kMessageElu, kMessagePlastiqueElu, kMessageBilineaireElu, kMessageEls, kMessageLineaireEls,
  kMessageNonFissureeEls, kMessageBilineaireEls, kSteelLawMessages
};

// What differs between the steel kinds.
struct SteelFamilyMember {
  std::int32_t type_trou;  // hole type of the serviceability and ultimate laws
  // The builder of the three mechanical pseudo laws.
  void (*lois_meca)(std::int32_t numero_materiau, std::span<const std::int32_t> etats, SC2_STATUT& statut);
  bool els_bilineaire;   // TYPE_LOI_ELS 2 is a shape of the kind
  bool els_non_fissure;  // the linear shape adds the uncracked limit states
  PlasticUltimateLaw loi_plastique_elu;
  // The KVO_ASSERT message of each operation for a case the data cannot give.
  std::array<std::string_view, kSteelLawMessages> messages;
};

// The values of a situation that shape its laws; limits not given are the
// largest double.
struct SteelLawValues {
  double f = 0.0;  // the kind's first strength, MPa
  double module = 0.0;
  double coef_partiel = 0.0;
  double coef_contrainte = 0.0;    // k of the bilinear law
  double coef_deformation = 0.0;   // eps_ud / eps_uk
  double epsilon_rupture_bil = 0.0;
  double epsilon_rupture_pp = 0.0;
  double traction_qp = 0.0, compression_qp = 0.0;
  double traction_fre = 0.0, compression_fre = 0.0;
  double traction_car = 0.0, compression_car = 0.0;
  double traction_pp = 0.0, compression_pp = 0.0;  // passed to the free plateau, not applied
  bool compression = true;
  std::int32_t type_loi_elu = 4;
  std::int32_t type_loi_els = 1;
};

// The values that every steel situation holds under the same names, with
// the kind's first strength f; the kind sets the rupture strain of its
// plateau law, its PP limits and its compression option.
template <class Situation>
SteelLawValues valeurs_acier(const Situation& s, double f) {
  SteelLawValues v;
  v.f = f;
  v.module = s.MODULE_ELASTICITE;
  v.coef_partiel = s.COEFFICIENT_PARTIEL_ELU;
  v.coef_contrainte = s.COEFFICIENT_CONTRAINTE_ULT_BIL_ELU;
  v.coef_deformation = s.COEFFICIENT_DEFORMATION_ADM_BIL_ELU;
  v.epsilon_rupture_bil = s.EPSILON_RUPTURE_BIL_ELU;
  v.traction_qp = s.SIGMA_LIM_TRACTION_ELS_QP;
  v.compression_qp = s.SIGMA_LIM_COMPRESSION_ELS_QP;
  v.traction_fre = s.SIGMA_LIM_TRACTION_ELS_FRE;
  v.compression_fre = s.SIGMA_LIM_COMPRESSION_ELS_FRE;
  v.traction_car = s.SIGMA_LIM_TRACTION_ELS_CAR;
  v.compression_car = s.SIGMA_LIM_COMPRESSION_ELS_CAR;
  v.type_loi_elu = s.TYPE_LOI_ELU;
  v.type_loi_els = s.TYPE_LOI_ELS;
  return v;
}

// The members of the reinforcing, structural and prestressing steels.
const SteelFamilyMember& membre_acier_passif();
const SteelFamilyMember& membre_acier_charpente();
const SteelFamilyMember& membre_precontrainte();

class SteelLaws {
 public:
  SteelLaws(const SteelFamilyMember& membre, KVO_SITUATION_MATERIAU& situation, const SteelLawValues& valeurs);

  // Entries: the ultimate law by its shape; the mechanical and serviceability
  // laws by theirs.
  void lois_elu(bool& erreur);
  void lois_els(bool& erreur);
  // The situation's laws of one shape, under the limit states of its code.
  void lois_bilineaires_elu(std::int32_t n, bool& erreur);
  void lois_plastique_parfait_elu(std::int32_t n, bool& erreur);
  void lois_lineaires_els(std::int32_t n, bool& erreur);
  void lois_lineaires_els_non_fissuree(std::int32_t n, bool& erreur);
  void lois_bilineaires_els(std::int32_t n, bool& erreur);
  // One law each.
  void loi_lineaire_els(std::int32_t n, double module, double traction, double compression, bool avec_compression,
                        std::string_view label, bool& erreur);
  void loi_plastique_parfaite_els(std::int32_t n, double f, double module, double traction, double compression,
                                  double gamma, bool avec_compression, std::string_view label, bool& erreur);
  void loi_plastique_parfaite_elu(std::int32_t n, double f, double module, double epsilon_u, double gamma,
                                  bool avec_compression, std::string_view label, bool& erreur);
  void loi_bilineaire_elu(std::int32_t n, double f, double module, double epsilon_uk, double k, double c_ud,
                          double gamma, bool avec_compression, std::string_view label, bool& erreur);

 private:
  const SteelFamilyMember& membre_;
  KVO_SITUATION_MATERIAU& situation_;
  SteelLawValues valeurs_;
};

}  // namespace kvo
