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

constexpr std::int32_t NIVEAU_MATERIAU_ACIER = 2;
constexpr std::int32_t NIVEAU_SITUATION_ACIER = 3;
constexpr std::int32_t NIVEAU_ETAT_LIMITE_ACIER = 4;

using RS = KVO_SITUATION_ACIER_EC;
using SS = KVO_SITUATION_ACIER_CHARPENTE;
using PS = KVO_SITUATION_PRECONTRAINTE_EC;

// How a situation row shows its value: a law-type name, a number, or a
// crack width in millimetres whose row is left out when it is not given.
enum class Forme { TypeLoi, Nombre, Millimetres };

// The field a row shows for one steel: a law-type code or a real; neither
// when the row is not written for that steel.
template <class Situation>
struct ChampListeAcier {
  constexpr ChampListeAcier() = default;
  constexpr ChampListeAcier(std::int32_t Situation::*c) : code(c) {}
  constexpr ChampListeAcier(double Situation::*r) : reel(r) {}
  constexpr bool ecrit() const { return code != nullptr || reel != nullptr; }
  std::int32_t Situation::*code = nullptr;
  double Situation::*reel = nullptr;
};

// One situation row: its label (38 characters), how it shows, whether it
// is written for the reinforcing steel outside the accidental and seismic
// situations only (condition A), and its field for each steel.
struct LigneSituationListeAcier {
  std::string_view label;
  Forme forme = Forme::Nombre;
  bool condition_a = false;
  ChampListeAcier<RS> rs;
  ChampListeAcier<SS> ss;
  ChampListeAcier<PS> ps;
};

constexpr Forme L = Forme::TypeLoi;
constexpr Forme R = Forme::Nombre;
constexpr Forme MM = Forme::Millimetres;

