// Test support for the zones: a section root with its engine section, the
// run's materials from MATE blocks, top-level zones read as the SECT block
// reads them, and points appended as the point decoders will.
#pragma once

#include <cstdint>
#include <algorithm>
#include <functional>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "core/run_context.h"
#include "core/stop.h"
#include "engine/store/section_interface.h"
#include "engine/store/status.h"
#include "engine/store/zone_interface.h"
#include "input/typed_reads.h"
#include "materials/material_lookups.h"
#include "materials/materials_test_support.h"
#include "protocol/block_words.h"
#include "support/capture.h"
#include "support/text_checks.h"
#include "zones/zone.h"

namespace kvo::testing {

// The root of a zone tree, with engine section 1.
class SectionEssai : public ClonableZone<SectionEssai> {};

// The materials of the tests: B30 (type 1), B40 (2), HA500 (3), T15 (4),
// S355 (6), and G5 (user-defined, 5).
inline const char* const kMateriaux =
    "MATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
    "MATE BETO B40 TITR 'C40' FCK 40 PREC OUI FIN_MATE\n"
    "MATE ACIE HA500 TITR 'HA' FYK 500 FIN_MATE\n"
    "MATE PREC T15 TITR 'T15S' FP01 1640 FPK 1860 FIN_MATE\n"
    "MATE CHAR S355 TITR 'S355' FY 355 FU 510 FIN_MATE\n"
    "MATE SPEC G5 TITR 'G5' SITU EXPL SERV TITR 'S'\n"
    "  ELU INTE EPSI -1 A1 30000 FIN_INTE FIN_ELU FIN_SITU FIN_MATE\n"
    "FIN_\n";

// A fresh run: the materials read, an engine section, then the zone text
// left to read.
class ZonesRun : public MaterialsRun {
 public:
  explicit ZonesRun(const std::string& zones) : MaterialsRun(prepare() + zones) {
    EXPECT_FALSE(blocks()) << console();
    SC2_STATUT statut;
    SC2_CREER_SECTION(1, statut);
    EXPECT_EQ(statut.code, 0);
    section.SET_NUMERO_SECTION_SC2(1);
  }

  // Reads a top-level zone as the SECT block will: kind word, name (32
  // letters), creation and initialisation with the section as mother; then
  // lets the test append points, and reads the zone's block.
  KVO_ZONE* zone(bool& erreur, const std::function<void(KVO_ZONE&)>& avant = {}) {
    std::string mot;
    std::string nom;
    AND_LIRE_DEB_NOM(mot, 4, erreur);
    AND_LIRE_NOM(nom, 32, erreur);
    if (erreur) return nullptr;
    std::unique_ptr<KVO_ZONE> nouvelle = KVO_NOUVELLE_ZONE(mot, erreur);
    if (nouvelle == nullptr) return nullptr;
    auto& z = static_cast<KVO_ZONE&>(section.adopt_sub_zone(std::move(nouvelle)));
    KVO_INITIALISER_ZONE_GENE(z, nom, section, section);
    if (avant) avant(z);
    z.KVO_DECODER_ZONE(erreur);
    return &z;
  }

  SectionEssai section;

