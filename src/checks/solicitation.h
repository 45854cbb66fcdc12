// The solicitation of a section under one effort: the engine's search of
// the strain plane that balances it, its verdict, and its chapter in the
// calculation note. The computation stands apart from the chapter: a
// design calls it alone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kvo {

struct CalculEntree;
struct CoupleEtatLimite;
struct TermesEffort;

// What the search found: the strain plane (load frame) and its verdict.
struct ResultatSollicitation {
  std::array<double, 3> deformee{0.0, 0.0, 0.0};
  std::int32_t code = 0;  // 0 equilibrium, ERR_EPSILON_LIM beyond the law bounds, ERR_EQUILIBRE none
  // An equilibrium within the law bounds.
  bool equilibre() const { return code == 0; }
};

// Applies the effort (N in MN, My and Mz in MN·m, in the load frame) to the
// section of the record, which the caller has prepared in the engine for
// the limit state (zones activated, load frame fixed), with the record's
// strain bounds; the search starts from the zero plane. Nothing is written.
ResultatSollicitation calculer_sollicitation(const CalculEntree& calcul, const CoupleEtatLimite& etat,
                                             const std::array<double, 3>& effort);

// Where an effort's chapter goes: the recall lines of a phased state, as
// bullets under its title, and the summary entry of its title, read back.
struct ChapitreSollicitation {
  std::optional<std::span<const std::string>> commentaires;
  std::int32_t* numero_sommaire = nullptr;
};

// What an effort handed is made of: the terms of the efforts the
// combinations made (core/effort_records.h) whose sum, in this order, it is
// (one effort, or a prestress effort and an effort added to it). The same
// sum of the terms as written, factored alike, is the effort as written.
// None where it is no such sum.
struct CompositionEffort {
  std::array<const TermesEffort*, 2> parties{nullptr, nullptr};
};

// The computation alone, as a design asks it: a failing effort writes its
// console line, an equilibrium nothing.
ResultatSollicitation solliciter_sans_note(const CalculEntree& calcul, const CoupleEtatLimite& etat,
                                           std::string_view titre_effort, const std::array<double, 3>& effort);

// The computation and the effort's chapter: title, recall lines, situation,
// frame, effort, verdict, plane and the zone tables, with the console line
// of the verdict; then the comparison with the study as written, which
// takes the effort as written from its composition.
ResultatSollicitation KVO_SOLLICITER_SECTION(const CalculEntree& calcul, const CoupleEtatLimite& etat,
                                             std::string_view titre_effort, const std::array<double, 3>& effort,
                                             const ChapitreSollicitation& chapitre = {},
                                             const CompositionEffort& composition = {});

// Once a set is justified: for each kind of change the study as written
// makes (a verdict, a strain plane, a comparison impossible) said of more
// than one of its efforts, one line on the console, in the error file and
// in the notes with their count and the largest (the first was said in
// full beside its effort, every one in the error file).
void dire_ecarts_du_jeu();

}  // namespace kvo
