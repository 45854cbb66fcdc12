/*
 * Translates design-situation codes to padded labels and back, and finds the load factor of a
 * label such as "Q1", either from built-in constants or from a loading set's table. Both factor
 * lookups check the length of the load label, convert the two other labels to codes and place the
 * load label among six columns. The defaults use that column directly, while the table needs it
 * split into an effort kind and a factor. Bad input stops the run with a message instead of
 * setting an error flag, so callers have no failure result to test.
 */
#include "materials/situation_codes.h"

#include <cstddef>

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/limit_state.h"
#include "core/text.h"

namespace kvo {

namespace {

// The six load labels, in the order of the columns of kDefauts.
constexpr std::array<std::string_view, 6> kLabelsEfforts = {"G1", "G2", "P1", "P2", "Q1", "Q2"};

// The default factors of one limit-state family, in the order of
// kLabelsEfforts; single-precision constants widened to double.
using FacteursDefaut = std::array<double, 6>;
// The float nearest to 1.05 is about 1.04999995, so a plain 1.05 here would shift computed efforts
// from the eighth digit on.
constexpr FacteursDefaut kDefautsEls = {double(1.05f), double(0.95f), double(1.10f),
                                        double(0.90f), 1.0,           0.0};
constexpr FacteursDefaut kDefautsEluDurable = {
    double(1.4175f), double(0.95f), 1.0, 1.0, double(1.35f), 0.0};
constexpr FacteursDefaut kDefautsEluAccident = {1.0, 1.0, 1.0, 1.0, 1.0, 0.0};

// Position (from 0) of a load label among the six; kLabelsEfforts.size()
// when it is none of them.
std::size_t position_label_effort(std::string_view label_effort) {
  // The match is exact, so "g1" or "G3" runs to the end and gives 6, which callers must test
  // before they index with it.
  std::size_t i = 0;
  while (i < kLabelsEfforts.size() && kLabelsEfforts[i] != label_effort) ++i;
  return i;
}

bool label_de_deux_caracteres(std::string_view label_effort) {
  return text::length(label_effort) == 2;
}

// The console line naming a value, then the stop.
void arret_sur(std::string_view ligne, std::string_view valeur, std::string_view message) {
  // The value is listed first because the assertion stops the run and its message is a fixed text
  // that does not hold the value.
  console().list({ligne, valeur});
  KVO_ASSERT(false, message);
}

}  // namespace

std::string KVO_CONVERSION_EN_LABEL_SITUATION(std::int32_t code) {
  // The check must precede the subtraction: code 0 would give -1, which becomes a huge index once
  // cast to std::size_t.
  KVO_ASSERT(code >= EXPLOITATION_SERVICE && code <= SEISME,
             "Kvo_Conversion_en_label_situation : Cas impossible");
  return text::fixed(LABELS_SITUATIONS[static_cast<std::size_t>(code - 1)], LONGUEUR_NOM);
}

std::int32_t KVO_CONVERSION_EN_TYPE_SITUATION(std::string_view label_situation) {
  const std::string label = text::fixed(label_situation, LONGUEUR_NOM);
  for (std::size_t i = 0; i < LABELS_SITUATIONS.size(); ++i)
    if (text::same(label, LABELS_SITUATIONS[i])) return static_cast<std::int32_t>(i + 1);
  // Reached only when no label matched; a match at i = 2, CONSTRUCTION, has already returned code
  // 3.
  arret_sur("label_situation: ", label, " Kvo_Conversion_en_type_situation : Cas impossible");
  return 0;  // not reached
}

double KVO_GET_PONDERATION_EFFORTS_DEFAUT(std::string_view label_etat_limite,
                                          std::string_view label_situation,
                                          std::string_view label_effort) {
  KVO_ASSERT(label_de_deux_caracteres(label_effort),
             "Kvo_Get_ponderation_efforts_defaut : cas impossible 0");
  // The code is dropped on purpose: the call is kept because it stops the run on an unknown
  // situation label.
  KVO_CONVERSION_EN_TYPE_SITUATION(label_situation);
  const std::int32_t etat_limite = KVO_CONVERSION_EN_TYPE_ETAT_LIMITE(label_etat_limite);
  // The default of a factor depends on the limit-state family only.
  const FacteursDefaut* famille = nullptr;
  // This range test relies on the serviceability codes being consecutive; a new limit state
  // numbered between the two bounds would silently take these factors.
  if (etat_limite >= ELS_QP && etat_limite <= ELS_CAR_NF) {
    famille = &kDefautsEls;
  } else if (etat_limite == ELU_DURABLE) {
    famille = &kDefautsEluDurable;
  } else if (etat_limite == ELU_ACCIDENT) {
    famille = &kDefautsEluAccident;
  } else {
    arret_sur("label_etat_limite: ", text::fixed(label_etat_limite, LONGUEUR_NOM),
              " Kvo_Get_ponderation_efforts_defaut : Cas impossible 2");
    return 0.0;  // not reached
  }
  const std::size_t colonne = position_label_effort(label_effort);
  if (colonne == kLabelsEfforts.size()) {
    arret_sur("label_effort: ", label_effort,
              " Kvo_Get_ponderation_efforts_defaut : Cas impossible 3");
    return 0.0;  // not reached
  }
  // For "Q1" under ELU_DURABLE the column is 4 and the factor 1.35; "Q2" is column 5 and gives
  // 0.0, which cancels the effort.
  return (*famille)[colonne];
}

double KVO_GET_PONDERATION_EFFORTS_SURCHARGES(const PONDERATION_GPQ12& ponderations,
                                              std::string_view label_etat_limite,
                                              std::string_view label_situation,
                                              std::string_view label_effort) {
  KVO_ASSERT(label_de_deux_caracteres(label_effort),
             "Kvo_Get_ponderation_efforts_surcharges : cas impossible 0");
  // Unlike in the default lookup, the situation code matters here, as it selects the first
  // dimension of the table.
  const std::int32_t situation = KVO_CONVERSION_EN_TYPE_SITUATION(label_situation);
  const std::int32_t etat_limite = KVO_CONVERSION_EN_TYPE_ETAT_LIMITE(label_etat_limite);
  const std::size_t colonne = position_label_effort(label_effort);
  if (colonne == kLabelsEfforts.size()) {
    arret_sur("label_effort: ", label_effort,
              " Kvo_Get_ponderation_efforts_surcharges : Cas impossible 2");
    return 0.0;  // not reached
  }
  // G1 G2 P1 P2 Q1 Q2: kind by pairs, factor within the pair.
  const auto effort = static_cast<std::int32_t>(colonne / 2 + 1);
  // "P2" is column 3: 3 / 2 + 1 gives kind 2 (P) and 3 % 2 + 1 gives factor 2 (favourable).
  const auto facteur = static_cast<std::int32_t>(colonne % 2 + 1);
  // An entry the set did not give comes back as the not-given value; nothing here falls back on
  // the built-in defaults.
  return ponderations.at(situation, etat_limite, effort, facteur);
}

namespace {

std::size_t index_ponderation(std::int32_t situation, std::int32_t etat_limite, std::int32_t effort,
                              std::int32_t facteur) {
  // Each index is checked by itself because a wrong one can still land inside the array: effort 1
  // with factor 3 would reach the entry of effort 2 with factor 1.
  KVO_ASSERT(situation >= 1 &&
                 situation <= static_cast<std::int32_t>(PONDERATION_GPQ12::kSituations) &&
                 etat_limite >= 1 &&
                 etat_limite <= static_cast<std::int32_t>(PONDERATION_GPQ12::kEtatsLimites) &&
                 effort >= 1 && effort <= static_cast<std::int32_t>(PONDERATION_GPQ12::kEfforts) &&
                 facteur >= 1 && facteur <= static_cast<std::int32_t>(PONDERATION_GPQ12::kFacteurs),
             "Ponderation_GPQ12 : Cas impossible");
  const auto s = static_cast<std::size_t>(situation - 1);
  const auto e = static_cast<std::size_t>(etat_limite - 1);
  const auto k = static_cast<std::size_t>(effort - 1);
  const auto f = static_cast<std::size_t>(facteur - 1);
  // The factor varies fastest and the situation slowest. Indices (3, 2, 3, 1) give ((2 * 11 + 1) *
  // 3 + 2) * 2 + 0 = 142, and the last entry (5, 11, 3, 2) gives 329, one less than kEntrees.
  return ((s * PONDERATION_GPQ12::kEtatsLimites + e) * PONDERATION_GPQ12::kEfforts + k) *
             PONDERATION_GPQ12::kFacteurs +
         f;
}

}  // namespace

// Returns a reference so that the table can be filled through it; the const form shares the same
// index computation, so writes and reads agree on the layout.
double& PONDERATION_GPQ12::at(std::int32_t situation, std::int32_t etat_limite, std::int32_t effort,
                              std::int32_t facteur) {
  return valeurs[index_ponderation(situation, etat_limite, effort, facteur)];
}

double PONDERATION_GPQ12::at(std::int32_t situation, std::int32_t etat_limite, std::int32_t effort,
                             std::int32_t facteur) const {
  return valeurs[index_ponderation(situation, etat_limite, effort, facteur)];
}

}  // namespace kvo
