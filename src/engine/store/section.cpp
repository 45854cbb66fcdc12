/*
 * Keeps a section's points, zones and saved states, and carries coordinates and strain planes
 * between the section's own axes and its load frame. Zones name their points and their mother by
 * number, so these links are looked up at each use and may fail then. A saved state copies the
 * state part of each zone with the frame, and a recall writes them back by zone number. The guard
 * at the end moves the load frame, and on request those of the saved states, for as long as it
 * lives, then puts them back.
 */
#include "engine/store/section.h"
#include "engine/store/routine_names.h"

#include <algorithm>
#include <cmath>

#include "engine/store/context.h"

namespace kvo {

namespace {

// Gives back the zone states of a working snapshot on every way out.
class EtatDeTravail {
 public:
  EtatDeTravail() = default;
  EtatDeTravail(const EtatDeTravail&) = delete;
  EtatDeTravail& operator=(const EtatDeTravail&) = delete;
  ~EtatDeTravail() { LST_VIDER(etat.ETATS_ZONES); }
  GBD_SECT_ETAT etat;
};

// Restores the zones from a snapshot: every zone (recall) or only the zones
// active in it (completion). The snapshot is read in place: nothing is
// allocated.
void LOC_RESTAURER(GBD_SECT& section, std::int32_t num_etat, std::array<double, 3>* plan, bool completer,
                   std::string_view routine, SC2_STATUT& statut) {
  GBD_SECT_ETAT* etat = GBD_SECT_ETAT_LST_CHERCHER(section.ETATS, num_etat, statut);
  if (etat == nullptr) {
    ERR_TRAITER(routine, statut);
    return;
  }
  // Nothing is written before the state is found, so an unknown number leaves the section and the
  // caller's plane as they were.
  section.REPERE_SOLLS = etat->REPERE_SOLLS;
  if (plan != nullptr) *plan = etat->DEFORMEE;
  for (GBD_ZONE& zone : elements(section.ZONES)) {
    bool trouve = false;
    const GBD_ZONE_ETAT* sauve = GBD_ZONE_ETAT_LST_CHERCHER(etat->ETATS_ZONES, zone.NUM_ZONE, trouve);
    // Suppose the snapshot holds zone 1 active and zone 2 inactive, and zone 3 was created later.
    // A completion changes zone 1 only; a recall sets zones 1 and 2 from the snapshot and puts
    // zone 3 back to its initial state.
    if (completer) {
      if (sauve != nullptr && sauve->EST_ACTIVE) GBD_ZONE_FIXER_ETAT(zone, *sauve);
    } else if (sauve != nullptr) {
      GBD_ZONE_FIXER_ETAT(zone, *sauve);
    } else {
      GBD_ZONE_ETAT_VIDE(zone.ETAT, zone.NUM_ZONE);
    }
  }
  statut = {};
}

}  // namespace

void GBD_SECT_VIDE(GBD_SECT& section, std::optional<std::int32_t> numero) {
  LST_VIDER(section.POINTS);
  LST_VIDER(section.ZONES);
  LST_VIDER(section.ETATS);
  section.NUMERO = numero.value_or(ENGINE_INDEFINI);
  section.REPERE_SOLLS = REPERE_IDENTITE;
}

void GBD_SECT_FIXER_NUMERO(GBD_SECT& section, std::int32_t numero) { section.NUMERO = numero; }

std::int32_t GBD_SECT_NUMERO(const GBD_SECT& section) { return section.NUMERO; }

void GBD_SECT_FIXER_REPERE_SOLLS(GBD_SECT& section, double y0, double z0, double angle, double cosinus,
                                 double sinus) {
  // The five values are stored as given. The coordinate changes use the cosine and sine and ignore
  // the angle, so the caller must pass values that agree.
  section.REPERE_SOLLS = {y0, z0, angle, cosinus, sinus};
}

void GBD_SECT_LIRE_REPERE_SOLLS(const GBD_SECT& section, double& y0, double& z0, double& angle, double& cosinus,
                                double& sinus) {
  y0 = section.REPERE_SOLLS[0];
  z0 = section.REPERE_SOLLS[1];
  angle = section.REPERE_SOLLS[2];
  cosinus = section.REPERE_SOLLS[3];
  sinus = section.REPERE_SOLLS[4];
}

void GBD_SECT_COPIER(GBD_SECT& cible, const GBD_SECT& source, std::int32_t& statut) {
  statut = 0;
  // Going on would rebuild the same contents in new nodes, and pointers to the section's points,
  // zones or states would no longer hold.
  if (&cible == &source) return;
  // The three lists are copied aside first, so that a failure leaves the
  // target as it was.
  LST_LISTE<GBD_POINT> points;
  LST_LISTE<GBD_ZONE> zones;
  LST_LISTE<GBD_SECT_ETAT> etats;
  std::int32_t code = 0;
  LST_COPIER(points, source.POINTS, &code);
  // Each copy runs only while the code is zero, so the first failure is the one reported.
  if (code == 0) LST_COPIER(zones, source.ZONES, &code);
  if (code == 0) LST_COPIER(etats, source.ETATS, &code);
  if (code != 0) {
    LST_VIDER(points);
    LST_VIDER(zones);
    LST_VIDER(etats);
    statut = code == ERR_INTERNE ? ERR_INTERNE : ERR_ALLOC;
    SC2_STATUT echec{statut, 0};
    ERR_TRAITER(routine_name::GBD_SECT_Copier, echec);
    return;
  }
  // The target is emptied before the exchange because the local lists, which take its old
  // contents, are not emptied afterwards.
  LST_VIDER(cible.POINTS);
  LST_VIDER(cible.ZONES);
  LST_VIDER(cible.ETATS);
  lst_detail::LOC_ECHANGER(cible.POINTS, points);
  lst_detail::LOC_ECHANGER(cible.ZONES, zones);
  lst_detail::LOC_ECHANGER(cible.ETATS, etats);
  cible.NUMERO = source.NUMERO;
  cible.REPERE_SOLLS = source.REPERE_SOLLS;
}

int GBD_SECT_COMPARER(const GBD_SECT& a, const GBD_SECT& b) {
  return a.NUMERO < b.NUMERO ? -1 : (a.NUMERO > b.NUMERO ? 1 : 0);
}

std::int32_t GBD_SECT_NBRE_POINTS(const GBD_SECT& section) { return LST_LONGUEUR(section.POINTS); }

void GBD_SECT_CREER_POINT(GBD_SECT& section, std::int32_t num_point, double y, double z, SC2_STATUT& statut) {
  GBD_POINT point;
  GBD_POINT_NOUVEAU(point, num_point, y, z);
  GBD_POINT_LST_AJOUTER(section.POINTS, point, statut);
  if (statut.code != 0) ERR_TRAITER(routine_name::GBD_SECT_Creer_Point, statut);
}

void GBD_SECT_LIRE_POINT(GBD_SECT& section, std::int32_t num_point, double& y, double& z, SC2_STATUT& statut) {
  const GBD_POINT* point = GBD_POINT_LST_CHERCHER(section.POINTS, num_point, statut);
  if (point == nullptr) {
    y = 0.0;
    z = 0.0;
    ERR_TRAITER(routine_name::GBD_SECT_Lire_Point, statut);
    return;
  }
  y = point->Y;
  z = point->Z;
}

void GBD_SECT_SUPPRIMER_POINT(GBD_SECT& section, std::int32_t num_point, SC2_STATUT& statut) {
  GBD_POINT_LST_SUPPRIMER(section.POINTS, num_point, statut);
  if (statut.code != 0) ERR_TRAITER(routine_name::GBD_SECT_Supprimer_Point, statut);
}

std::int32_t GBD_SECT_NBRE_ZONES(const GBD_SECT& section) { return LST_LONGUEUR(section.ZONES); }

void GBD_SECT_CREER_ZONE(GBD_SECT& section, std::int32_t num_zone, std::int32_t type, std::int32_t num_materiau,
                         std::span<const std::int32_t> points, SC2_STATUT& statut) {
  GBD_ZONE zone;
  GBD_ZONE_CREER(num_zone, type, num_materiau, points, zone, statut);
  // The zone is stored only once GBD_ZONE_CREER has accepted it, so a refused zone never reaches
  // the list.
  if (statut.code == 0) GBD_ZONE_AJOUTER(section.ZONES, zone, statut);
  if (statut.code != 0) ERR_TRAITER(routine_name::GBD_SECT_Creer_Zone, statut);
}

GBD_ZONE* GBD_SECT_CHERCHER_ZONE(GBD_SECT& section, std::int32_t num_zone, SC2_STATUT* statut) {
  GBD_ZONE* zone = GBD_ZONE_CHERCHER(section.ZONES, num_zone, statut);
  if (zone == nullptr && statut != nullptr) ERR_TRAITER(routine_name::GBD_SECT_Chercher_Zone, *statut);
  return zone;
}

void GBD_SECT_SUPPRIMER_ZONE(GBD_SECT& section, std::int32_t num_zone, SC2_STATUT& statut) {
  GBD_ZONE_SUPPRIMER(section.ZONES, num_zone, statut);
  if (statut.code != 0) {
    ERR_TRAITER(routine_name::GBD_SECT_Supprimer_Zone, statut);
    return;
  }
  // Saved parts are found by zone number. If they stayed, a new zone given the same number would
  // take the removed zone's state at the next recall.
  for (GBD_SECT_ETAT& etat : elements(section.ETATS)) GBD_SECT_ETAT_SUPPRIMER_ZONE(etat, num_zone);
}

GBD_ZONE* GBD_SECT_PREMIERE_ZONE(GBD_SECT& section) { return LST_PREMIER(section.ZONES); }

// Goes on from the shared zone cursor, so a walk starts with GBD_SECT_PREMIERE_ZONE, and a
// GBD_SECT_CHERCHER_ZONE in between moves the walk to the zone it finds. The end is told by the
// flag, not by the pointer that comes back.
GBD_ZONE* GBD_SECT_ZONE_SUIVANTE(GBD_SECT& section) {
  bool fin = true;
  GBD_ZONE* zone = LST_SUIVANT(section.ZONES, &fin);
  return fin ? nullptr : zone;
}

void GBD_SECT_YZ_ZONE_COURANT(GBD_SECT& section, const GBD_ZONE& zone, std::span<double> yz, SC2_STATUT& statut) {
  const std::size_t n = zone.LISTE_POINTS.size();
  // A zone of 3 points needs 6 values. A longer span is accepted, and on success the values past
  // the sixth are left untouched.
  if (yz.size() < 2 * n) {
    std::fill(yz.begin(), yz.end(), 0.0);
    statut = {ERR_DIM_TAB, static_cast<std::int32_t>(n)};
    ERR_TRAITER(routine_name::GBD_SECT_YZ_Zone_Courant, statut);
    return;
  }
  const auto& [y0, z0, angle, c, s] = section.REPERE_SOLLS;
  (void)angle;
  for (std::size_t i = 0; i < n; ++i) {
    double y = 0.0;
    double z = 0.0;
    GBD_SECT_LIRE_POINT(section, zone.LISTE_POINTS[i], y, z, statut);
    if (statut.code != 0) {
      std::fill(yz.begin(), yz.end(), 0.0);
      ERR_TRAITER(routine_name::GBD_SECT_YZ_Zone_Courant, statut);
      return;
    }
    // The point is taken relative to the frame's origin, then turned into its axes. With origin
    // (1, 2), cosine 0 and sine 1, the point (1, 5) is 3 away along z and comes out as (3, 0).
    yz[2 * i] = (y - y0) * c + (z - z0) * s;
    yz[2 * i + 1] = (z - z0) * c - (y - y0) * s;
  }
  statut = {};
}

GBD_ZONE* GBD_SECT_PT_ZONE_MERE(GBD_SECT& section, const GBD_ZONE& zone, SC2_STATUT& statut,
                                bool mere_active_requise) {
  const std::int32_t num_mere = zone.NUM_MERE;
  if (num_mere == ENGINE_SANS_MERE) {
    statut = {};
    if (mere_active_requise) {
      statut = {ERR_MERE_INACTIVE, 0};
      ERR_TRAITER(routine_name::GBD_SECT_Pt_Zone_Mere, statut);
    }
    return nullptr;
  }
  // The caller may be walking the zones: the cursor is put back.
  MLS_MAILLON<GBD_ZONE>* curseur = section.ZONES.actuel;
  GBD_ZONE* mere = GBD_SECT_CHERCHER_ZONE(section, num_mere, &statut);
  section.ZONES.actuel = curseur;
  if (mere == nullptr) {
    // The search's own code is replaced, so that the caller can tell a broken mother link from a
    // wrong zone number; the detail is the mother's number.
    statut = {ERR_NON_MERE, num_mere};
    ERR_TRAITER(routine_name::GBD_SECT_Pt_Zone_Mere, statut);
    return nullptr;
  }
  if (mere_active_requise && !GBD_ZONE_EST_ACTIVE(*mere)) {
    statut = {ERR_MERE_INACTIVE, num_mere};
    ERR_TRAITER(routine_name::GBD_SECT_Pt_Zone_Mere, statut);
    return mere;
  }
  statut = {};
  return mere;
}

void GBD_SECT_FIXER_DEFORM_ZONE(GBD_SECT& section, GBD_ZONE& zone, bool cumul, std::int32_t type_deform,
                                const std::array<double, 3>& plan, SC2_STATUT& statut) {
  std::array<double, 3> d = {0.0, 0.0, 0.0};
  // A zero plane skips the change of axes and stays exactly zero whatever the frame holds.
  if (plan[0] != 0.0 || plan[1] != 0.0 || plan[2] != 0.0) {
    const auto& [y0, z0, angle, c, s] = section.REPERE_SOLLS;
    (void)angle;
    // The slopes are turned back into the section's axes first, since the strain at the section's
    // origin is worked out from the turned slopes. With y0 = 0, z0 = 2 and no rotation, the plane
    // (0.001, 0.0005, 0) becomes (0, 0.0005, 0), which still gives 0.001 at z = 2.
    d[1] = plan[1] * c - plan[2] * s;
    d[2] = plan[1] * s + plan[2] * c;
    d[0] = plan[0] - z0 * d[1] + y0 * d[2];
  }
  // The sum is made after the conversion because the zone's current plane is held in the section's
  // axes; adding earlier would mix two frames.
  if (cumul) {
    for (std::size_t k = 0; k < 3; ++k) d[k] += zone.ETAT.DEFORMATION[k];
  }
  GBD_ZONE_FIXER_DEFORMATION(zone, type_deform, d, statut);
  if (statut.code != 0) ERR_TRAITER(routine_name::GBD_SECT_Fixer_Deform_Zone, statut);
}

std::array<double, 3> GBD_SECT_DEFORM_ZONE(const GBD_SECT& section, const GBD_ZONE& zone) {
  const std::array<double, 3>& d = zone.ETAT.DEFORMATION;
  if (d[0] == 0.0 && d[1] == 0.0 && d[2] == 0.0) return {0.0, 0.0, 0.0};
  const auto& [y0, z0, angle, c, s] = section.REPERE_SOLLS;
  (void)angle;
  // Inverse of the conversion in GBD_SECT_FIXER_DEFORM_ZONE: with z0 = 2 and no rotation, (0,
  // 0.0005, 0) gives back (0.001, 0.0005, 0). The frame used is the current one, so the same
  // stored plane reads differently after a frame change.
  return {d[0] + z0 * d[1] - y0 * d[2], d[1] * c + d[2] * s, d[2] * c - d[1] * s};
}

std::int32_t GBD_SECT_NBRE_ETATS(const GBD_SECT& section) { return LST_LONGUEUR(section.ETATS); }

void GBD_SECT_CREER_ETAT(GBD_SECT& section, std::int32_t num_etat, const std::array<double, 3>* plan,
                         SC2_STATUT& statut) {
  // The snapshot is filled aside and enters the section's list last, so a failure on one zone
  // leaves the saved states unchanged. Its zone parts are given back on return, even after
  // success, so the stored state must own its own copy of them.
  EtatDeTravail travail;
  GBD_SECT_ETAT& etat = travail.etat;
  for (const GBD_ZONE& zone : elements(section.ZONES)) {
    GBD_ZONE_ETAT part = GBD_ZONE_ETAT_ZONE(zone);
    // This number is the key by which a recall finds the part again, so it is set from the zone
    // itself.
    part.NUM_ZONE = zone.NUM_ZONE;
    GBD_ZONE_ETAT_LST_AJOUTER(etat.ETATS_ZONES, part, statut);
    if (statut.code != 0) {
      ERR_TRAITER(routine_name::GBD_SECT_Creer_Etat, statut);
      return;
    }
  }
  etat.NUMERO = num_etat;
  etat.REPERE_SOLLS = section.REPERE_SOLLS;
  etat.DEFORMEE = plan != nullptr ? *plan : std::array<double, 3>{0.0, 0.0, 0.0};
  GBD_SECT_ETAT_LST_AJOUTER(section.ETATS, etat, statut);
  if (statut.code != 0) ERR_TRAITER(routine_name::GBD_SECT_Creer_Etat, statut);
}

void GBD_SECT_RAPPELLER_ETAT(GBD_SECT& section, std::int32_t num_etat, std::array<double, 3>* plan,
                             SC2_STATUT& statut) {
  LOC_RESTAURER(section, num_etat, plan, false, routine_name::GBD_SECT_Rappeller_Etat, statut);
}

void GBD_SECT_COMPLETER_ETAT(GBD_SECT& section, std::int32_t num_etat, std::array<double, 3>* plan,
                             SC2_STATUT& statut) {
  LOC_RESTAURER(section, num_etat, plan, true, routine_name::GBD_SECT_Completer_Etat, statut);
}

void GBD_SECT_SUPPRIMER_ETAT(GBD_SECT& section, std::int32_t num_etat, SC2_STATUT& statut) {
  GBD_SECT_ETAT_LST_SUPPRIMER(section.ETATS, num_etat, statut);
  if (statut.code != 0) ERR_TRAITER(routine_name::GBD_SECT_Supprimer_Etat, statut);
}

void GBD_SECT_LST_AJOUTER(const GBD_SECT& section, SC2_STATUT& statut) {
  const auto doublon = engine().PAR_REDEFINITION ? lst_detail::Doublon::REMPLACER_AVEC_STATUT
                                                 : lst_detail::Doublon::REFUSER;
  lst_detail::LOC_AJOUTER(engine().sections, section, doublon, ERR_SECT_EXISTE, section.NUMERO,
                          routine_name::GBD_SECT_LST_Ajouter, statut);
}

GBD_SECT* GBD_SECT_LST_CHERCHER(std::int32_t numero, SC2_STATUT& statut) {
  // Sections are ordered by number alone, so an otherwise empty record is enough as a key.
  GBD_SECT cle;
  cle.NUMERO = numero;
  return lst_detail::LOC_CHERCHER(engine().sections, cle, ERR_NON_SECTION, numero, routine_name::GBD_SECT_LST_Chercher, statut);
}

void GBD_SECT_LST_SUPPRIMER(std::int32_t numero, SC2_STATUT& statut) {
  GBD_SECT cle;
  cle.NUMERO = numero;
  lst_detail::LOC_SUPPRIMER(engine().sections, cle, ERR_NON_SECTION, numero, routine_name::GBD_SECT_LST_Chercher,
                            routine_name::GBD_SECT_LST_Supprimer, true, statut);
}

void GBD_SECT_LST_QUITTER() {
  // The list is emptied before the pool is released, while its nodes are still there to give back.
  LST_VIDER(engine().sections);
  const GBD_SECT vide;
  LST_QUITTER(&vide);
}

std::int32_t GBD_SECT_LST_NBRE() { return LST_LONGUEUR(engine().sections); }


std::array<double, 2> GBD_SECT_DECALAGE_CALCUL(GBD_SECT& section, const std::array<double, 5>& repere) {
  const auto& [y0, z0, angle, c, s] = repere;
  (void)angle;
  double y_min = 0.0, y_max = 0.0, z_min = 0.0, z_max = 0.0;
  bool premier = true;
  for (const GBD_ZONE& zone : elements(section.ZONES)) {
    for (const std::int32_t numero : zone.LISTE_POINTS) {
      GBD_POINT cle;
      GBD_POINT_VIDE(cle, numero);
      bool trouve = false;
      const GBD_POINT* point = LST_CHERCHER_ELT(section.POINTS, cle, trouve);
      // A number that no longer names a point is passed over without an error. Points that no zone
      // lists do not count either, while a point shared by two zones changes nothing the second
      // time.
      if (point == nullptr || !trouve) continue;
      const double y = (point->Y - y0) * c + (point->Z - z0) * s;
      const double z = (point->Z - z0) * c - (point->Y - y0) * s;
      // The extent starts from the first point found. Starting from zero would draw the origin in:
      // points between 100 and 102 would seem to span 0 to 102.
      if (premier) {
        y_min = y_max = y;
        z_min = z_max = z;
        premier = false;
      } else {
        y_min = std::min(y_min, y);
        y_max = std::max(y_max, y);
        z_min = std::min(z_min, z);
        z_max = std::max(z_max, z);
      }
    }
  }
  if (premier) return {0.0, 0.0};
  // Each bound is halved before the sum, which would overflow for two bounds of 1.5e308 added
  // first.
  const double y_m = 0.5 * y_min + 0.5 * y_max;
  const double z_m = 0.5 * z_min + 0.5 * z_max;
  const double etendue = std::max(y_max - y_min, z_max - z_min);
  if (!std::isfinite(y_m) || !std::isfinite(z_m)) return {0.0, 0.0};
  // With y from 100 to 102 and z from 0 to 1, the middle (101, 0.5) lies farther than the largest
  // side, 2, and becomes the shift. With y from 0 to 2 the middle is (1, 0.5), within 2, and the
  // frame stays. A single point has no extent, so it is shifted to unless it is the origin.
  if (std::max(std::abs(y_m), std::abs(z_m)) <= etendue) return {0.0, 0.0};
  return {y_m, z_m};
}

namespace {

// The frame moved to the load-frame point d, without rotation.
std::array<double, 5> LOC_REPERE_DECALE(const std::array<double, 5>& r, const std::array<double, 2>& d) {
  // The shift is given along the frame's axes and must be turned into the section's before it is
  // added to the origin. With origin (1, 2), cosine 0 and sine 1, the shift (3, 0) moves the
  // origin to (1, 5).
  const double c = r[3];
  const double s = r[4];
  return {r[0] + d[0] * c - d[1] * s, r[1] + d[0] * s + d[1] * c, r[2], c, s};
}

}  // namespace

GBD_SECT_REPERE_CALCUL::GBD_SECT_REPERE_CALCUL(GBD_SECT& section, bool etats, Depart depart)
    : section_(section), repere_(section.REPERE_SOLLS) {
  // repere_ keeps the caller's frame even when the computation starts from the section's axes, so
  // that the destructor can put it back.
  const std::array<double, 5> depart_repere = depart == Depart::AXES_SECTION ? REPERE_IDENTITE : repere_;
  decalage_ = GBD_SECT_DECALAGE_CALCUL(section_, depart_repere);
  if (etats) {
    for (GBD_SECT_ETAT& etat : elements(section_.ETATS)) {
      // The shift is reused only when all five frame values are equal; otherwise the extent is
      // measured again in the state's own frame.
      const std::array<double, 2> d =
          etat.REPERE_SOLLS == depart_repere ? decalage_ : GBD_SECT_DECALAGE_CALCUL(section_, etat.REPERE_SOLLS);
      const std::array<double, 5> decale = LOC_REPERE_DECALE(etat.REPERE_SOLLS, d);
      etats_.push_back({&etat, etat.NUMERO, etat.REPERE_SOLLS, decale, d});
      etat.REPERE_SOLLS = decale;
    }
  }
  section_.REPERE_SOLLS = LOC_REPERE_DECALE(depart_repere, decalage_);
}

GBD_SECT_REPERE_CALCUL::~GBD_SECT_REPERE_CALCUL() {
  // The section's frame is put back unconditionally, so a frame set or recalled during the guard's
  // life is lost here. The section must outlive the guard.
  section_.REPERE_SOLLS = repere_;
  // The kept pointer is only compared with the states now in the list, never followed, since its
  // state may be gone. The number and the shifted frame are checked too, because a new state could
  // occupy the same address.
  for (const EtatDecale& e : etats_) {
    // A state removed or replaced inside keeps what it holds now.
    for (GBD_SECT_ETAT& etat : elements(section_.ETATS))
      if (&etat == e.etat && etat.NUMERO == e.numero && etat.REPERE_SOLLS == e.decale) etat.REPERE_SOLLS = e.repere;
  }
}

std::array<double, 2> GBD_SECT_REPERE_CALCUL::decalage_etat(std::int32_t num_etat) const {
  // The design's working state is made again from the section's frame.
  if (num_etat == ENGINE_ETAT_TRAVAIL) return decalage_;
  for (const EtatDecale& e : etats_)
    if (e.numero == num_etat) return e.decalage;
  // This is also the answer when the guard was built without the saved states, and for a state
  // added since, because neither is recorded in etats_.
  return decalage_;
}

}  // namespace kvo
