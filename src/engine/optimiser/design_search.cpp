#include "engine/optimiser/design_search.h"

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

// The fraction of the total area that no move may be able to give up at
// certified areas.
constexpr double ECART_CERTIFICAT = 1.0e-4;
// The fraction of the total below which a move along the programme's
// direction is not worth another one: the search goes on past the
// certificate's amount, so that its total is the least to well within it.
constexpr double GAIN_NEGLIGEABLE = 1.0e-7;
// The rate of the programme's direction (the fraction of the total its
// move gives up per unit of move) below which it is not followed: the
// areas are then the least to within the rounding of the capacities.
constexpr double DIRECTION_NEGLIGEABLE = 2.0e-6;
// The fraction of the total within which two totals are the same but for
// the rounding of their sums: a descent of the valley that ends no lower
// than that below the total found ends at it (a box girder's efforts times
// 1E-9: a far end's descent 4.5E-14 of the total below it, and a full
// search again, two fifths of the design's time, that found the same total).
constexpr double ARRONDI_TOTAL = 1.0e-12;
// The judge's calls a search may make: far more than a search of a few
// variables needs, a bound on one of many variables.
constexpr std::int64_t NB_APPELS_MAXI = 20000;
// The programmes of the binding loadings a search may solve.
constexpr int NB_DIRECTIONS_MAXI = 200;
// At most so many binding loadings enter the programme at first (the least
// capacities), more when the judge refuses a move for one outside it.
constexpr std::size_t NB_LIANTES_DEPART = 8;
// The loadings refused by a move that enter the programme at once, and
// that become witnesses (judged before the whole set).
constexpr std::size_t NB_REFUSEES_AJOUTEES = 4;
constexpr std::size_t NB_TEMOINS_AJOUTES = 32;
// The difference of area, as a fraction of the total, by which the slopes
// of the capacities are taken.
constexpr double PAS_DIFFERENCE = 1.0e-4;
constexpr double PAS_DIFFERENCE_MINI = 1.0e-7;
// The rise of every binding capacity asked per unit of move (in units of
// the total) where capacities bend, at first and at least.
constexpr double INCLINAISON = 0.2;
constexpr double INCLINAISON_MINI = 2.0e-4;
// The amounts of the polls that lower certified areas further, as
// fractions of the total, and the moves they may make. They run only where
// the set's lower bound does not certify the total yet: below the
// certificate's amount above that bound no areas total less by more than
// it, and the search stops there.
constexpr std::array<double, 2> AFFINAGES = {1.0e-5, 1.0e-6};
constexpr int NB_AFFINAGES = 24;
// The planes beyond a kink that a move may add to the programme, where a
// binding loading refuses the least step its slopes promised.
constexpr int NB_COUPES = 4;
// The area of variable k (from 0) above its minimum, read on its zone.
double LOC_VALEUR(const DIM_CONTEXTE& d, std::size_t k) {
  const std::int32_t r = d.GLOB_RANGS_ZONES_VARS[2 * k];
  const GBD_ZONE& zone = *d.GLOB_PT_ZONES[static_cast<std::size_t>(r - 1)];
  return GBD_ZONE_C_REMPLISSAGE(zone) * d.GLOB_SURFACES[static_cast<std::size_t>(r - 1)] - d.GLOB_SECT_MIN_VARS[k];
}


