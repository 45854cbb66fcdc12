// The search of design_search.h as one run: the state a search keeps
// between its phases (the areas, the binding loadings and their planes, the
// witnesses, the descent's path, the certificate taken) and its phases,
// whose strategy the units beside it hold: design_search_descent.cpp (the
// programme's moves and their line search, the binding loadings, the
// valley's far ends) and design_search_certificate.cpp (the polls, the
// certificate, the planes' least, the set's bound). design_search.cpp runs
// it and searches the valley; the verdicts the witnesses gave are its
// memory (DIM_VERDICTS_TEMOINS).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/optimiser/design_capacity.h"
#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_judge.h"
#include "engine/optimiser/design_polls.h"
#include "engine/optimiser/design_programme.h"
#include "engine/optimiser/design_search.h"
#include "engine/optimiser/design_slopes.h"
#include "engine/optimiser/design_edge_slopes.h"
#include "engine/store/zone.h"

namespace kvo::recherche {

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
// The loadings of the set for each witness above which the descent judges
// its moves on the witnesses again once the whole set accepted the move it
// had refused (see `descendre`).
constexpr std::size_t TEMOINS_PAR_ENSEMBLE = 4;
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
inline double LOC_VALEUR(const DIM_CONTEXTE& d, std::size_t k) {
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
  bool chercher(bool& abaissee, double& ecart, bool descente_seule = false);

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
  void heriter(const Recherche& certifiee);

  // The current areas set on the zones again.
  void retablir() { fixer(x_); }

  // The far ends of the valley of nearly equal totals about the present
  // areas (see design_valley.h), from the binding capacities' planes taken
  // afresh; the zones keep the present areas.
  std::vector<std::vector<double>> bouts_de_vallee();
  const std::vector<double>& aires() const { return x_; }
  // The variables the areas are of, numbered from 1 (each the variable of
  // one zone), in the order of `aires`.
  const std::vector<std::int32_t>& numeros() const { return numeros_; }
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
  // then makes the move it refused and meets that refusal as before; once
  // the whole set accepts a move so made, and where the set holds more
  // than TEMOINS_PAR_ENSEMBLE loadings a witness, the moves after it are
  // judged on the witnesses again: a confined column under a thousand random
  // loadings, kept judging each move whole after the first refusal, spent
  // 0.82 G of its 2.6 G instructions judging its 29 later moves. Areas the
  // search keeps are always accepted whole.
  bool descendre(bool& abaissee);

  // The areas of the moves made on the witnesses alone judged by the whole
  // set, as `descendre` says: true where it accepts the last of them (or
  // there were none); false, the search back at the last it accepts, where
  // it refuses one.
  bool confirmer(bool& abaissee);

  // The descent itself, each move judged by the whole set where
  // `confirmer_chaque_` holds, by the witnesses alone otherwise.
  bool descendre_sur_temoins(bool& abaissee);

  // A descent from the valley about certified areas (see `partir_de`): true
  // where the plain programme of its loadings at the present areas gives
  // up no more than the certificate's amount below the present total, or
  // below the certified one: all a descent could still find the programme
  // that certifies areas covers.
  bool programme_certifie();

  // The polls, at the areas where the descent ends: those of the
  // certificate's amount while they find a move, then those of smaller
  // amounts, which lower the total further where a capacity's kink is
  // closer than the slopes can see. True when the former moved the areas:
  // the descent is to go on.
  bool sonder(bool& abaissee);

  // True when a poll of the certificate's amount moved the areas; the
  // polls are made again from the areas each reaches.
  bool sonder_au_certificat();

  // The polls of smaller amounts (AFFINAGES), NB_AFFINAGES moves at most
  // each time the descent ends: true when they moved the areas.
  bool affiner(bool& abaissee);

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
  bool certifier(bool& abaissee, double& ecart);

  enum class Plans { RIEN, CERTIFIEE, ABAISSEE };

  // The binding loadings' own least over the strain planes about their
  // planes at the present areas (design_plane_least.h). Each is a lower
  // bound of the total about the present areas: where the largest of them
  // comes within the certificate's amount of it, the areas are certified
  // (PLANS). Where the set is one loading, a lower least is a design of the
  // set: its areas, raised by the judge's precision, replace the present
  // ones where the judge accepts them (ABAISSEE); where it does not, `ecart`
  // is the gap that design shows. Otherwise RIEN, `ecart` unchanged.
  Plans par_les_plans(double& ecart);

  // True where the total meets the set's lower bound to within the
  // certificate's amount: no areas the judge accepts can total less by more
  // than that, whatever the polls or the programme would find. The judge
  // accepts areas lowered by its tolerance (DIM_ABAISSEMENT_JUGE times the
  // precision) below those that carry the efforts exactly, so the bound of
  // what it accepts is the set's bound lowered by that much (a column under
  // tension and bending certified at 27.477474 cm2 within 1E-4 of the set's
  // bound had areas 1.035E-4 lower accepted).
  bool borne_atteinte() const;

  // True with the certificate taken where the total meets the set's lower
  // bound (`borne_atteinte`): the search ends there, at once, before its
  // smaller polls and its valley, whose moves could only lower the total
  // within the certificate's amount (a pure tension on two zones descended
  // from 8E-5 to 1.7E-5 above its bound, |N| / fyd, at half the design's
  // integrations).
  bool a_la_borne();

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
  void reperer_liantes();

  // The loadings that bound where a descent from the valley started from
  // (`partir_de`) join the programme, but for those it holds already.
  void heriter_liantes();

  // The capacities of the programme's loadings and their planes at the
  // present areas (see design_slopes.h).
  void pentes();

  // The plane of loading k at the areas y: its capacity there (sought
  // about c) and its slopes, taken as `pentes` takes them. The zones keep
  // the present areas.
  DIM_PLAN plan_en(std::size_t k, double c, const std::vector<double>& y);

  // The programme of the binding loadings at the present areas (see
  // design_programme.h), under the present inclination: sets the direction
  // and `attendu`, the fraction of the total its move gives up; false when
  // the solver fails or the judge failed.
  bool direction(double& attendu);

  // Moves along the direction: the line search of design_programme.h on
  // the witnesses (the programme's loadings among them), then the whole
  // set judges the step found. A loading outside the programme that
  // refuses it enters the programme and the direction is found again.
  // True when the areas were lowered.
  bool suivre();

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
  // The whole set judges each move of the descent: from the areas it
  // accepted last, where it refused those a descent on the witnesses
  // ended at, until it accepts a move (for good where the witnesses are
  // many beside the set).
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

}  // namespace kvo::recherche
