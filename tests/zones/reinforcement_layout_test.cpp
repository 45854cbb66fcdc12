// The automatic layout of reinforcement on the faces of a contour, the
// contour's pass over its laid-out zones and the re-layout for a bar count:
// bar positions, measured spacings, messages and what the engine holds.
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "core/text.h"
#include "zones/reinforcement_layout.h"
#include "zones/shape_geometry.h"
#include "zones/shape_points.h"
#include "zones/zone_test_support.h"

namespace kvo::testing {
namespace {

// Cover and half bar of the defaults: 0.03 m in single precision and a
// 25 mm bar.
const double kCouverture25 = static_cast<double>(0.03f) + 0.0125;
const double kTolerance = 1e-12;
constexpr double kPiReinforcementLayout = std::numbers::pi;

struct BarreReinforcementLayout {
  double y;
  double z;
};

// The outline of a typed shape as the shape would number it (40001 on).
void contour_forme(KVO_ZONE& zone, const ShapeOutline& forme) {
  number_shape_points(section_de(zone), forme, zone.m_les_points);
}

ShapeOutline rectangle_reinforcement_layout(double haut, double larg) {
  RectangleAttributes a;
  a.haut = haut;
  a.larg = larg;
  return rectangle_outline(a);
}

// A contour C1 of B30 whose outline is given before its block, holding the
// reinforcement block(s) of the text.
struct Contour {
  Contour(const ShapeOutline& forme, const std::string& ferraillages,
          const std::function<void(KVO_ZONE&)>& plus = {})
      : run("CONT C1 TITR 't' MATE B30 " + ferraillages + " FIN_CONT") {
    lu = run.zone(erreur, [&](KVO_ZONE& z) {
      contour_forme(z, forme);
      if (plus) plus(z);
    });
  }
  KVO_FERRAILLAGE& ferraillage(const std::string& nom) {
    for (std::int32_t i = 1; i <= VECTOR_NOMBRE(lu->m_les_sous_zones); ++i) {
      KVO_ZONE* z = sous_zone(*lu, i);
      if (z->est(ZoneKind::Ferraillage) && text::trim_right(z->GET_NOM_ZONE()) == nom)
        return static_cast<KVO_FERRAILLAGE&>(*z);
    }
    ADD_FAILURE() << "no zone " << nom;
    return static_cast<KVO_FERRAILLAGE&>(*lu);
  }
  ZonesRun run;
  bool erreur = false;
  KVO_ZONE* lu = nullptr;
};

std::string ferr(const std::string& nom, const std::string& options) {
  return "FERR " + nom + " TITR 'f' MATE HA500 " + options + " FIN_FERR";
}

std::vector<BarreReinforcementLayout> barres(const KVO_ZONE& zone) {
  std::vector<BarreReinforcementLayout> b;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(zone.m_les_points); ++i) {
    const KVO_POINT p = KVO_CP_POINT(*zone.m_les_points.element(i));
    b.push_back({p.m_le_y, p.m_le_z});
  }
  return b;
}

void attendre_barres(const KVO_ZONE& zone, const std::vector<BarreReinforcementLayout>& attendues, const std::string& cas) {
  const std::vector<BarreReinforcementLayout> lues = barres(zone);
  ASSERT_EQ(lues.size(), attendues.size()) << cas;
  for (std::size_t i = 0; i < lues.size(); ++i) {
    EXPECT_NEAR(lues[i].y, attendues[i].y, kTolerance) << cas << " bar " << i + 1;
    EXPECT_NEAR(lues[i].z, attendues[i].z, kTolerance) << cas << " bar " << i + 1;
  }
}

std::int32_t points_section() {
  std::int32_t zones = 0;
  std::int32_t points = 0;
  std::int32_t etats = 0;
  SC2_STATUT s;
  SC2_LIRE_SECTION(1, zones, points, etats, s);
  return points;
}

TEST(ReinforcementLayout, BarsOnTheFacesOfARectangle) {
  // RECT HAUT 0.5 LARG 0.3; corner bars at cover + d/2 from both edges.
  const double y = 0.15 - kCouverture25;
  const double z = 0.25 - kCouverture25;
  // Side lines of 2 z split into three spacings (2 z / 2 > 0.2).
  const double t = z - 2.0 * z / 3.0;
  struct Cas {
    std::string options;
    std::vector<BarreReinforcementLayout> attendues;
    double longueur;
  };
  const std::vector<Cas> cas = {
      {"OPTI DISP SUPE STRI FIN_OPTI", {{y, z}, {0, z}, {-y, z}}, 2 * y},
      {"OPTI DISP PERI STRI FIN_OPTI",
       {{y, z}, {0, z}, {-y, z}, {-y, t}, {-y, -t}, {-y, -z}, {0, -z}, {y, -z}, {y, -t}, {y, t}},
       4 * y + 4 * z},
      {"OPTI DISP LATE STRI FIN_OPTI", {{y, -t}, {y, t}, {-y, t}, {-y, -t}}, 4 * z},
      {"OPTI DISP INFE STRI ENRO 40 E_MA 0.15 SELE P_20 FIN_SELE FIN_OPTI",
       {{-0.1, -0.2}, {0, -0.2}, {0.1, -0.2}},
       0.2},
  };
  for (const Cas& c : cas) {
    Contour k(rectangle_reinforcement_layout(0.5, 0.3), ferr("F1", c.options));
    EXPECT_FALSE(k.erreur) << c.options << "\n" << k.run.console();
    const KVO_FERRAILLAGE& f = k.ferraillage("F1");
    attendre_barres(f, c.attendues, c.options);
    EXPECT_NEAR(f.LONGUEUR_FERRAILLEE, c.longueur, kTolerance) << c.options;
    // Numbered after the four corners of the outline.
    EXPECT_EQ(KVO_CP_POINT(*f.m_les_points.element(1)).m_le_numero, 40005) << c.options;
    const ZoneLue moteur = zone_moteur(f.GET_NUMERO_ZONE_SC2());
    EXPECT_EQ(moteur.type, 1004) << c.options;
    EXPECT_EQ(moteur.points, static_cast<std::int32_t>(c.attendues.size())) << c.options;
  }
}

TEST(ReinforcementLayout, MeasuredSpacingsAndTheirWarning) {
  struct Cas {
    std::string options;
    double maxi, mini, moyen;
    bool avertissement;
  };
  // Upper line of 0.215 m: two spacings of 0.1075. Periphery: five short
  // spacings (0.1075) and four of the side thirds (0.415 / 3), mean over 9.
  const double court = 0.3 - 2 * kCouverture25;
  const double tiers = (0.5 - 2 * kCouverture25) / 3;
  const std::vector<Cas> cas = {
      {"OPTI DISP SUPE STRI FIN_OPTI", court / 2, court / 2, court / 2, false},
      {"OPTI DISP PERI STRI FIN_OPTI", tiers, court / 2, (5 * court / 2 + 4 * tiers) / 9, false},
      {"OPTI DISP PERI STRI E_MI 0.12 FIN_OPTI", tiers, court / 2, (5 * court / 2 + 4 * tiers) / 9, true},
  };
  for (const Cas& c : cas) {
    Contour k(rectangle_reinforcement_layout(0.5, 0.3), ferr("F1", c.options));
    EXPECT_FALSE(k.erreur) << c.options;
    const KVO_FERRAILLAGE& f = k.ferraillage("F1");
    EXPECT_NEAR(f.ESPACEMENT_MAX_EFFECTIF, c.maxi, kTolerance) << c.options;
    EXPECT_NEAR(f.ESPACEMENT_MIN_EFFECTIF, c.mini, kTolerance) << c.options;
    EXPECT_NEAR(f.ESPACEMENT_MOYEN_EFFECTIF, c.moyen, kTolerance) << c.options;
    EXPECT_EQ(VECTOR_NOMBRE(f.m_les_points), c.options.find("PERI") != std::string::npos ? 10 : 3) << c.options;
    const std::vector<std::string> lignes_avertissement = {
        " ATTENTION  - Espacements max ou min non verifies :", "  - Espacement max effectif : 0.13833",
        "  - Espacement min effectif : 0.10750", "  - Ecartement_aciers_max   : 0.20000",
        "  - Ecartement_aciers_min   : 0.12000"};
    for (const std::string& l : lignes_avertissement)
      EXPECT_EQ(ecrit(k.run, l), c.avertissement) << c.options << " / " << l << "\n" << k.run.console();
  }
}

TEST(ReinforcementLayout, EngineMatterOfABar) {
  Contour k(rectangle_reinforcement_layout(0.5, 0.3), ferr("F1", "OPTI DISP SUPE STRI FIN_OPTI"));
  const ZoneLue moteur = zone_moteur(k.ferraillage("F1").GET_NUMERO_ZONE_SC2());
  // pi in single precision times d^2 / 4 for one 25 mm bar.
  EXPECT_DOUBLE_EQ(moteur.matiere, kPiSimple * 0.025 * 0.025 / 4.0);
  EXPECT_NEAR(moteur.matiere, 4.908738657832146e-4, 1e-15);
}

// The layout called on a contour built by hand, with a clear flag.
struct Direct {
  explicit Direct(const ShapeOutline& forme) : run("") {
    contour = &zone_racine(run.section, "CONT", "C1");
    contour_forme(*contour, forme);
    bool e = false;
    zone = static_cast<KVO_FERRAILLAGE*>(contour->KVO_CREER_SOUS_ZONE("FERR", "F1", e));
  }
  ZonesRun run;
  KVO_ZONE* contour = nullptr;
  KVO_FERRAILLAGE* zone = nullptr;
  bool erreur = false;
};

TEST(ReinforcementLayout, ClockwiseRectangle) {
  ShapeOutline horaire = rectangle_reinforcement_layout(0.5, 0.3);
  std::swap(horaire[1], horaire[3]);
  {
    Direct d(horaire);
    d.zone->m_la_disposition = 2;
    d.zone->KVO_TRAITER_FERRAILLAGE_AUTOMATIQUE(*d.contour, d.erreur);
    EXPECT_TRUE(d.erreur);
    EXPECT_TRUE(ecrit(d.run, "     -  Aucun cote du contour detecte en face supérieure")) << d.run.console();
    EXPECT_EQ(VECTOR_NOMBRE(d.zone->m_les_points), 0);
  }
  {
    Direct d(horaire);
    d.zone->m_la_disposition = 3;
    d.zone->KVO_TRAITER_FERRAILLAGE_AUTOMATIQUE(*d.contour, d.erreur);
    // The top edge is found by its position, but the corner bisectors point
    // out of a clockwise outline: the line would lie above the top edge, at
    // 0.25 + c, out of the concrete. Refused before any bar is laid.
    EXPECT_TRUE(d.erreur);
    EXPECT_TRUE(ecrit(d.run, "     - Ferraillage automatique : barres hors du contour dans la zone : F1"))
        << d.run.console();
    EXPECT_EQ(VECTOR_NOMBRE(d.zone->m_les_points), 0);
  }
}

TEST(ReinforcementLayout, LayoutFaults) {
  struct Cas {
    std::string nom;
    ShapeOutline forme;
    std::int32_t disposition;
    double espacement_mini;  // not given: the default
    std::string message;     // empty: accepted
    std::size_t barres;
  };
  const std::vector<Cas> cas = {
      // Side lines of 0.165 m without end bars hold no bar at all.
      {"empty", rectangle_reinforcement_layout(0.25, 0.3), 6, HUGE_NON_RENSEIGNE<double>,
       "     - Ferraillage automatique : aucune barre disposee dans la zone : F1", 0},
      // Top line of 0.165 m, shorter than both bounds.
      {"bounds", rectangle_reinforcement_layout(0.5, 0.25), 2, 0.3, "     -  Valeur de l'espacement min superieure a l espacement max", 0},
      // Top line of 0.015 m: its start bar only.
      {"narrow", rectangle_reinforcement_layout(0.5, 0.1), 2, HUGE_NON_RENSEIGNE<double>, "", 1},
  };
  for (const Cas& c : cas) {
    Direct d(c.forme);
    d.zone->m_la_disposition = c.disposition;
    d.zone->m_l_espacement_mini = c.espacement_mini;
    d.zone->KVO_TRAITER_FERRAILLAGE_AUTOMATIQUE(*d.contour, d.erreur);
    EXPECT_EQ(d.erreur, !c.message.empty()) << c.nom << "\n" << d.run.console();
    if (!c.message.empty()) {
      EXPECT_TRUE(ecrit(d.run, c.message)) << c.nom << "\n" << d.run.console();
    }
    EXPECT_EQ(barres(*d.zone).size(), c.barres) << c.nom;
    if (c.nom == "narrow") {
      EXPECT_EQ(d.zone->ESPACEMENT_MOYEN_EFFECTIF, 0.0);
      EXPECT_EQ(d.run.console().find("ATTENTION"), std::string::npos) << d.run.console();
    }
  }
}

TEST(ReinforcementLayout, FacesThatCannotHoldTheBarsLayNone) {
  // A 0.30 x 0.50 m rectangle_reinforcement_layout, bars of 25 mm (default selection): the
  // bottom line runs 0.215 m and takes 3 bars 0.1075 m apart.
  const std::string serre = "     - Ferraillage automatique : barres plus serrees que leur largeur dans la zone : F1";
  const std::string dehors = "     - Ferraillage automatique : barres hors du contour dans la zone : F1";
  const std::string lits = "     - Ferraillage automatique : lits distants de moins d un diametre dans la zone : F1";
  struct Cas {
    std::string nom;
    std::function<void(KVO_FERRAILLAGE&)> options;
    std::string message;  // empty: laid
    std::size_t barres;
  };
  const std::vector<Cas> cas = {
      // Groups of 3 reach 0.1325 + 0.0125 m from the axis, within the 0.15 m.
      {"groups of 3", [](KVO_FERRAILLAGE& f) { f.m_le_nombre_barres_groupe = 3; }, "", 3},
      // Groups of 4 (0.1 m wide) are apart, but their outer bars reach
      // 0.145 + 0.0125 m from the axis, beyond the side.
      {"groups of 4", [](KVO_FERRAILLAGE& f) { f.m_le_nombre_barres_groupe = 4; }, dehors, 0},
      // 5 x 0.025 = 0.125 m wide groups 0.1075 m apart.
      {"groups of 5", [](KVO_FERRAILLAGE& f) { f.m_le_nombre_barres_groupe = 5; }, serre, 0},
      {"groups of 2^31 - 1", [](KVO_FERRAILLAGE& f) { f.m_le_nombre_barres_groupe = 2147483647; }, serre, 0},
      // Largest spacing 1 micrometre: the count is never laid.
      {"spacing below a bar",
       [](KVO_FERRAILLAGE& f) {
         f.m_l_espacement_maxi = 1e-6;
         f.m_l_espacement_mini = 1e-7;
       },
       serre, 0},
      {"cover of 1 m", [](KVO_FERRAILLAGE& f) { f.m_l_enrobage = 1.0; }, dehors, 0},
      // The 0.5 m height holds 11 layers 40 mm apart above the bottom one.
      {"12 layers",
       [](KVO_FERRAILLAGE& f) {
         f.m_le_nombre_lits_maxi = 12;
         f.m_la_distance_lits = 0.04;
       },
       "", 36},
      {"13 layers",
       [](KVO_FERRAILLAGE& f) {
         f.m_le_nombre_lits_maxi = 13;
         f.m_la_distance_lits = 0.04;
       },
       dehors, 0},
      {"a billion layers",
       [](KVO_FERRAILLAGE& f) {
         f.m_le_nombre_lits_maxi = 1000000000;
         f.m_la_distance_lits = 0.04;
       },
       dehors, 0},
      {"layers 20 mm apart",
       [](KVO_FERRAILLAGE& f) {
         f.m_le_nombre_lits_maxi = 2;
         f.m_la_distance_lits = 0.02;
       },
       lits, 0},
  };
  for (const Cas& c : cas) {
    Direct d(rectangle_reinforcement_layout(0.5, 0.3));
    d.zone->m_la_disposition = 4;
    c.options(*d.zone);
    d.zone->KVO_TRAITER_FERRAILLAGE_AUTOMATIQUE(*d.contour, d.erreur);
    EXPECT_EQ(d.erreur, !c.message.empty()) << c.nom << "\n" << d.run.console();
    if (!c.message.empty()) {
      EXPECT_TRUE(ecrit(d.run, c.message)) << c.nom << "\n" << d.run.console();
    }
    EXPECT_EQ(barres(*d.zone).size(), c.barres) << c.nom;
  }
}

TEST(ReinforcementLayout, BarsAroundAVoidStayInTheConcrete) {
  // PERI PARO with 25 mm bars in a square holding a void of 0.4 x 0.4 m:
  // the outer bars lie at cover + 0.0125 m inside the outer edges, the bars
  // of the void as far outside its edges.
  const std::string serre = "     - Ferraillage automatique : barres plus serrees que leur largeur dans la zone : F1";
  const std::string dehors = "     - Ferraillage automatique : barres hors du contour dans la zone : F1";
  struct Cas {
    double cote;
    double enrobage;
    std::string message;  // empty: laid
  };
  const std::vector<Cas> cas = {
      // Walls of 0.2 m: the two rings of bars 0.115 m apart.
      {0.8, 0.03, ""},
      // Cover of 0.2 m: the outer bars, 0.1875 m from the centre, fall in
      // the void.
      {0.8, 0.2, dehors},
      // Walls of 0.1 m: rings at 0.2575 and 0.2425 m from the centre, bars
      // 15 mm apart over each other.
      {0.6, 0.03, serre},
  };
  for (const Cas& c : cas) {
    Direct d(rectangle_reinforcement_layout(c.cote, c.cote));
    bool e = false;
    KVO_ZONE* vide = d.contour->KVO_CREER_SOUS_ZONE("EVID", "V1", e);
    ajouter_points(*vide, 101, {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}});
    d.zone->m_la_disposition = 9;
    d.zone->m_l_enrobage = c.enrobage;
    d.zone->KVO_TRAITER_FERRAILLAGE_AUTOMATIQUE(*d.contour, d.erreur);
    const std::string nom = std::to_string(c.cote) + " " + std::to_string(c.enrobage);
    EXPECT_EQ(d.erreur, !c.message.empty()) << nom << "\n" << d.run.console();
    if (c.message.empty()) {
      EXPECT_GT(barres(*d.zone).size(), 8u) << nom;
    } else {
      EXPECT_TRUE(ecrit(d.run, c.message)) << nom << "\n" << d.run.console();
      EXPECT_EQ(barres(*d.zone).size(), 0u) << nom;
    }
  }
}

