// Queries and checks over the geometry of a zone tree: sub-zones holding
// reinforcement or cables, points inside their mother zone, repeated points
// and profiles, largest point number, signed area.
#include "zones/zone_checks.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "core/command_errors.h"
#include "core/text.h"
#include "zones/grid_squares.h"

namespace kvo {
namespace {

// Bounds the climb to the top-level zone: the starting zone counts as the first record, so one
// whose top-level zone is the eleventh record met gets null. The bound also ends the climb if the
// mother links ever form a loop.
constexpr int kProfondeurMaximale = 10;

// Below this distance (0.001 m in single precision) two points coincide.
const double kDistanceConfondus = static_cast<double>(0.001f);

std::string entier(std::int32_t n) { return std::string(text::trim_right(KVO_CHAINE_NUMERIQUE_ENTIER(n))); }
std::string nom_court_controle(const KVO_ZONE_GENERALISEE& zone) { return std::string(text::trim_right(zone.GET_NOM_ZONE())); }

// Visits the direct sub-zones only; the recursive methods below go deeper by calling themselves
// from the visitor. Ranks in the vector start at 1, and elements that zone_de does not give as a
// zone are skipped.
template <class Visit>
void pour_chaque_sous_zone(const KVO_ZONE_GENERALISEE& zone, Visit&& visit) {
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(zone.m_les_sous_zones); ++i)
    if (const KVO_ZONE* sous_zone = zone_de(zone.m_les_sous_zones.element(i))) visit(*sous_zone);
}

// Elements that are not exactly a KVO_POINT are skipped, so the visitor gets a valid reference but
// not the rank of the point.
template <class Visit>
void pour_chaque_point(const KVO_ZONE& zone, Visit&& visit) {
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(zone.m_les_points); ++i)
    if (const KVO_POINT* point = records::exact<KVO_POINT>(zone.m_les_points.element(i))) visit(*point);
}

// Whether a descendant is of the kind (a zone of the kind itself is not
// looked into).
bool contient(const KVO_ZONE& zone, ZoneKind kind) {
  bool trouve = false;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(zone.m_les_sous_zones); ++i) {
    const KVO_ZONE* sous_zone = zone_de(zone.m_les_sous_zones.element(i));
    if (sous_zone == nullptr) continue;
    if (sous_zone->est(kind)) {
      trouve = true;
    } else if (contient(*sous_zone, kind)) {
      return true;
    }
  }
  return trouve;
}

std::string message_geometrique(const KVO_POINT& point, const KVO_ZONE& zone, const KVO_POINT& autre,
                                double distance) {
  return "le point " + entier(point.m_le_numero) + " Existe deja geometriquement dans la zone : " + nom_court_controle(zone) +
         " sous le numero : " + entier(autre.m_le_numero) + " (Distance:" +
         std::string(text::trim(KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(distance))) + ")";
}

std::string message_numero(const KVO_POINT& point, const KVO_ZONE& zone) {
  return "le point : " + entier(point.m_le_numero) + " Existe deja dans la zone : " + nom_court_controle(zone);
}

// The square of 1 mm of a coordinate.
std::int64_t case_de(double v) { return case_grille(v, kDistanceConfondus); }

// Brings the index of the zone's points up to its list.
void indexer_points(const KVO_ZONE& zone) {
  // The index is a cache written from const methods. Every lookup calls this function first, so
  // code that adds points needs no call of its own.
  IndexPointsZone& index = zone.m_index_points;
  const std::int32_t n = VECTOR_NOMBRE(zone.m_les_points);
  const auto point = [&](std::int32_t rang) { return records::exact<KVO_POINT>(zone.m_les_points.element(rang)); };
  // A shorter list, or a last indexed point that is gone or has another engine number, shows that
  // the list is no longer the one indexed. The index is then rebuilt from rank 1; otherwise only
  // the new ranks are added, for instance 41 to 43 when 40 of 43 points are indexed.
  bool a_refaire = index.indexes > n;
  if (!a_refaire && index.indexes > 0) {
    const KVO_POINT* dernier = point(index.indexes);
    a_refaire = dernier == nullptr || dernier->m_le_numero_sc2 != index.numero_sc2_dernier;
  }
  if (a_refaire) index = IndexPointsZone{};
  for (std::int32_t rang = index.indexes + 1; rang <= n; ++rang) {
    const KVO_POINT* p = point(rang);
    if (p == nullptr) continue;
    // Ranks are stored, not pointers, and several may share a number or a square. They go in by
    // increasing rank, and elements that are not points leave a gap.
    index.rangs_par_numero[p->m_le_numero].push_back(rang);
    index.rangs_par_case[cle_case(case_de(p->m_le_y), case_de(p->m_le_z))].push_back(rang);
  }
  // Must follow the loop: this number is what the next call compares with the point at rank n to
  // decide whether the index still holds.
  if (n > 0 && point(n) != nullptr) index.numero_sc2_dernier = point(n)->m_le_numero_sc2;
  index.indexes = n;
}

