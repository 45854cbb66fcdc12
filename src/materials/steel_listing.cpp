// The note entries of the reinforcing, structural and prestressing steels:
// one frame for the material and the situation entries, the material rows of
// each kind and one table of the situation rows of all three.
#include "materials/steel_listing.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/not_given.h"
#include "core/text.h"
#include "materials/concrete_listing.h"
#include "materials/law_listing.h"
#include "materials/material_tables.h"
#include "materials/situation_codes.h"
#include "report/note_bullets.h"
#include "report/note_text.h"

namespace kvo {

namespace {

constexpr std::int32_t NIVEAU_MATERIAU = 2;
constexpr std::int32_t NIVEAU_SITUATION = 3;
constexpr std::int32_t NIVEAU_ETAT_LIMITE = 4;

// The steels, in the order of the columns of the situation rows.
enum Sorte : std::size_t { kArmature, kCharpente, kPrecontrainte, kSortes };

// When a situation row is written for a steel: always, never, or outside
// the accidental and seismic situations only.
enum class Ecrite { Toujours, Jamais, HorsAccident };

// How a situation row shows its value: a law-type name, a number, or a
// crack width in millimetres whose row is left out when it is not given.
enum class Forme { TypeLoi, Nombre, Millimetres };

// The values of a steel situation that the rows show, whatever its kind; a
// field that a kind does not hold stays not given and its row is never
// written for that kind.
struct ValeursSituation {
  std::int32_t TYPE_LOI_ELS = 0;
  std::int32_t TYPE_LOI_ELU = 0;
  double MODULE_ELASTICITE = HUGE_NON_RENSEIGNE<double>;
  double OUVERTURE_FISSURE_FREQUENTE = HUGE_NON_RENSEIGNE<double>;
  double OUVERTURE_FISSURE_QUASI_PERMANENTE = HUGE_NON_RENSEIGNE<double>;
  double SIGMA_LIM_TRACTION_ELS_CAR = HUGE_NON_RENSEIGNE<double>;
  double SIGMA_LIM_COMPRESSION_ELS_CAR = HUGE_NON_RENSEIGNE<double>;
  double SIGMA_LIM_TRACTION_ELS_QP = HUGE_NON_RENSEIGNE<double>;
  double SIGMA_LIM_COMPRESSION_ELS_QP = HUGE_NON_RENSEIGNE<double>;
  double SIGMA_LIM_TRACTION_ELS_FRE = HUGE_NON_RENSEIGNE<double>;
  double SIGMA_LIM_COMPRESSION_ELS_FRE = HUGE_NON_RENSEIGNE<double>;
  double COEFFICIENT_PARTIEL_ELU = HUGE_NON_RENSEIGNE<double>;
  double COEFFICIENT_CONTRAINTE_ULT_BIL_ELU = HUGE_NON_RENSEIGNE<double>;
  double COEFFICIENT_DEFORMATION_ADM_BIL_ELU = HUGE_NON_RENSEIGNE<double>;
  double EPSILON_RUPTURE_BIL_ELU = HUGE_NON_RENSEIGNE<double>;
  double EPSILON_RUPTURE_PP_ELU = HUGE_NON_RENSEIGNE<double>;
  double SIGMA_LIM_TRACTION_PP_ELU = HUGE_NON_RENSEIGNE<double>;
  double SIGMA_LIM_COMPRESSION_PP_ELU = HUGE_NON_RENSEIGNE<double>;
};

// One situation row: its label (38 characters), its field (a law-type code
// or a real), how it shows, and when it is written for each steel.
struct LigneSituation {
  std::string_view label;
  std::int32_t ValeursSituation::*code = nullptr;
  double ValeursSituation::*nombre = nullptr;
  Forme forme = Forme::Nombre;
  std::array<Ecrite, kSortes> ecrite{};
};

constexpr Ecrite O = Ecrite::Toujours;
constexpr Ecrite N = Ecrite::Jamais;
constexpr Ecrite A = Ecrite::HorsAccident;

using V = ValeursSituation;

// The situation rows in the note's order, for every steel.
constexpr std::array<LigneSituation, 18> LIGNES_SITUATION = {{
    {"Type loi ELS                        : ", &V::TYPE_LOI_ELS, nullptr, Forme::TypeLoi, {O, O, O}},
    {"Type loi ELU                        : ", &V::TYPE_LOI_ELU, nullptr, Forme::TypeLoi, {O, O, O}},
    {"Module_elasticite                   : ", nullptr, &V::MODULE_ELASTICITE, Forme::Nombre, {O, O, O}},
    {"Ouverture fissure  max  frequente   : ", nullptr, &V::OUVERTURE_FISSURE_FREQUENTE, Forme::Millimetres,
     {A, N, N}},
    {"Ouverture fissure  max quasi_per.   : ", nullptr, &V::OUVERTURE_FISSURE_QUASI_PERMANENTE,
     Forme::Millimetres, {A, N, N}},
    {"Sigma_lim_traction_ELS_CAR          : ", nullptr, &V::SIGMA_LIM_TRACTION_ELS_CAR, Forme::Nombre, {A, O, O}},
    {"Sigma_lim_compression_ELS_CAR       : ", nullptr, &V::SIGMA_LIM_COMPRESSION_ELS_CAR, Forme::Nombre,
     {A, O, O}},
    {"Sigma_lim_traction_ELS_QP           : ", nullptr, &V::SIGMA_LIM_TRACTION_ELS_QP, Forme::Nombre, {A, O, O}},
    {"Sigma_lim_compression_ELS_QP        : ", nullptr, &V::SIGMA_LIM_COMPRESSION_ELS_QP, Forme::Nombre, {A, O, O}},
    {"Sigma_lim_traction_ELS_FRE          : ", nullptr, &V::SIGMA_LIM_TRACTION_ELS_FRE, Forme::Nombre, {A, O, O}},
    {"Sigma_lim_compression_ELS_FRE       : ", nullptr, &V::SIGMA_LIM_COMPRESSION_ELS_FRE, Forme::Nombre,
     {A, O, O}},
    {"Coefficient_partiel_ELU             : ", nullptr, &V::COEFFICIENT_PARTIEL_ELU, Forme::Nombre, {O, O, O}},
    {"Coefficient_contrainte_ult_BIL_ELU  : ", nullptr, &V::COEFFICIENT_CONTRAINTE_ULT_BIL_ELU, Forme::Nombre,
     {O, O, O}},
    {"Coefficient_deformation_adm_BIL_ELU : ", nullptr, &V::COEFFICIENT_DEFORMATION_ADM_BIL_ELU, Forme::Nombre,
     {O, O, O}},
    {"Epsilon_rupture_BIL_ELU             : ", nullptr, &V::EPSILON_RUPTURE_BIL_ELU, Forme::Nombre, {O, O, O}},
    {"Epsilon_rupture_PP_ELU              : ", nullptr, &V::EPSILON_RUPTURE_PP_ELU, Forme::Nombre, {O, O, N}},
    {"Sigma_lim_traction_PP_ELU           : ", nullptr, &V::SIGMA_LIM_TRACTION_PP_ELU, Forme::Nombre, {N, N, O}},
    {"Sigma_lim_compression_PP_ELU        : ", nullptr, &V::SIGMA_LIM_COMPRESSION_PP_ELU, Forme::Nombre, {N, N, O}},
}};

constexpr bool labels_alignes() {
  for (const LigneSituation& l : LIGNES_SITUATION)
    if (l.label.size() != 38) return false;
  return true;
}
static_assert(labels_alignes(), "the situation labels line their colons up at 38 characters");

// The row values of a situation of any steel: the fields the kind holds.
template <class Situation>
ValeursSituation valeurs(const Situation& s) {
  ValeursSituation v;
  v.TYPE_LOI_ELS = s.TYPE_LOI_ELS;
  v.TYPE_LOI_ELU = s.TYPE_LOI_ELU;
  v.MODULE_ELASTICITE = s.MODULE_ELASTICITE;
  if constexpr (requires { s.OUVERTURE_FISSURE_FREQUENTE; }) {
    v.OUVERTURE_FISSURE_FREQUENTE = s.OUVERTURE_FISSURE_FREQUENTE;
    v.OUVERTURE_FISSURE_QUASI_PERMANENTE = s.OUVERTURE_FISSURE_QUASI_PERMANENTE;
  }
  v.SIGMA_LIM_TRACTION_ELS_CAR = s.SIGMA_LIM_TRACTION_ELS_CAR;
  v.SIGMA_LIM_COMPRESSION_ELS_CAR = s.SIGMA_LIM_COMPRESSION_ELS_CAR;
  v.SIGMA_LIM_TRACTION_ELS_QP = s.SIGMA_LIM_TRACTION_ELS_QP;
  v.SIGMA_LIM_COMPRESSION_ELS_QP = s.SIGMA_LIM_COMPRESSION_ELS_QP;
  v.SIGMA_LIM_TRACTION_ELS_FRE = s.SIGMA_LIM_TRACTION_ELS_FRE;
  v.SIGMA_LIM_COMPRESSION_ELS_FRE = s.SIGMA_LIM_COMPRESSION_ELS_FRE;
  v.COEFFICIENT_PARTIEL_ELU = s.COEFFICIENT_PARTIEL_ELU;
  v.COEFFICIENT_CONTRAINTE_ULT_BIL_ELU = s.COEFFICIENT_CONTRAINTE_ULT_BIL_ELU;
  v.COEFFICIENT_DEFORMATION_ADM_BIL_ELU = s.COEFFICIENT_DEFORMATION_ADM_BIL_ELU;
  v.EPSILON_RUPTURE_BIL_ELU = s.EPSILON_RUPTURE_BIL_ELU;
  if constexpr (requires { s.EPSILON_RUPTURE_PP_ELU; }) v.EPSILON_RUPTURE_PP_ELU = s.EPSILON_RUPTURE_PP_ELU;
  if constexpr (requires { s.SIGMA_LIM_TRACTION_PP_ELU; }) {
    v.SIGMA_LIM_TRACTION_PP_ELU = s.SIGMA_LIM_TRACTION_PP_ELU;
    v.SIGMA_LIM_COMPRESSION_PP_ELU = s.SIGMA_LIM_COMPRESSION_PP_ELU;
  }
  return v;
}

std::vector<std::string> puces_situation(Sorte sorte, std::int32_t code_situation, const ValeursSituation& v) {
  const bool hors_accident = code_situation != ACCIDENT && code_situation != SEISME;
  std::vector<std::string> puces;
  for (const LigneSituation& l : LIGNES_SITUATION) {
    const Ecrite e = l.ecrite[sorte];
    if (e == Ecrite::Jamais || (e == Ecrite::HorsAccident && !hors_accident)) continue;
    const std::string label(l.label);
    switch (l.forme) {
      case Forme::TypeLoi:
        puces.push_back(label + texte_type_loi(v.*l.code));
        break;
      case Forme::Nombre:
        puces.push_back(label + KVO_CHAINE_NUMERIQUE_DOUBLE(v.*l.nombre));
        break;
      case Forme::Millimetres:
        // Stored in metres; tested before the conversion.
        if (EST_RENSEIGNE_DOUBLE(v.*l.nombre)) puces.push_back(label + KVO_CHAINE_NUMERIQUE_DOUBLE(v.*l.nombre * 1000.0));
        break;
    }
  }
  return puces;
}

std::string oui_non(std::string_view label, bool valeur) { return std::string(label) + (valeur ? "oui" : "non"); }

void ecrire_puces(const std::vector<std::string>& puces) {
  for (const std::string& puce : puces) UTL_02_ECRIRE_PUCE(puce);
}

// The material entry: its title, its rows in one bullet level, then each
// situation's own entry in the order the block added them.
void editer_materiau(KVO_MATERIAU& m, const std::vector<std::string>& puces) {
  UTL_02_ECRIRE_TITRE("Materiau : " + text::fixed(m.GET_NOM_MATERIAU(), LONGUEUR_NOM) + " - " +
                          text::fixed(m.GET_TITRE_MATERIAU(), LONGUEUR_TITRE),
                      NIVEAU_MATERIAU);
  UTL_02_DEBUT_PUCE();
  ecrire_puces(puces);
  UTL_02_FIN_PUCE();
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(m.m_les_situations); ++i)
    KVO_PT_SITUATION_MATERIAU(VECTOR_POINTER(m.m_les_situations, i)).EDITER();
}

// The situation entry: its title, its rows, and within its bullet level
// each limit state's title and law one level deeper; the mechanical pseudo
// limit states have no law of their own to show.
void editer_situation(const KVO_SITUATION_MATERIAU& s, const std::vector<std::string>& puces) {
  UTL_02_ECRIRE_TITRE("Situation : " + text::fixed(s.GET_LABEL_SITUATION(), LONGUEUR_NOM), NIVEAU_SITUATION);
  UTL_02_DEBUT_PUCE();
  ecrire_puces(puces);
  for (std::int32_t i = 1; i <= s.NB_ETAT_LIMITE_SITUATION(); ++i) {
    const KVO_ETAT_LIMITE etat = s.GET_ETAT_LIMITE_SITUATION(i);
    if (text::same_prefix(etat.m_le_label, "MECA", 4)) continue;
    UTL_02_ECRIRE_TITRE(titre_etat_limite(etat), NIVEAU_ETAT_LIMITE);
    UTL_02_DEBUT_PUCE();
    KVO_EDITER_LOI_ETAT_LIMITE(s.GET_NUMERO_MATERIAU_SC2(), etat.m_le_numero_sc2);
    UTL_02_FIN_PUCE();
  }
  UTL_02_FIN_PUCE();
}

}  // namespace

