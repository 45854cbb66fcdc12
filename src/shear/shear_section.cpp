/*
 * Keeps a section's junction points and walls in arrays sized once, checks that they can be
 * computed and runs the calculation steps in their fixed order. Positions and point numbers count
 * from 1 while the arrays count from 0, hence the shifts by one. Walls are tied to the points held
 * here, so the points go in before the walls, and both before the calculation. The check comes
 * first, since the later steps divide by wall lengths and thicknesses. The two searches over the
 * walls pick out the one to name when the walls are too thin or too thick for the method.
 */
#include "shear/shear_section.h"

#include <algorithm>
#include <cstddef>

#include "core/uef_utilities.h"

namespace kvo {

namespace {

// A zero or negative count gives an empty array; cast directly, a negative one would become a huge
// size.
std::size_t etendue(std::int64_t n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

bool dans(std::int32_t position, std::int32_t nombre) { return position >= 1 && position <= nombre; }

// The walls reached from the first wall through shared junction points: a
// walk over the points, each entered once, with the walls of each point
// listed beforehand (so that repeated walls cannot overflow anything).
bool parois_connexes(const std::vector<CIS_PAROI>& parois, std::int32_t nb_points) {
  const std::size_t n = etendue(nb_points);
  // Point k's walls fill the slots debut[k] up to, not including, debut[k + 1]. Counting one place
  // further on makes the running sum give these starts: for 3 points and walls 1-2 and 2-3, the
  // counts 0 0 1 2 1 become 0 0 1 3 4, so point 2 owns slots 1 and 2. Both end numbers are used as
  // indices unchecked and must lie in 1 to nb_points.
  std::vector<std::size_t> debut(n + 2, 0);
  for (const CIS_PAROI& p : parois) {
    ++debut[static_cast<std::size_t>(p.NUMERO_POINT_DEBUT_PAROI) + 1];
    ++debut[static_cast<std::size_t>(p.NUMERO_POINT_FIN_PAROI) + 1];
  }
  for (std::size_t k = 1; k < debut.size(); ++k) debut[k] += debut[k - 1];
  // The next free slot of each point; a copy, because the walk below still needs the starts
  // unchanged.
  std::vector<std::size_t> place(debut.begin(), debut.end() - 1);
  std::vector<std::size_t> parois_du_point(2 * parois.size());
  for (std::size_t i = 0; i < parois.size(); ++i) {
    parois_du_point[place[static_cast<std::size_t>(parois[i].NUMERO_POINT_DEBUT_PAROI)]++] = i;
    parois_du_point[place[static_cast<std::size_t>(parois[i].NUMERO_POINT_FIN_PAROI)]++] = i;
  }
  std::vector<bool> atteinte(parois.size(), false), vu(n + 1, false);
  std::vector<std::int32_t> a_visiter;
  a_visiter.reserve(n);
  std::size_t nb_atteintes = 0;
  const auto entrer = [&](std::int32_t point) {
    if (vu[static_cast<std::size_t>(point)]) return;
    vu[static_cast<std::size_t>(point)] = true;
    a_visiter.push_back(point);
  };
  // Needs at least one wall: the caller tests for an empty set first.
  entrer(parois[0].NUMERO_POINT_DEBUT_PAROI);
  // The list grows during the loop, so it is read by index up to its current size.
  for (std::size_t k = 0; k < a_visiter.size(); ++k) {
    const auto point = static_cast<std::size_t>(a_visiter[k]);
    for (std::size_t j = debut[point]; j < debut[point + 1]; ++j) {
      const CIS_PAROI& p = parois[parois_du_point[j]];
      // A wall is listed under both its ends and so met twice; counting it once keeps the final
      // comparison with the number of walls exact.
      if (!atteinte[parois_du_point[j]]) {
        atteinte[parois_du_point[j]] = true;
        ++nb_atteintes;
      }
      entrer(p.NUMERO_POINT_DEBUT_PAROI);
      entrer(p.NUMERO_POINT_FIN_PAROI);
    }
  }
  return nb_atteintes == parois.size();
}

}  // namespace

void CIS_CISAILLEMENT_SECTION::CIS_CREER_SECTION(std::int32_t nb_parois, std::int32_t nb_points) {
  UEF_ASSERT(M_LES_POINTS_JONCTION.empty() && M_LES_PAROIS.empty(), "Cis_Creer_Section: Cas non prevu");
  M_NB_PAROIS = nb_parois;
  M_NB_POINTS_JONCTION = nb_points;
  // Widened to 64 bits before the products: 50000 points give nj * (nj - 1) = 2499950000, beyond a
  // 32-bit integer.
  const std::int64_t nj = nb_points;
  M_LES_POINTS_JONCTION.assign(etendue(nj), CIS_POINT_JONCTION_PAROIS{});
  M_LES_PAROIS.assign(etendue(nb_parois), CIS_PAROI{});
  M_INV_DIAGONALE_MATRICE_D.assign(etendue(nb_parois), 0.0);
  // Packed triangles of order nj - 1 and nj: 4 points take 6 and 10 entries.
  M_MATRICE_SYMETRIQUE_CISAILLEMENT.assign(etendue(nj * (nj - 1) / 2), 0.0);
  M_MATRICE_SYMETRIQUE_TORSION.assign(etendue(nj * (nj + 1) / 2), 0.0);
  M_MAX_AIRE_SECTORIELLE = 0.0;
  M_MAX_FLUX_CISAILLEMENT_Y = 0.0;
  M_MAX_FLUX_CISAILLEMENT_Z = 0.0;
  M_MAX_FLUX_TORSION = 0.0;
  M_MAX_TAU = 0.0;
}

// Leaves the point and wall arrays empty, as CIS_CREER_SECTION requires before the next section.
// Pointers obtained from the two getters must not be used afterwards.
void CIS_CISAILLEMENT_SECTION::CIS_DETRUIRE_SECTION() {
  M_NB_PAROIS = 0;
  M_NB_POINTS_JONCTION = 0;
  M_LES_POINTS_JONCTION = {};
  M_LES_PAROIS = {};
  M_INV_DIAGONALE_MATRICE_D = {};
  M_MATRICE_SYMETRIQUE_CISAILLEMENT = {};
  M_MATRICE_SYMETRIQUE_TORSION = {};
}

void CIS_CISAILLEMENT_SECTION::CIS_SET_PAROI(std::int32_t position, const CIS_PAROI& paroi) {
  UEF_ASSERT(dans(position, M_NB_PAROIS), "Cis_Set_Paroi: Cas non prevu");
  const std::int32_t debut = paroi.NUMERO_POINT_DEBUT_PAROI;
  UEF_ASSERT(dans(debut, M_NB_POINTS_JONCTION) &&
                 EST_RENSEIGNE_INTEGER(M_LES_POINTS_JONCTION[static_cast<std::size_t>(debut) - 1].NUMERO_POINT),
             " Cis_Set_Paroi : cas non prevu");
  CIS_PAROI& stockee = M_LES_PAROIS[static_cast<std::size_t>(position) - 1];
  stockee = paroi;
  // The copied record still carries the caller's point pointers, so the stored copy is the one to
  // aim.
  reaim(stockee, M_LES_POINTS_JONCTION);
}

CIS_PAROI* CIS_CISAILLEMENT_SECTION::CIS_GET_PT_PAROI(std::int32_t position) {
  UEF_ASSERT(dans(position, M_NB_PAROIS), "Cis_Get_pt_Paroi: Cas non prevu");
  return &M_LES_PAROIS[static_cast<std::size_t>(position) - 1];
}

// The position must be the point's own number, because CIS_SET_PAROI looks up a wall's start point
// by that number.
void CIS_CISAILLEMENT_SECTION::CIS_SET_POINT_JONCTION(std::int32_t position, const CIS_POINT_JONCTION_PAROIS& point) {
  UEF_ASSERT(dans(position, M_NB_POINTS_JONCTION), "Cis_Set_point_jonction: Cas non prevu");
  M_LES_POINTS_JONCTION[static_cast<std::size_t>(position) - 1] = point;
}

CIS_POINT_JONCTION_PAROIS* CIS_CISAILLEMENT_SECTION::CIS_GET_PT_POINT_JONCTION(std::int32_t position) {
  UEF_ASSERT(dans(position, M_NB_POINTS_JONCTION), "Cis_Get_pt_point_jonction: Cas non prevu");
  return &M_LES_POINTS_JONCTION[static_cast<std::size_t>(position) - 1];
}

// Two separate outcomes to test: a refused check returns true with the flag set, an unsolvable
// system returns false with the flag clear. Results are complete only on true with a clear flag.
bool CIS_CISAILLEMENT_SECTION::CIS_CALCUL_CISAILLEMENT_TORSION(bool& erreur) {
  CIS_VERIFICATION_CONNEXITE_SECTION_A_PAROIS(erreur);
  if (erreur) return true;
  CIS_PASSAGE_AU_REPERE_PRINCIPAL_CURV_FINAL();
  M_ECHEC_SYSTEME_CISAILLEMENT = !CIS_CALCUL_CARACTERISTIQUES_CISAILLEMENT_PAROIS_MINCES();
  if (M_ECHEC_SYSTEME_CISAILLEMENT) return false;
  if (!CIS_CALCUL_CARACTERISTIQUES_TORSION_PAROIS_MINCES()) return false;
  CIS_CALCUL_FLUX_UNITAIRES_FINAUX_PAROIS_MINCES();
  CIS_CALCUL_CARACTERISTIQUES_SECTORIELLES();
  return true;
}

const CIS_PAROI* CIS_CISAILLEMENT_SECTION::CIS_PAROI_LA_PLUS_MINCE() const {
  const CIS_PAROI* mince = nullptr;
  for (const CIS_PAROI& p : M_LES_PAROIS) {
    const double e = std::min(p.EPAISSEUR_DEBUT_PAROI, p.EPAISSEUR_FIN_PAROI);
    // Strict comparison: among equally thin walls the first is kept. Ends of 0.02 and 0.01 count
    // as 0.01 and win over a uniform 0.015.
    if (mince == nullptr || e < std::min(mince->EPAISSEUR_DEBUT_PAROI, mince->EPAISSEUR_FIN_PAROI))
      mince = &p;
  }
  return mince;
}

const CIS_PAROI* CIS_CISAILLEMENT_SECTION::CIS_PAROI_PLUS_EPAISSE_QUE_LONGUE() const {
  const CIS_PAROI* epaisse = nullptr;
  // Starting at 1 leaves out a wall exactly as thick as it is long. A wall 0.3 thick and 0.2 long
  // (1.5) is preferred to one 0.5 thick and 0.4 long (1.25). The lengths must have been computed
  // beforehand.
  double rapport_max = 1.0;
  for (const CIS_PAROI& p : M_LES_PAROIS) {
    const double rapport = std::max(p.EPAISSEUR_DEBUT_PAROI, p.EPAISSEUR_FIN_PAROI) / p.LONGUEUR_PAROI;
    if (rapport > rapport_max) {
      rapport_max = rapport;
      epaisse = &p;
    }
  }
  return epaisse;
}

void CIS_CISAILLEMENT_SECTION::CIS_VERIFICATION_CONNEXITE_SECTION_A_PAROIS(bool& erreur) const {
  erreur = false;
  // A wall without length or thickness has no conductance: the systems
  // would divide by zero.
  for (const CIS_PAROI& p : M_LES_PAROIS) {
    const bool designee = p.PT_POINT_DEBUT_PAROI != nullptr && p.PT_POINT_FIN_PAROI != nullptr;
    UEF_ASSERT(designee, "Cis_Verification_connexite: Cas non prevu");
    // The length is measured from the points, as this check runs before the step that fills in the
    // wall lengths. Writing the tests as "not greater than zero" also refuses a NaN, which "<= 0"
    // would let through.
    if (!(distance_points_jonction(*p.PT_POINT_DEBUT_PAROI, *p.PT_POINT_FIN_PAROI) > 0.0) ||
        !(p.EPAISSEUR_DEBUT_PAROI > 0.0) || !(p.EPAISSEUR_FIN_PAROI > 0.0)) {
      UEF_AVERTISSEMENT(
          "Cisaillement/Torsion - Erreur dans la definition des parois: paroi de longueur ou d epaisseur nulle");
      erreur = true;
      return;
    }
  }
  // An empty set is not one connected set of walls either.
  if (M_LES_PAROIS.empty() || !parois_connexes(M_LES_PAROIS, M_NB_POINTS_JONCTION)) {
    UEF_AVERTISSEMENT("Cisaillement/Torsion - Erreur dans la definition des parois: Non connexite detectee");
    erreur = true;
  }
}

}  // namespace kvo
