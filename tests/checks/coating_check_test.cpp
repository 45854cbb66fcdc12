// The coating zone around an injected cable: ten circle points against the
// coating coefficient times fctm.
//
// Hand values: a cable of AIRE 150 mm2 directly in the contour gives
// R = sqrt(1.5e-4 / pi) + 0.1f = 0.10690988447954283; a duct of DIAM 80
// gives R = 0.04 + 0.1f. The C30 of the tests has fctm = 0.3·30^(2/3) =
// 2.8964684646 MPa and Ecm = 22000·3.8^0.3 = 32836.57 MPa; with the
// quasi-permanent coefficient 0.1 the limit is 0.28964685 MPa.
#include "checks/coating_check.h"

#include <cmath>
#include <functional>

#include "checks/checks_test_support.h"
#include "core/stop.h"
#include "report/note_bullets.h"
#include "sections/section_queries.h"
#include "support/capture.h"
#include "zones/zone.h"

namespace kvo::testing {
namespace {

// A prestressed beam 0.4 x 1.0 whose cable P1 lies in the contour at
// z = -0.3, and a duct G1 of 80 mm holding the cable P2 at z = -0.3.
std::string poutre_precontrainte(const std::string& beton, double z_cable = -0.3) {
  const std::string z = std::to_string(z_cable);
  return "SECT SP TITR 'Precontrainte'\n"
         "  CONT BETON TITR 'Beton' MATE " +
         beton +
         "\n"
         "    POIN NUME 1 Y -0.2 Z -0.5 NUME 2 Y 0.2 Z -0.5 NUME 3 Y 0.2 Z 0.5 NUME 4 Y -0.2 Z 0.5 FIN_POIN\n"
         "    PREC P1 TITR 'Cable' MATE T15 AIRE 150 POIN NUME 10 Y 0 Z " +
         z +
         " FIN_POIN FIN_PREC\n"
         "    GAIN G1 TITR 'Gaine' DIAM 80 POIN NUME 20 Y 0.1 Z -0.3 FIN_POIN\n"
         "      PREC P2 TITR 'Cable' MATE T15 AIRE 150 POIN NUME 21 Y 0.1 Z -0.3 FIN_POIN FIN_PREC\n"
         "    FIN_GAIN\n"
         "  FIN_CONT\n"
         "FIN_SECT\n";
}

struct Controle {
  bool justifie = true;
  bool verifie = false;  // what the check returned: made or not
};

Controle controler(ChecksRun& run, const std::string& cable, std::int32_t numero_cable,
                   const std::array<double, 3>& plan, std::string_view etat_limite = "ELS_QP") {
  const std::int32_t section = run.preparer("SP");
  Controle c;
  UTL_02_DEBUT_PUCE();
  c.verifie = KVO_JUSTIFIER_ZONE_ENROBAGE_PRECONTRAINTE("SP", cable, section,
                                                       KVO_GET_NUMERO_SC2_CABLE_SECTION("SP", cable, numero_cable),
                                                       ChecksRun::etat("BP30", etat_limite), kServ, etat_limite,
                                                       plan, c.justifie);
  UTL_02_FIN_PUCE();
  return c;
}

// The failure bullet of a point at angle 36°·i of the circle of radius R.
std::string echec(double y, double z) {
  auto t = [](double v) { return std::string(text::trim_right(KVO_CHAINE_NUMERIQUE_DOUBLE(v))); };
  return "Contrainte limite depassee en y:" + t(y) + " z:" + t(z);
}

TEST(CoatingCheck, UniformPlaneBelowTheLimitFailsAtTenPoints) {
  ChecksRun run(poutre_precontrainte("BP30"));
  // 5e-6 · 32836.57 = 0.16418 MPa < 0.28965 MPa everywhere.
  const Controle c = controler(run, "P1", 10, {5e-6, 0, 0});
  EXPECT_FALSE(c.justifie);
  EXPECT_TRUE(c.verifie);
  const std::vector<std::string> items = puces(run.txt());
  ASSERT_EQ(items.size(), 30U) << run.txt();
  // Offsets R·(cos 36°, sin 36°) = (0.0864919, 0.0628401); the fifth point at
  // 180° and the tenth at 360° lie on the y axis through the cable.
  EXPECT_EQ(items[0], "Contrainte limite depassee en y:0.86492E-01 z:-0.23716");
  EXPECT_EQ(items[1], "Valeur contrainte        :0.16418");
  EXPECT_EQ(items[2], "Valeur contrainte limite :0.28965");
  EXPECT_EQ(items[12], "Contrainte limite depassee en y:-0.10691 z:-0.30000");
  EXPECT_EQ(items[27], "Contrainte limite depassee en y:0.10691 z:-0.30000");
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(items[3 * i].rfind("Contrainte limite depassee en y:", 0), 0U) << i;
    EXPECT_EQ(items[3 * i + 2], "Valeur contrainte limite :0.28965") << i;
  }
  EXPECT_TRUE(ChecksRun::puces_fermees());
  EXPECT_EQ(run.erreurs(), "");
}

// BP0: the C30/37 prestressed with a quasi-permanent coating coefficient of
// 0, the limit of decompression.
const char* const kBetonDecompression =
    "MATE BETO BP0 TITR 'Beton decompression' FCK 30 PREC OUI\n"
    "  SITU EXPL SERV TITR 'Exploitation' PARA COEF ELS QUAS ENRO 0 FIN_PARA FIN_SITU\n"
    "FIN_MATE\n";

// The serviceability law carries no tension, so a point in tension reads 0
// there: it is compared with the stress of the uncracked concrete, Ecm
// times its strain. Under a limit of 0 every point in tension fails and a
// point at zero strain or compressed passes; under 0.1 fctm a point in
// tension keeps failing, shown with that stress.
TEST(CoatingCheck, PointInTensionFailsALimitOfZero) {
  const double ecm = 22000.0 * std::pow(3.8, 0.3);
  const double r = 0.10690988447954283;
  struct Cas {
    const char* quoi;
    std::string beton;
    std::array<double, 3> plan;
    // Strain at a point of the circle around the cable at (0, -0.3).
    std::function<double(double z)> deformation;
    std::string limite;
  };
  const std::vector<Cas> cas = {
      {"uniform tension, limit 0", "BP0", {-1e-6, 0, 0}, [](double) { return -1e-6; }, "0.0000"},
      {"zero strain, limit 0", "BP0", {0, 0, 0}, [](double) { return 0.0; }, "0.0000"},
      {"uniform compression, limit 0", "BP0", {1e-6, 0, 0}, [](double) { return 1e-6; }, "0.0000"},
      // 1e-8 + 1e-5 (z + 0.3): in tension below the cable's level only.
      {"gradient, limit 0", "BP0", {1e-8 + 3e-6, 1e-5, 0}, [](double z) { return 1e-8 + 1e-5 * (z + 0.3); },
       "0.0000"},
      {"uniform tension, limit 0.1 fctm", "BP30", {-1e-6, 0, 0}, [](double) { return -1e-6; }, "0.28965"},
  };
  const double pi = 2.0 * std::acos(0.0);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    ChecksRun run(std::string(kBetonDecompression) + poutre_precontrainte(c.beton));
    const std::int32_t section = run.preparer("SP");
    bool justifie = true;
    UTL_02_DEBUT_PUCE();
    EXPECT_TRUE(KVO_JUSTIFIER_ZONE_ENROBAGE_PRECONTRAINTE(
        "SP", "P1", section, KVO_GET_NUMERO_SC2_CABLE_SECTION("SP", "P1", 10), ChecksRun::etat(c.beton, "ELS_QP"),
        kServ, "ELS_QP", c.plan, justifie));
    UTL_02_FIN_PUCE();
    std::vector<std::string> attendu;
    for (int i = 1; i <= 10; ++i) {
      const double theta = (2.0 * i) * pi / 10.0;
      const double y = r * std::cos(theta);
      const double z = -0.3 + r * std::sin(theta);
      const double eps = c.deformation(z);
      const double sigma = eps < 0.0 ? ecm * eps : 0.0;
      // Limit 0: a point fails exactly when in tension; the 0.1 fctm case is
      // in tension everywhere.
      if (!(eps < 0.0)) continue;
      attendu.push_back(echec(y, z));
      attendu.push_back("Valeur contrainte        :" +
                        std::string(text::trim_right(KVO_CHAINE_NUMERIQUE_DOUBLE(sigma))));
      attendu.push_back("Valeur contrainte limite :" + c.limite);
    }
    EXPECT_EQ(puces(run.txt()), attendu) << run.txt();
    EXPECT_EQ(justifie, attendu.empty());
    EXPECT_TRUE(ChecksRun::puces_fermees());
    EXPECT_EQ(run.erreurs(), "");
  }
}

