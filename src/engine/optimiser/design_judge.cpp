#include "engine/optimiser/design_judge.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/potential_search.h"
#include "engine/mechanics/section_model.h"
#include "engine/optimiser/design_bound.h"
#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_optimisers.h"
#include "engine/optimiser/design_support.h"
#include "engine/store/context.h"
#include "engine/store/section.h"
#include "engine/store/zone.h"

namespace kvo {

// The areas the model is built on while it lives: those of the designable
// zones lowered by the precision, or the zones' own.
class DIM_JUGE::Aires {
 public:
  Aires(DIM_JUGE& juge, bool abaissees) : juge_(juge), avant_(juge.abaissees_) {
    juge_.abaissees_ = abaissees;
  }
  ~Aires() { juge_.abaissees_ = avant_; }
  Aires(const Aires&) = delete;
  Aires& operator=(const Aires&) = delete;

 private:
  DIM_JUGE& juge_;
  bool avant_;
};

DIM_JUGE::DIM_JUGE(std::span<const std::int32_t> lim, std::span<const std::int32_t> etat,
                   std::span<const Vecteur> efforts)
    : lim_(lim), etat_(etat), efforts_(efforts), reprises_(2 * lim.size()), ordre_(lim.size()) {
  std::iota(ordre_.begin(), ordre_.end(), std::size_t{0});
}

void DIM_JUGE::prioriser(const std::vector<std::size_t>& premiers) {
  std::vector<char> vu(lim_.size(), 0);
  std::vector<std::size_t> ordre;
  for (const std::size_t k : premiers)
    if (vu[k] == 0) {
      vu[k] = 1;
      ordre.push_back(k);
    }
  for (std::size_t k = 0; k < lim_.size(); ++k)
    if (vu[k] == 0) ordre.push_back(k);
  ordre_ = std::move(ordre);
  premier_ = 0;
}

bool DIM_JUGE::porte(std::size_t k, double facteur, bool rapide, const PlanPese* depart) {
  const double releve = facteur * (1.0 + engine().PAR_PRECISION);
  secours_aux_bornes_ = false;
  abaisse_ = {};
  bord_ = {};
  if (depart != nullptr) refus_.relevees = newton(k, releve, &releve_, depart);
  if (depart == nullptr || refus_.relevees.code != 0) refus_.relevees = newton(k, releve, &releve_);
  if (refus_.relevees.code == 0) {
    if (releve_.atteint) bord_ = {releve_.plan, false, releve, true};
    return true;
  }
  // Efforts a virtual plane shows beyond the areas' reach are refused
  // without the searches that could only fail on them: under efforts many
  // orders below the section's strength each stalls for all its iterations.
  if (!releve_.atteint && hors_portee(k, facteur, true)) {
    refus_.abaissees = refus_.relevees;
    return false;
  }
  {
    const Aires aires(*this, true);
    refus_.abaissees = newton(k, facteur, &abaisse_);
    if (refus_.abaissees.code == 0) {
      if (abaisse_.atteint) bord_ = {abaisse_.plan, true, facteur, true};
      return true;
    }
  }
  if (rapide) {
    noter_refus(k, facteur, releve_.atteint || abaisse_.atteint, true);
    return false;
  }
  return porte_apres_refus(k, facteur, refus_);
}

bool DIM_JUGE::porte_apres_refus(std::size_t k, double facteur, const Refus& r) {
  bord_ = {};
  if (!releve_.atteint && !abaisse_.atteint && hors_portee(k, facteur, true)) return false;
  Vecteur plan = {0.0, 0.0, 0.0};
  {
    const Aires aires(*this, true);
    if (secours(k, facteur, r.abaissees, &plan, &reprise(k, true))) {
      bord_ = {plan, true, facteur, true};
      return true;
    }
  }
  const double releve = facteur * (1.0 + engine().PAR_PRECISION);
  if (!secours(k, releve, r.relevees, &plan, &reprise(k, false))) {
    noter_refus(k, facteur, releve_.atteint || abaisse_.atteint, true);
    return false;
  }
  bord_ = {plan, false, releve, true};
  return true;
}

void DIM_JUGE::noter_refus(std::size_t k, double facteur, bool atteint, bool deux_voies) {
  if (facteur != 1.0 || atteint || secours_aux_bornes_) return;
  if (!minuscules(k) || hors_portee(k, facteur, deux_voies)) return;
  ++sans_preuve_;
}

bool DIM_JUGE::minuscules(std::size_t k) {
  const bool meme_modele = modele_ && lim_[k] == lim_modele_ && etat_[k] == etat_modele_ &&
                           section_model().generation == generation_ && remplissages_;
  if (!meme_modele && !construire(k)) return false;
  const Vecteur echelles = EFF_ECHELLES_SECTION();
  for (std::size_t i = 0; i < 3; ++i)
    if (!(std::abs(efforts_[k][i]) <= DIM_EFFORTS_MINUSCULES * echelles[i])) return false;
  return true;
}

bool DIM_JUGE::hors_portee(std::size_t k, double facteur, bool deux_voies) {
  // On the model as the refusal left it (its designable areas lowered or
  // not), so that the judge's state stays what the refusal made it.
  const bool meme_modele = modele_ && lim_[k] == lim_modele_ && etat_[k] == etat_modele_ &&
                           section_model().generation == generation_ && remplissages_;
  if (!meme_modele && !construire(k)) return false;
  const double precision = engine().PAR_PRECISION;
  const double abaissement = 1.0 - DIM_ABAISSEMENT_JUGE * precision;
  // The designable areas themselves, against those the model holds.
  const double aires = abaissees_modele_ ? 1.0 / abaissement : 1.0;
  const Vecteur& e = efforts_[k];
  const Vecteur efforts = {facteur * e[0], facteur * e[1], facteur * e[2]};
  if (!deux_voies) return DIM_HORS_PORTEE_PLASTIQUE(efforts, aires);
  const double releve = facteur * (1.0 + precision);
  return DIM_HORS_PORTEE_PLASTIQUE({releve * e[0], releve * e[1], releve * e[2]}, aires) &&
         DIM_HORS_PORTEE_PLASTIQUE(efforts, aires * abaissement);
}

bool DIM_JUGE::raideur_au_plan(std::size_t k, bool abaissees, const Vecteur& plan, std::array<double, 6>& rigidite) {
  const Aires aires(*this, abaissees);
  if (!construire(k)) return false;
  Vecteur efforts;
  EFF_EFFORTS_SECTION(plan, efforts, &rigidite);
  return true;
}

bool DIM_JUGE::modeler(std::size_t k) {
  const Aires aires(*this, false);
  return construire(k);
}

bool DIM_JUGE::porte_exactement(std::size_t k, double facteur, PlanPese* plan) {
  // Converged, Newton's search weighed the plane it ends on into `plan`.
  Equilibre equilibre;
  secours_aux_bornes_ = false;
  const SC2_STATUT s = newton(k, facteur, &equilibre, nullptr, plan);
  if (s.code == 0) return true;
  if (plan != nullptr) plan->valide = false;
  if (!equilibre.atteint && hors_portee(k, facteur, false)) return false;
  if (secours(k, facteur, s, plan != nullptr ? &plan->plan : nullptr)) return true;
  noter_refus(k, facteur, equilibre.atteint, false);
  return false;
}

bool DIM_JUGE::accepte(const std::vector<std::size_t>* sous_ensemble) {
  ++dim_compteurs().controles;
  const SansTrace silence;
  if (sous_ensemble != nullptr) {
    // The loading refused last is judged first when it is one of them.
    const auto premiere = std::find(sous_ensemble->begin(), sous_ensemble->end(), refusee_);
    if (premiere != sous_ensemble->end() && !porte(*premiere, 1.0)) return false;
    for (auto it = sous_ensemble->begin(); it != sous_ensemble->end(); ++it)
      if (it != premiere && !porte(*it, 1.0)) {
        refusee_ = *it;
        return false;
      }
    return true;
  }
  const std::size_t n = ordre_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t rang = i == 0 ? premier_ : (i <= premier_ ? i - 1 : i);
    const std::size_t k = ordre_[rang];
    if (!porte_justifie(k)) {
      premier_ = rang;
      refusee_ = k;
      return false;
    }
  }
  return true;
}

