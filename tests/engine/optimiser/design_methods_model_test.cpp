// The methods' section model kept from one loading to the next while the
// state and limit state stay the model's, the zones' coefficients set in it
// in place: the methods then give, bit for bit, what they give with a model
// built again for every loading, and build one model where they built one a
// loading.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/mechanics/section_model.h"
#include "engine/optimiser/design.h"
#include "engine/optimiser/design_control.h"
#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_fixture.h"
#include "engine/optimiser/design_optimisers.h"
#include "engine/store/context.h"
#include "engine/store/section.h"
#include "engine/store/zone.h"

namespace kvo::design_methods_model_test {
namespace {

using testing::Acier;
using testing::DesignFixture;
using testing::Paire;

// What a design gives: status, designed coefficients, the methods' counts,
// their first programme and the whole trace.
struct Releve {
  SC2_STATUT statut;
  std::vector<double> coefficients;
  DIM_COMPTEURS compteurs;
  std::string trace;
};

// Occurrences of a text in the trace.
std::size_t Occurrences(const std::string& trace, const std::string& texte) {
  std::size_t n = 0;
  for (std::size_t p = trace.find(texte); p != std::string::npos; p = trace.find(texte, p + 1)) ++n;
  return n;
}

class MethodsModel : public DesignFixture {
 protected:
  // Designs the section for loadings of the states given (limit state ELS),
  // the methods' model kept or built again for every loading, after `preparer`
  // has built the section and saved its states.
  template <class Preparer>
  Releve Concevoir(Preparer preparer, bool gardes, const std::vector<std::array<double, 3>>& efforts,
                   const std::vector<std::int32_t>& etats, const std::vector<std::int32_t>& zones) {
    reset_all();
    preparer();
    dim_compteurs().modeles_gardes = gardes;
    dim_compteurs().garder_premier = true;
    OuvrirTrace();
    const std::vector<std::int32_t> lim(efforts.size(), testing::ELS);
    DiagramTable table(3, static_cast<std::int32_t>(efforts.size()));
    for (std::size_t j = 0; j < efforts.size(); ++j)
      for (std::int32_t c = 0; c < 3; ++c)
        table(c, static_cast<std::int32_t>(j)) = efforts[j][static_cast<std::size_t>(c)];
    Releve r;
    SC2_DIMENSIONNER(testing::SECT, lim, etats, table, 1, r.statut);
    for (const std::int32_t z : zones) r.coefficients.push_back(Coefficient(z));
    r.compteurs = dim_compteurs();
    r.trace = Trace();
    std::filesystem::remove(chemin_);
    return r;
  }

  static void Comparer(const Releve& garde, const Releve& construit) {
    EXPECT_EQ(garde.statut.code, construit.statut.code);
    EXPECT_EQ(garde.statut.detail, construit.statut.detail);
    ASSERT_EQ(garde.coefficients.size(), construit.coefficients.size());
    for (std::size_t i = 0; i < garde.coefficients.size(); ++i)
      EXPECT_EQ(std::memcmp(&garde.coefficients[i], &construit.coefficients[i], sizeof(double)), 0)
          << "zone rank " << i << ": " << garde.coefficients[i] << " against " << construit.coefficients[i];
    EXPECT_EQ(garde.compteurs.programmes, construit.compteurs.programmes);
    EXPECT_EQ(garde.compteurs.controles, construit.compteurs.controles);
    EXPECT_EQ(garde.compteurs.sollicitations, construit.compteurs.sollicitations);
    EXPECT_EQ(garde.compteurs.A, construit.compteurs.A);
    EXPECT_EQ(garde.compteurs.B, construit.compteurs.B);
    EXPECT_EQ(garde.compteurs.C, construit.compteurs.C);
    EXPECT_EQ(garde.compteurs.I_LIGNE, construit.compteurs.I_LIGNE);
    // Every record of the methods, planes, stiffness, residuals and steps
    // at full precision, and those of the search that follows.
    EXPECT_TRUE(garde.trace == construit.trace);
  }