TEST(ReinforcementContourPass, ExplicitLayerCountBeyondTheFace) {
  // LITS SUPE with 20 mm bars on a 0.30 m wide rectangle_reinforcement_layout: the line runs
  // 0.30 - 2 x 0.04 = 0.22 m. 12 bars are 0.02 m apart (touching); 13 are
  // not: refused as a data error before the layer is laid again.
  for (const std::int32_t nombre : {12, 13, 1000000}) {
    Contour k(rectangle_reinforcement_layout(0.5, 0.3),
              ferr("F1", "DIAM 20 LITS SUPE 1 NOMB " + std::to_string(nombre) + " FIN_LITS"));
    EXPECT_EQ(k.erreur, nombre > 12) << nombre << "\n" << k.run.console();
    if (nombre > 12) {
      EXPECT_TRUE(ecrit(k.run, "     - Ferraillage automatique : barres plus serrees que leur largeur dans la zone : F1"))
          << k.run.console();
    } else {
      EXPECT_EQ(VECTOR_NOMBRE(k.ferraillage("F1").m_les_points), 12);
    }
  }
}

TEST(ReinforcementLayout, EmptyLayoutNeverReachesTheEngine) {
  Contour k(rectangle_reinforcement_layout(0.25, 0.3), ferr("F1", "OPTI DISP LATE STRI FIN_OPTI"));
  EXPECT_TRUE(k.erreur);
  EXPECT_TRUE(ecrit(k.run, "     - Ferraillage automatique : aucune barre disposee dans la zone : F1"))
      << k.run.console();
  // The contour alone.
  EXPECT_EQ(nombre_zones_moteur(), 1);
}

