#include "engine/optimiser/design_plane_least.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/mechanics/efforts.h"
#include "engine/mechanics/section_model.h"
#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_judge.h"
#include "engine/store/status.h"
#include "engine/store/zone.h"

namespace kvo {

namespace {

using Vecteur = std::array<double, 3>;

constexpr double INFINI = std::numeric_limits<double>::infinity();
// The plane's moves, as fractions of its own scale: the first and the
// last, halved in between; and the weighings a search may make.
constexpr double PAS_PLAN = 0.05;
constexpr double PAS_PLAN_MINI = 1.0e-9;
constexpr int NB_PESEES_MAXI = 3000;
constexpr int NB_TOURS = 4;
// The extended search's directions of the curvature (every fifteen
// degrees) and the starts it descends from (the least of its weighings).
constexpr int NB_DIRECTIONS_ETENDUE = 24;
constexpr std::size_t NB_DEPARTS_ETENDUE = 3;
constexpr double PI = 3.14159265358979323846;

double LOC_DETERMINANT(const Vecteur& a, const Vecteur& b, const Vecteur& c) {
  return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
}

// The least sum of b >= 0 with sum b_v g_v = r over the bases of three
// columns (Cramer's rule; a basic solution of the programme has at most
// three areas that are not 0); infinity where none is feasible. `b` the
// areas of that least (its storage reused).
double LOC_MOINDRE_BASE(const std::vector<Vecteur>& g, const Vecteur& r, std::vector<double>& b) {
  const std::size_t n = g.size();
  b.assign(n, 0.0);
  double echelle = 0.0;
  for (const Vecteur& v : g)
    for (const double x : v) echelle = std::max(echelle, std::abs(x));
  double meilleur = INFINI;
  if (std::max({std::abs(r[0]), std::abs(r[1]), std::abs(r[2])}) == 0.0) return 0.0;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      for (std::size_t l = j + 1; l < n; ++l) {
        const double det = LOC_DETERMINANT(g[i], g[j], g[l]);
        if (!(std::abs(det) > 1.0e-12 * echelle * echelle * echelle)) continue;
        const double bi = LOC_DETERMINANT(r, g[j], g[l]) / det;
        const double bj = LOC_DETERMINANT(g[i], r, g[l]) / det;
        const double bl = LOC_DETERMINANT(g[i], g[j], r) / det;
        const double somme = std::abs(bi) + std::abs(bj) + std::abs(bl);
        const double tol = 1.0e-12 * somme;
        if (bi < -tol || bj < -tol || bl < -tol) continue;
        const double total = std::max(0.0, bi) + std::max(0.0, bj) + std::max(0.0, bl);
        if (total < meilleur) {
          meilleur = total;
          std::fill(b.begin(), b.end(), 0.0);
          b[i] = std::max(0.0, bi);
          b[j] = std::max(0.0, bj);
          b[l] = std::max(0.0, bl);
        }
      }
  return meilleur;
}

// Loading k's least at plane p: the variables' minimums plus the least
// areas above them that balance its efforts there; infinity where the
// plane passes a law's bounds or no areas balance the loading there. A
// weighing allocates nothing once the first has sized its storage.
class Pesee {
 public:
  Pesee(DIM_JUGE& juge, std::size_t k, const std::vector<std::int32_t>& numeros)
      : juge_(juge), k_(k), numeros_(numeros), d_(dim_contexte()), g_(numeros.size()) {
    for (const std::int32_t v : numeros_) {
      const auto i = static_cast<std::size_t>(v - 1);
      const std::int32_t r = d_.GLOB_RANGS_ZONES_VARS[2 * i];
      const GBD_ZONE& zone = *d_.GLOB_PT_ZONES[static_cast<std::size_t>(r - 1)];
      aires_.push_back(GBD_ZONE_C_REMPLISSAGE(zone) * d_.GLOB_SURFACES[static_cast<std::size_t>(r - 1)]);
      minimums_.push_back(d_.GLOB_SECT_MIN_VARS[i]);
    }
    for (const double m : minimums_) somme_minimums_ += m;
  }

