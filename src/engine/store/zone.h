// The engine's zone record and its state part.
//
// A zone is one piece of a section's geometry: a contour, a thin profile or a
// cloud of bars or cables, defined by section points given by number, taking
// the laws of its material, lying in its mother zone. Its state part
// (activation, imposed strain plane, law modification) is what a saved
// section state keeps per zone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/store/list.h"
#include "engine/store/status.h"

namespace kvo {

// Zone types (`ZONE_TYPE_CODE`).
inline constexpr std::int32_t ZONE_TYPE_INDEFINI = 1000;  // a record never created
inline constexpr std::int32_t ZONE_TYPE_CONTOUR = 1001;   // contour, neither designable nor filled
inline constexpr std::int32_t ZONE_TYPE_CONTOUR_DIMENSIONNABLE = 1002;  // contour that may be designed
inline constexpr std::int32_t ZONE_TYPE_PROFIL = 1003;    // thin profile
inline constexpr std::int32_t ZONE_TYPE_NUAGE = 1004;     // point cloud (bars, cables)

// Deformation types: the zone's own plane added to the section's plane, or
// the zone's own plane alone.
inline constexpr std::int32_t TYPE_DEFORM_AJOUTEE = -1328;
inline constexpr std::int32_t TYPE_DEFORM_PROPRE = 1328;

// State part of a zone, and element of a saved section state.
struct GBD_ZONE_ETAT {
  std::int32_t NUM_ZONE = ENGINE_INDEFINI;  // the key in a saved state's list
  bool EST_ACTIVE = false;
  std::int32_t TYPE_DEFORM = TYPE_DEFORM_AJOUTEE;
  // Imposed strain plane in the section's axes: strain at (y, z) is
  // D[0] + D[1] z - D[2] y.
  std::array<double, 3> DEFORMATION = {0.0, 0.0, 0.0};
  bool LOI_EST_MODIFIEE = false;
  std::array<double, 4> MODIF_LOI = {1.0, 0.0, 0.0, 0.0};  // (m1, m2, e3, e4)
  std::array<double, 2> EPSILON_M_Z = {0.0, 0.0};
};

struct GBD_ZONE {
  std::int32_t NUM_ZONE = ENGINE_INDEFINI;
  std::int32_t TYPE = ZONE_TYPE_INDEFINI;
  std::int32_t NUM_MATERIAU = ENGINE_INDEFINI;
  std::int32_t NUM_MERE = ENGINE_SANS_MERE;
  double P_MATIERE = 0.0;
  double P_ENCOMBREMENT = 0.0;
  double C_REMPLISSAGE = 1.0;
  std::array<double, 2> INCLINAISONS = {0.0, 0.0};
  bool DIMENSIONNABLE = false;
  bool FLUANTE = false;
  double C_FLUAGE = 0.0;
  // Section point numbers, in the zone's own order.
  std::vector<std::int32_t> LISTE_POINTS;
  // One flag per point, same order: the point is critical when the flag's
  // lowest bit is set.
  std::vector<std::int32_t> CRITIQUES;
  GBD_ZONE_ETAT ETAT;
};

// Making, copying and comparing zones.

// Initial values, with the zone number when one is given.
void GBD_ZONE_VIDE(GBD_ZONE& zone, std::optional<std::int32_t> num_zone = std::nullopt);
// A new zone: inactive, without mother, every point critical. Refusals: type
// outside 1001..1004 45000 (detail the type), no point 45010, no memory 40010;
// a refused zone stays in its initial state.
void GBD_ZONE_CREER(std::int32_t num_zone, std::int32_t type, std::int32_t num_materiau,
                    std::span<const std::int32_t> points, GBD_ZONE& zone, SC2_STATUT& statut);
// Deep copy; without memory 40010 and the target is left as it was.
void GBD_ZONE_COPIER(GBD_ZONE& cible, const GBD_ZONE& source, std::int32_t& statut);
// -1, 0 or 1 by zone number.
int GBD_ZONE_COMPARER(const GBD_ZONE& a, const GBD_ZONE& b);
// Removes the first occurrence of a point, with its critical flag: fewer
// than 2 points 45010, point absent 44010 (detail the point).
void GBD_ZONE_SUPPRIMER_POINT_ZONE(GBD_ZONE& zone, std::int32_t num_point, SC2_STATUT& statut);

// Fixed part.
std::int32_t GBD_ZONE_NUM_ZONE(const GBD_ZONE& zone);
std::int32_t GBD_ZONE_TYPE(const GBD_ZONE& zone);
std::int32_t GBD_ZONE_NUM_MATERIAU(const GBD_ZONE& zone);
// The zone's own number is refused as mother (45020, detail the number).
void GBD_ZONE_FIXER_NUM_MERE(GBD_ZONE& zone, std::int32_t num_mere, SC2_STATUT& statut);
// The mother number; ENGINE_SANS_MERE for none.
std::int32_t GBD_ZONE_NUM_MERE(const GBD_ZONE& zone);
// Types 1003 and 1004 only (else 45000); a negative value gives 45030.
void GBD_ZONE_FIXER_P_MATIERE(GBD_ZONE& zone, double valeur, SC2_STATUT& statut);
double GBD_ZONE_P_MATIERE(const GBD_ZONE& zone);
// Types 1003 and 1004 only (else 45000); a negative value gives 45040.
void GBD_ZONE_FIXER_P_ENCOMBREMENT(GBD_ZONE& zone, double valeur, SC2_STATUT& statut);
double GBD_ZONE_P_ENCOMBREMENT(const GBD_ZONE& zone);
// Without a status the value is stored unchecked; with one, type 1001 gives
// 45000 and a negative value 45050.
void GBD_ZONE_FIXER_C_REMPLISSAGE(GBD_ZONE& zone, double valeur, SC2_STATUT* statut = nullptr);
double GBD_ZONE_C_REMPLISSAGE(const GBD_ZONE& zone);
void GBD_ZONE_FIXER_INCLINAISONS(GBD_ZONE& zone, double premiere, double seconde);
void GBD_ZONE_LIRE_INCLINAISONS(const GBD_ZONE& zone, double& premiere, double& seconde);
// True is refused on a zone of type 1001 (45000).
void GBD_ZONE_FIXER_DIMENSIONNABLE(GBD_ZONE& zone, bool dimensionnable, SC2_STATUT& statut);
bool GBD_ZONE_EST_DIMENSIONNABLE(const GBD_ZONE& zone);
// A true flag is stored with status (0, 0); a false flag changes nothing.
void GBD_ZONE_FIXER_FLUANTE(GBD_ZONE& zone, bool fluante, SC2_STATUT& statut);
bool GBD_ZONE_EST_FLUANTE(const GBD_ZONE& zone);
// Without a status the value is stored unchecked; with one a negative value
// gives 45090.
void GBD_ZONE_FIXER_C_FLUAGE(GBD_ZONE& zone, double valeur, SC2_STATUT* statut = nullptr);
double GBD_ZONE_C_FLUAGE(const GBD_ZONE& zone);
std::int32_t GBD_ZONE_NBRE_POINTS(const GBD_ZONE& zone);
// The zone's own point numbers (no copy).
const std::vector<std::int32_t>& GBD_ZONE_PT_LISTE_POINTS(const GBD_ZONE& zone);

// Critical points.

// Gives the mark to every position of each listed point; a point absent from
// the zone stops there with 44010 (the marks already given stay).
void GBD_ZONE_FIXER_CRITIQUES(GBD_ZONE& zone, std::span<const std::int32_t> liste_critiques, std::int32_t marque,
                              SC2_STATUT& statut);
// Number of critical points.
std::int32_t GBD_ZONE_NBRE_CRITIQUES(const GBD_ZONE& zone);
// The zone's own critical flags (no copy), one per point.
const std::vector<std::int32_t>& GBD_ZONE_PT_CRITIQUES(const GBD_ZONE& zone);

// State part.
void GBD_ZONE_FIXER_ACTIVATION(GBD_ZONE& zone, bool active);
bool GBD_ZONE_EST_ACTIVE(const GBD_ZONE& zone);
// Stores the type and the plane (section axes); a type other than -1328 and
// 1328 gives 45060 and leaves the zone unchanged.
void GBD_ZONE_FIXER_DEFORMATION(GBD_ZONE& zone, std::int32_t type_deform, const std::array<double, 3>& plan,
                                SC2_STATUT& statut);
std::int32_t GBD_ZONE_TYPE_DEFORM(const GBD_ZONE& zone);
// The stored plane, in the section's axes.
std::array<double, 3> GBD_ZONE_DEFORMATION(const GBD_ZONE& zone);
// Stores the law modification; the law counts as modified unless it is
// exactly (1, 0, 0, 0).
void GBD_ZONE_FIXER_MODIF_LOI(GBD_ZONE& zone, double m1, double m2, double e3, double e4);
bool GBD_ZONE_LOI_EST_MODIFIEE(const GBD_ZONE& zone);
void GBD_ZONE_LIRE_MODIF_LOI(const GBD_ZONE& zone, double& m1, double& m2, double& e3, double& e4);
void GBD_ZONE_FIXER_EPSILON_M_Z(GBD_ZONE& zone, double premiere, double seconde);
void GBD_ZONE_LIRE_EPSILON_M_Z(const GBD_ZONE& zone, double& premiere, double& seconde);
// A copy of the state part.
GBD_ZONE_ETAT GBD_ZONE_ETAT_ZONE(const GBD_ZONE& zone);
// The whole state part becomes the given state, its zone number included.
void GBD_ZONE_FIXER_ETAT(GBD_ZONE& zone, const GBD_ZONE_ETAT& etat);

// The state record by itself.
void GBD_ZONE_ETAT_VIDE(GBD_ZONE_ETAT& etat, std::int32_t num_zone);
bool GBD_ZONE_ETAT_ZONE_ACTIVE(const GBD_ZONE_ETAT& etat);
void GBD_ZONE_ETAT_COPIER(GBD_ZONE_ETAT& cible, const GBD_ZONE_ETAT& source, std::int32_t& statut);
int GBD_ZONE_ETAT_COMPARER(const GBD_ZONE_ETAT& a, const GBD_ZONE_ETAT& b);

template <>
struct ListTraits<GBD_ZONE> {
  static void copier(GBD_ZONE& cible, const GBD_ZONE& source, std::int32_t& statut) {
    GBD_ZONE_COPIER(cible, source, statut);
  }
  static int comparer(const GBD_ZONE& a, const GBD_ZONE& b) { return GBD_ZONE_COMPARER(a, b); }
  static NodePool<GBD_ZONE>& pool();
};

template <>
struct ListTraits<GBD_ZONE_ETAT> {
  static void copier(GBD_ZONE_ETAT& cible, const GBD_ZONE_ETAT& source, std::int32_t& statut) {
    GBD_ZONE_ETAT_COPIER(cible, source, statut);
  }
  static int comparer(const GBD_ZONE_ETAT& a, const GBD_ZONE_ETAT& b) { return GBD_ZONE_ETAT_COMPARER(a, b); }
  static NodePool<GBD_ZONE_ETAT>& pool();
};

// Zone lists (one per section).

// Adds a copy; an existing number gives 45070 unless PAR_REDEFINITION.
void GBD_ZONE_AJOUTER(LST_LISTE<GBD_ZONE>& liste, const GBD_ZONE& zone, SC2_STATUT& statut);
// The stored zone; absent: null, and 45080 only when a status is given.
GBD_ZONE* GBD_ZONE_CHERCHER(LST_LISTE<GBD_ZONE>& liste, std::int32_t num_zone, SC2_STATUT* statut = nullptr);
// Removes and releases the zone; absent 45080.
void GBD_ZONE_SUPPRIMER(LST_LISTE<GBD_ZONE>& liste, std::int32_t num_zone, SC2_STATUT& statut);
// Releases the zone pool.
void GBD_ZONE_LST_QUITTER();

// Zone-state lists (one per saved section state).

// Adds a copy, replacing a stored state of the same zone.
void GBD_ZONE_ETAT_LST_AJOUTER(LST_LISTE<GBD_ZONE_ETAT>& liste, const GBD_ZONE_ETAT& etat, SC2_STATUT& statut);
// The stored state of the zone, or null; nothing is recorded.
GBD_ZONE_ETAT* GBD_ZONE_ETAT_LST_CHERCHER(LST_LISTE<GBD_ZONE_ETAT>& liste, std::int32_t num_zone, bool& trouve);
// Removes the state of the zone when there is one.
void GBD_ZONE_ETAT_LST_SUPPRIMER(LST_LISTE<GBD_ZONE_ETAT>& liste, std::int32_t num_zone);

}  // namespace kvo
