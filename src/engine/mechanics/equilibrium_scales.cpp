// The section's scales in each component of the efforts, which the
// equilibrium's check of a residual holds each component to, and the
// power of two its searches divide the squared norms by.
#include "engine/mechanics/equilibrium.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/store/context.h"
#include "engine/mechanics/detail.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium_norms.h"
#include "engine/mechanics/section_model.h"
#include "engine/mechanics/strain_bounds.h"
#include "engine/store/trace.h"

namespace kvo {

namespace {

using Vecteur = std::array<double, 3>;

// A residual within this share of the tolerance on the norm passes the
// check by components without the section's scales (EFF_RESIDU_ADMIS).
constexpr double FACTEUR_SANS_ECHELLES = 1e-5;

// Efforts whose largest component lies within these powers of two have
// squares, and squared residuals down to the finest tolerance on them, that
// a double holds with room to spare.
constexpr int EXPOSANT_NORMES_MIN = -256;
constexpr int EXPOSANT_NORMES_MAX = 256;

// The norm of the efforts, their own scale kept: not 0 for efforts that are not.
double LOC_NORME_EFFORTS(const Vecteur& efforts) {
  const double echelle = EFF_ECHELLE_NORMES(efforts);
  return std::sqrt(LOC_NORME2(efforts, echelle)) * echelle;
}

// The terms of the planes of the section's scales, in their order: a
// uniform strain, a curvature about y, about z, each way.
constexpr std::array<Vecteur, PLANS_ECHELLES::NOMBRE_PLANS> DIRECTIONS_ECHELLES = {
    {{1.0, 0.0, 0.0}, {-1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, -1.0, 0.0}, {0.0, 0.0, 1.0}, {0.0, 0.0, -1.0}}};

// An entry whose matter the section's efforts integrate.
bool LOC_PORTE(const ZONE_CALCUL& entree) { return entree.EST_ACTIVE && entree.C_REMPLISSAGE != 0.0; }

// A daughter that takes nothing off its mother (bars or a profile without
// hole, of a fill finite and not negative), as the efforts' sum judges it.
bool LOC_FILLE_SANS_TROU(const ZONE_CALCUL& fille) {
  const double c = fille.C_REMPLISSAGE;
  return (fille.TYPE == ZONE_TYPE_NUAGE || fille.TYPE == ZONE_TYPE_PROFIL) && fille.P_TROU == 0.0 &&
         std::isfinite(c) && !std::signbit(c);
}

// The kept planes of the scales that serve the model's entries as they carry
// matter now, under the bound `taille_max` on a plane's size; none when none.
const PLANS_ECHELLES* LOC_PLANS_ECHELLES_GARDES(const SectionModel& modele, double taille_max) {
  const std::size_t n = modele.GLOB_LOC_ZONES.size();
  for (const PLANS_ECHELLES& plans : modele.plans_echelles) {
    if (!plans.valide || plans.portantes.size() != n || !LOC_MEMES_BITS(plans.taille_max, taille_max)) continue;
    bool memes = true;
    for (std::size_t z = 0; z < n && memes; ++z)
      memes = (plans.portantes[z] != 0) == LOC_PORTE(modele.GLOB_LOC_ZONES[z]);
    if (memes) return &plans;
  }
  return nullptr;
}

// Finds the planes of the scales for the entries carrying matter now, each
// entry's integrals over them, and keeps them in place of the oldest kept;
// none when there is no room for them.
const PLANS_ECHELLES* LOC_FORMER_PLANS_ECHELLES(SectionModel& modele, double taille_max) {
  PLANS_ECHELLES& plans = modele.plans_echelles[modele.plans_echelles_suivant];
  plans.valide = false;
  std::size_t par_plan = 0;
  for (const ZONE_CALCUL& entree : modele.GLOB_LOC_ZONES)
    if (LOC_PORTE(entree)) par_plan += 1 + 2 * entree.TAB_RANGS_FILLES.size();
  // Within the room the build took: nothing is allocated here.
  if (plans.portantes.size() != modele.GLOB_LOC_ZONES.size() ||
      plans.integrales.capacity() < DIRECTIONS_ECHELLES.size() * par_plan)
    return nullptr;
  plans.integrales.resize(DIRECTIONS_ECHELLES.size() * par_plan);
  for (std::size_t z = 0; z < modele.GLOB_LOC_ZONES.size(); ++z)
    plans.portantes[z] = LOC_PORTE(modele.GLOB_LOC_ZONES[z]) ? 1 : 0;
  plans.taille_max = taille_max;
  std::size_t k = 0;
  for (std::size_t p = 0; p < DIRECTIONS_ECHELLES.size(); ++p) {
    const Vecteur& direction = DIRECTIONS_ECHELLES[p];
    double t = EFF_PAS_ADMISSIBLE({0.0, 0.0, 0.0}, direction);
    if (!(t > 0.0) || !(t <= taille_max)) t = taille_max;
    plans.pas[p] = t;
    const Vecteur plan = {t * direction[0], t * direction[1], t * direction[2]};
    // What LOC_CONTRIBUTION integrates for each entry over the plane.
    for (const ZONE_CALCUL& entree : modele.GLOB_LOC_ZONES) {
      if (!LOC_PORTE(entree)) continue;
      const IntegrationContext ctx = LOC_PREPARE_GLOBAL_MERE(entree, plan);
      LOC_EFFORTS_TRACE(ctx, entree, plans.integrales[k++], nullptr, true, false);
      for (const std::int32_t r : entree.TAB_RANGS_FILLES) {
        const ZONE_CALCUL& fille = modele.entree(r);
        LOC_EFFORTS_TRACE(ctx, fille, plans.integrales[k++], nullptr, false, false);
        Vecteur& ep = plans.integrales[k++];
        ep = {0.0, 0.0, 0.0};
        if (fille.TYPE != ZONE_TYPE_CONTOUR_DIMENSIONNABLE) continue;
        for (const std::int32_t r2 : fille.TAB_RANGS_FILLES) {
          Vecteur e2;
          LOC_EFFORTS_TRACE(ctx, modele.entree(r2), e2, nullptr, false, false);
          for (std::size_t i = 0; i < 3; ++i) ep[i] += e2[i];
        }
      }
    }
  }
  plans.valide = true;
  modele.plans_echelles_suivant = (modele.plans_echelles_suivant + 1) % modele.plans_echelles.size();
  return &plans;
}

// The section's efforts over the plane `p` of `plans` (kept for the entries
// carrying matter now): the sum EFF_EFFORTS_SECTION makes there, operation
// for operation, on each entry's integrals as it found them, weighed by the
// fill coefficients as they stand: the same doubles.
Vecteur LOC_EFFORTS_PLAN_ECHELLES(const SectionModel& modele, const PLANS_ECHELLES& plans, std::size_t p) {
  const std::size_t par_plan = plans.integrales.size() / DIRECTIONS_ECHELLES.size();
  std::size_t k = p * par_plan;
  Vecteur efforts = {0.0, 0.0, 0.0};
  for (const ZONE_CALCUL& entree : modele.GLOB_LOC_ZONES) {
    if (!LOC_PORTE(entree)) continue;
    Vecteur e = plans.integrales[k++];
    // The daughters' rooms off it, by LOC_RETIRER_FILLE's rule.
    for (const std::int32_t r : entree.TAB_RANGS_FILLES) {
      const ZONE_CALCUL& fille = modele.GLOB_LOC_ZONES[static_cast<std::size_t>(r - 1)];
      const Vecteur& ef = plans.integrales[k++];
      const Vecteur& ep = plans.integrales[k++];
      if (LOC_FILLE_SANS_TROU(fille)) continue;
      double c = fille.C_REMPLISSAGE;
      if (fille.TYPE == ZONE_TYPE_PROFIL || fille.TYPE == ZONE_TYPE_NUAGE) {
        for (std::size_t i = 0; i < 3; ++i) e[i] -= c * ef[i];
        continue;
      }
      if (fille.TYPE == ZONE_TYPE_CONTOUR)
        c = 1.0;
      else if (fille.TYPE != ZONE_TYPE_CONTOUR_DIMENSIONNABLE)
        continue;
      for (std::size_t i = 0; i < 3; ++i) {
        e[i] -= ep[i];
        e[i] -= c * (ef[i] - ep[i]);
      }
    }
    const double c = entree.C_REMPLISSAGE;
    if (c != 1.0)
      for (double& v : e) v *= c;
    for (std::size_t i = 0; i < 3; ++i) efforts[i] += 1.0 * e[i];
  }
  return efforts;
}

}  // namespace

double EFF_ECHELLE_NORMES(const std::array<double, 3>& efforts) {
  const double plus_grand = std::max({std::abs(efforts[0]), std::abs(efforts[1]), std::abs(efforts[2])});
  if (!(plus_grand > 0.0) || !std::isfinite(plus_grand)) return 1.0;
  int exposant = 0;
  std::frexp(plus_grand, &exposant);
  if (exposant >= EXPOSANT_NORMES_MIN && exposant <= EXPOSANT_NORMES_MAX) return 1.0;
  return std::ldexp(1.0, exposant);
}

double EFF_RAIDEUR_MINIMALE(const std::array<double, 3>& efforts) {
  const double precision = engine().PAR_PRECISION;
  const double f = LOC_NORME_EFFORTS(efforts);
  // Zero targets: the size their tolerance on the residual stands for.
  const double taille = f > 0.0 ? f : std::sqrt(FACTEUR_TOLERANCE_NULLE);
  return precision * std::min(1.0, taille);
}

std::array<double, 3> EFF_ECHELLES_SECTION() {
  SectionModel& modele = section_model();
  for (std::size_t i = 0; i < modele.echelles.size(); ++i) {
    const ECHELLES_SECTION& garde = modele.echelles[i];
    if (garde.valide && LOC_MEMES_REMPLISSAGES(garde.remplissages, modele)) {
      modele.echelles_recentes = i;
      return garde.echelles;
    }
  }
  const TraceSuspendue silence;
  const double taille_max = engine().PAR_DEFORMATION_MAX;
  Vecteur echelles = {0.0, 0.0, 0.0};
  const auto relever = [&](const Vecteur& e) {
    for (std::size_t i = 0; i < 3; ++i)
      if (std::abs(e[i]) > echelles[i] || !std::isfinite(e[i])) echelles[i] = std::abs(e[i]);
  };
  // The efforts of the plane from the zero plane along `direction` to the
  // first bound met (to the bound on the plane's size where none stops it)
  // raise the scales; gives the step taken.
  const auto mesurer = [&](const Vecteur& direction) {
    double t = EFF_PAS_ADMISSIBLE({0.0, 0.0, 0.0}, direction);
    if (!(t > 0.0) || !(t <= taille_max)) t = taille_max;
    Vecteur e;
    EFF_EFFORTS_SECTION({t * direction[0], t * direction[1], t * direction[2]}, e);
    relever(e);
    return t;
  };
  // The shorter step of each term, either way, along the planes of each
  // term. Their steps and each entry's integrals over them are kept for the
  // entries carrying matter (a design meets few such sets under many fill
  // coefficients): the efforts are then summed from them, the same doubles
  // as the section's integration gives.
  const PLANS_ECHELLES* plans = LOC_PLANS_ECHELLES_GARDES(modele, taille_max);
  if (plans == nullptr) plans = LOC_FORMER_PLANS_ECHELLES(modele, taille_max);
  Vecteur pas = {taille_max, taille_max, taille_max};
  for (std::size_t p = 0; p < DIRECTIONS_ECHELLES.size(); ++p) {
    const std::size_t terme = p / 2;
    if (plans == nullptr) {
      pas[terme] = std::min(pas[terme], mesurer(DIRECTIONS_ECHELLES[p]));
      continue;
    }
    relever(LOC_EFFORTS_PLAN_ECHELLES(modele, *plans, p));
    pas[terme] = std::min(pas[terme], plans->pas[p]);
  }
  // A moment that these planes leave below the rounding of the other's may
  // still be carried by a section bent off its line, under planes that
  // strain its two halves unlike each other: the uniform strain and the
  // other moment's curvature together, each in a share of its shorter step
  // (a side without bound would drown the other term), make it give what
  // it carries of it before it counts as none.
  for (std::size_t m = 1; m <= 2; ++m) {
    const std::size_t autre = 3 - m;
    if (!(echelles[m] < EFF_MOMENT_SANS_ECHELLE_RELATIF * echelles[autre])) continue;
    for (const double a : {1.0, 0.5, -0.5, -1.0})
      for (const double b : {1.0, 0.5, -0.5, -1.0}) {
        Vecteur direction = {0.0, 0.0, 0.0};
        direction[0] = a * pas[0];
        direction[autre] = b * pas[autre];
        mesurer(direction);
      }
  }
  // A section on one line has no moment about it: one along an axis gives
  // that moment a scale of 0, one turned off the axes a scale within the
  // rounding of its points' coordinates (the normal effort times the rounding
  // of the line's place), which measures nothing either. Both count as no
  // scale, lest that rounding be held to the precision of a moment the
  // section cannot take. Only where its lever, its scale over the normal
  // effort's, is no length of matter either: a section a million times
  // wider than high has a height, and its moment across it.
  for (std::size_t m = 1; m <= 2; ++m)
    if (echelles[m] < EFF_MOMENT_SANS_ECHELLE_RELATIF * echelles[3 - m] &&
        echelles[m] <= EFF_BRAS_SANS_MATIERE * echelles[0])
      echelles[m] = 0.0;
  for (double& echelle : echelles)
    if (!(echelle > 0.0) || !std::isfinite(echelle)) echelle = std::numeric_limits<double>::infinity();
  const std::size_t place = 1 - modele.echelles_recentes;
  ECHELLES_SECTION& garde = modele.echelles[place];
  if (garde.remplissages.size() == modele.GLOB_LOC_ZONES.size()) {
    LOC_GARDER_REMPLISSAGES(garde.remplissages, modele);
    garde.echelles = echelles;
    garde.valide = true;
    modele.echelles_recentes = place;
  }
  return echelles;
}

std::size_t EFF_MOMENT_SANS_ECHELLE() {
  const Vecteur echelles = EFF_ECHELLES_SECTION();
  if (std::isinf(echelles[1]) && !std::isinf(echelles[2])) return 1;
  if (std::isinf(echelles[2]) && !std::isinf(echelles[1])) return 2;
  return 0;
}

bool EFF_RESIDU_ADMIS(const std::array<double, 3>& efforts, const std::array<double, 3>& residu) {
  const double precision = engine().PAR_PRECISION;
  // Sizes divided by the efforts' scale, so that none underflows.
  const double echelle = EFF_ECHELLE_NORMES(efforts);
  const double f2 = LOC_NORME2(efforts, echelle);
  // The size of the efforts, as their tolerance on the norm stands for it.
  const double taille = f2 > 0.0 ? std::sqrt(f2) : std::sqrt(FACTEUR_TOLERANCE_NULLE);
  const double sans_echelles = precision * FACTEUR_SANS_ECHELLES * taille;
  const double indiscernable = LOC_RESIDU_INDISCERNABLE(echelle);
  if (LOC_NORME2(residu, echelle) <= sans_echelles * sans_echelles + indiscernable * indiscernable) return true;
  const Vecteur echelles = EFF_ECHELLES_SECTION();
  for (std::size_t i = 0; i < 3; ++i)
    if (!(std::abs(residu[i]) / echelle <= precision * std::min(taille, echelles[i] / echelle) + indiscernable))
      return false;
  return true;
}

}  // namespace kvo