TEST(CoatingCheck, PlaneAboveTheLimitOrNoCheckLeavesTheFlag) {
  struct Cas {
    const char* quoi;
    std::string etat_limite;
    std::array<double, 3> plan;
    bool beton_arme = false;
    bool verifie = false;  // whether the check is made
  };
  const std::vector<Cas> cas = {
      // 1.2e-5 · 32836.57 = 0.394 MPa > 0.28965 MPa.
      {"above the limit", "ELS_QP", {1.2e-5, 0, 0}, false, true},
      {"characteristic coefficient not given", "ELS_CAR", {-1e-3, 0, 0}},
      // The SECT block refuses cables in reinforced concrete: the contour's
      // material is changed after reading.
      {"reinforced concrete", "ELS_QP", {-1e-3, 0, 0}, true},
  };
  for (const Cas& c : cas) {
    ChecksRun run(poutre_precontrainte("BP30"));
    if (c.beton_arme) zone_de(KVO_GET_PT_NOM_ZONE_SECTION("SP", "BETON"))->m_le_nom_materiau = text::fixed("B30", 32);
    const Controle r = controler(run, "P1", 10, c.plan, c.etat_limite);
    EXPECT_TRUE(r.justifie) << c.quoi;
    EXPECT_EQ(r.verifie, c.verifie) << c.quoi;
    EXPECT_TRUE(puces(run.txt()).empty()) << c.quoi << "\n" << run.txt();
  }
}

