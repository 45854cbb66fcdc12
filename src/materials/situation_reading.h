// What the MATE blocks and SITU sub-blocks of the material kinds share: the
// reading of words and titles, the acceptance of the design-situation word
// and the reading of PARA lists.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/text.h"
#include "core/vector.h"
#include "materials/material.h"
#include "materials/situation_codes.h"
#include "protocol/block_words.h"

namespace kvo {

// Order in which the situations a material block did not give are made.
inline constexpr std::array<std::int32_t, 5> kOrdreSituationsDefaut = {
    EXPLOITATION_SERVICE, EXPLOITATION_INFINIE, CONSTRUCTION, SEISME, ACCIDENT};

// The next word of a block, on its first 4 letters.
std::string lire_mot_clef(bool& erreur);

// The repetition check of a once-only attribute mark (given: 1); the mark
// is set once it passes. True when the attribute may be read.
bool premiere_fois(std::string_view mot_clef, std::int32_t& marque, bool& erreur);

// The position (from 1) of the word among the values, compared on 4
// letters; 0 when it is none.
template <std::size_t N>
std::int32_t position(std::string_view mot, const std::array<std::string_view, N>& valeurs) {
  for (std::size_t i = 0; i < N; ++i)
    if (same_keyword(mot, valeurs[i])) return static_cast<std::int32_t>(i + 1);
  return 0;
}

// The position of the next word among the values; an incorrect attribute
// when it is none.
template <std::size_t N>
std::int32_t lire_valeur(const std::array<std::string_view, N>& valeurs, bool& erreur) {
  const std::string mot = lire_mot_clef(erreur);
  if (erreur) return 0;
  const std::int32_t p = position(mot, valeurs);
  if (p == 0) KVO_ATTRIBUT_INCORRECT(mot, erreur);
  return p;
}

// The title after TITR, read into titre (80 characters) once per block: a
// second TITR is a repetition. True when the title was read.
bool lire_titre_unique(std::string& titre, bool& erreur);

// The design-situation word's code when the word (4 letters) is EXPL, CONS,
// ACCI or SEIS: 1 for EXPL (its second word decides), 3, 4, 5; 0 otherwise.
std::int32_t code_mot_situation(std::string_view mot);

// Accepts the design-situation word just read as the keyword of rank
// rang_mot_clef of the sub-block, for a situation whose code so far is
// code_actuel, in the material: it must be the first keyword ("situation
// incorrectement definie"), no other situation word may have been accepted
// (repetition of the word), EXPL reads SERV or INFI, and the material may not
// hold that situation yet ("Situation deja definie", only while no other
// check has failed). The position and repetition checks report their own
// failures, the position's first unless repetition_d_abord. Returns the
// code, or 0 after an error.
std::int32_t accepter_mot_situation(std::string_view mot, std::int32_t rang_mot_clef, std::int32_t code_actuel,
                                    KVO_MATERIAU& materiau, bool& erreur, bool repetition_d_abord = false);

// Law shapes of the steels' ELU and ELS words.
inline constexpr std::int32_t kLoiLineaire = 1;
inline constexpr std::int32_t kLoiBilineaire = 2;
inline constexpr std::int32_t kLoiPlastique = 4;

// The shape word after ELU or ELS, once per sub-block (mark given: 1): code_a
// for mot_a, code_b for mot_b, an incorrect attribute (and 0) otherwise.
std::int32_t lire_forme(std::string_view mot_clef, std::int32_t& marque, std::string_view mot_a, std::int32_t code_a,
                        std::string_view mot_b, std::int32_t code_b, bool& erreur);

// A parameter of the PARA lists: its 19-character key (the four words, each
// blank-padded to 4 letters, joined by "_"), its name in the repetition
// message, the slot that records it as given (names of one parameter share a
// slot), the field it fills and its checks before and after the repetition
// check (each may be empty).
struct ParameterRow {
  using Check = std::function<void(double valeur, bool& erreur)>;
  std::string_view key;
  std::string_view repetition;
  int slot = 0;
  double* field = nullptr;
  Check before;
  Check after;
};

// The PARA lists of one sub-block: each parameter may be given once across
// all of them.
class ParameterLists {
 public:
  // The check of words 2 and 3 against the kinds of the situation's laws.
  using Compatibility = std::function<void(std::string_view mot2, std::string_view mot3, bool& erreur)>;

