#include <cmath>
#include <span>

#include "core/ranking.h"
#include "shear/thin_wall_phases.h"

namespace kvo::parois_minces {

namespace {

// A node polygon smaller than this area (m2), or a link closer than this
// distance (m) to its centroid, leaves no wall to build.
constexpr double AIRE_MINI_NOEUD = 1e-10;
constexpr double DISTANCE_MINI_LIAISON = 1e-6;

// Signed area of the node polygon (positive counter-clockwise) and its
// centroid, which does not depend on the sense.
struct AireCentre {
  double A = 0.0;
  double y = 0.0;
  double z = 0.0;
};

AireCentre aire_centre(const Travail& t, std::size_t k) {
  double A = 0.0, Sy = 0.0, Sz = 0.0;
  const std::int32_t premier = t.IX_DEBUTS_NOEUDS_SUR_COORDONNEES[k];
  for (std::int32_t s = premier; s < premier + t.NB_SOMMETS_NOEUDS[k]; ++s) {
    const double y1 = t.Y_SOMMETS_NOEUDS[s], z1 = t.Z_SOMMETS_NOEUDS[s];
    const double y2 = t.Y_SOMMETS_NOEUDS[s + 1], z2 = t.Z_SOMMETS_NOEUDS[s + 1];
    A += (y1 - y2) * (z2 + z1) * 0.5;
    Sz += (y1 - y2) * (z1 * z1 + z2 * z2 + z2 * z1) / 6.0;
    Sy += (z2 - z1) * (y1 * y1 + y2 * y2 + y1 * y2) / 6.0;
  }
  return {A, Sy / A, Sz / A};
}

// The thickness of the branch wall at a link: its end thickness when a
// branch wall ends there, else its start thickness; 0 when none touches it.
double epaisseur_branche(const TablesParois& tp, std::int32_t nb_parois_branches, std::int32_t point) {
  double e = 0.0;
  if (const std::int32_t i = UTI_RANG_VALEUR_V_E(point, tp.IX_POINT_DEBUT_PAROI, nb_parois_branches); i >= 1)
    e = tp.EPAISSEUR_DEBUT_PAROI[i - 1];
  if (const std::int32_t i = UTI_RANG_VALEUR_V_E(point, tp.IX_POINT_FIN_PAROI, nb_parois_branches); i >= 1)
    e = tp.EPAISSEUR_FIN_PAROI[i - 1];
  return e;
}

bool positif_fini(double x) { return std::isfinite(x) && x > 0.0; }

}  // namespace

bool parois_noeuds(Travail& t) {
  ThinWallState& etat = t.etat;
  const std::int32_t nb_parois_branches = etat.NB_PAROIS_MINCES;
  const auto nn = static_cast<std::size_t>(t.NB_NOEUDS);

  // The links regrouped node by node, each node's in the order of the links.
  std::vector<std::int32_t> debut(nn + 1, 0);
  for (std::size_t k = 0; k < nn; ++k) debut[k + 1] = debut[k] + t.NB_SOMMETS_LIAISON_AJOUTES_SUR_NOEUDS[k];
  std::vector<std::int32_t> places(nn, 0);
  std::vector<std::int32_t> points(t.liaisons.size(), 0);
  for (const Liaison& l : t.liaisons) {
    const auto k = static_cast<std::size_t>(l.noeud - 1);
    points[debut[k] + places[k]++] = l.point;
  }

  std::vector<double> d, e, T;
  for (std::size_t k = 0; k < nn; ++k) {
    const AireCentre g = aire_centre(t, k);
    const std::span<const std::int32_t> p(points.data() + debut[k], static_cast<std::size_t>(debut[k + 1] - debut[k]));
    const std::size_t n = p.size();
    d.assign(n, 0.0);
    e.assign(n, 0.0);
    T.assign(n, 0.0);
    bool sain = std::abs(g.A) >= AIRE_MINI_NOEUD && std::isfinite(g.y) && std::isfinite(g.z);
    for (std::size_t i = 0; i < n && sain; ++i) {
      const std::size_t ip = static_cast<std::size_t>(p[i] - 1);
      d[i] = CIS_DISTANCE_POINTS(etat.parois.Y_PAROIS_MINCES[ip], etat.parois.Z_PAROIS_MINCES[ip], g.y, g.z);
      e[i] = epaisseur_branche(etat.parois, nb_parois_branches, p[i]);
      sain = d[i] >= DISTANCE_MINI_LIAISON;
    }
    if (sain && n > 0) {
      double S = 0.0;
      for (std::size_t i = 1; i < n; ++i) S += e[i] * d[i];
      const double L = d[0] + S / e[0];
      // The absolute area: a node listed clockwise has a negative signed area.
      T[0] = std::abs(g.A) / L;
      for (std::size_t i = 1; i < n; ++i) T[i] = e[i] * (T[0] / e[0]);
      for (std::size_t i = 0; i < n; ++i) sain = sain && positif_fini(T[i]);
    }
    if (!sain) {
      ecrire_entete(" - Noeud De Morphologie Degenere");
      ecrire_entiers({static_cast<std::int32_t>(k + 1)});
      return false;
    }
    const std::int32_t centre = ajouter_point(etat, g.y, g.z);
    for (std::size_t i = 0; i < n; ++i) ajouter_paroi(etat, centre, p[i], T[i], T[i]);
  }
  return true;
}

}  // namespace kvo::parois_minces