std::vector<std::size_t> DIM_JUGE::refusees() {
  const SansTrace silence;
  std::vector<std::size_t> r;
  for (const std::size_t k : ordre_)
    if (!porte_justifie(k)) r.push_back(k);
  return r;
}

double DIM_JUGE::ecart() const {
  // Both ways were asked on loading k's model, whose bounds the lowering of
  // the areas leaves as they are (a zone lowered keeps its matter).
  if (en_panne() || !modele_) return std::numeric_limits<double>::quiet_NaN();
  double e = std::numeric_limits<double>::quiet_NaN();
  for (const Equilibre* q : {&releve_, &abaisse_})
    if (q->atteint) {
      const double ecart = EFF_ECART_BORNES(q->plan);
      e = std::isnan(e) ? ecart : std::min(e, ecart);
    }
  return e;
}

SC2_STATUT DIM_JUGE::newton(std::size_t k, double facteur, Equilibre* equilibre, const PlanPese* depart,
                            PlanPese* pese) {
  if (equilibre != nullptr) *equilibre = {};
  if (pese != nullptr) pese->valide = false;
  if (!construire(k)) return statut_.code != 0 ? statut_ : SC2_STATUT{ERR_EQUILIBRE, 0};
  Equilibre local;
  Equilibre& q = equilibre != nullptr ? *equilibre : local;
  // A search from the zero plane ends as the one kept for the same loading
  // on the same model; while the trace is on, which shows each search, it
  // is made again. One whose weighing is asked for is the whole set's, a
  // thousand loadings at a time on areas seldom judged whole before: it is
  // not kept.
  RechercheGardee* g = depart == nullptr && pese == nullptr && engine().SC2_TRACE_UNITE == 0
                           ? &place(gardees_, k, facteur)
                           : nullptr;
  if (g != nullptr && g->valide) {
    q = g->equilibre;
    return g->statut;
  }
  if (depart != nullptr) q.plan = depart->plan;
  const Vecteur cible = {facteur * efforts_[k][0], facteur * efforts_[k][1],
                         facteur * efforts_[k][2]};
  SC2_STATUT s;
  EFF_SOLLICITER_SECTION_NEWTON(true, cible, q.plan, s, q.atteint, pese, depart);
  if (g != nullptr) {
    g->statut = s;
    g->equilibre = q;
    g->valide = true;
  }
  return s;
}

