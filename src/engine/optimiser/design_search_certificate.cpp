// The search's end (design_search_run.h): the run of its phases, the
// polls, the certificate, the binding loadings' least over their strain
// planes, and the set's lower bound.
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

bool Recherche::chercher(bool& abaissee, double& ecart, bool descente_seule) {
  ecart = 0.0;
  certificat_ = {};
  if (total() <= 0.0) {
    certificat_.preuve = DIM_PREUVE::MINIMUMS;
    return true;
  }
  if (a_la_borne()) return true;
  sans_preuve_ = juge_.refus_sans_preuve();
  reperer_liantes();
  heriter_liantes();
  // The descent, the polls, the certificate: a move that the polls or
  // the certificate find sends the search back to the descent.
  while (descendre(abaissee) && !descente_seule) {
    if (sonder(abaissee)) continue;
    if (juge_.en_panne() || certifier(abaissee, ecart)) break;
  }
  // A certificate resting on refusals at these areas holds only where the
  // judge proved each one (DIM_JUGE::refus_sans_preuve).
  if (certificat_.pris() && certificat_.preuve != DIM_PREUVE::BORNE && certificat_.preuve != DIM_PREUVE::MINIMUMS &&
      juge_.refus_sans_preuve() != sans_preuve_)
    certificat_ = {};
  retablir();
  return certificat_.pris();
}

bool Recherche::programme_certifie() {
  if (!(total_certifie_ > 0.0)) return false;
  const double t = total();
  const double inclinaison = std::exchange(inclinaison_, 0.0);
  double attendu = 0.0;
  const bool resolu = direction(attendu);
  inclinaison_ = inclinaison;
  return !juge_.en_panne() && resolu &&
         t * (1.0 - attendu) >= std::min(t, total_certifie_) * (1.0 - ECART_CERTIFICAT);
}

bool Recherche::sonder(bool& abaissee) {
  if (sonder_au_certificat()) {
    abaissee = true;
    deplacees();
    return true;
  }
  if (juge_.en_panne()) return false;
  sondee_ = true;
  affinages_ = 0;
  if (affiner(abaissee)) deplacees();
  return false;
}

bool Recherche::sonder_au_certificat() {
  bool deplacee = false;
  while (!juge_.en_panne() && appels_ < NB_APPELS_MAXI &&
         DIM_SONDER(x_, minimum_, ECART_CERTIFICAT * total(), *this))
    deplacee = true;
  return deplacee && !juge_.en_panne();
}

bool Recherche::affiner(bool& abaissee) {
  bool deplacee = false;
  for (const double f : AFFINAGES)
    while (affinages_ < NB_AFFINAGES && !juge_.en_panne() && appels_ < NB_APPELS_MAXI && !borne_atteinte() &&
           DIM_SONDER(x_, minimum_, f * total(), *this)) {
      ++affinages_;
      deplacee = true;
      abaissee = true;
    }
  return deplacee && !juge_.en_panne();
}

bool Recherche::certifier(bool& abaissee, double& ecart) {
  certificat_ = {};
  if (a_la_borne()) return true;
  if (!sondee_) {
    if (sonder_au_certificat()) {
      abaissee = true;
      deplacees();
      return false;
    }
    if (juge_.en_panne()) return true;
  }
  if (inclinaison_ != 0.0 || !programme_.connu) {
    inclinaison_ = 0.0;
    double attendu = 0.0;
    const bool resolu = direction(attendu);
    programme_ = {true, resolu, attendu};
    if (resolu && attendu > ECART_CERTIFICAT && !refus_plan_) return false;
  }
  if (programme_.resolu) {
    ecart = programme_.attendu;
    if (programme_.attendu <= ECART_CERTIFICAT) {
      certificat_ = {DIM_PREUVE::PROGRAMME, programme_.attendu};
    } else if (refus_plan_ && attendu_incline_ >= 0.0 && attendu_incline_ <= ECART_CERTIFICAT) {
      certificat_ = {DIM_PREUVE::INCLINEE, attendu_incline_};
    }
  }
  if (juge_.en_panne()) return true;
  // The programme over the areas promises a gain the judge refuses (a
  // kink of a capacity): the binding loadings' own least over their
  // strain planes tells whether there is one. A single loading's least
  // over its planes is sought even where the programme certified the
  // areas: the differences of its slopes can miss a gain of a few
  // ten-thousandths that a plane nearby shows (a T beam certified 2.5E-4
  // above the least the polls of single zones and pairs reach).
  if (certificat_.pris() && juge_.taille() != 1) return true;
  switch (par_les_plans(ecart)) {
    case Plans::CERTIFIEE:
    case Plans::RIEN:
      return true;
    case Plans::ABAISSEE:
      abaissee = true;
      deplacees();
      return false;
  }
  return true;
}

