// The engine's point record: a numbered point of a section, in the section's
// own axes (metres), and the typed routines of the section's point list.
#pragma once

#include <array>
#include <cstdint>

#include "engine/store/list.h"
#include "engine/store/status.h"

namespace kvo {

struct GBD_POINT {
  std::int32_t NUMERO = ENGINE_INDEFINI;
  double Y = 0.0;
  double Z = 0.0;
};

// Initial values carrying the number (the point list's search key).
void GBD_POINT_VIDE(GBD_POINT& point, std::int32_t numero);
// A point with that number and those coordinates.
void GBD_POINT_NOUVEAU(GBD_POINT& point, std::int32_t numero, double y, double z);
std::int32_t GBD_POINT_NUM_POINT(const GBD_POINT& point);
// (y, z) in the section's axes.
std::array<double, 2> GBD_POINT_YZ_POINT(const GBD_POINT& point);
void GBD_POINT_COPIER(GBD_POINT& cible, const GBD_POINT& source, std::int32_t& statut);
// -1, 0 or 1 by number.
int GBD_POINT_COMPARER(const GBD_POINT& a, const GBD_POINT& b);

template <>
struct ListTraits<GBD_POINT> {
  static void copier(GBD_POINT& cible, const GBD_POINT& source, std::int32_t& statut) {
    GBD_POINT_COPIER(cible, source, statut);
  }
  static int comparer(const GBD_POINT& a, const GBD_POINT& b) { return GBD_POINT_COMPARER(a, b); }
  static NodePool<GBD_POINT>& pool();
};

// Adds a copy; an existing number gives 44000 unless PAR_REDEFINITION.
void GBD_POINT_LST_AJOUTER(LST_LISTE<GBD_POINT>& liste, const GBD_POINT& point, SC2_STATUT& statut);
// The stored point, or null with 44010.
GBD_POINT* GBD_POINT_LST_CHERCHER(LST_LISTE<GBD_POINT>& liste, std::int32_t numero, SC2_STATUT& statut);
// Removes the point; 44010 when absent.
void GBD_POINT_LST_SUPPRIMER(LST_LISTE<GBD_POINT>& liste, std::int32_t numero, SC2_STATUT& statut);

}  // namespace kvo
