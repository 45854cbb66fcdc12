#include "shear/wall_set.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>
#include <utility>

#include "core/channel.h"
#include "core/uef_utilities.h"
#include "input/data_precision.h"

namespace kvo {

namespace {

// The record as an X, or null when it is of another type (passed over).
template <class X>
const X* comme(const UEF_VECTOR_ELEMENT* element) {
  return element != nullptr && typeid(*element) == typeid(X) ? static_cast<const X*>(element) : nullptr;
}
template <class X>
X* comme(UEF_VECTOR_ELEMENT* element) {
  return element != nullptr && typeid(*element) == typeid(X) ? static_cast<X*>(element) : nullptr;
}

// Appends a copy of the wall to the set and returns the stored copy.
CIS_PAROI& ajouter_paroi(CIS_DEFINITION_SECTION_EN_PAROIS& parois, const CIS_PAROI& paroi) {
  VECTOR_AJOUTER(parois.M_PAROIS, paroi);
  return static_cast<CIS_PAROI&>(VECTOR_POINTER_DERNIER(parois.M_PAROIS));
}

// The position moved on by the shift; one that would pass the 32-bit range
// (a position not given) stays beyond any list.
std::int32_t decaler(std::int32_t position, std::int32_t decalage) {
  const std::int64_t p = std::int64_t{position} + decalage;
  return p > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                       : static_cast<std::int32_t>(p);
}

// Highest of the numbers given, not below the start value.
std::int32_t plus_grand_numero(std::int32_t courant, std::int32_t numero) {
  return EST_RENSEIGNE_INTEGER(numero) ? std::max(courant, numero) : courant;
}

// What a discretisation will create, counted in double before any cut.
struct Decompte {
  double points = 0.0;           // points of the result
  double segments = 0.0;         // walls of the result that take a new number
  double nouveaux_points = 0.0;  // new numbers of points, each cut wall skipping one
};

// True when the result stays within the point limit and its new numbers
// within the 32-bit range (below the value that marks a number not given).
bool decompte_admissible(const Decompte& d, std::int32_t np, std::int32_t nw) {
  const double plafond = double(std::numeric_limits<std::int32_t>::max()) - 1.0;
  return d.points <= NOMBRE_MAX_POINTS_DISCRETISATION && double(np) + d.nouveaux_points <= plafond &&
         double(nw) + d.segments <= plafond;
}

// Cuts the wall into n segments appended to the result, with n - 1 new points
// built from its start point by repeated steps; the last segment ends on the
// wall's own end point.
void couper_paroi(const CIS_PAROI& w, std::int32_t n, CIS_DEFINITION_SECTION_EN_PAROIS& r, std::int32_t& np,
                  std::int32_t& nw) {
  const double l = w.LONGUEUR_PAROI / n;
  CIS_POINT_JONCTION_PAROIS& s = point_jonction(r.M_POINTS_JONCTION, w.NUMERO_POINT_DEBUT_PAROI);
  CIS_POINT_JONCTION_PAROIS& e = point_jonction(r.M_POINTS_JONCTION, w.NUMERO_POINT_FIN_PAROI);
  double epaisseur = w.EPAISSEUR_DEBUT_PAROI;
  const double de = (w.EPAISSEUR_FIN_PAROI - w.EPAISSEUR_DEBUT_PAROI) / n;
  const double dy = (e.COORDONNEE_Y - s.COORDONNEE_Y) / n;
  const double dz = (e.COORDONNEE_Z - s.COORDONNEE_Z) / n;
  CIS_POINT_JONCTION_PAROIS p = s;
  UEF_PP(np);  // the cut wall's first new number is skipped

  std::int32_t debut = w.NUMERO_POINT_DEBUT_PAROI;
  CIS_POINT_JONCTION_PAROIS* point_debut = &s;
  for (std::int32_t k = 1; k <= n; ++k) {
    CIS_PAROI& segment = ajouter_paroi(r, w);
    segment.NUMERO_POINT_DEBUT_PAROI = debut;
    segment.PT_POINT_DEBUT_PAROI = point_debut;
    segment.LONGUEUR_PAROI = l;
    segment.EPAISSEUR_DEBUT_PAROI = epaisseur;
    epaisseur += de;
    segment.EPAISSEUR_FIN_PAROI = epaisseur;
    segment.NUMERO_PAROI = UEF_PP(nw);
    if (k == n) {
      segment.NUMERO_POINT_FIN_PAROI = w.NUMERO_POINT_FIN_PAROI;
      segment.PT_POINT_FIN_PAROI = &e;
    } else {
      p.NUMERO_POINT = UEF_PP(np);
      p.COORDONNEE_Y += dy;
      p.COORDONNEE_Z += dz;
      VECTOR_AJOUTER(r.M_POINTS_JONCTION, p);
      debut = VECTOR_NOMBRE(r.M_POINTS_JONCTION);
      point_debut = &static_cast<CIS_POINT_JONCTION_PAROIS&>(VECTOR_POINTER_DERNIER(r.M_POINTS_JONCTION));
      segment.NUMERO_POINT_FIN_PAROI = debut;
      segment.PT_POINT_FIN_PAROI = point_debut;
    }
  }
}

}  // namespace

void CIS_EDITER_PAROIS(const CIS_DEFINITION_SECTION_EN_PAROIS& parois) {
  console().list({"        EDITION DES PAROIS EQUIVALENTES"});
  console().list({"        -------------------------------"});
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(parois.M_PAROIS); ++i)
    if (const CIS_PAROI* w = comme<CIS_PAROI>(parois.M_PAROIS.element(i))) CIS_EDITER_PAROI(*w);
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(parois.M_POINTS_JONCTION); ++i)
    if (const auto* p = comme<CIS_POINT_JONCTION_PAROIS>(parois.M_POINTS_JONCTION.element(i)))
      CIS_EDITER_POINT_JONCTION_PAROIS(*p);
}

