#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "core/channel.h"
#include "core/format.h"
#include "shear/thin_wall_geometry.h"
#include "shear/thin_wall_phases.h"

namespace kvo {

namespace {

using parois_minces::ecrire_entete;
using parois_minces::ecrire_reels;

// A side taken as a line: z = pente y + ordonnee, or the vertical y = y0.
struct Droite {
  bool verticale = false;
  double y0 = 0.0;
  double pente = 0.0;
  double ordonnee = 0.0;
};

Droite droite_cote(PointPlan p, PointPlan q) {
  Droite d;
  if (CIS_PENTE_SEGMENT(p.y, p.z, q.y, q.z) < 0.01) {
    d.verticale = true;
    d.y0 = p.y;
    return d;
  }
  d.pente = (q.z - p.z) / (q.y - p.y);
  d.ordonnee = p.z - d.pente * p.y;
  return d;
}

// The cuts of the sides AB (or CD) by the two lines perpendicular to the mean
// line through S and through E.
std::array<PointPlan, 2> coupes_cote(PointPlan p, PointPlan q, PointPlan S, PointPlan E, double L) {
  if (std::abs(E.z - S.z) / L < 0.01) {  // mean line parallel to y: vertical cuts
    const double J = (q.z - p.z) / (q.y - p.y);
    const double K = p.z - J * p.y;
    return {PointPlan{S.y, J * S.y + K}, PointPlan{E.y, J * E.y + K}};
  }
  const double F = (S.y - E.y) / (E.z - S.z);
  const double bS = S.z - F * S.y;
  const double bE = E.z - F * E.y;
  const Droite cote = droite_cote(p, q);
  if (cote.verticale) return {PointPlan{p.y, F * p.y + bS}, PointPlan{p.y, F * p.y + bE}};
  const double yS = (bS - cote.ordonnee) / (cote.pente - F);
  const double yE = (bE - cote.ordonnee) / (cote.pente - F);
  return {PointPlan{yS, cote.pente * yS + cote.ordonnee}, PointPlan{yE, cote.pente * yE + cote.ordonnee}};
}

// One diagnostic line: a 25-character label and a point.
void ecrire_point_libelle(std::string_view libelle, PointPlan p) {
  std::string ligne(libelle);
  ligne += ' ';
  ligne += fmt::edit_f(p.y, 12, 6);
  ligne += ' ';
  ligne += fmt::edit_f(p.z, 12, 6);
  console().line(ligne);
}

}  // namespace

double CIS_DISTANCE_POINTS(double y1, double z1, double y2, double z2) {
  return std::sqrt((y2 - y1) * (y2 - y1) + (z2 - z1) * (z2 - z1));
}

double CIS_PENTE_SEGMENT(double y1, double z1, double y2, double z2) {
  return std::abs(y2 - y1) / CIS_DISTANCE_POINTS(y1, z1, y2, z2);
}

void KVO_CONTROLE_ANGLES_INTERIEURS(PointPlan A, PointPlan B, PointPlan C, PointPlan D, double& aire,
                                    std::int32_t& erreur) {
  const std::array<PointPlan, 6> coin = {A, C, D, B, A, C};  // the polygon A, C, D, B, then A and C again
  for (std::size_t i = 0; i < 4; ++i) {
    const double uy = coin[i].y - coin[i + 1].y, uz = coin[i].z - coin[i + 1].z;
    const double vy = coin[i + 2].y - coin[i + 1].y, vz = coin[i + 2].z - coin[i + 1].z;
    const double c = std::abs(uy * vy + uz * vz) / std::sqrt((uy * uy + uz * uz) * (vy * vy + vz * vz));
    // A corner on top of its neighbour gives no angle at all: refused too.
    if (!(c <= 0.99995)) {
      ++erreur;
      ecrire_entete(" Angle Interne De Quadrilatere");
      ecrire_entete("de Branche Voisin De 0 Ou 180 Degres");
      ecrire_reels({A.y, A.z, B.y, B.z, C.y, C.z, D.y, D.z});
      return;
    }
  }
  double somme = 0.0;
  for (std::size_t i = 0; i < 4; ++i) somme += (coin[i].y - coin[i + 1].y) * (coin[i].z + coin[i + 1].z) * 0.5;
  aire = std::abs(somme);
}

void CIS_CALCUL_EPAISSEUR_EQUIVALENTE_QUADRILATERE(PointPlan A, PointPlan B, PointPlan C, PointPlan D, PointPlan S,
                                                   PointPlan E, double aire, double& epaisseur_debut,
                                                   double& epaisseur_fin, std::int32_t& erreur) {
  const double L = CIS_DISTANCE_POINTS(S.y, S.z, E.y, E.z);
  if (L < 0.02) {
    ++erreur;
    ecrire_entete(" - 2 Points De Ligne Moyenne Trop Rapproches");
    ecrire_point_libelle("Coin A du quadrangle     ", A);
    ecrire_point_libelle("Coin B du quadrangle     ", B);
    ecrire_point_libelle("Coin C du quadrangle     ", C);
    ecrire_point_libelle("Coin D du quadrangle     ", D);
    ecrire_point_libelle("Point début ligne moyenne", S);
    ecrire_point_libelle("Point fin   ligne moyenne", E);
    return;
  }
  const auto [P1, P2] = coupes_cote(A, B, S, E, L);
  const auto [P3, P4] = coupes_cote(C, D, S, E, L);
  const double t1 = CIS_DISTANCE_POINTS(P1.y, P1.z, P3.y, P3.z);
  const double t2 = CIS_DISTANCE_POINTS(P2.y, P2.z, P4.y, P4.z);
  const double k = 2.0 * aire / L / (t1 + t2);
  epaisseur_debut = k * t1;
  epaisseur_fin = k * t2;
}

}  // namespace kvo
