// The shear characteristics of a section that single precision moved,
// compared with those of its geometry as written: figures that differ
// beyond the noise of their computation are warned of, figures that differ
// within it are not, and a geometry as written that cannot be computed is
// said, in the note and on the console.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/text.h"
#include "input/study_as_written.h"
#include "shear/shear_driver.h"
#include "shear/shear_section.h"
#include "shear_drawing_fixture.h"
#include "shear_section_fixture.h"

namespace kvo {
namespace {

using testing::SectionDonnee;

// The tube of the fixtures (mean lines 0.9 x 0.5, t 0.1) moved: every
// point shifted by (dy, dz), its upper wall raised by dh.
SectionDonnee tube_deplace(double dy, double dz, double dh) {
  SectionDonnee d = testing::tube();
  for (testing::PointDonne& p : d.points) {
    p.y += dy;
    p.z += dz + (p.z > 0.0 ? dh : 0.0);
  }
  return d;
}

struct CasEcrit {
  const char* nom;
  bool calculable;  // the geometry as written has its walls
  SectionDonnee ecrite;
  const char* attendu;  // in the note's warning; empty: no warning at all
};

class ShearPrecision : public testing::ShearDrawingTest {};

TEST_F(ShearPrecision, CharacteristicsAsWrittenAreWarnedBeyondTheirNoiseOnlyOrSaidNotComputable) {
  const std::vector<CasEcrit> cas = {
      // The same walls: nothing to say.
      {"identique", true, testing::tube(), ""},
      // Moved whole by 1E-9 m: the centres move by 1E-9 m, 1.1E-9 of the
      // extent 0.9 m, under the noise 1E-6 of it; the inertias do not move.
      {"decale de 1E-9 m", true, tube_deplace(1e-9, -1e-9, 0.0), ""},
      // The upper wall 0.01 m higher (z = 0.26, the sides 0.51 long): the
      // centre of gravity rises from 0 to (0.09 x 0.26 - 0.09 x 0.25 + 2 x
      // 0.051 x 0.005) / (0.18 + 0.102) = 5.0E-3 m, far beyond 1E-6 of 0.9 m.
      {"paroi haute relevee", true, tube_deplace(0.0, 0.0, 0.01),
       " Section S1, caracteristiques cisaillement, Centre gravite (*) - Zcg calcule en simple "
       "precision : "},
      // No wall as written: the comparison cannot be made and is said.
      {"sans paroi",
       false,
       {},
       " Section S1, caracteristiques cisaillement non comparees a la section ecrite : son calcul "
       "est impossible"},
  };
  for (const CasEcrit& c : cas) {
    SCOPED_TRACE(c.nom);
    // The walls as written given whole: no coordinate is named.
    const SectionEcrite section;
    GeometrieEcrite ecrite;
    ecrite.section = &section;
    ecrite.etendue = 0.9;
    ecrite.placer = [&c](const SectionEcrite&, CIS_DEFINITION_SECTION_EN_PAROIS& placees,
                         std::optional<CIS_MORPHOLOGIE_SECTION>& morphologie) {
      morphologie.reset();
      placees = c.calculable ? testing::as_wall_set(c.ecrite) : CIS_DEFINITION_SECTION_EN_PAROIS{};
    };
    CIS_DEFINITION_SECTION_EN_PAROIS parois = testing::as_wall_set(testing::tube());
    const std::size_t avant_txt = txt().size();
    const std::size_t avant_console = run_.console().size();
    bool erreur = true;
    CIS_CALCUL_CARACTERISTIQUES_CISAILLEMENT_TORSION(text::fixed("S1", 32), text::fixed("", 80),
                                                     nullptr, parois, 1000.0, erreur, &ecrite);
    EXPECT_FALSE(erreur);
    const std::string note = txt().substr(avant_txt);
    const std::string console = run_.console().substr(avant_console);
    if (std::string(c.attendu).empty()) {
      EXPECT_EQ(note.find("ATTENTION"), std::string::npos) << note;
      EXPECT_EQ(console.find("ATTENTION"), std::string::npos) << console;
    } else {
      EXPECT_NE(note.find("ATTENTION :" + std::string(c.attendu)), std::string::npos) << note;
      EXPECT_NE(console.find(std::string(c.attendu).substr(1)), std::string::npos) << console;
      // The warning follows the characteristics it concerns.
      EXPECT_LT(note.find("Caracteristiques cisaillement - section S1"), note.find("ATTENTION :"))
          << note;
    }
    CIS_DETRUIRE_CISAILLEMENT_SECTION();
  }
}

}  // namespace
}  // namespace kvo