TEST(ReinforcementLayout, WallsOfABoxSection) {
  // REC_ HAUT 1 LARG 0.6 EP_S 0.2 EP_I 0.15 EP_L 0.1.
  HollowRectangleAttributes a;
  a.haut = 1;
  a.larg = 0.6;
  a.ep_s = 0.2;
  a.ep_i = 0.15;
  a.ep_l = 0.1;
  const ShapeOutlines formes = hollow_rectangle_outlines(a);
  Contour k(formes.contour, ferr("F1", "OPTI DISP SUPE PARO FIN_OPTI"), [&](KVO_ZONE& z) {
    bool e = false;
    KVO_ZONE* vide = z.KVO_CREER_SOUS_ZONE("EVID", "C1_E", e);
    contour_forme(*vide, formes.evidement);
  });
  EXPECT_FALSE(k.erreur) << k.run.console();
  const double c = kCouverture25;
  // Outer top line 0.6 - 2c in three spacings; the void's top line
  // 0.4 + 2c in three spacings, above the void.
  const double ye = 0.3 - c;
  const double yv = 0.2 + c;
  attendre_barres(k.ferraillage("F1"),
                  {{ye, -c}, {ye / 3, -c}, {-ye / 3, -c}, {-ye, -c},
                   {yv, -0.2 + c}, {yv / 3, -0.2 + c}, {-yv / 3, -0.2 + c}, {-yv, -0.2 + c}},
                  "REC_");
  const KVO_FERRAILLAGE& f = k.ferraillage("F1");
  EXPECT_NEAR(f.ESPACEMENT_MAX_EFFECTIF, 2 * ye / 3, kTolerance);
  EXPECT_NEAR(f.ESPACEMENT_MIN_EFFECTIF, 2 * yv / 3, kTolerance);
  EXPECT_NEAR(f.ESPACEMENT_MOYEN_EFFECTIF, (ye + yv) / 3, kTolerance);
}