std::vector<std::string> puces_materiau_acier(const KVO_MATERIAU_ACIER_EC& m) {
  std::vector<std::string> puces;
  puces.push_back("Fyk                   : " + KVO_CHAINE_NUMERIQUE_DOUBLE(m.FYK));
  puces.push_back("Section               : " + texte_zone_section(m.GET_CATEGORIE_ZONE_SECTION()));
  puces.push_back(oui_non("Confine               : ", m.CONFINE));
  puces.push_back(oui_non("Fatigue simplifiee    : ", m.FATIGUE_SIMPLIFIEE));
  if (!m.FISSURATION_SIMPLIFIEE) puces.emplace_back("Fissuration simplifie : non");
  else if (m.FISSURATION_BA) puces.emplace_back("Fissuration simp. BA  : oui");
  else puces.emplace_back("Fissuration simp. BB  : oui");
  puces.push_back("Type Acier            : " + texte_type_acier(m.TYPE_ACIER));
  if (m.CLASSE_EXPOSITION >= 1 && static_cast<std::size_t>(m.CLASSE_EXPOSITION) <= kClassesExposition.size())
    puces.push_back("Classe Exposition     : " +
                    std::string(kClassesExposition[static_cast<std::size_t>(m.CLASSE_EXPOSITION) - 1]));
  return puces;
}