// Calls test on each point of the zone that may repeat the point (same
// number, or within 1 mm), in the order of the list.
template <class Test>
void pour_chaque_point_proche(const KVO_ZONE& zone, const KVO_POINT& point, Test&& test) {
  for (const std::int32_t rang : zone.rangs_voisins(point.m_le_numero, point.m_le_y, point.m_le_z))
    if (const KVO_POINT* q = records::exact<KVO_POINT>(zone.m_les_points.element(rang))) test(*q);
}

}  // namespace

bool KVO_ZONE::porte_numero_point(std::int32_t numero) const {
  indexer_points(*this);
  return m_index_points.rangs_par_numero.contains(numero);
}

// Gives candidates only: a rank may come from a square up to two away, hence from farther than 1
// mm. Callers must compare the number and the distance themselves, as both duplication checks do.
std::vector<std::int32_t> KVO_ZONE::rangs_voisins(std::int32_t numero, double y, double z) const {
  indexer_points(*this);
  std::vector<std::int32_t> rangs;
  if (const auto trouve = m_index_points.rangs_par_numero.find(numero); trouve != m_index_points.rangs_par_numero.end())
    rangs = trouve->second;
  // A point less than 1 mm away lies at most one square off on each axis. The second ring allows
  // for the shift described below, which makes 25 squares looked up.
  const std::int64_t i0 = case_de(y);
  const std::int64_t j0 = case_de(z);
  // Two squares around: a point set on an axis by the mirroring moved by
  // less than 1 mm after it was indexed.
  for (std::int64_t i = i0 - 2; i <= i0 + 2; ++i)
    for (std::int64_t j = j0 - 2; j <= j0 + 2; ++j)
      if (const auto trouve = m_index_points.rangs_par_case.find(cle_case(i, j));
          trouve != m_index_points.rangs_par_case.end())
        rangs.insert(rangs.end(), trouve->second.begin(), trouve->second.end());
  // A point with the same number that is also close is found twice. Sorting restores the order of
  // the list and lets unique, which removes only adjacent equals, drop the repeat.
  std::sort(rangs.begin(), rangs.end());
  rangs.erase(std::unique(rangs.begin(), rangs.end()), rangs.end());
  return rangs;
}

const KVO_ZONE* zone_premier_niveau(const KVO_ZONE& zone) {
  const KVO_ZONE_GENERALISEE* objet = &zone;
  for (int n = 0; n < kProfondeurMaximale && objet != nullptr; ++n) {
    // The climb can reach a record that is not a zone, such as the section; the cast then fails
    // and the result is null.
    const auto* z = dynamic_cast<const KVO_ZONE*>(objet);
    if (z == nullptr) return nullptr;
    if (z->m_zone_premier_niveau) return z;
    objet = z->m_la_zone_mere;
  }
  return nullptr;
}

bool point_dans_polygone(const UEF_VECTOR& points, double y, double z) {
  const std::int32_t n = VECTOR_NOMBRE(points);
  bool dedans = false;
  for (std::int32_t i = 1; i <= n; ++i) {
    const KVO_POINT* a = records::exact<KVO_POINT>(points.element(i));
    // The last point is joined to the first, so the outline need not repeat its first point.
    const KVO_POINT* b = records::exact<KVO_POINT>(points.element(i == n ? 1 : i + 1));
    if (a == nullptr || b == nullptr) continue;
    // The half-open test counts a vertex shared by two rising edges once. With edges from z = 0 to
    // 1 and from 1 to 2, a point at z = 1 crosses only the second. Horizontal edges fail the test,
    // which keeps the division below from having a zero divisor.
    const bool coupe = (a->m_le_z <= z && b->m_le_z > z) || (a->m_le_z > z && b->m_le_z <= z);
    if (!coupe) continue;
    // Interpolates y of the edge at height z. For an edge from (0, 0) to (4, 2) and z = 1, t is
    // 0.5 and yc is 2: a point at y = 1 flips the state, one at y = 3 does not.
    const double t = (z - a->m_le_z) / (b->m_le_z - a->m_le_z);
    const double yc = a->m_le_y + t * (b->m_le_y - a->m_le_y);
    if (y < yc) dedans = !dedans;
  }
  return dedans;
}

