// What the section mechanics tests build again and again, written once: a
// fresh engine between the cases of one test, the usual laws of limit state
// 1, a rectangle of concrete holding bars (the reference beam among them),
// and the sum of point forces by which the hand computations add the bars'
// part to the efforts (N, My, Mz).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>

#include "engine/laws/curved_law_builders.h"
#include "engine/laws/law_builders.h"
#include "engine/laws/law_interface.h"
#include "engine/mechanics/section_model.h"
#include "engine/store/context.h"
#include "engine/store/status.h"
#include "engine/store/zone.h"
#include "engine/support/mechanics_test_support.h"

namespace kvo::testing {

// Efforts (N, My, Mz), or a strain plane (D0, D1, D2); the stiffness
// (K11, K12, K22, K13, K23, K33).
using Efforts = std::array<double, 3>;
using Raideur = std::array<double, 6>;
using Point = std::array<double, 2>;

// A fresh engine, as the fixture gives each test: no law, no section, no
// calculation model. For the tests that run their cases one after another.
inline void NouveauMoteur() {
  engine_reset();
  EFF_VIDER();
}

// E.strain everywhere (E in MPa) for the material under limit state 1, with
// the hole type given (none given: the law's own).
inline void LoiLineaire(std::int32_t materiau, double module, std::optional<std::int32_t> trou) {
  SC2_STATUT s;
  SC2_LOI_LIN_BILIN(materiau, 1, LOI_LINEAIRE, module, std::nullopt, std::nullopt, trou, s);
  ASSERT_EQ(s.code, 0) << "material " << materiau;
}

// Parabola-rectangle concrete of strength f (MPa) as material 1 under limit
// state 1: the parabola up to 2 per mille, the plateau up to 3.5.
inline void BetonParaboleRectangle(double f) {
  SC2_STATUT s;
  SC2_LOI_PARABOLE_RECTANGLE(1, 1, f, 0.002, 0.0035, s);
  ASSERT_EQ(s.code, 0);
}

// Concrete C20 (material 1, f = 20) and elastic steel of E = 200000
// (material 2, hole type as given) under limit state 1.
inline void LoisBetonAcierElastique(std::int32_t trou_acier) {
  BetonParaboleRectangle(20.0);
  LoiLineaire(2, 200000.0, trou_acier);
}

// Concrete of f = 17 (material 1) and the reinforcing steel's plateau law,
// E = 200000 and 435 MPa with its bound of -10 per mille (material 2), under
// limit state 1.
inline void LoisBetonAcierPalier() {
  BetonParaboleRectangle(17.0);
  SC2_STATUT s;
  SC2_LOI_PASSIF_PALIER(2, 1, 200000.0, 435.0, std::nullopt, std::nullopt, std::nullopt, s);
  ASSERT_EQ(s.code, 0);
}

// The laws of the mixed section under limit state 1: parabola-rectangle
// concrete of f = 20 (material 1), steel yielding at 435 MPa and rising to
// 466 MPa at 45 per mille (material 2), a Sargin profile of 30 MPa
// (material 3).
inline void LoisSectionMixte() {
  SC2_STATUT s;
  SC2_LOI_PARABOLE_RECTANGLE(1, 1, 20.0, 0.002, 0.0035, s);
  SC2_LOI_PASSIF_PALIER(2, 1, 200000.0, 435.0, 466.0, 0.045, std::nullopt, s);
  SC2_LOI_SARGIN(3, 1, 30.0, 0.0022, 0.0035, 2.2, 0.3, s);
  ASSERT_EQ(s.code, 0);
}

// The mixed section's concrete: zone 1, a five-sided contour of material 1;
// zone 2, a void in it; zone 3, four bars of material 2 taken off it (area
// and bulk 5 cm2 each).
inline SectionBuilder& BetonCourbeEvide(SectionBuilder& sb) {
  return sb.zone(1, ZONE_TYPE_CONTOUR, 1, {{-0.3, -0.4}, {0.3, -0.4}, {0.35, 0.3}, {0.0, 0.5}, {-0.4, 0.3}})
      .zone(2, ZONE_TYPE_CONTOUR, ENGINE_MATERIAU_ABSENT, RectangleCentre(0.15, 0.2, 0.05, 0.1), false)
      .mere(2, 1)
      .zone(3, ZONE_TYPE_NUAGE, 2, {{-0.25, -0.35}, {0.0, -0.35}, {0.25, -0.35}, {-0.2, 0.25}})
      .parametres(3, 5e-4, 5e-4)
      .mere(3, 1);
}

// Zone 1: a rectangle b x h of concrete (material 1) centred on the origin;
// zone 2, its daughter: bars of material `acier` at `barres`, each of area
// `aire` and bulk `encombrement`. Both zones active unless said otherwise.
inline SectionBuilder& BetonArme(SectionBuilder& sb, double b, double h, std::int32_t acier, const Points& barres,
                                 double aire, double encombrement, bool actives = true) {
  return sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(b, h), actives)
      .zone(2, ZONE_TYPE_NUAGE, acier, barres, actives)
      .parametres(2, aire, encombrement)
      .mere(2, 1);
}

// Section 1: a rectangle b x h of material 1 centred on the origin, its
// model built under limit state 1; gives the build's status.
inline SC2_STATUT ModeleRectangle(double b, double h) {
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(b, h));
  return sb.modele(1);
}

// The reference beam: 0.3 x 0.5 of concrete holding bars of 25 mm, whose
// area and bulk are both 4.91 cm2, of material `acier`.
inline constexpr double AIRE_BARRE = 4.91e-4;
inline SectionBuilder& PoutreReference(SectionBuilder& sb, const Points& barres, std::int32_t acier = 2) {
  return BetonArme(sb, 0.3, 0.5, acier, barres, AIRE_BARRE, AIRE_BARRE);
}

// The strain of the plane d at the point (y, z): D0 + z.D1 - y.D2.
inline double DeformationAuPoint(const Efforts& d, const Point& p) { return d[0] + d[1] * p[1] - d[2] * p[0]; }

// Adds the force f at the point (y, z) to the efforts: N + f, My + f.z,
// Mz - f.y.
inline void AjouterForce(Efforts& e, double f, const Point& p) {
  e[0] += f;
  e[1] += f * p[1];
  e[2] -= f * p[0];
}

}  // namespace kvo::testing
