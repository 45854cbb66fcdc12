#include "engine/optimiser/design_bound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "engine/laws/law_evaluation.h"
#include "engine/mechanics/section_model.h"
#include "engine/mechanics/zone_areas.h"
#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_judge.h"
#include "engine/store/zone.h"

namespace kvo {

namespace {

constexpr double INFINI = std::numeric_limits<double>::infinity();

// The value of the polynomial a (from degree 0 upward) at x.
double LOC_VALEUR(std::span<const double> a, double x) {
  double s = 0.0;
  for (std::size_t d = a.size(); d > 0; --d) s = s * x + a[d - 1];
  return s;
}

// The least value of the polynomial a (degree 3 at most) over [u, v], an
// end infinite where open: at the ends and where its derivative vanishes
// inside; -infinity where it falls without end towards an open end.
double LOC_MINIMUM_POLYNOME(std::span<const double> a, double u, double v) {
  std::size_t degre = a.size() > 0 ? a.size() - 1 : 0;
  while (degre > 0 && a[degre] == 0.0) --degre;
  if (a.empty()) return 0.0;
  if (degre == 0) return a[0];
  double m = INFINI;
  // Towards an open end the term of the highest degree rules.
  const auto vers = [&](double signe_x) {
    const double signe = (degre % 2 == 0 ? 1.0 : signe_x) * (a[degre] > 0.0 ? 1.0 : -1.0);
    return signe < 0.0 ? -INFINI : INFINI;
  };
  m = std::min(m, std::isinf(u) ? vers(-1.0) : LOC_VALEUR(a, u));
  m = std::min(m, std::isinf(v) ? vers(1.0) : LOC_VALEUR(a, v));
  if (std::isinf(m) && m < 0.0) return m;
  // The derivative's roots: a1 + 2 a2 x + 3 a3 x^2 = 0.
  const double c0 = a[1];
  const double c1 = degre >= 2 ? 2.0 * a[2] : 0.0;
  const double c2 = degre >= 3 ? 3.0 * a[3] : 0.0;
  double racines[2];
  int n = 0;
  if (c2 == 0.0) {
    if (c1 != 0.0) racines[n++] = -c0 / c1;
  } else {
    const double delta = c1 * c1 - 4.0 * c2 * c0;
    if (delta >= 0.0) {
      const double r = std::sqrt(delta);
      racines[n++] = (-c1 - r) / (2.0 * c2);
      racines[n++] = (-c1 + r) / (2.0 * c2);
    }
  }
  for (int i = 0; i < n; ++i)
    if (racines[i] > u && racines[i] < v) m = std::min(m, LOC_VALEUR(a, racines[i]));
  return m;
}

// The law's stress over [basse, haute], either end open where not given:
// the least (`maximale` false) or the greatest; -infinity (+infinity)
// where it falls (rises) without end over an open side.
double LOC_CONTRAINTE_EXTREME(const GBD_LOI& loi, double basse, bool avec_basse, double haute, bool avec_haute,
                              bool maximale) {
  const GBD_LOI_COEFFS& coeffs = loi.COEFFS;
  const std::vector<double>& debuts = loi.EPSILONS;
  if (debuts.empty() || coeffs.lignes() == 0 || coeffs.colonnes() < static_cast<std::int32_t>(debuts.size()))
    return 0.0;
  const double bas = avec_basse ? basse : -INFINI;
  const double haut = avec_haute ? haute : INFINI;
  double m = INFINI;
  // An interval's terms, in room of its own for a law of many terms only.
  std::array<double, 8> termes;
  std::vector<double> nombreux;
  for (std::size_t j = 0; j < debuts.size(); ++j) {
    const double u = std::max(bas, j == 0 ? -INFINI : debuts[j]);
    const double v = std::min(haut, j + 1 < debuts.size() ? debuts[j + 1] : INFINI);
    if (!(u <= v)) continue;
    const std::span<const double> c = coeffs.colonne(static_cast<std::int32_t>(j));
    std::span<double> a;
    if (c.size() <= termes.size()) {
      a = std::span<double>(termes.data(), c.size());
    } else {
      nombreux.resize(c.size());
      a = nombreux;
    }
    std::copy(c.begin(), c.end(), a.begin());
    if (maximale)
      for (double& x : a) x = -x;
    m = std::min(m, LOC_MINIMUM_POLYNOME(a, u, v));
  }
  if (std::isinf(m) && m > 0.0) m = 0.0;
  return maximale ? -m : m;
}

// The stresses a zone's law reaches over its admissible strains.
struct Etendue {
  double basse = 0.0;  // the most tensile (negative for tension)
  double haute = 0.0;  // the most compressive
};

Etendue LOC_ETENDUE(const GBD_LOI& loi) {
  double basse = 0.0, haute = 0.0;
  GBD_LOI_LIRE_BORNES(loi, basse, haute);
  const bool avec_basse = basse != ENGINE_NON_DONNE;
  const bool avec_haute = haute != ENGINE_NON_DONNE;
  return {LOC_CONTRAINTE_EXTREME(loi, basse, avec_basse, haute, avec_haute, false),
          LOC_CONTRAINTE_EXTREME(loi, basse, avec_basse, haute, avec_haute, true)};
}

// Directions of the virtual planes tried for each loading, besides those
// the section's points give.
constexpr int DIRECTIONS_VIRTUELLES = 72;
// The points weighed at most over all the virtual planes of a bound (each
// plane weighs every point of the matter once), and the planes of a loading
// at least: a section of many bars under many loadings tries fewer planes.
constexpr double POINTS_PESES_MAXI = 4.0e6;
constexpr int PESEES_MINI = 4;
// The excess of a virtual plane's work over what the bars carry on it, in
// units of the size of its terms, that shows efforts beyond the section's
// reach whatever their rounding.
constexpr double MARGE_HORS_PORTEE = 1e-9;
// Pivots at most of the combination of the loadings' virtual works.
constexpr int PIVOTS_MAXI = 1000;

// The section's matter as the bound by virtual planes sees it: the points of
// the matter that carries compression alone (a concrete without tension),
// on which a virtual plane may not be positive; the bars of the designable
// zones, each at the greatest stress of its zone's law; the bars of the
// other zones that carry tension, with their area at their greatest stress.
struct Matiere {
  std::vector<std::array<double, 2>> comprimee;
  struct Barre {
    double y = 0.0, z = 0.0;
    double poids = 0.0;  // designable: stress over the zone's bars; others: area x stress
    std::size_t zone = 0;
  };
  std::vector<Barre> dimensionnables;
  std::vector<Barre> autres;
  std::size_t nb_zones = 0;
  // The centre of each designable zone's bars, and its present area.
  std::vector<std::array<double, 2>> centres;
  std::vector<double> aires;
};

// The matter of the present model; false where the bound by virtual planes
// does not apply (a designable zone not of bars, or a contour or profile
// carrying tension that is not designed).
bool LOC_MATIERE(Matiere& m) {
  const DIM_CONTEXTE& d = dim_contexte();
  m.comprimee.clear();
  m.dimensionnables.clear();
  m.autres.clear();
  m.nb_zones = 0;
  m.centres.clear();
  m.aires.clear();
  std::int32_t rang = 0;
  for (const ZONE_CALCUL& z : section_model().GLOB_LOC_ZONES) {
    ++rang;
    const auto i = static_cast<std::size_t>(rang - 1);
    // Every designable zone counts, whatever its present area: it may carry.
    const bool dimensionnable = i < d.GLOB_SURFACES.size() && d.GLOB_SURFACES[i] > 0.0;
    if (!dimensionnable && (!z.EST_ACTIVE || z.C_REMPLISSAGE == 0.0)) continue;
    const Etendue e = LOC_ETENDUE(z.LOI);
    if (std::isinf(e.basse) || std::isinf(e.haute)) return false;
    const std::int32_t n = z.nbre_points();
    if (dimensionnable) {
      if (z.TYPE != ZONE_TYPE_NUAGE || n < 1) return false;
      const double s = std::max(-e.basse, e.haute);
      std::array<double, 2> centre = {0.0, 0.0};
      for (std::int32_t j = 0; j < n; ++j) {
        m.dimensionnables.push_back({z.YZ_POINTS[2 * j], z.YZ_POINTS[2 * j + 1], s / n, m.nb_zones});
        centre[0] += z.YZ_POINTS[2 * j] / n;
        centre[1] += z.YZ_POINTS[2 * j + 1] / n;
      }
      m.centres.push_back(centre);
      m.aires.push_back(z.EST_ACTIVE ? std::abs(z.C_REMPLISSAGE) * d.GLOB_SURFACES[i] : 0.0);
      ++m.nb_zones;
      continue;
    }
    if (e.basse >= 0.0) {
      // Compression alone: the virtual plane is kept off it.
      for (std::int32_t j = 0; j < n; ++j) m.comprimee.push_back({z.YZ_POINTS[2 * j], z.YZ_POINTS[2 * j + 1]});
      continue;
    }
    if (z.TYPE != ZONE_TYPE_NUAGE || n < 1) return false;
    const double aire = std::abs(z.C_REMPLISSAGE) * EFF_SURFACE_RANG_ZONE(rang) / n;
    const double s = std::max(-e.basse, std::abs(e.haute));
    for (std::int32_t j = 0; j < n; ++j) m.autres.push_back({z.YZ_POINTS[2 * j], z.YZ_POINTS[2 * j + 1], aire * s, 0});
  }
  return !m.comprimee.empty() && m.nb_zones > 0;
}

// One loading's virtual plane: its work on the efforts less what the other
// bars carry on it at most, and what each designable zone's bars carry on
// it at most per unit of the zone's area.
struct Colonne {
  double travail = 0.0;
  std::vector<double> zones;
};

// The virtual plane w(y, z) = a z + b y + c, (a, b) the unit direction at
// angle t, c setting its greatest value over the compressed matter to 0:
// its work on the efforts f (N, My, Mz: N = ∫σ, My = ∫σz, Mz = -∫σy, so
// that the work of w is c N + a My - b Mz) less what the other zones' bars
// carry on it, taken off one after another.
double LOC_TRAVAIL(const Matiere& m, const std::array<double, 3>& f, double a, double b, double c) {
  double travail = c * f[0] + a * f[1] - b * f[2];
  for (const Matiere::Barre& p : m.autres) travail -= p.poids * std::abs(a * p.z + b * p.y + c);
  return travail;
}

// What each designable zone's bars carry at most on the plane a z + b y + c
// per unit of the zone's area, added into `zones` (one a zone).
void LOC_ZONES_PLAN(const Matiere& m, double a, double b, double c, double* zones) {
  for (const Matiere::Barre& p : m.dimensionnables) zones[p.zone] += p.poids * std::abs(a * p.z + b * p.y + c);
}

// The greatest value of a z + b y over the compressed matter.
double LOC_HAUT(const Matiere& m, double a, double b) {
  double haut = -INFINI;
  for (const auto& p : m.comprimee) haut = std::max(haut, a * p[1] + b * p[0]);
  return haut;
}

// The directions of the virtual planes tried, `pesees` at most, each handed
// to `essayer`: evenly spread ones, then the normals of the lines joining
// two points of the compressed matter, and those joining one of them to the
// centre of a designable zone's bars.
template <class Essai>
void LOC_DIRECTIONS(const Matiere& m, int pesees, Essai&& essayer) {
  const auto tenter = [&](double t) {
    if (pesees <= 0) return;
    --pesees;
    essayer(t);
  };
  const double pi = std::acos(-1.0);
  const int directions = std::min(DIRECTIONS_VIRTUELLES, pesees / 2);
  for (int i = 0; i < directions; ++i) tenter(2.0 * pi * i / directions);
  const auto normales = [&](double y1, double z1, double y2, double z2) {
    if (y1 == y2 && z1 == z2) return;
    // The direction (a, b) normal to the segment: a (z2 - z1) + b (y2 - y1) = 0.
    const double t = std::atan2(-(z2 - z1), y2 - y1);
    tenter(t);
    tenter(t + pi);
  };
  // No normal is sought once the directions are all tried.
  for (std::size_t i = 0; i < m.comprimee.size() && pesees > 0; ++i) {
    for (std::size_t j = i + 1; j < m.comprimee.size() && pesees > 0; ++j)
      normales(m.comprimee[i][0], m.comprimee[i][1], m.comprimee[j][0], m.comprimee[j][1]);
    for (std::size_t c = 0; c < m.centres.size() && pesees > 0; ++c)
      normales(m.comprimee[i][0], m.comprimee[i][1], m.centres[c][0], m.centres[c][1]);
  }
}

// The virtual planes of the directions tried (see LOC_DIRECTIONS), each
// through the compressed matter's highest point, with what the bars carry
// on each: they depend on the matter alone, found once for every loading of
// a state. Plane i is a[i] z + b[i] y + c[i], in the order tried.
struct PlansVirtuels {
  std::vector<double> a, b, c;
  std::vector<double> zones;   // each plane's column of the zones, one after another
  std::vector<double> plus;    // the most any zone carries on the plane (0 at least)
  std::vector<double> autres;  // what the other zones' bars carry on the plane
  // The most by which the work less the other bars' parts taken one after
  // another may exceed the work less their sum, per unit of the work's size
  // plus the sum.
  double ecart = 0.0;
  // Room for a loading's ratios, one a plane.
  std::vector<double> rapports;
};

PlansVirtuels LOC_PLANS_VIRTUELS(const Matiere& m, int pesees) {
  PlansVirtuels v;
  LOC_DIRECTIONS(m, pesees, [&](double t) {
    const double a = std::cos(t);
    const double b = std::sin(t);
    v.a.push_back(a);
    v.b.push_back(b);
    v.c.push_back(-LOC_HAUT(m, a, b));
  });
  const std::size_t plans = v.a.size();
  const std::size_t n = m.nb_zones;
  v.zones.assign(plans * n, 0.0);
  v.plus.assign(plans, 0.0);
  v.autres.assign(plans, 0.0);
  v.rapports.assign(plans, 0.0);
  for (std::size_t i = 0; i < plans; ++i) {
    const double a = v.a[i], b = v.b[i], c = v.c[i];
    double* zones = v.zones.data() + i * n;
    LOC_ZONES_PLAN(m, a, b, c, zones);
    for (std::size_t z = 0; z < n; ++z) v.plus[i] = std::max(v.plus[i], zones[z]);
    for (const Matiere::Barre& p : m.autres) v.autres[i] += p.poids * std::abs(a * p.z + b * p.y + c);
  }
  // Each rounding of the subtractions, of the sum and of the bound's own
  // terms moves it by at most half a unit in the last place of that size:
  // a wide multiple of their count.
  v.ecart = 16.0 * static_cast<double>(m.autres.size() + 2) * std::numeric_limits<double>::epsilon();
  return v;
}

// The best of the virtual planes for one loading alone: the plane of the
// greatest ratio of its work to the most its zones carry (the first of
// equal ones). Only the work (LOC_TRAVAIL) depends on the loading. Each
// plane's ratio is first bounded above, all planes at once, the other
// bars' sum taken off the work with the most its roundings may give (the
// quotient's rounding rises with the work): a plane whose bound is no more
// than the best ratio so far is passed over, as is one that no zone
// carries.
bool LOC_MEILLEURE_COLONNE(const Matiere& m, const std::array<double, 3>& f, PlansVirtuels& v,
                           Colonne& meilleure) {
  const std::size_t plans = v.a.size();
  const double* a = v.a.data();
  const double* b = v.b.data();
  const double* c = v.c.data();
  const double* plus = v.plus.data();
  const double* autres = v.autres.data();
  double* majorants = v.rapports.data();
  const double ecart = v.ecart;
  const double n = f[0], my = f[1], mz = f[2];
  for (std::size_t i = 0; i < plans; ++i) {
    // The work before the other zones' bars are taken off (LOC_TRAVAIL).
    const double travail = c[i] * n + a[i] * my - b[i] * mz;
    majorants[i] = ((travail - autres[i]) + ecart * (std::abs(travail) + autres[i])) / plus[i];
  }
  double rapport = 0.0;
  std::size_t retenu = plans;
  double travail_retenu = 0.0;
  for (std::size_t i = 0; i < plans; ++i) {
    // A bound that is not a number comes of a work that leaves none, or of
    // a plane that no zone carries.
    if (!(majorants[i] > rapport) || !(plus[i] > 0.0)) continue;
    const double travail = LOC_TRAVAIL(m, f, a[i], b[i], c[i]);
    const double r = travail > 0.0 ? travail / plus[i] : 0.0;
    if (r > rapport) {
      rapport = r;
      retenu = i;
      travail_retenu = travail;
    }
  }
  if (!(rapport > 0.0)) return false;
  meilleure.travail = travail_retenu;
  const auto debut = v.zones.begin() + static_cast<std::ptrdiff_t>(retenu * m.nb_zones);
  meilleure.zones.assign(debut, debut + static_cast<std::ptrdiff_t>(m.nb_zones));
  return true;
}

// The greatest sum of the columns' works, each taken a non-negative number
// of times, while each zone carries at most 1 over them all: the simplex
// from the slack basis (every right-hand side 1), Bland's rule.
double LOC_COMBINAISON(const std::vector<Colonne>& cols, std::size_t nb_zones) {
  const std::size_t n = cols.size();
  const std::size_t largeur = n + nb_zones + 1;
  std::vector<double> t((nb_zones + 1) * largeur, 0.0);
  const auto at = [&](std::size_t r, std::size_t c) -> double& { return t[r * largeur + c]; };
  std::vector<std::size_t> base(nb_zones);
  for (std::size_t r = 0; r < nb_zones; ++r) {
    for (std::size_t j = 0; j < n; ++j) at(r, j) = cols[j].zones[r];
    at(r, n + r) = 1.0;
    at(r, largeur - 1) = 1.0;
    base[r] = n + r;
  }
  // The objective row holds the reduced costs negated.
  for (std::size_t j = 0; j < n; ++j) at(nb_zones, j) = -cols[j].travail;
  double echelle = 0.0;
  for (const Colonne& c : cols) echelle = std::max(echelle, std::abs(c.travail));
  const double seuil = -1e-12 * echelle;
  for (int pivot = 0; pivot < PIVOTS_MAXI; ++pivot) {
    std::size_t entrante = largeur;
    for (std::size_t j = 0; j + 1 < largeur; ++j)
      if (at(nb_zones, j) < seuil) {
        entrante = j;
        break;
      }
    if (entrante == largeur) break;
    std::size_t sortante = nb_zones;
    double meilleur = INFINI;
    for (std::size_t r = 0; r < nb_zones; ++r)
      if (at(r, entrante) > 0.0) {
        const double q = at(r, largeur - 1) / at(r, entrante);
        if (q < meilleur || (q == meilleur && base[r] < base[sortante])) {
          meilleur = q;
          sortante = r;
        }
      }
    if (sortante == nb_zones) return 0.0;  // unbounded: a column without bars
    const double p = at(sortante, entrante);
    for (std::size_t c = 0; c < largeur; ++c) at(sortante, c) /= p;
    for (std::size_t r = 0; r <= nb_zones; ++r) {
      if (r == sortante) continue;
      const double f = at(r, entrante);
      if (f == 0.0) continue;
      for (std::size_t c = 0; c < largeur; ++c) at(r, c) -= f * at(sortante, c);
    }
    base[sortante] = entrante;
  }
  // The works of the basis as they stand: a value the rounding of the
  // pivots cannot raise above the columns' own.
  double travail = 0.0;
  std::vector<double> charge(nb_zones, 0.0);
  for (std::size_t r = 0; r < nb_zones; ++r) {
    if (base[r] >= n) continue;
    const double lambda = std::max(0.0, at(r, largeur - 1));
    travail += lambda * cols[base[r]].travail;
    for (std::size_t z = 0; z < nb_zones; ++z) charge[z] += lambda * cols[base[r]].zones[z];
  }
  double plus = 0.0;
  for (const double c : charge) plus = std::max(plus, c);
  return plus > 0.0 && travail > 0.0 ? travail / plus : 0.0;
}

// The same matter to the last bit, its present areas aside.
template <class T>
bool LOC_MEMES(const std::vector<T>& x, const std::vector<T>& y) {
  return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(T)) == 0);
}

