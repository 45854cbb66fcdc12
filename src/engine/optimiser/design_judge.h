// The judge of the design's search over the areas: whether the zones'
// current coefficients balance the loadings of a request, each solicited
// from the zero plane with strict law bounds, as the control pass does, and
// silently. The section model is built again when the loading's state or
// limit state differs from the model's; while they are the same, the
// changed coefficients (the search's, or the designable zones' lowered)
// are set in the model in place, as a build would store them. A recall or
// build that fails ends the search with its status (the areas cannot be
// judged under another model). The whole set is judged in an order that
// puts the binding loadings first, and the loading refused last first of
// all: a refused area is most often refused by the same loading. The
// minimisation of the potential that follows Newton's refusals of a
// loading resumes from the plane it last centred for that loading (see
// `reprise`), the areas judged one after another being nearly the same.
// Newton's searches from the zero plane and the minimisations after them
// are kept with what they found, and taken again where the same loading is
// asked the same way on the same model, the engine's parameters staying as
// they are while a design runs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/potential_search.h"
#include "engine/store/status.h"

namespace kvo {

struct GBD_ZONE;

// The lowering of the designable zones' areas, in units of the
// equilibrium's precision, at which the judge also asks a loading's
// efforts themselves.
inline constexpr double DIM_ABAISSEMENT_JUGE = 2.0;

// The fraction of the section's scale below which efforts are many orders
// below its strength: a refusal of them needs a proof (DIM_JUGE::noter_refus).
inline constexpr double DIM_EFFORTS_MINUSCULES = 1e-6;

// The searches of each kind a judge keeps (a power of two): the polls go
// back over areas they tried, most often a few judgements later. Of the
// searches a design asks, some 2 to 5 in 100 are asked again the same; a
// room of 256 places finds half to all of those that 4,096 found, in a
// sixteenth of the memory (90 kB against 1.4 MB for a box girder of six
// entries), and the design runs no slower for it: the larger room's
// pages and misses cost more than the searches it spares.
inline constexpr std::size_t DIM_RECHERCHES_GARDEES = 256;

class DIM_JUGE {
 public:
  using Vecteur = std::array<double, 3>;

  // The loadings: limit states, states and efforts, one of each a loading.
  DIM_JUGE(std::span<const std::int32_t> lim, std::span<const std::int32_t> etat,
           std::span<const Vecteur> efforts);

  std::size_t taille() const { return lim_.size(); }
  // The failed recall's or model build's status; (0, 0) while none failed.
  const SC2_STATUT& statut() const { return statut_; }
  bool en_panne() const { return statut_.code != 0; }
  // The zones' coefficients changed: the model is to take them.
  void perimer() { remplissages_ = false; }
  // The loadings judged first, in this order, then the others.
  void prioriser(const std::vector<std::size_t>& premiers);

  // True when loading k's efforts times `facteur` are balanced. The
  // equilibrium accepts a plane whose efforts fall short of the target by
  // its precision (a relative residual of PAR_PRECISION), which a section
  // whose steel has yielded reaches with that much less steel than the
  // efforts need: lowered against the efforts themselves, the areas would
  // end below the least by the precision (pure tension |N| / fyd less
  // 1e-5 of it). The judge asks the efforts raised by the precision, so
  // that what it accepts carries the efforts themselves to within the
  // square of the precision; or, where the raised efforts are refused, the
  // efforts themselves at the designable zones' areas lowered by twice the
  // precision (DIM_ABAISSEMENT_JUGE): the tolerance taken on the designed
  // areas. Where the steel carries a small part of an effort (a beam whose
  // concrete carries N almost alone), 1e-5 of the effort is some per cent
  // of the steel's part, which raised efforts alone would add to the areas;
  // and an effort at the edge of the concrete's strains, which no steel
  // moves, is balanced as written but never once raised.
  //
  // With `rapide`, Newton's search alone decides: the minimisation of the
  // potential that a justification tries after it fails seldom finds a
  // plane near the edge of a capacity and costs most of the time of the
  // halving of a capacity, which asks for it; what the judge accepts is
  // judged with it. Both ways are asked of Newton's search first, so that
  // the minimisation runs only where both refuse.
  //
  // With `depart`, Newton's search on the raised efforts starts first from
  // its plane (one that balanced the efforts themselves, a step or two
  // away), and from the zero plane only where it fails there: beside a
  // steel's plateau a search started next to its equilibrium can stall
  // where the one from the zero plane converges. The judge then carries
  // all it carried, and more only where a search of the efforts a
  // precision away converged. Where `depart` holds the weighing of its
  // plane on the present model (see `porte_exactement`), the search takes
  // it for its first iteration instead of weighing the plane again.
  bool porte(std::size_t k, double facteur, bool rapide = false, const PlanPese* depart = nullptr);

