// The geometry of one branch of a solid section read as thin walls: the
// quadrilateral routines, the mean line that replaces the strip between two
// contour lines by a chain of walls, and the console listing of the lines.
//
// Lengths and coordinates are in metres in the section's (y, z) frame. The
// routines that may refuse their data report it by a console diagnostic and
// by adding exactly 1 to an error counter that the caller compares before and
// after the call; they never stop the run.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kvo {

// A point of the section plane.
struct PointPlan {
  double y = 0.0;
  double z = 0.0;
};

// The two lines that delimit a branch (or the two completed lines): line i
// (0 for line 1, 1 for line 2) holds Y[i].size() points, Y and Z in step.
struct LignesBranche {
  std::array<std::vector<double>, 2> Y;
  std::array<std::vector<double>, 2> Z;

  std::int32_t nombre(int ligne) const { return static_cast<std::int32_t>(Y[ligne].size()); }
  PointPlan point(int ligne, std::int32_t rang) const { return {Y[ligne][rang], Z[ligne][rang]}; }
  void ajouter(int ligne, PointPlan p) {
    Y[ligne].push_back(p.y);
    Z[ligne].push_back(p.z);
  }
  void vider() {
    for (int i = 0; i < 2; ++i) {
      Y[i].clear();
      Z[i].clear();
    }
  }
};

// The mean line of a branch: its points and, for each segment s, the
// thickness at its start point s and at its end point s + 1 (m).
struct LigneMoyenneBranche {
  std::vector<double> Y_LIGNE_MOYENNE;
  std::vector<double> Z_LIGNE_MOYENNE;
  std::vector<double> EPAISSEUR_DEBUT_SEG_LIGNE_MOYENNE;
  std::vector<double> EPAISSEUR_FIN_SEG_LIGNE_MOYENNE;

  std::int32_t NB_POINTS_LIGNE_MOYENNE() const { return static_cast<std::int32_t>(Y_LIGNE_MOYENNE.size()); }
};

// Distance of two points, m.
double CIS_DISTANCE_POINTS(double y1, double z1, double y2, double z2);

// |y2 - y1| over the distance: the absolute cosine of the segment's angle
// with the y axis; below 0.01 the segment is taken as parallel to z.
double CIS_PENTE_SEGMENT(double y1, double z1, double y2, double z2);

// Refuses the quadrilateral A, C, D, B (AB on line 1, CD on line 2) when one
// of its interior angles is within about 0.573 degree of 0 or 180 degrees;
// otherwise writes its area (m2, positive whatever the sense) into aire.
void KVO_CONTROLE_ANGLES_INTERIEURS(PointPlan A, PointPlan B, PointPlan C, PointPlan D, double& aire,
                                    std::int32_t& erreur);

// The thicknesses (m) at the start S and at the end E of the mean-line
// segment that crosses the quadrilateral, in the ratio of its widths across
// the mean line at S and at E and such that the trapezoid they define has the
// quadrilateral's area. A segment shorter than 0.02 is refused.
void CIS_CALCUL_EPAISSEUR_EQUIVALENTE_QUADRILATERE(PointPlan A, PointPlan B, PointPlan C, PointPlan D, PointPlan S,
                                                   PointPlan E, double aire, double& epaisseur_debut,
                                                   double& epaisseur_fin, std::int32_t& erreur);

// Replaces the branch between its two lines (both running the same way) by
// its mean line and the thicknesses of its segments. The lines come back
// cleaned of points closer than 0.02 to their predecessor; completee receives
// the completed lines. On failure the counter has grown by 1 and the outputs
// are not to be used.
void CIS_DETERMINATION_LIGNE_MOYENNE(LignesBranche& branche, LignesBranche& completee, LigneMoyenneBranche& ligne,
                                     std::int32_t& erreur);

// Lists the points of the two lines on the console, six F12.6 values a line,
// line 2 starting on a new line.
void CIS_EDITER_COORDONNEES_BRANCHES(const LignesBranche& lignes);

}  // namespace kvo