bool LOC_MEME_MATIERE(const Matiere& x, const Matiere& y) {
  static_assert(sizeof(Matiere::Barre) == 3 * sizeof(double) + sizeof(std::size_t), "a bar without padding");
  return x.nb_zones == y.nb_zones && LOC_MEMES(x.comprimee, y.comprimee) &&
         LOC_MEMES(x.dimensionnables, y.dimensionnables) && LOC_MEMES(x.autres, y.autres) &&
         LOC_MEMES(x.centres, y.centres);
}

// The virtual planes that the proof beyond the plastic reach weighs, in
// their order, with each plane's column of the zones: they depend on the
// matter alone (its present areas aside), kept with it for the next proof
// on the same matter, as the judge asks again and again of one model,
// within the design (DIM_MEMOIRE_BORNES). The matter of the present proof
// is read into room of its own.
struct PlansPreuve {
  Matiere lue;
  bool valide = false;
  Matiere matiere;
  std::vector<double> a, b, c;
  std::vector<double> zones;  // each plane's column, one after another
};


// The planes of the proof on the matter `m`: the uniform plane (a tension
// beyond all the bars' yield), then for each direction the plane kept off
// the compressed matter, through its highest point or through the centre
// of a designable zone beyond it (the work is concave in c, its kinks where
// the plane crosses the bars).
void LOC_PREPARER_PREUVE(const Matiere& m, PlansPreuve& p) {
  p.valide = false;
  p.matiere = m;
  p.a.clear();
  p.b.clear();
  p.c.clear();
  const auto ajouter = [&](double a, double b, double c) {
    p.a.push_back(a);
    p.b.push_back(b);
    p.c.push_back(c);
  };
  ajouter(0.0, 0.0, -1.0);
  const double points = static_cast<double>(m.comprimee.size() + m.dimensionnables.size() + m.autres.size());
  const int pesees = static_cast<int>(std::clamp(
      POINTS_PESES_MAXI / 4.0 / points / static_cast<double>(1 + m.centres.size()), double(PESEES_MINI), 1.0e6));
  LOC_DIRECTIONS(m, pesees, [&](double t) {
    const double a = std::cos(t), b = std::sin(t);
    const double haut = LOC_HAUT(m, a, b);
    ajouter(a, b, -haut);
    for (const auto& centre : m.centres) {
      const double v = a * centre[1] + b * centre[0];
      if (v > haut) ajouter(a, b, -v);
    }
  });
  p.zones.assign(p.a.size() * m.nb_zones, 0.0);
  for (std::size_t i = 0; i < p.a.size(); ++i) LOC_ZONES_PLAN(m, p.a[i], p.b[i], p.c[i], p.zones.data() + i * m.nb_zones);
  p.valide = true;
}