void CIS_FUSIONNER_PAROIS(CIS_DEFINITION_SECTION_EN_PAROIS& parois, const CIS_DEFINITION_SECTION_EN_PAROIS& autres) {
  // Counts taken before appending, so that merging a set into itself ends.
  const std::int32_t nj = VECTOR_NOMBRE(parois.M_POINTS_JONCTION);
  const std::int32_t nb_points = VECTOR_NOMBRE(autres.M_POINTS_JONCTION);
  const std::int32_t nb_parois = VECTOR_NOMBRE(autres.M_PAROIS);
  for (std::int32_t i = 1; i <= nb_points; ++i)
    if (const auto* p = comme<CIS_POINT_JONCTION_PAROIS>(autres.M_POINTS_JONCTION.element(i)))
      VECTOR_AJOUTER(parois.M_POINTS_JONCTION, *p);
  for (std::int32_t i = 1; i <= nb_parois; ++i)
    if (const CIS_PAROI* w = comme<CIS_PAROI>(autres.M_PAROIS.element(i))) {
      CIS_PAROI& copie = ajouter_paroi(parois, *w);
      copie.NUMERO_POINT_DEBUT_PAROI = decaler(copie.NUMERO_POINT_DEBUT_PAROI, nj);
      copie.NUMERO_POINT_FIN_PAROI = decaler(copie.NUMERO_POINT_FIN_PAROI, nj);
      reaim(copie, parois.M_POINTS_JONCTION);
    }
}

double CIS_ARRONDI_SIMPLE_PRECISION(double valeur) { return demi_pas_simple_precision(valeur); }

double CIS_TOLERANCE_LONGUEUR_PAROI(const CIS_POINT_JONCTION_PAROIS& debut, const CIS_POINT_JONCTION_PAROIS& fin) {
  // Each end moves by at most its rounding along each axis, so the vector
  // between them by at most the sum of the two along each axis, and the
  // length by no more than that vector's change.
  const double dy = CIS_ARRONDI_SIMPLE_PRECISION(debut.COORDONNEE_Y) + CIS_ARRONDI_SIMPLE_PRECISION(fin.COORDONNEE_Y);
  const double dz = CIS_ARRONDI_SIMPLE_PRECISION(debut.COORDONNEE_Z) + CIS_ARRONDI_SIMPLE_PRECISION(fin.COORDONNEE_Z);
  return std::hypot(dy, dz);
}