// A circle of 24 points from half a step on: its sides at angle 0 and pi
// cross the mid-height, so both lateral faces exist.
ShapeOutline cercle_decale(double diametre) {
  ShapeOutline points;
  for (int k = 0; k < 24; ++k) {
    const double a = (k + 0.5) * 2 * kPiReinforcementLayout / 24;
    points.push_back({diametre / 2 * std::cos(a), diametre / 2 * std::sin(a)});
  }
  return points;
}

TEST(ReinforcementLayout, RingsOfACircle) {
  // CIRC DIAM 0.5 with 16 mm bars: a ring of Db = 0.5 - 2 (c + 0.008).
  const double db = 0.5 - 2 * (static_cast<double>(0.03f) + 0.008);
  const std::int32_t attendues = static_cast<std::int32_t>(std::ceil(kPiReinforcementLayout * db / static_cast<double>(0.2f)));
  ASSERT_EQ(attendues, 7);
  struct Cas {
    std::string disposition;
    ShapeOutline forme;
  };
  const std::vector<Cas> cas = {
      {"PERI STRI", circle_outline(0.5, 25)},
      // Laid once, although both sides call for the rings.
      {"LATE STRI", cercle_decale(0.5)},
  };
  for (const Cas& c : cas) {
    Contour k(c.forme, ferr("F1", "OPTI DISP " + c.disposition + " SELE P_16 FIN_SELE FIN_OPTI"),
              [](KVO_ZONE& z) { z.m_le_diametre = 0.5; });
    EXPECT_FALSE(k.erreur) << c.disposition << "\n" << k.run.console();
    const KVO_FERRAILLAGE& f = k.ferraillage("F1");
    ASSERT_EQ(VECTOR_NOMBRE(f.m_les_points), attendues) << c.disposition;
    const std::vector<BarreReinforcementLayout> b = barres(f);
    EXPECT_NEAR(b[0].y, db / 2, kTolerance) << c.disposition;
    EXPECT_NEAR(b[0].z, 0.0, kTolerance) << c.disposition;
    for (const BarreReinforcementLayout& p : b) EXPECT_NEAR(std::hypot(p.y, p.z), db / 2, 1e-12) << c.disposition;
    EXPECT_NEAR(f.LONGUEUR_FERRAILLEE, kPiReinforcementLayout * db, 1e-12) << c.disposition;
  }
}

