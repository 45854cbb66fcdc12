// The SECT blocks of the reference data file read as the program reads
// them, with the same materials in the same order.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sections/section_lookups.h"
#include "sections/sections_test_support.h"

namespace kvo::testing {
namespace {

// The data file from its first SECT block on.
std::string blocs_sect() {
  std::ifstream f(std::string(KVO_TEST_DATA_DIR) + "/sections_reference.kvo");
  std::stringstream texte;
  texte << f.rdbuf();
  const std::string tout = texte.str();
  // The trailing space keeps the search from matching POUTRE_P. If the marker is absent, or the
  // file could not be opened, find gives npos and substr throws, so the test fails instead of
  // reading an empty text.
  return tout.substr(tout.find("SECT POUTRE "));
}

std::vector<std::int32_t> numeros_points(const KVO_ZONE& zone) {
  std::vector<std::int32_t> out;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(zone.m_les_points); ++i)
    out.push_back(records::exact<KVO_POINT>(zone.m_les_points.element(i))->m_le_numero);
  return out;
}

TEST(ReferenceData, FourSections) {
  SectionsRun run(blocs_sect());
  ASSERT_FALSE(run.lire()) << run.console();
  const std::vector<std::string> noms = {"POUTRE", "POUTRE_P", "PROFIL_I", "DEMI"};
  for (std::size_t i = 0; i < noms.size(); ++i) {
    // Sections are numbered from 1 in input order; the engine calls below use these numbers
    // directly, 1 for POUTRE and 2 for POUTRE_P.
    EXPECT_EQ(KVO_GET_NUMERO_SC2_SECTION(noms[i]), static_cast<std::int32_t>(i + 1)) << noms[i];
  }

  const KVO_SECTION& poutre_a = *KVO_GET_PT_SECTION("POUTRE");
  EXPECT_EQ(noms_zones(poutre_a), (std::vector<std::string>{"INF", "SUP", "C1"}));
  EXPECT_EQ(noms_materiaux(poutre_a), (std::vector<std::string>{"HA500", "B30"}));
  EXPECT_EQ(principal(poutre_a), "B30");
  EXPECT_EQ(zone_moteur(1).type, 1001);
  EXPECT_EQ(zone_moteur(1).materiau, 1);
  // Engine zone 1 is the mother of zones 2 and 3, whereas the list of names puts C1 last. The two
  // orders differ, so a rank in one must not be used in the other.
  for (std::int32_t n : {2, 3}) {
    EXPECT_EQ(zone_moteur(n).type, 1004);
    EXPECT_EQ(zone_moteur(n).materiau, 3);
    EXPECT_EQ(zone_moteur(n).mere, 1);
  }
  std::int32_t zones = 0, points = 0, etats = 0;
  SC2_STATUT statut;
  SC2_LIRE_SECTION(1, zones, points, etats, statut);
  EXPECT_EQ(points, 9);
  KVO_SECTION& extent = *KVO_GET_PT_SECTION("POUTRE");
  // The extent is computed on request: this call has to come before EMPRISE_Y and EMPRISE_Z are
  // read.
  extent.KVO_EMPRISE_SECTION();
  // The corners, read in single precision (0.25 is exact).
  EXPECT_EQ(extent.EMPRISE_Y, (std::array<double, 2>{-static_cast<double>(0.15f), static_cast<double>(0.15f)}));
  EXPECT_EQ(extent.EMPRISE_Z, (std::array<double, 2>{-0.25, 0.25}));

  const KVO_SECTION& poutre_pr = *KVO_GET_PT_SECTION("POUTRE_P");
  EXPECT_EQ(noms_zones(poutre_pr), (std::vector<std::string>{"G1", "P1", "C1"}));
  EXPECT_EQ(noms_materiaux(poutre_pr), (std::vector<std::string>{"T15", "B40"}));
  EXPECT_TRUE(KVO_EST_SECTION_PRECONTRAINTE("POUTRE_P"));
  std::int32_t mere = 0;
  SC2_LIRE_NUM_ZONE_MERE(2, 3, mere, statut);
  EXPECT_EQ(mere, 1);
  // Starting from -1 makes the expected 0.0 proof that the call wrote the value.
  double matiere = 0.0, encombrement = -1.0;
  SC2_LIRE_PARAM_ZONE(2, 3, &matiere, &encombrement, statut);
  EXPECT_EQ(encombrement, 0.0);
  EXPECT_EQ(poutre_pr.GET_NUMERO_COURANT_SC2_ZONE_GENERALISEE() + 1, 5);
  // The comparison allows only four units in the last place, so a result rounded to 1476 would
  // fail.
  EXPECT_DOUBLE_EQ(KVO_CONTRAINTE_LIMITE_PRECONTRAINTE_SECTION("POUTRE_P", "P1"), 1475.999960899353);

  const KVO_SECTION& profil = *KVO_GET_PT_SECTION("PROFIL_I");
  EXPECT_EQ(principal(profil), "S355");
  EXPECT_EQ(noms_materiaux(profil), (std::vector<std::string>{"S355"}));
  // The cast is unchecked: the first sub-zone of PROFIL_I in the data file must remain a
  // KVO_CHARPENTE.
  const auto& cadre = static_cast<const KVO_CHARPENTE&>(*zone_de(profil.m_les_sous_zones.element(1)));
  // The frame carries its own material name, N_R, which does not appear in the section's material
  // list checked above.
  EXPECT_EQ(std::string(text::trim_right(cadre.m_le_nom_materiau)), "N_R");
  std::vector<std::int32_t> zones_profils;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(cadre.m_les_profils); ++i)
    zones_profils.push_back(records::exact<KVO_PROFIL>(cadre.m_les_profils.element(i))->m_le_numero_sc2);
  // The profiles take engine numbers from 1, so the frame holding them uses none ahead of them.
  EXPECT_EQ(zones_profils, (std::vector<std::int32_t>{1, 2, 3}));

  const KVO_SECTION& demi = *KVO_GET_PT_SECTION("DEMI");
  // Order counts as well as content: 10002 has to come before 10001.
  EXPECT_EQ(numeros_points(*zone_de(demi.m_les_sous_zones.element(1))),
            (std::vector<std::int32_t>{1, 2, 3, 4, 10002, 10001}));
  const CIS_MORPHOLOGIE_SECTION& m = demi.MORPHOLOGIE;
  ASSERT_EQ(VECTOR_NOMBRE(m.LES_CONTOURS), 1);
  EXPECT_EQ(VECTOR_NOMBRE(records::exact<CIS_CONTOUR>(m.LES_CONTOURS.element(1))->LES_POINTS), 6);
  ASSERT_EQ(VECTOR_NOMBRE(m.LES_NOEUDS), 1);
  const auto* noeud = records::exact<CIS_NOEUD_MORPHOLOGIE>(m.LES_NOEUDS.element(1));
  std::vector<std::int32_t> positions;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(noeud->LES_POINTS); ++i)
    positions.push_back(records::exact<CIS_POINT_NOEUD_MORPHOLOGIE>(noeud->LES_POINTS.element(i))->IX_POINT);
  // These are ranks in the contour's list of six points, not point numbers; 6 is the last entry.
  EXPECT_EQ(positions, (std::vector<std::int32_t>{1, 2, 6}));
}

}  // namespace
}  // namespace kvo::testing