  // The beam of the fixture with its bottom pair (zone 2) designable, under
  // a slab 1.0 x 0.10 on its top (zone 10, concrete) cast later: state 1
  // the beam alone, the slab inactive; state 2 the composite section.
  void PoutreDalle() {
    Section(Acier{}, {Paire(0.1, -0.2)})
        .zone(10, ZONE_TYPE_CONTOUR, testing::MAT_BETON, {{-0.5, 0.25}, {0.5, 0.25}, {0.5, 0.35}, {-0.5, 0.35}},
              false);
    Sauver(1);
    SC2_STATUT s;
    SC2_ACTIVER_ZONE(testing::SECT, 10, true, false, s);
    ASSERT_EQ(s.code, 0);
    Sauver(2);
  }

  // The four bars of the fixture, the steel's inclined branch cut at 0.045
  // (fu = 465.928863): a tie of N MN needs N / fu.
  void QuatreBarres() {
    Section(Acier{465.928863, 0.045}, {{{-0.1, -0.2}, {0.1, -0.2}, {-0.1, 0.2}, {0.1, 0.2}}});
    Sauver();
  }
};

// The model kept, had again, or built again: one build for the loadings of
// one state while no other model is built, the coefficients changed since
// set in it; a build at each change of state and after a build of another
// caller; none kept after a recall that fails.
TEST_F(MethodsModel, TheModelIsKeptForItsStateWhileNoOtherIsBuilt) {
  PoutreDalle();
  SC2_STATUT s;
  DIM_CONTEXTE& d = dim_contexte();
  d.GLOB_SECTION = GBD_SECT_LST_CHERCHER(testing::SECT, s);
  for (GBD_ZONE* z = GBD_SECT_PREMIERE_ZONE(*d.GLOB_SECTION); z != nullptr; z = GBD_SECT_ZONE_SUIVANTE(*d.GLOB_SECTION))
    d.GLOB_PT_ZONES.push_back(z);
  // Zone 2 (the bars) is the second of the section, its model entry rank 2;
  // the slab, zone 10, the third.
  ASSERT_EQ(d.GLOB_PT_ZONES.size(), 3u);
  GBD_ZONE& barres = *d.GLOB_PT_ZONES[1];
  DIM_MODELE_GARDE garde;
  const auto builds = [](std::uint64_t depuis) { return section_model().generation - depuis; };
  std::uint64_t g = section_model().generation;
  struct Pas {
    const char* nom;
    std::int32_t etat;
    double c_barres;      // the bars' coefficient set before the model is had
    bool autre_modele;    // another caller builds a model before
    std::uint64_t builds; // models built to have it
    bool dalle_active;    // the slab's entry is active in the model had
  };
  const std::vector<Pas> pas = {
      {"first", 1, 1.0, false, 1, false},       {"same state", 1, 1.0, false, 0, false},
      {"changed bars", 1, 2.5, false, 0, false}, {"other state", 2, 2.5, false, 1, true},
      {"back", 1, 0.5, false, 1, false},         {"after another build", 1, 0.5, true, 1, false},
      {"kept again", 1, 0.0, false, 0, false},
  };
  for (const Pas& p : pas) {
    SCOPED_TRACE(p.nom);
    GBD_ZONE_FIXER_C_REMPLISSAGE(barres, p.c_barres);
    if (p.autre_modele) {
      EFF_SECTION_CALCUL(*d.GLOB_SECTION, testing::ELS, s);
      ASSERT_EQ(s.code, 0);
    }
    g = section_model().generation;
    garde.obtenir(*d.GLOB_SECTION, p.etat, testing::ELS, s);
    ASSERT_EQ(s.code, 0);
    EXPECT_EQ(builds(g), p.builds);
    EXPECT_EQ(EFF_ENTREE(2).C_REMPLISSAGE, p.c_barres);
    EXPECT_EQ(EFF_ENTREE(3).EST_ACTIVE, p.dalle_active);
  }
  // A state the section does not hold: the recall's status, the model of
  // the state before left as it was but no longer kept.
  g = section_model().generation;
  garde.obtenir(*d.GLOB_SECTION, 999, testing::ELS, s);
  EXPECT_EQ(s.code, ERR_NON_ETAT);
  EXPECT_EQ(builds(g), 0u);
  EXPECT_FALSE(garde.reprendre(1, testing::ELS));
}

// Loadings of the beam and slab in states 1, 2, 2 and 1, so that a model
// kept under the other state, or under the same state with the coefficients
// of the step before, shows in the stiffness, residuals and steel columns
// of every programme.
const std::vector<std::array<double, 3>> EFFORTS_DALLE = {
    {0.0, 0.15, 0.0}, {0.0, 0.30, 0.0}, {-0.2, 0.25, 0.0}, {-0.1, 0.12, 0.0}};
const std::vector<std::int32_t> ETATS_DALLE = {1, 2, 2, 1};

TEST_F(MethodsModel, AModelKeptUnderTwoStatesGivesWhatARebuildGives) {
  const auto preparer = [this] { PoutreDalle(); };
  const Releve construit = Concevoir(preparer, false, EFFORTS_DALLE, ETATS_DALLE, {2});
  const Releve garde = Concevoir(preparer, true, EFFORTS_DALLE, ETATS_DALLE, {2});
  ASSERT_EQ(construit.statut.code, 0) << construit.trace.substr(0, 4000);
  ASSERT_FALSE(construit.compteurs.A.empty());
  Comparer(garde, construit);
  // The passes over the loadings: the start planes', one a programme, one a
  // control pass (each accepts them all). Built again for every loading,
  // four models a pass; kept, one at each change of state: three in the
  // first pass (states 1, 2, 2, 1), then two, each pass starting in state
  // 1 where the one before ended.
  const std::int32_t passes = 1 + garde.compteurs.programmes + garde.compteurs.controles;
  EXPECT_EQ(construit.compteurs.modeles, 4 * passes);
  EXPECT_EQ(garde.compteurs.modeles, 3 + 2 * (passes - 1));
  // Loading 3 decides (composite section, N = -0.2 MN, My = 0.25 MN.m):
  // the bars at 10 per mille (d = 0.55 from the slab's top), the slab's
  // top at 0.9678 per mille, its parabolic block 0.0485 deep: 0.3940 MN
  // of compression 0.5486 above the bars, the bars' tension 0.5940 MN over
  // fyd = 434.7826 MPa, 13.661164 cm2 on the two bars of 1 cm2.
  EXPECT_NEAR(garde.coefficients[0] * 2.0, 13.661164, 1e-3);
}

// One state and one limit state: each run of a method builds its model once,
// at its first loading, and keeps it through its programmes and control
// passes; no other model is built while it runs. The 33 ties (more than the
// first programme takes whole) go through rounds, between which the check of
// the loadings left out builds its own model.
TEST_F(MethodsModel, OneStateAsksOneModelARun) {
  struct Cas {
    const char* nom;
    std::vector<std::array<double, 3>> efforts;
  };
  std::vector<std::array<double, 3>> tirants;
  for (int k = 0; k <= 32; ++k) tirants.push_back({-(0.5 + k / 64.0), 0.0, 0.0});
  const std::vector<Cas> cas = {{"un tirant", {{-1.0, 0.0, 0.0}}},
                                {"trois efforts", {{-1.0, 0.0, 0.0}, {-0.6, 0.05, 0.0}, {-0.3, 0.0, 0.08}}},
                                {"33 tirants", tirants}};
  const auto preparer = [this] { QuatreBarres(); };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::vector<std::int32_t> etats(c.efforts.size(), testing::ETAT);
    const Releve construit = Concevoir(preparer, false, c.efforts, etats, {2});
    const Releve garde = Concevoir(preparer, true, c.efforts, etats, {2});
    Comparer(garde, construit);
    ASSERT_EQ(garde.statut.code, 0);
    const auto runs = static_cast<std::int32_t>(Occurrences(garde.trace, "  Debut LOC_Optimiser_"));
    ASSERT_GT(runs, 0);
    EXPECT_EQ(garde.compteurs.modeles, runs);
    // Built again, a model for every loading of every pass: in the last
    // run alone, the start planes', one programme's and the final control
    // pass's at least.
    EXPECT_GE(construit.compteurs.modeles, 3 * construit.compteurs.sollicitations);
  }
  // N = -1.5 MN on fu = 465.928863 MPa: 32.193756 cm2 on the four bars,
  // each of 1 cm2 at the coefficient 1.
  const Releve r = Concevoir(preparer, true, {{-1.5, 0.0, 0.0}}, {testing::ETAT}, {2});
  ASSERT_EQ(r.statut.code, 0);
  EXPECT_NEAR(r.coefficients[0] * 4.0, 32.193756, 1e-3);
}

}  // namespace
}  // namespace kvo::design_methods_model_test
