// What a build of the calculation model takes back from a model released
// before (EFF_SECTION_CALCUL): the zero-plane evaluation, the scales and the
// line found on a model of the same entries, bit for bit, under the same
// bound on a plane's size. A justification builds its section's model again
// for each effort, and the model of the section as written in between.
// Whatever changed in the section between two builds, what the new model
// hands is what a fresh model finds: never what was found on the section as
// it stood.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/laws/law_builders.h"
#include "engine/laws/law_interface.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/mechanics_fixture.h"
#include "engine/mechanics/potential_search.h"
#include "engine/mechanics/section_model.h"
#include "engine/store/context.h"
#include "engine/store/section_interface.h"

namespace kvo::kept_models_test {
namespace {

using testing::RectangleCentre;
using testing::SectionBuilder;
using Vecteur = std::array<double, 3>;
using Raideur = std::array<double, 6>;

template <std::size_t N>
bool MemesBits(const std::array<double, N>& a, const std::array<double, N>& b) {
  for (std::size_t i = 0; i < N; ++i)
    if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) return false;
  return true;
}

// What is found on the current model: its evaluation at the zero plane,
// its scales and the line its matter lies on.
struct Trouves {
  Vecteur efforts{};
  Raideur rigidite{};
  SC2_STATUT verdict;
  Vecteur echelles{};
  bool sur_une_ligne = false;
  std::array<double, 2> point{}, direction{};
};

Trouves Trouver() {
  Trouves t;
  EFF_EFFORTS_SECTION({0.0, 0.0, 0.0}, t.efforts, &t.rigidite, &t.verdict);
  t.echelles = EFF_ECHELLES_SECTION();
  t.sur_une_ligne = EFF_LIGNE_SECTION(t.point, t.direction);
  return t;
}

bool MemesTrouves(const Trouves& a, const Trouves& b) {
  return MemesBits(a.efforts, b.efforts) && MemesBits(a.rigidite, b.rigidite) && a.verdict.code == b.verdict.code &&
         a.verdict.detail == b.verdict.detail && MemesBits(a.echelles, b.echelles) &&
         a.sur_une_ligne == b.sur_une_ligne && MemesBits(a.point, b.point) && MemesBits(a.direction, b.direction);
}

// What a fresh model of the same entries finds: everything found on the
// current one forgotten first.
Trouves TrouverAfresh() {
  EFF_MODELE_MODIFIE();
  return Trouver();
}

// Whether the model just built holds anything found before it was built.
bool ReprisAvantToutCalcul() {
  const SectionModel& m = section_model();
  bool repris = m.ligne.connue;
  for (const EVALUATION_PLAN_NUL& p : m.plans_nuls) repris = repris || p.valide;
  for (const ECHELLES_SECTION& e : m.echelles) repris = repris || e.valide;
  for (const PLANS_ECHELLES& p : m.plans_echelles) repris = repris || p.valide;
  return repris;
}

// The reference beam 0.3 x 0.5 of parabola-rectangle concrete (f = 17,
// material 1) holding three bars of 25 mm of the steel's plateau law
// (material 2, bound -10 per mille, no hole in the concrete) at y = -0.1, 0
// and 0.1, z = -0.2 (points 5 to 7), under limit state 1; and the same laws
// under limit state 2 but the steel's modulus at 100000, for a model of
// another law.
class KeptModels : public testing::MechanicsFixture {
 protected:
  void SetUp() override {
    MechanicsFixture::SetUp();
    testing::LoisBetonAcierPalier();
    SC2_STATUT s;
    SC2_LOI_PARABOLE_RECTANGLE(1, 2, 17.0, 0.002, 0.0035, s);
    SC2_LOI_PASSIF_PALIER(2, 2, 100000.0, 435.0, std::nullopt, std::nullopt, std::nullopt, s);
    ASSERT_EQ(s.code, 0);
    sb_.emplace();  // the section made on the engine just reset
    testing::PoutreReference(*sb_, {{-0.1, -0.2}, {0.0, -0.2}, {0.1, -0.2}});
    ASSERT_EQ(sb_->modele(1).code, 0);
    equilibrium_counts() = {};
  }

  SC2_STATUT Construire(std::int32_t etat_lim = 1) { return sb_->modele(etat_lim); }