// The zone asked is not tested itself: a prestressing zone answers true only if one of its
// descendants is also of that kind.
bool KVO_ZONE::KVO_CONTIENT_CABLE() const { return contient(*this, ZoneKind::Precontrainte); }

bool KVO_ZONE::KVO_CONTIENT_FERRAILLAGE() const { return contient(*this, ZoneKind::Ferraillage); }

// Goes down to the deepest zones first, then compares this zone's points with its direct mother
// only, not with zones higher up. A point outside gives a warning, and erreur is merely handed
// down. A zone whose mother is not a zone has nothing to be compared with.
void KVO_ZONE::KVO_CONTROLE_RECURSIF_POINTS_INTERIEURS_ZONE(bool& erreur) const {
  pour_chaque_sous_zone(*this, [&](const KVO_ZONE& z) { z.KVO_CONTROLE_RECURSIF_POINTS_INTERIEURS_ZONE(erreur); });
  const KVO_ZONE* mere = zone_de(m_la_zone_mere);
  if (mere == nullptr) return;
  pour_chaque_point(*this, [&](const KVO_POINT& p) {
    if (!mere->KVO_POINT_INTERIEUR_ZONE(p.m_le_y, p.m_le_z))
      KVO_MESSAGE_AVERTISSEMENT(" Point No: " + entier(p.m_le_numero) + " hors de la zone mere");
  });
}

// Starts at the sub-zones, so the points of the zone itself are not compared with its mother.
void KVO_ZONE::KVO_CONTROLE_POINTS_INTERIEURS_ZONE(bool& erreur) const {
  pour_chaque_sous_zone(*this, [&](const KVO_ZONE& z) { z.KVO_CONTROLE_RECURSIF_POINTS_INTERIEURS_ZONE(erreur); });
}

bool KVO_ZONE::KVO_POINT_INTERIEUR_ZONE(double y, double z) const {
  switch (kind()) {
    case ZoneKind::Contour:
    case ZoneKind::Evidement:
      return point_dans_polygone(m_les_points, y, z);
    // A duct zone is a set of circles of one common diameter around its points, and being in one
    // of them is enough. The diameter is held in metres: 80 mm is 0.08, so a point 0.03 from a
    // centre is inside and one 0.05 away is not.
    case ZoneKind::Gaines: {
      KVO_POINT p;
      p.m_le_y = y;
      p.m_le_z = z;
      bool dedans = false;
      pour_chaque_point(*this, [&](const KVO_POINT& centre) {
        if (KVO_DISTANCE_POINTS(centre, p) < m_le_diametre / 2.0) dedans = true;
      });
      return dedans;
    }
    // The other kinds have no outline tested here and accept any point, so their sub-zones get no
    // warning.
    default:
      return true;
  }
}

// Call it before the point joins the zone's list: nothing here leaves the point itself out, and it
// would be reported as its own duplicate.
void KVO_ZONE::KVO_CONTROLE_DUPLICATION_POINT(const KVO_POINT& point, bool& erreur) const {
  KVO_CONTROLE_NON_RECURSIF_DUPLICATION_POINT(point, erreur);
  // The walk below starts at the section and meets this zone again. Stopping here avoids reporting
  // the same repeat a second time.
  if (erreur) return;
  pour_chaque_sous_zone(section_de(*this),
                        [&](const KVO_ZONE& t) { t.KVO_CONTROLE_RECURSIF_DUPLICATION_POINT(point, erreur); });
}

void KVO_ZONE::KVO_CONTROLE_NON_RECURSIF_DUPLICATION_POINT(const KVO_POINT& point, bool& erreur) const {
  // Only the points of the same number or within 1 mm can repeat it: they
  // are found through the zone's index, in the order of the list.
  pour_chaque_point_proche(*this, point, [&](const KVO_POINT& q) {
    // There is no return after this error, so a point with the same number at the same place gives
    // both messages.
    if (q.m_le_numero == point.m_le_numero) KVO_ASSERT_COMMANDE(false, message_numero(point, *this), erreur);
    const double distance = KVO_DISTANCE_POINTS(q, point);
    if (distance < kDistanceConfondus)
      KVO_ASSERT_COMMANDE(false, message_geometrique(point, *this, q, distance), erreur);
  });
}

