// The engine's section record: its number, its load frame, its points, zones
// and saved states, and the typed routines of the list of all sections.
//
// Geometry and imposed strain planes are stored in the section's own axes;
// the routines below hand the calculations zone coordinates and planes in
// the load frame (an origin y0, z0 and a rotation given by its stored cosine
// and sine), so that changing the frame changes nothing but the frame.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/store/list.h"
#include "engine/store/point.h"
#include "engine/store/section_state.h"
#include "engine/store/status.h"
#include "engine/store/zone.h"

namespace kvo {

struct GBD_SECT {
  std::int32_t NUMERO = ENGINE_INDEFINI;
  // Load frame: y0, z0 (metres, section axes), angle (radians), cos, sin.
  std::array<double, 5> REPERE_SOLLS = REPERE_IDENTITE;
  LST_LISTE<GBD_POINT> POINTS;
  LST_LISTE<GBD_ZONE> ZONES;  // its cursor is shared by every walk over the zones
  LST_LISTE<GBD_SECT_ETAT> ETATS;
};

// Record, number and frame.

// Gives back what the record held and sets the initial values, with the
// number when one is given.
void GBD_SECT_VIDE(GBD_SECT& section, std::optional<std::int32_t> numero = std::nullopt);
void GBD_SECT_FIXER_NUMERO(GBD_SECT& section, std::int32_t numero);
std::int32_t GBD_SECT_NUMERO(const GBD_SECT& section);
void GBD_SECT_FIXER_REPERE_SOLLS(GBD_SECT& section, double y0, double z0, double angle, double cosinus, double sinus);
void GBD_SECT_LIRE_REPERE_SOLLS(const GBD_SECT& section, double& y0, double& z0, double& angle, double& cosinus,
                                double& sinus);
// Deep copy of number, frame, points, zones and states; on failure 40010 and
// the target is left as it was.
void GBD_SECT_COPIER(GBD_SECT& cible, const GBD_SECT& source, std::int32_t& statut);
// -1, 0 or 1 by section number.
int GBD_SECT_COMPARER(const GBD_SECT& a, const GBD_SECT& b);

// Points.

std::int32_t GBD_SECT_NBRE_POINTS(const GBD_SECT& section);
// Adds a point; an existing number gives 44000, no node 40010.
void GBD_SECT_CREER_POINT(GBD_SECT& section, std::int32_t num_point, double y, double z, SC2_STATUT& statut);
// The point's coordinates in the section's axes; (0, 0) and 44010 when absent.
void GBD_SECT_LIRE_POINT(GBD_SECT& section, std::int32_t num_point, double& y, double& z, SC2_STATUT& statut);
// Removes a point (zones listing it still list it); 44010 when absent.
void GBD_SECT_SUPPRIMER_POINT(GBD_SECT& section, std::int32_t num_point, SC2_STATUT& statut);

// Zones.

std::int32_t GBD_SECT_NBRE_ZONES(const GBD_SECT& section);
// Creates and stores a zone: the refusals of GBD_ZONE_CREER, 45070 for an
// existing number, 40010 without a node.
void GBD_SECT_CREER_ZONE(GBD_SECT& section, std::int32_t num_zone, std::int32_t type, std::int32_t num_materiau,
                         std::span<const std::int32_t> points, SC2_STATUT& statut);
// The stored zone, the zone cursor moved to it; absent: null, and 45080 only
// when a status is given.
GBD_ZONE* GBD_SECT_CHERCHER_ZONE(GBD_SECT& section, std::int32_t num_zone, SC2_STATUT* statut = nullptr);
// Removes the zone and its state from every saved state; 45080 when absent.
void GBD_SECT_SUPPRIMER_ZONE(GBD_SECT& section, std::int32_t num_zone, SC2_STATUT& statut);
// The first zone (smallest number), the cursor moved to it; null without zones.
GBD_ZONE* GBD_SECT_PREMIERE_ZONE(GBD_SECT& section);
// The next zone, the cursor moved to it; null after the last.
GBD_ZONE* GBD_SECT_ZONE_SUIVANTE(GBD_SECT& section);
// The zone's point coordinates in the load frame: yz[2i] and yz[2i+1] are
// the coordinates of the zone's i-th point (from 0). A missing point gives
// 44010 (detail the point) and a span too short for the zone's points 42000
// (detail the number of points); on failure the whole span is set to zero.
void GBD_SECT_YZ_ZONE_COURANT(GBD_SECT& section, const GBD_ZONE& zone, std::span<double> yz, SC2_STATUT& statut);
// The zone's mother, the zone cursor left where it was. No mother: null, and
// 47010 (detail 0) when an active mother is required; absent mother 47000;
// inactive mother when an active one is required 47010 (the mother is given).
GBD_ZONE* GBD_SECT_PT_ZONE_MERE(GBD_SECT& section, const GBD_ZONE& zone, SC2_STATUT& statut,
                                bool mere_active_requise = false);
// Gives the activation to a zone and to all its descendants after checking
// the whole mother relation: 45080 zone absent, 47000 a mother that names no
// zone, 47020 a loop that does not pass through the zone. On failure no zone
// changes.
void GBD_SECT_FIXER_ACTIV_TOTALE(GBD_SECT& section, std::int32_t num_zone, bool active, SC2_STATUT& statut);
// Stores the zone's imposed plane given in the load frame (added to the
// current one when cumul); a type other than -1328 and 1328 gives 45060.
void GBD_SECT_FIXER_DEFORM_ZONE(GBD_SECT& section, GBD_ZONE& zone, bool cumul, std::int32_t type_deform,
                                const std::array<double, 3>& plan, SC2_STATUT& statut);
// The zone's imposed plane in the current load frame.
std::array<double, 3> GBD_SECT_DEFORM_ZONE(const GBD_SECT& section, const GBD_ZONE& zone);

// Saved states.

std::int32_t GBD_SECT_NBRE_ETATS(const GBD_SECT& section);
// Saves the state part of every zone with the frame and the plane ((0, 0, 0)
// when absent); an existing number gives 46000, except the design's working
// state, which is replaced.
void GBD_SECT_CREER_ETAT(GBD_SECT& section, std::int32_t num_etat, const std::array<double, 3>* plan,
                         SC2_STATUT& statut);
// Restores the frame, the plane when asked, and every zone's state part; a
// zone the snapshot does not hold gets the initial state. 46010 when absent.
void GBD_SECT_RAPPELLER_ETAT(GBD_SECT& section, std::int32_t num_etat, std::array<double, 3>* plan,
                             SC2_STATUT& statut);
// As the recall, but only zones active in the snapshot take their saved
// state; the others keep theirs.
void GBD_SECT_COMPLETER_ETAT(GBD_SECT& section, std::int32_t num_etat, std::array<double, 3>* plan,
                             SC2_STATUT& statut);
// Removes a snapshot; 46010 when absent.
void GBD_SECT_SUPPRIMER_ETAT(GBD_SECT& section, std::int32_t num_etat, SC2_STATUT& statut);

// Computation about a point of the section.
//
// Far from the origin of its load frame, a section's own lever arms drown in
// those of the frame: the equilibrium search, the characteristics and the
// design lose the section's digits. For the lifetime of this guard the load
// frame's origin is moved, without rotation, to the middle of the extent of
// the section's zone points, so that every computation of the engine works
// about a point of the section; efforts and strain planes are carried between
// the caller's frame and that one exactly (N unchanged, the moments changed
// by N times the lever arm, the plane's strain at the origin moved along the
// plane). A frame whose origin lies within the section's extent (the middle
// nearer than the largest side) computes as it is. The computation starts
// from the section's load frame, or from its own axes (no rotation, the
// origin of its points) for results given in those axes. With `etats`, the
// frames of the saved states move with the section's, so that a state
// recalled inside keeps the computation's frame: a state saved in the frame
// the computation starts from takes the section's shift, the middle of the
// extent being found once; a state saved in another frame, the shift of its
// own. Everything comes back as it was when the guard ends.
class GBD_SECT_REPERE_CALCUL {
 public:
  enum class Depart { REPERE_SOLLS, AXES_SECTION };

