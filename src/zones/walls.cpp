/*
 * Pairs contour sides into walls, lists the free pieces of a side, and puts the mean lines of
 * walls in chain order. Building takes two passes over a copy of the sides: the first tries pairs,
 * the second goes along the sides of the requested zone. The growing wall list is the state both
 * passes share, and its order matters, because the second pass reads the walls it has just
 * appended back from the end. Configurations held to be impossible stop the run through
 * KVO_ASSERT. A UEF_VECTOR counts from 1, the std::vector copies from 0.
 */
#include "zones/walls.h"

#include <limits>
#include <vector>

namespace kvo {

namespace {

// Two points closer than this are one point: single precision 0.001 m.
const double kTolerancePoint = double(0.001f);

// A free piece starting closer than this to its side's origin starts there.
constexpr double kToleranceOrigine = std::numeric_limits<double>::epsilon();

constexpr const char* kNomListeLibres = "Kvo_Liste_segments_libres :les_segments_occupes";

// The length is signed and multiplies the direction as given, so it is a distance in metres only
// along a unit vector.
KVO_POINT decale_paroi(const KVO_POINT& point, const PlaneVector& direction, double longueur) {
  KVO_POINT resultat;
  resultat.m_le_y = point.m_le_y + longueur * direction[0];
  resultat.m_le_z = point.m_le_z + longueur * direction[1];
  return resultat;
}

// A probe of half-length d across the mean line, centred on the point.
KVO_SEGMENT sonde(const KVO_POINT& centre, const PlaneVector& normale, double distance) {
  KVO_SEGMENT s;
  s.point_origine = decale_paroi(centre, normale, -distance);
  s.point_extremite = decale_paroi(centre, normale, distance);
  return s;
}

// One end of a wall: a point on each side facing the other.
struct Extremite {
  bool trouvee = false;
  KVO_POINT sur_premier;
  KVO_POINT sur_second;
};

// The end of the wall at the first side's point (first choice) or at the
// second side's point, when the probe through it reaches the other side.
Extremite extremite(const KVO_SEGMENT& premier, const KVO_POINT& point_premier, const KVO_SEGMENT& second,
                    const KVO_POINT& point_second, const PlaneVector& normale, double distance) {
  // Trying both points finds where the overlap starts or stops. With sides along y, one from 0 to
  // 4 and the other from 1 to 6, the probe at 0 misses the second side, so the first end comes
  // from the second side's point at 1; at the other end the probe at 4 hits at once. The wall runs
  // from 1 to 4.
  const KVO_SEGMENT depuis_premier = sonde(point_premier, normale, distance);
  if (KVO_EXISTE_INTERSECTION_SEGMENTS(depuis_premier, second))
    return {true, point_premier, KVO_POINT_INTERSECTION_SEGMENTS(depuis_premier, second)};
  const KVO_SEGMENT depuis_second = sonde(point_second, normale, distance);
  if (KVO_EXISTE_INTERSECTION_SEGMENTS(depuis_second, premier))
    return {true, KVO_POINT_INTERSECTION_SEGMENTS(depuis_second, premier), point_second};
  return {};
}

// The default record carries no number, so the second test is what turns "no wall" away. A
// thickness equal to the limit is accepted.
bool acceptee(const KVO_PAROI& paroi, double distance) {
  return paroi.m_l_epaisseur <= distance && EST_RENSEIGNE_INTEGER(paroi.m_le_numero_paroi);
}

void placer_au_milieu(KVO_POINT& point, const KVO_POINT& a, const KVO_POINT& b) {
  point.m_le_y = (a.m_le_y + b.m_le_y) / 2;
  point.m_le_z = (a.m_le_z + b.m_le_z) / 2;
}

// The wall that carries the wall L on along the free piece g of the side S,
// before L (piece at the start of S) or after it. It keeps L's sides and
// thickness.
KVO_PAROI paroi_prolongee(const KVO_PAROI& l, const KVO_SEGMENT& g, const KVO_SEGMENT& s, std::int32_t numero) {
  KVO_PAROI w;
  w.m_le_segment_1 = l.m_le_segment_1;
  w.m_le_segment_2 = l.m_le_segment_2;
  w.m_l_epaisseur = l.m_l_epaisseur;
  w.point_origine_1 = g.point_origine;
  w.point_extremite_1 = g.point_extremite;
  w.m_la_position_commune = g.m_la_position;
  w.m_le_numero_paroi = numero;
  w.m_le_segment_moyen = l.m_le_segment_moyen;
  // The tolerance is practically equality: it works because a piece at the start of S still holds
  // an unchanged copy of S's origin.
  if (KVO_DISTANCE_POINTS(g.point_origine, s.point_origine) < kToleranceOrigine) {
    w.point_origine_2 = l.point_origine_2;
    // The outer point on the second side takes its y from the piece and its z from L. With g from
    // (0, 0) to (1, 0) and L's second side starting at (1, 0.3), the second side runs from (0,
    // 0.3) to (1, 0.3) and the mean line starts at (0, 0.15).
    w.point_origine_2.m_le_y = g.point_origine.m_le_y;
    w.point_extremite_2 = l.point_origine_2;
    placer_au_milieu(w.m_le_segment_moyen.point_origine, w.point_origine_2, w.point_origine_1);
    w.m_le_segment_moyen.point_extremite = l.m_le_segment_moyen.point_origine;
  } else {
    // Mirror case: the new wall starts where L ends, and its mean line starts at the end of L's,
    // so that the two lines join.
    w.point_origine_2 = l.point_extremite_2;
    w.point_extremite_2 = l.point_extremite_2;
    w.point_extremite_2.m_le_y = g.point_extremite.m_le_y;
    w.m_le_segment_moyen.point_origine = l.m_le_segment_moyen.point_extremite;
    placer_au_milieu(w.m_le_segment_moyen.point_extremite, w.point_extremite_2, w.point_extremite_1);
  }
  return w;
}

// The wall that bridges the gap from the wall L2 to the wall L after it: it
// has no second side, and keeps L2's first side and thickness.
KVO_PAROI paroi_pont(const KVO_PAROI& l2, const KVO_PAROI& l, std::int32_t numero) {
  KVO_PAROI w;
  w.m_le_segment_1 = l2.m_le_segment_1;
  w.m_l_epaisseur = l2.m_l_epaisseur;
  w.point_origine_1 = l2.point_extremite_1;
  w.point_origine_2 = l2.point_extremite_2;
  w.point_extremite_1 = l.point_origine_1;
  w.point_extremite_2 = l.point_origine_2;
  // Copied whole for its other fields, then both ends are replaced. The line runs from the end of
  // L2's mean line to the start of L's, which keeps the three lines a chain that
  // KVO_SEGMENTS_ORDONNES can follow.
  w.m_le_segment_moyen = l.m_le_segment_moyen;
  w.m_le_segment_moyen.point_origine = l2.m_le_segment_moyen.point_extremite;
  w.m_le_segment_moyen.point_extremite = l.m_le_segment_moyen.point_origine;
  w.m_la_position_commune = l2.m_la_position_commune;
  w.m_le_numero_paroi = numero;
  return w;
}

// Rank 0 is the last wall, rank 1 the one before: of 5 walls, elements 5 and 4. The list must hold
// more walls than the rank. The result is a copy, so appending to the list afterwards does not
// disturb it.
KVO_PAROI derniere_paroi(const UEF_VECTOR& parois, std::int32_t rang_depuis_la_fin) {
  return KVO_CP_PAROI(*parois.element(VECTOR_NOMBRE(parois) - rang_depuis_la_fin));
}

std::vector<KVO_SEGMENT> copies_segments(const UEF_VECTOR& segments) {
  std::vector<KVO_SEGMENT> liste;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(segments); ++i) liste.push_back(KVO_CP_SEGMENT(*segments.element(i)));
  return liste;
}

}  // namespace

