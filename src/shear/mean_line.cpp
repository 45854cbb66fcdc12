#include <cmath>
#include <cstdint>
#include <string>

#include "core/format.h"
#include "shear/thin_wall_geometry.h"
#include "shear/thin_wall_phases.h"

namespace kvo {

namespace {

using parois_minces::ecrire_entete;
using parois_minces::ecrire_reels;

constexpr double ECART_MINI_POINTS = 0.02;  // points of a line closer than this are merged
constexpr double PENTE_PARALLELE_Z = 0.01;  // CIS_PENTE_SEGMENT below this: parallel to z
constexpr double ECART_ANGLES = 0.01;       // arc tangents closer than this: parallel directions
constexpr double MARGE = 0.01;              // margin of a foot at the ends of a segment

double distance(PointPlan p, PointPlan q) { return CIS_DISTANCE_POINTS(p.y, p.z, q.y, q.z); }
bool parallele_z(PointPlan p, PointPlan q) { return CIS_PENTE_SEGMENT(p.y, p.z, q.y, q.z) < PENTE_PARALLELE_Z; }

// Slope and intercept of the line through two points of different y.
struct Pente {
  double a;
  double b;
};
Pente pente(PointPlan p, PointPlan q) {
  const double a = (q.z - p.z) / (q.y - p.y);
  return {a, p.z - a * p.y};
}

// Stage 1: drops every point closer than 0.02 to its predecessor. False,
// with diagnostic F1, when a line is left with fewer than 2 points.
bool nettoyer(LignesBranche& branche) {
  for (int i = 0; i < 2; ++i) {
    auto& Y = branche.Y[i];
    auto& Z = branche.Z[i];
    std::size_t j = 0;
    while (j + 1 < Y.size()) {
      if (CIS_DISTANCE_POINTS(Y[j], Z[j], Y[j + 1], Z[j + 1]) >= ECART_MINI_POINTS) {
        ++j;
        continue;
      }
      Y.erase(Y.begin() + static_cast<std::ptrdiff_t>(j + 1));
      Z.erase(Z.begin() + static_cast<std::ptrdiff_t>(j + 1));
      if (Y.size() < 2) {
        ecrire_entete(" - Nombre Insuffisant De Points Sur Ligne De Branche Reduite");
        ecrire_reels({Y[0], Z[0]});
        return false;
      }
      j = 0;
    }
  }
  return true;
}

// The foot on segment E F of the bisector through V1 of direction (u, w);
// false when the bisector is parallel to the segment or meets it outside its
// inner part (the segment shortened by 0.01 at each end).
bool pied_sur_segment(PointPlan V1, double u, double w, PointPlan E, PointPlan F, PointPlan& I) {
  const bool segment_vertical = CIS_PENTE_SEGMENT(F.y, F.z, E.y, E.z) < PENTE_PARALLELE_Z;
  if (100.0 * std::abs(u) >= std::abs(w)) {
    if (!segment_vertical) {
      const Pente d = pente(F, E);
      if (std::abs(std::atan(w / u) - std::atan(d.a)) < ECART_ANGLES) return false;
      I.y = (u * d.b + w * V1.y - u * V1.z) / (w - u * d.a);
      I.z = d.a * I.y + d.b;
    } else {
      I = {E.y, V1.z + (E.y - V1.y) * w / u};
    }
  } else {
    if (segment_vertical) return false;
    const Pente d = pente(F, E);
    I = {V1.y, d.a * V1.y + d.b};
  }
  const double L = distance(E, F);
  const PointPlan G{E.y + (F.y - E.y) * MARGE / L, E.z + (F.z - E.z) * MARGE / L};
  const PointPlan H{E.y + (F.y - E.y) * (L - MARGE) / L, E.z + (F.z - E.z) * (L - MARGE) / L};
  return (G.y - I.y) * (H.y - I.y) + (G.z - I.z) * (H.z - I.z) < 0.0;
}

// Stage 2: completed line k holds line k with the feet of the bisectors of
// the interior vertices of line j inserted in their order. False, with
// diagnostic F2 or F3, when the feet do not follow each other along line k.
bool completer(const LignesBranche& branche, int j, int k, LignesBranche& completee) {
  const std::int32_t nj = branche.nombre(j);
  const std::int32_t nk = branche.nombre(k);
  if (nj == 2) {
    for (std::int32_t r = 0; r < nk; ++r) completee.ajouter(k, branche.point(k, r));
    return true;
  }
  std::int32_t dernier = 0;  // points of line k copied so far
  for (std::int32_t i = 1; i + 1 < nj; ++i) {
    const PointPlan V0 = branche.point(j, i - 1), V1 = branche.point(j, i), V2 = branche.point(j, i + 1);
    const double d1 = distance(V0, V1), d2 = distance(V1, V2);
    double u = (V2.z - V1.z) * d1 + (V1.z - V0.z) * d2;
    const double w = (V0.y - V1.y) * d2 + (V1.y - V2.y) * d1;
    if (std::abs(u) < 1e-6) u = std::copysign(1e-6, u);
    PointPlan I;
    std::int32_t m = 0;  // segment (from 1) of line k that carries the foot
    for (std::int32_t s = 1; s < nk; ++s) {
      if (pied_sur_segment(V1, u, w, branche.point(k, s - 1), branche.point(k, s), I)) {
        m = s;
        break;
      }
    }
    if (m == 0) continue;
    if (m < dernier) {
      ecrire_entete(" - Projections De Bissectrices");
      ecrire_entete("de Ligne De Branche Dans Le Mauvais Ordre");
      CIS_EDITER_COORDONNEES_BRANCHES(branche);
      return false;
    }
    if (m == dernier) {
      const PointPlan Pm = branche.point(k, m - 1);
      const PointPlan precedent = completee.point(k, completee.nombre(k) - 1);
      if (distance(I, Pm) <= distance(precedent, Pm) + MARGE) {
        ecrire_entete(" - Quadrilatere De Branche Reduit A Un Triangle");
        CIS_EDITER_COORDONNEES_BRANCHES(branche);
        return false;
      }
    }
    for (; dernier < m; ++dernier) completee.ajouter(k, branche.point(k, dernier));
    completee.ajouter(k, I);
  }
  for (; dernier < nk; ++dernier) completee.ajouter(k, branche.point(k, dernier));
  return true;
}

// Stage 3: both completed lines pair point for point, paired points apart.
bool controler_appariement(const LignesBranche& branche, const LignesBranche& completee) {
  const std::int32_t n1 = completee.nombre(0), n2 = completee.nombre(1);
  // Two single points make no quadrilateral either: refused as unequal lines.
  if (n1 != n2 || n1 < 2) {
    ecrire_entete(" - Determination De Ligne Moyenne De Branche Impossible");
    ecrire_entete("ligne 1 Completee / Points De Rencontre Des Bissectrices Menees De Ligne 2");
    ecrire_entete("et Ligne 2 Completee / Points De Rencontre Des Bissectrices Menees De Ligne 1");
    std::string ligne = "ayant Des Nombres De Points Differents ";
    ligne += fmt::edit_i(n1, 5);
    ligne += ' ';
    ligne += fmt::edit_i(n2, 5);
    ecrire_entete(ligne);
    ecrire_entete("- coordonnees Des Points Des 2 Lignes Delimitant La Branche Initiale ...");
    CIS_EDITER_COORDONNEES_BRANCHES(branche);
    ecrire_entete("et La Branche Completee");
    CIS_EDITER_COORDONNEES_BRANCHES(completee);
    return false;
  }
  for (std::int32_t r = 0; r < n1; ++r) {
    if (distance(completee.point(0, r), completee.point(1, r)) <= MARGE) {
      ecrire_entete(" - Points De Lignes De Branche Confondus");
      CIS_EDITER_COORDONNEES_BRANCHES(completee);
      return false;
    }
  }
  return true;
}

// The sides AB and CD of a quadrilateral: parallel, or meeting at the apex S
// with one of them parallel to z (apex case) or neither (general case).
enum class Cas { parallele, sommet, general };

Cas cas_et_sommet(PointPlan A, PointPlan B, PointPlan C, PointPlan D, PointPlan& S) {
  const bool v1 = parallele_z(A, B), v2 = parallele_z(C, D);
  if (v1 && v2) return Cas::parallele;
  if (v1) {
    const Pente cd = pente(C, D);
    S = {A.y, cd.a * A.y + cd.b};
    return Cas::sommet;
  }
  if (v2) {
    const Pente ab = pente(A, B);
    S = {C.y, ab.a * C.y + ab.b};
    return Cas::sommet;
  }
  const Pente ab = pente(A, B), cd = pente(C, D);
  if (std::abs(std::atan(ab.a) - std::atan(cd.a)) < ECART_ANGLES) return Cas::parallele;
  S.y = (cd.b - ab.b) / (ab.a - cd.a);
  S.z = ab.a * S.y + ab.b;
  return Cas::general;
}

// Where the line through S of direction (U, V) meets the line through p, q.
PointPlan rencontre(PointPlan S, double U, double V, PointPlan p, PointPlan q) {
  const Pente d = pente(p, q);
  const double y = (d.b * U + V * S.y - U * S.z) / (V - d.a * U);
  return {y, d.a * y + d.b};
}

void diagnostic_extremite(std::string_view entete, PointPlan A, PointPlan B, PointPlan C, PointPlan D) {
  ecrire_entete(entete);
  ecrire_entete("ligne Moyenne Parallele A Un Cote Extremite");
  ecrire_reels({A.y, A.z, B.y, B.z, C.y, C.z, D.y, D.z});
}

// Stage 4: the mean-line points on the end sides AC and BD of the first
// quadrilateral. False, with diagnostic F6, when they cannot be placed.
bool premier_segment(PointPlan A, PointPlan B, PointPlan C, PointPlan D, PointPlan& M1, PointPlan& M2) {
  PointPlan S;
  const Cas cas = cas_et_sommet(A, B, C, D, S);
  if (cas == Cas::parallele) {
    M1 = {(A.y + C.y) / 2.0, (A.z + C.z) / 2.0};
    M2 = {(B.y + D.y) / 2.0, (B.z + D.z) / 2.0};
    return true;
  }
  // The bisector of the angle A S C.
  const double dA = distance(A, S), dC = distance(C, S);
  const double U = (C.z - S.z) * dA + (S.z - A.z) * dC;
  const double V = (A.y - S.y) * dC + (S.y - C.y) * dA;
  if (cas == Cas::sommet) {
    M1 = rencontre(S, U, V, A, C);
    M2 = rencontre(S, U, V, B, D);
    return true;
  }
  const bool ac_vertical = parallele_z(A, C), bd_vertical = parallele_z(B, D);
  if (std::abs(V) > 100.0 * std::abs(U)) {
    if (ac_vertical || bd_vertical) {
      diagnostic_extremite(" - Quadrilatere 1 De Branche", A, B, C, D);
      return false;
    }
    const Pente ac = pente(A, C), bd = pente(B, D);
    M1 = {S.y, ac.a * S.y + ac.b};
    M2 = {S.y, bd.a * S.y + bd.b};
    return true;
  }
  M1 = ac_vertical ? PointPlan{A.y, S.z + (A.y - S.y) * V / U} : rencontre(S, U, V, A, C);
  M2 = bd_vertical ? PointPlan{B.y, S.z + (B.y - S.y) * V / U} : rencontre(S, U, V, B, D);
  return true;
}

// Stage 5: the end M2 on BD of the mean-line segment of a next
// quadrilateral, which starts at M1. False, with diagnostic F7, when it
// cannot be placed.
bool segment_suivant(PointPlan A, PointPlan B, PointPlan C, PointPlan D, PointPlan M1, PointPlan& M2) {
  PointPlan S;
  const Cas cas = cas_et_sommet(A, B, C, D, S);
  if (cas == Cas::parallele) {
    M2 = {(B.y + D.y) / 2.0, (B.z + D.z) / 2.0};
    return true;
  }
  const bool bd_vertical = parallele_z(B, D);
  if (cas == Cas::sommet) {
    const Pente sm = pente(S, M1), bd = pente(B, D);
    M2.y = (sm.b - bd.b) / (bd.a - sm.a);
    M2.z = bd.a * M2.y + bd.b;
    return true;
  }
  if (parallele_z(S, M1)) {
    if (bd_vertical) {
      diagnostic_extremite(" - Quadrilatere Courant De Branche", A, B, C, D);
      return false;
    }
    const Pente bd = pente(B, D);
    M2 = {S.y, bd.b + bd.a * S.y};
    return true;
  }
  const Pente sm = pente(S, M1);
  if (bd_vertical) {
    M2 = {B.y, sm.b + sm.a * B.y};
    return true;
  }
  const Pente bd = pente(B, D);
  M2.y = (sm.b - bd.b) / (bd.a - sm.a);
  M2.z = bd.b + bd.a * M2.y;
  return true;
}

// The mean line must be made of finite points and positive thicknesses;
// degenerate quadrilaterals that no check above catches (a division by zero)
// would give anything else.
bool ligne_determinee(const LigneMoyenneBranche& ligne) {
  for (std::size_t r = 0; r < ligne.Y_LIGNE_MOYENNE.size(); ++r)
    if (!std::isfinite(ligne.Y_LIGNE_MOYENNE[r]) || !std::isfinite(ligne.Z_LIGNE_MOYENNE[r])) return false;
  for (std::size_t s = 0; s < ligne.EPAISSEUR_DEBUT_SEG_LIGNE_MOYENNE.size(); ++s) {
    const double e1 = ligne.EPAISSEUR_DEBUT_SEG_LIGNE_MOYENNE[s], e2 = ligne.EPAISSEUR_FIN_SEG_LIGNE_MOYENNE[s];
    if (!(std::isfinite(e1) && e1 > 0.0 && std::isfinite(e2) && e2 > 0.0)) return false;
  }
  return true;
}

// Stages 1 to 5; false on the first failure, its diagnostic written.
bool construire(LignesBranche& branche, LignesBranche& completee, LigneMoyenneBranche& ligne,
                std::int32_t& erreur) {
  if (!nettoyer(branche)) return false;
  completee.vider();
  if (!completer(branche, 0, 1, completee) || !completer(branche, 1, 0, completee)) return false;
  if (!controler_appariement(branche, completee)) return false;

  const std::int32_t n = completee.nombre(0);
  for (std::int32_t r = 0; r + 1 < n; ++r) {
    const PointPlan A = completee.point(0, r), B = completee.point(0, r + 1);
    const PointPlan C = completee.point(1, r), D = completee.point(1, r + 1);
    const std::int32_t avant = erreur;
    double aire = 0.0;
    KVO_CONTROLE_ANGLES_INTERIEURS(A, B, C, D, aire, erreur);
    if (erreur != avant) return true;  // its own diagnostic is written
    PointPlan M1, M2;
    if (r == 0) {
      if (!premier_segment(A, B, C, D, M1, M2)) return false;
      ligne.Y_LIGNE_MOYENNE.push_back(M1.y);
      ligne.Z_LIGNE_MOYENNE.push_back(M1.z);
    } else {
      M1 = {ligne.Y_LIGNE_MOYENNE.back(), ligne.Z_LIGNE_MOYENNE.back()};
      if (!segment_suivant(A, B, C, D, M1, M2)) return false;
    }
    ligne.Y_LIGNE_MOYENNE.push_back(M2.y);
    ligne.Z_LIGNE_MOYENNE.push_back(M2.z);
    double e1 = 0.0, e2 = 0.0;
    CIS_CALCUL_EPAISSEUR_EQUIVALENTE_QUADRILATERE(A, B, C, D, M1, M2, aire, e1, e2, erreur);
    if (erreur != avant) return true;
    ligne.EPAISSEUR_DEBUT_SEG_LIGNE_MOYENNE.push_back(e1);
    ligne.EPAISSEUR_FIN_SEG_LIGNE_MOYENNE.push_back(e2);
  }
  if (!ligne_determinee(ligne)) {
    ecrire_entete(" - Ligne Moyenne De Branche Indeterminee");
    CIS_EDITER_COORDONNEES_BRANCHES(branche);
    return false;
  }
  return true;
}

}  // namespace

void CIS_DETERMINATION_LIGNE_MOYENNE(LignesBranche& branche, LignesBranche& completee, LigneMoyenneBranche& ligne,
                                     std::int32_t& erreur) {
  ligne.Y_LIGNE_MOYENNE.clear();
  ligne.Z_LIGNE_MOYENNE.clear();
  ligne.EPAISSEUR_DEBUT_SEG_LIGNE_MOYENNE.clear();
  ligne.EPAISSEUR_FIN_SEG_LIGNE_MOYENNE.clear();
  if (!construire(branche, completee, ligne, erreur)) ++erreur;
}

}  // namespace kvo
