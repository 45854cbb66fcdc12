/*
 * Composes the listing of a concrete as plain strings and then writes them to the note through the
 * UTL_02 calls. The puces_ and titre_ functions only read their argument and return text, while
 * the two EDITER methods do the writing and fix its order. Control runs downwards: the material
 * writes its title and bullets, then calls EDITER on each of its situations, which writes its own
 * and then the law of each limit state it keeps. The note holds the state between calls, so each
 * start of a bullet list needs its matching end.
 */
#include "materials/concrete_listing.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "core/not_given.h"
#include "core/text.h"
#include "materials/law_listing.h"
#include "materials/material_tables.h"
#include "report/note_bullets.h"
#include "report/note_text.h"

namespace kvo {

namespace {

// Title levels follow the nesting of the listing: limit states (4) sit under their situation (3),
// which sits under its material (2).
constexpr std::int32_t NIVEAU_MATERIAU = 2;
constexpr std::int32_t NIVEAU_SITUATION = 3;
constexpr std::int32_t NIVEAU_ETAT_LIMITE = 4;

// Exposure class names by code 1 to 15 (order of the EXPOSITION_ codes).
constexpr std::array<std::string_view, 15> CLASSES_EXPOSITION = {"X0",  "XD1", "XD2", "XD3", "XC1",
                                                                 "XC2", "XC3", "XC4", "XS1", "XS2",
                                                                 "XS3", "XF1", "XF2", "XF3", "XF4"};

std::string oui_non(bool valeur) { return valeur ? "oui" : "non"; }

// One value row of a situation: its label (26 characters), its field, and
// whether it belongs to prestressed concrete only.
struct LigneSituation {
  // A view is enough here because the labels are string literals, which live as long as the
  // program.
  std::string_view label;
  // A pointer to member names the field without naming an object, so one constant table serves
  // every situation; the value is fetched with situation.*champ.
  double KVO_SITUATION_BETON_EC::*champ;
  bool precontraint_seulement = false;
};

// The value rows after the two law types, in the note's order.
const std::array<LigneSituation, 25> LIGNES_SITUATION = {{
    {"Age_Chargement_Q        : ", &KVO_SITUATION_BETON_EC::age_etude},
    {"Age_Chargement_G        : ", &KVO_SITUATION_BETON_EC::age_chargement},
    {"Age_Fin_cure            : ", &KVO_SITUATION_BETON_EC::age_fin_cure},
    {"Ponderation_lois_CT_LT  : ", &KVO_SITUATION_BETON_EC::ponderation_lois_CT_LT},
    {"Coeff_sigma_max_ELS_CAR : ", &KVO_SITUATION_BETON_EC::coef_els_cara_comp},
    {"Coeff_sigma_min_ELS_CAR : ", &KVO_SITUATION_BETON_EC::coef_els_cara_trac},
    {"Coeff_equivalence       : ", &KVO_SITUATION_BETON_EC::coef_equivalence},
    {"C_sigma_min_ELS_ENR_CAR : ", &KVO_SITUATION_BETON_EC::coef_els_cara_enro, true},
    {"Coeff_sigma_max_ELS_FRE : ", &KVO_SITUATION_BETON_EC::coef_els_freq_comp},
    {"Coeff_sigma_min_ELS_FRE : ", &KVO_SITUATION_BETON_EC::coef_els_freq_trac},
    {"C_sigma_min_ELS_ENR_FRE : ", &KVO_SITUATION_BETON_EC::coef_els_freq_enro, true},
    {"Coeff_sigma_max_ELS_QP  : ", &KVO_SITUATION_BETON_EC::coef_els_quas_comp},
    {"Coeff_sigma_min_ELS_QP  : ", &KVO_SITUATION_BETON_EC::coef_els_quas_trac},
    {"C_sigma_min_ELS_ENR_QP  : ", &KVO_SITUATION_BETON_EC::coef_els_quas_enro, true},
    {"Coefficient_partiel_ELU : ", &KVO_SITUATION_BETON_EC::coef_elu_partiel},
    {"Alpha_compression       : ", &KVO_SITUATION_BETON_EC::alpha},
    {"Degre_parabole_ELU      : ", &KVO_SITUATION_BETON_EC::degre_elu_para},
    {"Degre_parabole_ELS      : ", &KVO_SITUATION_BETON_EC::degre_els_para},
    {"Deformation_ELU_pic     : ", &KVO_SITUATION_BETON_EC::defo_elu_bili_pic},
    {"Deformation_ELU_rupture : ", &KVO_SITUATION_BETON_EC::defo_elu_rupt},
    {"Deformation_ELS_pic     : ", &KVO_SITUATION_BETON_EC::defo_els_para_pic},
    {"Deformation_ELS_rupture : ", &KVO_SITUATION_BETON_EC::defo_els_para_rupt},
    {"Module Ecm(t)           : ", &KVO_SITUATION_BETON_EC::module_age_etude},
    {"Coefficient fluage Phi  : ", &KVO_SITUATION_BETON_EC::coefficient_fluage},
    {"Deformation_ELU_pic_t   : ", &KVO_SITUATION_BETON_EC::deformation_pivot_c},
}};

// Writes into the bullet list that is open at the time; the caller must have started it and must
// end it afterwards.
void ecrire_puces(const std::vector<std::string>& puces) {
  for (const std::string& puce : puces) UTL_02_ECRIRE_PUCE(puce);
}

}  // namespace

std::string titre_materiau_beton(const KVO_MATERIAU_BETON_EC& materiau) {
  return "Materiau : " + text::fixed(materiau.GET_NOM_MATERIAU(), LONGUEUR_NOM) + " - " +
         text::fixed(materiau.GET_TITRE_MATERIAU(), LONGUEUR_TITRE);
}

// Seven bullets are fixed and three depend on a known code (cement, kind of concrete, exposure
// class), so the result holds 7 to 10 entries and a bullet's position is not a reliable key.
std::vector<std::string> puces_materiau_beton(const KVO_MATERIAU_BETON_EC& materiau) {
  std::vector<std::string> puces;
  puces.push_back("Fck          : " + KVO_CHAINE_NUMERIQUE_DOUBLE(materiau.GET_FCK()));
  puces.push_back("Type Section : " + texte_zone_section(materiau.GET_CATEGORIE_ZONE_SECTION()));
  // An unlisted cement code falls to the default and the bullet is left out, with no error raised;
  // the two other coded values below behave the same way.
  switch (materiau.type_ciment) {
    case CIMENT_N:
      puces.emplace_back("Ciment       : Normal");
      break;
    case CIMENT_R:
      puces.emplace_back("Ciment       : R");
      break;
    case CIMENT_S:
      puces.emplace_back("Ciment       : S");
      break;
    default:
      break;
  }
  switch (materiau.type_beton) {
    case 1:
      puces.emplace_back("Beton        : Normal");
      break;
    case 2:
      puces.emplace_back("Beton        : SFC");
      break;
    case 3:
      puces.emplace_back("Beton        : AFC");
      break;
    default:
      break;
  }
  puces.push_back("% Humidite   : " + KVO_CHAINE_NUMERIQUE_DOUBLE(materiau.humidite_relative));
  puces.push_back("rayon moyen  : " + KVO_CHAINE_NUMERIQUE_DOUBLE(materiau.rayon_moyen));
  // The range test must come before the lookup: code 0 minus 1, as an unsigned index, would wrap
  // far past the table. Code 5 reads index 4 and gives XC1.
  if (materiau.classe_exposition >= 1 && materiau.classe_exposition <= 15)
    puces.push_back(
        "Classe       : " +
        std::string(CLASSES_EXPOSITION[static_cast<std::size_t>(materiau.classe_exposition) - 1]));
  puces.push_back("Precontraint : " + oui_non(materiau.precontraint));
  puces.push_back("Fat. sim. tra: " + oui_non(materiau.fatigue_traction));
  puces.push_back("Fat. sim. com: " + oui_non(materiau.fatigue_compression));
  return puces;
}

std::string titre_situation_beton(const KVO_SITUATION_BETON_EC& situation) {
  return "Situation : " + text::fixed(situation.GET_LABEL_SITUATION(), LONGUEUR_NOM);
}

std::vector<std::string> puces_situation_beton(const KVO_SITUATION_BETON_EC& situation) {
  // A situation without an owning material is listed as not prestressed; the null test comes first
  // so that the flag is not read through a null pointer.
  const bool precontraint =
      situation.materiau_beton() != nullptr && situation.materiau_beton()->precontraint;
  std::vector<std::string> puces;
  // The two law types are codes turned into words, so they stay outside the table, whose rows are
  // all numbers of type double.
  puces.push_back("Type loi ELS            : " + texte_type_loi(situation.type_loi_els));
  puces.push_back("Type loi ELU            : " + texte_type_loi(situation.type_loi_elu));
  // The 25 rows give 27 bullets with the two law types when the concrete is prestressed, and 24
  // when the three marked rows drop out.
  for (const LigneSituation& ligne : LIGNES_SITUATION)
    if (precontraint || !ligne.precontraint_seulement)
      puces.push_back(std::string(ligne.label) +
                      KVO_CHAINE_NUMERIQUE_DOUBLE(situation.*ligne.champ));
  return puces;
}

std::string titre_etat_limite(const KVO_ETAT_LIMITE& etat) {
  return "Etat limite : " + text::fixed(etat.m_le_label, LONGUEUR_NOM);
}

void KVO_MATERIAU_BETON_EC::EDITER() {
  UTL_02_ECRIRE_TITRE(titre_materiau_beton(*this), NIVEAU_MATERIAU);
  UTL_02_DEBUT_PUCE();
  ecrire_puces(puces_materiau_beton(*this));
  UTL_02_FIN_PUCE();
  // Positions in these vectors start at 1, so the loop includes the count itself; with no
  // situation it does nothing.
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(m_les_situations); ++i)
    KVO_PT_SITUATION_MATERIAU(VECTOR_POINTER(m_les_situations, i)).EDITER();
}

