// The layout shared by the strain and stress chapters of a section's zones
// (contours and reinforcement, prestressing cables, steel frames): the
// heading, the limits of the material's law, the out-of-bound test and mark,
// the total strain plane of a zone and the table of 80-character cells.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/point_records.h"
#include "report/note_types.h"
#include "zones/zone.h"

namespace kvo::chapitre {

// The strain bounds of a law; 33554432.0 stands for a bound the law does not
// have.
struct Bornes {
  double eps_min = 0.0;
  double eps_max = 0.0;
};

// The level-4 title "Déformations et contraintes dans :" and the zone's name.
void ecrire_titre(std::string_view nom_zone);

// Reads the bounds of the material's law for the limit state, opens a bullet
// level (left open for the caller), writes "Limites du materiau : " and, one
// level deeper, each bound with its stress (the stress text followed by
// unite_mpa), or "Lim min  : aucune " / "Lim max  : aucune ".
Bornes ecrire_limites(std::int32_t numero_materiau, std::int32_t numero_etat_limite, std::string_view unite_mpa);

// True when the strain lies strictly beyond a bound that exists.
bool hors_bornes(double eps, const Bornes& bornes);

// The stress (MPa) of a zone's law at a strain, and its relative stress.
struct ContraintePoint {
  double sigma = 0.0;
  double sigma_relative = 0.0;
};

// The stress of the zone's law at the strain. Out of bounds the engine's
// bound codes are taken back and cleared, so the run goes on; within bounds
// any engine error stops the run.
ContraintePoint contrainte_point(std::int32_t numero_section, std::int32_t numero_zone,
                                 std::int32_t numero_etat_limite, double eps, bool hors);

// The strain of a point and the stress of the zone's law at it, for a table:
// a strain within the noise of the scale (echelle_section) is 0, and
// its stress that of the law at 0 (what rounding leaves of a point on the
// neutral axis). hors: the strain as computed is beyond a bound.
struct PointTableau {
  double eps = 0.0;
  double sigma = 0.0;
};
PointTableau point_sans_bruit(std::int32_t numero_section, std::int32_t numero_zone, std::int32_t numero_etat_limite,
                              double eps, bool hors, double echelle);

// The stress cell: the stress text, inside "H Bornes (" and ")" when out of
// bounds.
std::string texte_contrainte(double sigma, bool hors);

// The bullet "Déformation totale de la zone : " and, one level deeper, the
// three components of the zone's plane plus the section's plane, each within
// the noise of the section's strains written 0 (plan_sans_bruit,
// echelle_section).
void ecrire_deformation_totale(std::int32_t numero_section_sc2, const std::array<double, 3>& deform_zone,
                               const std::array<double, 3>& deform_section);

// The middle of the section's extent (m, geometric frame) and the largest
// distance of a point of the section from it: the section's own size, which
// scales the noise of its strains wherever the section is drawn. 0 for a
// section without points.
double rayon_section(std::int32_t numero_section_sc2);
std::array<double, 2> centre_section(std::int32_t numero_section_sc2);

// The scale of the strains of the section under the plane: that of the
// plane plus the largest of the zones' own planes (a phased calculation
// keeps there the state of the earlier phases, whose increment may be 0).
double echelle_section(std::int32_t numero_section_sc2, const std::array<double, 3>& plan);
// Forgets the last scale computed: the zones' own planes may have changed
// (a new effort, a phase recalled), the plane given not.
// Half the larger extent, along y or z, of the points of every zone of the
// engine section (m); 0 for a section without points.
double demi_etendue_section(std::int32_t numero_section_sc2);

void oublier_echelle_section();

// The plane with each term that lies within the noise of the scale made 0:
// Ex itself, Ry and Rz times the section's own radius.
std::array<double, 3> plan_sans_bruit(std::int32_t numero_section_sc2, const std::array<double, 3>& plan,
                                      double echelle);

// The point record at the position (from 1) of the zone's list, read in
// place without marking it; a position outside the list stops the run.
const KVO_POINT& point_zone(const KVO_ZONE& zone, std::int32_t position);

// Whether the engine zone of the section is active.
bool est_active(std::int32_t numero_section_sc2, std::int32_t numero_zone);

// The table of a chapter: the header row, then one row per point.
class Tableau {
 public:
  Tableau(std::int32_t lignes_points, std::initializer_list<std::string_view> entetes);
  // Sets the cell (row from 2 for the points, column from 1).
  void cellule(std::int32_t ligne, std::int32_t colonne, std::string texte);
  // Fills the first three cells of a row: a number, y and z (m).
  void position(std::int32_t ligne, std::int32_t numero, double y, double z);
  // Fills the row of a point: its number, y, z (m), its strain and its
  // stress (MPa) with the out-of-bound mark.
  void ligne_point(std::int32_t ligne, std::int32_t numero, double y, double z, double eps, double sigma, bool hors);
  // Writes the table to the note with its caption.
  void ecrire(std::string_view legende) const;

 private:
  Grid<std::string> cellules_;
};

}  // namespace kvo::chapitre
