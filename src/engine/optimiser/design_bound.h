// A lower bound of the least total area of the designable zones, from the
// loadings in tension: whatever the strain plane, each fibre of a zone
// carries at most the most tensile stress its law gives over its
// admissible strains, so a tension of |N| asks of the designable zones the
// part that the other zones cannot carry, at the most tensile stress any
// designable zone's law reaches (|N| / fyd for a tension carried by steel
// alone). Moments ask more steel, never less; virtual planes kept off the
// concrete bound what they ask (DIM_BORNE_PLANS_VIRTUELS). A total that
// meets the bound is the least, and the search stops there.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/laws/law.h"

namespace kvo {

class DIM_JUGE;

// What the bound by virtual planes and the proof beyond the plastic reach
// keep between their askings within one design: the last bound found with
// the loadings and the matter it rests on, and the proof's planes with the
// matter they were weighed on. The design's context holds it
// (DIM_CONTEXTE::GLOB_MEMOIRE_BORNES), so that it is forgotten with the
// design's data when the design ends (dim_reset); nothing is kept from one
// design to the next. Its room is taken at the first asking.
class DIM_MEMOIRE_BORNES {
 public:
  struct Donnees;
  DIM_MEMOIRE_BORNES() noexcept;
  ~DIM_MEMOIRE_BORNES();
  DIM_MEMOIRE_BORNES(DIM_MEMOIRE_BORNES&&) noexcept;
  DIM_MEMOIRE_BORNES& operator=(DIM_MEMOIRE_BORNES&&) noexcept;
  // Whether anything is kept (room taken at an asking).
  bool tenue() const { return donnees_ != nullptr; }
  // What is kept, its room taken at the first call.
  Donnees& donnees();

 private:
  std::unique_ptr<Donnees> donnees_;
};

// The least stress (the most tensile, negative for tension) of the law
// over the admissible strains [basse, haute] of its own strain, either end
// given or not (open); -infinity where the law falls without end over an
// open side.
double DIM_CONTRAINTE_MINIMALE(const GBD_LOI& loi, double basse, bool avec_basse, double haute, bool avec_haute);

// The bound of the loadings of the judge (m2, 0 where none is in tension
// beyond what the other zones carry, or where a law gives no bound), over
// the designable zones of the design's context (GLOB_SURFACES above 0).
// Each distinct limit state and state is modelled once. False where a model
// could not be built (the judge's status says why).
bool DIM_BORNE_INFERIEURE(DIM_JUGE& juge, double& borne);

// A lower bound of the least total by virtual planes (m2, 0 where none is
// found or the section is not of the kind it reads): whatever the strains,
// the matter that carries compression alone (a concrete without tension)
// does no positive work on a virtual plane kept off it, and a bar does at
// most its area times its law's greatest stress times the plane's value
// there. A loading's efforts do work on the plane, which the designable
// zones' bars must make up: for a combination of the loadings of one limit
// state and state, each on its best plane, taken so that no zone's bars
// carry more than one unit per unit of its area over them all, the total
// area is at least their whole work. It meets the least of efforts many
// orders below the section's strength, whose concrete carries them on a
// sliver at one point while every bar yields. Sections of one variable a
// zone, designable zones of bars, and undesigned matter that carries
// tension of bars only. The last bound found is kept with the loadings and
// the matter it rests on, and given again for the same within the design
// (DIM_MEMOIRE_BORNES).
double DIM_BORNE_PLANS_VIRTUELS(DIM_JUGE& juge);

// True when some virtual plane proves `efforts` beyond what the present
// model carries under any strains, the designable zones' areas taken times
// `facteur_dimensionnables`: the plane's work on them exceeds what every
// bar carries on it at its law's greatest stress, the matter that carries
// compression alone doing none. A proof that no strain plane balances the
// efforts, however any search of it fared. False where none is found or
// the model is not of the kind DIM_BORNE_PLANS_VIRTUELS reads. The planes
// weighed are kept with the matter for the next proof on the same within
// the design (DIM_MEMOIRE_BORNES).
bool DIM_HORS_PORTEE_PLASTIQUE(const std::array<double, 3>& efforts, double facteur_dimensionnables);

}  // namespace kvo
