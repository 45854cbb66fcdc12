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
// hold that situation yet ("Situation deja definie"). Each check reports its
// own failure. Returns the code, or 0 after an error.
std::int32_t accepter_mot_situation(std::string_view mot, std::int32_t rang_mot_clef, std::int32_t code_actuel,
                                    KVO_MATERIAU& materiau, bool& erreur);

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

}  // namespace kvo
