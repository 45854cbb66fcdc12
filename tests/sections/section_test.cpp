// The section record and the SECT block: registration and engine numbers,
// the keywords of the block with their errors, the top-level zones, the
// principal material, the flat zone list, the material list and the extent.
#include <limits>
#include <string>
#include <vector>

#include "sections/section.h"
#include "sections/section_lookups.h"
#include "sections/sections_test_support.h"

namespace kvo::testing {
namespace {

std::vector<std::string> erreurs_section(const SectionsRun& run) { return erreurs_commande(run.console()); }

TEST(SectionRecord, ReferenceBeamZonesMaterialsEngineAndExtent) {
  SectionsRun run("");
  KVO_SECTION& s = poutre(run);
  EXPECT_EQ(s.GET_NUMERO_SECTION_SC2(), 1);
  EXPECT_EQ(noms_zones(s), (std::vector<std::string>{"INF", "SUP", "C1"}));
  EXPECT_EQ(noms_materiaux(s), (std::vector<std::string>{"HA500", "B30"}));
  EXPECT_EQ(principal(s), "B30");
  // Contour zone 1 of B30 (material 1); bar zones 2 and 3 of HA500 (3) in it.
  const ZoneLue c1 = zone_moteur(1);
  EXPECT_EQ(c1.type, 1001);
  EXPECT_EQ(c1.materiau, 1);
  for (std::int32_t n : {2, 3}) {
    const ZoneLue f = zone_moteur(n);
    EXPECT_EQ(f.type, 1004) << n;
    EXPECT_EQ(f.materiau, 3) << n;
    EXPECT_EQ(f.mere, 1) << n;
  }
  // Four corners and five bars.
  std::int32_t zones = 0, points = 0, etats = 0;
  SC2_STATUT statut;
  SC2_LIRE_SECTION(1, zones, points, etats, statut);
  EXPECT_EQ(points, 9);
  s.KVO_EMPRISE_SECTION();
  EXPECT_EQ(s.EMPRISE_Y, (std::array<double, 2>{-0.15, 0.15}));
  EXPECT_EQ(s.EMPRISE_Z, (std::array<double, 2>{-0.25, 0.25}));
}

TEST(SectionRecord, PrestressedBeamCableInDuct) {
  SectionsRun run("");
  KVO_SECTION& s = poutre_p(run);
  EXPECT_EQ(noms_zones(s), (std::vector<std::string>{"G1", "P1", "C1"}));
  EXPECT_EQ(noms_materiaux(s), (std::vector<std::string>{"T15", "B40"}));
  EXPECT_TRUE(s.IS_SECTION_PRECONTRAINTE());
  // Zones 1 C1, 2 G1, 3 P1 at their creation; the one cable keeps 3, one
  // more number was drawn after it, so the next free one is 5.
  const ZoneLue cable = zone_moteur(3);
  EXPECT_EQ(cable.type, 1004);
  EXPECT_EQ(cable.mere, 1);
  EXPECT_EQ(cable.encombrement, 0.0);
  EXPECT_EQ(s.GET_NUMERO_COURANT_SC2_ZONE_GENERALISEE() + 1, 5);
}

TEST(SectionRecord, FlatListPreOrderAndRepeatedSubZoneName) {
  // C{F, V{P}}, Q gives F, V, P, C, Q; a sub-zone named like an earlier
  // top-level zone is reported, and so is a top-level zone named like its
  // own sub-zone: one name per zone in the whole section. Both stay listed.
  SectionsRun run("");
  KVO_SECTION& s = run.section("S");
  KVO_ZONE& c = zone_dans(s, "CONT", "C", "B40", 1, {});
  KVO_ZONE& f = zone_dans(c, "FERR", "F", "HA500", 10, {});
  KVO_ZONE& v = zone_dans(c, "EVID", "V", "", 20, {});
  zone_dans(v, "PREC", "P", "T15", 30, {});
  zone_dans(s, "PREC", "Q", "T15", 40, {});
  KVO_ZONE& r = zone_dans(s, "CONT", "R", "B30", 50, {});
  zone_dans(r, "FERR", "C", "HA500", 60, {});
  KVO_ZONE& t = zone_dans(s, "CONT", "T", "B30", 70, {});
  zone_dans(t, "FERR", "T", "HA500", 80, {});
  (void)f;
  bool erreur = false;
  s.KVO_LISTER_ZONES_SECTION(erreur);
  EXPECT_EQ(noms_zones(s), (std::vector<std::string>{"F", "V", "P", "C", "Q", "C", "R", "T", "T"}));
  EXPECT_TRUE(erreur);
  const std::vector<std::string> attendu = {" Erreur de commande :", "      - Nom de zone repete : C",
                                            "      - Nom de zone repete : T"};
  EXPECT_EQ(erreurs_section(run), attendu);
}

TEST(SectionRecord, ZonesFoundByNameAmongThousands) {
  // 3000 top-level contours, each holding a void: every zone found by its
  // name (trailing blanks ignored), the first of a repeated name, none for
  // an unknown name.
  SectionsRun run("");
  KVO_SECTION& s = run.section("S");
  for (int i = 0; i < 3000; ++i) {
    KVO_ZONE& c = zone_dans(s, "CONT", ("C" + std::to_string(i)).c_str(), "B30", 10 * i + 1, {});
    zone_dans(c, "EVID", ("V" + std::to_string(i)).c_str(), "", 10 * i + 5, {});
  }
  KVO_ZONE& double_nom = zone_dans(s, "CONT", "V7", "B30", 90001, {});
  bool erreur = false;
  s.KVO_LISTER_ZONES_SECTION(erreur);
  EXPECT_TRUE(erreur);
  for (const int i : {0, 1234, 2999}) {
    const std::string c = "C" + std::to_string(i);
    EXPECT_EQ(s.zone_de_nom(c + "   "), s.zone_de_nom(c));
    ASSERT_NE(s.zone_de_nom(c), nullptr) << c;
    EXPECT_EQ(std::string(text::trim_right(s.zone_de_nom(c)->GET_NOM_ZONE())), c);
  }
  EXPECT_NE(s.zone_de_nom("V7"), &double_nom);
  EXPECT_EQ(s.zone_de_nom("V3000"), nullptr);
  EXPECT_EQ(KVO_GET_PT_NOM_ZONE_SECTION("S", "C1234"), s.zone_de_nom("C1234"));
}

TEST(SectionRecord, MaterialListFromProfilesAndFrameLosesItsMaterial) {
  // A frame whose profiles use S355, G5, S355, then a contour of B30.
  SectionsRun run("");
  KVO_SECTION& s = run.section("S");
  KVO_ZONE& cadre = zone_dans(s, "CHAR", "K", "S355", 1, {{0, 0}, {0, 1}});
  for (const char* m : {"S355", "G5", "S355"}) {
    KVO_PROFIL p;
    p.m_le_nom_materiau = text::fixed(m, 32);
    VECTOR_AJOUTER(static_cast<KVO_CHARPENTE&>(cadre).m_les_profils, p);
  }
  zone_dans(s, "CONT", "C", "B30", 10, {});
  s.KVO_LISTER_ZONES_SECTION(*std::make_unique<bool>(false));
  s.KVO_LISTER_MATERIAUX_SECTION();
  EXPECT_EQ(noms_materiaux(s), (std::vector<std::string>{"S355", "G5", "B30"}));
  EXPECT_EQ(std::string(text::trim_right(cadre.m_le_nom_materiau)), "N_R");
  EXPECT_EQ(cadre.m_le_numero_materiau_SC2, std::numeric_limits<std::int32_t>::max());
}

TEST(SectionRecord, ExtentOfASectionWithoutZones) {
  SectionsRun run("");
  KVO_SECTION& s = run.section("S");
  s.KVO_EMPRISE_SECTION();
  EXPECT_EQ(s.EMPRISE_Y, (std::array<double, 2>{0.0, 0.0}));
  EXPECT_EQ(s.EMPRISE_Z, (std::array<double, 2>{0.0, 0.0}));
}

// The extent is the section's own wherever it is drawn: a rectangle wholly
// beyond 1,000 m, on either side of the origin, with a bar of 20 mm whose
// drawn width (0.05 m in single precision) reaches past the concrete's side.
TEST(SectionRecord, ExtentOfAFarSection) {
  for (const double d : {5000.0, -5000.0, 1e6}) {
    SectionsRun run("");
    KVO_SECTION& s = run.section("LOIN");
    KVO_ZONE& c1 =
        zone_dans(s, "CONT", "C1", "B30", 101, {{d - 0.15, d - 0.25}, {d + 0.15, d - 0.25}, {d + 0.15, d + 0.25},
                                                 {d - 0.15, d + 0.25}});
    KVO_ZONE& inf = zone_dans(c1, "FERR", "INF", "HA500", 1, {{d + 0.15, d - 0.2}});
    inf.m_le_diametre = 0.020;
    finir({&inf, &c1});
    s.KVO_EMPRISE_SECTION();
    EXPECT_EQ(s.EMPRISE_Y, (std::array<double, 2>{d - 0.15, (d + 0.15) + static_cast<double>(0.05f) / 2.0})) << d;
    EXPECT_EQ(s.EMPRISE_Z, (std::array<double, 2>{d - 0.25, d + 0.25})) << d;
  }
}

// The principal material after a sequence of top-level zones (kind and
// material); "X" is a name no MATE block defined.
struct CasPrincipal {
  std::vector<std::pair<std::string, std::string>> zones;
  std::string attendu;
};

TEST(SectionRecord, PrincipalMaterialRule) {
  const std::vector<CasPrincipal> cas = {
      {{{"CHAR", "S355"}, {"CONT", "B30"}}, "B30"},
      {{{"CONT", "B30"}, {"CHAR", "S355"}}, "B30"},
      {{{"CONT", "B30"}, {"CONT", "B40"}}, "B40"},
      {{{"CONT", "B30"}, {"CONT", "G5"}}, "B30"},
      {{{"CONT", "G5"}, {"CONT", "B40"}}, "B40"},
      {{{"CHAR", "S355"}, {"CHAR", "G5"}}, "S355"},
      {{{"PREC", "T15"}, {"CHAR", "S355"}}, "S355"},
      {{{"PREC", "T15"}}, "N_R"},
      // A material not registered (already reported) changes nothing.
      {{{"CONT", "B30"}, {"CONT", "X"}}, "B30"},
  };
  for (const CasPrincipal& c : cas) {
    SectionsRun run("");
    KVO_SECTION& s = run.section("S");
    std::int32_t n = 0;
    for (const auto& [type, materiau] : c.zones) {
      ++n;
      s.mettre_a_jour_materiau_principal(zone_dans(s, type, "Z" + std::to_string(n), materiau, 10 * n, {}));
    }
    EXPECT_EQ(principal(s), c.attendu) << c.zones.front().second << " " << c.zones.back().second;
  }
}

TEST(SectionRecord, FramesWithMaterialsOnTheirProfilesOnlyTakeTheFirstListed) {
  SectionsRun run("");
  KVO_SECTION& s = run.section("S");
  KVO_ZONE& cadre = zone_dans(s, "CHAR", "K", "", 1, {{0, 0}, {0, 1}});
  KVO_PROFIL p;
  p.m_le_nom_materiau = text::fixed("S355", 32);
  VECTOR_AJOUTER(static_cast<KVO_CHARPENTE&>(cadre).m_les_profils, p);
  s.mettre_a_jour_materiau_principal(cadre);
  EXPECT_EQ(principal(s), "N_R");
  bool erreur = false;
  s.lister_zones_et_materiaux(erreur);
  EXPECT_EQ(principal(s), "S355");
}

TEST(SectionRecord, CopyRefersToItsOwnZones) {
  SectionsRun run("");
  const KVO_SECTION& s = poutre(run);
  const std::unique_ptr<KVO_ZONE_GENERALISEE> copie = s.clone();
  const auto& c = dynamic_cast<const KVO_SECTION&>(*copie);
  ASSERT_EQ(VECTOR_NOMBRE(c.TOUTES_LES_ZONES), 3);
  const KVO_ZONE* c1 = zone_de(c.TOUTES_LES_ZONES.element(3));
  const KVO_ZONE* inf = zone_de(c.TOUTES_LES_ZONES.element(1));
  EXPECT_EQ(c1, zone_de(c.m_les_sous_zones.element(1)));
  EXPECT_EQ(c1->m_la_section, &c);
  EXPECT_EQ(c1->m_la_zone_mere, &c);
  EXPECT_EQ(inf->m_la_section, &c);
  EXPECT_EQ(inf->m_la_zone_mere, c1);
}

// SECT blocks read from the data, each to its first error (or its end).
struct CasBloc {
  std::string donnees;
  std::vector<std::string> erreurs;
};

TEST(SectBlock, KeywordsAndTheirErrors) {
  const std::vector<CasBloc> cas = {
      {"SECT S1 TITR 'T' FIN_SECT FIN_", {" Erreur de commande :", "      - Aucune entite definie dans section"}},
      {"SECT S1 FIN_SECT FIN_",
       {" Erreur de commande :", "      - Titre: non renseigne(e)", "      - Aucune entite definie dans section"}},
      {"SECT S1 TITR 'T' TITR 'U' FIN_SECT FIN_",
       {" Erreur de commande :", "        - Repetition interdite du mot clef:TITR"}},
      {"SECT S1 TITR 'T' SYME X FIN_SECT FIN_",
       {" Erreur de commande :", "      -  Mot clef  X    incorrect dans ce contexte"}},
      {"SECT S1 TITR 'T' SYME Y SYME Z FIN_SECT FIN_",
       {" Erreur de commande :", "      - Repetition interdite du mot clef:SYME"}},
      {"SECT S1 TITR 'T' EVID V FIN_SECT FIN_",
       {" Erreur de commande :", "      -  Mot clef  EVID incorrect dans ce contexte"}},
      {"SECT S1 TITR 'T' FERR F FIN_SECT FIN_",
       {" Erreur de commande :", "      -  Mot clef  FERR incorrect dans ce contexte"}},
      {"SECT S1 TITR 'T' MORP NOEU 1 FIN_NOEU FIN_MORP FIN_SECT FIN_",
       {" Erreur de commande :", "      - Morphologie interdite car aucun contour n est defini"}},
      {"SECTION S1 TITRE 'T' SYMETRIE YZ FIN_SECTION FIN_",
       {" Erreur de commande :", "      - Aucune entite definie dans section"}},
  };
  for (const CasBloc& c : cas) {
    SectionsRun run(c.donnees);
    EXPECT_TRUE(run.lire()) << c.donnees;
    EXPECT_EQ(erreurs_section(run), c.erreurs) << c.donnees;
    ASSERT_NE(KVO_GET_PT_SECTION("S1"), nullptr) << c.donnees;
  }
}

TEST(SectBlock, SymmetryCodesAndTheirPlace) {
  SectionsRun run("SECT S1 TITR 'T' SYME YZ FIN_SECT FIN_");
  run.lire();
  EXPECT_EQ(KVO_GET_PT_SECTION("S1")->GET_SYMETRIE(), 3);

  // After a zone the code is stored and the place refused.
  SectionsRun apres("SYME Y FIN_SECT");
  KVO_SECTION& s = apres.section("S2");
  zone_racine(s, "CONT", "C");
  bool erreur = false;
  s.KVO_DECODER_SECTION(erreur);
  EXPECT_TRUE(erreur);
  EXPECT_EQ(s.GET_SYMETRIE(), 1);
  const std::vector<std::string> attendu = {" Erreur de commande :",
                                            "      - Cette option doit preceder la definition des zones"};
  EXPECT_EQ(erreurs_section(apres), attendu);
}

TEST(SectBlock, CablesAloneAreRefusedAtTheEnd) {
  SectionsRun run("TITR 'T' FIN_SECT");
  KVO_SECTION& s = run.section("S");
  zone_racine(s, "PREC", "Q");
  bool erreur = false;
  s.KVO_DECODER_SECTION(erreur);
  EXPECT_TRUE(erreur);
  const std::vector<std::string> fin = erreurs_section(run);
  ASSERT_FALSE(fin.empty());
  EXPECT_EQ(fin.back(), "      - Aucun contour ni charpente defini dans section");
}

TEST(SectBlock, SectionsNumberedInBlockOrderAndNameRepeated) {
  SectionsRun run("S1 TITR 'a' FIN_SECT S2 TITR 'b' FIN_SECT S1 TITR 'c' FIN_SECT");
  for (int i = 0; i < 2; ++i) {
    bool erreur = false;
    KVO_DECODER_CREER_SECTION(erreur);
    EXPECT_TRUE(erreur);
  }
  EXPECT_EQ(KVO_GET_NUMERO_SC2_SECTION("S1"), 1);
  EXPECT_EQ(KVO_GET_NUMERO_SC2_SECTION("S2"), 2);
  bool erreur = false;
  KVO_DECODER_CREER_SECTION(erreur);
  EXPECT_TRUE(erreur);
  // Each call has a flag of its own, so each report has its header.
  const std::vector<std::string> attendu = {" Erreur de commande :", "      - Aucune entite definie dans section",
                                            " Erreur de commande :", "      - Aucune entite definie dans section",
                                            " Erreur de commande :", "      -  La section S1 existe deja"};
  EXPECT_EQ(erreurs_section(run), attendu);
  EXPECT_EQ(VECTOR_NOMBRE(sections().LES_SECTIONS), 2);
}

TEST(SectBlock, RepeatedTopLevelZoneNameIsRefusedBeforeItsBlock) {
  SectionsRun run("C1 TITR 'x' FIN_CONT");
  KVO_SECTION& s = run.section("S");
  zone_racine(s, "CONT", "C1");
  bool erreur = false;
  s.KVO_DECODER_SOUS_SECTION("CONT", erreur);
  EXPECT_TRUE(erreur);
  EXPECT_EQ(VECTOR_NOMBRE(s.m_les_sous_zones), 1);
  const std::vector<std::string> attendu = {" Erreur de commande :", "      -  Cette zone existe deja"};
  EXPECT_EQ(erreurs_section(run), attendu);
}

TEST(SectBlock, TopLevelMarkAndProfileNumbersPerTree) {
  // A profile number may repeat in another top-level frame, not in the
  // same tree.
  SectionsRun run("");
  KVO_SECTION& s = run.section("S");
  KVO_ZONE& a = zone_dans(s, "CHAR", "A", "S355", 1, {{0, 0}, {0, 1}});
  KVO_ZONE& b = zone_dans(s, "CHAR", "B", "S355", 3, {{1, 0}, {1, 1}});
  EXPECT_TRUE(a.m_zone_premier_niveau);
  EXPECT_TRUE(b.m_zone_premier_niveau);
  KVO_PROFIL p;
  p.m_le_numero = 1;
  VECTOR_AJOUTER(static_cast<KVO_CHARPENTE&>(a).m_les_profils, p);
  bool erreur = false;
  b.KVO_CONTROLE_DUPLICATION_PROFIL(p, erreur);
  EXPECT_FALSE(erreur);
  a.KVO_CONTROLE_DUPLICATION_PROFIL(p, erreur);
  EXPECT_TRUE(erreur);
  const std::vector<std::string> attendu = {" Erreur de commande :", "      - le profil : 1 Existe deja dans la zone : A"};
  EXPECT_EQ(erreurs_section(run), attendu);
}

}  // namespace
}  // namespace kvo::testing
