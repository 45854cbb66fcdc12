// The least total area of the design's variables found with the control
// pass as the only judge, and certified. Used once, where the design ends:
// it confirms the methods' areas or lowers them, over every loading of the
// request, and says when it cannot show them to be the least.
//
// The judge solicits every loading of the request from the zero plane with
// strict law bounds under the zones' current coefficients, as the control
// pass does, silently: each loading's efforts raised by the equilibrium's
// precision (so that no area ends below its least by that precision), or,
// where those are refused, the efforts themselves at the designable zones'
// areas lowered by twice the precision (the tolerance taken on the areas,
// where the steel carries a small part of an effort), and,
// when the whole set judges, the efforts themselves too, as a
// justification solicits them. The capacity of a loading at the present areas is the
// fraction t by which its efforts may grow, (1 + t) times them, and still be
// judged balanced (found by halving); its slopes as each zone's area rises
// and as it falls are read at the plane of its edge, from the section's
// stiffness there and the strain bound it stands on (by differences where
// the edge does not tell them, and where a move the slopes promised is
// refused, over differences ten and a hundred times shorter). The loadings whose capacity is nearly
// spent (the binding ones, with planes kept from earlier areas so that both
// sides of a kink are seen) make a small linear programme over the moves of
// every zone's area at once: the move that lowers the total most while no
// binding capacity falls below 0 on its slopes. The judge decides how far
// the areas go along it; a loading that refuses a move joins the
// programme, and a binding loading that refuses its least step adds its
// plane beyond the kink there (its capacity can fall along a move of
// several zones though it rises along each of them). Where the capacities
// bend (a move along their planes loses them), the programme asks each to
// rise in proportion to the move (its inclination, divided by ten down to
// 2e-4 while the inclined move is negligible or refused). Polls of single zones and pairs, tried directly
// with the judge, finish where the slopes cannot see a kink.
//
// The search runs in phases: the start (the areas accepted, or raised until
// they are), the descent along the programme's moves, the polls, the
// certificate, and the valley below. The certificate is taken once, at the
// areas the search returns, after every poll: where the polls of smaller
// amounts (a hundred-thousandth and a millionth of the total) moved the
// areas, those of the certificate's amount are made again where they stop.
//
// What the search proves, stated once. Every area set the search keeps is
// accepted by the judge, whole. Beyond that, three kinds of evidence, each
// of its own strength:
//  - The set's lower bound (design_bound.h: the tension bound and the bound
//    by virtual planes) holds over every admissible strain plane of every
//    loading: no areas the judge accepts total less than it (less the
//    judge's tolerance). Areas whose total meets it within a ten-thousandth
//    (BORNE), or that are all at their minimums (MINIMUMS), are certified
//    the least: the only "Aires certifiees minimales" of the trace.
//  - The plane least (design_plane_least.h) of a binding loading is its own
//    least over the strain planes reached from its plane by the moves of
//    that search: a least about that plane, not over every plane, so that
//    a total within a ten-thousandth of it (PLANS) is a least among the
//    planes tried. For a set of one loading, a lower plane least is a
//    design of the set, which the judge then decides.
//  - The local moves (the polls of single zones and pairs, the programme of
//    the binding loadings, plain or inclined) show that no move of the
//    areas about the present ones, each by up to the total either way,
//    lowers the total by a ten-thousandth of it (PROGRAMME, INCLINEE): a
//    least among the moves tried, which the areas that balance a set, not a
//    convex region, can lie above.
// The trace says which of them the areas rest on: certified the least
// (BORNE, MINIMUMS), or the least among the moves or planes tried, not
// certified (PROGRAMME, INCLINEE, PLANS, or no certificate at all). A design
// whose areas are not certified is not said to be short of its least on
// that ground alone: only a lower total the judge accepted shows a gap, and
// the search keeps the lowest it finds.
//
// Where the bound does not meet the total, the search looks further before
// it stops: in the valley of nearly equal totals about the areas (below),
// and, for a set of one loading, from strain planes spread about the
// section (DIM_MOINDRE_AIRE_PLANS_ETENDUE), where the plane least of
// another region may lie lower than the one about the loading's plane.
//
// The local moves see no further than that: the areas that balance a set
// need not form a convex region. Where fewer loadings bind than variables
// are free, the areas lie in a valley of nearly equal totals, which can
// rise a little and fall lower further on. The search then also descends from the valley's
// far ends (see `bouts_de_vallee`) and keeps the lower total found so.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/status.h"