KVO_PAROI KVO_PAROI_COMMUNE_SEGMENTS(const KVO_SEGMENT& premier, const KVO_SEGMENT& second, double distance,
                                     std::int32_t numero) {
  KVO_PAROI paroi;
  // The length test below is a negated >=, so a length that is not a number also gives no wall.
  const KVO_SEGMENT moyen = KVO_SEGMENT_MOYEN(premier, second);
  // Sides running opposite ways over one stretch average to a point: such a
  // mean line has no normal, and they bound no wall.
  if (!(KVO_DISTANCE_POINTS(moyen.point_origine, moyen.point_extremite) >= kTolerancePoint)) return paroi;
  const PlaneVector normale = KVO_VECTEUR_PERPENDICULAIRE_SEGMENT(moyen);
  // Origins are paired with origins and ends with ends, so the two sides are expected to run the
  // same way.
  const Extremite debut =
      extremite(premier, premier.point_origine, second, second.point_origine, normale, distance);
  const Extremite fin =
      extremite(premier, premier.point_extremite, second, second.point_extremite, normale, distance);
  KVO_ASSERT(debut.trouvee == fin.trouvee, "Kvo_Paroi_commune_segments: Cas impossible");
  // After the assertion both ends agree, so testing the first one is enough.
  if (!debut.trouvee) return paroi;
  paroi.m_le_segment_1 = premier;
  paroi.m_le_segment_2 = second;
  paroi.point_origine_1 = debut.sur_premier;
  paroi.point_origine_2 = debut.sur_second;
  paroi.point_extremite_1 = fin.sur_premier;
  paroi.point_extremite_2 = fin.sur_second;
  paroi.m_le_segment_moyen = moyen;
  // For sides of different positions the common position stays not given, and the wall is then
  // left out when mean lines are asked for by position 1 or 2.
  if (premier.m_la_position == second.m_la_position) paroi.m_la_position_commune = premier.m_la_position;
  paroi.m_le_numero_paroi = numero;
  // Mean of the widths at the two ends: 0.20 and 0.30 give 0.25, the value compared with the
  // largest thickness.
  paroi.m_l_epaisseur =
      (KVO_DISTANCE_POINTS(debut.sur_premier, debut.sur_second) + KVO_DISTANCE_POINTS(fin.sur_premier, fin.sur_second)) /
      2;
  return paroi;
}