  double operator()(const Vecteur& p, std::vector<double>& b) {
    ++pesees;
    const std::size_t n = numeros_.size();
    // A zone whose strains pass its law's bounds at the plane can only be
    // left without area there (a zone without area is not weighed, as a
    // justification weighs it): it is set aside, its area 0, and the
    // section weighed again.
    exclue_.assign(n, 0);
    Vecteur f;
    bool admissible = false;
    for (std::size_t essais = 0; essais <= n; ++essais) {
      SC2_STATUT s;
      if (!juge_.modeler(k_)) break;
      EFF_EFFORTS_SECTION(p, f, nullptr, &s);
      if (s.code == 0) {
        admissible = true;
        break;
      }
      if (s.code != ERR_EPSILON_LIM) break;
      std::size_t v = 0;
      while (v < n && (exclue_[v] != 0 || GBD_ZONE_NUM_ZONE(zone(v)) != s.detail)) ++v;
      if (v == n) break;
      exclue_[v] = 1;
      GBD_ZONE_FIXER_C_REMPLISSAGE(zone(v), 0.0);
      juge_.perimer();
    }
    bool remise = false;
    for (std::size_t v = 0; v < n; ++v)
      if (exclue_[v] != 0) {
        GBD_ZONE_FIXER_C_REMPLISSAGE(zone(v), aires_[v] / surface(v));
        remise = true;
      }
    if (remise) juge_.perimer();
    if (!admissible) return INFINI;
    for (std::size_t v = 0; v < n; ++v)
      if (!juge_.efforts_par_aire(k_, false, p, numeros_[v], g_[v])) return INFINI;
    // What the areas above the minimums are to carry: the efforts less the
    // section without its variables' areas, less the minimums'.
    Vecteur r;
    for (std::size_t j = 0; j < 3; ++j) {
      double sans = f[j];
      double minimum = 0.0;
      for (std::size_t v = 0; v < n; ++v) {
        if (exclue_[v] == 0) sans -= aires_[v] * g_[v][j];
        minimum += minimums_[v] * g_[v][j];
      }
      r[j] = juge_.efforts(k_)[j] - sans - minimum;
    }
    // The columns of the zones weighed, and their ranks.
    colonnes_.clear();
    rangs_.clear();
    for (std::size_t v = 0; v < n; ++v)
      if (exclue_[v] == 0) {
        colonnes_.push_back(g_[v]);
        rangs_.push_back(v);
      }
    const double moindre = somme_minimums_ + LOC_MOINDRE_BASE(colonnes_, r, base_);
    b.assign(n, 0.0);
    for (std::size_t i = 0; i < rangs_.size(); ++i) b[rangs_[i]] = base_[i];
    return moindre;
  }

  int pesees = 0;

 private:
  GBD_ZONE& zone(std::size_t v) const {
    const std::int32_t r = d_.GLOB_RANGS_ZONES_VARS[2 * static_cast<std::size_t>(numeros_[v] - 1)];
    return *d_.GLOB_PT_ZONES[static_cast<std::size_t>(r - 1)];
  }
  double surface(std::size_t v) const {
    const std::int32_t r = d_.GLOB_RANGS_ZONES_VARS[2 * static_cast<std::size_t>(numeros_[v] - 1)];
    return d_.GLOB_SURFACES[static_cast<std::size_t>(r - 1)];
  }