TEST(CoatingCheck, DuctGivesItsOwnRadius) {
  ChecksRun run(poutre_precontrainte("BP30"));
  const Controle c = controler(run, "P2", 21, {5e-6, 0, 0});
  EXPECT_FALSE(c.justifie);
  const std::vector<std::string> items = puces(run.txt());
  ASSERT_EQ(items.size(), 30U);
  // R = 0.14000000149011612: the tenth point at y = 0.1 + R, the fifth at
  // 0.1 - R.
  EXPECT_EQ(items[12], echec(0.1 - 0.14000000149011612, -0.3));
  EXPECT_EQ(items[27], "Contrainte limite depassee en y:0.24000 z:-0.30000");
}

// A circle point out of the section beyond the law's upper bound
// (0.45·30 / 32836.57 = 4.1113e-4) keeps the run going: its stress is
// compared like the others.
TEST(CoatingCheck, CirclePointBeyondTheLawBoundDoesNotStop) {
  ChecksRun run(poutre_precontrainte("BP30", 0.45));
  // Strain 7.8e-4·z − 4e-3·y: the points at 108° to 216° (z up to 0.5517,
  // above the top at 0.5) pass the bound; those at 324° and 360° are in
  // tension and fail.
  const Controle c = controler(run, "P1", 10, {0, 7.8e-4, 4e-3});
  EXPECT_FALSE(c.justifie);
  const std::vector<std::string> items = puces(run.txt());
  ASSERT_EQ(items.size(), 6U) << run.txt();
  EXPECT_EQ(items[0], "Contrainte limite depassee en y:0.86492E-01 z:0.38716");
  EXPECT_EQ(items[3], "Contrainte limite depassee en y:0.10691 z:0.45000");
  EXPECT_EQ(run.erreurs(), "");
}