// One limit state and state of the loadings: its first loading, and the
// matter of its model.
struct EtatPlans {
  std::size_t premiere = 0;
  bool applicable = false;
  Matiere matiere;
};

// The bound by virtual planes last found, with all it rests on: the
// loadings, and the matter of each state (its present areas aside). The
// design asks it of the same loadings again once its methods have moved the
// areas (the set's bound before the methods, then the search's); kept
// within the design (DIM_MEMOIRE_BORNES).
struct BornePlans {
  bool valide = false;
  std::vector<std::int32_t> etats_limites, etats;
  std::vector<std::array<double, 3>> efforts;
  std::vector<EtatPlans> matieres;
  double borne = 0.0;
};


// The same loadings to the last bit, and the same matter for each state.
bool LOC_MEME_BORNE(const BornePlans& b, const DIM_JUGE& juge, const std::vector<EtatPlans>& matieres) {
  if (!b.valide || b.efforts.size() != juge.taille() || b.matieres.size() != matieres.size()) return false;
  for (std::size_t k = 0; k < juge.taille(); ++k)
    if (b.etats_limites[k] != juge.etat_limite(k) || b.etats[k] != juge.etat(k) ||
        std::memcmp(b.efforts[k].data(), juge.efforts(k).data(), sizeof(b.efforts[k])) != 0)
      return false;
  for (std::size_t e = 0; e < matieres.size(); ++e)
    if (b.matieres[e].premiere != matieres[e].premiere || b.matieres[e].applicable != matieres[e].applicable ||
        !LOC_MEME_MATIERE(b.matieres[e].matiere, matieres[e].matiere))
      return false;
  return true;
}

}  // namespace