  // How far the last `porte` stood from the edge of the laws' admissible
  // strains: the least excess over the bounds (EFF_ECART_BORNES) of the
  // equilibria Newton's search reached on the ways it asked, negative by the
  // margin left where it accepted, positive where it refused them as beyond
  // a bound; NaN where it reached none (or the model failed). A continuous
  // measure along a loading's ray, which aims the search of a capacity.
  double ecart() const;

  // How Newton's search refused a loading both ways at one factor.
  struct Refus {
    SC2_STATUT relevees;   // its efforts raised by the precision
    SC2_STATUT abaissees;  // its efforts at the designable areas lowered
  };
  // The refusal of the last `porte` that Newton's search refused both ways.
  const Refus& refus() const { return refus_; }
  // How many refusals of efforts many orders below the section's strength
  // (`minuscules`) the judge has made without a proof that they are not
  // balanced: where no search reached any equilibrium, within the bounds or
  // beyond them, but each stopped on its own limits (iterations, size of
  // the plane, a stiffness too weak to invert). Such a refusal
  // says that the search failed, not that lower areas do not balance: a
  // search that stalls on the sliver of concrete compressed under efforts
  // many orders below the section's strength refuses areas that carry
  // them. A certificate of least areas holds only where the refusals it
  // rests on are proved, that is where this count stays the same while it
  // is taken. Counted from the judge's making, never reset.
  std::uint64_t refus_sans_preuve() const { return sans_preuve_; }
  // True when each of loading k's efforts lies below DIM_EFFORTS_MINUSCULES
  // of the section's scale in that term (EFF_ECHELLES_SECTION), on its
  // model: efforts many orders below the section's strength, the only ones
  // whose refusals need a proof. False where the model cannot be set up.
  bool minuscules(std::size_t k);
  // What `porte` adds to Newton's refusals `r` of loading k at `facteur`
  // (the areas unchanged since): the minimisation of the potential, at the
  // lowered areas first (the model `porte` left), without Newton's search
  // run again.
  bool porte_apres_refus(std::size_t k, double facteur, const Refus& r);

  // Where the last `porte` or `porte_apres_refus` that accepted found its
  // plane: the plane, whether on the designable zones' lowered areas, and
  // the factor of the loading's efforts it balanced. `connu` false where
  // it refused, or where Newton's search accepted without converging.
  struct Bord {
    Vecteur plan = {0.0, 0.0, 0.0};
    bool abaissees = false;
    double facteur = 0.0;
    bool connu = false;
  };
  const Bord& bord() const { return bord_; }
  // The section's stiffness at `plan` under loading k's model (on the
  // lowered areas when `abaissees`), at the zones' present coefficients.
  // False where the model cannot be set up.
  bool raideur_au_plan(std::size_t k, bool abaissees, const Vecteur& plan, std::array<double, 6>& rigidite);
  // The efforts that one unit of area of design variable v (1 to
  // GLOB_NB_VARS) adds at `plan` under loading k's model (LOC_MAT_ACIER),
  // lowered with the areas when `abaissees`. False where the model cannot
  // be set up.
  bool efforts_par_aire(std::size_t k, bool abaissees, const Vecteur& plan, std::int32_t v, Vecteur& efforts);
  // Loading k's efforts, as given; its limit state and state.
  const Vecteur& efforts(std::size_t k) const { return efforts_[k]; }
  std::int32_t etat_limite(std::size_t k) const { return lim_[k]; }
  std::int32_t etat(std::size_t k) const { return etat_[k]; }
  // Loading k's model set up on the zones' present areas (not lowered):
  // the section model then holds it. False where it cannot be built.
  bool modeler(std::size_t k);

