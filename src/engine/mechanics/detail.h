// Routines shared inside the section mechanics, not meant for callers of the
// engine.
//
// Closed-form integration of a stress-strain law over one entry of the
// calculation model for a strain plane: the efforts (N, My, Mz) and, on
// request, the six terms of the tangent stiffness.
//
// The laws are polynomials of degree 3 at most on each strain interval and
// the strain is affine along every straight piece of geometry, so each piece
// is cut where its strain crosses an interval start and integrated exactly.
// Contours (types 1001, 1002) go through Green's theorem in axes turned so
// that the strain depends on one coordinate; profiles (1003) are integrated
// along their length; point clouds (1004) point by point.
//
// Strain at (y, z): D[0] + D[1] z - D[2] y, compression positive. Efforts:
// N = ∫σ dA, My = ∫σ z dA, Mz = -∫σ y dA. Stiffness, packed column by column:
// K11, K12, K22, K13, K23, K33, the derivatives of (N, My, Mz) by D.
//
// The law and the strain plane are an integration context made by
// LOC_PREPARE_GLOBAL_MERE for one zone and handed to every routine that
// integrates, unchanged for that zone and for the daughters whose matter is
// taken off it. Nothing here allocates.
#pragma once

#include <array>
#include <bit>
#include <functional>
#include <string_view>
#include <cstdint>
#include <vector>

#include "engine/mechanics/section_model.h"
#include "engine/store/status.h"
#include "engine/store/zone.h"