void KVO_SITUATION_BETON_EC::EDITER() {
  UTL_02_ECRIRE_TITRE(titre_situation_beton(*this), NIVEAU_SITUATION);
  UTL_02_DEBUT_PUCE();
  ecrire_puces(puces_situation_beton(*this));
  // The situation's own bullet list is still open during this loop. A skipped limit state leaves
  // before its title and its list start, so starts and ends stay paired.
  for (std::int32_t i = 1; i <= NB_ETAT_LIMITE_SITUATION(); ++i) {
    const KVO_ETAT_LIMITE etat = GET_ETAT_LIMITE_SITUATION(i);
    // The mechanical pseudo limit states have no law of their own to show.
    if (text::same_prefix(etat.m_le_label, "MECA", 4)) continue;
    UTL_02_ECRIRE_TITRE(titre_etat_limite(etat), NIVEAU_ETAT_LIMITE);
    UTL_02_DEBUT_PUCE();
    // The law is looked up by a pair of numbers, that of the material and that of the limit state.
    KVO_EDITER_LOI_ETAT_LIMITE(GET_NUMERO_MATERIAU_SC2(), etat.m_le_numero_sc2);
    UTL_02_FIN_PUCE();
  }
  // Ends the list started before the situation's values, once the nested lists of the limit states
  // are all ended.
  UTL_02_FIN_PUCE();
}

}  // namespace kvo