 private:
  static std::string prepare() {
    reset_all();
    return kMateriaux;
  }
};

// A top-level zone of the kind made in the section without reading it.
inline KVO_ZONE& zone_racine(KVO_ZONE_GENERALISEE& section, std::string_view type, std::string_view nom) {
  bool erreur = false;
  auto& z = static_cast<KVO_ZONE&>(section.adopt_sub_zone(KVO_NOUVELLE_ZONE(type, erreur)));
  KVO_INITIALISER_ZONE_GENE(z, nom, section, section);
  return z;
}

// Appends a point numbered as the data would, with the section's next
// engine point number.
inline void ajouter_point(KVO_ZONE& zone, std::int32_t numero, double y, double z) {
  KVO_ZONE_GENERALISEE& section = *zone.m_la_section;
  section.INC_NUMERO_COURANT_POINT_SECTION_SC2();
  KVO_POINT p;
  p.m_le_numero = numero;
  p.m_le_numero_sc2 = section.GET_NUMERO_COURANT_POINT_SECTION_SC2();
  p.m_le_y = y;
  p.m_le_z = z;
  VECTOR_AJOUTER(zone.m_les_points, p);
}

// Appends points numbered from the first number on.
inline void ajouter_points(KVO_ZONE& zone, std::int32_t premier, std::initializer_list<std::pair<double, double>> yz) {
  std::int32_t n = premier;
  for (const auto& [y, z] : yz) ajouter_point(zone, n++, y, z);
}

// The sub-zone at the position (from 1).
inline KVO_ZONE* sous_zone(const KVO_ZONE_GENERALISEE& zone, std::int32_t position) {
  return zone_de(zone.m_les_sous_zones.element(position));
}

// What the engine holds of a zone of section 1.
struct ZoneLue {
  std::int32_t type = 0;
  std::int32_t materiau = 0;
  std::int32_t mere = 0;
  double matiere = 0.0;
  double encombrement = 0.0;
  double remplissage = 0.0;
  std::int32_t points = 0;
};

inline ZoneLue zone_moteur(std::int32_t numero) {
  ZoneLue z;
  SC2_STATUT s;
  SC2_LIRE_TYPE_ZONE(1, numero, z.type, s);
  EXPECT_EQ(s.code, 0) << "zone " << numero;
  SC2_LIRE_NUM_MATERIAU(1, numero, z.materiau, s);
  SC2_LIRE_NUM_ZONE_MERE(1, numero, z.mere, s);
  SC2_LIRE_NBRE_PTS_ZONE(1, numero, z.points, s);
  if (z.type != 1001) {
    SC2_LIRE_PARAM_ZONE(1, numero, &z.matiere, &z.encombrement, s);
    SC2_LIRE_C_REMPLISSAGE(1, numero, z.remplissage, s);
  }
  return z;
}

inline std::int32_t nombre_zones_moteur() {
  std::int32_t n = 0;
  SC2_STATUT s;
  SC2_LIRE_NBRE_ZONES(1, n, s);
  return n;
}

// A real as read from the data: rounded to single precision, widened.
inline double donnee(double x) { return static_cast<double>(static_cast<float>(x)); }

// A point of an engine zone: the user's number (looked up among the zone's
// points by engine number) and the coordinates the engine holds.
struct PointLu {
  std::int32_t numero = 0;
  double y = 0.0;
  double z = 0.0;
};

// The points of engine zone `numero` of section 1, in the engine's order.
inline std::vector<PointLu> points_moteur(std::int32_t numero, const KVO_ZONE& zone) {
  std::int32_t n = 0;
  SC2_STATUT s;
  SC2_LIRE_NBRE_PTS_ZONE(1, numero, n, s);
  std::vector<std::int32_t> liste(static_cast<std::size_t>(std::max(n, 0)));
  SC2_LIRE_LISTE_PTS_ZONE(1, numero, liste, s);
  std::vector<PointLu> points;
  for (const std::int32_t sc2 : liste) {
    PointLu p;
    SC2_LIRE_POINT(1, sc2, p.y, p.z, s);
    EXPECT_EQ(s.code, 0) << "engine point " << sc2;
    for (std::int32_t i = 1; i <= VECTOR_NOMBRE(zone.m_les_points); ++i) {
      const KVO_POINT q = KVO_CP_POINT(*zone.m_les_points.element(i));
      if (q.m_le_numero_sc2 == sc2) p.numero = q.m_le_numero;
    }
    points.push_back(p);
  }
  return points;
}

// Compares the points of an engine zone with those expected, whose
// coordinates are given as written in the data.
inline void attendre_points_moteur(std::int32_t numero, const KVO_ZONE& zone, const std::vector<PointLu>& attendus,
                                   const std::string& cas) {
  const std::vector<PointLu> lus = points_moteur(numero, zone);
  ASSERT_EQ(lus.size(), attendus.size()) << cas;
  for (std::size_t i = 0; i < lus.size(); ++i) {
    EXPECT_EQ(lus[i].numero, attendus[i].numero) << cas << " rank " << i + 1;
    EXPECT_EQ(lus[i].y, donnee(attendus[i].y)) << cas << " rank " << i + 1;
    EXPECT_EQ(lus[i].z, donnee(attendus[i].z)) << cas << " rank " << i + 1;
  }
}

// Whether the console holds the record (written list-directed: one blank
// before it; trailing blanks ignored).
inline bool ecrit(const CapturedRun& run, const std::string& ligne) {
  for (const std::string& l : lignes(run.console()))
    if (sans_blancs_finaux(l) == " " + ligne) return true;
  return false;
}

// pi rounded to single precision, widened.
inline const double kPiSimple = static_cast<double>(3.14159265358979f);

}  // namespace kvo::testing