namespace {

std::uint64_t LOC_BITS(double x) { return std::bit_cast<std::uint64_t>(x); }

// One more word mixed into a hash.
std::uint64_t LOC_MELER(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h * 0xbf58476d1ce4e5b9ULL;
}

bool LOC_MEME_STATUT(const SC2_STATUT& a, const SC2_STATUT& b) { return a.code == b.code && a.detail == b.detail; }

// The same plane to resume from, bit for bit.
bool LOC_MEME_REPRISE(const DepartPotentiel& a, const DepartPotentiel& b) {
  return a.valide == b.valide && a.centrages == b.centrages && LOC_BITS(a.mu) == LOC_BITS(b.mu) &&
         std::equal(a.plan.begin(), a.plan.end(), b.plan.begin(),
                    [](double x, double y) { return LOC_BITS(x) == LOC_BITS(y); });
}

}  // namespace

template <class Garde>
Garde& DIM_JUGE::place(Gardes<Garde>& gardes, std::size_t k, double facteur) {
  const std::size_t n = valeurs_.size();
  if (gardes.places.empty() || gardes.largeur != n) {
    gardes.places.assign(DIM_RECHERCHES_GARDEES, {});
    gardes.coefficients.assign(DIM_RECHERCHES_GARDEES * n, 0.0);
    gardes.largeur = n;
  }
  const std::uint64_t h = LOC_MELER(LOC_MELER(empreinte_, k), LOC_BITS(facteur));
  const std::size_t i = static_cast<std::size_t>(h >> 32) & (DIM_RECHERCHES_GARDEES - 1);
  Garde& g = gardes.places[i];
  double* gardes_coefficients = gardes.coefficients.data() + i * n;
  // Bit for bit: a coefficient of -0 is not taken for one of 0.
  const bool meme = g.valide && g.generation == generation_ && g.k == k && LOC_BITS(g.facteur) == LOC_BITS(facteur) &&
                    g.abaissees == abaissees_modele_ &&
                    std::equal(gardes_coefficients, gardes_coefficients + n, valeurs_.begin(),
                               [](double a, double b) { return LOC_BITS(a) == LOC_BITS(b); });
  if (!meme) {
    g.valide = false;
    g.generation = generation_;
    g.k = k;
    g.facteur = facteur;
    g.abaissees = abaissees_modele_;
    std::copy(valeurs_.begin(), valeurs_.end(), gardes_coefficients);
  }
  return g;
}