TEST(ReinforcementLayout, SlopedBottomsOfContoursAAndB) {
  struct Cas {
    std::string nom;
    ShapeOutline forme;
    std::size_t barres;
  };
  const std::vector<Cas> cas = {
      {"A", {{0, 0}, {1, 0.1}, {2, 0.2}, {2, 1}, {0, 1}}, 11},
      {"B", {{0, 0}, {0.3, 0.1}, {0.9, 0.3}, {0.9, 1}, {0, 1}}, 7},
  };
  for (const Cas& c : cas) {
    Contour k(c.forme, ferr("F1", "OPTI DISP INFE STRI FIN_OPTI"));
    EXPECT_FALSE(k.erreur) << c.nom << "\n" << k.run.console();
    const std::vector<BarreReinforcementLayout> b = barres(k.ferraillage("F1"));
    ASSERT_EQ(b.size(), c.barres) << c.nom;
    // The bottom is one straight line z = a y through the origin.
    const double pente = c.forme[1].z / c.forme[1].y;
    for (const BarreReinforcementLayout& p : b) {
      ASSERT_TRUE(std::isfinite(p.y) && std::isfinite(p.z)) << c.nom;
      const double distance = (p.z - pente * p.y) / std::sqrt(1 + pente * pente);
      EXPECT_NEAR(distance, kCouverture25, 1e-9) << c.nom;
    }
  }
}

TEST(ReinforcementContourPass, ExplicitLayerLaidAgainForItsCount) {
  // LITS SUPE 1 NOMB 4 DIAM 16: line of 0.3 - 2 (c + 0.008).
  const double c = static_cast<double>(0.03f) + 0.008;
  const double y = 0.15 - c;
  const double z = 0.25 - c;
  Contour k(rectangle_reinforcement_layout(0.5, 0.3), ferr("F1", "DIAM 16 LITS SUPE 1 NOMB 4 FIN_LITS"));
  EXPECT_FALSE(k.erreur) << k.run.console();
  const KVO_FERRAILLAGE& f = k.ferraillage("F1");
  attendre_barres(f, {{y, z}, {y / 3, z}, {-y / 3, z}, {-y, z}}, "NOMB 4");
  std::int32_t numero = 40008;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(f.m_les_points); ++i)
    EXPECT_EQ(KVO_CP_POINT(*f.m_les_points.element(i)).m_le_numero, numero++);
  EXPECT_NEAR(f.LONGUEUR_FERRAILLEE, 2 * y, kTolerance);
  EXPECT_EQ(zone_moteur(f.GET_NUMERO_ZONE_SC2()).points, 4);
  // The outline's 4 points and the 4 bars: the first 3 bars are gone.
  EXPECT_EQ(points_section(), 8);
  EXPECT_EQ(nombre_zones_moteur(), 2);
}