  ParameterLists(std::vector<ParameterRow> rows, int slots, Compatibility compatibility);

  // Reads one list after its PARA keyword, up to and including the word
  // beginning with FIN_ that ends it, or until the flag is set. Word 1 is
  // read alone for ALPH and MODU, followed by words 2 to 4 otherwise; then
  // the compatibility check, a value that must not be below 0 and the row of
  // the key (an unknown key is an incorrect attribute).
  void read(bool& erreur);

 private:
  std::vector<ParameterRow> rows_;
  std::vector<double> given_;
  Compatibility compatibility_;
};

// Reads one PARA list of the situation: its design situation must be known
// first ("La Situation de projet doit etre renseignee avant ...").
void lire_parametres(const KVO_SITUATION_MATERIAU& situation, ParameterLists& parametres, bool& erreur);

// Creates, in the order of the default situations (service, infinite time,
// construction, seismic, accidental), each situation the material does not
// hold yet, through the kind's own creation routine.
template <class Materiau>
void creer_situations_manquantes(Materiau& m, void (Materiau::*creer)(std::int32_t, bool&), bool& erreur) {
  for (const std::int32_t code : kOrdreSituationsDefaut) {
    if (!m.EXISTE_TYPE_SITUATION_MATERIAU(code)) (m.*creer)(code, erreur);
    if (erreur) return;
  }
}

// Slots of the PARA parameters that the structural and prestressing steels
// share; a kind numbers its own ones from kSlotsAcier on.
enum SlotAcier {
  kCaraTrac, kCaraComp, kFreqTrac, kFreqComp, kQuasTrac, kQuasComp, kBiliPart, kParfPart, kModu, kBiliRupt,
  kSlotsAcier
};

// The PARA rows of those shared parameters for a steel situation: the six
// serviceability stress limits, given as fractions of the strength f (the
// material's, read when the row applies), the two partial factors (one
// field, two slots), the modulus and the bilinear rupture strain. para holds
// the values given, by slot.
template <class Situation>
std::vector<ParameterRow> lignes_acier(Situation& s, const double& f, double* para) {
  const auto fraction = [&f](double& champ) {
    return [&f, &champ](double valeur, bool&) { champ = valeur * f; };
  };
  const auto valeur = [](double& champ) { return [&champ](double v, bool&) { champ = v; }; };
  return {
      {"COEF_ELS _CARA_TRAC", "COEF_ELS_CARA_TRAC", kCaraTrac, &para[kCaraTrac], {},
       fraction(s.SIGMA_LIM_TRACTION_ELS_CAR)},
      {"COEF_ELS _CARA_COMP", "COEF_ELS_CARA_COMP", kCaraComp, &para[kCaraComp], {},
       fraction(s.SIGMA_LIM_COMPRESSION_ELS_CAR)},
      {"COEF_ELS _FREQ_TRAC", "COEF_ELS _FREQ_TRAC", kFreqTrac, &para[kFreqTrac], {},
       fraction(s.SIGMA_LIM_TRACTION_ELS_FRE)},
      {"COEF_ELS _FREQ_COMP", "COEF_ELS _FREQ_COMP", kFreqComp, &para[kFreqComp], {},
       fraction(s.SIGMA_LIM_COMPRESSION_ELS_FRE)},
      {"COEF_ELS _QUAS_TRAC", "COEF_ELS _QUAS_TRAC", kQuasTrac, &para[kQuasTrac], {},
       fraction(s.SIGMA_LIM_TRACTION_ELS_QP)},
      {"COEF_ELS _QUAS_COMP", "COEF_ELS _QUAS_COMP", kQuasComp, &para[kQuasComp], {},
       fraction(s.SIGMA_LIM_COMPRESSION_ELS_QP)},
      {"COEF_ELU _BILI_PART", "COEF_ELU _BILI_PART", kBiliPart, &para[kBiliPart], {},
       valeur(s.COEFFICIENT_PARTIEL_ELU)},
      {"COEF_ELU _PARF_PART", "COEF_ELU _PARF_PART", kParfPart, &para[kParfPart], {},
       valeur(s.COEFFICIENT_PARTIEL_ELU)},
      {"MODU_    _    _    ", "MODU", kModu, &para[kModu], {}, valeur(s.MODULE_ELASTICITE)},
      {"DEFO_ELU _BILI_RUPT", "DEFO_ELU _BILI_RUPT", kBiliRupt, &para[kBiliRupt], {},
       valeur(s.EPSILON_RUPTURE_BIL_ELU)},
  };
}

// Appends a default situation of the kind to the material and gives the
// stored one the material title, the material's name and engine number and
// its order number; a stored element of another kind stops the run with the
// message.
template <class Situation>
Situation& ajouter_situation(KVO_MATERIAU& m, std::string_view titre_materiau, std::string_view message) {
  m.AJOUTER_SITUATION_MATERIAU(Situation{});
  Situation& s = records::typed_reference<Situation>(m.POINTER_SITUATION_MATERIAU_DERNIER(), message);
  s.SET_TITRE_MATERIAU(titre_materiau);
  s.SET_NOM_MATERIAU(m.GET_NOM_MATERIAU());
  s.SET_NUMERO_MATERIAU_SC2(m.GET_NUMERO_MATERIAU_SC2());
  s.SET_NUMERO_ORDRE_SITUATION(VECTOR_NOMBRE(m.m_les_situations));
  return s;
}

// The SITU keyword of a material block once its strengths are known: a new
// situation of the kind, its sub-block read, then the material's situations
// checked for repeats.
template <class Situation>
void decoder_situation(KVO_MATERIAU& m, std::string_view titre_bloc, std::string_view message, bool& erreur) {
  Situation& s = ajouter_situation<Situation>(m, titre_bloc, message);
  s.DECODER(erreur);
  if (!erreur) m.CONTROLE_SITUATIONS_MATERIAU(erreur);
}

// A complete default situation of the code: its coefficients (affecter),
// titled by its label, then its laws (creer_lois).
template <class Situation>
void creer_situation_defaut(KVO_MATERIAU& m, std::int32_t code, std::string_view message,
                            void (Situation::*affecter)(), void (*creer_lois)(Situation&, bool&), bool& erreur) {
  Situation& s = ajouter_situation<Situation>(m, m.GET_TITRE_MATERIAU(), message);
  const std::string label = KVO_CONVERSION_EN_LABEL_SITUATION(code);
  s.SET_TYPE_SITUATION_PROJET(code);
  (s.*affecter)();
  s.SET_TITRE_SITUATION(text::fixed(label, LONGUEUR_TITRE));
  s.SET_LABEL_SITUATION(label);
  creer_lois(s, erreur);
}

// The keyword loop of a steel's SITU sub-block, up to its end word: the
// situation words (mot_situation), TITR, ELU (BILI or PARF), ELS (LINE or
// BILI) for the kinds whose state keeps an ELS mark, PARA, and the end word
// (fin); any other word goes to autre, which returns false for a word the
// kind does not know (an incorrect attribute).
template <class Situation, class Etat, class MotSituation, class Fin, class Autre>
void lire_situation_acier(Situation& s, Etat& e, ParameterLists& lignes, MotSituation&& mot_situation, Fin&& fin,
                          Autre&& autre, bool& erreur) {
  while (!erreur) {
    ++e.rang_mot_clef;
    const std::string mot = lire_mot_clef(erreur);
    if (erreur) return;
    if constexpr (requires { e.els; }) {
      if (same_keyword(mot, "ELS")) {
        const std::int32_t forme = lire_forme("ELS", e.els, "LINE", kLoiLineaire, "BILI", kLoiBilineaire, erreur);
        if (!erreur) s.TYPE_LOI_ELS = forme;
        continue;
      }
    }
    if (code_mot_situation(mot) != 0) {
      mot_situation(mot);
    } else if (same_keyword(mot, "TITR")) {
      if (lire_titre_unique(e.titre, erreur)) s.SET_TITRE_SITUATION(e.titre);
    } else if (same_keyword(mot, "ELU")) {
      const std::int32_t forme = lire_forme("ELU", e.elu, "BILI", kLoiBilineaire, "PARF", kLoiPlastique, erreur);
      if (!erreur) s.TYPE_LOI_ELU = forme;
    } else if (same_keyword(mot, "PARA")) {
      lire_parametres(s, lignes, erreur);
    } else if (same_keyword(mot, "FIN_")) {
      fin();
      return;
    } else if (!autre(mot)) {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

}  // namespace kvo