std::vector<std::string> puces_materiau_acier(const KVO_MATERIAU_ACIER_CHARPENTE& m) {
  return {"Fy                   : " + KVO_CHAINE_NUMERIQUE_DOUBLE(m.FY),
          "Fu                   : " + KVO_CHAINE_NUMERIQUE_DOUBLE(m.FU)};
}

std::vector<std::string> puces_materiau_acier(const KVO_MATERIAU_PRECONTRAINTE_EC& m) {
  std::vector<std::string> puces = {"Fp0.1k       : " + KVO_CHAINE_NUMERIQUE_DOUBLE(m.FP0_1K),
                                    "Fpk          : " + KVO_CHAINE_NUMERIQUE_DOUBLE(m.FPK)};
  if (m.TYPE_CABLE >= 1 && static_cast<std::size_t>(m.TYPE_CABLE) <= KVO_PAR_TYPE_CABLE.size())
    puces.push_back("Type         : " +
                    std::string(KVO_PAR_TYPE_CABLE[static_cast<std::size_t>(m.TYPE_CABLE) - 1]));
  return puces;
}

std::vector<std::string> puces_situation_acier(const KVO_SITUATION_ACIER_EC& s) {
  return puces_situation(kArmature, s.GET_TYPE_SITUATION_PROJET(), valeurs(s));
}