  DIM_JUGE& juge_;
  std::size_t k_;
  const std::vector<std::int32_t>& numeros_;
  DIM_CONTEXTE& d_;
  std::vector<Vecteur> g_;
  std::vector<double> aires_;
  std::vector<double> minimums_;
  double somme_minimums_ = 0.0;
  // The storage of a weighing: the zones set aside, the columns of those
  // weighed with their ranks, the areas of the least basis.
  std::vector<char> exclue_;
  std::vector<Vecteur> colonnes_;
  std::vector<std::size_t> rangs_;
  std::vector<double> base_;
};

// The descent over the planes from p (its least `meilleur`, with the areas
// `b_meilleur`): moves along each component and the diagonals, from the
// largest step down to the least, again while a round lowers the least,
// until the weighings reach `pesees_maxi`. False where a model cannot be
// built.
bool LOC_DESCENDRE_PLANS(DIM_JUGE& juge, Pesee& pesee, int pesees_maxi, Vecteur& p, double& meilleur,
                         std::vector<double>& b_meilleur, bool& echelle_nulle) {
  std::vector<double> b;
  // Each component moves by its own scale: the strain at the origin and the
  // curvatures differ by the section's size.
  const double grand = std::max({std::abs(p[0]), std::abs(p[1]), std::abs(p[2])});
  echelle_nulle = !(grand > 0.0);
  if (echelle_nulle) return true;
  Vecteur echelle;
  for (std::size_t j = 0; j < 3; ++j) echelle[j] = std::max(std::abs(p[j]), 1.0e-3 * grand);
  // The moves: along each component, and along the diagonals, where the
  // planes that the areas can balance form a thin region about a face of
  // the steel's cone.
  std::vector<Vecteur> directions;
  for (int a = -1; a <= 1; ++a)
    for (int c = -1; c <= 1; ++c)
      for (int e = -1; e <= 1; ++e)
        if (a != 0 || c != 0 || e != 0)
          directions.push_back({static_cast<double>(a), static_cast<double>(c), static_cast<double>(e)});
  // The moves from the largest step down to the least, again from the
  // largest while a round lowers the least: along a kink the steps shrink
  // before the least is reached.
  // Each round turns the directions about the diagonal (1, 1, 1), so that a
  // kink the last round's directions cross at a slant is followed.
  std::vector<Vecteur> tournees = directions;
  for (int tour = 0; tour < NB_TOURS; ++tour) {
    const double debut = meilleur;
    const double angle = 0.5 * tour;
    const double co = std::cos(angle), si = std::sin(angle), u = 1.0 / std::sqrt(3.0);
    for (std::size_t i = 0; i < directions.size(); ++i) {
      const Vecteur& d = directions[i];
      // Rodrigues' rotation about the unit vector (u, u, u).
      const double scal = u * (d[0] + d[1] + d[2]);
      const Vecteur croix = {u * (d[2] - d[1]), u * (d[0] - d[2]), u * (d[1] - d[0])};
      for (std::size_t j = 0; j < 3; ++j) tournees[i][j] = d[j] * co + croix[j] * si + u * scal * (1.0 - co);
    }
    for (double pas = PAS_PLAN; pas >= PAS_PLAN_MINI && pesee.pesees < pesees_maxi;) {
      bool avance = false;
      for (const Vecteur& dir : tournees) {
        Vecteur q;
        for (std::size_t j = 0; j < 3; ++j) q[j] = p[j] + pas * dir[j] * echelle[j];
        const double v = pesee(q, b);
        if (juge.en_panne()) return false;
        if (v < meilleur * (1.0 - 1.0e-12)) {
          meilleur = v;
          b_meilleur = b;
          p = q;
          avance = true;
          break;
        }
      }
      if (!avance) pas *= 0.5;
    }
    if (!(meilleur < debut * (1.0 - 1.0e-7))) break;
  }
  return true;
}

}  // namespace

bool DIM_MOINDRE_AIRE_PLANS(DIM_JUGE& juge, std::size_t k, const std::vector<std::int32_t>& numeros,
                            const Vecteur& depart, DIM_MOINDRE_PLANS& moindre) {
  moindre = {};
  if (numeros.size() < 3 || numeros.size() > DIM_NB_VARIABLES_PLANS_MAXI) return true;
  Pesee pesee(juge, k, numeros);
  std::vector<double> b;
  Vecteur p = depart;
  double meilleur = pesee(p, b);
  if (juge.en_panne()) return false;
  if (std::isinf(meilleur)) return true;
  std::vector<double> b_meilleur = b;
  bool echelle_nulle = false;
  if (!LOC_DESCENDRE_PLANS(juge, pesee, NB_PESEES_MAXI, p, meilleur, b_meilleur, echelle_nulle)) return false;
  if (echelle_nulle) return true;
  moindre.trouvee = true;
  moindre.total = meilleur;
  moindre.aires = b_meilleur;
  moindre.plan = p;
  return true;
}

bool DIM_MOINDRE_AIRE_PLANS_ETENDUE(DIM_JUGE& juge, std::size_t k, const std::vector<std::int32_t>& numeros,
                                    const Vecteur& depart, DIM_MOINDRE_PLANS& moindre) {
  moindre = {};
  if (numeros.size() < 3 || numeros.size() > DIM_NB_VARIABLES_PLANS_MAXI) return true;
  Pesee pesee(juge, k, numeros);
  std::vector<double> b;
  // The starts: the loading's plane, and the planes of NB_DIRECTIONS_ETENDUE
  // directions of the curvature (of the size of the loading's own), the
  // neutral axis through the origin or moved by up to 1.5 times the
  // section's extent either way, each scaled to the edge of the planes the
  // section admits (below). The descent goes from the least few of every
  // plane weighed.
  const double courbure = std::hypot(depart[1], depart[2]);
  const double grand = std::max({std::abs(depart[0]), courbure});
  if (!(grand > 0.0)) return true;
  const double theta0 = courbure > 0.0 ? std::atan2(depart[2], depart[1]) : 0.0;
  // The section's extent: the farthest point of its model from the origin.
  if (!juge.modeler(k)) return false;
  double portee = 0.0;
  for (const ZONE_CALCUL& z : section_model().GLOB_LOC_ZONES)
    for (std::size_t i = 0; i + 1 < z.YZ_POINTS.size(); i += 2)
      portee = std::max(portee, std::hypot(z.YZ_POINTS[i], z.YZ_POINTS[i + 1]));
  if (!(portee > 0.0)) return true;
  const double kappa = courbure > 0.0 ? courbure : std::abs(depart[0]) / portee;
  struct Depart {
    double total;
    Vecteur plan;
    std::vector<double> aires;
  };
  std::vector<Depart> departs;
  {
    Vecteur p = depart;
    const double v = pesee(p, b);
    if (juge.en_panne()) return false;
    if (!std::isinf(v)) departs.push_back({v, p, b});
  }
  // Along each direction of the planes, the plane scaled to the edge of
  // those the section admits (the farthest the weighing finds a least at,
  // to 1/256 of the scale): the least lies where some fibre stands at its
  // strain bound, the steel at its greatest stress.
  for (int i = 0; i < NB_DIRECTIONS_ETENDUE; ++i) {
    const double theta = theta0 + 2.0 * PI * i / NB_DIRECTIONS_ETENDUE;
    for (const double g : {-1.5, -1.0, -0.5, 0.0, 0.5, 1.0, 1.5}) {
      const Vecteur q = {g * kappa * portee, kappa * std::cos(theta), kappa * std::sin(theta)};
      const auto peser = [&](double l) {
        const double v = pesee({l * q[0], l * q[1], l * q[2]}, b);
        if (!std::isinf(v)) departs.push_back({v, {l * q[0], l * q[1], l * q[2]}, b});
        return !std::isinf(v);
      };
      double bas = 0.0, haut = 0.0;
      if (peser(1.0)) {
        bas = 1.0;
        for (double l = 2.0; l <= 1024.0 && !juge.en_panne(); l *= 2.0) {
          if (!peser(l)) {
            haut = l;
            break;
          }
          bas = l;
        }
      } else {
        haut = 1.0;
        for (double l = 0.5; l >= 1.0 / 1024.0 && !juge.en_panne(); l *= 0.5) {
          if (peser(l)) {
            bas = l;
            break;
          }
          haut = l;
        }
      }
      if (juge.en_panne()) return false;
      if (!(bas > 0.0) || !(haut > 0.0)) continue;
      for (int moitie = 0; moitie < 8 && !juge.en_panne(); ++moitie) {
        const double l = 0.5 * (bas + haut);
        (peser(l) ? bas : haut) = l;
      }
      if (juge.en_panne()) return false;
    }
  }
  if (departs.empty()) return true;
  std::sort(departs.begin(), departs.end(), [](const Depart& a, const Depart& c) { return a.total < c.total; });
  double meilleur = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < departs.size() && i < NB_DEPARTS_ETENDUE; ++i) {
    Vecteur p = departs[i].plan;
    double v = departs[i].total;
    std::vector<double> aires = departs[i].aires;
    bool echelle_nulle = false;
    if (!LOC_DESCENDRE_PLANS(juge, pesee, pesee.pesees + NB_PESEES_MAXI, p, v, aires, echelle_nulle)) return false;
    if (v < meilleur) {
      meilleur = v;
      moindre.trouvee = true;
      moindre.total = v;
      moindre.aires = aires;
      moindre.plan = p;
    }
  }
  return true;
}

}  // namespace kvo