// The situation rows in the note's order, for every steel.
constexpr std::array<LigneSituationListeAcier, 18> LIGNES_SITUATION_ACIER = {{
    {"Type loi ELS                        : ", L, false, &RS::TYPE_LOI_ELS, &SS::TYPE_LOI_ELS, &PS::TYPE_LOI_ELS},
    {"Type loi ELU                        : ", L, false, &RS::TYPE_LOI_ELU, &SS::TYPE_LOI_ELU, &PS::TYPE_LOI_ELU},
    {"Module_elasticite                   : ", R, false, &RS::MODULE_ELASTICITE, &SS::MODULE_ELASTICITE,
     &PS::MODULE_ELASTICITE},
    {"Ouverture fissure  max  frequente   : ", MM, true, &RS::OUVERTURE_FISSURE_FREQUENTE, {}, {}},
    {"Ouverture fissure  max quasi_per.   : ", MM, true, &RS::OUVERTURE_FISSURE_QUASI_PERMANENTE, {}, {}},
    {"Sigma_lim_traction_ELS_CAR          : ", R, true, &RS::SIGMA_LIM_TRACTION_ELS_CAR,
     &SS::SIGMA_LIM_TRACTION_ELS_CAR, &PS::SIGMA_LIM_TRACTION_ELS_CAR},
    {"Sigma_lim_compression_ELS_CAR       : ", R, true, &RS::SIGMA_LIM_COMPRESSION_ELS_CAR,
     &SS::SIGMA_LIM_COMPRESSION_ELS_CAR, &PS::SIGMA_LIM_COMPRESSION_ELS_CAR},
    {"Sigma_lim_traction_ELS_QP           : ", R, true, &RS::SIGMA_LIM_TRACTION_ELS_QP,
     &SS::SIGMA_LIM_TRACTION_ELS_QP, &PS::SIGMA_LIM_TRACTION_ELS_QP},
    {"Sigma_lim_compression_ELS_QP        : ", R, true, &RS::SIGMA_LIM_COMPRESSION_ELS_QP,
     &SS::SIGMA_LIM_COMPRESSION_ELS_QP, &PS::SIGMA_LIM_COMPRESSION_ELS_QP},
    {"Sigma_lim_traction_ELS_FRE          : ", R, true, &RS::SIGMA_LIM_TRACTION_ELS_FRE,
     &SS::SIGMA_LIM_TRACTION_ELS_FRE, &PS::SIGMA_LIM_TRACTION_ELS_FRE},
    {"Sigma_lim_compression_ELS_FRE       : ", R, true, &RS::SIGMA_LIM_COMPRESSION_ELS_FRE,
     &SS::SIGMA_LIM_COMPRESSION_ELS_FRE, &PS::SIGMA_LIM_COMPRESSION_ELS_FRE},
    {"Coefficient_partiel_ELU             : ", R, false, &RS::COEFFICIENT_PARTIEL_ELU,
     &SS::COEFFICIENT_PARTIEL_ELU, &PS::COEFFICIENT_PARTIEL_ELU},
    {"Coefficient_contrainte_ult_BIL_ELU  : ", R, false, &RS::COEFFICIENT_CONTRAINTE_ULT_BIL_ELU,
     &SS::COEFFICIENT_CONTRAINTE_ULT_BIL_ELU, &PS::COEFFICIENT_CONTRAINTE_ULT_BIL_ELU},
    {"Coefficient_deformation_adm_BIL_ELU : ", R, false, &RS::COEFFICIENT_DEFORMATION_ADM_BIL_ELU,
     &SS::COEFFICIENT_DEFORMATION_ADM_BIL_ELU, &PS::COEFFICIENT_DEFORMATION_ADM_BIL_ELU},
    {"Epsilon_rupture_BIL_ELU             : ", R, false, &RS::EPSILON_RUPTURE_BIL_ELU,
     &SS::EPSILON_RUPTURE_BIL_ELU, &PS::EPSILON_RUPTURE_BIL_ELU},
    {"Epsilon_rupture_PP_ELU              : ", R, false, &RS::EPSILON_RUPTURE_PP_ELU, &SS::EPSILON_RUPTURE_PP_ELU,
     {}},
    {"Sigma_lim_traction_PP_ELU           : ", R, false, {}, {}, &PS::SIGMA_LIM_TRACTION_PP_ELU},
    {"Sigma_lim_compression_PP_ELU        : ", R, false, {}, {}, &PS::SIGMA_LIM_COMPRESSION_PP_ELU},
}};

constexpr bool labels_alignes() {
  for (const LigneSituationListeAcier& l : LIGNES_SITUATION_ACIER)
    if (l.label.size() != 38) return false;
  return true;
}
static_assert(labels_alignes(), "the situation labels line their colons up at 38 characters");

// The rows of the situation written for its steel, whose column of the
// table is given.
template <class Situation>
std::vector<std::string> puces_situation(const Situation& s, ChampListeAcier<Situation> LigneSituationListeAcier::*colonne,
                                         bool avec_condition_a) {
  const std::int32_t code_situation = s.GET_TYPE_SITUATION_PROJET();
  const bool hors_accident = code_situation != ACCIDENT && code_situation != SEISME;
  std::vector<std::string> puces;
  for (const LigneSituationListeAcier& l : LIGNES_SITUATION_ACIER) {
    const ChampListeAcier<Situation>& champ = l.*colonne;
    if (!champ.ecrit() || (avec_condition_a && l.condition_a && !hors_accident)) continue;
    const std::string label(l.label);
    switch (l.forme) {
      case Forme::TypeLoi:
        puces.push_back(label + texte_type_loi(s.*champ.code));
        break;
      case Forme::Nombre:
        puces.push_back(label + KVO_CHAINE_NUMERIQUE_DOUBLE(s.*champ.reel));
        break;
      case Forme::Millimetres:
        // Stored in metres; tested before the conversion.
        if (EST_RENSEIGNE_DOUBLE(s.*champ.reel))
          puces.push_back(label + KVO_CHAINE_NUMERIQUE_DOUBLE(s.*champ.reel * 1000.0));
        break;
    }
  }
  return puces;
}

