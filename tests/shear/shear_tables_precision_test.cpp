// The tables of a thin-walled section that single precision moved (its
// sectorial areas, unit flows and stresses under a load), compared wall by
// wall with those of its geometry as written: a figure that prints
// otherwise is warned of only where its values differ by more than the
// noise of its quantity, the largest of its values over the table, never
// by its own size alone (a figure near 0 flips a digit of its own on a
// change far below the noise of the column it belongs to).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/text.h"
#include "input/data_precision.h"
#include "shear/shear_driver.h"
#include "shear/shear_section.h"
#include "shear_drawing_fixture.h"
#include "shear_section_fixture.h"

namespace kvo {
namespace {

using testing::SectionDonnee;

// One straight wall along y, t = 0.02, its ends at +-a, cut at the given
// inner points.
SectionDonnee paroi_droite(double a, const std::vector<double>& coupes) {
  SectionDonnee d;
  d.points.push_back({-a, 0.0});
  for (double y : coupes) d.points.push_back({y, 0.0});
  d.points.push_back({a, 0.0});
  for (std::int32_t i = 1; i < static_cast<std::int32_t>(d.points.size()); ++i)
    d.parois.push_back({i, i + 1, 0.02, 0.02});
  return d;
}

struct CasTableau {
  const char* nom;
  SectionDonnee lue;
  SectionDonnee ecrite;
  std::vector<std::string> attendus;  // each in a warning of the note and on the console
  std::vector<std::string> absents;   // in no warning
};

class ShearTablesPrecision : public testing::ShearDrawingTest {};

// The unit shear flow of a straight wall of length L under a force along
// it, at a point y from its middle: (L^2/4 - y^2) t / 2 over I = t L^3 / 12,
// that is 6 (L^2/4 - y^2) / L^3 (1/m); its torsion constant K = L t^3 / 3
// and its antisymmetric stress per unit torque t / K = 3 / (L t^2); under
// Fy = 1 MN its mean stress is the flow over t (MPa).
TEST_F(ShearTablesPrecision, TableFiguresAreWarnedBeyondTheNoiseOfTheirQuantityOnly) {
  const std::vector<CasTableau> cas = {
      // Nothing moved: nothing said.
      {"identique", paroi_droite(0.25, {0.0}), paroi_droite(0.25, {0.0}), {}, {"ATTENTION"}},
      // The wall 0.51 long as written, 0.50 as read: the flow at its middle
      // is 6 x 0.0625 / 0.125 = 3.0000 read and 6 x 0.065025 / 0.132651 =
      // 2.9412 written (1.5 / L), far beyond 1E-6 of the column's 3.0; the
      // antisymmetric stress t / K = 3 / (0.5 x 4E-4) = 15000 read and
      // 3 / (0.51 x 4E-4) = 14705.8824 written (the note counts it
      // negative), the same on both walls; under Fy = 1 the mean stress at
      // the middle is 3.0 / 0.02 = 150 read, 2.941176 / 0.02 = 147.0588
      // written. The flow at the middle is the end of wall 1 and the origin
      // of wall 2, the same change: one is named, the other counted. No
      // sectorial area (0 on a straight wall), no flow across the wall and
      // no torque.
      {"paroi allongee",
       paroi_droite(0.25, {0.0}),
       paroi_droite(0.255, {0.0}),
       {" Section S1, caracteristiques cisaillement, Flux Y ",
        " calcule en simple precision : 3.0000 pour 2.9412 sur les coordonnees ecrites ; "
        "ecrire les coordonnees avec D (et 1 autre valeur de Flux Y)",
        " Section S1, caracteristiques cisaillement, Tau 2 paroi 1 calcule en simple precision : "
        "-15000.0000 pour -14705.8824 sur les coordonnees ecrites ; ecrire les coordonnees avec D "
        "(et 1 autre valeur de Tau 2)",
        " Section S1, contraintes de cisaillement sous Tranchant, tau moyen ",
        " calcule en simple precision : 150.0000 pour 147.0588 sur les coordonnees ecrites ; "
        "ecrire les coordonnees avec D (et 1 autre valeur de tau moyen)",
        " Section S1, contraintes de cisaillement sous Tranchant, tau max(**) "},
       {"Flux Z", "As ", "tau antisymetrique"}},
      // A cut 1E-3 from the end moved by 5E-8 m: its flow 6 (0.0625 -
      // 0.249^2) / 0.125 = 0.023952 becomes 0.0239508 (48 x 2 x 0.249 x
      // 5E-8 = 1.2E-6 less), which prints 0.23951E-01 for 0.23952E-01, 5E-5
      // of itself but 4E-7 of the column's largest flow, 3.0 at the
      // middle: within the noise of the flows, not said; nor the stresses,
      // 0.023952 / 0.02 = 1.1976 under Fy = 1, 4E-7 of the largest, 150.
      {"coupe pres du bout",
       paroi_droite(0.25, {0.0, 0.249}),
       paroi_droite(0.25, {0.0, 0.249 + 5e-8}),
       {},
       {"ATTENTION"}},
  };
  for (const CasTableau& c : cas) {
    SCOPED_TRACE(c.nom);
    // The walls as written given whole: no coordinate is named.
    const SectionEcrite section;
    GeometrieEcrite ecrite;
    ecrite.section = &section;
    ecrite.etendue = 0.5;
    ecrite.placer = [&c](const SectionEcrite&, CIS_DEFINITION_SECTION_EN_PAROIS& placees,
                         std::optional<CIS_MORPHOLOGIE_SECTION>& morphologie) {
      morphologie.reset();
      placees = testing::as_wall_set(c.ecrite);
    };
    CIS_DEFINITION_SECTION_EN_PAROIS parois = testing::as_wall_set(c.lue);
    const std::size_t avant_txt = txt().size();
    const std::size_t avant_console = run_.console().size();
    bool erreur = true;
    CIS_CALCUL_CARACTERISTIQUES_CISAILLEMENT_TORSION(text::fixed("S1", 32), text::fixed("", 80),
                                                     nullptr, parois, 1000.0, erreur, &ecrite);
    ASSERT_FALSE(erreur);
    CIS_CALCUL_CONTRAINTES_SOUS_CHARGEMENT(text::fixed("S1", 32), text::fixed("Tranchant", 80),
                                           true, 1.0, 0.0, 0.0, erreur);
    EXPECT_FALSE(erreur);
    const std::string note = txt().substr(avant_txt);
    const std::string console = run_.console().substr(avant_console);
    for (const std::string& attendu : c.attendus) {
      EXPECT_NE(note.find(attendu), std::string::npos) << attendu << "\n" << note;
      EXPECT_NE(console.find(attendu), std::string::npos) << attendu << "\n" << console;
    }
    for (const std::string& absent : c.absents) {
      // Only the warnings are searched: the tables name their columns.
      for (const std::string* texte : {&note, &console}) {
        std::size_t debut = 0;
        while ((debut = texte->find("ATTENTION", debut)) != std::string::npos) {
          const std::size_t fin = texte->find('\n', debut);
          EXPECT_EQ(texte->substr(debut, fin - debut).find(absent), std::string::npos)
              << texte->substr(debut, fin - debut);
          debut = fin;
        }
      }
    }
    if (!c.attendus.empty()) {
      // The tables' warnings follow the characteristics; the stresses'
      // follow their own table.
      EXPECT_LT(note.find("Caracteristiques cisaillement - section S1"),
                note.find("ATTENTION : Section S1, c"));
      EXPECT_LT(note.find("Contraintes de cisaillement"),
                note.find("ATTENTION : Section S1, contraintes"));
    }
    CIS_DETRUIRE_CISAILLEMENT_SECTION();
  }
}

}  // namespace
}  // namespace kvo
