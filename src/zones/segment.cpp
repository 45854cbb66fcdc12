#include "zones/segment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/channel.h"
#include "core/format.h"

namespace kvo {

namespace {

// The smallest positive normal double: a length not above it is null.
constexpr double kNul = std::numeric_limits<double>::min();

// Below this turn two directions are taken as one straight line: the cross
// product of such directions is rounding noise whose sign means nothing.
constexpr double kTourDroit = 1e-6;

// Below this length the sum of two unit vectors means they are opposite.
constexpr double kSommeOpposee = 1e-6;

double scalaire(const PlaneVector& a, const PlaneVector& b) { return a[0] * b[0] + a[1] * b[1]; }

double vectoriel(const PlaneVector& a, const PlaneVector& b) { return a[0] * b[1] - a[1] * b[0]; }

// The angle whose cosine is given, with the sign of the cross product (a
// negative zero counts as negative). The cosine of two nearly parallel unit
// vectors may round just outside [-1, 1]: it is brought back first.
double angle_signe(double cosinus, double produit_vectoriel) {
  const double grandeur = std::acos(std::clamp(cosinus, -1.0, 1.0));
  if (grandeur < kTourDroit) return grandeur;
  return std::signbit(produit_vectoriel) ? -grandeur : grandeur;
}

PlaneVector difference(const KVO_POINT& origine, const KVO_POINT& extremite) {
  return {extremite.m_le_y - origine.m_le_y, extremite.m_le_z - origine.m_le_z};
}

// The mean of two coordinates, halved first so that two large values cannot
// overflow.
double moyenne(double a, double b) { return a / 2 + b / 2; }

void point_moyen(KVO_POINT& resultat, const KVO_POINT& a, const KVO_POINT& b) {
  resultat.m_le_y = moyenne(a.m_le_y, b.m_le_y);
  resultat.m_le_z = moyenne(a.m_le_z, b.m_le_z);
}

// Parameters (t along the first segment, u along the second) of the crossing
// of the two supporting lines; none for parallel lines.
struct Croisement {
  bool existe = false;
  double t = 0.0;
  double u = 0.0;
};

Croisement croisement(const KVO_SEGMENT& premier, const KVO_SEGMENT& second) {
  const PlaneVector e = KVO_VECTEUR_SEGMENT(premier);
  const PlaneVector g = KVO_VECTEUR_SEGMENT(second);
  const double denominateur = vectoriel(e, g);
  if (!(std::fabs(denominateur) > kNul)) return {};
  const PlaneVector ac = difference(premier.point_origine, second.point_origine);
  const double t = vectoriel(ac, g) / denominateur;
  const double u = vectoriel(ac, e) / denominateur;
  return {0.0 <= t && t <= 1.0 && 0.0 <= u && u <= 1.0, t, u};
}

}  // namespace

KVO_SEGMENT KVO_CP_SEGMENT(const UEF_VECTOR_ELEMENT& element) { return records::copy_out<KVO_SEGMENT>(element); }

KVO_SEGMENT& KVO_PT_SEGMENT(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_SEGMENT>(element, "Kvo_Pt_Segment : Cas impossible");
}

void KVO_EDITER_SEGMENT(std::string_view texte, const KVO_SEGMENT& segment) {
  console().list({"attributs_segment:", texte});
  KVO_EDITER_POINT("point_origine", segment.point_origine);
  KVO_EDITER_POINT("point_extremite", segment.point_extremite);
  KVO_EDITER_POINT("point_centre", segment.point_centre);
  console().list({"   m_la_position         : ", fmt::list_int(segment.m_la_position)});
  console().list({"   m_le_numero_zone      : ", fmt::list_int(segment.m_le_numero_zone)});
  console().list({"   m_le_numero_segment   :", fmt::list_int(segment.m_le_numero_segment)});
}

double KVO_DISTANCE_CENTRES_SEGMENTS(const KVO_SEGMENT& premier, const KVO_SEGMENT& second) {
  return KVO_DISTANCE_POINTS(premier.point_centre, second.point_centre);
}

KVO_SEGMENT KVO_SEGMENT_MOYEN(const KVO_SEGMENT& premier, const KVO_SEGMENT& second) {
  KVO_SEGMENT moyen;
  point_moyen(moyen.point_origine, premier.point_origine, second.point_origine);
  point_moyen(moyen.point_extremite, premier.point_extremite, second.point_extremite);
  point_moyen(moyen.point_centre, premier.point_centre, second.point_centre);
  moyen.m_la_position = premier.m_la_position;
  moyen.m_le_numero_segment = premier.m_le_numero_segment;
  return moyen;
}

KVO_POINT KVO_POINT_INTERSECTION_SEGMENTS(const KVO_SEGMENT& premier, const KVO_SEGMENT& second) {
  KVO_POINT point;
  const Croisement c = croisement(premier, second);
  if (!c.existe) return point;
  const PlaneVector e = KVO_VECTEUR_SEGMENT(premier);
  point.m_le_y = premier.point_origine.m_le_y + c.t * e[0];
  point.m_le_z = premier.point_origine.m_le_z + c.t * e[1];
  return point;
}

bool KVO_EXISTE_INTERSECTION_SEGMENTS(const KVO_SEGMENT& premier, const KVO_SEGMENT& second) {
  return croisement(premier, second).existe;
}

PlaneVector KVO_VECTEUR_PERPENDICULAIRE_SEGMENT(const KVO_SEGMENT& segment) {
  return KVO_VECTEUR_PERPENDICULAIRE_VECTEUR(KVO_VECTEUR_SEGMENT(segment));
}

PlaneVector KVO_VECTEUR_PERPENDICULAIRE_VECTEUR(const PlaneVector& vecteur) {
  return KVO_VECTEUR_NORME({-vecteur[1], vecteur[0]});
}

PlaneVector KVO_VECTEUR_BISSECTEUR_VECTEURS(const PlaneVector& premier, const PlaneVector& second) {
  const PlaneVector p = KVO_VECTEUR_NORME(premier);
  const PlaneVector q = KVO_VECTEUR_NORME(second);
  const PlaneVector somme = {p[0] + q[0], p[1] + q[1]};
  // Opposite directions leave a sum of rounding noise, whose direction is
  // arbitrary: the bisector is then the normal of the second vector.
  if (KVO_NORME_VECTEUR(somme) < kSommeOpposee) return KVO_VECTEUR_PERPENDICULAIRE_VECTEUR(second);
  return KVO_VECTEUR_NORME(somme);
}

double KVO_ANGLE_SEGMENTS(const KVO_SEGMENT& premier, const KVO_SEGMENT& second) {
  const PlaneVector u1 = KVO_VECTEUR_SEGMENT_NORMALISE(premier);
  const PlaneVector u2 = KVO_VECTEUR_SEGMENT_NORMALISE(second);
  return angle_signe(scalaire(u1, u2), vectoriel(u1, u2));
}

double KVO_ANGLE_REDUIT_VECTEURS(double angle) {
  const double grandeur = std::fabs(angle);
  return grandeur > std::numbers::pi / 2 ? std::numbers::pi - grandeur : grandeur;
}

double KVO_ANGLE_VECTEURS(const PlaneVector& premier, const PlaneVector& second) {
  const double cosinus = scalaire(KVO_VECTEUR_NORME(premier), KVO_VECTEUR_NORME(second));
  return angle_signe(cosinus, vectoriel(premier, second));
}

double KVO_ANGLE_SEGMENT_VECTEUR(const KVO_SEGMENT& segment, const PlaneVector& vecteur) {
  const PlaneVector u = KVO_VECTEUR_SEGMENT_NORMALISE(segment);
  const double norme = KVO_NORME_VECTEUR(vecteur);
  KVO_ASSERT(norme > kNul, "KVO_Angle_segment_vecteur : cas impossible");
  return angle_signe(scalaire(vecteur, u) / norme, vectoriel(vecteur, u));
}

PlaneVector KVO_VECTEUR_SEGMENT(const KVO_SEGMENT& segment) {
  return difference(segment.point_origine, segment.point_extremite);
}

PlaneVector KVO_VECTEUR_SEGMENT_NORMALISE(const KVO_SEGMENT& segment) {
  return KVO_VECTEUR_NORME(KVO_VECTEUR_SEGMENT(segment));
}

PlaneVector KVO_VECTEUR_POINTS_NORMALISE(const KVO_POINT& premier, const KVO_POINT& second) {
  return KVO_VECTEUR_NORME(difference(premier, second));
}

PlaneVector KVO_VECTEUR_NORME(const PlaneVector& vecteur) {
  const double norme = KVO_NORME_VECTEUR(vecteur);
  KVO_ASSERT(norme > kNul, " KVO_vecteur_segment_normalise : Cas impossible ");
  return {vecteur[0] / norme, vecteur[1] / norme};
}

double KVO_NORME_VECTEUR(const PlaneVector& vecteur) { return std::sqrt(scalaire(vecteur, vecteur)); }

}  // namespace kvo