void KVO_ZONE::KVO_CONTROLE_RECURSIF_DUPLICATION_POINT(const KVO_POINT& point, bool& erreur) const {
  pour_chaque_sous_zone(*this, [&](const KVO_ZONE& z) { z.KVO_CONTROLE_RECURSIF_DUPLICATION_POINT(point, erreur); });
  pour_chaque_point_proche(*this, point, [&](const KVO_POINT& q) {
    if (q.m_le_numero == point.m_le_numero) KVO_ASSERT_COMMANDE(false, message_numero(point, *this), erreur);
    // Near a point of another zone only a warning; a duct centre not even that.
    if (est(ZoneKind::Gaines)) return;
    const double distance = KVO_DISTANCE_POINTS(q, point);
    if (distance < kDistanceConfondus) KVO_MESSAGE_AVERTISSEMENT(message_geometrique(point, *this, q, distance));
  });
}

void KVO_ZONE::KVO_CONTROLE_DUPLICATION_PROFIL(const KVO_PROFIL& profil, bool& erreur) const {
  // Profile numbers are compared within the tree of one top-level zone, whereas point numbers are
  // compared across the whole section. Without a top-level zone nothing is checked.
  if (const KVO_ZONE* t = zone_premier_niveau(*this)) t->KVO_CONTROLE_RECURSIF_DUPLICATION_PROFIL(profil, erreur);
}

void KVO_ZONE::KVO_CONTROLE_RECURSIF_DUPLICATION_PROFIL(const KVO_PROFIL& profil, bool& erreur) const {
  pour_chaque_sous_zone(*this, [&](const KVO_ZONE& z) { z.KVO_CONTROLE_RECURSIF_DUPLICATION_PROFIL(profil, erreur); });
  if (!est(ZoneKind::Charpente)) return;
  const UEF_VECTOR& profils = static_cast<const KVO_CHARPENTE&>(*this).m_les_profils;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(profils); ++i) {
    const KVO_PROFIL* q = records::exact<KVO_PROFIL>(profils.element(i));
    if (q == nullptr) continue;
    KVO_ASSERT_COMMANDE(q->m_le_numero != profil.m_le_numero,
                        "le profil : " + entier(profil.m_le_numero) + " Existe deja dans la zone : " + nom_court_controle(*this),
                        erreur);
  }
}

std::int32_t KVO_ZONE::KVO_NUMERO_POINT_MAX_SECTION() const {
  const KVO_ZONE* t = zone_premier_niveau(*this);
  // Looks only in the tree of the top-level zone above this one, and gives 0 when there is none.
  return t == nullptr ? 0 : t->KVO_NUMERO_POINT_MAX_RECURSIF(0);
}

// The running maximum passes from one sub-zone to the next, then over the zone's own points. From
// 0, with sub-zones reaching 12 and 7 and own points numbered 1 to 4, the result is 12.
std::int32_t KVO_ZONE::KVO_NUMERO_POINT_MAX_RECURSIF(std::int32_t depart) const {
  std::int32_t r = depart;
  pour_chaque_sous_zone(*this, [&](const KVO_ZONE& z) { r = z.KVO_NUMERO_POINT_MAX_RECURSIF(r); });
  pour_chaque_point(*this, [&](const KVO_POINT& q) { r = std::max(r, q.m_le_numero); });
  return r;
}

// Shoelace sum over the closed outline. For (0,0), (2,0), (2,3), (0,3) the terms are 0, 6, 6 and
// 0, so the area is 6. The same points in reverse order give -6, so the sign tells the direction
// of travel. An empty list gives 0.
double KVO_ZONE::KVO_AIRE_ZONE() const {
  const std::int32_t n = VECTOR_NOMBRE(m_les_points);
  double somme = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const KVO_POINT* a = records::exact<KVO_POINT>(m_les_points.element(i));
    const KVO_POINT* b = records::exact<KVO_POINT>(m_les_points.element(i == n ? 1 : i + 1));
    if (a == nullptr || b == nullptr) continue;
    somme += a->m_le_y * b->m_le_z - a->m_le_z * b->m_le_y;
  }
  return 0.5 * somme;
}

void KVO_ZONE::KVO_ASSERT_EST_CONTOUR_OU_EVIDEMENT(std::string_view mot, bool& erreur) const {
  KVO_ASSERT_COMMANDE(est(ZoneKind::Contour) || est(ZoneKind::Evidement),
                      "Attribut incorrect dans ce contexte :" + text::fixed(mot, 4), erreur);
}

}  // namespace kvo
