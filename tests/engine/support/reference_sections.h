// Reference sections built through the engine's interface, shared by the
// engine tests and the benchmarks: parabola-rectangle concrete (material 1)
// and plateau steel (material 2) for limit state 1, section 1 with its
// concrete in zone 1 and its bars in zone 9, a cloud under zone 1.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/laws/curved_law_builders.h"
#include "engine/laws/law_builders.h"
#include "engine/store/context.h"
#include "engine/store/section_interface.h"
#include "engine/store/zone_interface.h"

namespace kvo::testing {

// Builds section 1 of a fresh engine, numbering its points from 1.
class ReferenceSection {
 public:
  ReferenceSection() {
    engine_reset();
    SC2_STATUT s;
    SC2_LOI_PARABOLE_RECTANGLE(1, 1, 17.0, 0.002, 0.0035, s);
    SC2_LOI_PASSIF_PALIER(2, 1, 200000.0, 435.0, std::nullopt, std::nullopt, std::nullopt, s);
    SC2_CREER_SECTION(1, s);
  }

  // New points of section 1 at (y, z); their numbers.
  std::vector<std::int32_t> points(const std::vector<std::array<double, 2>>& yz) {
    std::vector<std::int32_t> numeros;
    SC2_STATUT s;
    for (const auto& p : yz) {
      SC2_CREER_POINT(1, ++dernier_point_, p[0], p[1], s);
      numeros.push_back(dernier_point_);
    }
    return numeros;
  }

  // The bars, each of that area, as zone 9 under zone 1.
  void barres(const std::vector<std::array<double, 2>>& yz, double aire) {
    SC2_STATUT s;
    SC2_CREER_ZONE(1, 9, ZONE_TYPE_NUAGE, 2, points(yz), s);
    SC2_FIXER_PARAM_ZONE(1, 9, aire, aire, s);
    SC2_FIXER_NUM_ZONE_MERE(1, 9, 1, s);
  }

  // Zone 1 and its daughters made active; the stored section.
  GBD_SECT& activer() {
    SC2_STATUT s;
    SC2_ACTIVER_ZONE(1, 1, true, true, s);
    return *GBD_SECT_LST_CHERCHER(1, s);
  }

 private:
  std::int32_t dernier_point_ = 0;
};

// The rectangle 0.3 x 0.5 with eight bars of 4.91 cm2 taking their holes out
// of the concrete.
inline GBD_SECT& RectangleDeReference() {
  ReferenceSection section;
  SC2_STATUT s;
  SC2_CREER_ZONE(1, 1, ZONE_TYPE_CONTOUR, 1,
                 section.points({{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}}), s);
  section.barres({{-0.1, -0.2}, {0.0, -0.2}, {0.1, -0.2}, {-0.1, 0.0}, {0.1, 0.0}, {-0.1, 0.2}, {0.0, 0.2}, {0.1, 0.2}},
                 4.91e-4);
  return section.activer();
}

// The rectangle 0.3 x 0.5 of a fresh engine with three bars of 25.23 mm at
// z = -0.2 and two of 12 mm at z = +0.2, taking no hole out of the concrete:
// parabola-rectangle concrete (17 MPa) and perfectly plastic steel of
// 434.78 MPa bounded at 45 per mille in tension.
inline GBD_SECT& RectangleCinqBarres() {
  engine_reset();
  SC2_STATUT s;
  SC2_LOI_PARABOLE_RECTANGLE(1, 1, 17.0, 0.002, 0.0035, s);
  SC2_LOI_PASSIF_PALIER(2, 1, 200000.0, 434.78, 434.78, 0.045, true, s);
  SC2_CREER_SECTION(1, s);
  std::int32_t point = 0;
  const auto zone = [&](std::int32_t numero, std::int32_t type, std::int32_t materiau,
                        const std::vector<std::array<double, 2>>& yz) {
    std::vector<std::int32_t> numeros;
    for (const auto& p : yz) {
      SC2_CREER_POINT(1, ++point, p[0], p[1], s);
      numeros.push_back(point);
    }
    SC2_CREER_ZONE(1, numero, type, materiau, numeros, s);
  };
  zone(1, ZONE_TYPE_CONTOUR, 1, {{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}});
  const double a25 = 3.14159265358979 * 0.012615 * 0.012615;
  const double a12 = 3.14159265358979 * 0.006 * 0.006;
  zone(2, ZONE_TYPE_NUAGE, 2, {{-0.1, -0.2}, {0.0, -0.2}, {0.1, -0.2}});
  SC2_FIXER_PARAM_ZONE(1, 2, a25, a25, s);
  zone(3, ZONE_TYPE_NUAGE, 2, {{-0.1, 0.2}, {0.1, 0.2}});
  SC2_FIXER_PARAM_ZONE(1, 3, a12, a12, s);
  for (const std::int32_t z : {2, 3}) SC2_FIXER_NUM_ZONE_MERE(1, z, 1, s);
  SC2_ACTIVER_ZONE(1, 1, true, true, s);
  return *GBD_SECT_LST_CHERCHER(1, s);
}

// A box girder 6 m wide and 2 m deep: an outline of 24 vertices (deck with
// cantilevers and haunches, inclined webs, bottom slab) around a cell of 16
// vertices, and 60 bars of 2.01 cm2 in the deck and the bottom slab.
inline GBD_SECT& CaissonDeReference() {
  ReferenceSection section;
  SC2_STATUT s;
  const std::vector<std::array<double, 2>> exterieur = {
      {-1.6, -1.0}, {-0.8, -1.0}, {0.0, -1.0}, {0.8, -1.0}, {1.6, -1.0}, {1.75, -0.5}, {1.9, 0.0},
      {2.05, 0.5},  {2.2, 0.7},   {2.6, 0.75}, {3.0, 0.8},  {3.0, 1.0},  {1.5, 1.0},  {0.0, 1.0},
      {-1.5, 1.0},  {-3.0, 1.0},  {-3.0, 0.8}, {-2.6, 0.75}, {-2.2, 0.7}, {-2.05, 0.5}, {-1.9, 0.0},
      {-1.75, -0.5}, {-1.7, -0.8}, {-1.65, -0.9}};
  const std::vector<std::array<double, 2>> cellule = {
      {-1.3, -0.75}, {0.0, -0.75}, {1.3, -0.75}, {1.45, -0.6}, {1.55, -0.2}, {1.65, 0.2}, {1.75, 0.5},
      {1.6, 0.7},    {0.8, 0.72},  {0.0, 0.72},  {-0.8, 0.72}, {-1.6, 0.7}, {-1.75, 0.5}, {-1.65, 0.2},
      {-1.55, -0.2}, {-1.45, -0.6}};
  SC2_CREER_ZONE(1, 1, ZONE_TYPE_CONTOUR, 1, section.points(exterieur), s);
  SC2_CREER_ZONE(1, 2, ZONE_TYPE_CONTOUR, ENGINE_MATERIAU_ABSENT, section.points(cellule), s);
  SC2_FIXER_NUM_ZONE_MERE(1, 2, 1, s);
  std::vector<std::array<double, 2>> barres;
  for (int i = 0; i < 40; ++i) barres.push_back({-2.9 + 5.8 * i / 39.0, 0.93});
  for (int i = 0; i < 20; ++i) barres.push_back({-1.5 + 3.0 * i / 19.0, -0.93});
  section.barres(barres, 2.01e-4);
  return section.activer();
}

}  // namespace kvo::testing