namespace kvo {

// The same double bit for bit: a zero of either sign told apart, as the
// sums it enters would tell them apart.
inline bool LOC_MEMES_BITS(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The same plane bit for bit.
inline bool LOC_MEME_PLAN(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return LOC_MEMES_BITS(a[0], b[0]) && LOC_MEMES_BITS(a[1], b[1]) && LOC_MEMES_BITS(a[2], b[2]);
}

// True when `remplissages` holds the fill coefficient of every entry of the
// model, in rank order, bit for bit: what was kept with them still holds.
inline bool LOC_MEMES_REMPLISSAGES(const std::vector<double>& remplissages, const SectionModel& modele) {
  const std::size_t n = modele.GLOB_LOC_ZONES.size();
  if (remplissages.size() != n) return false;
  for (std::size_t z = 0; z < n; ++z)
    if (!LOC_MEMES_BITS(remplissages[z], modele.GLOB_LOC_ZONES[z].C_REMPLISSAGE)) return false;
  return true;
}

// The model's fill coefficients written into `remplissages`, sized to its
// entries already.
inline void LOC_GARDER_REMPLISSAGES(std::vector<double>& remplissages, const SectionModel& modele) {
  for (std::size_t z = 0; z < remplissages.size(); ++z) remplissages[z] = modele.GLOB_LOC_ZONES[z].C_REMPLISSAGE;
}

// ---------------------------------------------------------------- integration

// The law and strain plane in force for one prepared entry: views of the
// entry's own law copy (interval starts and coefficients) and its strain.
struct IntegrationContext {
  const std::vector<double>* GLOB_PT_EPSILONS = nullptr;
  const GBD_LOI_COEFFS* GLOB_PT_COEFFS = nullptr;
  std::array<double, 3> GLOB_DEFORMATION = {0.0, 0.0, 0.0};
};

// The entry's law and strain as an integration context: the strain is the
// plane plus the entry's own plane for type -1328, the entry's own plane
// alone otherwise. The context views the entry, which must outlive it.
// Made for every entry at every evaluation, so written here to be formed in
// place.
inline IntegrationContext LOC_PREPARE_GLOBAL_MERE(const ZONE_CALCUL& entree, const std::array<double, 3>& plan) {
  IntegrationContext ctx;
  ctx.GLOB_PT_EPSILONS = &GBD_LOI_PT_EPSILONS(entree.LOI);
  ctx.GLOB_PT_COEFFS = &GBD_LOI_PT_COEFFS(entree.LOI);
  const std::array<double, 3>& propre = entree.DEFORM_ZONE;
  if (entree.TYPE_DEFORM == TYPE_DEFORM_AJOUTEE) {
    ctx.GLOB_DEFORMATION = {plan[0] + propre[0], plan[1] + propre[1], plan[2] + propre[2]};
  } else {
    ctx.GLOB_DEFORMATION = propre;
  }
  return ctx;
}

// The strain of the context at (y, z).
inline double LOC_DEFORMATION_POINT(const IntegrationContext& ctx, double y, double z) {
  const std::array<double, 3>& d = ctx.GLOB_DEFORMATION;
  return d[0] + d[1] * z - d[2] * y;
}

// The interval (from 0) of the context's law holding the strain: a strain on
// an interval start belongs to the interval beginning there.
std::int32_t LOC_INTERVALLE(const IntegrationContext& ctx, double epsilon);

// The interval that a piece of geometry crosses into, its strain running
// from e, in interval r, to e2 (d = e2 - e): r + 1 or r - 1 with `t` the
// fraction of the piece where it reaches that interval's start, or r itself
// (t left at 0) when it stays within r.
inline std::int32_t LOC_TRAVERSEE(const double* debuts, std::int32_t n, std::int32_t r, double e, double e2, double d,
                                  double& t) {
  if (d > 0.0 && r < n - 1) {
    const double borne = debuts[r + 1];
    if (e2 > borne) {
      t = (borne - e) / d;
      return r + 1;
    }
  } else if (d < 0.0 && r > 0) {
    const double borne = debuts[r];
    if (e2 < borne) {
      t = (borne - e) / d;
      return r - 1;
    }
  }
  return r;
}

// Walks the edges of a polyline, the first from point `debut` to point
// `suivant` (from 0), then each to the next point up to the last, cutting
// each edge where the strain crosses an interval start of the context's law,
// and hands each piece to `morceau`: its start (y1, z1), its interval r, its
// start strain e and change d, and its extent (dy, dz). A contour starts from
// its last point to close it.
//
// The strain of each point is computed once and serves as the end of the
// edge that reaches it (kept over the pieces it is cut into) and as the
// start of the next edge; the start of a piece that begins at a cut is the
// strain at the cut's coordinates.
template <class Morceau>
void LOC_PARCOURIR_ARETES(const IntegrationContext& ctx, const double* yz, std::int32_t m, std::int32_t debut,
                          std::int32_t suivant, Morceau&& morceau) {
  const double* debuts = ctx.GLOB_PT_EPSILONS->data();
  const std::int32_t n = static_cast<std::int32_t>(ctx.GLOB_PT_EPSILONS->size());
  double y1 = yz[2 * debut];
  double z1 = yz[2 * debut + 1];
  double e = LOC_DEFORMATION_POINT(ctx, y1, z1);
  std::int32_t r = LOC_INTERVALLE(ctx, e);
  for (std::int32_t j = suivant; j < m; ++j) {
    const double y2 = yz[2 * j];
    const double z2 = yz[2 * j + 1];
    const double e2 = LOC_DEFORMATION_POINT(ctx, y2, z2);
    for (;;) {
      const double d = e2 - e;
      double t = 0.0;
      const std::int32_t r_suivant = LOC_TRAVERSEE(debuts, n, r, e, e2, d, t);
      if (r_suivant == r) {
        morceau(y1, z1, r, e, d, y2 - y1, z2 - z1);
        break;
      }
      const double dy = (y2 - y1) * t;
      const double dz = (z2 - z1) * t;
      morceau(y1, z1, r, e, d * t, dy, dz);
      y1 = y1 + dy;
      z1 = z1 + dz;
      r = r_suivant;
      e = LOC_DEFORMATION_POINT(ctx, y1, z1);
    }
    y1 = y2;
    z1 = z2;
    e = e2;
  }
}

// The closed-form kernels: each adds to `efforts` (and to `rigidite` when
// given) the integrals of the context's law, for the context's plane, over m
// points yz[2i], yz[2i+1]: a closed polygon, an open polyline of thickness
// `poids`, or points each standing for the area `poids`.
void LOC_INTEGRATION_CONTOUR_HOMOGENE(const IntegrationContext& ctx, const double* yz, std::int32_t m,
                                      std::array<double, 3>& efforts, std::array<double, 6>* rigidite);
void LOC_INTEGRATION_PROFIL_HOMOGENE(const IntegrationContext& ctx, const double* yz, std::int32_t m, double poids,
                                     std::array<double, 3>& efforts, std::array<double, 6>* rigidite);
void LOC_INTEGRATION_SEMIS_HOMOGENE(const IntegrationContext& ctx, const double* yz, std::int32_t m, double poids,
                                    std::array<double, 3>& efforts, std::array<double, 6>* rigidite);

// The kernel of the zone type (false for a type that is none of them).
bool LOC_INTEGRATION_HOMOGENE(std::int32_t type, const IntegrationContext& ctx, const double* yz, std::int32_t m,
                              double poids, std::array<double, 3>& efforts, std::array<double, 6>* rigidite);

// The extreme strains of an entry's points.
struct ExtremesDeformation {
  double e_min = 0.0;
  double e_max = 0.0;
};

// Integrates the context's law over the entry's geometry, weighted by its
// matter parameter (`matiere` true) or its hole parameter (false); the
// stiffness only when asked for. Writes one stiffness line to the design
// trace when the trace is on.
void LOC_EFFORTS(const IntegrationContext& ctx, const ZONE_CALCUL& entree, std::array<double, 3>& efforts,
                 std::array<double, 6>* rigidite, bool matiere = false);

// True when the trace is on, so that the integrations write their stiffness
// lines.
bool LOC_TRACE_MATRICES();

// LOC_EFFORTS for a caller that integrates many entries and has read once
// whether the trace is on (`tracer`).
void LOC_EFFORTS_TRACE(const IntegrationContext& ctx, const ZONE_CALCUL& entree, std::array<double, 3>& efforts,
                       std::array<double, 6>* rigidite, bool matiere, bool tracer);

// ---------------------------------------------------------------- efforts

// One entry's net contribution; the status, when given and still (0, 0),
// receives the entry's bound verdict.
void LOC_EFFORTS_ZONE(const ZONE_CALCUL& entree, const std::array<double, 3>& plan, std::array<double, 3>& efforts,
                      std::array<double, 6>* rigidite = nullptr, SC2_STATUT* statut = nullptr);

// True when a point of the entry, strained by the context's plane, lies
// beyond its law's admissible bounds, the strain shifted by the law
// modification and the bounds by the reference strain.
bool LOC_EST_PLASTIFIEE(const IntegrationContext& ctx, const ZONE_CALCUL& entree);

// The law's admissible bounds; false when it has none. Written here, since
// every entry asks for them at every evaluation.
inline bool LOC_BORNES(const ZONE_CALCUL& entree, double& basse, double& haute) {
  GBD_LOI_LIRE_BORNES(entree.LOI, basse, haute);
  return basse != ENGINE_NON_DONNE || haute != ENGINE_NON_DONNE;
}

// The bound test on extreme strains, for the bounds of the entry's law.
inline bool LOC_HORS_BORNES(const ZONE_CALCUL& entree, double basse, double haute,
                            const ExtremesDeformation& extremes) {
  if (basse != ENGINE_NON_DONNE && extremes.e_min + entree.MODIF_LOI_2 < basse - entree.EPSILON_M_Z_2) return true;
  return haute != ENGINE_NON_DONNE && haute - entree.EPSILON_M_Z_2 < extremes.e_max + entree.MODIF_LOI_2;
}

// The same test on the extreme strains of the entry's points (at least one).
inline bool LOC_HORS_BORNES(const ZONE_CALCUL& entree, const ExtremesDeformation& extremes) {
  double basse = 0.0;
  double haute = 0.0;
  return LOC_BORNES(entree, basse, haute) && LOC_HORS_BORNES(entree, basse, haute, extremes);
}

// LOC_EFFORTS over the entry's matter, then LOC_EST_PLASTIFIEE's verdict at
// the same context, the strains of a cloud's points computed once for both.
bool LOC_EFFORTS_PLASTIFIEE(const IntegrationContext& ctx, const ZONE_CALCUL& entree, std::array<double, 3>& efforts,
                            std::array<double, 6>* rigidite, bool tracer);

// Takes off `efforts` (and `rigidite`) what a daughter takes from its
// mother, by the daughter's type and fill coefficient: `integrer`(entry, F,
// K or null) gives the mother's law over an entry's room; a 1002 daughter's
// own daughters go whole, the rest of it by its fill.
template <class Integrer>
void LOC_RETIRER_FILLE(SectionModel& modele, const ZONE_CALCUL& fille, Integrer&& integrer,
                       std::array<double, 3>& efforts, std::array<double, 6>* rigidite) {
  std::array<double, 3> ef;
  std::array<double, 6> kf;
  integrer(fille, ef, rigidite != nullptr ? &kf : nullptr);
  if (fille.TYPE == ZONE_TYPE_PROFIL || fille.TYPE == ZONE_TYPE_NUAGE) {
    // Nothing of it goes whole: the rule below with zeros kept whole, whose
    // subtraction changes no double.
    const double c = fille.C_REMPLISSAGE;
    for (std::size_t i = 0; i < 3; ++i) efforts[i] -= c * ef[i];
    if (rigidite != nullptr)
      for (std::size_t i = 0; i < 6; ++i) (*rigidite)[i] -= c * kf[i];
    return;
  }
  double c = fille.C_REMPLISSAGE;
  std::array<double, 3> ep = {0.0, 0.0, 0.0};
  std::array<double, 6> kp = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  switch (fille.TYPE) {
    case ZONE_TYPE_CONTOUR:
      c = 1.0;
      break;
    case ZONE_TYPE_CONTOUR_DIMENSIONNABLE:
      for (const std::int32_t k : fille.TAB_RANGS_FILLES) {
        std::array<double, 3> e2;
        std::array<double, 6> k2;
        integrer(modele.entree(k), e2, rigidite != nullptr ? &k2 : nullptr);
        for (std::size_t i = 0; i < 3; ++i) ep[i] += e2[i];
        if (rigidite != nullptr)
          for (std::size_t i = 0; i < 6; ++i) kp[i] += k2[i];
      }
      break;
    case ZONE_TYPE_PROFIL:
    case ZONE_TYPE_NUAGE:
      break;
    default:
      return;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    efforts[i] -= ep[i];
    efforts[i] -= c * (ef[i] - ep[i]);
  }
  if (rigidite != nullptr) {
    for (std::size_t i = 0; i < 6; ++i) {
      (*rigidite)[i] -= kp[i];
      (*rigidite)[i] -= c * (kf[i] - kp[i]);
    }
  }
}

// Takes off the efforts that the mother's law, prepared in `mere`, would
// carry over the daughter, by the daughter's type and fill coefficient.
void LOC_OTER_FILLE(const IntegrationContext& mere, const ZONE_CALCUL& fille, std::array<double, 3>& efforts,
                    std::array<double, 6>* rigidite);

// ---------------------------------------------------------------- areas

// The zone weight: 1 for a contour; for a profile or point cloud its matter
// parameter when `matiere` is true, its hole parameter otherwise. Written
// here, since the integration asks for it for every entry at every
// evaluation.
inline double LOC_PARAM_SURFACE(const ZONE_CALCUL& entree, bool matiere = false) {
  if (entree.TYPE == ZONE_TYPE_CONTOUR || entree.TYPE == ZONE_TYPE_CONTOUR_DIMENSIONNABLE) return 1.0;
  return matiere ? entree.P_MATIERE : entree.P_TROU;
}

// The area of the entry's geometry under that weight: signed polygon area of
// a contour (positive counter-clockwise, y right and z up), weight times
// length of a profile, weight times number of points of a cloud.
double LOC_SURFACE_ZONE(const ZONE_CALCUL& entree, bool matiere = false);

// The net area of the entry of that rank in the model: 0 when inactive,
// otherwise its own matter less what its daughters take off.
double LOC_SURFACE_NETTE(SectionModel& modele, std::int32_t rang);

// The net area of the model's first entry bearing that zone number; 0 when
// none does.
double LOC_SURFACE_NUMERO(SectionModel& modele, std::int32_t num_zone);

// ---------------------------------------------------------------- model build

// Fills one entry from its zone; the first failure is recorded under `nom`
// and returned. Inactive zones and zones without material end with their
// geometry and coefficients only. `loi`, when given, receives the stored law
// looked up for the limit state (none for a zone without material or in the
// mechanical pseudo limit state).
void LOC_ZONE_CALCUL(GBD_SECT& section, const GBD_ZONE& zone, std::int32_t num_etat_lim, ZONE_CALCUL& entree,
                     SC2_STATUT& statut, std::string_view nom, const GBD_LOI** loi = nullptr);

// Builds into `modele` one entry per zone of the section, each filled by
// `remplir`(zone, rank, status), then the daughter lists and the mothers'
// ranks. A failure is recorded under `nom` and ends the build.
void LOC_CONSTRUIRE_MODELE(GBD_SECT& section, SectionModel& modele, std::string_view nom,
                           const std::function<void(const GBD_ZONE&, std::int32_t, SC2_STATUT&)>& remplir,
                           SC2_STATUT& statut);

// ---------------------------------------------------------------- equilibrium

// The efforts, packed stiffness and bound verdict of a section at a plane,
// as a Newton search asks for them.
class EffortsNewton {
 public:
  virtual ~EffortsNewton() = default;
  virtual void evaluer(const std::array<double, 3>& plan, std::array<double, 3>& efforts,
                       std::array<double, 6>& rigidite, SC2_STATUT& verdict) = 0;
};

// The plain Newton search with the stiffness check, on the efforts given by
// `section`; the start lines of the trace only when `lignes_debut`.
void LOC_SOLLICITER_SANS_REDUCTION(bool deformations_bornees, const std::array<double, 3>& efforts,
                                   std::array<double, 3>& deformation, SC2_STATUT& statut, EffortsNewton& section,
                                   bool lignes_debut);

}  // namespace kvo