// The bars of a zone laid again on its contour with its points put
// elsewhere (the contour as its words give it): the same laying, on copies,
// so that nothing of the zone, the section's numbering or the engine moves.
// LITS SUPE 1 NOMB 4 DIAM 16 on RECT HAUT 0.5 LARG 0.3 (c = cover + 8 mm):
// the top line from y = 0.15 - c to -(0.15 - c) at z = 0.25 - c, 4 bars.
TEST(ReinforcementContourPass, BarsLaidAgainOnTheContourPutElsewhere) {
  const double c = static_cast<double>(0.03f) + 0.008;
  struct Cas {
    std::string nom;
    std::function<std::array<double, 2>(double, double)> deplacer;
    std::vector<BarreReinforcementLayout> attendues;
  };
  const double y = 0.15 - c;
  const double z = 0.25 - c;
  const std::vector<Cas> cas{
      // Nothing moved: the bars where the zone holds them.
      {"in place", [](double a, double b) { return std::array<double, 2>{a, b}; },
       {{y, z}, {y / 3, z}, {-y / 3, z}, {-y, z}}},
      // Carried whole far away: the bars carried with it.
      {"carried", [](double a, double b) { return std::array<double, 2>{a + 1000.0, b - 7.0}; },
       {{1000.0 + y, z - 7.0}, {1000.0 + y / 3, z - 7.0}, {1000.0 - y / 3, z - 7.0}, {1000.0 - y, z - 7.0}}},
      // Its right side 0.1 m further (0.4 wide): the line from 0.25 - c to
      // -(0.15 - c), 0.4 - 2 c long, its 4 bars a third of it apart.
      {"widened", [](double a, double b) { return std::array<double, 2>{a > 0.0 ? a + 0.1 : a, b}; },
       {{0.25 - c, z},
        {0.25 - c - (0.4 - 2 * c) / 3, z},
        {0.25 - c - 2 * (0.4 - 2 * c) / 3, z},
        {-y, z}}},
  };
  for (const Cas& k : cas) {
    Contour contour(rectangle_reinforcement_layout(0.5, 0.3), ferr("F1", "DIAM 16 LITS SUPE 1 NOMB 4 FIN_LITS"));
    ASSERT_FALSE(contour.erreur) << contour.run.console();
    const KVO_FERRAILLAGE& f = contour.ferraillage("F1");
    const std::vector<BarreReinforcementLayout> avant = barres(f);
    const std::int32_t numero_genere = contour.run.section.GET_NUMERO_COURANT_POINT_ZONE_TYPE();
    const std::int32_t numero_moteur = contour.run.section.GET_NUMERO_COURANT_POINT_SECTION_SC2();
    std::map<std::int32_t, std::array<double, 2>> places;
    for (std::int32_t i = 1; i <= VECTOR_NOMBRE(contour.lu->m_les_points); ++i) {
      const KVO_POINT p = KVO_CP_POINT(*contour.lu->m_les_points.element(i));
      places[p.m_le_numero_sc2] = k.deplacer(p.m_le_y, p.m_le_z);
    }
    const auto reposees = barres_reposees(f, [&](std::int32_t numero) -> std::optional<std::array<double, 2>> {
      const auto it = places.find(numero);
      if (it == places.end()) return std::nullopt;
      return it->second;
    });
    ASSERT_TRUE(reposees.has_value()) << k.nom;
    ASSERT_EQ(reposees->size(), k.attendues.size()) << k.nom;
    for (std::size_t i = 0; i < k.attendues.size(); ++i) {
      EXPECT_NEAR((*reposees)[i][0], k.attendues[i].y, 1e-9) << k.nom << " bar " << i + 1;
      EXPECT_NEAR((*reposees)[i][1], k.attendues[i].z, 1e-9) << k.nom << " bar " << i + 1;
    }
    // The zone, the section's numbering and the engine as they were.
    const std::vector<BarreReinforcementLayout> apres = barres(f);
    ASSERT_EQ(apres.size(), avant.size()) << k.nom;
    for (std::size_t i = 0; i < avant.size(); ++i) {
      EXPECT_EQ(apres[i].y, avant[i].y) << k.nom;
      EXPECT_EQ(apres[i].z, avant[i].z) << k.nom;
    }
    EXPECT_EQ(contour.run.section.GET_NUMERO_COURANT_POINT_ZONE_TYPE(), numero_genere) << k.nom;
    EXPECT_EQ(contour.run.section.GET_NUMERO_COURANT_POINT_SECTION_SC2(), numero_moteur) << k.nom;
    EXPECT_EQ(points_section(), 8) << k.nom;
    EXPECT_EQ(contour.run.console().find("ATTENTION"), std::string::npos) << k.nom << contour.run.console();
  }
}

// A laying whose count the spacing sets: on a contour put 3 m wide it lays
// more bars than the zone holds, which cannot be paired with them.
TEST(ReinforcementContourPass, AnotherCountLaidAgainIsNone) {
  Contour contour(rectangle_reinforcement_layout(0.5, 0.3), ferr("F1", "OPTI DISP SUPE STRI FIN_OPTI"));
  ASSERT_FALSE(contour.erreur) << contour.run.console();
  const KVO_FERRAILLAGE& f = contour.ferraillage("F1");
  std::map<std::int32_t, std::array<double, 2>> places;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(contour.lu->m_les_points); ++i) {
    const KVO_POINT p = KVO_CP_POINT(*contour.lu->m_les_points.element(i));
    places[p.m_le_numero_sc2] = {p.m_le_y * 10.0, p.m_le_z};
  }
  EXPECT_FALSE(barres_reposees(f, [&](std::int32_t numero) -> std::optional<std::array<double, 2>> {
                 return places.at(numero);
               }).has_value());
  // Laid as they were, they pair.
  EXPECT_TRUE(barres_reposees(f, [](std::int32_t) -> std::optional<std::array<double, 2>> { return std::nullopt; })
                  .has_value());
}

TEST(ReinforcementContourPass, RefusedDispositions) {
  struct Cas {
    std::string ferraillages;
    std::string message;
    std::vector<std::int32_t> barres;  // per zone F1, F2
  };
  const std::string incompatibles = "     -  Les dispositions de ferraillage automatique sont incompatibles";
  const std::vector<Cas> cas = {
      {ferr("F1", "DIAM 16 LITS SUPE 1 NOMB 1 FIN_LITS"),
       "     - definition du lit explicite avec une seule armature interdite",
       {3}},
      {ferr("F1", "DIAM 16 LITS SUPE 1 NOMB 3 FIN_LITS") + "\n" + ferr("F2", "OPTI DISP SUPE PARO FIN_OPTI"),
       "     - repetiton du mode de ferraillage: Superieur",
       {3, 0}},
      {ferr("F1", "OPTI DISP SUPE STRI FIN_OPTI") + "\n" + ferr("F2", "OPTI DISP PERI STRI FIN_OPTI"), incompatibles,
       {3, 10}},
      {ferr("F1", "OPTI DISP LATE STRI FIN_OPTI") + "\n" + ferr("F2", "OPTI DISP PERI STRI FIN_OPTI"),
       "     -  Les dispositions  ferraillage automatique sont incompatibles",
       {4, 10}},
      {ferr("F1", "OPTI DISP PERI STRI FIN_OPTI") + "\n" + ferr("F2", "OPTI DISP PERI PARO FIN_OPTI"), incompatibles,
       {10, 10}},
      {ferr("F1", "OPTI DISP SUPE STRI FIN_OPTI") + "\n" + ferr("F2", "OPTI DISP INFE STRI FIN_OPTI") + " " +
           ferr("F3", "OPTI DISP LATE STRI FIN_OPTI"),
       "",
       {3, 3, 4}},
  };
  for (const Cas& c : cas) {
    Contour k(rectangle_reinforcement_layout(0.5, 0.3), c.ferraillages);
    EXPECT_EQ(k.erreur, !c.message.empty()) << c.ferraillages << "\n" << k.run.console();
    if (!c.message.empty()) {
      EXPECT_TRUE(ecrit(k.run, c.message)) << c.ferraillages << "\n" << k.run.console();
    }
    for (std::size_t i = 0; i < c.barres.size(); ++i)
      EXPECT_EQ(VECTOR_NOMBRE(k.ferraillage("F" + std::to_string(i + 1)).m_les_points), c.barres[i])
          << c.ferraillages << " F" << i + 1;
  }
}