  // True when loading k is balanced as a justification solicits it: its
  // efforts themselves, from the zero plane. The search from the zero plane
  // can fail on efforts that it balances once raised a little, so that
  // areas accepted on the raised efforts alone could be refused by the
  // justification of the efforts: the whole set also judges them so.
  // `plan`, where given, receives the plane that balanced them, with the
  // section weighed there where Newton's search found it (not valid where
  // the minimisation did).
  bool porte_exactement(std::size_t k, double facteur, PlanPese* plan = nullptr);
  // Loading k carried as the search asks and as a justification asks: the
  // raised efforts sought from the plane that balanced the efforts
  // themselves (see `porte`): a step or two instead of a search from the
  // zero plane, for each loading each time the whole set is judged.
  bool porte_justifie(std::size_t k) {
    PlanPese plan;
    if (!porte_exactement(k, 1.0, &plan)) return false;
    return porte(k, 1.0, false, &plan);
  }

  // True when every loading is balanced (only those of `sous_ensemble` when
  // given, on their raised efforts alone); `refusee()` then names the one
  // that was not.
  bool accepte(const std::vector<std::size_t>* sous_ensemble = nullptr);
  std::size_t refusee() const { return refusee_; }
  // Every loading not balanced at the present coefficients.
  std::vector<std::size_t> refusees();

  // The places of the room of the searches kept, of both kinds (Newton's
  // searches and the minimisations): none before a search is kept, and
  // never more than DIM_RECHERCHES_GARDEES of each.
  std::size_t places_gardees() const { return gardees_.places.size() + secours_gardes_.places.size(); }

 private:
  class Aires;

  // Newton's search alone on loading k's efforts times `facteur`, from the
  // zero plane; its status, or the model's when it could not be built.
  // The plane Newton's search ended on, and whether it converged there.
  struct Equilibre {
    Vecteur plan = {0.0, 0.0, 0.0};
    bool atteint = false;
  };
  // From the plane of `depart` where given, its weighing taken where valid;
  // `pese` receives the weighing of the plane a converged search ends on.
  SC2_STATUT newton(std::size_t k, double facteur, Equilibre* equilibre = nullptr, const PlanPese* depart = nullptr,
                    PlanPese* pese = nullptr);
  // A search kept with what it found: the same search of the same loading
  // on the same model ends where it ended, and the design's search asks so
  // again and again (a poll goes back over areas it tried). What it was
  // made on: loading k's efforts times `facteur` on the model of a
  // generation, its areas lowered or not, its zones' coefficients kept
  // beside it.
  struct Cle {
    bool valide = false;
    std::uint64_t generation = 0;
    std::size_t k = 0;
    double facteur = 0.0;
    bool abaissees = false;
  };
  // Newton's search from the zero plane.
  struct RechercheGardee : Cle {
    SC2_STATUT statut;
    Equilibre equilibre;
  };
  // The minimisation of the potential after Newton's refusal `refus`,
  // from the plane `reprise` kept for it (`avec_reprise`) as it was then:
  // the plane, status and flag of a refusal on the bounds it ends with, and
  // the plane it keeps for the next.
  struct SecoursGarde : Cle {
    SC2_STATUT refus;
    bool avec_reprise = false;
    DepartPotentiel reprise;
    SC2_STATUT statut;
    Vecteur plan = {0.0, 0.0, 0.0};
    bool aux_bornes = false;
    DepartPotentiel reprise_gardee;
  };
  // The searches of one kind kept, DIM_RECHERCHES_GARDEES places taken
  // at the first search kept, each search in the place its key hashes to
  // (a later one of the same place replaces it), with the zones'
  // coefficients of its model (`largeur` for each place, as many as the
  // model has zones).
  template <class Garde>
  struct Gardes {
    std::vector<Garde> places;
    std::vector<double> coefficients;
    std::size_t largeur = 0;
  };
  // The place of loading k's search of its efforts times `facteur` on the
  // present model among `gardes`: valid where that search was kept there,
  // to be filled otherwise.
  template <class Garde>
  Garde& place(Gardes<Garde>& gardes, std::size_t k, double facteur);
  // The minimisation of the potential after Newton's search refused loading
  // k's efforts times `facteur` with status `s`: true when it balances them.
  // With `reprise`, it resumes from the plane kept there (see
  // EFF_MINIMISER_POTENTIEL) and keeps its own.
  bool secours(std::size_t k, double facteur, SC2_STATUT s, Vecteur* equilibre = nullptr,
               DepartPotentiel* reprise = nullptr);
  // Where the minimisation of loading k's raised efforts on the areas
  // (2k) and of its efforts on the lowered areas (2k + 1) may resume: the
  // search judges each loading again and again on nearly the same areas.
  DepartPotentiel& reprise(std::size_t k, bool abaissees) { return reprises_[2 * k + (abaissees ? 1 : 0)]; }
  bool construire(std::size_t k);
  // True when a virtual plane proves loading k's efforts times `facteur`
  // beyond what the zones' present areas carry under any strains
  // (DIM_HORS_PORTEE_PLASTIQUE): with `deux_voies`, both as `porte` asks
  // them, raised on the areas and as they are on the lowered areas.
  bool hors_portee(std::size_t k, double facteur, bool deux_voies);
  // The model's designable coefficients set in place to the zones' (lowered
  // when asked): false where the model is to be built again.
  bool actualiser();
  // The zones' coefficients as the model is to hold them, into `valeurs_`,
  // and their hash with the model's generation, into `empreinte_`.
  void prendre_valeurs();
  // The model set up for the search: a fault forced by the tests, or the
  // judge's state recorded.
  bool etablir(std::size_t k);

