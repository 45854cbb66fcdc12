#include "shear/wall_records.h"

#include <cmath>
#include <string_view>
#include <typeinfo>

#include "core/channel.h"
#include "core/format.h"
#include "core/uef_utilities.h"
#include "report/svg_lines.h"
#include "report/svg_state.h"

namespace kvo {

namespace {

// One console line in free form: the label, then the value.
void ecrire_ligne(std::string_view libelle, std::int32_t valeur) { console().list({libelle, fmt::list_int(valeur)}); }
void ecrire_ligne(std::string_view libelle, double valeur) { console().list({libelle, fmt::list_double(valeur)}); }

// The line of a result, written only when the result is given.
void ecrire_ligne_renseignee(std::string_view libelle, double valeur) {
  if (EST_RENSEIGNE_DOUBLE(valeur)) ecrire_ligne(libelle, valeur);
}

// The label number of a designated point; the not-given number when the
// wall designates no point yet.
std::int32_t numero_designe(const CIS_POINT_JONCTION_PAROIS* point) {
  return point != nullptr ? point->NUMERO_POINT : HUGE_NON_RENSEIGNE<std::int32_t>;
}

// The mean line of a wall: its two points, their coordinates and its
// length. A wall whose points were never designated is a broken invariant of
// its holder.
struct LigneMoyenne {
  const CIS_POINT_JONCTION_PAROIS& debut;
  const CIS_POINT_JONCTION_PAROIS& fin;
  double y1, z1, y2, z2, l;
};

LigneMoyenne ligne_moyenne(const CIS_PAROI& paroi) {
  UEF_ASSERT(paroi.PT_POINT_DEBUT_PAROI != nullptr && paroi.PT_POINT_FIN_PAROI != nullptr,
             "CIS_Paroi : points de jonction non designes");
  const CIS_POINT_JONCTION_PAROIS& s = *paroi.PT_POINT_DEBUT_PAROI;
  const CIS_POINT_JONCTION_PAROIS& e = *paroi.PT_POINT_FIN_PAROI;
  return {s, e, s.COORDONNEE_Y, s.COORDONNEE_Z, e.COORDONNEE_Y, e.COORDONNEE_Z, distance_points_jonction(s, e)};
}

// A result diagram: its code, its fill colour, and where its start and end
// values are read: in the wall's own fields, or in its two points.
struct DiagrammeResultat {
  std::int32_t code;
  Colour remplissage;
  double CIS_PAROI::*valeur_debut;
  double CIS_PAROI::*valeur_fin;
  double CIS_POINT_JONCTION_PAROIS::*valeur_point;
};

// The drawable result codes; code 6 (the wall's outline) reads no value.
constexpr DiagrammeResultat DIAGRAMMES[] = {
    {6, {192, 192, 192}, nullptr, nullptr, nullptr},
    {7, {255, 102, 0}, nullptr, nullptr, &CIS_POINT_JONCTION_PAROIS::AIRE_SECTORIELLE_PRINCIPALE},
    {8, {255, 153, 204}, &CIS_PAROI::FLUX_TORSION_UNITAIRE, &CIS_PAROI::FLUX_TORSION_UNITAIRE, nullptr},
    {9, {234, 187, 14}, &CIS_PAROI::FLUX_CISAILLEMENT_UNITAIRE_ORI_Y, &CIS_PAROI::FLUX_CISAILLEMENT_UNITAIRE_EXT_Y,
     nullptr},
    {10, {234, 187, 14}, &CIS_PAROI::FLUX_CISAILLEMENT_UNITAIRE_ORI_Z, &CIS_PAROI::FLUX_CISAILLEMENT_UNITAIRE_EXT_Z,
     nullptr},
    {13, {255, 0, 0}, &CIS_PAROI::TAU_MAX_ORI, &CIS_PAROI::TAU_MAX_EXT, nullptr},
};

const DiagrammeResultat* diagramme(std::int32_t code) {
  for (const DiagrammeResultat& d : DIAGRAMMES)
    if (d.code == code) return &d;
  return nullptr;
}

}  // namespace

void CIS_CUMUL_MOMENTS_CURVILIGNES(const CIS_PAROI& paroi, MomentsParois& cumul, double y0,
                                   double z0) {
  const LigneMoyenne m = ligne_moyenne(paroi);
  const double y1 = m.y1 - y0, z1 = m.z1 - z0, y2 = m.y2 - y0, z2 = m.z2 - z0, l = m.l;
  if (l == 0.0) return;
  const double t1 = paroi.EPAISSEUR_DEBUT_PAROI, t2 = paroi.EPAISSEUR_FIN_PAROI;
  if (t1 == t2) {
    const double a = l * t1;
    cumul[0] += a;
    cumul[1] += (a / 2.0) * (z1 + z2);
    cumul[2] += (a / 2.0) * (y1 + y2);
    cumul[3] += (a / 3.0) * (z1 * z1 + z1 * z2 + z2 * z2);
    cumul[4] += (a / 6.0) * (y1 * (2.0 * z1 + z2) + y2 * (z1 + 2.0 * z2));
    cumul[5] += (a / 3.0) * (y1 * y1 + y1 * y2 + y2 * y2);
    return;
  }
  // Thickness linear along the wall: exact integrals of t(s) times the
  // coordinate products.
  const double p1 = 2.0 * t1 + t2, p2 = t1 + 2.0 * t2;
  const double q1 = 3.0 * t1 + t2, q12 = t1 + t2, q2 = t1 + 3.0 * t2;
  cumul[0] += l * (t1 + t2) / 2.0;
  cumul[1] += (l / 6.0) * (p1 * z1 + p2 * z2);
  cumul[2] += (l / 6.0) * (p1 * y1 + p2 * y2);
  cumul[3] += (l / 12.0) * (q1 * z1 * z1 + 2.0 * q12 * z1 * z2 + q2 * z2 * z2);
  cumul[4] += (l / 12.0) * (y1 * (q1 * z1 + q12 * z2) + y2 * (q12 * z1 + q2 * z2));
  cumul[5] += (l / 12.0) * (q1 * y1 * y1 + 2.0 * q12 * y1 * y2 + q2 * y2 * y2);
}

void CIS_EDITER_PAROI(const CIS_PAROI& paroi) {
  ecrire_ligne("Numero paroi......................:", paroi.NUMERO_PAROI);
  ecrire_ligne("Numero point debut paroi..........:", numero_designe(paroi.PT_POINT_DEBUT_PAROI));
  ecrire_ligne("Numero point fin paroi............:", numero_designe(paroi.PT_POINT_FIN_PAROI));
  ecrire_ligne("Epaisseur debut paroi.............:", paroi.EPAISSEUR_DEBUT_PAROI);
  ecrire_ligne("Epaisseur fin paroi...............:", paroi.EPAISSEUR_FIN_PAROI);
  ecrire_ligne_renseignee("Longueur Paroi....................:", paroi.LONGUEUR_PAROI);
  ecrire_ligne_renseignee("Flux_Cisaillement_Unitaire_Ori_Y..:", paroi.FLUX_CISAILLEMENT_UNITAIRE_ORI_Y);
  ecrire_ligne_renseignee("Flux_Cisaillement_Unitaire_Ext_Y..:", paroi.FLUX_CISAILLEMENT_UNITAIRE_EXT_Y);
  ecrire_ligne_renseignee("Flux_Cisaillement_Unitaire_Ori_Z..:", paroi.FLUX_CISAILLEMENT_UNITAIRE_ORI_Z);
  ecrire_ligne_renseignee("Flux_Cisaillement_Unitaire_Ext_Z..:", paroi.FLUX_CISAILLEMENT_UNITAIRE_EXT_Z);
  ecrire_ligne_renseignee("Flux_Torsion_Unitaire.............:", paroi.FLUX_TORSION_UNITAIRE);
  ecrire_ligne_renseignee("Contrainte_tor_antisyme_Unitaire..:", paroi.CONTRAINTE_TOR_ANTISYME_UNITAIRE);
}

void CIS_DESSINER_RESULTATS_PAROI(const CIS_PAROI& paroi, std::int32_t code, double echelle) {
  const DiagrammeResultat* d = diagramme(code);
  UEF_ASSERT(d != nullptr, "CIS_Dessiner_resultats_paroi : Cas non prevu");
  const LigneMoyenne m = ligne_moyenne(paroi);
  const double y1 = m.y1, z1 = m.z1, y2 = m.y2, z2 = m.z2, l = m.l;
  if (l == 0.0) return;
  // The unit normal: the direction from start to end turned by +90 degrees.
  const double ny = -(z2 - z1) / l, nz = (y2 - y1) / l;

  // The values at the start and the end: the half thicknesses of the
  // outline, which runs on both sides of the mean line without scale, or the
  // results laid off from the mean line at the scale.
  double valeur_debut = 0.0, valeur_fin = 0.0;
  if (d->code == 6) {
    valeur_debut = paroi.EPAISSEUR_DEBUT_PAROI;
    valeur_fin = paroi.EPAISSEUR_FIN_PAROI;
  } else if (d->valeur_point != nullptr) {
    valeur_debut = m.debut.*(d->valeur_point);
    valeur_fin = m.fin.*(d->valeur_point);
  } else {
    valeur_debut = paroi.*(d->valeur_debut);
    valeur_fin = paroi.*(d->valeur_fin);
  }
  // A value not given would lay the diagram off to infinity.
  if (!EST_RENSEIGNE_DOUBLE(valeur_debut) || !EST_RENSEIGNE_DOUBLE(valeur_fin)) return;
  const bool contour_paroi = d->code == 6;
  const double decalage_debut = contour_paroi ? valeur_debut / 2.0 : echelle * valeur_debut;
  const double decalage_fin = contour_paroi ? valeur_fin / 2.0 : echelle * valeur_fin;
  const double retour_debut = contour_paroi ? -decalage_debut : 0.0;
  const double retour_fin = contour_paroi ? -decalage_fin : 0.0;

  SvgTable contour(4, 2);
  contour(0, 0) = y1 + decalage_debut * ny;
  contour(0, 1) = z1 + decalage_debut * nz;
  contour(1, 0) = y2 + decalage_fin * ny;
  contour(1, 1) = z2 + decalage_fin * nz;
  contour(2, 0) = y2 + retour_fin * ny;
  contour(2, 1) = z2 + retour_fin * nz;
  contour(3, 0) = y1 + retour_debut * ny;
  contour(3, 1) = z1 + retour_debut * nz;
  UTL_04_CREER_CHEMIN_SVG(contour, std::nullopt, d->remplissage);
}

void CIS_EDITER_POINT_JONCTION_PAROIS(const CIS_POINT_JONCTION_PAROIS& point) {
  ecrire_ligne("Numero point......................:", point.NUMERO_POINT);
  ecrire_ligne("Coordonnee Y......................:", point.COORDONNEE_Y);
  ecrire_ligne("Coordonnee Z......................:", point.COORDONNEE_Z);
  ecrire_ligne_renseignee("Aire_Sectorielle_Principale.......:", point.AIRE_SECTORIELLE_PRINCIPALE);
}

double distance_points_jonction(const CIS_POINT_JONCTION_PAROIS& a, const CIS_POINT_JONCTION_PAROIS& b) {
  const double dy = b.COORDONNEE_Y - a.COORDONNEE_Y, dz = b.COORDONNEE_Z - a.COORDONNEE_Z;
  return std::sqrt(dy * dy + dz * dz);
}

CIS_POINT_JONCTION_PAROIS& point_jonction(UEF_VECTOR& points, std::int32_t position) {
  UEF_VECTOR_ELEMENT& element = VECTOR_POINTER(points, position);
  UEF_ASSERT(typeid(element) == typeid(CIS_POINT_JONCTION_PAROIS), "CIS_Paroi : point de jonction incorrect");
  return static_cast<CIS_POINT_JONCTION_PAROIS&>(element);
}

void reaim(CIS_PAROI& paroi, UEF_VECTOR& points) {
  paroi.PT_POINT_DEBUT_PAROI = &point_jonction(points, paroi.NUMERO_POINT_DEBUT_PAROI);
  paroi.PT_POINT_FIN_PAROI = &point_jonction(points, paroi.NUMERO_POINT_FIN_PAROI);
}

void reaim(CIS_PAROI& paroi, std::span<CIS_POINT_JONCTION_PAROIS> points) {
  const auto dans_le_tableau = [&](std::int32_t position) {
    return position >= 1 && static_cast<std::size_t>(position) <= points.size();
  };
  UEF_ASSERT(dans_le_tableau(paroi.NUMERO_POINT_DEBUT_PAROI) && dans_le_tableau(paroi.NUMERO_POINT_FIN_PAROI),
             "CIS_Paroi : point de jonction incorrect");
  paroi.PT_POINT_DEBUT_PAROI = &points[static_cast<std::size_t>(paroi.NUMERO_POINT_DEBUT_PAROI) - 1];
  paroi.PT_POINT_FIN_PAROI = &points[static_cast<std::size_t>(paroi.NUMERO_POINT_FIN_PAROI) - 1];
}

}  // namespace kvo