struct DIM_MEMOIRE_BORNES::Donnees {
  PlansPreuve preuve;
  BornePlans borne;
};

DIM_MEMOIRE_BORNES::DIM_MEMOIRE_BORNES() noexcept = default;
DIM_MEMOIRE_BORNES::~DIM_MEMOIRE_BORNES() = default;
DIM_MEMOIRE_BORNES::DIM_MEMOIRE_BORNES(DIM_MEMOIRE_BORNES&&) noexcept = default;
DIM_MEMOIRE_BORNES& DIM_MEMOIRE_BORNES::operator=(DIM_MEMOIRE_BORNES&&) noexcept = default;

DIM_MEMOIRE_BORNES::Donnees& DIM_MEMOIRE_BORNES::donnees() {
  if (donnees_ == nullptr) donnees_ = std::make_unique<Donnees>();
  return *donnees_;
}

double DIM_CONTRAINTE_MINIMALE(const GBD_LOI& loi, double basse, bool avec_basse, double haute, bool avec_haute) {
  return LOC_CONTRAINTE_EXTREME(loi, basse, avec_basse, haute, avec_haute, false);
}

bool DIM_BORNE_INFERIEURE(DIM_JUGE& juge, double& borne) {
  borne = 0.0;
  const DIM_CONTEXTE& d = dim_contexte();
  // The loading of most tension of each limit state and state: the bound of
  // the others of the same model is lower.
  std::vector<std::size_t> retenues;
  for (std::size_t k = 0; k < juge.taille(); ++k) {
    if (!(juge.efforts(k)[0] < 0.0)) continue;
    const auto meme = std::find_if(retenues.begin(), retenues.end(), [&](std::size_t r) {
      return juge.etat_limite(r) == juge.etat_limite(k) && juge.etat(r) == juge.etat(k);
    });
    if (meme == retenues.end())
      retenues.push_back(k);
    else if (juge.efforts(k)[0] < juge.efforts(*meme)[0])
      *meme = k;
  }
  for (const std::size_t k : retenues) {
    if (!juge.modeler(k)) return false;
    // What the zones other than the designable ones carry in tension at
    // most (their net areas at their laws' most tensile stress, with their
    // coefficients), and the most tensile stress of a designable zone.
    double autres = 0.0;
    double contrainte = 0.0;
    bool bornee = true;
    std::int32_t rang = 0;
    for (const ZONE_CALCUL& z : section_model().GLOB_LOC_ZONES) {
      ++rang;
      if (!z.EST_ACTIVE || z.C_REMPLISSAGE == 0.0) continue;
      double basse = 0.0, haute = 0.0;
      GBD_LOI_LIRE_BORNES(z.LOI, basse, haute);
      const double s = DIM_CONTRAINTE_MINIMALE(z.LOI, basse, basse != ENGINE_NON_DONNE, haute,
                                               haute != ENGINE_NON_DONNE);
      if (std::isinf(s)) {
        bornee = false;
        break;
      }
      const double traction = std::max(0.0, -s);
      const auto i = static_cast<std::size_t>(rang - 1);
      if (i < d.GLOB_SURFACES.size() && d.GLOB_SURFACES[i] > 0.0)
        contrainte = std::max(contrainte, traction);
      else
        autres += std::abs(z.C_REMPLISSAGE) * EFF_SURFACE_RANG_ZONE(rang) * traction;
    }
    if (!bornee || !(contrainte > 0.0)) continue;
    borne = std::max(borne, (-juge.efforts(k)[0] - autres) / contrainte);
  }
  borne = std::max(borne, DIM_BORNE_PLANS_VIRTUELS(juge));
  return !juge.en_panne();
}