double CIS_NOMBRE_SEGMENTS(double longueur, double pas, double tolerance) {
  if (longueur <= pas) return 1.0;
  // k segments are enough when the length may be k steps: its true value as
  // short as the length less its tolerance, the step's as long as the step
  // plus its own rounding.
  const double n = std::ceil((longueur - tolerance) / (pas + CIS_ARRONDI_SIMPLE_PRECISION(pas)));
  return n < 1.0 ? 1.0 : n;
}

double CIS_NOMBRE_SEGMENTS_PAROI(CIS_DEFINITION_SECTION_EN_PAROIS& parois, const CIS_PAROI& paroi, double pas) {
  const CIS_POINT_JONCTION_PAROIS& debut = point_jonction(parois.M_POINTS_JONCTION, paroi.NUMERO_POINT_DEBUT_PAROI);
  const CIS_POINT_JONCTION_PAROIS& fin = point_jonction(parois.M_POINTS_JONCTION, paroi.NUMERO_POINT_FIN_PAROI);
  return CIS_NOMBRE_SEGMENTS(paroi.LONGUEUR_PAROI, pas, CIS_TOLERANCE_LONGUEUR_PAROI(debut, fin));
}

bool CIS_DISCRETISER_PAROIS(CIS_DEFINITION_SECTION_EN_PAROIS& parois, double pas,
                            CIS_DEFINITION_SECTION_EN_PAROIS& resultat) {
  // Built apart and moved in at the end, so that a result that is the set
  // itself is read whole before it is replaced.
  CIS_DEFINITION_SECTION_EN_PAROIS r;

  // Highest numbers, lengths written into the set, and what the cut will
  // create, before anything is appended.
  std::int32_t np = 0, nw = 0;
  Decompte decompte;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(parois.M_POINTS_JONCTION); ++i)
    if (const auto* p = comme<CIS_POINT_JONCTION_PAROIS>(parois.M_POINTS_JONCTION.element(i))) {
      np = plus_grand_numero(np, p->NUMERO_POINT);
      decompte.points += 1.0;
    }
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(parois.M_PAROIS); ++i)
    if (CIS_PAROI* w = comme<CIS_PAROI>(&VECTOR_POINTER(parois.M_PAROIS, i))) {
      w->LONGUEUR_PAROI = distance_points_jonction(point_jonction(parois.M_POINTS_JONCTION, w->NUMERO_POINT_DEBUT_PAROI),
                                                   point_jonction(parois.M_POINTS_JONCTION, w->NUMERO_POINT_FIN_PAROI));
      nw = plus_grand_numero(nw, w->NUMERO_PAROI);
      const double n = CIS_NOMBRE_SEGMENTS_PAROI(parois, *w, pas);
      if (!(n <= 1.0)) {
        decompte.points += n - 1.0;
        decompte.segments += n;
        decompte.nouveaux_points += n;
      }
    }
  if (!(pas > 0.0) || !decompte_admissible(decompte, np, nw)) {
    resultat = std::move(r);
    return false;
  }

  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(parois.M_POINTS_JONCTION); ++i)
    if (const auto* p = comme<CIS_POINT_JONCTION_PAROIS>(parois.M_POINTS_JONCTION.element(i)))
      VECTOR_AJOUTER(r.M_POINTS_JONCTION, *p);
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(parois.M_PAROIS); ++i) {
    const CIS_PAROI* w = comme<CIS_PAROI>(parois.M_PAROIS.element(i));
    if (w == nullptr) continue;
    const double n = CIS_NOMBRE_SEGMENTS_PAROI(parois, *w, pas);
    if (n <= 1.0)
      reaim(ajouter_paroi(r, *w), r.M_POINTS_JONCTION);
    else
      couper_paroi(*w, static_cast<std::int32_t>(n), r, np, nw);
  }
  resultat = std::move(r);
  return true;
}

}  // namespace kvo