  std::span<const std::int32_t> lim_, etat_;
  std::span<const Vecteur> efforts_;
  std::vector<DepartPotentiel> reprises_;
  std::vector<std::size_t> ordre_;
  std::size_t premier_ = 0;
  std::size_t refusee_ = 0;
  bool modele_ = false;
  // The model holds the zones' present coefficients (lowered as
  // `abaissees_modele_` says).
  bool remplissages_ = false;
  // The model's generation when the judge set it up: another build since
  // replaced it.
  std::uint64_t generation_ = 0;
  // Every zone of the section and whether its area is lowered with the
  // designable ones'; the ranks of their entries; their coefficients as the
  // model is to hold them.
  struct ZoneModele {
    const GBD_ZONE* zone = nullptr;
    bool abaissable = false;
  };
  std::vector<ZoneModele> zones_;
  std::vector<std::int32_t> rangs_;
  // The zones' coefficients as the model holds them since it was set up:
  // with its generation, what the model is.
  std::vector<double> valeurs_;
  std::uint64_t empreinte_ = 0;
  // The searches kept, each in the place its model and loading hash to,
  // with the zones' coefficients of its model (the room taken anew when the
  // model's zones change in number). They live as long as the judge.
  Gardes<RechercheGardee> gardees_;
  Gardes<SecoursGarde> secours_gardes_;
  bool abaissees_ = false;
  bool abaissees_modele_ = false;
  std::int32_t lim_modele_ = 0;
  std::int32_t etat_modele_ = 0;
  SC2_STATUT statut_;
  Refus refus_;
  // The equilibria of the last `porte`, on its two ways.
  Equilibre releve_, abaisse_;
  Bord bord_;
  std::uint64_t sans_preuve_ = 0;
  // A minimisation of the potential since the judge began its present
  // verdict refused on the bounds (a proof, see `noter_refus`).
  bool secours_aux_bornes_ = false;
  // Counts the refusal of loading k's efforts times `facteur` just made,
  // unless it is proved: a Newton search of it reached an equilibrium
  // (`atteint`, beyond the bounds), a minimisation of the potential found
  // its minimum on them, or a virtual plane shows the efforts beyond reach
  // (`hors_portee`). Only the efforts themselves count (factor 1): the
  // areas are refused on them, whereas a capacity asks efforts raised past
  // its edge, where a search can stall on a plateau of the laws. And only
  // efforts many orders below the section's strength (`minuscules`), whose
  // concrete is compressed on a sliver too thin for the searches: beside
  // efforts of the section's own order, a search fails where the strains'
  // bounds stop the efforts short of the plastic reach, a refusal the
  // design has always taken as it stands.
  void noter_refus(std::size_t k, double facteur, bool atteint, bool deux_voies);
};

}  // namespace kvo