TEST(ReinforcementRelayout, BarCounts) {
  const double y = 0.15 - kCouverture25;
  const double z = 0.25 - kCouverture25;
  struct Cas {
    std::int32_t n;
    std::vector<BarreReinforcementLayout> attendues;
    bool succes;
  };
  const std::vector<Cas> cas = {
      {5, {{y, z}, {y / 2, z}, {0, z}, {-y / 2, z}, {-y, z}}, true},
      // One spacing of 0.215 m, above the largest of 0.2 m.
      {2, {{y, z}, {-y, z}}, false},
  };
  for (const Cas& c : cas) {
    Contour k(rectangle_reinforcement_layout(0.5, 0.3), ferr("F1", "OPTI DISP SUPE STRI FIN_OPTI"));
    KVO_FERRAILLAGE& f = k.ferraillage("F1");
    bool succes = false;
    f.KVO_MODIFIER_FERRAILLAGE_AUTOMATIQUE(c.n, succes);
    attendre_barres(f, c.attendues, "n " + std::to_string(c.n));
    EXPECT_EQ(succes, c.succes) << c.n;
    EXPECT_EQ(zone_moteur(f.GET_NUMERO_ZONE_SC2()).points, static_cast<std::int32_t>(c.attendues.size()));
    EXPECT_EQ(points_section(), 4 + static_cast<std::int32_t>(c.attendues.size())) << c.n;
  }
}

TEST(ReinforcementRelayout, SuccessiveCallsLeaveNoOldPoint) {
  Contour k(rectangle_reinforcement_layout(0.5, 0.3), ferr("F1", "OPTI DISP PERI STRI FIN_OPTI"));
  KVO_FERRAILLAGE& f = k.ferraillage("F1");
  for (const std::int32_t n : {12, 4}) {
    bool succes = false;
    f.KVO_MODIFIER_FERRAILLAGE_AUTOMATIQUE(n, succes);
    const std::int32_t barres_zone = VECTOR_NOMBRE(f.m_les_points);
    EXPECT_EQ(zone_moteur(f.GET_NUMERO_ZONE_SC2()).points, barres_zone) << n;
    EXPECT_EQ(points_section(), 4 + barres_zone) << n;
  }
}

TEST(ReinforcementRelayout, BelowTheSmallestSpacing) {
  // Top line of 0.115 m (RECT LARG 0.2) with 5 bars: 0.02875 m apart,
  // below 0.05: laid all the same, success false.
  const double y = 0.1 - kCouverture25;
  const double z = 0.25 - kCouverture25;
  Contour k(rectangle_reinforcement_layout(0.5, 0.2), ferr("F1", "OPTI DISP SUPE STRI FIN_OPTI"));
  KVO_FERRAILLAGE& f = k.ferraillage("F1");
  bool succes = true;
  f.KVO_MODIFIER_FERRAILLAGE_AUTOMATIQUE(5, succes);
  EXPECT_FALSE(succes);
  attendre_barres(f, {{y, z}, {y / 2, z}, {0, z}, {-y / 2, z}, {-y, z}}, "short");
}

// A design may ask for more bars than the faces hold side by side: they are
// laid all the same, the spacings reported as failed with a warning naming
// the zone, and the run goes on. Top line of 2 y = 0.215 m with 25 mm bars:
// 9 bars are 0.215 / 8 = 0.026875 m apart (they fit), 10 bars
// 0.215 / 9 = 0.02389 m (closer than 0.025). A smallest spacing of 0.01 m
// is met by both, so only the overlap makes the second fail.
TEST(ReinforcementRelayout, BarsCloserThanTheirWidthAreLaidAndFail) {
  const double y = 0.15 - kCouverture25;
  const double z = 0.25 - kCouverture25;
  const std::string serre =
      "     - ATTENTION :Ferraillage automatique : barres plus serrees que leur largeur dans la zone : F1";
  struct Cas {
    std::string options;
    std::int32_t n;
    bool succes;
    bool avertissement;
  };
  const std::vector<Cas> cas = {
      {"OPTI DISP SUPE STRI E_MI 0.01 FIN_OPTI", 9, true, false},
      {"OPTI DISP SUPE STRI E_MI 0.01 FIN_OPTI", 10, false, true},
      // The default smallest spacing of 0.05 m fails as well.
      {"OPTI DISP SUPE STRI FIN_OPTI", 10, false, true},
  };
  for (const Cas& c : cas) {
    const std::string nom = c.options + " n " + std::to_string(c.n);
    Contour k(rectangle_reinforcement_layout(0.5, 0.3), ferr("F1", c.options));
    ASSERT_FALSE(k.erreur) << nom << "\n" << k.run.console();
    KVO_FERRAILLAGE& f = k.ferraillage("F1");
    bool succes = !c.succes;
    f.KVO_MODIFIER_FERRAILLAGE_AUTOMATIQUE(c.n, succes);
    EXPECT_EQ(succes, c.succes) << nom;
    std::vector<BarreReinforcementLayout> attendues;
    for (std::int32_t i = 0; i < c.n; ++i) attendues.push_back({y - 2.0 * y * i / (c.n - 1), z});
    attendre_barres(f, attendues, nom);
    EXPECT_NEAR(f.ESPACEMENT_MIN_EFFECTIF, 2.0 * y / (c.n - 1), kTolerance) << nom;
    EXPECT_EQ(zone_moteur(f.GET_NUMERO_ZONE_SC2()).points, c.n) << nom;
    EXPECT_EQ(points_section(), 4 + c.n) << nom;
    EXPECT_EQ(ecrit(k.run, serre), c.avertissement) << nom << "\n" << k.run.console();
    EXPECT_EQ(k.run.error_file().find(serre) != std::string::npos, c.avertissement) << nom;
    EXPECT_EQ(k.run.console().find("PREVENIR LE GESTIONNAIRE"), std::string::npos) << nom;
  }
}