// The search over the variables' areas x (above their minimums).
class Recherche final : private DIM_JUGEMENT_SONDE, private DIM_CAPACITES_PENTES {
 public:
  // The coordinates are the variables of one zone: every designable zone
  // has one, and a variable shared by two mirrored zones only adds to their
  // coefficients, which these variables read and set whole. `borne` is the
  // set's lower bound of the total (design_bound.h; 0 where none).
  Recherche(DIM_JUGE& juge, DIM_VERDICTS_TEMOINS& verdicts, double borne)
      : juge_(juge), verdicts_(verdicts), d_(dim_contexte()), borne_(borne) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(d_.GLOB_NB_VARS); ++k) {
      if (d_.GLOB_SYM_VARS[k] != 1) continue;
      variables_.push_back(k);
      numeros_.push_back(static_cast<std::int32_t>(k + 1));
      x_.push_back(std::max(0.0, LOC_VALEUR(d_, k)));
      minimum_ += d_.GLOB_SECT_MIN_VARS[k];
    }
  }

  double total() const { return total(x_); }
  double total(const std::vector<double>& y) const {
    double t = minimum_;
    for (const double v : y) t += v;
    return t;
  }

  // The areas lowered by the programme's moves and the polls, then
  // certified least (see design_search.h): true with the certificate taken
  // (`certificat()` says what it checked). False when the search stops
  // first: on the limits of its calls, on a programme the solver fails, or
  // on areas that the certificate cannot show to be the least (`ecart` then
  // the gain the programme still expects, as a fraction of the total, or 0
  // when it knows none).
  //
  // With `descente_seule`, only the programme's moves are made, and the
  // search stops uncertified where the polls would begin: a quick descent
  // that tells where the full search is worth running.
  bool chercher(bool& abaissee, double& ecart, bool descente_seule = false) {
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

  // What the certificate of the present areas checked (none taken yet:
  // AUCUNE).
  const DIM_CERTIFICAT& certificat() const { return certificat_; }

  // A descent from the valley about `certifiee`'s areas (see
  // LOC_DESCENDRE_LA_VALLEE), made before `chercher`: beside the loadings
  // nearest to binding at the present areas, its programme holds those
  // that bound at `certifiee`'s, which hold the valley (its directions
  // leave their capacities unchanged), their capacities and planes taken
  // afresh here, and its witnesses are `certifiee`'s too. Where those areas
  // are certified, the descent stops where the plain programme of its
  // loadings promises no total lower than the present one, or than the
  // certified one, by more than the certificate's amount: the programme
  // that certifies areas shows no more to find (see `programme_certifie`).
  void partir_de(const Recherche& certifiee) {
    heritees_.clear();
    for (const DIM_LIANTE& l : certifiee.liantes_) heritees_.emplace_back(l.k, l.capacite);
    total_certifie_ = certifiee.certificat().pris() ? certifiee.total() : 0.0;
    temoins_ = certifiee.temoins_;
  }

  // True when the present areas total less than `certifiee`'s, certified,
  // by no more than the certificate's amount: the least below which that
  // certificate shows no total lies below the present total too, and
  // nearer.
  bool sous_le_certificat_de(const Recherche& certifiee) const {
    const DIM_CERTIFICAT& c = certifiee.certificat();
    const double t = certifiee.total();
    return c.pris() && c.preuve != DIM_PREUVE::MINIMUMS && total() < t && total() >= t * (1.0 - ECART_CERTIFICAT);
  }

  // The certificate of `certifiee`'s areas carried to the present ones,
  // under it (`sous_le_certificat_de`): its amount, a programme's or a
  // bound's, taken against the present total.
  void heriter(const Recherche& certifiee) {
    const DIM_CERTIFICAT& c = certifiee.certificat();
    const double t = certifiee.total();
    const double u = total();
    certificat_ = c;
    if (c.preuve == DIM_PREUVE::PROGRAMME || c.preuve == DIM_PREUVE::INCLINEE)
      certificat_.attendu = std::max(0.0, 1.0 - t * (1.0 - c.attendu) / u);
    else
      certificat_.attendu = std::max(0.0, u * (1.0 + c.attendu) / t - 1.0);
  }

  // The current areas set on the zones again.
  void retablir() { fixer(x_); }

  // The far ends of the valley of nearly equal totals about the present
  // areas (see design_valley.h), from the binding capacities' planes taken
  // afresh; the zones keep the present areas.
  std::vector<std::vector<double>> bouts_de_vallee() {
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
  const std::vector<double>& aires() const { return x_; }
  // Whether the search stopped on the limits of its calls or programmes.
  bool epuisee() const { return tours_ >= NB_DIRECTIONS_MAXI || appels_ >= NB_APPELS_MAXI; }
  // The areas `y` set on the zones (a search then reads them).
  void placer(const std::vector<double>& y) { fixer(y); }

 private:
  // The programme's last outcome at the present areas, under the present
  // inclination.
  struct Programme {
    bool connu = false;  // false once the areas moved, or none was solved
    bool resolu = false;
    double attendu = 0.0;
  };

  // One more round of the search (a programme solved, or polls made at its
  // areas): false at the search's limits or once the judge failed.
  bool nouveau_tour() {
    if (tours_ >= NB_DIRECTIONS_MAXI || appels_ >= NB_APPELS_MAXI || juge_.en_panne()) return false;
    ++tours_;
    return true;
  }

  // The areas moved: what was known at the areas before is forgotten.
  void deplacees() {
    sans_preuve_ = juge_.refus_sans_preuve();
    sondee_ = false;
    refus_plan_ = false;
    attendu_incline_ = -1.0;
    difference_ = PAS_DIFFERENCE;
    programme_ = {};
  }

  // The descent: moves along the programme's directions until it sees no
  // gain worth a move, or its move is refused at every inclination and
  // difference. True when the polls are to follow; false when the search
  // stops, at its limits or with every area at its minimum (the concrete
  // alone carries the set: no area can give up more, the certificate is
  // taken so).
  //
  // The programme's moves are judged on the witnesses (the binding
  // loadings and those that refused a move), and the whole set judges the
  // areas after the first, second, fourth, eighth... move and where the
  // descent ends, not after each move: along a descent of a set of a
  // thousand loadings, the whole set accepted each of some fifteen moves
  // that its two binding loadings accepted, and judging it cost most of the
  // search. Where the whole set refuses the areas, it judges those of each
  // move since it last accepted, in turn, as it would have after each: the
  // search goes back to the last areas it accepts, with the inclination,
  // the programme's loadings and the witnesses it had there, and the
  // descent goes on from there with the whole set judging each move, which
  // then makes the move it refused and meets that refusal as before. Areas
  // the search keeps are always accepted whole.
  bool descendre(bool& abaissee) {
    chemin_.clear();
    non_confirmes_ = 0;
    if (!confirmer_chaque_) depart_ = {x_, inclinaison_, liantes_, temoins_};
    for (;;) {
      const bool suite = descendre_sur_temoins(abaissee);
      if (juge_.en_panne()) return false;
      if (confirmer(abaissee)) return suite;
    }
  }

  // The areas of the moves made on the witnesses alone judged by the whole
  // set, as `descendre` says: true where it accepts the last of them (or
  // there were none); false, the search back at the last it accepts, where
  // it refuses one.
  bool confirmer(bool& abaissee) {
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

  // The descent itself, each move judged by the whole set where
  // `confirmer_chaque_` holds, by the witnesses alone otherwise.
  bool descendre_sur_temoins(bool& abaissee) {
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

  // A descent from the valley about certified areas (see `partir_de`): true
  // where the plain programme of its loadings at the present areas gives
  // up no more than the certificate's amount below the present total, or
  // below the certified one: all a descent could still find the programme
  // that certifies areas covers.
  bool programme_certifie() {
    if (!(total_certifie_ > 0.0)) return false;
    const double t = total();
    const double inclinaison = std::exchange(inclinaison_, 0.0);
    double attendu = 0.0;
    const bool resolu = direction(attendu);
    inclinaison_ = inclinaison;
    return !juge_.en_panne() && resolu &&
           t * (1.0 - attendu) >= std::min(t, total_certifie_) * (1.0 - ECART_CERTIFICAT);
  }

  // The polls, at the areas where the descent ends: those of the
  // certificate's amount while they find a move, then those of smaller
  // amounts, which lower the total further where a capacity's kink is
  // closer than the slopes can see. True when the former moved the areas:
  // the descent is to go on.
  bool sonder(bool& abaissee) {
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

  // True when a poll of the certificate's amount moved the areas; the
  // polls are made again from the areas each reaches.
  bool sonder_au_certificat() {
    bool deplacee = false;
    while (!juge_.en_panne() && appels_ < NB_APPELS_MAXI &&
           DIM_SONDER(x_, minimum_, ECART_CERTIFICAT * total(), *this))
      deplacee = true;
    return deplacee && !juge_.en_panne();
  }

  // The polls of smaller amounts (AFFINAGES), NB_AFFINAGES moves at most
  // each time the descent ends: true when they moved the areas.
  bool affiner(bool& abaissee) {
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

  // The certificate, taken once, at the areas where the search ends: the
  // judge accepted them (every area the search keeps was accepted by the
  // whole set); no poll of the certificate's amount finds a move (polled
  // here unless the polls found nothing at these very areas); and the
  // plain programme gives up less than that amount, or, where the
  // capacities bend, the inclined programme does and the judge refused
  // every fraction of the plain programme's move. True when the search
  // ends here, `certificat_` saying what was checked (AUCUNE when the
  // areas are not certified, `ecart` then the gain the programme expects,
  // 0 when none is known); false when a poll or the plain programme found
  // a move, which the descent is to follow.
  bool certifier(bool& abaissee, double& ecart) {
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

  enum class Plans { RIEN, CERTIFIEE, ABAISSEE };

  // The binding loadings' own least over the strain planes about their
  // planes at the present areas (design_plane_least.h). Each is a lower
  // bound of the total about the present areas: where the largest of them
  // comes within the certificate's amount of it, the areas are certified
  // (PLANS). Where the set is one loading, a lower least is a design of the
  // set: its areas, raised by the judge's precision, replace the present
  // ones where the judge accepts them (ABAISSEE); where it does not, `ecart`
  // is the gap that design shows. Otherwise RIEN, `ecart` unchanged.
  Plans par_les_plans(double& ecart) {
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

  // True where the total meets the set's lower bound to within the
  // certificate's amount: no areas the judge accepts can total less by more
  // than that, whatever the polls or the programme would find. The judge
  // accepts areas lowered by its tolerance (DIM_ABAISSEMENT_JUGE times the
  // precision) below those that carry the efforts exactly, so the bound of
  // what it accepts is the set's bound lowered by that much (a column under
  // tension and bending certified at 27.477474 cm2 within 1E-4 of the set's
  // bound had areas 1.035E-4 lower accepted).
  bool borne_atteinte() const {
    const double acceptee = borne_ * (1.0 - DIM_ABAISSEMENT_JUGE * engine().PAR_PRECISION);
    return borne_ > 0.0 && total() <= acceptee * (1.0 + ECART_CERTIFICAT);
  }

  // True with the certificate taken where the total meets the set's lower
  // bound (`borne_atteinte`): the search ends there, at once, before its
  // smaller polls and its valley, whose moves could only lower the total
  // within the certificate's amount (a pure tension on two zones descended
  // from 8E-5 to 1.7E-5 above its bound, |N| / fyd, at half the design's
  // integrations).
  bool a_la_borne() {
    if (!borne_atteinte()) return false;
    certificat_ = {DIM_PREUVE::BORNE, std::max(0.0, total() / borne_ - 1.0)};
    return true;
  }

  // Loading k's capacity at the areas set on the zones (see
  // design_capacity.h), sought about `guess`.
  double capacite(std::size_t k, double guess) override { return DIM_CAPACITE(juge_, k, guess); }
  // Loading k's slopes at its edge (design_edge_slopes.h), at the areas y
  // the zones hold: at the first difference only, the shorter ones being
  // taken where a move the slopes promised was refused, to see a kink
  // closer than the edge's bounds show.
  bool pentes_au_bord(std::size_t k, double c, const std::vector<double>& y, double t, std::vector<double>& hausse,
                      std::vector<double>& baisse) override {
    if (difference_ != PAS_DIFFERENCE || !(c > -0.5) || !(c < DIM_CAPACITE_MAXI)) return false;
    return DIM_PENTES_BORD(juge_, k, c, numeros_, y, t, hausse, baisse);
  }
  // The loadings whose capacity at the present areas is below
  // DIM_CAPACITE_LIANTE, the NB_LIANTES_DEPART least of them in the programme;
  // all of them judged first.
  void reperer_liantes() {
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

  // The loadings that bound where a descent from the valley started from
  // (`partir_de`) join the programme, but for those it holds already.
  void heriter_liantes() {
    if (heritees_.empty()) return;
    fixer(x_);
    const SansTrace silence;
    for (const auto& heritee : heritees_) {
      const std::size_t k = heritee.first;
      if (std::none_of(liantes_.begin(), liantes_.end(), [k](const DIM_LIANTE& l) { return l.k == k; }))
        liantes_.emplace_back(k, capacite(k, heritee.second), x_);
    }
  }

  // The capacities of the programme's loadings and their planes at the
  // present areas (see design_slopes.h).
  void pentes() {
    const SansTrace silence;
    DIM_PENTES(*this, liantes_, x_, total(), difference_);
  }

  // The plane of loading k at the areas y: its capacity there (sought
  // about c) and its slopes, taken as `pentes` takes them. The zones keep
  // the present areas.
  DIM_PLAN plan_en(std::size_t k, double c, const std::vector<double>& y) {
    const SansTrace silence;
    return DIM_PLAN_EN(*this, k, c, y, x_, total(), difference_);
  }

  // The programme of the binding loadings at the present areas (see
  // design_programme.h), under the present inclination: sets the direction
  // and `attendu`, the fraction of the total its move gives up; false when
  // the solver fails or the judge failed.
  bool direction(double& attendu) {
    pentes();
    if (juge_.en_panne()) return false;
    const double t = total();
    lignes_ = DIM_LIGNES_PROGRAMME(liantes_, x_, t, DIM_CAPACITE_PRECISION);
    return DIM_DIRECTION_PROGRAMME(lignes_, x_, t, inclinaison_, direction_, attendu);
  }

  // Moves along the direction: the line search of design_programme.h on
  // the witnesses (the programme's loadings among them), then the whole
  // set judges the step found. A loading outside the programme that
  // refuses it enters the programme and the direction is found again.
  // True when the areas were lowered.
  bool suivre() {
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

  // The judge as the polls ask it (design_polls.h): every judgement counts
  // among the search's calls.
  bool temoins_acceptent(const std::vector<double>& y) override {
    fixer(y);
    ++appels_;
    return verdicts_.acceptent(juge_, y, temoins_);
  }
  bool tous_acceptent() override {
    ++appels_;
    if (juge_.accepte()) return true;
    temoin(juge_.refusee());
    return false;
  }
  void remettre(const std::vector<double>& y) override { fixer(y); }
  bool en_panne() const override { return juge_.en_panne(); }
  bool epuise() const override { return juge_.en_panne() || appels_ >= NB_APPELS_MAXI; }

  // Loading k made a witness.
  void temoin(std::size_t k) {
    if (std::find(temoins_.begin(), temoins_.end(), k) == temoins_.end()) temoins_.push_back(k);
  }
  void fixer(const std::vector<double>& y) override {
    for (std::size_t i = 0; i < y.size(); ++i) {
      const std::size_t k = variables_[i];
      const std::int32_t r = d_.GLOB_RANGS_ZONES_VARS[2 * k];
      GBD_ZONE& zone = *d_.GLOB_PT_ZONES[static_cast<std::size_t>(r - 1)];
      GBD_ZONE_FIXER_C_REMPLISSAGE(
          zone, std::max(0.0, (y[i] + d_.GLOB_SECT_MIN_VARS[k]) / d_.GLOB_SURFACES[static_cast<std::size_t>(r - 1)]));
    }
    juge_.perimer();
  }

  DIM_JUGE& juge_;
  DIM_VERDICTS_TEMOINS& verdicts_;
  DIM_CONTEXTE& d_;
  std::vector<std::size_t> variables_;  // the variables of one zone (from 0)
  std::vector<std::int32_t> numeros_;   // the same, numbered from 1
  std::vector<double> x_;
  std::vector<double> direction_;
  std::vector<DIM_LIANTE> liantes_;
  // The programme's rows of the last direction: views of the planes.
  std::vector<DIM_LIGNE_PROGRAMME> lignes_;
  // The loadings that bound or refused a move so far: moves are judged on
  // them before the whole set.
  std::vector<std::size_t> temoins_;
  double difference_ = PAS_DIFFERENCE;  // the present difference of area, a fraction of the total
  double inclinaison_ = 0.0;            // the rise of capacity asked per unit of move
  // Known at the present areas: the polls of the certificate's amount
  // found nothing, the plain programme's move refused by the judge at every
  // fraction of it, the inclined programme's rate (negative when not
  // found), the programme's last outcome.
  bool sondee_ = false;
  // The judge's count of refusals without proof when the areas last moved.
  std::uint64_t sans_preuve_ = 0;
  bool refus_plan_ = false;
  // The whole set judges each move of the descent (once it refused the
  // areas a descent on the witnesses ended at).
  bool confirmer_chaque_ = false;
  // The areas after each move of the descent on the witnesses, not yet
  // judged by the whole set, with the inclination, the programme's
  // loadings and the witnesses the search had there.
  struct Pas {
    std::vector<double> aires;
    double inclinaison;
    std::vector<DIM_LIANTE> liantes;
    std::vector<std::size_t> temoins;
  };
  std::vector<Pas> chemin_;
  Pas depart_;  // the areas the whole set accepted last, and the state there
  std::size_t non_confirmes_ = 0;  // the moves made on the witnesses alone
  double attendu_incline_ = -1.0;
  Programme programme_;
  DIM_CERTIFICAT certificat_;
  double minimum_ = 0.0;
  double borne_ = 0.0;
  // A descent from the valley about areas searched before (`partir_de`):
  // the loadings that bound there with their capacities, and the total
  // there where it was certified (0 otherwise).
  std::vector<std::pair<std::size_t, double>> heritees_;
  double total_certifie_ = 0.0;
  std::int64_t appels_ = 0;
  int tours_ = 0;
  int affinages_ = 0;  // the moves of the smaller polls since the descent last ended
};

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
    if (relance_certifiee && relance->total() < recherche->total() * (1.0 - GAIN_NEGLIGEABLE)) {
      recherche = std::move(relance);
      abaissee = true;
      break;
    }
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
  const std::string tete = "           ==> Aires certifiees minimales : acceptees par le controle, ";
  switch (c.preuve) {
    case DIM_PREUVE::MINIMUMS:
      return tete + "toutes a leur minimum";
    case DIM_PREUVE::PROGRAMME:
      return tete + "ni sondage ni programme des sollicitations liantes n abaisse l aire totale de 1E-4";
    case DIM_PREUVE::INCLINEE:
      return tete + "ni sondage ni programme incline n abaisse l aire totale de 1E-4, deplacement du programme "
                    "refuse par le controle";
    case DIM_PREUVE::BORNE:
      return tete + "aire totale a moins de 1E-4 de sa borne inferieure";
    case DIM_PREUVE::PLANS:
      return tete + "aire totale a moins de 1E-4 de la moindre aire des sollicitations liantes sur leurs deformees";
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
    certifiee = true;
    if (recherche->total() > avant * (1.0 - 0.5 * ECART_CERTIFICAT)) break;
  }
  if (!certifiee) {
    r.ecart = ecart;
    r.raison = ecart > 0.0 ? "aire totale non certifiee minimale : ecart estime " +
                                 fmt::list_double(100.0 * ecart) + " % de l aire totale"
                           : "aire totale non certifiee minimale : ecart inconnu";
    return r;
  }
  r.issue = abaissee ? DIM_RECHERCHE::ABAISSEE : DIM_RECHERCHE::INUTILE;
  r.certificat = recherche->certificat();
  return r;
}

}  // namespace kvo