std::vector<std::string> puces_situation_acier(const KVO_SITUATION_ACIER_CHARPENTE& s) {
  return puces_situation(kCharpente, s.GET_TYPE_SITUATION_PROJET(), valeurs(s));
}

std::vector<std::string> puces_situation_acier(const KVO_SITUATION_PRECONTRAINTE_EC& s) {
  return puces_situation(kPrecontrainte, s.GET_TYPE_SITUATION_PROJET(), valeurs(s));
}

void KVO_MATERIAU_ACIER_EC::EDITER() { editer_materiau(*this, puces_materiau_acier(*this)); }
void KVO_SITUATION_ACIER_EC::EDITER() { editer_situation(*this, puces_situation_acier(*this)); }

void KVO_MATERIAU_ACIER_CHARPENTE::EDITER() { editer_materiau(*this, puces_materiau_acier(*this)); }
void KVO_SITUATION_ACIER_CHARPENTE::EDITER() { editer_situation(*this, puces_situation_acier(*this)); }

void KVO_MATERIAU_PRECONTRAINTE_EC::EDITER() { editer_materiau(*this, puces_materiau_acier(*this)); }
void KVO_SITUATION_PRECONTRAINTE_EC::EDITER() { editer_situation(*this, puces_situation_acier(*this)); }

}  // namespace kvo