bool DIM_JUGE::secours(std::size_t k, double facteur, SC2_STATUT s, Vecteur* equilibre, DepartPotentiel* reprise) {
  if (!construire(k)) return false;
  Vecteur local = {0.0, 0.0, 0.0};
  Vecteur& plan = equilibre != nullptr ? *equilibre : local;
  plan = {0.0, 0.0, 0.0};
  const Vecteur cible = {facteur * efforts_[k][0], facteur * efforts_[k][1],
                         facteur * efforts_[k][2]};
  // The minimisation ends as the one kept for the same loading on the same
  // model after the same refusal, where it resumed from the same plane (or
  // none); while the trace is on, which shows it, it is made again.
  SecoursGarde* g = nullptr;
  if (engine().SC2_TRACE_UNITE == 0) {
    g = &place(secours_gardes_, k, facteur);
    if (g->valide && !(LOC_MEME_STATUT(g->refus, s) && g->avec_reprise == (reprise != nullptr) &&
                       (reprise == nullptr || LOC_MEME_REPRISE(g->reprise, *reprise))))
      g->valide = false;
    if (g->valide) {
      plan = g->plan;
      if (reprise != nullptr) *reprise = g->reprise_gardee;
      if (g->aux_bornes) secours_aux_bornes_ = true;
      return g->statut.code == 0;
    }
    g->refus = s;
    g->avec_reprise = reprise != nullptr;
    if (reprise != nullptr) g->reprise = *reprise;
  }
  const std::int64_t aux_bornes = equilibrium_counts().secours_refus_aux_bornes;
  EFF_SOLLICITER_SECTION_SECOURS(true, cible, plan, s, reprise);
  const bool aux_bornes_ici = equilibrium_counts().secours_refus_aux_bornes != aux_bornes;
  if (aux_bornes_ici) secours_aux_bornes_ = true;
  if (g != nullptr) {
    g->statut = s;
    g->plan = plan;
    g->aux_bornes = aux_bornes_ici;
    if (reprise != nullptr) g->reprise_gardee = *reprise;
    g->valide = true;
  }
  return s.code == 0;
}

namespace {

// The designable zone's coefficient as the model holds it while the areas
// are lowered.
double LOC_ABAISSEE(double c) { return c * (1.0 - DIM_ABAISSEMENT_JUGE * engine().PAR_PRECISION); }

}  // namespace

bool DIM_JUGE::efforts_par_aire(std::size_t k, bool abaissees, const Vecteur& plan, std::int32_t v,
                                Vecteur& efforts) {
  const Aires aires(*this, abaissees);
  if (!construire(k)) return false;
  LOC_MAT_ACIER(v, plan, efforts);
  if (abaissees)
    for (double& e : efforts) e = LOC_ABAISSEE(e);
  return true;
}

