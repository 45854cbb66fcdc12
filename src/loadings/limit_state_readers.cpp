// The readers of a limit state and of a design situation.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/text.h"
#include "input/typed_reads.h"
#include "loadings/keywords.h"
#include "loadings/limit_state_entries.h"
#include "protocol/block_words.h"

namespace kvo {

namespace {

using Correspondance = std::pair<std::string_view, std::string_view>;  // word, label

// Second words of the serviceability states, in their cracked and uncracked
// labels, and of the ultimate states.
constexpr std::array<Correspondance, 3> kEls = {{{"CARA", "ELS_CAR"}, {"FREQ", "ELS_FRE"}, {"QUAS", "ELS_QP"}}};
constexpr std::array<Correspondance, 3> kElsNf = {
    {{"CARA", "ELS_CAR_NF"}, {"FREQ", "ELS_FRE_NF"}, {"QUAS", "ELS_QP_NF"}}};
constexpr std::array<Correspondance, 2> kElu = {{{"DURA", "ELU_DURABLE"}, {"ACCI", "ELU_ACCIDENT"}}};
constexpr std::array<Correspondance, 5> kSituations = {{{"SERV", "EXPLOITATION_SERVICE"},
                                                       {"INFI", "EXPLOITATION_INFINIE"},
                                                       {"ACCI", "ACCIDENT"},
                                                       {"CONS", "CONSTRUCTION"},
                                                       {"SEIS", "SEISME"}}};

// The label of the word (first 4 letters) in the table, or an incorrect
// keyword naming the word.
template <std::size_t N>
void label_du_mot(const std::array<Correspondance, N>& table, std::string_view mot, std::string& label,
                  bool& erreur) {
  for (const auto& [cle, valeur] : table) {
    if (same_keyword(mot, cle)) {
      label = text::fixed(valeur, LONGUEUR_NOM);
      return;
    }
  }
  KVO_ATTRIBUT_INCORRECT(mot, erreur);
}

template <std::size_t N>
void second_mot(const std::array<Correspondance, N>& table, std::string& label, bool& erreur) {
  std::string mot;
  lire_mot_cle(mot, erreur);
  if (!erreur) label_du_mot(table, mot, label, erreur);
}

}  // namespace

void KVO_DECODER_ETAT_LIMITE(std::string& label, bool& erreur) {
  std::string mot;
  lire_mot_cle(mot, erreur);
  if (erreur) return;
  // ELS and ELU are whole words; ELS_ counts on its four letters.
  if (text::same(mot, "ELS")) {
    second_mot(kEls, label, erreur);
  } else if (same_keyword(mot, "ELS_")) {
    second_mot(kElsNf, label, erreur);
  } else if (text::same(mot, "ELU")) {
    second_mot(kElu, label, erreur);
  } else {
    KVO_ATTRIBUT_INCORRECT(mot, erreur);
  }
}

void KVO_DECODER_SITUATION(std::string& label, bool& erreur) {
  if (erreur) return;
  std::string mot;
  lire_mot_cle(mot, erreur);
  if (!erreur && same_keyword(mot, "EXPL")) lire_mot_cle(mot, erreur);
  if (!erreur) label_du_mot(kSituations, mot, label, erreur);
}

}  // namespace kvo