void KVO_CONSTRUIRE_PAROIS(std::int32_t numero_zone, double tolerance_angle, double distance,
                           const UEF_VECTOR& segments, UEF_VECTOR& parois, std::int32_t& /*inchange*/) {
  const std::vector<KVO_SEGMENT> liste = copies_segments(segments);
  const std::size_t n = liste.size();
  // The next number to give. It goes into each candidate but advances only when a wall is kept, so
  // refused candidates leave no gap. It starts at 1 whatever the list already holds.
  std::int32_t numero = 1;
  auto accepter = [&](const KVO_PAROI& paroi) {
    if (!acceptee(paroi, distance)) return false;
    VECTOR_AJOUTER(parois, paroi);
    ++numero;
    return true;
  };

  // Pairs of sides.
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      const KVO_SEGMENT& si = liste[i];
      const KVO_SEGMENT& sj = liste[j];
      if (KVO_ANGLE_REDUIT_VECTEURS(KVO_ANGLE_SEGMENTS(si, sj)) > tolerance_angle) continue;
      // With zone 3 requested, pairs 3-3, 3-5 and 4-5 are tried and 4-4 is skipped: the requested
      // zone only limits pairs within one zone.
      const bool meme_zone = si.m_le_numero_zone == sj.m_le_numero_zone;
      if (meme_zone && si.m_le_numero_zone != numero_zone) continue;
      accepter(KVO_PAROI_COMMUNE_SEGMENTS(si, sj, distance, numero));
    }
  }

  // Completion along the sides of the zone on side 1 or 2.
  for (std::size_t i = 0; i < n; ++i) {
    const KVO_SEGMENT& s = liste[i];
    if (s.m_le_numero_zone != numero_zone || (s.m_la_position != 1 && s.m_la_position != 2)) continue;
    UEF_VECTOR libres;
    KVO_LISTE_SEGMENTS_LIBRES(s, parois, libres);
    for (std::int32_t p = 1; p <= VECTOR_NOMBRE(libres); ++p) {
      // The piece keeps the segment number of its side, by which KVO_LISTE_SEGMENTS_LIBRES
      // recognises the walls made from it.
      const KVO_SEGMENT f = KVO_CP_SEGMENT(*libres.element(p));
      std::int32_t trouvees = 0;
      for (std::size_t j = 0; j < n; ++j) {
        const KVO_SEGMENT& t = liste[j];
        // Partners lie in another zone and on the same position; the angle tolerance of the first
        // pass is not applied here.
        if (j == i || t.m_le_numero_zone == s.m_le_numero_zone || t.m_la_position != s.m_la_position) continue;
        if (accepter(KVO_PAROI_COMMUNE_SEGMENTS(f, t, distance, numero))) ++trouvees;
      }
      // No partner, or more than two, stops the run: the steps below only know how to continue one
      // wall or bridge two.
      KVO_ASSERT(trouvees == 1 || trouvees == 2, "KVO_Construire_parois : Cas impossible 1");
      UEF_VECTOR restes;
      KVO_LISTE_SEGMENTS_LIBRES(f, parois, restes);
      KVO_ASSERT(VECTOR_NOMBRE(restes) <= 1, "KVO_Construire_parois : Cas impossible 2");
      if (VECTOR_NOMBRE(restes) == 0) continue;
      const KVO_SEGMENT g = KVO_CP_SEGMENT(*restes.element(1));
      // The walls just accepted for this piece are the last in the list, so nothing may be
      // appended between the search above and this read. With two of them, the bridge goes from
      // the one found first to the one found second, hence in the order of the list of sides.
      const KVO_PAROI l = derniere_paroi(parois, 0);
      if (trouvees == 1)
        VECTOR_AJOUTER(parois, paroi_prolongee(l, g, s, numero));
      else
        VECTOR_AJOUTER(parois, paroi_pont(derniere_paroi(parois, 1), l, numero));
      // The added wall bypasses the acceptance test, so its number is counted here.
      ++numero;
    }
  }
}