bool DIM_HORS_PORTEE_PLASTIQUE(const std::array<double, 3>& efforts, double facteur_dimensionnables) {
  PlansPreuve& p = dim_contexte().GLOB_MEMOIRE_BORNES.donnees().preuve;
  Matiere& m = p.lue;
  if (!LOC_MATIERE(m)) return false;
  if (!p.valide || !LOC_MEME_MATIERE(m, p.matiere)) LOC_PREPARER_PREUVE(m, p);
  // Each plane w = a z + b y + c in turn, its work on the efforts against
  // what the bars carry on it, beyond the rounding of the terms of its
  // work; none is weighed once one proves it.
  for (std::size_t i = 0; i < p.a.size(); ++i) {
    const double a = p.a[i], b = p.b[i], c = p.c[i];
    const double travail = LOC_TRAVAIL(m, efforts, a, b, c);
    const double* zones = p.zones.data() + i * m.nb_zones;
    double porte = 0.0;
    for (std::size_t z = 0; z < m.nb_zones; ++z) porte += facteur_dimensionnables * m.aires[z] * zones[z];
    const double taille = std::abs(c * efforts[0]) + std::abs(a * efforts[1]) + std::abs(b * efforts[2]) + porte;
    if (travail - porte > MARGE_HORS_PORTEE * taille) return true;
  }
  return false;
}