TEST(CoatingCheck, ConsistencyStops) {
  struct Cas {
    const char* quoi;
    std::function<void()> preparer;  // changes the section after it was read
    std::string cable;
    std::string etat_limite;
    bool zone_du_contour = false;    // passes the contour's zone as the cable's
    std::string message;
  };
  // INF, of the other section, serves as a mother of the wrong kind.
  auto zone = [](const char* nom) {
    KVO_ZONE_GENERALISEE* z = KVO_GET_PT_NOM_ZONE_SECTION("SP", nom);
    if (z == nullptr) z = KVO_GET_PT_NOM_ZONE_SECTION("AUTRE", nom);
    return zone_de(z);
  };
  const std::string debut = "Kvo_Justifier_zone_enrobage_precontrainte:  Cas impossible ";
  const std::vector<Cas> cas = {
      {"duct without diameter", [&] { zone("G1")->m_le_diametre = HUGE_NON_RENSEIGNE<double>; }, "P2", "ELS_QP",
       false, debut + "0"},
      {"name of no cable zone", [] {}, "BETON", "ELS_QP", false, debut + "00"},
      {"cable in a bar zone", [&] { zone("P1")->m_la_zone_mere = zone("INF"); }, "P1", "ELS_QP", false, debut + "00"},
      {"duct at the section's level", [&] { zone("G1")->m_la_zone_mere = KVO_GET_PT_SECTION("SP"); }, "P2", "ELS_QP",
       false, debut + "1"},
      {"duct in a bar zone", [&] { zone("G1")->m_la_zone_mere = zone("INF"); }, "P2", "ELS_QP", false, debut + "2"},
      {"ultimate limit state", [] {}, "P1", "ELU_DURABLE", false,
       "Kvo_Justifier_zone_enrobage_precontrainte : Cas impossible 3"},
      {"zone of several points", [] {}, "P1", "ELS_QP", true,
       " Kvo_Justifier_zone_enrobage_precontrainte : Cas impossible 4"},
  };
  for (const Cas& c : cas) {
    ChecksRun run(poutre_precontrainte("BP30") + "SECT AUTRE TITR 'a' CONT C TITR 'c' MATE B30\n"
                  "  POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 1 Z 1 FIN_POIN\n"
                  "  FERR INF TITR 'f' MATE HA500 DIAM 10 POIN NUME 5 Y 0.5 Z 0.1 FIN_POIN FIN_FERR\n"
                  " FIN_CONT FIN_SECT\n");
    c.preparer();
    const std::int32_t section = run.preparer("SP");
    const std::int32_t numero_cable =
        c.zone_du_contour ? zone("BETON")->GET_NUMERO_ZONE_SC2() : KVO_GET_NUMERO_SC2_CABLE_SECTION("SP", "P1", 10);
    bool justifie = true;
    EXPECT_RUN_STOP(static_cast<void>(KVO_JUSTIFIER_ZONE_ENROBAGE_PRECONTRAINTE(
                        "SP", c.cable, section, numero_cable, ChecksRun::etat("BP30", "ELS_QP"), kServ,
                        c.etat_limite, {5e-6, 0, 0}, justifie)),
                    1);
    EXPECT_TRUE(justifie) << c.quoi;
    EXPECT_EQ(run.erreurs(), " " + c.message + "\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n") << c.quoi;
  }
}

}  // namespace
}  // namespace kvo::testing
