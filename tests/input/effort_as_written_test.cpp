// An effort as written beside the effort as read: whether its own rounding
// changes it at the section by more than single precision's own rounding of
// it, and the effort as written of an effort handed to a calculation.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "input/study_as_written.h"
#include "reader_fixture.h"

namespace kvo {
namespace {

using testing::ReaderRun;

// A number as a read notes it: written without D, its value read is the
// single-precision value of the one written.
NombreLu nombre(const char* mot, double ecrite, bool d) {
  const double lue = d ? ecrite : static_cast<double>(static_cast<float>(ecrite));
  return {mot, lue, ecrite, !d, ""};
}

// N, My, Mz about a frame point (Y, Z) carried to the section's middle
// (13, 13): My - N (13 - Z), Mz + N (13 - Y).
EffortPorte porter_au_milieu(const std::vector<double>& v) {
  const double y = v.size() > 3 ? v[3] : 0.0;
  const double z = v.size() > 4 ? v[4] : 0.0;
  return EffortPorte{{v[0]}, {v[1] - v[0] * (13.0 - z), v[2] + v[0] * (13.0 - y)}};
}

// N, My, Mz given at the section's middle (0, 0): nothing carried.
EffortPorte porter_sur_place(const std::vector<double>& v) { return EffortPorte{{v[0]}, {v[1], v[2]}}; }

// The size of an effort is its moments and its force times the extent
// (0.5 m here); single precision's own rounding of it is one unit in the
// last place of a float, 1.19E-7 of it. Written without D at the place it
// is given, an effort changes by half a unit at most.
TEST(EffortAsWritten, ItsOwnRoundingCountsBeyondOneUnitOfSinglePrecision) {
  struct Cas {
    std::string nom;
    std::vector<NombreLu> nombres;
    bool sur_place;
    bool change;
  };
  const std::vector<Cas> cas = {
      // 0.3 reads 0.300000012 (+1.2E-8, 4E-8 of the size 0.75): no.
      {"N 1.5 MY 0.3 at the section", {nombre("N", 1.5, false), nombre("MY", 0.3, false), nombre("MZ", 0.0, true)},
       true, false},
      // 13.0025 reads 13.00249958 (-4.2E-7): My at the middle 0.0025 moves by
      // 4.2E-7, 8.4E-7 of the size N x 0.5 = 0.5: yes.
      {"MY 13.0025 about the origin",
       {nombre("N", 1.0, false), nombre("MY", 13.0025, false), nombre("MZ", -13.0, false)}, false, true},
      {"the same with D", {nombre("N", 1.0, true), nombre("MY", 13.0025, true), nombre("MZ", -13.0, true)}, false,
       false},
      // A frame at Y 12.9 (reads 12.89999962, -3.8E-7) under N 1 with D: Mz
      // at the middle 0.1 moves by 3.8E-7, 7.6E-7 of the size 0.5: yes.
      {"the set's frame without D",
       {nombre("N", 1.0, true), nombre("MY", 0.0, true), nombre("MZ", 0.0, true), nombre("REPE Y", 12.9, false),
        nombre("REPE Z", 13.0, true)},
       false, true},
      // The same frame under moments alone: a moment is the same about any
      // point, nothing changes.
      {"the set's frame under moments alone",
       {nombre("N", 0.0, true), nombre("MY", 0.2, true), nombre("MZ", 0.1, true), nombre("REPE Y", 12.9, false),
        nombre("REPE Z", 13.0, true)},
       false, false},
  };
  for (const Cas& c : cas) {
    const Porteur porteur = c.sur_place ? Porteur(porter_sur_place) : Porteur(porter_au_milieu);
    EXPECT_EQ(effort_porte_change(c.nombres, porteur, 0.5), c.change) << c.nom;
  }
}

// A set keeps E1, N 1.0, MY 13.0025, MZ -13.0 as read and as written, and
// E2, N 0.5, which single precision keeps. An effort
// handed to a calculation finds it equal, or equal times one factor (a
// factored effort, 1.35 here); a sum of two kept efforts, an effort of
// another set or of another section finds none.
TEST(EffortAsWritten, TheEffortHandedIsFoundEqualOrFactored) {
  ReaderRun run("");
  const std::array<double, 3> lu{1.0, static_cast<double>(13.0025f), -13.0};
  const std::array<double, 3> ecrit{1.0, 13.0025, -13.0};
  noter_effort_ecrit("S", "C", {1, "E1", "G", lu, {ecrit, true}});
  noter_effort_ecrit("S", "C", {1, "E2", "Q", {0.5, 0.0, 0.0}, {{0.5, 0.0, 0.0}, false}});
  noter_effort_ecrit("S", "D", {1, "E1", "G", {0.5, 0.0, 0.0}, {{0.5, 0.0, 0.0}, false}});
  // The set C keeps an effort that changes at the section, the set D none.
  EXPECT_TRUE(efforts_changes("S", "C"));
  EXPECT_FALSE(efforts_changes("S", "D"));
  EXPECT_FALSE(efforts_changes("T", "C"));
  struct Cas {
    std::string nom;
    std::string section;
    std::string sollicitations;
    std::array<double, 3> effort;
    std::optional<std::array<double, 3>> ecrit;
    bool change;
  };
  const std::vector<Cas> cas = {
      {"equal", "S", "C", lu, ecrit, true},
      {"names with trailing blanks", "S    ", "C   ", lu, ecrit, true},
      {"times 1.35", "S", "C", {1.35 * lu[0], 1.35 * lu[1], 1.35 * lu[2]},
       std::array<double, 3>{1.35 * ecrit[0], 1.35 * ecrit[1], 1.35 * ecrit[2]}, true},
      {"a kept effort not changed", "S", "C", {0.5, 0.0, 0.0}, std::array<double, 3>{0.5, 0.0, 0.0}, false},
      {"a sum of two", "S", "C", {lu[0] + 0.5, lu[1], lu[2]}, std::nullopt, false},
      {"another set", "S", "D", lu, std::nullopt, false},
      {"another section", "T", "C", lu, std::nullopt, false},
  };
  for (const Cas& c : cas) {
    const std::optional<EffortEcrit> trouve = effort_ecrit(c.section, c.sollicitations, c.effort);
    ASSERT_EQ(trouve.has_value(), c.ecrit.has_value()) << c.nom;
    if (!trouve) continue;
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(trouve->valeurs[k], (*c.ecrit)[k], 1.0e-13) << c.nom << " " << k;
    EXPECT_EQ(trouve->change, c.change) << c.nom;
  }
  // Each by its entry and title: E1 of the set C's first entry is the
  // effort changed; none in a second entry, none of another title.
  const EffortGarde* e1 = effort_garde("S", "C", 1, "E1");
  ASSERT_NE(e1, nullptr);
  EXPECT_EQ(e1->type, "G");
  EXPECT_EQ(e1->ecrit.valeurs, ecrit);
  EXPECT_TRUE(e1->ecrit.change);
  EXPECT_EQ(effort_garde("S", "C", 2, "E1"), nullptr);
  EXPECT_EQ(effort_garde("S", "C", 1, "E3"), nullptr);
  EXPECT_EQ(effort_garde("S", "D", 1, "E1")->lu, (std::array<double, 3>{0.5, 0.0, 0.0}));
}

}  // namespace
}  // namespace kvo
