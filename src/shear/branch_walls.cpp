#include <algorithm>

#include "shear/thin_wall_phases.h"

namespace kvo::parois_minces {

namespace {

// Walks the runs of the columns debut to fin (both node columns): each run
// goes from a node column a to the next column b of a node, consecutive
// columns of one node being passed over. The visitor gets (a, b) and returns
// true to stop the walk; returns whether it stopped.
template <class Visiteur>
bool parcourir_runs(const Travail& t, std::int32_t debut, std::int32_t fin, Visiteur&& visiter) {
  std::int32_t k = debut;
  while (k < fin) {
    if (t.noeud(k + 1) == t.noeud(k)) {
      ++k;
      continue;
    }
    const std::int32_t a = k;
    ++k;
    while (k < fin && t.noeud(k) < 1) ++k;
    if (visiter(a, k)) return true;
  }
  return false;
}

// Fills one side of the current branch with the vertices of columns s to e,
// in this order or reversed.
void remplir_cote(Travail& t, int cote, std::int32_t c, std::int32_t s, std::int32_t e, bool renverse) {
  t.branche.Y[cote].clear();
  t.branche.Z[cote].clear();
  for (std::int32_t i = 0; i <= e - s; ++i) t.branche.ajouter(cote, t.point_colonne(c, renverse ? e - i : s + i));
}

// The opposite face of the branch from node nA to node nB whose first face
// ends at column b of contour c: first further along the same contour, then
// on the following contours. Fills side 2 and marks the face taken.
bool trouver_face_opposee(Travail& t, std::int32_t c, std::int32_t b, std::int32_t nA, std::int32_t nB) {
  const auto prendre = [&](std::int32_t cf, std::int32_t s, std::int32_t e, bool renverse) {
    remplir_cote(t, 1, cf, s, e, renverse);
    t.face_prise[s] = true;
    return true;
  };
  if (b < t.E[c] && parcourir_runs(t, b, t.E[c], [&](std::int32_t s, std::int32_t e) {
        return t.noeud(s) == nB && t.noeud(e) == nA && prendre(c, s, e, true);
      }))
    return true;
  // From the outer contour the face on a void runs the same way; from a void
  // the face on a later void runs the other way.
  const bool meme_sens = c == 0;
  for (std::int32_t cf = c + 1; cf < t.etat.NB_CONTOURS; ++cf) {
    if (parcourir_runs(t, t.B[cf], t.E[cf], [&](std::int32_t s, std::int32_t e) {
          if (meme_sens) return t.noeud(s) == nA && t.noeud(e) == nB && prendre(cf, s, e, false);
          return t.noeud(s) == nB && t.noeud(e) == nA && prendre(cf, s, e, true);
        }))
      return true;
  }
  return false;
}

// Replaces the current branch by its mean line: appends its points and its
// segments as walls. False when the mean line fails. Gives the number of the
// first point and the number of points.
bool ajouter_ligne_moyenne(Travail& t, std::int32_t& premier, std::int32_t& n) {
  const std::int32_t avant = t.ERREUR_LIGNE_MOYENNE;
  CIS_DETERMINATION_LIGNE_MOYENNE(t.branche, t.completee, t.ligne, t.ERREUR_LIGNE_MOYENNE);
  if (t.ERREUR_LIGNE_MOYENNE != avant) return false;
  n = t.ligne.NB_POINTS_LIGNE_MOYENNE();
  premier = t.etat.NB_POINTS_PAROIS_MINCES + 1;
  for (std::int32_t i = 0; i < n; ++i) ajouter_point(t.etat, t.ligne.Y_LIGNE_MOYENNE[i], t.ligne.Z_LIGNE_MOYENNE[i]);
  for (std::int32_t i = 0; i + 1 < n; ++i)
    ajouter_paroi(t.etat, premier + i, premier + i + 1, t.ligne.EPAISSEUR_DEBUT_SEG_LIGNE_MOYENNE[i],
                  t.ligne.EPAISSEUR_FIN_SEG_LIGNE_MOYENNE[i]);
  return true;
}

void ajouter_liaison(Travail& t, std::int32_t noeud, std::int32_t point) {
  ++t.NB_SOMMETS_LIAISON_AJOUTES_SUR_NOEUDS[noeud - 1];
  t.liaisons.push_back({noeud, point});
}

bool branche_existe(const Travail& t, std::int32_t nA, std::int32_t nB) {
  return std::any_of(t.INCIDENCES_BRANCHES_NOEUDS.begin(), t.INCIDENCES_BRANCHES_NOEUDS.end(), [&](const auto& i) {
    return (i[0] == nA && i[1] == nB) || (i[0] == nB && i[1] == nA);
  });
}

// The branch whose first face is the run from column a to column b of
// contour c; false, with its diagnostic, on failure.
bool traiter_run(Travail& t, std::int32_t c, std::int32_t a, std::int32_t b) {
  const std::int32_t nA = t.noeud(a), nB = t.noeud(b);
  if (nB == nA) return true;  // a hanging branch, or a node's own edge
  if (branche_existe(t, nA, nB)) {
    if (t.face_prise[a]) return true;  // the other face of a branch built
    ecrire_entete(" - Deux Branches Entre Les Memes Noeuds");
    ecrire_entiers({nA, nB});
    return false;
  }
  t.INCIDENCES_BRANCHES_NOEUDS.push_back({nA, nB});
  t.face_prise[a] = true;
  remplir_cote(t, 0, c, a, b, false);
  if (!trouver_face_opposee(t, c, b, nA, nB)) {
    ecrire_entete(" - Face Opposee De Branche Introuvable");
    ecrire_entiers({nA, nB});
    return false;
  }
  std::int32_t premier = 0, n = 0;
  if (!ajouter_ligne_moyenne(t, premier, n)) return false;
  ajouter_liaison(t, nA, premier);
  ajouter_liaison(t, nB, premier + n - 1);
  return true;
}

}  // namespace

bool parois_branches(Travail& t) {
  for (std::int32_t c = 0; c < t.etat.NB_CONTOURS; ++c) {
    if (parcourir_runs(t, t.B[c], t.E[c], [&](std::int32_t a, std::int32_t b) { return !traiter_run(t, c, a, b); }))
      return false;
  }
  return true;
}

bool parois_branches_pendantes(Travail& t) {
  const auto& rang = t.etat.contours.IX_SOMMET_NOEUD_ASSOCIE_A_SOMMET_CONTOUR;
  for (std::int32_t c = 0; c < t.etat.NB_CONTOURS; ++c) {
    const std::int32_t E = t.E[c];
    for (std::int32_t k = t.B[c] + 1; k <= E; ++k) {
      if (t.noeud(k) == 0) {
        const std::int32_t a = k - 1, nA = t.noeud(a);
        while (k < E && t.noeud(k) < 1) ++k;
        const std::int32_t b = k;
        if (t.noeud(b) == nA) {
          // The tip: the first vertex after the node marked as a tip; a run
          // without tip mark ends at b, leaving side 2 empty.
          std::int32_t pointe = a + 1;
          while (pointe < b && rang[t.sommet(c, pointe)] == 0) ++pointe;
          remplir_cote(t, 0, c, a, pointe, false);
          remplir_cote(t, 1, c, pointe + 1, b, true);
          std::int32_t premier = 0, n = 0;
          if (!ajouter_ligne_moyenne(t, premier, n)) return false;
          ajouter_liaison(t, nA, premier);
        }
      }
      if (k >= E - 2) break;
    }
  }
  return true;
}

}  // namespace kvo::parois_minces