Recherche::Plans Recherche::par_les_plans(double& ecart) {
  const double t = total();
  if (numeros_.size() < 3 || numeros_.size() > DIM_NB_VARIABLES_PLANS_MAXI || !(t > 0.0)) return Plans::RIEN;
  // Every designable zone weighed with some area, so that the weighing
  // checks its strains against its law's bounds.
  std::vector<double> y = x_;
  for (double& v : y) v = std::max(v, 1.0e-9 * t);
  fixer(y);
  const SansTrace silence;
  double borne = 0.0;
  DIM_MOINDRE_PLANS plus_bas;
  plus_bas.total = std::numeric_limits<double>::infinity();
  std::vector<std::size_t> sollicitations;
  for (const DIM_LIANTE& l : liantes_) sollicitations.push_back(l.k);
  if (juge_.taille() == 1) sollicitations = {0};
  for (const std::size_t k : sollicitations) {
    PlanPese plan;
    if (!juge_.porte_exactement(k, 1.0, &plan)) continue;
    DIM_MOINDRE_PLANS m;
    if (!DIM_MOINDRE_AIRE_PLANS(juge_, k, numeros_, plan.plan, m)) break;
    if (!m.trouvee) continue;
    borne = std::max(borne, m.total);
    if (m.total < plus_bas.total) plus_bas = m;
  }
  fixer(x_);
  if (juge_.en_panne()) return Plans::RIEN;
  if (borne > 0.0 && borne >= t * (1.0 - ECART_CERTIFICAT)) {
    if (!certificat_.pris()) certificat_ = {DIM_PREUVE::PLANS, std::max(0.0, t / borne - 1.0)};
    return Plans::CERTIFIEE;
  }
  if (juge_.taille() != 1 || !plus_bas.trouvee) return Plans::RIEN;
  std::vector<double> w = plus_bas.aires;
  const double marge = 1.0 + DIM_ABAISSEMENT_JUGE * engine().PAR_PRECISION;
  for (double& v : w) v *= marge;
  // Certified areas give way only to a gain the certificate would not
  // cover.
  if (total(w) < t * (1.0 - (certificat_.pris() ? 0.5 * ECART_CERTIFICAT : GAIN_NEGLIGEABLE))) {
    fixer(w);
    ++appels_;
    if (juge_.accepte()) {
      x_ = w;
      certificat_ = {};
      return Plans::ABAISSEE;
    }
    fixer(x_);
  }
  if (!certificat_.pris()) ecart = std::max(0.0, 1.0 - plus_bas.total / t);
  return Plans::RIEN;
}

bool Recherche::borne_atteinte() const {
  const double acceptee = borne_ * (1.0 - DIM_ABAISSEMENT_JUGE * engine().PAR_PRECISION);
  return borne_ > 0.0 && total() <= acceptee * (1.0 + ECART_CERTIFICAT);
}

bool Recherche::a_la_borne() {
  if (!borne_atteinte()) return false;
  certificat_ = {DIM_PREUVE::BORNE, std::max(0.0, total() / borne_ - 1.0)};
  return true;
}

}  // namespace kvo::recherche
