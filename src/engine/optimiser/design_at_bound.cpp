#include "engine/optimiser/design_at_bound.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/optimiser/design_bound.h"
#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_judge.h"
#include "engine/optimiser/design_support.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/optimiser_terms.h"
#include "engine/mechanics/section_model.h"
#include "engine/store/context.h"
#include "engine/store/zone.h"

namespace kvo {

namespace {

using Vecteur = std::array<double, 3>;

// The fractions of the set's lower bound (design_bound.h) at which the
// set-up's areas, scaled to total them, are judged before the methods:
// well within the certificate's amount (1E-4), at which the search stops.
constexpr std::array<double, 2> AU_DESSUS_DE_LA_BORNE = {1.0e-7, 5.0e-7};
// The same for the split of the bound that balances the loading of most
// tension (LOC_PARTAGE_A_LA_BORNE), further up while that loading refuses
// it: a small tension beside its section may be accepted only a little
// further above the bound (N -0.049181 MN on the three zones of an L beam,
// at 2E-6, where the search had ended 1.4E-5 above it). The last well
// within the certificate's amount, at which the search stops.
constexpr std::array<double, 5> AU_DESSUS_DU_PARTAGE = {1.0e-7, 5.0e-7, 2.0e-6, 1.0e-5, 5.0e-5};

// The relative residual within which areas balance a loading at the plane
// of the bound: far below the equilibrium's precision (1E-5), so that the
// set-up's areas that balance it are kept as they are, to the last digit.
constexpr double RESIDU_PARTAGE = 1.0e-9;

// The 3 x 3 symmetric system g x = b solved by elimination with full
// pivoting; the directions whose pivot falls below 1e-12 of the largest
// are left out (x 0 along them). The residual, checked by the caller, says
// whether b lay in the range of g.
Vecteur LOC_RESOUDRE_3(std::array<double, 9> g, Vecteur b) {
  const auto at = [&g](std::size_t i, std::size_t j) -> double& { return g[3 * i + j]; };
  std::array<std::size_t, 3> colonne = {0, 1, 2};
  double echelle = 0.0;
  for (const double v : g) echelle = std::max(echelle, std::abs(v));
  std::size_t rang = 0;
  for (; rang < 3; ++rang) {
    std::size_t pl = rang, pc = rang;
    for (std::size_t i = rang; i < 3; ++i)
      for (std::size_t j = rang; j < 3; ++j)
        if (std::abs(at(i, j)) > std::abs(at(pl, pc))) {
          pl = i;
          pc = j;
        }
    if (!(std::abs(at(pl, pc)) > 1.0e-12 * echelle)) break;
    for (std::size_t j = 0; j < 3; ++j) std::swap(at(rang, j), at(pl, j));
    std::swap(b[rang], b[pl]);
    for (std::size_t i = 0; i < 3; ++i) std::swap(at(i, rang), at(i, pc));
    std::swap(colonne[rang], colonne[pc]);
    for (std::size_t i = rang + 1; i < 3; ++i) {
      const double f = at(i, rang) / at(rang, rang);
      for (std::size_t j = rang; j < 3; ++j) at(i, j) -= f * at(rang, j);
      b[i] -= f * b[rang];
    }
  }
  Vecteur y = {0.0, 0.0, 0.0};
  for (std::size_t i = rang; i-- > 0;) {
    double s = b[i];
    for (std::size_t j = i + 1; j < rang; ++j) s -= at(i, j) * y[j];
    y[i] = s / at(i, i);
  }
  Vecteur x = {0.0, 0.0, 0.0};
  for (std::size_t i = 0; i < 3; ++i) x[colonne[i]] = y[i];
  return x;
}

// The areas (m2, by zone, 0 outside the designable zones) that total the
// set's lower bound and balance loading k at a plane of uniform strain
// where the designable zones' law gives its most tensile stress, the other
// zones carrying what they carry there: the only way a total at the bound
// carries that loading, each fibre at the stress the bound counts. The
// split nearest the set-up's (`depart`, scaled to the bound), in the
// weighted least squares of the relative changes, with the zones that would
// fall below zero given none; `depart` itself where it balances k already.
// Empty where no areas of zero or more balance k so (a loading whose
// moments the designable zones cannot give at that stress), or the model
// cannot be built.
std::vector<double> LOC_PARTAGE_A_LA_BORNE(DIM_JUGE& juge, std::size_t k, std::vector<double> depart) {
  const DIM_CONTEXTE& d = dim_contexte();
  if (!juge.modeler(k)) return {};
  SectionModel& modele = section_model();
  const std::size_t nz = std::min({depart.size(), d.GLOB_SURFACES.size(), modele.GLOB_LOC_ZONES.size()});
  std::vector<std::size_t> zones;
  for (std::size_t i = 0; i < nz; ++i)
    if (d.GLOB_SURFACES[i] > 0.0 && modele.GLOB_LOC_ZONES[i].EST_ACTIVE) zones.push_back(i);
  if (zones.empty()) return {};
  // The uniform strain: the end of the first designable zone's admissible
  // strains where its efforts per unit of area are the most tensile.
  double basse = 0.0, haute = 0.0;
  GBD_LOI_LIRE_BORNES(modele.GLOB_LOC_ZONES[zones.front()].LOI, basse, haute);
  std::vector<Vecteur> unitaires(zones.size());
  std::vector<Vecteur> essai(zones.size());
  Vecteur plan = {0.0, 0.0, 0.0};
  double plus_tendu = 0.0;
  for (const double eps : {basse, haute}) {
    if (eps == ENGINE_NON_DONNE) continue;
    const Vecteur p = {eps, 0.0, 0.0};
    for (std::size_t j = 0; j < zones.size(); ++j) {
      const auto rang = static_cast<std::int32_t>(zones[j] + 1);
      EFF_MAT_ACIER(essai[j], rang, p);
    }
    const std::size_t i0 = zones.front();
    const double n = essai.front()[0] / d.GLOB_SURFACES[i0];
    if (n < plus_tendu) {
      plus_tendu = n;
      plan = p;
      unitaires = essai;
    }
  }
  if (!(plus_tendu < 0.0)) return {};
  // What the other zones carry there: the section's efforts less the
  // designable zones' at the model's coefficients.
  Vecteur autres = {0.0, 0.0, 0.0};
  EFF_EFFORTS_SECTION(plan, autres);
  for (std::size_t j = 0; j < zones.size(); ++j) {
    const double c = modele.GLOB_LOC_ZONES[zones[j]].C_REMPLISSAGE;
    for (std::size_t m = 0; m < 3; ++m) autres[m] -= c * unitaires[j][m];
  }
  // Per unit of area.
  for (std::size_t j = 0; j < zones.size(); ++j)
    for (double& e : unitaires[j]) e /= d.GLOB_SURFACES[zones[j]];
  Vecteur cible = juge.efforts(k);
  for (std::size_t m = 0; m < 3; ++m) cible[m] -= autres[m];
  // Whether areas a balance k at the plane, within RESIDU_PARTAGE of the
  // efforts in play in each component.
  const auto equilibre = [&](const std::vector<double>& a) {
    for (std::size_t m = 0; m < 3; ++m) {
      double s = 0.0, ampleur = std::abs(cible[m]);
      for (std::size_t j = 0; j < zones.size(); ++j) {
        s += a[zones[j]] * unitaires[j][m];
        ampleur += std::abs(a[zones[j]] * unitaires[j][m]);
      }
      if (!(std::abs(s - cible[m]) <= RESIDU_PARTAGE * ampleur)) return false;
    }
    return true;
  };
  if (equilibre(depart)) return depart;
  // The weighted least-squares correction a = a0 + W U' g^-1 (cible - U a0),
  // W the set-up's areas: zones keep their shares as far as they can. A
  // zone sent below zero leaves the split and it is made again.
  std::vector<char> libre(zones.size(), 1);
  for (std::size_t j = 0; j < zones.size(); ++j) libre[j] = depart[zones[j]] > 0.0;
  for (std::size_t tour = 0; tour <= zones.size(); ++tour) {
    std::array<double, 9> g{};
    Vecteur ecart = cible;
    for (std::size_t j = 0; j < zones.size(); ++j) {
      if (!libre[j]) continue;
      const double w = depart[zones[j]];
      for (std::size_t m = 0; m < 3; ++m) {
        ecart[m] -= w * unitaires[j][m];
        for (std::size_t q = 0; q < 3; ++q) g[3 * m + q] += w * unitaires[j][m] * unitaires[j][q];
      }
    }
    const Vecteur lambda = LOC_RESOUDRE_3(g, ecart);
    std::vector<double> a(depart.size(), 0.0);
    for (std::size_t i = 0; i < depart.size(); ++i)
      if (!(i < d.GLOB_SURFACES.size() && d.GLOB_SURFACES[i] > 0.0)) a[i] = depart[i];
    bool negative = false;
    for (std::size_t j = 0; j < zones.size(); ++j) {
      if (!libre[j]) continue;
      const double w = depart[zones[j]];
      double v = w;
      for (std::size_t m = 0; m < 3; ++m) v += w * unitaires[j][m] * lambda[m];
      a[zones[j]] = v;
      if (v < 0.0) negative = true;
    }
    if (!negative) return equilibre(a) ? a : std::vector<double>{};
    for (std::size_t j = 0; j < zones.size(); ++j)
      if (libre[j] && a[zones[j]] < 0.0) libre[j] = 0;
  }
  return {};
}

}  // namespace

bool DIM_AIRES_A_LA_BORNE(std::span<const std::int32_t> lim, std::span<const std::int32_t> etat,
                          std::span<const std::array<double, 3>> efforts, SC2_STATUT& statut) {
  const DIM_CONTEXTE& d = dim_contexte();
  statut = {};
  for (const double m : d.GLOB_SECT_MIN_VARS)
    if (m != 0.0) return false;
  double essai = 0.0;
  for (std::size_t i = 0; i < d.GLOB_SURFACES.size() && i < d.GLOB_SAUVE_C_REMPL.size(); ++i)
    essai += std::abs(d.GLOB_SAUVE_C_REMPL[i]) * d.GLOB_SURFACES[i];
  if (!(essai > 0.0)) return false;
  DIM_JUGE juge(lim, etat, efforts);
  double borne = 0.0;
  if (!DIM_BORNE_INFERIEURE(juge, borne)) {
    statut = juge.statut();
    return false;
  }
  if (!(borne > 0.0)) return false;
  const std::vector<double> avant = LOC_COEFFICIENTS_ZONES();
  // The loading of most tension, and the split of the bound that balances
  // it where it is not the set-up's own.
  std::size_t k = 0;
  for (std::size_t j = 1; j < juge.taille(); ++j)
    if (juge.efforts(j)[0] < juge.efforts(k)[0]) k = j;
  std::vector<double> partage;
  {
    std::vector<double> depart(d.GLOB_SURFACES.size(), 0.0);
    for (std::size_t i = 0; i < depart.size() && i < d.GLOB_SAUVE_C_REMPL.size(); ++i)
      if (d.GLOB_SURFACES[i] > 0.0) depart[i] = std::abs(d.GLOB_SAUVE_C_REMPL[i]) * d.GLOB_SURFACES[i] * borne / essai;
    if (juge.taille() > 0) partage = LOC_PARTAGE_A_LA_BORNE(juge, k, depart);
    if (juge.en_panne()) {
      statut = juge.statut();
      return false;
    }
    double total = 0.0;
    for (const double a : partage) total += a;
    if (partage == depart || !(total <= borne * (1.0 + RESIDU_PARTAGE))) partage.clear();
  }
  // The split, further above the bound while the loading of most tension
  // refuses it (the judge then judges it first); where another loading
  // refuses it, it is given up.
  for (const double au_dessus : partage.empty() ? std::span<const double>() : std::span(AU_DESSUS_DU_PARTAGE)) {
    std::vector<double> c = d.GLOB_SAUVE_C_REMPL;
    for (std::size_t i = 0; i < c.size() && i < d.GLOB_SURFACES.size(); ++i)
      if (d.GLOB_SURFACES[i] > 0.0) c[i] = partage[i] * (1.0 + au_dessus) / d.GLOB_SURFACES[i];
    LOC_FIXER_COEFFICIENTS_ZONES(c);
    juge.perimer();
    if (juge.accepte()) return true;
    if (juge.en_panne() || juge.refusee() != k) break;
  }
  // The set-up's areas, scaled.
  for (const double au_dessus : juge.en_panne() ? std::span<const double>() : std::span(AU_DESSUS_DE_LA_BORNE)) {
    const double f = borne * (1.0 + au_dessus) / essai;
    std::vector<double> c = d.GLOB_SAUVE_C_REMPL;
    for (std::size_t i = 0; i < c.size() && i < d.GLOB_SURFACES.size(); ++i)
      if (d.GLOB_SURFACES[i] > 0.0) c[i] *= f;
    LOC_FIXER_COEFFICIENTS_ZONES(c);
    juge.perimer();
    if (juge.accepte()) return true;
    if (juge.en_panne()) break;
  }
  statut = juge.statut();
  LOC_FIXER_COEFFICIENTS_ZONES(avant);
  return false;
}

}  // namespace kvo