namespace kvo {

class DIM_JUGE;

enum class DIM_RECHERCHE {
  INUTILE,    // the areas were certified as they stood: nothing changed
  ABAISSEE,   // the areas were lowered, then certified
  ECHEC,      // no certificate: the least areas that passed are set, `raison` says why
  ERREUR,     // a section model could not be built: the status says why
};

// What a certificate shows of the areas the search returns, which the
// judge accepted (every area set the search keeps was accepted whole).
enum class DIM_PREUVE {
  AUCUNE,     // no certificate was taken
  MINIMUMS,   // every designable area is at its minimum: none can give up more
  PROGRAMME,  // no poll of a ten-thousandth of the total finds a move, nor
              // does the programme of the binding loadings
  INCLINEE,   // no poll finds a move, nor does the inclined programme at its
              // last inclination, and the judge refused every fraction of
              // the plain programme's move
  BORNE,      // the total is within a ten-thousandth of the set's lower
              // bound (design_bound.h): no areas total less by more
  PLANS,      // the total is within a ten-thousandth of a binding loading's
              // own least over the strain planes about its plane
              // (design_plane_least.h): no areas about these total less
};

// True for the proofs over every admissible plane (BORNE, MINIMUMS): the
// areas are the least. The others show a least among the moves or the
// planes tried.
constexpr bool DIM_PREUVE_GLOBALE(DIM_PREUVE p) { return p == DIM_PREUVE::BORNE || p == DIM_PREUVE::MINIMUMS; }

// The certificate taken at the areas the search returns.
struct DIM_CERTIFICAT {
  DIM_PREUVE preuve = DIM_PREUVE::AUCUNE;
  // PROGRAMME, INCLINEE: the fraction of the total that the programme
  // (plain, or inclined) still expected to give up, at most 1e-4; BORNE,
  // PLANS: the fraction by which the total stands above the bound.
  double attendu = 0.0;
  bool pris() const { return preuve != DIM_PREUVE::AUCUNE; }
};

// The line of the design trace that says what the certificate checked.
std::string DIM_TEXTE_CERTIFICAT(const DIM_CERTIFICAT& c);

// What the search ends with.
struct DIM_RESULTAT_RECHERCHE {
  DIM_RECHERCHE issue = DIM_RECHERCHE::ECHEC;
  // ECHEC: the French text written in the design trace.
  std::string raison;
  // ERREUR: the failed recall's or model build's status.
  SC2_STATUT statut;
  // ECHEC: true when no areas the judge accepts were found.
  bool sans_aires = false;
  // True when the judge refused the areas the search was given, so that it
  // started from areas raised until every effort was balanced.
  bool relevee = false;
  // INUTILE, ABAISSEE: what the certificate of the areas set checked.
  DIM_CERTIFICAT certificat;
};

// The witnesses' verdicts on the search's moves (the loadings that bound or
// refused a move so far, DIM_JUGE::accepte over them), with those heard
// before. The search asks the same areas again: its polls, where a descent
// between two polls moved nothing, and the halving of a poll's move, which
// goes back to a length the witnesses accepted when the whole set refuses
// it for a loading they hold already. Where the verdict is known, asking the
// judge again would only repeat it: witnesses that accepted the areas, or
// fewer of them, accept them; and the judge takes the loading it refused
// last first, and stops at a refusal, so that where that loading is a
// witness and refused the areas before, the judge refuses them at once and
// still names it.
class DIM_VERDICTS_TEMOINS {
 public:
  // The witnesses `temoins` judge the areas y (above the variables'
  // minimums, m²), which the zones hold: the verdict heard before where it
  // is known as said above, the judge not asked; the judge's otherwise. A
  // refusal is kept where the judge's count of refusals without proof
  // stayed the same: one without proof is counted each time it is made,
  // and the certificate reads that count.
  bool acceptent(DIM_JUGE& juge, const std::vector<double>& y, const std::vector<std::size_t>& temoins);
  // How many verdicts were told without asking the judge.
  std::int64_t reprises() const { return reprises_; }

 private:
  using Aires = std::vector<std::uint64_t>;  // the areas, bit for bit
  // The areas refused, each with the loading that refused them.
  std::set<std::pair<Aires, std::size_t>> refus_;
  // The areas accepted, with the witnesses that accepted them (in order).
  std::map<Aires, std::vector<std::size_t>> acceptees_;
  std::int64_t reprises_ = 0;
};

// True when the design has variables and each is a variable of one zone or
// a pair of mirrored zones: the designs the search can lower. The search
// moves the areas of the zones themselves, through their own variables;
// what a mirrored pair shares is part of its zones' areas.
bool LOC_RECHERCHE_POSSIBLE();

// The search on the loadings given, from the zones' current coefficients
// when the judge accepts them, else from them raised in proportion until it
// does, else from the set-up's (GLOB_SAUVE_C_REMPL). Other designs end in
// ECHEC with the coefficients unchanged.
DIM_RESULTAT_RECHERCHE LOC_RECHERCHE_AIRES_MINIMALES(std::span<const std::int32_t> TAB_NUM_ETAT_LIM,
                                                     std::span<const std::int32_t> TAB_NUM_ETAT,
                                                     std::span<const std::array<double, 3>> TAB_EFFORTS);

}  // namespace kvo