bool DIM_JUGE::construire(std::size_t k) {
  if (en_panne()) return false;
  const bool meme_modele = modele_ && lim_[k] == lim_modele_ && etat_[k] == etat_modele_ &&
                           section_model().generation == generation_;
  if (meme_modele && remplissages_ && abaissees_ == abaissees_modele_) return true;
  if (meme_modele && actualiser()) return etablir(k);
  GBD_SECT& section = *dim_contexte().GLOB_SECTION;
  SC2_STATUT s;
  GBD_SECT_RAPPELLER_ETAT(section, etat_[k], nullptr, s);
  if (s.code == 0) {
    // The control pass's rule (LOC_MODELE_SOLLICITATION), with the
    // designable zones' areas lowered for the build when asked.
    // The model holds the zones' coefficients it was built with: the
    // designable zones' are lowered for the build, then set back.
    std::vector<std::pair<GBD_ZONE*, double>> gardes;
    if (abaissees_)
      for (GBD_ZONE* z : dim_contexte().GLOB_PT_ZONES)
        if (z != nullptr && GBD_ZONE_EST_DIMENSIONNABLE(*z)) {
          const double c = GBD_ZONE_C_REMPLISSAGE(*z);
          gardes.emplace_back(z, c);
          GBD_ZONE_FIXER_C_REMPLISSAGE(*z, LOC_ABAISSEE(c));
        }
    EFF_SECTION_CALCUL(section, lim_[k], s);
    for (const auto& [z, c] : gardes) GBD_ZONE_FIXER_C_REMPLISSAGE(*z, c);
  }
  if (s.code != 0) {
    statut_ = s;
    modele_ = false;
    return false;
  }
  // The zones whose coefficients the model takes, in the order of its
  // entries, for the changes set in place while it lives.
  zones_.clear();
  rangs_.clear();
  std::int32_t rang = 0;
  const std::int32_t n = section_model().GLOB_NBRE_ZONES();
  for (const GBD_ZONE& zone : elements(section.ZONES)) {
    if (++rang > n) break;
    bool abaissable = false;
    if (GBD_ZONE_EST_DIMENSIONNABLE(zone))
      for (const GBD_ZONE* z : dim_contexte().GLOB_PT_ZONES) abaissable = abaissable || z == &zone;
    zones_.push_back({&zone, abaissable});
    rangs_.push_back(rang);
  }
  generation_ = section_model().generation;
  prendre_valeurs();
  return etablir(k);
}

bool DIM_JUGE::actualiser() {
  prendre_valeurs();
  return EFF_FIXER_REMPLISSAGES(rangs_, valeurs_);
}

void DIM_JUGE::prendre_valeurs() {
  valeurs_.resize(zones_.size());
  for (std::size_t i = 0; i < zones_.size(); ++i) {
    const double c = GBD_ZONE_C_REMPLISSAGE(*zones_[i].zone);
    valeurs_[i] = abaissees_ && zones_[i].abaissable ? LOC_ABAISSEE(c) : c;
  }
  empreinte_ = LOC_MELER(generation_, abaissees_ ? 1 : 0);
  for (const double c : valeurs_) empreinte_ = LOC_MELER(empreinte_, LOC_BITS(c));
}

bool DIM_JUGE::etablir(std::size_t k) {
  // Every model the search sets up, built or changed in place, counts for
  // the fault that the tests force.
  DIM_COMPTEURS& c = dim_compteurs();
  if (c.panne_modele_recherche > 0 && --c.panne_modele_recherche == 0) {
    statut_ = {ERR_INTERNE, 0};
    modele_ = false;
    return false;
  }
  modele_ = true;
  remplissages_ = true;
  abaissees_modele_ = abaissees_;
  lim_modele_ = lim_[k];
  etat_modele_ = etat_[k];
  return true;
}

}  // namespace kvo
