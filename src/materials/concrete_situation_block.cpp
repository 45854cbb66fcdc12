// The SITU sub-block of a concrete and the default situations that its block
// creates at FIN_MATE.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/text.h"
#include "input/data_bounds.h"
#include "input/typed_reads.h"
#include "materials/concrete.h"
#include "materials/situation_codes.h"
#include "materials/situation_reading.h"
#include "protocol/block_words.h"
#include "protocol/protocol_context.h"

namespace kvo {

namespace {

// Marks an age or a coefficient as not given; as a study age it means the long term.
constexpr double kNonDonneBeton = HUGE_NON_RENSEIGNE<double>;
constexpr double kAgeReference = 28.0;

// Ages of a situation of the code: the study age is the long term for the
// long-term situation, and for the accidental and seismic ones unless the
// return to state zero studies them at 28 days.
void fixer_ages(KVO_SITUATION_BETON_EC& s, std::int32_t code) {
  const ProtocolContext& p = protocol();
  if (code == EXPLOITATION_INFINIE) {
    s.age_etude = kNonDonneBeton;
  } else if (code == ACCIDENT || code == SEISME) {
    // The two options are tested one after the other, so with both set the long term wins. With
    // neither set, the study age keeps the value it had before the call.
    if (p.GLO_OPTION_RETOUR_ETAT_0) s.age_etude = kAgeReference;
    if (p.GLO_OPTION_PONDERATION) s.age_etude = kNonDonneBeton;
  } else {
    s.age_etude = kAgeReference;
  }
  // Loading at 28 days and curing ended at 0 hold for each situation code, whichever branch set
  // the study age.
  s.age_chargement = kAgeReference;
  s.age_fin_cure = 0.0;
}

// The laws of a complete situation: serviceability (not for the accidental
// and seismic situations), then ultimate.
void creer_lois_beton(KVO_SITUATION_BETON_EC& s, bool& erreur) {
  // The situation code must be set before this call, as it decides whether serviceability laws are
  // created. An error in those stops before the ultimate ones.
  const std::int32_t code = s.GET_TYPE_SITUATION_PROJET();
  if (code != ACCIDENT && code != SEISME) s.KVO_CREER_LOIS_BETON_ELS_EC(erreur);
  if (erreur) return;
  s.KVO_CREER_LOIS_BETON_ELU_EC(erreur);
}

// Slots of the parameters given in the PARA lists of one sub-block.
enum SlotBeton {
  // The 19 rows of the table use 17 slots, because the PARA and BILI spellings of the partial
  // coefficient and of the ultimate rupture strain name the same quantity. The last name is the
  // slot count and must stay last.
  kCaraCompBeton, kCaraTracBeton, kCaraEnro, kFreqCompBeton, kFreqTracBeton, kFreqEnro, kQuasCompBeton, kQuasTracBeton, kQuasEnro,
  kPartiel, kAlpha, kDegreElu, kDegreEls, kDefoElsPic, kDefoElsRupt, kDefoEluRupt, kDefoEluPic, kSlotsBeton
};

// The rows hold addresses of fields of s, so s must stay in place for as long as the table is
// used. The owning material is read without a null test and must exist.
std::vector<ParameterRow> parametres_beton(KVO_SITUATION_BETON_EC& s) {
  const bool precontraint = s.materiau_beton()->precontraint;
  // The check ignores the value: a coating-zone coefficient is refused for its presence alone when
  // the concrete is not prestressed. The flag is captured by copy because the row outlives this
  // function.
  const ParameterRow::Check enrobage = [precontraint](double, bool& erreur) {
    KVO_ASSERT_COMMANDE(precontraint, "Attribut ENROBAGE incorrect pour un béton non précontraint", erreur);
  };
  const ParameterRow::Check degre = [](double valeur, bool& erreur) {
    KVO_ASSERT_COMMANDE(dans_plage(valeur, Champ::degre_elu), "Valeur degre DEGR incorrect : <=1", erreur);
  };
  // The first text of a row is made of four words of four characters joined by underscores and
  // padded with blanks, 19 characters in all. New rows must keep the padding, since the second and
  // third words are compared with their blanks.
  return {
      {"COEF_ELS _CARA_COMP", "COEF_ELS_CARA_COMP", kCaraCompBeton, &s.coef_els_cara_comp, {}, {}},
      {"COEF_ELS _CARA_TRAC", "COEF_ELS_CARA_TRAC", kCaraTracBeton, &s.coef_els_cara_trac, {}, {}},
      {"COEF_ELS _CARA_ENRO", "COEF_ELS_CARA_ENRO", kCaraEnro, &s.coef_els_cara_enro, enrobage, {}},
      {"COEF_ELS _FREQ_COMP", "COEF_ELS_FREQ_COMP", kFreqCompBeton, &s.coef_els_freq_comp, {}, {}},
      {"COEF_ELS _FREQ_TRAC", "COEF_ELS_FREQ_TRAC", kFreqTracBeton, &s.coef_els_freq_trac, {}, {}},
      {"COEF_ELS _FREQ_ENRO", "COEF_ELS_FREQ_ENRO", kFreqEnro, &s.coef_els_freq_enro, enrobage, {}},
      {"COEF_ELS _QUAS_COMP", "COEF_ELS_QUAS_COMP", kQuasCompBeton, &s.coef_els_quas_comp, {}, {}},
      {"COEF_ELS _QUAS_TRAC", "COEF_ELS_QUAS_TRAC", kQuasTracBeton, &s.coef_els_quas_trac, {}, {}},
      {"COEF_ELS _QUAS_ENRO", "COEF_ELS_QUAS_ENRO", kQuasEnro, &s.coef_els_quas_enro, enrobage, {}},
      {"COEF_ELU _PARA_PART", "COEF_ELU_PARA_PART", kPartiel, &s.coef_elu_partiel, {}, {}},
      {"COEF_ELU _BILI_PART", "COEF_ELU_BILI_PART", kPartiel, &s.coef_elu_partiel, {}, {}},
      {"ALPH_    _    _    ", "ALPH", kAlpha, &s.alpha, {}, {}},
      {"DEGR_ELU _PARA_LOI ", "DEGR_ELU_PARA_LOI", kDegreElu, &s.degre_elu_para, {}, degre},
      {"DEGR_ELS _PARA_LOI ", "DEGR_ELS_PARA_LOI", kDegreEls, &s.degre_els_para, {}, {}},
      {"DEFO_ELS _PARA_PIC ", "DEFO_ELS_PARA_PIC", kDefoElsPic, &s.defo_els_para_pic, {}, {}},
      {"DEFO_ELS _PARA_RUPT", "DEFO_ELS_PARA_RUPT", kDefoElsRupt, &s.defo_els_para_rupt, {}, {}},
      {"DEFO_ELU _PARA_RUPT", "DEFO_ELU_PARA_RUPT", kDefoEluRupt, &s.defo_elu_rupt, {}, {}},
      {"DEFO_ELU _BILI_RUPT", "DEFO_ELU_BILI_RUPT", kDefoEluRupt, &s.defo_elu_rupt, {}, {}},
      {"DEFO_ELU _BILI_PIC ", "DEFO_ELU_BILI_PIC", kDefoEluPic, &s.defo_elu_bili_pic, {}, {}},
  };
}

// Words 2 and 3 of a parameter must match the kinds of the situation's laws.
void compatibilite_beton(const KVO_SITUATION_BETON_EC& s, std::string_view mot2, std::string_view mot3,
                         bool& erreur) {
  // The trailing blank is part of the word. Only PARA and BILI in third place are tied to a kind
  // of law; COEF_ELS_CARA_COMP, for example, passes under any serviceability law.
  if (mot2 == "ELU ") {
    if (mot3 == "PARA")
      KVO_ASSERT_COMMANDE(s.type_loi_elu == LOI_TYPE_PARABOLE, " Incompatibite avec le type de loi ELU", erreur);
    else if (mot3 == "BILI")
      KVO_ASSERT_COMMANDE(s.type_loi_elu == LOI_TYPE_BILINEAIRE, " Incompatibite avec le type de loi ELU", erreur);
  } else if (mot2 == "ELS " && mot3 == "PARA") {
    KVO_ASSERT_COMMANDE(s.type_loi_els == LOI_TYPE_PARABOLE, " Incompatibite avec le type de loi ELS", erreur);
  }
}

// The decoder's state for one sub-block.
struct EtatSituationBeton {
  std::string titre = texte_non_renseigne(LONGUEUR_TITRE);
  std::int32_t rang_mot_clef = 0;
  // Set at the first PARA and never cleared in a sub-block. It locks the kinds of law, which the
  // parameters are checked against as they are read.
  bool para_vu = false;
  // These two only record that ELU or ELS was met, to detect a repetition; the chosen kind of law
  // is stored in the situation itself.
  std::int32_t elu = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t els = HUGE_NON_RENSEIGNE<std::int32_t>;
  double ponderation = kNonDonneBeton;
};

void lire_pond(KVO_SITUATION_BETON_EC& s, EtatSituationBeton& e, bool& erreur) {
  KVO_NON_REPETITION_DOUBLE("POND", e.ponderation, erreur);
  if (erreur) return;
  // The weight is refused under the return to state zero before its number is read, so the default
  // set at the start of decoding stays.
  if (protocol().GLO_OPTION_RETOUR_ETAT_0) {
    KVO_ERREUR_COMMANDE(" La ponderation ne peut être modifiee en cas de retour  a l'etat 0 ", erreur);
    return;
  }
  double valeur = 0.0;
  if (!AND_LIRE_REEL_D(valeur, Grandeur::coefficient, "POND", erreur)) return;
  e.ponderation = valeur;
  s.ponderation_lois_CT_LT = valeur;
  // The situation and its beton_ec each hold the weight; both are written here so that the modulus
  // computed from one agrees with the value listed from the other.
  s.beton_ec.SET_PONDERATION_LOIS_CT_LT(valeur);
  if (!dans_plage(valeur, Champ::ponderation_lois))
    KVO_ERREUR_COMMANDE(" Attribut ponderation incorrect : <0 ou >1 ", erreur);
}

// Reads the word after ELU and sets the kind of ultimate law. It must come before the first PARA:
// a change afterwards would leave parameters accepted for another kind of law.
void lire_elu(KVO_SITUATION_BETON_EC& s, EtatSituationBeton& e, bool& erreur) {
  KVO_NON_REPETITION_INTEGER("ELU", e.elu, erreur);
  if (erreur) return;
  KVO_ASSERT_COMMANDE(!e.para_vu, std::string(" L'option ELU doit preceder") + " la definition des parametres",
                      erreur);
  if (erreur) return;
  const std::string mot = lire_mot_clef(erreur);
  if (erreur) return;
  if (same_keyword(mot, "BILI")) s.type_loi_elu = LOI_TYPE_BILINEAIRE;
  else if (same_keyword(mot, "PARA")) s.type_loi_elu = LOI_TYPE_PARABOLE;
  else KVO_ATTRIBUT_INCORRECT(mot, erreur);
  e.elu = 1;
}

void lire_els(KVO_SITUATION_BETON_EC& s, EtatSituationBeton& e, bool& erreur) {
  KVO_NON_REPETITION_INTEGER("ELS", e.els, erreur);
  if (erreur) return;
  KVO_ASSERT_COMMANDE(!e.para_vu, std::string(" L'option ELS doit preceder") + " la definition des parametres",
                      erreur);
  if (erreur) return;
  const std::string mot = lire_mot_clef(erreur);
  if (erreur) return;
  e.els = 1;
  // LINE and PARA stand alone, while EQUI is followed by a number. ELS EQUI 15 selects the linear
  // equivalent law with a coefficient of 15; zero or less is an error.
  if (same_keyword(mot, "LINE")) {
    s.type_loi_els = LOI_TYPE_LINEAIRE;
  } else if (same_keyword(mot, "PARA")) {
    s.type_loi_els = LOI_TYPE_PARABOLE;
  } else if (same_keyword(mot, "EQUI")) {
    double valeur = 0.0;
    if (!AND_LIRE_REEL_D(valeur, Grandeur::coefficient, "EQUI", erreur)) return;
    s.type_loi_els = LOI_TYPE_LINEAIRE_EQUIVALENT;
    s.coef_equivalence = valeur;
    KVO_ASSERT_COMMANDE(valeur > 0.0, " Le Coefficient d equivalence doit etre superieur a zero", erreur);
  } else {
    KVO_ATTRIBUT_INCORRECT(mot, erreur);
  }
}

void lire_situation_beton(KVO_SITUATION_BETON_EC& s, const EtatSituationBeton& e, std::string_view mot, bool& erreur) {
  // The code is kept in a local until it is accepted, so a refused word leaves the situation as it
  // was. The type already stored is passed too, which is the not-given value at the first such
  // word.
  const std::int32_t code =
      accepter_mot_situation(mot, e.rang_mot_clef, s.GET_TYPE_SITUATION_PROJET(), *s.materiau_beton(), erreur);
  if (erreur) return;
  s.SET_TYPE_SITUATION_PROJET(code);
  // The ages go in before the concrete of the situation is created and its coefficients assigned;
  // the default situations below follow the same order.
  fixer_ages(s, code);
  s.KVO_CREER_BETON_SITUATION_EC();
  s.KVO_AFFECTATION_COEFFICENTS_EC();
  s.SET_LABEL_SITUATION(KVO_CONVERSION_EN_LABEL_SITUATION(code));
}

void fin_situation_beton(KVO_SITUATION_BETON_EC& s, const EtatSituationBeton& e, bool& erreur) {
  KVO_CONTROLE_MOT_FIN("FIN_SITU");
  // The type and the title are both tested before the single exit, and no strain or law is built
  // unless the two are present.
  KVO_ASSERT_COMMANDE(EST_RENSEIGNE_INTEGER(s.GET_TYPE_SITUATION_PROJET()),
                      "la Situation de projet doit etre renseignee", erreur);
  KVO_ASSERT_RENSEIGNE_CHAINE(e.titre, "Titre", erreur);
  if (erreur) return;
  // Strains are assigned only at the end of the sub-block, when the parameters have all been read,
  // and before the laws are created.
  s.KVO_ASSIGNER_DEFORMATIONS();
  creer_lois_beton(s, erreur);
}

}  // namespace

// Reads one keyword per turn and hands over to the reader of that keyword, which takes the values
// that follow it. The loop ends at the first error or at FIN_, where the laws are created. Order
// matters only in part: the kinds of law must precede PARA, and the type and title may come
// anywhere before FIN_ as far as this loop is concerned, the situation word being also checked by
// its rank.
void KVO_SITUATION_BETON_EC::DECODER(bool& erreur) {
  EtatSituationBeton e;
  // The default weight is set before any word is read, so that a POND can replace it.
  ponderation_lois_CT_LT = protocol().GLO_COEF_PONDERATION_DEFAUT;
  // The table and the check both refer to this situation, and they last no longer than this call.
  ParameterLists parametres(parametres_beton(*this), kSlotsBeton,
                            [this](std::string_view mot2, std::string_view mot3, bool& err) {
                              compatibilite_beton(*this, mot2, mot3, err);
                            });
  while (!erreur) {
    // Counted before the word is read, so the first word of the sub-block has rank 1.
    ++e.rang_mot_clef;
    const std::string mot = lire_mot_clef(erreur);
    if (erreur) return;
    if (same_keyword(mot, "TITR")) {
      if (lire_titre_unique(e.titre, erreur)) SET_TITRE_SITUATION(e.titre);
    } else if (same_keyword(mot, "POND")) {
      lire_pond(*this, e, erreur);
    } else if (same_keyword(mot, "ELU")) {
      lire_elu(*this, e, erreur);
    } else if (same_keyword(mot, "ELS")) {
      lire_els(*this, e, erreur);
    } else if (code_mot_situation(mot) != 0) {
      lire_situation_beton(*this, e, mot, erreur);
    } else if (same_keyword(mot, "PARA")) {
      // Set before the list is read, so an ELU or ELS that follows is refused whatever the list
      // contained.
      e.para_vu = true;
      lire_parametres(*this, parametres, erreur);
    } else if (same_keyword(mot, "FIN_")) {
      fin_situation_beton(*this, e, erreur);
      // Leaves at once, as another turn would read a word belonging to the enclosing block.
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

// Builds a default situation in the steps the sub-block would take, with no input: ages, weight
// and type first, then the concrete, its coefficients and strains, then names and numbers, and
// last the laws.
void KVO_MATERIAU_BETON_EC::KVO_CREER_SITUATION_BETON(std::int32_t code, bool& erreur) {
  AJOUTER_SITUATION_MATERIAU(KVO_SITUATION_BETON_EC{});
  // The situation is appended first and then filled in place through a reference to the stored
  // element. Another append while the reference is in use could leave it dangling.
  KVO_SITUATION_BETON_EC& s = KVO_PT_SITUATION_BETON_EC(POINTER_SITUATION_MATERIAU_DERNIER());
  const std::string label = KVO_CONVERSION_EN_LABEL_SITUATION(code);
  fixer_ages(s, code);
  s.ponderation_lois_CT_LT = protocol().GLO_COEF_PONDERATION_DEFAUT;
  s.SET_TYPE_SITUATION_PROJET(code);
  s.KVO_CREER_BETON_SITUATION_EC();
  s.KVO_AFFECTATION_COEFFICENTS_EC();
  s.KVO_ASSIGNER_DEFORMATIONS();
  s.SET_NOM_MATERIAU(GET_NOM_MATERIAU());
  s.SET_TITRE_MATERIAU(GET_TITRE_MATERIAU());
  // With no title to read, the label serves as title, brought to the title's length.
  s.SET_TITRE_SITUATION(text::fixed(label, LONGUEUR_TITRE));
  s.SET_LABEL_SITUATION(label);
  s.SET_NUMERO_MATERIAU_SC2(GET_NUMERO_MATERIAU_SC2());
  // The count already includes the new situation, so the first one gets order number 1.
  s.SET_NUMERO_ORDRE_SITUATION(VECTOR_NOMBRE(m_les_situations));
  // Comes last because the laws depend on the type, strains and numbers set above; a failure is
  // reported through erreur, and the situation stays in the list.
  creer_lois_beton(s, erreur);
}

}  // namespace kvo
