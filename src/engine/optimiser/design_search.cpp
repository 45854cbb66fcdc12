#include "engine/optimiser/design_search.h"
#include "engine/optimiser/design_search_run.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

#include "core/format.h"
#include "engine/optimiser/design_bound.h"
#include "engine/optimiser/design_capacity.h"
#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_edge_slopes.h"
#include "engine/optimiser/design_judge.h"
#include "engine/optimiser/design_optimisers.h"
#include "engine/optimiser/design_plane_least.h"
#include "engine/optimiser/design_polls.h"
#include "engine/optimiser/design_programme.h"
#include "engine/optimiser/design_slopes.h"
#include "engine/optimiser/design_start.h"
#include "engine/optimiser/design_support.h"
#include "engine/optimiser/design_valley.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/section_model.h"
#include "engine/store/context.h"
#include "engine/store/section.h"
#include "engine/store/zone.h"

namespace kvo {

namespace {

using Vecteur = std::array<double, 3>;
using recherche::ARRONDI_TOTAL;
using recherche::ECART_CERTIFICAT;
using recherche::GAIN_NEGLIGEABLE;
using recherche::Recherche;

// Areas in a valley of nearly equal totals (see
// `Recherche::bouts_de_vallee`): the programme's moves alone descend from
// the valley's far ends and vertices kept, least raised first, each from
// the loadings and witnesses of the present search (`Recherche::partir_de`).
// Where a descent ends below the present total (and below the descents
// before it) by more than the certificate's amount, the full search runs
// again from there, and its
// areas replace the present ones when they are certified and lower; where
// they are not (the search stopped at a kink of a capacity, uncertified),
// the next far end is descended from: eight bars on a circle moved 13 m
// away stayed at 32.1328 cm2, certified, where the second far end leads
// to 32.1008. A descent that ends below certified areas by no more than
// the certificate's amount is kept as it stands, the certificate carried
// to it (`Recherche::heriter`), where it gives up more than GAIN_NEGLIGEABLE
// of the total, and leaves the areas as they are otherwise: the least lies
// within that amount of the lower total as of the higher, and a full
// search again from there only moves the areas within it (a four-face
// column's descent ending 6.5E-6 of its total below it cost a full search
// of 39,000 integrations, a quarter of the design, for 1.8E-5 of the
// total). A descent that ends above the
// present total, however little, or below it by no more than the rounding
// of the totals, leads to no search again: totals within the certificate's
// amount of one another are the same least, whichever areas along the
// valley give them (a four-face column's descent ending 3E-6 of its total
// above it cost a full search of 42,000 integrations for 1.5E-5 of the
// total). The descents that end higher stop the search of the valley after
// `essais` far ends (of the DIM_NB_DESCENTES kept). The zones hold the
// areas kept; `abaissee` tells whether they changed. False when a section
// model could not be built (the judge's status says why).
bool LOC_DESCENDRE_LA_VALLEE(DIM_JUGE& juge, DIM_VERDICTS_TEMOINS& verdicts, double borne,
                             std::unique_ptr<Recherche>& recherche, bool& abaissee, std::size_t essais) {
  const std::vector<std::vector<double>> bouts = recherche->bouts_de_vallee();
  if (juge.en_panne()) return false;
  double plus_bas = recherche->total();
  for (std::size_t b = 0; b < bouts.size(); ++b) {
    const std::vector<double>& y = bouts[b];
    recherche->placer(y);
    auto descente = std::make_unique<Recherche>(juge, verdicts, borne);
    descente->partir_de(*recherche);
    bool descente_abaissee = false;
    double descente_ecart = 0.0;
    (void)descente->chercher(descente_abaissee, descente_ecart, true);
    if (juge.en_panne()) return false;
    if (!(descente->total() < plus_bas * (1.0 - ARRONDI_TOTAL))) {
      if (b + 1 >= essais) break;
      continue;
    }
    plus_bas = descente->total();
    if (descente->sous_le_certificat_de(*recherche)) {
      // Lower by a gain worth moving the areas: the descent's, certified.
      if (descente->total() < recherche->total() * (1.0 - GAIN_NEGLIGEABLE)) {
        descente->heriter(*recherche);
        recherche = std::move(descente);
        abaissee = true;
        break;
      }
      if (b + 1 >= essais) break;
      continue;
    }
    recherche->placer(descente->aires());
    auto relance = std::make_unique<Recherche>(juge, verdicts, borne);
    bool relance_abaissee = false;
    double relance_ecart = 0.0;
    const bool relance_certifiee = relance->chercher(relance_abaissee, relance_ecart);
    if (juge.en_panne()) return false;
    if (relance->total() < recherche->total() * (1.0 - GAIN_NEGLIGEABLE)) {
      // Lower areas the judge accepted are kept, certified or not: the
      // design never ends above a total its judge accepts.
      const bool fin = relance_certifiee;
      recherche = std::move(relance);
      abaissee = true;
      if (fin) break;
      plus_bas = recherche->total();
    }
  }
  recherche->retablir();
  return true;
}

// The search of a set of one loading that its bound does not certify goes
// on from the strain planes where the loading's plane least may lie lower
// than about its own plane (DIM_MOINDRE_AIRE_PLANS_ETENDUE): the areas of
// that least, raised by the judge's tolerance, are judged, and where the
// judge accepts them a full search runs from there; its areas replace the
// present ones where they total less (the confined column in tension and two
// bendings certified locally at 105.039 cm2, where 100.044 is accepted).
// False when a section model could not be built.
bool LOC_CHERCHER_AILLEURS(DIM_JUGE& juge, DIM_VERDICTS_TEMOINS& verdicts, double borne,
                           std::unique_ptr<Recherche>& recherche, bool& abaissee) {
  const std::vector<std::int32_t> numeros = recherche->numeros();
  const double t = recherche->total();
  if (numeros.size() < 3 || numeros.size() > DIM_NB_VARIABLES_PLANS_MAXI || !(t > 0.0)) return true;
  // Every designable zone weighed with some area, so that the weighing
  // checks its strains against its law's bounds.
  std::vector<double> y = recherche->aires();
  for (double& v : y) v = std::max(v, 1.0e-9 * t);
  recherche->placer(y);
  DIM_MOINDRE_PLANS moindre;
  bool modele = true;
  {
    const SansTrace silence;
    PlanPese plan;
    if (juge.porte_exactement(0, 1.0, &plan))
      modele = DIM_MOINDRE_AIRE_PLANS_ETENDUE(juge, 0, numeros, plan.plan, moindre);
  }
  recherche->retablir();
  if (!modele || juge.en_panne()) return false;
  if (!moindre.trouvee) return true;
  std::vector<double> w = moindre.aires;
  const double marge = 1.0 + DIM_ABAISSEMENT_JUGE * engine().PAR_PRECISION;
  for (double& v : w) v *= marge;
  if (!(recherche->total(w) < t * (1.0 - GAIN_NEGLIGEABLE))) return true;
  recherche->placer(w);
  if (!juge.accepte()) {
    recherche->retablir();
    return !juge.en_panne();
  }
  auto relance = std::make_unique<Recherche>(juge, verdicts, borne);
  bool relance_abaissee = false;
  double relance_ecart = 0.0;
  (void)relance->chercher(relance_abaissee, relance_ecart);
  if (juge.en_panne()) return false;
  if (relance->total() < t) {
    recherche = std::move(relance);
    abaissee = true;
  }
  recherche->retablir();
  return true;
}

}  // namespace

bool DIM_VERDICTS_TEMOINS::acceptent(DIM_JUGE& juge, const std::vector<double>& y,
                                     const std::vector<std::size_t>& temoins) {
  std::pair<Aires, std::size_t> refus;
  refus.first.reserve(y.size());
  for (const double v : y) refus.first.push_back(std::bit_cast<std::uint64_t>(v));
  refus.second = juge.refusee();
  const auto acceptees = acceptees_.find(refus.first);
  if (!juge.en_panne()) {
    if (std::find(temoins.begin(), temoins.end(), refus.second) != temoins.end() && refus_.contains(refus)) {
      ++reprises_;
      return false;
    }
    if (acceptees != acceptees_.end() && std::all_of(temoins.begin(), temoins.end(), [&](std::size_t k) {
          return std::binary_search(acceptees->second.begin(), acceptees->second.end(), k);
        })) {
      ++reprises_;
      return true;
    }
  }
  const std::uint64_t sans_preuve = juge.refus_sans_preuve();
  if (juge.accepte(&temoins)) {
    std::vector<std::size_t> ensemble = temoins;
    std::sort(ensemble.begin(), ensemble.end());
    if (acceptees == acceptees_.end()) {
      acceptees_.emplace(std::move(refus.first), std::move(ensemble));
    } else {
      std::vector<std::size_t> reunion;
      std::set_union(ensemble.begin(), ensemble.end(), acceptees->second.begin(), acceptees->second.end(),
                     std::back_inserter(reunion));
      acceptees->second = std::move(reunion);
    }
    return true;
  }
  if (!juge.en_panne() && juge.refus_sans_preuve() == sans_preuve) {
    refus.second = juge.refusee();
    refus_.insert(std::move(refus));
  }
  return false;
}

std::string DIM_TEXTE_CERTIFICAT(const DIM_CERTIFICAT& c) {
  // Only a proof over every admissible plane certifies the least; the local
  // moves and the planes about the binding loadings' own show a least among
  // those tried, and the line says so.
  const std::string certifiees = "           ==> Aires certifiees minimales : acceptees par le controle, ";
  const std::string essayees =
      "           ==> Aires non certifiees minimales, les moindres des deplacements essayes : acceptees par le "
      "controle, ";
  switch (c.preuve) {
    case DIM_PREUVE::MINIMUMS:
      return certifiees + "toutes a leur minimum";
    case DIM_PREUVE::PROGRAMME:
      return essayees + "ni sondage ni programme des sollicitations liantes n abaisse l aire totale de 1E-4";
    case DIM_PREUVE::INCLINEE:
      return essayees + "ni sondage ni programme incline n abaisse l aire totale de 1E-4, deplacement du programme "
                        "refuse par le controle";
    case DIM_PREUVE::BORNE:
      return certifiees + "aire totale a moins de 1E-4 de sa borne inferieure";
    case DIM_PREUVE::PLANS:
      return essayees +
             "aire totale a moins de 1E-4 de la moindre aire des sollicitations liantes sur les deformees voisines "
             "de la leur";
    case DIM_PREUVE::AUCUNE:
      break;
  }
  return "           ==> Aires non certifiees";
}

bool LOC_RECHERCHE_POSSIBLE() {
  DIM_CONTEXTE& d = dim_contexte();
  if (d.GLOB_NB_VARS < 1) return false;
  for (std::int32_t k = 1; k <= d.GLOB_NB_VARS; ++k) {
    const std::int32_t genre = d.GLOB_SYM_VARS[static_cast<std::size_t>(k - 1)];
    if (genre == 1 ? d.RANG_ZONE_VAR(2, k) != 0 : (genre != 2 && genre != 3)) return false;
  }
  return true;
}

DIM_RESULTAT_RECHERCHE LOC_RECHERCHE_AIRES_MINIMALES(std::span<const std::int32_t> lim,
                                                     std::span<const std::int32_t> etat,
                                                     std::span<const Vecteur> efforts) {
  DIM_RESULTAT_RECHERCHE r;
  if (!LOC_RECHERCHE_POSSIBLE()) {
    r.raison = "variables sans zone propre : recherche des aires minimales non conduite";
    return r;
  }
  DIM_JUGE juge(lim, etat, efforts);
  const auto panne = [&] {
    r.issue = DIM_RECHERCHE::ERREUR;
    r.statut = juge.statut();
    return r;
  };
  switch (DIM_AIRES_DE_DEPART(juge)) {
    case DIM_DEPART::ACCEPTEES:
      break;
    case DIM_DEPART::RELEVEES:
      r.relevee = true;
      break;
    case DIM_DEPART::AUCUNE:
      r.raison = "aucune aire acceptee par le controle";
      r.sans_aires = true;
      return r;
    case DIM_DEPART::PANNE:
      return panne();
  }
  double borne = 0.0;
  if (!DIM_BORNE_INFERIEURE(juge, borne)) return panne();
  DIM_VERDICTS_TEMOINS verdicts;
  auto recherche = std::make_unique<Recherche>(juge, verdicts, borne);
  bool abaissee = false;
  double ecart = 0.0;
  bool certifiee = recherche->chercher(abaissee, ecart);
  if (juge.en_panne()) return panne();
  // The valley is searched from the areas found, and from areas the
  // programme still expects to lower where the judge refused its move (a
  // kink of a capacity), not where the search stopped on its limits; again
  // from each lower total certified in it, while that lowers the total by
  // more than half the certificate's amount, DIM_NB_TOURS_VALLEE times at
  // most: a round that lowers it by less than the certificate's amount may
  // still have stepped along a valley that falls further on (from 32.1353
  // to 32.1328 cm2, then 32.1011, for eight bars on a circle), where one
  // that lowers it by less than half only settled about the same areas.
  // Areas replaced are certified ones, by a full search or by the
  // certificate carried to a descent that ends under it.
  // The first time, the second far end or vertex is descended from where
  // the first's descent ends higher; later, the second only where the full
  // search from the first's lower descent certifies nothing lower. Only a
  // descent ending below certified areas by more than the certificate's
  // amount, or below areas not certified, is searched again.
  // Areas at the set's lower bound lie in no valley that falls further.
  const bool au_coude = !certifiee && ecart > 0.0 && !recherche->epuisee();
  const bool a_la_borne = recherche->certificat().preuve == DIM_PREUVE::BORNE;
  for (int tour = 0; (certifiee || au_coude) && !a_la_borne && tour < DIM_NB_TOURS_VALLEE; ++tour) {
    const double avant = recherche->total();
    if (!LOC_DESCENDRE_LA_VALLEE(juge, verdicts, borne, recherche, abaissee, tour == 0 ? DIM_NB_DESCENTES : 1))
      return panne();
    if (recherche->total() >= avant) break;
    certifiee = recherche->certificat().pris();
    if (recherche->total() > avant * (1.0 - 0.5 * ECART_CERTIFICAT)) break;
  }
  // A set of one loading whose total its bound does not meet: the plane
  // least from planes spread about the section.
  if (juge.taille() == 1 && !DIM_PREUVE_GLOBALE(recherche->certificat().preuve)) {
    if (!LOC_CHERCHER_AILLEURS(juge, verdicts, borne, recherche, abaissee)) return panne();
    certifiee = recherche->certificat().pris();
  }
  // Not certified: the least areas the search found, with no gap it could
  // prove (it keeps every lower total the judge accepted).
  if (!certifiee) {
    r.raison = "aire totale non certifiee minimale";
    return r;
  }
  r.issue = abaissee ? DIM_RECHERCHE::ABAISSEE : DIM_RECHERCHE::INUTILE;
  r.certificat = recherche->certificat();
  return r;
}

}  // namespace kvo
