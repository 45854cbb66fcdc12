// The line that a section's matter may lie on, and a plane less its turn
// about that line, which such a section's efforts do not see.
#include "engine/mechanics/equilibrium.h"

#include <algorithm>
#include <cmath>

#include "engine/mechanics/section_model.h"

namespace kvo {

namespace {

using Vecteur = std::array<double, 3>;

// The share of a section's half-length along its line within which its
// points may stand off that line and the section still lie on it
// (EFF_LIGNE_SECTION): the single-precision rounding of points 100 m away,
// some 3E-6 m, off a section 1 m long; a section whose matter has a width
// of its own, bars bent 6E-6 m off a line 0.6 m long, stands above.
constexpr double LIGNE_TRAVERS_RELATIF = 1e-5;

// Hands each point (y, z) of the model's active zones to `voir`, in order,
// while it returns true; false when it stopped the walk.
template <class Voir>
bool LOC_POINTS_ACTIFS(const SectionModel& modele, Voir&& voir) {
  for (const ZONE_CALCUL& z : modele.GLOB_LOC_ZONES) {
    if (!z.EST_ACTIVE) continue;
    for (std::size_t i = 0; i + 1 < z.YZ_POINTS.size(); i += 2)
      if (!voir(z.YZ_POINTS[i], z.YZ_POINTS[i + 1])) return false;
  }
  return true;
}

bool LOC_LIGNE_SECTION(std::array<double, 2>& point, std::array<double, 2>& direction) {
  const SectionModel& modele = section_model();
  // The mean point, then the spread about it, of every point of the
  // active zones (a zone left out by its fill coefficient too: its matter
  // may come back).
  double n = 0.0;
  double sy = 0.0;
  double sz = 0.0;
  // Whether every point has the first one's y, or z.
  std::array<double, 2> premier = {0.0, 0.0};
  bool y_commun = true;
  bool z_commun = true;
  LOC_POINTS_ACTIFS(modele, [&](double y, double z) {
    if (n == 0.0) premier = {y, z};
    y_commun = y_commun && y == premier[0];
    z_commun = z_commun && z == premier[1];
    sy += y;
    sz += z;
    n += 1.0;
    return true;
  });
  if (n < 2.0 || (y_commun && z_commun)) return false;
  // On a parallel to an axis, the line is that parallel exactly.
  const double ym = y_commun ? premier[0] : sy / n;
  const double zm = z_commun ? premier[1] : sz / n;
  double a = 0.0;
  double b = 0.0;
  double c = 0.0;
  LOC_POINTS_ACTIFS(modele, [&](double y, double z) {
    const double dy = y - ym;
    const double dz = z - zm;
    a += dy * dy;
    b += dy * dz;
    c += dz * dz;
    return true;
  });
  if (!std::isfinite(a + b + c) || !(a + c > 0.0)) return false;
  // The direction of the longest spread: an axis's exactly where the
  // points spread along none across it.
  Vecteur u = {0.0, 0.0, 0.0};
  if (y_commun || z_commun) {
    u = y_commun ? Vecteur{0.0, 1.0, 0.0} : Vecteur{1.0, 0.0, 0.0};
  } else if (b == 0.0) {
    u = a >= c ? Vecteur{1.0, 0.0, 0.0} : Vecteur{0.0, 1.0, 0.0};
  } else {
    const double demi = 0.5 * (a - c);
    const double lambda = 0.5 * (a + c) + std::hypot(demi, b);
    // Of the two forms of the eigenvector, the one of larger terms.
    const double p = lambda - c;
    const double q = lambda - a;
    u = std::abs(p) >= std::abs(q) ? Vecteur{p, b, 0.0} : Vecteur{b, q, 0.0};
    const double norme = std::hypot(u[0], u[1]);
    if (!(norme > 0.0)) return false;
    u[0] /= norme;
    u[1] /= norme;
  }
  double le_long = 0.0;
  double en_travers = 0.0;
  const bool proches = LOC_POINTS_ACTIFS(modele, [&](double y, double z) {
    const double dy = y - ym;
    const double dz = z - zm;
    le_long = std::max(le_long, std::abs(dy * u[0] + dz * u[1]));
    en_travers = std::max(en_travers, std::abs(dz * u[0] - dy * u[1]));
    return en_travers <= EFF_BRAS_SANS_MATIERE;
  });
  if (!proches || !(en_travers <= EFF_BRAS_SANS_MATIERE && en_travers <= LIGNE_TRAVERS_RELATIF * le_long)) return false;
  point = {ym, zm};
  direction = {u[0], u[1]};
  return true;
}

}  // namespace

bool EFF_LIGNE_SECTION(std::array<double, 2>& point, std::array<double, 2>& direction) {
  LIGNE_MODELE& ligne = section_model().ligne;
  if (!ligne.connue) {
    ligne.sur_une_ligne = LOC_LIGNE_SECTION(ligne.point, ligne.direction);
    ligne.connue = true;
  }
  if (!ligne.sur_une_ligne) return false;
  point = ligne.point;
  direction = ligne.direction;
  return true;
}

std::array<double, 3> EFF_PLAN_SANS_TOUR(const std::array<double, 3>& plan) {
  std::array<double, 2> p;
  std::array<double, 2> u;
  if (!EFF_LIGNE_SECTION(p, u)) return plan;
  // The strain D0 + D1 z - D2 y has the gradient (-D2, D1) in (y, z); its
  // share across the line, along the normal (-u_z, u_y), is the turn.
  const double tour = plan[2] * u[1] + plan[1] * u[0];
  if (tour == 0.0 || !std::isfinite(tour)) return plan;
  // Less the turn, the plane strains the mean point as before, and every
  // point of the line with it.
  return {plan[0] + tour * (u[0] * p[1] - u[1] * p[0]), plan[1] - tour * u[0], plan[2] - tour * u[1]};
}

}  // namespace kvo