void KVO_LISTE_SEGMENTS_LIBRES(const KVO_SEGMENT& segment, const UEF_VECTOR& parois, UEF_VECTOR& libres) {
  // Sides are matched by segment number, not by geometry. The second side may be absent, as in a
  // bridging wall.
  auto porte = [&](const std::optional<KVO_SEGMENT>& s) {
    return s.has_value() && s->m_le_numero_segment == segment.m_le_numero_segment;
  };
  std::vector<KVO_SEGMENT> occupes;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(parois); ++i) {
    const KVO_PAROI* paroi = records::exact<KVO_PAROI>(parois.element(i));
    if (paroi == nullptr) continue;
    if (porte(paroi->m_le_segment_1))
      occupes.push_back(*paroi->m_le_segment_1);
    else if (porte(paroi->m_le_segment_2))
      occupes.push_back(*paroi->m_le_segment_2);
  }
  // Earlier content is dropped. The list starts as the whole side and each occupied side then cuts
  // it, all measured from the side's origin so that the positions compare.
  VECTOR_RE_CREER(libres, kNomListeLibres, KVO_SEGMENT{});
  VECTOR_AJOUTER(libres, segment);
  for (const KVO_SEGMENT& occupe : occupes) KVO_MODIFIER_SEGMENTS_LIBRES(occupe, segment.point_origine, libres);
}

void KVO_MODIFIER_SEGMENTS_LIBRES(const KVO_SEGMENT& occupe, const KVO_POINT& reference, UEF_VECTOR& libres) {
  // Distances have no sign: they order the points only if all lie on one line, on the same side of
  // the reference, with the occupied side running the same way as the pieces.
  const double a = KVO_DISTANCE_POINTS(occupe.point_origine, reference);
  const double b = KVO_DISTANCE_POINTS(occupe.point_extremite, reference);
  // The count is fixed before the loop, so pieces appended below are not visited again; they start
  // where the occupied side ends.
  const std::int32_t presents = VECTOR_NOMBRE(libres);
  for (std::int32_t i = 1; i <= presents; ++i) {
    KVO_SEGMENT f = KVO_CP_SEGMENT(*libres.element(i));
    const double p = KVO_DISTANCE_POINTS(f.point_origine, reference);
    const double q = KVO_DISTANCE_POINTS(f.point_extremite, reference);
    // Strict tests: an end that coincides with an end of the piece does not cut it. For a piece
    // from 0 to 10, an occupied 3 to 5 leaves 0 to 3 and 5 to 10, and an occupied 8 to 12 leaves 0
    // to 8. For a piece from 5 to 10, an occupied 2 to 7 leaves 7 to 10.
    const bool origine_dedans = p < a && a < q;
    const bool extremite_dedans = p < b && b < q;
    if (origine_dedans && extremite_dedans) {
      // Copied before f is shortened, as it needs f's original end. Being appended last, it leaves
      // the list out of order along the side.
      KVO_SEGMENT apres = f;
      apres.point_origine = occupe.point_extremite;
      f.point_extremite = occupe.point_origine;
      VECTOR_REMPLACER(libres, i, f);
      VECTOR_AJOUTER(libres, apres);
    } else if (origine_dedans) {
      f.point_extremite = occupe.point_origine;
      VECTOR_REMPLACER(libres, i, f);
    } else if (extremite_dedans) {
      f.point_origine = occupe.point_extremite;
      VECTOR_REMPLACER(libres, i, f);
    }
  }
}