  explicit GBD_SECT_REPERE_CALCUL(GBD_SECT& section, bool etats = false, Depart depart = Depart::REPERE_SOLLS);
  ~GBD_SECT_REPERE_CALCUL();
  GBD_SECT_REPERE_CALCUL(const GBD_SECT_REPERE_CALCUL&) = delete;
  GBD_SECT_REPERE_CALCUL& operator=(const GBD_SECT_REPERE_CALCUL&) = delete;

  // The shift (coordinates of the new origin in the frame the computation
  // starts from) of the section's frame, or of the frame saved with a state
  // (the section's shift for a state the section does not hold).
  std::array<double, 2> decalage() const { return decalage_; }
  std::array<double, 2> decalage_etat(std::int32_t num_etat) const;

  // Efforts (N, My, Mz) about the caller's origin to the shifted origin, and back.
  std::array<double, 3> efforts_vers_calcul(const std::array<double, 3>& e) const {
    return efforts_vers_calcul(decalage_, e);
  }
  std::array<double, 3> efforts_vers_repere(const std::array<double, 3>& e) const {
    return efforts_vers_repere(decalage_, e);
  }
  // Efforts given in the frame saved with the state, to that frame shifted.
  std::array<double, 3> efforts_etat_vers_calcul(std::int32_t num_etat, const std::array<double, 3>& e) const {
    return efforts_vers_calcul(decalage_etat(num_etat), e);
  }
  // A strain plane (strain D0 + D1 z - D2 y) of the caller's frame in the
  // shifted one, and back.
  std::array<double, 3> plan_vers_calcul(const std::array<double, 3>& p) const { return plan_vers_calcul(decalage_, p); }
  std::array<double, 3> plan_vers_repere(const std::array<double, 3>& p) const { return plan_vers_repere(decalage_, p); }
  // A point (y, z) of the computation's frame in the frame it started from.
  std::array<double, 2> point_vers_repere(const std::array<double, 2>& p) const {
    return {p[0] + decalage_[0], p[1] + decalage_[1]};
  }

