#include "engine/mechanics/strain_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/laws/law.h"
#include "engine/mechanics/detail.h"
#include "engine/mechanics/section_model.h"

namespace kvo {

namespace {

using Borne = BorneDeformation;

// The bounds of the plane and their reduction, kept from one call to the
// next so that a warm search allocates nothing.
struct StockageBornes {
  std::vector<Borne> bornes;
  // The bounds that no other implies (EFF_BORNES_UTILES_GARDEES), kept with the
  // whole list they were drawn from: while the model gives that same list
  // again, they stand.
  std::vector<Borne> utiles;
  std::vector<Borne> cle_utiles;
  bool utiles_valides = false;
  // Work room of the reduction.
  std::vector<std::size_t> ordre;
  std::vector<std::size_t> points;
  std::vector<std::size_t> enveloppe;
  std::vector<char> garde;
};

// Room for the bounds of the points of any usual section, taken when the
// program starts so that no search allocates.
StockageBornes creer_stockage_bornes() {
  StockageBornes s;
  s.bornes.reserve(EFF_BORNES_RESERVEES);
  s.utiles.reserve(EFF_BORNES_RESERVEES);
  s.cle_utiles.reserve(EFF_BORNES_RESERVEES);
  s.ordre.reserve(EFF_BORNES_RESERVEES);
  s.points.reserve(EFF_BORNES_RESERVEES);
  s.enveloppe.reserve(EFF_BORNES_RESERVEES);
  s.garde.reserve(EFF_BORNES_RESERVEES);
  return s;
}

// Never destroyed: the end of the process frees it with the rest, without a
// separate hand-back of its memory to the system.
StockageBornes& stockage_bornes_du_module = *new StockageBornes(creer_stockage_bornes());

StockageBornes& stockage_bornes() { return stockage_bornes_du_module; }

}  // namespace

bool EFF_DOMAINE_LOI(const ZONE_CALCUL& z, double& basse, double& haute, bool& avec_basse, bool& avec_haute) {
  GBD_LOI_LIRE_BORNES(z.LOI, basse, haute);
  avec_basse = basse != ENGINE_NON_DONNE;
  avec_haute = haute != ENGINE_NON_DONNE;
  const double decalage = z.EPSILON_M_Z_2 + z.MODIF_LOI_2;
  basse -= decalage;
  haute -= decalage;
  return avec_basse || avec_haute;
}

namespace {

// Hands `borne` each bound of EFF_BORNES_PLAN's list in its order, formed
// exactly as the list holds it, without forming the list: for the queries
// that read each bound once. False as EFF_BORNES_PLAN, where it stops.
template <class Recevoir>
bool LOC_POUR_CHAQUE_BORNE(Recevoir&& borne) {
  for (const ZONE_CALCUL& z : section_model().GLOB_LOC_ZONES) {
    if (!z.EST_ACTIVE || z.C_REMPLISSAGE == 0.0) continue;
    double basse = 0.0, haute = 0.0;
    bool avec_basse = false, avec_haute = false;
    if (!EFF_DOMAINE_LOI(z, basse, haute, avec_basse, avec_haute)) continue;
    const std::array<double, 3>& p = z.DEFORM_ZONE;
    const double* yz = z.YZ_POINTS.data();
    for (std::int32_t i = 0; i < z.nbre_points(); ++i) {
      const double y = yz[2 * i];
      const double zz = yz[2 * i + 1];
      const double propre = p[0] + p[1] * zz - p[2] * y;
      if (z.TYPE_DEFORM == TYPE_DEFORM_AJOUTEE) {
        if (avec_haute) borne(Borne{{1.0, zz, -y}, haute - propre});
        if (avec_basse) borne(Borne{{-1.0, -zz, y}, propre - basse});
      } else if ((avec_haute && haute < propre) || (avec_basse && propre < basse)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool EFF_BORNES_PLAN(std::vector<BorneDeformation>& bornes) {
  bornes.clear();
  return LOC_POUR_CHAQUE_BORNE([&](const Borne& c) { bornes.push_back(c); });
}

namespace {

// The side of a bound: +1 for a ceiling on the strain of a point, -1 for a
// floor, 0 for any other form (never reduced).
int LOC_SENS(const Borne& c) { return c.a[0] == 1.0 ? 1 : (c.a[0] == -1.0 ? -1 : 0); }

// Twice the signed area of the triangle (o, a, b) of the points (a[1], a[2])
// of three bounds of one side: positive when b turns left of o -> a.
double LOC_TOURNE(const Borne& o, const Borne& a, const Borne& b) {
  return (a.a[1] - o.a[1]) * (b.a[2] - o.a[2]) - (a.a[2] - o.a[2]) * (b.a[1] - o.a[1]);
}

// Levels of the right-hand side beyond which the bounds of one side are no
// longer reduced: the reduction then costs more than it saves.
constexpr int NIVEAUX_REDUITS_MAX = 16;

// Marks in `garde` the bounds of one side (`sens`) that no other of that
// side implies. A bound a·D <= b of a point, a = ±(1, z, -y), follows from
// those of points whose convex hull holds (z, -y) and whose right-hand sides
// are at most b: a is their weighted mean and so is a·D. Level by level of b
// upward, a bound is kept when its point is a corner of the hull of the
// points kept so far and of those of its level; of a point met more than
// once, the bound of least b (the first in rank among equals) is kept.
void LOC_REDUIRE_COTE(const std::vector<Borne>& bornes, int sens, StockageBornes& st) {
  std::vector<std::size_t>& ordre = st.ordre;
  std::vector<std::size_t>& points = st.points;
  std::vector<std::size_t>& enveloppe = st.enveloppe;
  std::vector<char>& garde = st.garde;
  ordre.clear();
  bool finies = true;
  for (std::size_t i = 0; i < bornes.size(); ++i) {
    const Borne& c = bornes[i];
    if (LOC_SENS(c) != sens) continue;
    ordre.push_back(i);
    finies = finies && std::isfinite(c.a[1]) && std::isfinite(c.a[2]) && std::isfinite(c.b);
  }
  if (!finies) {
    // Bounds beyond the doubles' range are kept as they are.
    for (const std::size_t i : ordre) garde[i] = 1;
    return;
  }
  // By z, then -y, then b, then rank: equal points side by side, the least
  // b first.
  std::sort(ordre.begin(), ordre.end(), [&](std::size_t i, std::size_t j) {
    const Borne& u = bornes[i];
    const Borne& v = bornes[j];
    if (u.a[1] != v.a[1]) return u.a[1] < v.a[1];
    if (u.a[2] != v.a[2]) return u.a[2] < v.a[2];
    if (u.b != v.b) return u.b < v.b;
    return i < j;
  });
  const auto meme_point = [&](std::size_t i, std::size_t j) {
    return bornes[i].a[1] == bornes[j].a[1] && bornes[i].a[2] == bornes[j].a[2];
  };
  int niveaux = 0;
  double niveau = -std::numeric_limits<double>::infinity();
  while (true) {
    // The next level: the least b above the last one.
    double suivant = std::numeric_limits<double>::infinity();
    for (const std::size_t i : ordre)
      if (bornes[i].b > niveau) suivant = std::min(suivant, bornes[i].b);
    if (suivant == std::numeric_limits<double>::infinity()) return;
    niveau = suivant;
    if (++niveaux > NIVEAUX_REDUITS_MAX) {
      for (const std::size_t i : ordre)
        if (bornes[i].b >= niveau) garde[i] = 1;
      return;
    }
    // The points that count: those kept so far and this level's, each point
    // once, in the sorted order.
    points.clear();
    for (const std::size_t i : ordre) {
      if (garde[i] == 0 && bornes[i].b != niveau) continue;
      if (!points.empty() && meme_point(points.back(), i)) continue;
      points.push_back(i);
    }
    // The corners of their hull (Andrew's chains, points on an edge left
    // out): the lower chain, then the upper one walking back.
    enveloppe.clear();
    const auto ajouter = [&](std::size_t i, std::size_t base) {
      while (enveloppe.size() >= base + 2 &&
             !(LOC_TOURNE(bornes[enveloppe[enveloppe.size() - 2]], bornes[enveloppe.back()], bornes[i]) > 0.0))
        enveloppe.pop_back();
      enveloppe.push_back(i);
    };
    for (const std::size_t i : points) ajouter(i, 0);
    const std::size_t bas = enveloppe.size();
    for (std::size_t k = points.size(); k-- > 0;) ajouter(points[k], bas);
    for (const std::size_t i : enveloppe)
      if (bornes[i].b == niveau) garde[i] = 1;
  }
}

}  // namespace

bool EFF_REDUIRE_BORNES(const std::vector<BorneDeformation>& bornes, std::vector<BorneDeformation>& utiles) {
  StockageBornes& st = stockage_bornes();
  st.garde.assign(bornes.size(), 0);
  for (std::size_t i = 0; i < bornes.size(); ++i)
    if (LOC_SENS(bornes[i]) == 0) st.garde[i] = 1;
  LOC_REDUIRE_COTE(bornes, 1, st);
  LOC_REDUIRE_COTE(bornes, -1, st);
  utiles.clear();
  for (std::size_t i = 0; i < bornes.size(); ++i)
    if (st.garde[i] != 0) utiles.push_back(bornes[i]);
  return utiles.size() < bornes.size();
}

const std::vector<BorneDeformation>* EFF_BORNES_UTILES_GARDEES() {
  StockageBornes& st = stockage_bornes();
  std::vector<Borne>& bornes = st.bornes;
  if (!EFF_BORNES_PLAN(bornes)) return nullptr;
  const bool memes = st.utiles_valides && st.cle_utiles.size() == bornes.size() &&
                     (bornes.empty() ||
                      std::memcmp(st.cle_utiles.data(), bornes.data(), bornes.size() * sizeof(Borne)) == 0);
  if (!memes) {
    st.utiles_valides = false;
    EFF_REDUIRE_BORNES(bornes, st.utiles);
    st.cle_utiles = bornes;
    st.utiles_valides = true;
  }
  return &st.utiles;
}

double EFF_PAS_ADMISSIBLE(const std::array<double, 3>& plan, const std::array<double, 3>& direction) {
  double t = std::numeric_limits<double>::infinity();
  const bool formees = LOC_POUR_CHAQUE_BORNE([&](const Borne& c) {
    const double vitesse = EFF_SCALAIRE(c.a, direction);
    if (vitesse > 0.0) t = std::min(t, std::max(c.b - EFF_SCALAIRE(c.a, plan), 0.0) / vitesse);
  });
  return formees ? t : 0.0;
}

double EFF_ECART_BORNES(const std::array<double, 3>& plan) {
  double ecart = -std::numeric_limits<double>::infinity();
  const bool formees =
      LOC_POUR_CHAQUE_BORNE([&](const Borne& c) { ecart = std::max(ecart, EFF_SCALAIRE(c.a, plan) - c.b); });
  return formees ? ecart : std::numeric_limits<double>::infinity();
}

}  // namespace kvo
