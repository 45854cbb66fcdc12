/*
 * Reads the keywords, titles, situation words and parameter lists that material blocks have in
 * common. Failures travel through the erreur flag: a routine returns 0, false or nothing once it
 * is set, so callers test the flag before they use a result. Once-only attributes rest on marks
 * kept by the caller, while a ParameterLists object keeps its own record from one list to the next
 * and must therefore live as long as the sub-block.
 */
#include "materials/situation_reading.h"

#include <utility>

#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/text.h"
#include "input/data_bounds.h"
#include "input/typed_reads.h"
#include "materials/situation_codes.h"
#include "protocol/block_words.h"

namespace kvo {

std::string lire_mot_clef(bool& erreur) {
  std::string mot;
  AND_LIRE_DEB_NOM(mot, static_cast<int>(kKeywordLetters), erreur);
  return mot;
}

// The mark must start as not given, and a refused repetition leaves it unchanged.
bool premiere_fois(std::string_view mot_clef, std::int32_t& marque, bool& erreur) {
  KVO_NON_REPETITION_INTEGER(mot_clef, marque, erreur);
  if (erreur) return false;
  marque = 1;
  return true;
}

void lire_parametres(const KVO_SITUATION_MATERIAU& situation, ParameterLists& parametres, bool& erreur) {
  KVO_ASSERT_COMMANDE(EST_RENSEIGNE_INTEGER(situation.GET_TYPE_SITUATION_PROJET()),
                      "La Situation de projet doit etre renseignee avant de définir les parametres avances",
                      erreur);
  if (erreur) return;
  parametres.read(erreur);
}

bool lire_titre_unique(std::string& titre, bool& erreur) {
  // The title serves as its own mark, so it must be not given when the block starts.
  KVO_NON_REPETITION_CHAINE("TITR", titre, erreur);
  if (erreur) return false;
  KVO_DECODER_TITRE(titre, erreur);
  return !erreur;
}

std::int32_t code_mot_situation(std::string_view mot) {
  if (same_keyword(mot, "EXPL")) return EXPLOITATION_SERVICE;
  if (same_keyword(mot, "CONS")) return CONSTRUCTION;
  if (same_keyword(mot, "ACCI")) return ACCIDENT;
  if (same_keyword(mot, "SEIS")) return SEISME;
  return 0;
}

std::int32_t accepter_mot_situation(std::string_view mot, std::int32_t rang_mot_clef, std::int32_t code_actuel,
                                    KVO_MATERIAU& materiau, bool& erreur, bool repetition_d_abord) {
  // Neither check returns early, so a second situation word, which cannot have rank 1, is put to
  // both.
  if (repetition_d_abord) KVO_NON_REPETITION_INTEGER(mot, code_actuel, erreur);
  KVO_ASSERT_COMMANDE(rang_mot_clef == 1, "situation incorrectement definie", erreur);
  if (!repetition_d_abord) KVO_NON_REPETITION_INTEGER(mot, code_actuel, erreur);
  // The caller must pass a word that code_mot_situation knows: a code of 0 would reach the label
  // conversion below and stop the run.
  std::int32_t code = code_mot_situation(mot);
  bool accepte = true;
  if (code == EXPLOITATION_SERVICE) {
    accepte = false;
    // After a failed check the second word of EXPL is left unread.
    if (!erreur) {
      const std::string second = lire_mot_clef(erreur);
      if (erreur) return 0;
      if (same_keyword(second, "SERV")) {
        accepte = true;
      } else if (same_keyword(second, "INFI")) {
        code = EXPLOITATION_INFINIE;
        accepte = true;
      } else {
        KVO_ATTRIBUT_INCORRECT(second, erreur);
      }
    }
  }
  // Once the word is refused, the situation it would name is not looked
  // for: one message for one word.
  if (accepte && !erreur)
    KVO_ASSERT_COMMANDE(!materiau.EXISTE_LABEL_SITUATION_MATERIAU(KVO_CONVERSION_EN_LABEL_SITUATION(code)),
                        "Situation deja definie", erreur);
  return erreur ? 0 : code;
}

std::int32_t lire_forme(std::string_view mot_clef, std::int32_t& marque, std::string_view mot_a, std::int32_t code_a,
                        std::string_view mot_b, std::int32_t code_b, bool& erreur) {
  KVO_NON_REPETITION_INTEGER(mot_clef, marque, erreur);
  if (erreur) return 0;
  const std::string mot = lire_mot_clef(erreur);
  if (erreur) return 0;
  // The mark is set before the word is recognised; it only tells that the keyword was met, and the
  // shape itself is the returned code.
  marque = 1;
  if (same_keyword(mot, mot_a)) return code_a;
  if (same_keyword(mot, mot_b)) return code_b;
  KVO_ATTRIBUT_INCORRECT(mot, erreur);
  return 0;
}

namespace {

// The kind of a PARA parameter by its first word: a modulus, a strain, a
// stress, or a coefficient (a fraction of a strength, a partial factor, the
// degree of a law, ALPH).
Grandeur grandeur_parametre(std::string_view mot1) {
  if (same_keyword(mot1, "MODU")) return Grandeur::module;
  if (same_keyword(mot1, "DEFO")) return Grandeur::deformation;
  if (same_keyword(mot1, "CONT")) return Grandeur::contrainte;
  return Grandeur::coefficient;
}

// The parameter as the data write it: its words, one blank apart.
std::string nom_parametre(std::string_view mot1, const std::string (&mots)[3]) {
  std::string nom(text::trim_right(mot1));
  // Blank words are skipped, so COEF, ELS, CARA, TRAC give "COEF ELS CARA TRAC" and a lone MODU
  // gives "MODU".
  for (const std::string& mot : mots)
    if (!text::trim_right(mot).empty()) {
      nom += ' ';
      nom += text::trim_right(mot);
    }
  return nom;
}

}  // namespace

// Each row's slot must be below slots, since read indexes given_ with it directly, and the fields
// the rows point to must outlive this object.
ParameterLists::ParameterLists(std::vector<ParameterRow> rows, int slots, Compatibility compatibility)
    : rows_(std::move(rows)),
      given_(static_cast<std::size_t>(slots), HUGE_NON_RENSEIGNE<double>),
      compatibility_(std::move(compatibility)) {}

void ParameterLists::read(bool& erreur) {
  while (!erreur) {
    const std::string mot1 = lire_mot_clef(erreur);
    if (erreur) return;
    if (same_keyword(mot1, "FIN_")) return;
    // Words that are not read stay as blanks, which keeps the key at its full length: MODU alone
    // becomes "MODU_    _    _    ".
    std::string mots[3] = {std::string(kKeywordLetters, ' '), std::string(kKeywordLetters, ' '),
                           std::string(kKeywordLetters, ' ')};
    if (!same_keyword(mot1, "ALPH") && !same_keyword(mot1, "MODU")) {
      for (std::string& mot : mots) {
        mot = lire_mot_clef(erreur);
        if (erreur) return;
      }
    }
    // This also runs for ALPH and MODU, so the check has to cope with blank words; it comes before
    // the value is read.
    compatibility_(mots[0], mots[1], erreur);
    if (erreur) return;
    double valeur = 0.0;
    if (!AND_LIRE_REEL_D(valeur, grandeur_parametre(mot1), nom_parametre(mot1, mots), erreur)) return;
    // Zero is accepted here; a parameter that must be strictly positive needs its own check in its
    // row.
    KVO_ASSERT_COMMANDE(valeur >= 0.0, "Valeur attribut " + mot1 + " incorrecte:  <0", erreur);
    if (erreur) return;

    const std::string cle = mot1 + "_" + mots[0] + "_" + mots[1] + "_" + mots[2];
    const ParameterRow* row = nullptr;
    // The search does not stop at a match, so if two rows had the same key the later one would
    // apply.
    for (const ParameterRow& r : rows_)
      if (r.key == cle) row = &r;
    if (row == nullptr) {
      KVO_ATTRIBUT_INCORRECT(cle, erreur);
      return;
    }
    if (row->before) row->before(valeur, erreur);
    if (erreur) return;
    // A value already in the slot may come from an earlier PARA list of the same sub-block.
    double& deja = given_[static_cast<std::size_t>(row->slot)];
    KVO_NON_REPETITION_DOUBLE(row->repetition, deja, erreur);
    if (erreur) return;
    // This step may also store a derived value: with f = 500, a COEF ELS CARA TRAC of 0.8 sets the
    // stress limit to 400, while the row's field receives 0.8. It runs before that field is
    // written, so it must use its argument.
    if (row->after) row->after(valeur, erreur);
    if (erreur) return;
    // Slot and field are written last, so a value refused by an earlier step leaves both as they
    // were.
    deja = valeur;
    *row->field = valeur;
  }
}

}  // namespace kvo