 private:
  static std::array<double, 3> efforts_vers_calcul(const std::array<double, 2>& d, const std::array<double, 3>& e) {
    return {e[0], e[1] - e[0] * d[1], e[2] + e[0] * d[0]};
  }
  static std::array<double, 3> efforts_vers_repere(const std::array<double, 2>& d, const std::array<double, 3>& e) {
    return {e[0], e[1] + e[0] * d[1], e[2] - e[0] * d[0]};
  }
  static std::array<double, 3> plan_vers_calcul(const std::array<double, 2>& d, const std::array<double, 3>& p) {
    return {p[0] + p[1] * d[1] - p[2] * d[0], p[1], p[2]};
  }
  static std::array<double, 3> plan_vers_repere(const std::array<double, 2>& d, const std::array<double, 3>& p) {
    return {p[0] - p[1] * d[1] + p[2] * d[0], p[1], p[2]};
  }

  GBD_SECT& section_;
  std::array<double, 5> repere_;
  std::array<double, 2> decalage_ = {0.0, 0.0};
  struct EtatDecale {
    GBD_SECT_ETAT* etat;
    std::int32_t numero;
    std::array<double, 5> repere;
    std::array<double, 5> decale;
    std::array<double, 2> decalage;
  };
  std::vector<EtatDecale> etats_;
};

// The shift that the guard above gives a frame (y0, z0, angle, cos, sin) of
// the section: the middle of the extent of its zone points in that frame,
// (0, 0) when the frame's origin lies within the section's extent.
std::array<double, 2> GBD_SECT_DECALAGE_CALCUL(GBD_SECT& section, const std::array<double, 5>& repere);

template <>
struct ListTraits<GBD_SECT> {
  static void copier(GBD_SECT& cible, const GBD_SECT& source, std::int32_t& statut) {
    GBD_SECT_COPIER(cible, source, statut);
  }
  static int comparer(const GBD_SECT& a, const GBD_SECT& b) { return GBD_SECT_COMPARER(a, b); }
  static NodePool<GBD_SECT>& pool();
};

// The list of all sections.

// Adds a copy; an existing number gives 47030 unless PAR_REDEFINITION.
void GBD_SECT_LST_AJOUTER(const GBD_SECT& section, SC2_STATUT& statut);
// The stored section, or null with 47040 (detail the number).
GBD_SECT* GBD_SECT_LST_CHERCHER(std::int32_t numero, SC2_STATUT& statut);
// Removes the section with its points, zones and states; 47040 when absent.
void GBD_SECT_LST_SUPPRIMER(std::int32_t numero, SC2_STATUT& statut);
// Empties the list of sections and releases the section pool.
void GBD_SECT_LST_QUITTER();
std::int32_t GBD_SECT_LST_NBRE();

}  // namespace kvo