void KVO_SEGMENTS_MOYENS_PAROIS(UEF_VECTOR& moyens, const UEF_VECTOR& parois, std::int32_t position) {
  UEF_VECTOR liste;
  VECTOR_CREER(liste, "Kvo_segments_moyens_parois", KVO_SEGMENT{});
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(parois); ++i) {
    const KVO_PAROI* paroi = records::exact<KVO_PAROI>(parois.element(i));
    if (paroi == nullptr) continue;
    if (position == 0 || paroi->m_la_position_commune == position) VECTOR_AJOUTER(liste, paroi->m_le_segment_moyen);
  }
  KVO_SEGMENTS_ORDONNES(moyens, liste);
}

void KVO_SEGMENTS_ORDONNES(UEF_VECTOR& ordonnes, const UEF_VECTOR& segments) {
  UEF_VECTOR restants;
  // The work is done on a separate list, which loses one segment per turn. The result must not be
  // the source vector itself, since it is created afresh before the source is counted.
  if (segments.created()) VECTOR_TRANSFERER(restants, segments);
  VECTOR_RE_CREER(ordonnes, segments.created() ? segments.name() : "Kvo_segments_ordonnes", KVO_SEGMENT{});
  const std::int32_t n = VECTOR_NOMBRE(segments);
  for (std::int32_t k = 1; k <= n; ++k) {
    // Taking the last link away makes its predecessor the new last one: A from 0 to 1, B from 1 to
    // 2 and C from 2 to 3 come out as C, B, A. An empty source skips the loop and gives an empty
    // result.
    const std::int32_t r = KVO_NUMERO_SEGMENT_ORIGINE(restants);
    VECTOR_AJOUTER(ordonnes, *restants.element(r));
    VECTOR_SUPPRIMER(restants, r, 1);
  }
}

std::int32_t KVO_NUMERO_SEGMENT_ORIGINE(const UEF_VECTOR& segments) {
  // 0 means none found yet, as ranks start at 1. A closed ring or an empty list leaves it at 0 and
  // two separate chains set it twice; each case stops the run.
  std::int32_t origine = 0;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(segments); ++i) {
    if (KVO_EST_ORIGINE_SEGMENT(KVO_CP_SEGMENT(*segments.element(i)).point_extremite, segments)) continue;
    KVO_ASSERT(origine == 0, "Kvo_Numero_segment_origine : Cas impossible 1");
    origine = i;
  }
  KVO_ASSERT(origine != 0, "Kvo_Numero_segment_origine : Cas impossible 2");
  return origine;
}

bool KVO_EST_ORIGINE_SEGMENT(const KVO_POINT& point, const UEF_VECTOR& segments) {
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(segments); ++i) {
    const KVO_SEGMENT* s = records::exact<KVO_SEGMENT>(segments.element(i));
    // An element that is not a segment is compared as a default point. The segment under test is
    // in the list too, so one shorter than 0.001 m meets its own origin.
    const KVO_POINT origine = s != nullptr ? s->point_origine : KVO_POINT{};
    if (KVO_DISTANCE_POINTS(origine, point) < kTolerancePoint) return true;
  }
  return false;
}

KVO_PAROI KVO_CP_PAROI(const UEF_VECTOR_ELEMENT& element) { return records::copy_out<KVO_PAROI>(element); }

// Changes made through the reference go into the stored wall, unlike those made to the copy from
// KVO_CP_PAROI.
KVO_PAROI& KVO_PT_PAROI(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_PAROI>(element, "Kvo_Pt_Paroi : Cas impossible");
}

}  // namespace kvo
