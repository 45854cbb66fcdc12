#include "engine/creep/creep_integration.h"

#include <algorithm>
#include <cmath>

#include "engine/store/zone.h"

namespace kvo::creep {

namespace {

// A strain within this of a piece's end still lies in the piece's window.
const double TOLERANCE_FENETRE = double(1e-10f);

double LOC_DEFORMATION(const Plan& plan, double y, double z) { return plan[0] + plan[1] * z - plan[2] * y; }

// Opens the next record of the stage for the piece (from 1); its index.
std::int32_t LOC_NOUVELLE_PARTIE(EtageFluage& etage, std::int32_t piece) {
  if (static_cast<std::size_t>(etage.nb_parties) == etage.parties.size()) etage.parties.emplace_back();
  ZONE_PARTITION& partie = etage.parties[static_cast<std::size_t>(etage.nb_parties)];
  partie.NUM_INTERVALLE = piece;
  partie.NB_POINTS = 0;
  partie.PT_YZ_POINTS.clear();
  return etage.nb_parties++;
}

void LOC_AJOUTER_POINT(EtageFluage& etage, std::int32_t partie, double y, double z) {
  ZONE_PARTITION& p = etage.parties[static_cast<std::size_t>(partie)];
  p.PT_YZ_POINTS.push_back(y);
  p.PT_YZ_POINTS.push_back(z);
  p.NB_POINTS = static_cast<std::int32_t>(p.PT_YZ_POINTS.size() / 2);
}

void LOC_VIDER_ETAGE(EtageFluage& etage) {
  etage.nb_parties = 0;
  etage.liste.clear();
  etage.liste_deformations.clear();
}

void LOC_AJOUTER_LISTE(EtageFluage& etage, double y, double z, double e) {
  etage.liste.push_back(y);
  etage.liste.push_back(z);
  etage.liste_deformations.push_back(e);
}

// True when the strain lies in the window [basse, haute] of a piece, up to
// the tolerance.
bool LOC_DANS_FENETRE(double e, double basse, double haute) {
  return (e <= haute || std::fabs(e - haute) <= TOLERANCE_FENETRE) &&
         (e >= basse || std::fabs(e - basse) <= TOLERANCE_FENETRE);
}

// The window of the piece k (from 0) of the starts.
void LOC_FENETRE(const std::vector<double>& debuts, std::int32_t k, double& basse, double& haute) {
  const std::int32_t nb = static_cast<std::int32_t>(debuts.size());
  basse = k == 0 ? -ENGINE_NON_DONNE : debuts[static_cast<std::size_t>(k)];
  haute = k == nb - 1 ? ENGINE_NON_DONNE : debuts[static_cast<std::size_t>(k + 1)];
}

// The yield verdict on the entry's own points for the plane, with the
// mother's law in force, when the status is still clear.
void LOC_VERIFIER(const ContexteMere& g, const ZONE_CALCUL& entree, const Plan& plan, SC2_STATUT& statut) {
  if (statut.code != 0) return;
  IntegrationContext ctx = g.GLOB_LOI;
  ctx.GLOB_DEFORMATION = plan;
  if (LOC_EST_PLASTIFIEE(ctx, entree)) statut = {ERR_EPSILON_LIM, entree.NUM_ZONE};
}

// Every zone kind: zero outputs, then the closed form with one plane, or the
// stages when the mother creeps over two or more.
void LOC_G_INTEGRER(CreepContext& c, const ZONE_CALCUL& entree, double p, std::array<double, 3>& efforts,
                    std::array<double, 6>* rigidite, SC2_STATUT& statut) {
  const ContexteMere& g = c.mere;
  if (!g.GLOB_FLUAGE || g.GLOB_NB_ETAPES < 2) {
    IntegrationContext ctx = g.GLOB_LOI;
    if (g.GLOB_FLUAGE) ctx.GLOB_DEFORMATION = g.GLOB_TAB_DEFORM_ZONE[0];
    LOC_INTEGRATION_HOMOGENE(entree.TYPE, ctx, entree.YZ_POINTS.data(), entree.nbre_points(), p, efforts, rigidite);
    LOC_VERIFIER(g, entree, ctx.GLOB_DEFORMATION, statut);
    return;
  }
  c.TAB_DEFORM_MECA = {};
  c.TAB_LOI = {};
  INT_EFFORTS_FLUAGE(c, entree, 1, entree.YZ_POINTS.data(), entree.nbre_points(), p, efforts, rigidite, statut);
}

void LOC_ZERO(std::array<double, 3>& efforts, std::array<double, 6>* rigidite) {
  efforts = {0.0, 0.0, 0.0};
  if (rigidite != nullptr) *rigidite = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
}

}  // namespace

void LOC_G_PREPARE_GLOBAL_MERE(CreepContext& c, std::int32_t rang, const Plan& deformation, std::int32_t nb_etapes,
                               std::span<const Plan> tab_deform_section) {
  const ZONE_CALCUL& entree = c.calcul.entree(rang);
  const ZONE_FLUAGE& fluage = c.fluage_de(rang);
  ContexteMere& g = c.mere;
  g.GLOB_LOI.GLOB_PT_EPSILONS = &GBD_LOI_PT_EPSILONS(entree.LOI);
  g.GLOB_LOI.GLOB_PT_COEFFS = &GBD_LOI_PT_COEFFS(entree.LOI);
  // A creeping zone without approximated law (the mechanical pseudo limit
  // state makes none) is integrated as a zone that does not creep.
  g.GLOB_FLUAGE = fluage.EST_FLUANTE && fluage.C_FLUAGE > 0.0 && GBD_LOI_NBRE_INTERV(fluage.LOI_AFF_PAR_MOR) > 0;
  if (g.GLOB_FLUAGE) {
    g.GLOB_LOI_AFF.GLOB_PT_EPSILONS = &GBD_LOI_PT_EPSILONS(fluage.LOI_AFF_PAR_MOR);
    g.GLOB_LOI_AFF.GLOB_PT_COEFFS = &GBD_LOI_PT_COEFFS(fluage.LOI_AFF_PAR_MOR);
    g.GLOB_C_FLUAGE = fluage.C_FLUAGE;
  }
  const std::int32_t nb = std::clamp(nb_etapes, 0, std::min(NB_ETAPES_MAX, static_cast<std::int32_t>(tab_deform_section.size())));
  const Plan& propre = entree.DEFORM_ZONE;
  const bool ajoutee = entree.TYPE_DEFORM == TYPE_DEFORM_AJOUTEE;
  for (std::size_t i = 0; i < 3; ++i) g.GLOB_LOI.GLOB_DEFORMATION[i] = ajoutee ? deformation[i] + propre[i] : propre[i];
  if (g.GLOB_FLUAGE) {
    for (std::int32_t j = 0; j < nb; ++j) {
      const Plan& s = tab_deform_section[static_cast<std::size_t>(j)];
      Plan& t = g.GLOB_TAB_DEFORM_ZONE[static_cast<std::size_t>(j)];
      for (std::size_t i = 0; i < 3; ++i) t[i] = ajoutee ? s[i] + propre[i] : propre[i];
    }
  }
  if (fluage.EST_FLUANTE) g.GLOB_NB_ETAPES = nb;
}

void LOC_PARTITION_CONTOUR_EXPRESSION_FLUAGE(const IntegrationContext& aff, const double* yz, std::int32_t m,
                                             const Plan& plan, EtageFluage& etage) {
  LOC_VIDER_ETAGE(etage);
  const std::vector<double>& debuts = *aff.GLOB_PT_EPSILONS;
  const std::int32_t nb = static_cast<std::int32_t>(debuts.size());
  std::int32_t plus_petite = nb - 1;
  std::int32_t plus_grande = -1;
  // The vertices in order, with the crossing points of the piece starts
  // inserted along each edge; a vertex on a start is never doubled.
  for (std::int32_t l = 0; l < m; ++l) {
    const std::int32_t b = l + 1 == m ? 0 : l + 1;
    const double ya = yz[2 * l], za = yz[2 * l + 1], yb = yz[2 * b], zb = yz[2 * b + 1];
    const double ea = LOC_DEFORMATION(plan, ya, za);
    const double eb = LOC_DEFORMATION(plan, yb, zb);
    const std::int32_t ia = LOC_INTERVALLE(aff, ea);
    const std::int32_t ib = LOC_INTERVALLE(aff, eb);
    plus_petite = std::min({plus_petite, ia, ib});
    plus_grande = std::max({plus_grande, ia, ib});
    LOC_AJOUTER_LISTE(etage, ya, za, ea);
    const auto croiser = [&](std::int32_t k) {
      const double borne = debuts[static_cast<std::size_t>(k)];
      const double t = (borne - ea) / (eb - ea);
      LOC_AJOUTER_LISTE(etage, ya + t * (yb - ya), za + t * (zb - za), borne);
    };
    for (std::int32_t k = ia + 1; k <= ib; ++k)
      if (debuts[static_cast<std::size_t>(k)] < eb) croiser(k);
    for (std::int32_t k = ia; k > ib; --k)
      if (debuts[static_cast<std::size_t>(k)] < ea) croiser(k);
  }
  // One polygon per piece: the listed points within its window, in order.
  // Each record takes a subset of the list, so it never outgrows it.
  const std::size_t n_liste = etage.liste_deformations.size();
  for (std::int32_t k = plus_petite; k <= plus_grande; ++k) {
    double basse = 0.0, haute = 0.0;
    LOC_FENETRE(debuts, k, basse, haute);
    const std::int32_t partie = LOC_NOUVELLE_PARTIE(etage, k + 1);
    for (std::size_t i = 0; i < n_liste; ++i)
      if (LOC_DANS_FENETRE(etage.liste_deformations[i], basse, haute))
        LOC_AJOUTER_POINT(etage, partie, etage.liste[2 * i], etage.liste[2 * i + 1]);
  }
}

void LOC_PARTITION_PROFIL_EXPRESSION_FLUAGE(const IntegrationContext& aff, const double* yz, std::int32_t m,
                                            const Plan& plan, EtageFluage& etage) {
  LOC_VIDER_ETAGE(etage);
  if (m <= 0) return;
  const std::vector<double>& debuts = *aff.GLOB_PT_EPSILONS;
  // The record in hand and its piece (from 0). A crossing point ends it and
  // opens the next one by construction: no strain is classed again, so that
  // rounding never puts a point in the piece it leaves.
  std::int32_t piece = LOC_INTERVALLE(aff, LOC_DEFORMATION(plan, yz[0], yz[1]));
  std::int32_t partie = LOC_NOUVELLE_PARTIE(etage, piece + 1);
  LOC_AJOUTER_POINT(etage, partie, yz[0], yz[1]);
  for (std::int32_t j = 0; j + 1 < m; ++j) {
    const double ya = yz[2 * j], za = yz[2 * j + 1], yb = yz[2 * j + 2], zb = yz[2 * j + 3];
    const double ea = LOC_DEFORMATION(plan, ya, za);
    const double eb = LOC_DEFORMATION(plan, yb, zb);
    const std::int32_t ib = LOC_INTERVALLE(aff, eb);
    bool b_place = false;
    const auto passer = [&](double y, double z, std::int32_t nouvelle_piece, bool fermer) {
      if (fermer) LOC_AJOUTER_POINT(etage, partie, y, z);
      partie = LOC_NOUVELLE_PARTIE(etage, nouvelle_piece + 1);
      LOC_AJOUTER_POINT(etage, partie, y, z);
    };
    for (std::int32_t k = piece + 1; k <= ib; ++k) {
      const double borne = debuts[static_cast<std::size_t>(k)];
      if (borne < eb) {
        const double t = (borne - ea) / (eb - ea);
        passer(ya + t * (yb - ya), za + t * (zb - za), k, true);
      } else {
        passer(yb, zb, k, true);
        b_place = true;
      }
    }
    for (std::int32_t k = piece; k > ib; --k) {
      const double borne = debuts[static_cast<std::size_t>(k)];
      if (borne < ea) {
        const double t = (borne - ea) / (eb - ea);
        passer(ya + t * (yb - ya), za + t * (zb - za), k - 1, true);
      } else {
        passer(ya, za, k - 1, false);  // the vertex, on the start, already ends the record left
      }
    }
    if (!b_place) LOC_AJOUTER_POINT(etage, partie, yb, zb);
    piece = ib;
  }
  // A record that kept only its opening point has no point to integrate.
  for (std::int32_t q = 0; q < etage.nb_parties; ++q)
    if (etage.parties[static_cast<std::size_t>(q)].NB_POINTS < 2) etage.parties[static_cast<std::size_t>(q)].NB_POINTS = 0;
}

void LOC_PARTITION_SEMIS_EXPRESSION_FLUAGE(const IntegrationContext& aff, const double* yz, std::int32_t m,
                                           const Plan& plan, EtageFluage& etage) {
  LOC_VIDER_ETAGE(etage);
  const std::int32_t nb = static_cast<std::int32_t>(aff.GLOB_PT_EPSILONS->size());
  std::int32_t plus_petite = nb - 1;
  std::int32_t plus_grande = 0;
  for (std::int32_t i = 0; i < m; ++i) {
    const double e = LOC_DEFORMATION(plan, yz[2 * i], yz[2 * i + 1]);
    etage.liste_deformations.push_back(e);
    const std::int32_t k = LOC_INTERVALLE(aff, e);
    plus_petite = std::min(plus_petite, k);
    plus_grande = std::max(plus_grande, k);
  }
  // Each point in the one piece that holds its strain (the piece that begins
  // there for a point on a start), so that no bar counts twice.
  for (std::int32_t k = plus_petite; k <= plus_grande; ++k) {
    const std::int32_t partie = LOC_NOUVELLE_PARTIE(etage, k + 1);
    for (std::int32_t i = 0; i < m; ++i)
      if (LOC_INTERVALLE(aff, etage.liste_deformations[static_cast<std::size_t>(i)]) == k)
        LOC_AJOUTER_POINT(etage, partie, yz[2 * i], yz[2 * i + 1]);
  }
}

void INT_EFFORTS_FLUAGE(CreepContext& c, const ZONE_CALCUL& entree, std::int32_t etape, const double* yz,
                        std::int32_t m, double p, std::array<double, 3>& efforts, std::array<double, 6>* rigidite,
                        SC2_STATUT& statut) {
  const ContexteMere& g = c.mere;
  const std::int32_t n = g.GLOB_NB_ETAPES;
  if (etape <= 1) {
    // The first stage has no creep.
    c.TAB_DEFORM_MECA[0] = g.GLOB_TAB_DEFORM_ZONE[0];
    INT_EFFORTS_FLUAGE(c, entree, 2, yz, m, p, efforts, rigidite, statut);
    return;
  }
  const std::int32_t k = etape;
  const std::size_t kk = static_cast<std::size_t>(k);
  const Plan precedent = c.TAB_DEFORM_MECA[kk - 2];
  EtageFluage& etage = c.etages[kk];
  switch (entree.TYPE) {
    case ZONE_TYPE_CONTOUR:
    case ZONE_TYPE_CONTOUR_DIMENSIONNABLE:
      LOC_PARTITION_CONTOUR_EXPRESSION_FLUAGE(g.GLOB_LOI_AFF, yz, m, precedent, etage);
      break;
    case ZONE_TYPE_PROFIL:
      LOC_PARTITION_PROFIL_EXPRESSION_FLUAGE(g.GLOB_LOI_AFF, yz, m, precedent, etage);
      break;
    case ZONE_TYPE_NUAGE:
      LOC_PARTITION_SEMIS_EXPRESSION_FLUAGE(g.GLOB_LOI_AFF, yz, m, precedent, etage);
      break;
    default:
      return;
  }
  const GBD_LOI_COEFFS& pieces = *g.GLOB_LOI_AFF.GLOB_PT_COEFFS;
  const double cf = g.GLOB_C_FLUAGE;
  for (std::int32_t q = 0; q < etage.nb_parties; ++q) {
    const ZONE_PARTITION& partie = etage.parties[static_cast<std::size_t>(q)];
    const auto piece = pieces.colonne(partie.NUM_INTERVALLE - 1);
    c.TAB_LOI[kk - 2] = {piece[0], piece.size() > 1 ? piece[1] : 0.0};
    // The creep plane: the creep coefficient times the weighted stresses of
    // the earlier stages, the first weighing as much as the second so that
    // the weights add up to 1.
    Plan fluage = {0.0, 0.0, 0.0};
    for (std::int32_t i = 1; i <= k - 1; ++i) {
      const double w = std::ldexp(1.0, i == 1 ? -(k - 2) : -(k - i));
      const double wc = w * cf;
      const std::array<double, 2>& a = c.TAB_LOI[static_cast<std::size_t>(i - 1)];
      const Plan& meca = c.TAB_DEFORM_MECA[static_cast<std::size_t>(i - 1)];
      fluage[0] += wc * (a[0] + a[1] * meca[0]);
      fluage[1] += wc * (a[1] * meca[1]);
      fluage[2] += wc * (a[1] * meca[2]);
    }
    Plan& meca_k = c.TAB_DEFORM_MECA[kk - 1];
    for (std::size_t i = 0; i < 3; ++i) meca_k[i] = g.GLOB_TAB_DEFORM_ZONE[kk - 1][i] - fluage[i];
    const double* points = partie.PT_YZ_POINTS.data();
    if (k < n) {
      INT_EFFORTS_FLUAGE(c, entree, k + 1, points, partie.NB_POINTS, p, efforts, rigidite, statut);
    } else {
      IntegrationContext ctx = g.GLOB_LOI;
      ctx.GLOB_DEFORMATION = meca_k;
      LOC_INTEGRATION_HOMOGENE(entree.TYPE, ctx, points, partie.NB_POINTS, p, efforts, rigidite);
      LOC_VERIFIER(g, entree, meca_k, statut);
    }
  }
}

void INT_G_EFFORTS(CreepContext& c, const ZONE_CALCUL& entree, std::array<double, 3>& efforts,
                   std::array<double, 6>* rigidite, bool avec_matiere, SC2_STATUT& statut) {
  LOC_ZERO(efforts, rigidite);
  const double p = LOC_PARAM_SURFACE(entree, avec_matiere);
  if (p == 0.0) return;
  LOC_G_INTEGRER(c, entree, p, efforts, rigidite, statut);
}

}  // namespace kvo::creep