// Bars that would lie within a millimetre of each other cannot be told
// apart: the laying reports them as a command error naming the zone and the
// run ends on the data (stop code 1), not as a fault of the program.
TEST(ReinforcementRelayout, CoincidingBarsEndTheRunAsADataError) {
  Contour k(rectangle_reinforcement_layout(0.5, 0.3), ferr("F1", "OPTI DISP SUPE STRI FIN_OPTI"));
  ASSERT_FALSE(k.erreur) << k.run.console();
  KVO_FERRAILLAGE& f = k.ferraillage("F1");
  bool succes = true;
  // 0.215 / 299 = 0.72 mm apart.
  EXPECT_RUN_STOP(f.KVO_MODIFIER_FERRAILLAGE_AUTOMATIQUE(300, succes), EXIT_STOP_CODE_1);
  const std::string console = k.run.console();
  EXPECT_NE(console.find("Existe deja geometriquement dans la zone : F1"), std::string::npos) << console;
  EXPECT_TRUE(ecrit(k.run, "ARRET PREMATURE DE KVO")) << console;
  EXPECT_EQ(console.find("PREVENIR LE GESTIONNAIRE"), std::string::npos) << console;
  EXPECT_EQ(console.find("KVO_Modifier_ferraillage_automatique"), std::string::npos) << console;
}

// The re-layout first removes the zone's bars and its zone from the engine:
// an engine that has lost one of them stops the run as a broken invariant,
// naming the call, instead of laying the bars again over what is left.
TEST(ReinforcementRelayout, AFailedRemovalStopsTheRun) {
  struct Cas {
    const char* appel;
    const char* code;
    bool point;  // the engine lost the second bar, otherwise the zone
  };
  for (const Cas& c : std::vector<Cas>{{"SC2_SUPPRIMER_POINT", "ERR_NON_POINT", true},
                                       {"SC2_SUPPRIMER_ZONE", "ERR_NON_ZONE", false}}) {
    Contour k(rectangle_reinforcement_layout(0.5, 0.3), ferr("F1", "OPTI DISP SUPE STRI FIN_OPTI"));
    ASSERT_FALSE(k.erreur) << k.run.console();
    KVO_FERRAILLAGE& f = k.ferraillage("F1");
    SC2_STATUT s;
    if (c.point) {
      SC2_SUPPRIMER_POINT(1, KVO_CP_POINT(*f.m_les_points.element(2)).m_le_numero_sc2, s);
    } else {
      SC2_SUPPRIMER_ZONE(1, f.GET_NUMERO_ZONE_SC2(), s);
    }
    ASSERT_EQ(s.code, 0) << c.appel;
    bool succes = false;
    EXPECT_RUN_STOP(f.KVO_MODIFIER_FERRAILLAGE_AUTOMATIQUE(5, succes), EXIT_ABNORMAL);
    const std::string lignes = std::string(" Erreur dans Procedure :") + c.appel + "\n Erreur : " + c.code +
                               "\n ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n";
    EXPECT_TRUE(k.run.console().ends_with(lignes)) << c.appel << "\n" << k.run.console();
    EXPECT_TRUE(k.run.error_file().ends_with(lignes)) << c.appel << "\n" << k.run.error_file();
  }
}

TEST(ReinforcementRelayout, RingsHoldExactlyTheCount) {
  struct Cas {
    double diametre;
    std::string options;
    std::int32_t n;
    std::int32_t anneaux;
  };
  // Two layers: the outer ring is longer than the inner one, whose length
  // gives the target spacing. One ring of Db = 0.167 - 2 (c + 0.003), near
  // 0.101, whose length over its own seventh is not exactly 7.
  const std::vector<Cas> cas = {
      {0.5, "OPTI DISP PERI STRI LITS 2 DIST 50 SELE P_16 FIN_SELE FIN_OPTI", 10, 2},
      {0.5, "OPTI DISP PERI STRI SELE P_16 FIN_SELE FIN_OPTI", 7, 1},
      {0.167, "OPTI DISP PERI STRI SELE P_6 FIN_SELE FIN_OPTI", 7, 1},
  };
  for (const Cas& c : cas) {
    Contour k(circle_outline(c.diametre, 25), ferr("F1", c.options),
              [&](KVO_ZONE& z) { z.m_le_diametre = c.diametre; });
    ASSERT_FALSE(k.erreur) << c.options << "\n" << k.run.console();
    KVO_FERRAILLAGE& f = k.ferraillage("F1");
    bool succes = false;
    f.KVO_MODIFIER_FERRAILLAGE_AUTOMATIQUE(c.n, succes);
    EXPECT_EQ(VECTOR_NOMBRE(f.m_les_points), c.n * c.anneaux) << c.options;
    EXPECT_EQ(points_section(), 25 + c.n * c.anneaux) << c.options;
  }
}

}  // namespace
}  // namespace kvo::testing
