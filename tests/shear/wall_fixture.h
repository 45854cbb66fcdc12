// Test support for the thin-wall records: wall sets built as the frame
// reading builds them (points appended, then walls appended and aimed at the
// set's points through their positions), and the reading of console
// listings.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "report/svg_support.h"
#include "shear/wall_set.h"

namespace kvo::testing {

inline CIS_POINT_JONCTION_PAROIS junction(std::int32_t numero, double y, double z) {
  CIS_POINT_JONCTION_PAROIS p;
  p.NUMERO_POINT = numero;
  p.COORDONNEE_Y = y;
  p.COORDONNEE_Z = z;
  return p;
}

// Appends a point to the set.
inline void add_point(CIS_DEFINITION_SECTION_EN_PAROIS& set, std::int32_t numero, double y, double z) {
  VECTOR_AJOUTER(set.M_POINTS_JONCTION, junction(numero, y, z));
}

// Appends a wall between the points at two positions and aims it at them.
inline CIS_PAROI& add_wall(CIS_DEFINITION_SECTION_EN_PAROIS& set, std::int32_t numero, std::int32_t debut,
                           std::int32_t fin, double t1, double t2) {
  CIS_PAROI w;
  w.NUMERO_PAROI = numero;
  w.NUMERO_POINT_DEBUT_PAROI = debut;
  w.NUMERO_POINT_FIN_PAROI = fin;
  w.EPAISSEUR_DEBUT_PAROI = t1;
  w.EPAISSEUR_FIN_PAROI = t2;
  VECTOR_AJOUTER(set.M_PAROIS, w);
  CIS_PAROI& stored = static_cast<CIS_PAROI&>(VECTOR_POINTER_DERNIER(set.M_PAROIS));
  reaim(stored, set.M_POINTS_JONCTION);
  return stored;
}

// A set of one wall from (y1, z1) to (y2, z2), points numbered 1 and 2.
inline CIS_DEFINITION_SECTION_EN_PAROIS one_wall(double y1, double z1, double y2, double z2, double t1, double t2) {
  CIS_DEFINITION_SECTION_EN_PAROIS set;
  add_point(set, 1, y1, z1);
  add_point(set, 2, y2, z2);
  add_wall(set, 1, 1, 2, t1, t2);
  return set;
}

inline CIS_PAROI& wall_at(CIS_DEFINITION_SECTION_EN_PAROIS& set, std::int32_t position) {
  return static_cast<CIS_PAROI&>(*set.M_PAROIS.element(position));
}
inline CIS_POINT_JONCTION_PAROIS& point_at(CIS_DEFINITION_SECTION_EN_PAROIS& set, std::int32_t position) {
  return static_cast<CIS_POINT_JONCTION_PAROIS&>(*set.M_POINTS_JONCTION.element(position));
}

// The sum of the moments of every wall of the set.
inline MomentsParois moments_of(CIS_DEFINITION_SECTION_EN_PAROIS& set) {
  MomentsParois m{};
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(set.M_PAROIS); ++i) CIS_CUMUL_MOMENTS_CURVILIGNES(wall_at(set, i), m);
  return m;
}

// One line of a free-form listing: its label and the value after it.
struct ListedLine {
  std::string label;
  double value = 0.0;
};

// Reads listing lines " label: value" (label up to and with its colon).
inline std::vector<ListedLine> listed_lines(const std::string& console) {
  std::vector<ListedLine> out;
  for (const std::string& l : split_lines(console)) {
    const std::size_t colon = l.find(':');
    if (colon == std::string::npos) {
      out.push_back({l, 0.0});
      continue;
    }
    out.push_back({l.substr(1, colon), std::stod(l.substr(colon + 1))});
  }
  return out;
}

}  // namespace kvo::testing
