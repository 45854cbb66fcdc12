// What the first layout of an automatic reinforcement zone and its
// re-layout share: the face lists of one layout and the laying of the bars
// of the zone's disposition with the measure of their spacings.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/vector.h"
#include "zones/zone.h"

namespace kvo {

// The names of the five face lists of one layout, shown in the container's
// own stops only: upper, lower, right, left and all segments.
struct NomsFaces {
  std::string_view sup;
  std::string_view inf;
  std::string_view droite;
  std::string_view gauche;
  std::string_view tous;
};

// How one layout lays its bars.
struct ReglesPose {
  double espacement_mini = 0.0;  // m, handed to every line
  double espacement_maxi = 0.0;  // m
  // The empty-face checks of the outer outline (first layout only).
  bool controle_faces = false;
  // The check that the bars fit, before any is laid: a layout that does
  // not fit is the command error naming the zone and lays nothing.
  bool controle_pose = true;
  // Bars of each ring of a circular outline, when imposed.
  std::optional<std::int32_t> barres_par_anneau;
};

// What keeps the bars of a layout from fitting.
enum class FautePose {
  Aucune,
  Lits,    // layers closer than a bar diameter
  Serre,   // bar groups of a line or a ring closer than their width
  Dehors,  // a group out of the contour or in one of its voids
};

// Resets the four measured values, lays the faces of the zone's
// disposition on the contour (then on its voids for the wall dispositions)
// and measures the spacings laid. A layout that lays no bar is the command
// error naming the zone. Returns true when the spacings stay within the
// zone's bounds; otherwise writes the console warning and returns false.
bool poser_disposition(KVO_FERRAILLAGE& zone, const KVO_ZONE& contour, const NomsFaces& noms, const ReglesPose& regles,
                       bool& erreur);

// Lays the faces of the zone's disposition on the contour as
// poser_disposition does, without its checks, its warning or its error: the
// zone's points are then the bars laid, its measured values theirs.
void poser_disposition_sans_controle(KVO_FERRAILLAGE& zone, const KVO_ZONE& contour, const NomsFaces& noms,
                                     const ReglesPose& regles, bool& erreur);

// Whether the bars of the zone's disposition, laid on the contour with the
// rules, would fit, found before any bar is laid: layers at least a bar
// diameter apart, bar groups of a line or a ring no closer than their
// width, every group within the contour and clear of its voids. A fault is
// the command error naming the zone; nothing is laid either way.
bool disposition_possible(const KVO_FERRAILLAGE& zone, const KVO_ZONE& contour, const NomsFaces& noms,
                          const ReglesPose& regles, bool& erreur);

// The first fault that would keep the bars of the zone's disposition from
// fitting, as disposition_possible finds it, without reporting it.
FautePose faute_disposition(const KVO_FERRAILLAGE& zone, const KVO_ZONE& contour, const NomsFaces& noms,
                            const ReglesPose& regles);

// The text of the fault naming the zone (empty for FautePose::Aucune).
std::string texte_faute_pose(FautePose faute, const KVO_FERRAILLAGE& zone);

// The rules of a re-layout with the bars per layer: the largest spacing
// drawn from the length of the previous bar lines.
ReglesPose regles_relayout(const KVO_FERRAILLAGE& zone, std::int32_t barres_par_lit);

// Whether the contour's pass lays the zone out again for its own bar count
// (an explicit upper or lower layer: LITS ... NOMB n).
bool relayee_pour_son_compte(const KVO_FERRAILLAGE& zone);

// Where a point of the section is put (by its engine number): none where it
// stays.
using PlaceDuPoint = std::function<std::optional<std::array<double, 2>>(std::int32_t numero_sc2)>;

// The bars of the zone's disposition laid again on a copy of its contour
// whose points and those of its voids are put where place puts them: the
// first layout, then the layout for its own bar count where the contour's
// pass lays it again, by the same laying, without a word and without a
// number taken from the section. Their places in the order of the zone's
// points; none where the copy does not lay as many bars as the zone holds.
std::optional<std::vector<std::array<double, 2>>> barres_reposees(const KVO_FERRAILLAGE& zone,
                                                                   const PlaceDuPoint& place);

// Whether the zone laid out again with the bars per layer would fit, as
// disposition_possible tells it (a command error naming the zone if not).
bool relayout_possible(const KVO_FERRAILLAGE& zone, std::int32_t barres_par_lit, bool& erreur);

}  // namespace kvo
