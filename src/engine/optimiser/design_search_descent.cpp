// The search's descent (design_search_run.h): the programme's moves and
// their line search, the binding loadings that make the programme, and the
// far ends of the valley about the areas.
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

namespace kvo::recherche {

void Recherche::heriter(const Recherche& certifiee) {
  const DIM_CERTIFICAT& c = certifiee.certificat();
  const double t = certifiee.total();
  const double u = total();
  certificat_ = c;
  if (c.preuve == DIM_PREUVE::PROGRAMME || c.preuve == DIM_PREUVE::INCLINEE)
    certificat_.attendu = std::max(0.0, 1.0 - t * (1.0 - c.attendu) / u);
  else
    certificat_.attendu = std::max(0.0, u * (1.0 + c.attendu) / t - 1.0);
}

std::vector<std::vector<double>> Recherche::bouts_de_vallee() {
  const double t = total();
  if (x_.size() < 2 || t <= 0.0 || juge_.en_panne()) return {};
  difference_ = PAS_DIFFERENCE;
  inclinaison_ = 0.0;
  pentes();
  if (juge_.en_panne()) return {};
  std::vector<DIM_PENTES_LIANTE> liees;
  for (const DIM_LIANTE& l : liantes_) liees.push_back({l.capacite, &l.plan.hausse, &l.plan.baisse});
  std::vector<std::vector<double>> bouts = DIM_BOUTS_DE_VALLEE(
      x_, minimum_, liees,
      [&](const std::vector<double>& y) {
        fixer(y);
        ++appels_;
        return juge_.accepte();
      },
      [&] { return juge_.en_panne(); });
  fixer(x_);
  return bouts;
}

bool Recherche::descendre(bool& abaissee) {
  chemin_.clear();
  non_confirmes_ = 0;
  if (!confirmer_chaque_) depart_ = {x_, inclinaison_, liantes_, temoins_};
  for (;;) {
    const bool suite = descendre_sur_temoins(abaissee);
    if (juge_.en_panne()) return false;
    if (confirmer(abaissee)) return suite;
  }
}

bool Recherche::confirmer(bool& abaissee) {
  if (chemin_.empty() || juge_.en_panne()) return true;
  fixer(x_);
  ++appels_;
  if (juge_.accepte()) {
    abaissee = true;
    chemin_.clear();
    depart_ = {x_, inclinaison_, liantes_, temoins_};
    return true;
  }
  if (juge_.en_panne()) return true;
  // The first move whose areas the whole set refuses.
  std::size_t refus = chemin_.size() - 1;
  for (std::size_t j = 0; j + 1 < chemin_.size(); ++j) {
    fixer(chemin_[j].aires);
    ++appels_;
    if (!juge_.accepte()) {
      refus = j;
      break;
    }
    if (juge_.en_panne()) return true;
  }
  if (juge_.en_panne()) return true;
  Pas& acceptees = refus == 0 ? depart_ : chemin_[refus - 1];
  if (refus > 0) abaissee = true;
  x_ = std::move(acceptees.aires);
  liantes_ = std::move(acceptees.liantes);
  temoins_ = std::move(acceptees.temoins);
  fixer(x_);
  certificat_ = {};
  deplacees();
  inclinaison_ = acceptees.inclinaison;
  chemin_.clear();
  confirmer_chaque_ = true;
  return false;
}

bool Recherche::descendre_sur_temoins(bool& abaissee) {
  while (nouveau_tour()) {
    if (std::all_of(x_.begin(), x_.end(), [](double v) { return v <= 0.0; })) {
      certificat_.preuve = DIM_PREUVE::MINIMUMS;
      return false;
    }
    if (a_la_borne()) return false;
    const double avant = total();
    if (programme_certifie()) return false;
    double attendu = 0.0;
    const bool resolu = direction(attendu);
    programme_ = {true, resolu, attendu};
    if (inclinaison_ != 0.0) attendu_incline_ = resolu ? attendu : -1.0;
    if (juge_.en_panne()) return false;
    const bool promis = resolu && attendu > DIRECTION_NEGLIGEABLE;
    if (promis && suivre()) {
      if (total() < avant && confirmer_chaque_) abaissee = true;
      // A plain move that gave up far less than its plane promised ran
      // along a bending capacity: the next ones lean inwards. An inclined
      // move keeps its inclination: the plain programme would promise
      // again what the capacities' bend takes back (the pier's first
      // search made 22 plain moves, nearly each after an inclined one,
      // promising 5E-4 to 1.7E-2 of the total and giving about 1E-5 of
      // it). The plain programme is solved again where the inclined ones
      // have given all they can, at the certificate.
      if (inclinaison_ == 0.0) inclinaison_ = avant - total() < 0.1 * attendu * avant ? INCLINAISON : 0.0;
      if (!confirmer_chaque_) {
        chemin_.push_back({x_, inclinaison_, liantes_, temoins_});
        // The whole set judges after the first, second, fourth, eighth...
        // move: a refusal costs few moves made in vain.
        ++non_confirmes_;
        if ((non_confirmes_ & (non_confirmes_ - 1)) == 0 && !confirmer(abaissee)) continue;
      } else if (TEMOINS_PAR_ENSEMBLE * temoins_.size() < juge_.taille()) {
        // The move the whole set refused, made again with the whole set
        // judging it, is accepted: where the witnesses are few beside the
        // set, the moves after it are judged on them again, the whole set
        // confirming them as before. Where they are not, judging them
        // spares little of the whole set's judgement, and the whole set
        // goes on judging each move.
        confirmer_chaque_ = false;
        non_confirmes_ = 0;
        depart_ = {x_, inclinaison_, liantes_, temoins_};
      }
      deplacees();
      continue;
    }
    if (juge_.en_panne()) return false;
    if (promis && inclinaison_ == 0.0) {
      // The plain programme's move refused at every fraction of it.
      refus_plan_ = true;
      inclinaison_ = INCLINAISON;
      continue;
    }
    // The inclined programme's move was negligible or refused: the
    // capacities bend less than it leans. It leans ten times less, down
    // to INCLINAISON_MINI, before the polls: along a curved valley (area
    // moved from a box girder's webs to its slabs) the polls alone crawl
    // by a ten-thousandth of the total a move.
    if (resolu && inclinaison_ > INCLINAISON_MINI) {
      inclinaison_ *= 0.1;
      continue;
    }
    // A move the judge refuses though the slopes promised it: the areas
    // may lie at a kink of a capacity, closer than the differences. The
    // slopes are taken again over shorter differences, which see the two
    // sides of the kink apart.
    if (promis && difference_ > PAS_DIFFERENCE_MINI) {
      difference_ *= 0.01;
      continue;
    }
    return true;
  }
  return false;
}

void Recherche::reperer_liantes() {
  fixer(x_);
  const SansTrace silence;
  std::vector<std::size_t> proches;
  for (std::size_t k = 0; k < juge_.taille(); ++k)
    if (!juge_.porte(k, 1.0 + DIM_CAPACITE_LIANTE)) proches.push_back(k);
  // Narrowed while they are many: a set turning about the section has
  // hundreds of near neighbours of its few binding loadings.
  for (double seuil = 0.25 * DIM_CAPACITE_LIANTE; proches.size() > 16 * NB_LIANTES_DEPART && seuil > 1e-6;
       seuil *= 0.25) {
    std::vector<std::size_t> plus_proches;
    for (const std::size_t k : proches)
      if (!juge_.porte(k, 1.0 + seuil)) plus_proches.push_back(k);
    if (plus_proches.size() < NB_LIANTES_DEPART) break;
    proches = std::move(plus_proches);
  }
  std::vector<std::pair<double, std::size_t>> capacites;
  for (const std::size_t k : proches) capacites.emplace_back(capacite(k, 0.5 * DIM_CAPACITE_LIANTE), k);
  std::sort(capacites.begin(), capacites.end());
  std::vector<std::size_t> ordre;
  for (const auto& [c, k] : capacites) {
    ordre.push_back(k);
    if (ordre.size() <= 8 * NB_LIANTES_DEPART) temoin(k);
    if (liantes_.size() < NB_LIANTES_DEPART) liantes_.emplace_back(k, c, x_);
  }
  juge_.prioriser(ordre);
}

void Recherche::heriter_liantes() {
  if (heritees_.empty()) return;
  fixer(x_);
  const SansTrace silence;
  for (const auto& heritee : heritees_) {
    const std::size_t k = heritee.first;
    if (std::none_of(liantes_.begin(), liantes_.end(), [k](const DIM_LIANTE& l) { return l.k == k; }))
      liantes_.emplace_back(k, capacite(k, heritee.second), x_);
  }
}

void Recherche::pentes() {
  const SansTrace silence;
  DIM_PENTES(*this, liantes_, x_, total(), difference_);
}

DIM_PLAN Recherche::plan_en(std::size_t k, double c, const std::vector<double>& y) {
  const SansTrace silence;
  return DIM_PLAN_EN(*this, k, c, y, x_, total(), difference_);
}

bool Recherche::direction(double& attendu) {
  pentes();
  if (juge_.en_panne()) return false;
  const double t = total();
  lignes_ = DIM_LIGNES_PROGRAMME(liantes_, x_, t, DIM_CAPACITE_PRECISION);
  return DIM_DIRECTION_PROGRAMME(lignes_, x_, t, inclinaison_, direction_, attendu);
}

bool Recherche::suivre() {
  const double t = total();
  const std::size_t nv = x_.size();
  const auto point = [&](double p) {
    std::vector<double> y = x_;
    for (std::size_t i = 0; i < nv; ++i) y[i] = std::max(0.0, y[i] + p * direction_[i] * t);
    return y;
  };
  for (const DIM_LIANTE& l : liantes_) temoin(l.k);
  const auto accepte = [&](double p) { return temoins_acceptent(point(p)); };
  const auto en_panne = [&] { return juge_.en_panne(); };
  int coupes = 0;
  for (int essai = 0; essai < 8 && !juge_.en_panne(); ++essai) {
    // The longest step that leaves no area below 0.
    double p_maxi = 4.0;
    for (std::size_t i = 0; i < nv; ++i)
      if (direction_[i] < 0.0) p_maxi = std::min(p_maxi, x_[i] / (-direction_[i] * t));
    const DIM_PAS_ACCEPTE pas = DIM_CHERCHER_PAS(DIM_PAS_LINEAIRE(lignes_, direction_), p_maxi, accepte, en_panne);
    if (juge_.en_panne()) return false;
    if (pas.bas == 0.0) {
      const std::size_t k = juge_.refusee();
      const auto liante =
          std::find_if(liantes_.begin(), liantes_.end(), [k](const DIM_LIANTE& l) { return l.k == k; });
      if (liante != liantes_.end()) {
        // A binding loading whose slopes promised the move refuses its
        // least step: its capacity has a kink at the areas that the
        // differences along each area alone do not see (it falls along
        // the move though it rises along each of its parts). Its plane
        // where the least refused step leads, beyond the kink, joins the
        // programme beside its present one, and the direction is found
        // again.
        if (coupes >= NB_COUPES) return false;
        ++coupes;
        liante->anciens.push_back(plan_en(k, liante->capacite, point(pas.haut)));
        double attendu = 0.0;
        if (!direction(attendu) || attendu <= DIRECTION_NEGLIGEABLE) return false;
        continue;
      }
      // Refused at every step by a witness outside the programme: it
      // enters the programme and the direction is found again.
      fixer(x_);
      liantes_.emplace_back(k, capacite(k, 0.0), x_);
      double attendu = 0.0;
      if (!direction(attendu) || attendu <= DIRECTION_NEGLIGEABLE) return false;
      continue;
    }
    const std::vector<double> y = point(pas.bas);
    if (total(y) > total() - GAIN_NEGLIGEABLE * t) return false;
    fixer(y);
    // The witnesses accepted these areas: the whole set judges them where
    // the descent ends (see `descendre`), or now.
    if (!confirmer_chaque_) {
      x_ = y;
      return true;
    }
    ++appels_;
    if (juge_.accepte()) {
      x_ = y;
      return true;
    }
    if (juge_.en_panne()) return false;
    // Refused by loadings outside the programme: they become witnesses,
    // and a few of them, spread over those refused, enter the programme
    // with their capacities and slopes; the direction is found again.
    std::vector<std::size_t> refusees = juge_.refusees();
    if (refusees.empty()) refusees.push_back(juge_.refusee());
    // A load turning about the section refuses a long move by thousands
    // of its loadings: witnesses spread over them stand for the others
    // (a move they accept is judged by the whole set anyway), so that the
    // witnesses stay few.
    const std::size_t nb_temoins = temoins_.size();
    const std::size_t pas_temoins = std::max<std::size_t>(1, refusees.size() / NB_TEMOINS_AJOUTES);
    for (std::size_t j = 0; j < refusees.size(); j += pas_temoins) temoin(refusees[j]);
    fixer(x_);
    const std::size_t nb_liantes = liantes_.size();
    const std::size_t pas_refusees = std::max<std::size_t>(1, refusees.size() / NB_REFUSEES_AJOUTEES);
    for (std::size_t j = 0; j < refusees.size(); j += pas_refusees) {
      const std::size_t k = refusees[j];
      if (std::none_of(liantes_.begin(), liantes_.end(), [k](const DIM_LIANTE& l) { return l.k == k; }))
        liantes_.emplace_back(k, capacite(k, 0.0), x_);
    }
    // Refused only by loadings the witnesses and the programme already
    // hold: the witnesses judge their raised efforts alone, the whole set
    // also their efforts from the zero plane, which fails here. The
    // direction found again would be the same, and so would its step and
    // its refusal: the move is refused.
    if (temoins_.size() == nb_temoins && liantes_.size() == nb_liantes) return false;
    double attendu = 0.0;
    if (!direction(attendu) || attendu <= DIRECTION_NEGLIGEABLE) return false;
  }
  return false;
}

}  // namespace kvo::recherche