std::string oui_non_liste_acier(std::string_view label, bool valeur) { return std::string(label) + (valeur ? "oui" : "non"); }

void ecrire_puces_liste_acier(const std::vector<std::string>& puces) {
  for (const std::string& puce : puces) UTL_02_ECRIRE_PUCE(puce);
}

// The material entry: its title, its rows in one bullet level, then each
// situation's own entry in the order the block added them.
void editer_materiau(KVO_MATERIAU& m, const std::vector<std::string>& puces) {
  UTL_02_ECRIRE_TITRE("Materiau : " + text::fixed(m.GET_NOM_MATERIAU(), LONGUEUR_NOM) + " - " +
                          text::fixed(m.GET_TITRE_MATERIAU(), LONGUEUR_TITRE),
                      NIVEAU_MATERIAU_ACIER);
  UTL_02_DEBUT_PUCE();
  ecrire_puces_liste_acier(puces);
  UTL_02_FIN_PUCE();
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(m.m_les_situations); ++i)
    KVO_PT_SITUATION_MATERIAU(VECTOR_POINTER(m.m_les_situations, i)).EDITER();
}

// The situation entry: its title, its rows, and within its bullet level
// each limit state's title and law one level deeper; the mechanical pseudo
// limit states have no law of their own to show.
void editer_situation(const KVO_SITUATION_MATERIAU& s, const std::vector<std::string>& puces) {
  UTL_02_ECRIRE_TITRE("Situation : " + text::fixed(s.GET_LABEL_SITUATION(), LONGUEUR_NOM), NIVEAU_SITUATION_ACIER);
  UTL_02_DEBUT_PUCE();
  ecrire_puces_liste_acier(puces);
  for (std::int32_t i = 1; i <= s.NB_ETAT_LIMITE_SITUATION(); ++i) {
    const KVO_ETAT_LIMITE etat = s.GET_ETAT_LIMITE_SITUATION(i);
    if (text::same_prefix(etat.m_le_label, "MECA", 4)) continue;
    UTL_02_ECRIRE_TITRE(titre_etat_limite(etat), NIVEAU_ETAT_LIMITE_ACIER);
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
  puces.push_back(oui_non_liste_acier("Confine               : ", m.CONFINE));
  puces.push_back(oui_non_liste_acier("Fatigue simplifiee    : ", m.FATIGUE_SIMPLIFIEE));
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

// Condition A holds for the reinforcing steel only.
std::vector<std::string> puces_situation_acier(const KVO_SITUATION_ACIER_EC& s) {
  return puces_situation(s, &LigneSituationListeAcier::rs, true);
}

std::vector<std::string> puces_situation_acier(const KVO_SITUATION_ACIER_CHARPENTE& s) {
  return puces_situation(s, &LigneSituationListeAcier::ss, false);
}

std::vector<std::string> puces_situation_acier(const KVO_SITUATION_PRECONTRAINTE_EC& s) {
  return puces_situation(s, &LigneSituationListeAcier::ps, false);
}

void KVO_MATERIAU_ACIER_EC::EDITER() { editer_materiau(*this, puces_materiau_acier(*this)); }
void KVO_SITUATION_ACIER_EC::EDITER() { editer_situation(*this, puces_situation_acier(*this)); }

void KVO_MATERIAU_ACIER_CHARPENTE::EDITER() { editer_materiau(*this, puces_materiau_acier(*this)); }
void KVO_SITUATION_ACIER_CHARPENTE::EDITER() { editer_situation(*this, puces_situation_acier(*this)); }

void KVO_MATERIAU_PRECONTRAINTE_EC::EDITER() { editer_materiau(*this, puces_materiau_acier(*this)); }
void KVO_SITUATION_PRECONTRAINTE_EC::EDITER() { editer_situation(*this, puces_situation_acier(*this)); }

}  // namespace kvo