  std::optional<SectionBuilder> sb_;
};

// The same section built again hands back what was found on it, the same
// doubles as a fresh model finds, without integrating the zero plane again;
// the model's generation advances all the same, as whoever keeps the model
// itself keys on it.
TEST_F(KeptModels, TheSameSectionBuiltAgainHandsBackWhatWasFound) {
  const Trouves premiers = Trouver();
  const std::uint64_t generation = section_model().generation;
  ASSERT_EQ(Construire().code, 0);
  EXPECT_NE(section_model().generation, generation);
  EXPECT_TRUE(ReprisAvantToutCalcul());
  const std::int64_t evaluations = equilibrium_counts().evaluations;
  const std::int64_t epargnees = equilibrium_counts().evaluations_epargnees;
  const Trouves repris = Trouver();
  EXPECT_EQ(equilibrium_counts().evaluations, evaluations + 1);
  EXPECT_EQ(equilibrium_counts().evaluations_epargnees, epargnees + 1);
  EXPECT_TRUE(MemesTrouves(repris, premiers));
  EXPECT_TRUE(MemesTrouves(repris, TrouverAfresh()));
  // By hand: the zero plane strains nothing (the efforts are the rounding of
  // the concrete's law at 0), and the stiffness's K11 is the concrete's
  // tangent 2 x 17 / 0.002 over its whole area 0.15 plus the bars' 200000
  // over their area 3 x 4.91 cm2: 2550 + 294.6.
  for (const double e : repris.efforts) EXPECT_NEAR(e, 0.0, 1e-12);
  EXPECT_NEAR(repris.rigidite[0], 2844.6, 1e-9);
}

// A section changed between two builds, in every way that changes its
// model, is never served what was found before: each model hands what a
// fresh model of its entries finds, and that differs from the model before
// the change. The changes are made on the section in the store, as the
// comparison with the study as written moves the section's points and puts
// them back, or on the model in place (said by EFF_MODELE_MODIFIE).
TEST_F(KeptModels, ASectionChangedBetweenTwoBuildsIsNeverServedStaleValues) {
  struct Changement {
    std::string quoi;
    std::function<void(SectionBuilder&)> changer;
    std::int32_t etat_lim = 1;
  };
  const auto deplacer_point = [](std::int32_t numero, double y, double z) {
    return [=](SectionBuilder& sb) {
      for (GBD_POINT& point : elements(sb.section().POINTS))
        if (point.NUMERO == numero) {
          point.Y = y;
          point.Z = z;
        }
    };
  };
  const std::vector<Changement> changements = {
      // The concrete's corner moved by single precision's rounding of its
      // place, as a section as written puts it.
      {"a point moved by a rounding", deplacer_point(3, 0.15 + 0x1p-52, 0.25)},
      {"a bar moved", deplacer_point(6, -0.1, -0.15)},
      {"a point moved through the engine",
       [](SectionBuilder&) {
         SC2_STATUT s;
         SC2_MODIFIER_POINT(1, 7, 0.0, -0.21, s);
         ASSERT_EQ(s.code, 0);
       }},
      {"the bars' area", [](SectionBuilder& sb) { sb.parametres(2, 2.0 * testing::AIRE_BARRE, testing::AIRE_BARRE); }},
      {"the bars' fill", [](SectionBuilder& sb) { sb.remplissage(2, 0.5); }},
      {"the bars' own strain", [](SectionBuilder& sb) { sb.deformation(2, TYPE_DEFORM_AJOUTEE, {-0.001, 0.0, 0.0}); }},
      {"the bars left out", [](SectionBuilder& sb) { sb.activer(2, false); }},
      {"another limit state, the steel's modulus other", [](SectionBuilder&) {}, 2},
  };
  for (const Changement& c : changements) {
    testing::NouveauMoteur();
    SetUp();
    const Trouves avant = Trouver();
    c.changer(*sb_);
    ASSERT_EQ(Construire(c.etat_lim).code, 0) << c.quoi;
    EXPECT_FALSE(ReprisAvantToutCalcul()) << c.quoi;
    const Trouves apres = Trouver();
    EXPECT_TRUE(MemesTrouves(apres, TrouverAfresh())) << c.quoi;
    EXPECT_FALSE(MemesTrouves(apres, avant)) << c.quoi;
  }
  // The bound on a plane's size is what the scales' planes stop at: under
  // another, nothing is taken back.
  testing::NouveauMoteur();
  SetUp();
  Trouver();
  engine().PAR_DEFORMATION_MAX = 0.5 * engine().PAR_DEFORMATION_MAX;
  ASSERT_EQ(Construire().code, 0);
  EXPECT_FALSE(ReprisAvantToutCalcul());
  EXPECT_TRUE(MemesTrouves(Trouver(), TrouverAfresh()));
}

// A model changed in place is another model (EFF_MODELE_MODIFIE): what is
// found on it after is its own, kept with it at the next build, and that
// build from the section, which the change in place did not touch, is not
// handed it: it finds what was found on the section before the change.
TEST_F(KeptModels, AModelChangedInPlaceKeepsWhatWasFoundApart) {
  const Trouves section = Trouver();
  section_model().entree(2).YZ_POINTS[1] = -0.15;
  EFF_MODELE_MODIFIE();
  const Trouves en_place = Trouver();
  EXPECT_FALSE(MemesTrouves(en_place, section));
  ASSERT_EQ(Construire().code, 0);
  EXPECT_FALSE(ReprisAvantToutCalcul());
  const Trouves rebati = Trouver();
  EXPECT_TRUE(MemesTrouves(rebati, section));
  EXPECT_TRUE(MemesTrouves(rebati, TrouverAfresh()));
}

// The section as read and the section as written, built in turn as a
// justification compares each effort: both models hand back what was found
// on each, and a third section in between takes the place of the one met
// longest ago. A point moved and put back gives the model of before.
TEST_F(KeptModels, TwoModelsBuiltInTurnAreBothKept) {
  const auto placer = [this](double y) {
    for (GBD_POINT& point : elements(sb_->section().POINTS))
      if (point.NUMERO == 5) point.Y = y;
  };
  const Trouves lue = Trouver();
  placer(-0.1 + 0x1p-40);
  ASSERT_EQ(Construire().code, 0);
  EXPECT_FALSE(ReprisAvantToutCalcul());
  const Trouves ecrite = Trouver();
  EXPECT_FALSE(MemesTrouves(ecrite, lue));
  for (int tour = 0; tour < 3; ++tour) {
    placer(-0.1);
    ASSERT_EQ(Construire().code, 0);
    EXPECT_TRUE(ReprisAvantToutCalcul()) << tour;
    EXPECT_TRUE(MemesTrouves(Trouver(), lue)) << tour;
    placer(-0.1 + 0x1p-40);
    ASSERT_EQ(Construire().code, 0);
    EXPECT_TRUE(ReprisAvantToutCalcul()) << tour;
    EXPECT_TRUE(MemesTrouves(Trouver(), ecrite)) << tour;
  }
  // A third model: the written one, met last, stays; the read one goes.
  placer(-0.09);
  ASSERT_EQ(Construire().code, 0);
  EXPECT_FALSE(ReprisAvantToutCalcul());
  Trouver();
  placer(-0.1 + 0x1p-40);
  ASSERT_EQ(Construire().code, 0);
  EXPECT_TRUE(ReprisAvantToutCalcul());
  EXPECT_TRUE(MemesTrouves(Trouver(), ecrite));
  placer(-0.1);
  ASSERT_EQ(Construire().code, 0);
  EXPECT_FALSE(ReprisAvantToutCalcul());
  EXPECT_TRUE(MemesTrouves(Trouver(), lue));
}

// The release of the model (EFF_VIDER) forgets the models kept too, and a
// build refused keeps nothing.
TEST_F(KeptModels, TheReleaseForgetsTheModelsKept) {
  Trouver();
  EFF_VIDER();
  ASSERT_EQ(Construire().code, 0);
  EXPECT_FALSE(ReprisAvantToutCalcul());
  Trouver();
  SC2_STATUT s;
  EFF_SECTION_CALCUL(sb_->section(), 3, s);  // no law under limit state 3
  EXPECT_NE(s.code, 0);
  ASSERT_EQ(Construire().code, 0);
  EXPECT_TRUE(ReprisAvantToutCalcul());  // the model before the refusal
  EXPECT_TRUE(MemesTrouves(Trouver(), TrouverAfresh()));
}

}  // namespace
}  // namespace kvo::kept_models_test