double DIM_BORNE_PLANS_VIRTUELS(DIM_JUGE& juge) {
  const DIM_CONTEXTE& d = dim_contexte();
  // A variable of its own for each designable zone (the pairs of mirrored
  // zones have theirs besides): the search's total is then the zones' areas.
  std::size_t propres = 0;
  std::size_t zones = 0;
  for (std::int32_t v = 0; v < d.GLOB_NB_VARS; ++v)
    if (d.GLOB_SYM_VARS[static_cast<std::size_t>(v)] == 1) ++propres;
  for (const double s : d.GLOB_SURFACES)
    if (s > 0.0) ++zones;
  if (propres != zones) return 0.0;
  // The matter of each limit state and state, from the model of its first
  // loading.
  std::vector<EtatPlans> matieres;
  std::vector<char> fait(juge.taille(), 0);
  for (std::size_t k0 = 0; k0 < juge.taille(); ++k0) {
    if (fait[k0] != 0) continue;
    if (!juge.modeler(k0)) return 0.0;
    EtatPlans& e = matieres.emplace_back();
    e.premiere = k0;
    e.applicable = LOC_MATIERE(e.matiere);
    for (std::size_t k = k0; k < juge.taille(); ++k)
      if (juge.etat_limite(k) == juge.etat_limite(k0) && juge.etat(k) == juge.etat(k0)) fait[k] = 1;
  }
  BornePlans& memoire = dim_contexte().GLOB_MEMOIRE_BORNES.donnees().borne;
  if (LOC_MEME_BORNE(memoire, juge, matieres)) return memoire.borne;
  double borne = 0.0;
  for (const EtatPlans& e : matieres) {
    const Matiere& m = e.matiere;
    const std::size_t k0 = e.premiere;
    std::vector<Colonne> cols;
    const double points = static_cast<double>(m.comprimee.size() + m.dimensionnables.size() + m.autres.size());
    const int pesees = static_cast<int>(
        std::clamp(POINTS_PESES_MAXI / (points * static_cast<double>(juge.taille())), double(PESEES_MINI), 1.0e6));
    PlansVirtuels plans = e.applicable ? LOC_PLANS_VIRTUELS(m, pesees) : PlansVirtuels();
    for (std::size_t k = k0; k < juge.taille(); ++k) {
      if (juge.etat_limite(k) != juge.etat_limite(k0) || juge.etat(k) != juge.etat(k0)) continue;
      Colonne c;
      if (e.applicable && LOC_MEILLEURE_COLONNE(m, juge.efforts(k), plans, c)) cols.push_back(std::move(c));
    }
    if (!cols.empty()) borne = std::max(borne, LOC_COMBINAISON(cols, m.nb_zones));
  }
  memoire.valide = false;
  memoire.etats_limites.resize(juge.taille());
  memoire.etats.resize(juge.taille());
  memoire.efforts.resize(juge.taille());
  for (std::size_t k = 0; k < juge.taille(); ++k) {
    memoire.etats_limites[k] = juge.etat_limite(k);
    memoire.etats[k] = juge.etat(k);
    memoire.efforts[k] = juge.efforts(k);
  }
  memoire.matieres = std::move(matieres);
  memoire.borne = borne;
  memoire.valide = true;
  return borne;
}

}  // namespace kvo
