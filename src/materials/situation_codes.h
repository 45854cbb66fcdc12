// Design situations as codes and labels, and the load factors of the
// permanent (G), prestressing (P) and variable (Q) efforts: the built-in
// defaults and the factors a loading set gives in its table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/not_given.h"

namespace kvo {

// Design-situation codes (TYPE_SITUATION_PROJET).
inline constexpr std::int32_t EXPLOITATION_SERVICE = 1;
inline constexpr std::int32_t EXPLOITATION_INFINIE = 2;
inline constexpr std::int32_t CONSTRUCTION = 3;
inline constexpr std::int32_t ACCIDENT = 4;
inline constexpr std::int32_t SEISME = 5;

// Labels in the order of the codes above (label of code c at c - 1); a label
// is looked up in this order.
inline constexpr std::array<std::string_view, 5> LABELS_SITUATIONS = {
    "EXPLOITATION_SERVICE", "EXPLOITATION_INFINIE", "CONSTRUCTION", "ACCIDENT", "SEISME",
};

// The factor table of a loading set: [situation 1..5][limit state 1..11]
// [G, P, Q][unfavourable, favourable], every entry not given until the set's
// POND block gives it.
struct PONDERATION_GPQ12 {
  static constexpr std::size_t kSituations = 5;
  static constexpr std::size_t kEtatsLimites = 11;
  static constexpr std::size_t kEfforts = 3;   // G, P, Q
  static constexpr std::size_t kFacteurs = 2;  // unfavourable (DEFA), favourable (FAVO)
  static constexpr std::size_t kEntrees = kSituations * kEtatsLimites * kEfforts * kFacteurs;

  // The entry of a situation code, a limit-state code, an effort kind (1 G,
  // 2 P, 3 Q) and a factor (1 unfavourable, 2 favourable), each from 1; an
  // index out of its range stops the run.
  double& at(std::int32_t situation, std::int32_t etat_limite, std::int32_t effort,
             std::int32_t facteur);
  double at(std::int32_t situation, std::int32_t etat_limite, std::int32_t effort,
            std::int32_t facteur) const;

  std::array<double, kEntrees> valeurs = filled();

 private:
  static constexpr std::array<double, kEntrees> filled() {
    std::array<double, kEntrees> a{};
    a.fill(HUGE_NON_RENSEIGNE<double>);
    return a;
  }
};

// The label of a situation code 1 to 5, padded to 32 characters; any other
// code stops the run.
std::string KVO_CONVERSION_EN_LABEL_SITUATION(std::int32_t code);

// The code of a situation label (32 characters, trailing blanks ignored, case
// counts); any other label stops the run after a console line naming it.
std::int32_t KVO_CONVERSION_EN_TYPE_SITUATION(std::string_view label_situation);

// The built-in factor of a load label ("G1", "G2", "P1", "P2", "Q1", "Q2":
// kind and 1 unfavourable or 2 favourable) under a limit state and a
// situation; it depends on the limit-state family only. A load label not of
// 2 characters, an unknown label and a mechanical limit state stop the run.
double KVO_GET_PONDERATION_EFFORTS_DEFAUT(std::string_view label_etat_limite,
                                          std::string_view label_situation,
                                          std::string_view label_effort);

// The factor that a loading set's table holds for the load label, possibly
// not given; every limit state is accepted, the mechanical ones included.
double KVO_GET_PONDERATION_EFFORTS_SURCHARGES(const PONDERATION_GPQ12& ponderations,
                                              std::string_view label_etat_limite,
                                              std::string_view label_situation,
                                              std::string_view label_effort);

}  // namespace kvo
