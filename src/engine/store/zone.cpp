/*
 * Creates, edits, copies and searches zone records. Checked setters test first and store after, so
 * a refused value leaves the field as it was; refusals pass through one helper that fills the
 * status and hands it to ERR_TRAITER. LISTE_POINTS and CRITIQUES run in parallel, and whatever
 * changes the length of one must change the other at the same index. The state part carries its
 * own zone number, so that it can live alone in a saved state's list. Lists identify both records
 * by zone number, so a search needs a key with just that field filled.
 */
#include "engine/store/zone.h"
#include "engine/store/routine_names.h"

#include <algorithm>
#include <new>
#include <utility>

#include "engine/store/context.h"

namespace kvo {

namespace {

// False for both contour types, 1001 and 1002, which is why neither accepts P_MATIERE or
// P_ENCOMBREMENT.
bool LOC_PROFIL_OU_NUAGE(const GBD_ZONE& zone) {
  return zone.TYPE == ZONE_TYPE_PROFIL || zone.TYPE == ZONE_TYPE_NUAGE;
}

// Records a refusal under the routine's name.
void LOC_REFUSER_ZONE(SC2_STATUT& statut, std::int32_t code, std::int32_t detail, std::string_view routine) {
  // The status is filled first because ERR_TRAITER reads it. That call may stop the run or raise
  // std::bad_alloc in print-and-stop mode, so a caller must have its zone in order before
  // refusing; otherwise it returns, and the caller has to leave by itself.
  statut = {code, detail};
  ERR_TRAITER(routine, statut);
}

// Fills the caller's record and returns it, so the key can be prepared inside an argument list.
// The other fields may hold anything, since GBD_ZONE_COMPARER looks at the number alone.
GBD_ZONE& LOC_CLE_ZONE(GBD_ZONE& cle, std::int32_t num_zone) {
  cle.NUM_ZONE = num_zone;
  return cle;
}

GBD_ZONE_ETAT LOC_CLE_ETAT(std::int32_t num_zone) {
  GBD_ZONE_ETAT cle;
  cle.NUM_ZONE = num_zone;
  return cle;
}

}  // namespace

void GBD_ZONE_VIDE(GBD_ZONE& zone, std::optional<std::int32_t> num_zone) {
  // Old points, flags and state all go. A number given here reaches the zone only: ETAT.NUM_ZONE
  // stays ENGINE_INDEFINI, whereas GBD_ZONE_CREER sets both.
  zone = GBD_ZONE{};
  if (num_zone) zone.NUM_ZONE = *num_zone;
}

void GBD_ZONE_CREER(std::int32_t num_zone, std::int32_t type, std::int32_t num_materiau,
                    std::span<const std::int32_t> points, GBD_ZONE& zone, SC2_STATUT& statut) {
  // Resetting before the checks is what leaves a refused zone in its initial state. The points
  // must not be a view of this zone's own list, which the reset replaces.
  GBD_ZONE_VIDE(zone);
  // The range test relies on the four valid codes being consecutive. The initial type 1000 falls
  // just below and is refused with detail 1000.
  if (type < ZONE_TYPE_CONTOUR || type > ZONE_TYPE_NUAGE) {
    LOC_REFUSER_ZONE(statut, ERR_TYPE_ZONE, type, routine_name::GBD_ZONE_Creer);
    return;
  }
  if (points.empty()) {
    LOC_REFUSER_ZONE(statut, ERR_DIM_LISTE_PTS, 0, routine_name::GBD_ZONE_Creer);
    return;
  }
  try {
    std::vector<std::int32_t> liste(points.begin(), points.end());
    // The value 1 has its lowest bit set, so a new zone of 5 points counts 5 critical points.
    std::vector<std::int32_t> critiques(points.size(), 1);
    zone.LISTE_POINTS = std::move(liste);
    zone.CRITIQUES = std::move(critiques);
  } catch (const std::bad_alloc&) {
    GBD_ZONE_VIDE(zone);
    LOC_REFUSER_ZONE(statut, ERR_ALLOC, 0, routine_name::GBD_ZONE_Creer);
    return;
  }
  zone.NUM_ZONE = num_zone;
  zone.TYPE = type;
  zone.NUM_MATERIAU = num_materiau;
  // The state needs the number too: a copy of it placed in a saved state's list is found again by
  // this field.
  zone.ETAT.NUM_ZONE = num_zone;
  statut = {};
}

void GBD_ZONE_COPIER(GBD_ZONE& cible, const GBD_ZONE& source, std::int32_t& statut) {
  statut = 0;
  if (&cible == &source) return;
  // The arrays are copied first, so that a failure leaves the target whole.
  std::vector<std::int32_t> liste;
  std::vector<std::int32_t> critiques;
  try {
    liste = source.LISTE_POINTS;
    critiques = source.CRITIQUES;
  } catch (const std::bad_alloc&) {
    statut = ERR_ALLOC;
    // This routine reports a bare code, but ERR_TRAITER takes a pair, so a temporary one carries
    // the failure to the error stack.
    SC2_STATUT echec{ERR_ALLOC, 0};
    ERR_TRAITER(routine_name::GBD_ZONE_Copier, echec);
    return;
  }
  // Nothing from here on allocates: the fields are plain values or fixed-size arrays, and the two
  // vectors are moved. The target therefore cannot end up half copied.
  cible.NUM_ZONE = source.NUM_ZONE;
  cible.TYPE = source.TYPE;
  cible.NUM_MATERIAU = source.NUM_MATERIAU;
  cible.NUM_MERE = source.NUM_MERE;
  cible.P_MATIERE = source.P_MATIERE;
  cible.P_ENCOMBREMENT = source.P_ENCOMBREMENT;
  cible.C_REMPLISSAGE = source.C_REMPLISSAGE;
  cible.INCLINAISONS = source.INCLINAISONS;
  cible.DIMENSIONNABLE = source.DIMENSIONNABLE;
  cible.FLUANTE = source.FLUANTE;
  cible.C_FLUAGE = source.C_FLUAGE;
  cible.LISTE_POINTS = std::move(liste);
  cible.CRITIQUES = std::move(critiques);
  cible.ETAT = source.ETAT;
}

int GBD_ZONE_COMPARER(const GBD_ZONE& a, const GBD_ZONE& b) {
  // Compared rather than subtracted: ENGINE_INDEFINI minus a large zone number would overflow 32
  // bits.
  return a.NUM_ZONE < b.NUM_ZONE ? -1 : (a.NUM_ZONE > b.NUM_ZONE ? 1 : 0);
}

void GBD_ZONE_SUPPRIMER_POINT_ZONE(GBD_ZONE& zone, std::int32_t num_point, SC2_STATUT& statut) {
  // A zone keeps at least one point, as GBD_ZONE_CREER demands. The size is tested before the
  // search, so a one-point zone gives 45010 even when the point asked for is not in it.
  if (zone.LISTE_POINTS.size() < 2) {
    LOC_REFUSER_ZONE(statut, ERR_DIM_LISTE_PTS, 0, routine_name::GBD_ZONE_supprimer_point_zone);
    return;
  }
  const auto it = std::find(zone.LISTE_POINTS.begin(), zone.LISTE_POINTS.end(), num_point);
  if (it == zone.LISTE_POINTS.end()) {
    LOC_REFUSER_ZONE(statut, ERR_NON_POINT, num_point, routine_name::GBD_ZONE_supprimer_point_zone);
    return;
  }
  // The index is taken before the erase, which invalidates the iterator. With points {7, 3, 7},
  // removing 7 gives index 0: points become {3, 7} and the first flag goes with its point.
  const auto position = it - zone.LISTE_POINTS.begin();
  zone.LISTE_POINTS.erase(it);
  zone.CRITIQUES.erase(zone.CRITIQUES.begin() + position);
  statut = {};
}

std::int32_t GBD_ZONE_NUM_ZONE(const GBD_ZONE& zone) { return zone.NUM_ZONE; }

std::int32_t GBD_ZONE_TYPE(const GBD_ZONE& zone) { return zone.TYPE; }

std::int32_t GBD_ZONE_NUM_MATERIAU(const GBD_ZONE& zone) { return zone.NUM_MATERIAU; }

void GBD_ZONE_FIXER_NUM_MERE(GBD_ZONE& zone, std::int32_t num_mere, SC2_STATUT& statut) {
  // Only the zone itself is excluded. Whether the mother exists, or descends from this zone, is
  // not examined here, and ENGINE_SANS_MERE is accepted to detach the zone.
  if (num_mere == zone.NUM_ZONE) {
    LOC_REFUSER_ZONE(statut, ERR_NUM_MERE, num_mere, routine_name::GBD_ZONE_Fixer_Num_Mere);
    return;
  }
  zone.NUM_MERE = num_mere;
  statut = {};
}

std::int32_t GBD_ZONE_NUM_MERE(const GBD_ZONE& zone) { return zone.NUM_MERE; }

void GBD_ZONE_FIXER_P_MATIERE(GBD_ZONE& zone, double valeur, SC2_STATUT& statut) {
  // The type is judged before the value: -1.0 on a contour gives 45000, on a profile 45030. Zero
  // is accepted.
  if (!LOC_PROFIL_OU_NUAGE(zone)) {
    LOC_REFUSER_ZONE(statut, ERR_TYPE_ZONE, zone.TYPE, routine_name::GBD_ZONE_Fixer_P_Matiere);
  } else if (valeur < 0.0) {
    LOC_REFUSER_ZONE(statut, ERR_MATIERE, 0, routine_name::GBD_ZONE_Fixer_P_Matiere);
  } else {
    zone.P_MATIERE = valeur;
    statut = {};
  }
}

double GBD_ZONE_P_MATIERE(const GBD_ZONE& zone) { return zone.P_MATIERE; }

void GBD_ZONE_FIXER_P_ENCOMBREMENT(GBD_ZONE& zone, double valeur, SC2_STATUT& statut) {
  if (!LOC_PROFIL_OU_NUAGE(zone)) {
    LOC_REFUSER_ZONE(statut, ERR_TYPE_ZONE, zone.TYPE, routine_name::GBD_ZONE_Fixer_P_Encombrement);
  } else if (valeur < 0.0) {
    LOC_REFUSER_ZONE(statut, ERR_ENCOMBREMENT, 0, routine_name::GBD_ZONE_Fixer_P_Encombrement);
  } else {
    zone.P_ENCOMBREMENT = valeur;
    statut = {};
  }
}

double GBD_ZONE_P_ENCOMBREMENT(const GBD_ZONE& zone) { return zone.P_ENCOMBREMENT; }

void GBD_ZONE_FIXER_C_REMPLISSAGE(GBD_ZONE& zone, double valeur, SC2_STATUT* statut) {
  // The pointer chooses between checked and unchecked storing. The check is looser than for
  // P_MATIERE: a contour of type 1002 is accepted, and only type 1001 is refused.
  if (statut != nullptr) {
    if (zone.TYPE == ZONE_TYPE_CONTOUR) {
      LOC_REFUSER_ZONE(*statut, ERR_TYPE_ZONE, zone.TYPE, routine_name::GBD_ZONE_Fixer_C_Remplissage);
      return;
    }
    if (valeur < 0.0) {
      LOC_REFUSER_ZONE(*statut, ERR_REMPLISSAGE, 0, routine_name::GBD_ZONE_Fixer_C_Remplissage);
      return;
    }
    *statut = {};
  }
  zone.C_REMPLISSAGE = valeur;
}

double GBD_ZONE_C_REMPLISSAGE(const GBD_ZONE& zone) { return zone.C_REMPLISSAGE; }

void GBD_ZONE_FIXER_INCLINAISONS(GBD_ZONE& zone, double premiere, double seconde) {
  zone.INCLINAISONS = {premiere, seconde};
}

void GBD_ZONE_LIRE_INCLINAISONS(const GBD_ZONE& zone, double& premiere, double& seconde) {
  premiere = zone.INCLINAISONS[0];
  seconde = zone.INCLINAISONS[1];
}

void GBD_ZONE_FIXER_DIMENSIONNABLE(GBD_ZONE& zone, bool dimensionnable, SC2_STATUT& statut) {
  // False is accepted on every type, so clearing the flag cannot fail. Type 1002 does not set it
  // by itself: a new zone of that type still starts with false.
  if (dimensionnable && zone.TYPE == ZONE_TYPE_CONTOUR) {
    LOC_REFUSER_ZONE(statut, ERR_TYPE_ZONE, zone.TYPE, routine_name::GBD_ZONE_Fixer_Dimensionnable);
    return;
  }
  zone.DIMENSIONNABLE = dimensionnable;
  statut = {};
}

bool GBD_ZONE_EST_DIMENSIONNABLE(const GBD_ZONE& zone) { return zone.DIMENSIONNABLE; }

void GBD_ZONE_FIXER_FLUANTE(GBD_ZONE& zone, bool fluante, SC2_STATUT& statut) {
  // This return precedes the status assignment, so with a false flag the caller's status keeps the
  // value it had.
  if (!fluante) return;
  zone.FLUANTE = true;
  statut = {};
}

bool GBD_ZONE_EST_FLUANTE(const GBD_ZONE& zone) { return zone.FLUANTE; }

void GBD_ZONE_FIXER_C_FLUAGE(GBD_ZONE& zone, double valeur, SC2_STATUT* statut) {
  // Same convention as C_REMPLISSAGE, without a condition on the zone type.
  if (statut != nullptr) {
    if (valeur < 0.0) {
      LOC_REFUSER_ZONE(*statut, ERR_FLUAGE, 0, routine_name::GBD_ZONE_Fixer_C_Fluage);
      return;
    }
    *statut = {};
  }
  zone.C_FLUAGE = valeur;
}

double GBD_ZONE_C_FLUAGE(const GBD_ZONE& zone) { return zone.C_FLUAGE; }

std::int32_t GBD_ZONE_NBRE_POINTS(const GBD_ZONE& zone) { return static_cast<std::int32_t>(zone.LISTE_POINTS.size()); }

const std::vector<std::int32_t>& GBD_ZONE_PT_LISTE_POINTS(const GBD_ZONE& zone) { return zone.LISTE_POINTS; }

void GBD_ZONE_FIXER_CRITIQUES(GBD_ZONE& zone, std::span<const std::int32_t> liste_critiques, std::int32_t marque,
                              SC2_STATUT& statut) {
  // Set before the loop, so an empty list ends as a success.
  statut = {};
  for (std::int32_t point : liste_critiques) {
    bool marque_donnee = false;
    // The scan goes on after a match because a zone may hold the same point twice. With points {4,
    // 9, 4} and flags {1, 1, 1}, marking point 4 with 0 gives {0, 1, 0}. The mark is stored whole,
    // but only its lowest bit makes a point critical.
    for (std::size_t j = 0; j < zone.LISTE_POINTS.size(); ++j) {
      if (zone.LISTE_POINTS[j] == point) {
        zone.CRITIQUES[j] = marque;
        marque_donnee = true;
      }
    }
    if (!marque_donnee) {
      LOC_REFUSER_ZONE(statut, ERR_NON_POINT, point, routine_name::GBD_ZONE_Fixer_Critiques);
      return;
    }
  }
}

std::int32_t GBD_ZONE_NBRE_CRITIQUES(const GBD_ZONE& zone) {
  // Tests the bit, not the whole value: flags {1, 2, 3, 0} count as 2, since 1 and 3 are odd.
  return static_cast<std::int32_t>(
      std::count_if(zone.CRITIQUES.begin(), zone.CRITIQUES.end(), [](std::int32_t f) { return (f & 1) != 0; }));
}

const std::vector<std::int32_t>& GBD_ZONE_PT_CRITIQUES(const GBD_ZONE& zone) { return zone.CRITIQUES; }

void GBD_ZONE_FIXER_ACTIVATION(GBD_ZONE& zone, bool active) { zone.ETAT.EST_ACTIVE = active; }

bool GBD_ZONE_EST_ACTIVE(const GBD_ZONE& zone) { return zone.ETAT.EST_ACTIVE; }

void GBD_ZONE_FIXER_DEFORMATION(GBD_ZONE& zone, std::int32_t type_deform, const std::array<double, 3>& plan,
                                SC2_STATUT& statut) {
  if (type_deform != TYPE_DEFORM_AJOUTEE && type_deform != TYPE_DEFORM_PROPRE) {
    LOC_REFUSER_ZONE(statut, ERR_TYPE_DEFORM, type_deform, routine_name::GBD_ZONE_Fixer_Deformation);
    return;
  }
  zone.ETAT.TYPE_DEFORM = type_deform;
  zone.ETAT.DEFORMATION = plan;
  statut = {};
}

std::int32_t GBD_ZONE_TYPE_DEFORM(const GBD_ZONE& zone) { return zone.ETAT.TYPE_DEFORM; }

std::array<double, 3> GBD_ZONE_DEFORMATION(const GBD_ZONE& zone) { return zone.ETAT.DEFORMATION; }

void GBD_ZONE_FIXER_MODIF_LOI(GBD_ZONE& zone, double m1, double m2, double e3, double e4) {
  zone.ETAT.MODIF_LOI = {m1, m2, e3, e4};
  // The comparison is exact, without tolerance: an m1 that differs from 1.0 in its last digit
  // already counts as a modification, and so does a value that is not a number. The flag is
  // derived here, so MODIF_LOI should be changed through this routine to keep the two in step.
  zone.ETAT.LOI_EST_MODIFIEE = m1 != 1.0 || m2 != 0.0 || e3 != 0.0 || e4 != 0.0;
}

bool GBD_ZONE_LOI_EST_MODIFIEE(const GBD_ZONE& zone) { return zone.ETAT.LOI_EST_MODIFIEE; }

void GBD_ZONE_LIRE_MODIF_LOI(const GBD_ZONE& zone, double& m1, double& m2, double& e3, double& e4) {
  m1 = zone.ETAT.MODIF_LOI[0];
  m2 = zone.ETAT.MODIF_LOI[1];
  e3 = zone.ETAT.MODIF_LOI[2];
  e4 = zone.ETAT.MODIF_LOI[3];
}

void GBD_ZONE_FIXER_EPSILON_M_Z(GBD_ZONE& zone, double premiere, double seconde) {
  zone.ETAT.EPSILON_M_Z = {premiere, seconde};
}

void GBD_ZONE_LIRE_EPSILON_M_Z(const GBD_ZONE& zone, double& premiere, double& seconde) {
  premiere = zone.ETAT.EPSILON_M_Z[0];
  seconde = zone.ETAT.EPSILON_M_Z[1];
}

GBD_ZONE_ETAT GBD_ZONE_ETAT_ZONE(const GBD_ZONE& zone) { return zone.ETAT; }

// The zone's own NUM_ZONE is not touched or compared, so the two numbers agree afterwards only if
// the given state belongs to this zone.
void GBD_ZONE_FIXER_ETAT(GBD_ZONE& zone, const GBD_ZONE_ETAT& etat) { zone.ETAT = etat; }

void GBD_ZONE_ETAT_VIDE(GBD_ZONE_ETAT& etat, std::int32_t num_zone) {
  etat = GBD_ZONE_ETAT{};
  // Has to follow the reset, which puts the number back to ENGINE_INDEFINI.
  etat.NUM_ZONE = num_zone;
}

bool GBD_ZONE_ETAT_ZONE_ACTIVE(const GBD_ZONE_ETAT& etat) { return etat.EST_ACTIVE; }

// A state holds no dynamic storage, so this copy cannot fail. The status is there because
// ListTraits passes one for each element type.
void GBD_ZONE_ETAT_COPIER(GBD_ZONE_ETAT& cible, const GBD_ZONE_ETAT& source, std::int32_t& statut) {
  cible = source;
  statut = 0;
}

int GBD_ZONE_ETAT_COMPARER(const GBD_ZONE_ETAT& a, const GBD_ZONE_ETAT& b) {
  return a.NUM_ZONE < b.NUM_ZONE ? -1 : (a.NUM_ZONE > b.NUM_ZONE ? 1 : 0);
}

void GBD_ZONE_AJOUTER(LST_LISTE<GBD_ZONE>& liste, const GBD_ZONE& zone, SC2_STATUT& statut) {
  // PAR_REDEFINITION is read at each call, so changing it affects later additions only.
  const auto doublon = engine().PAR_REDEFINITION ? lst_detail::Doublon::REMPLACER : lst_detail::Doublon::REFUSER;
  lst_detail::LOC_AJOUTER(liste, zone, doublon, ERR_ZONE_EXISTE, zone.NUM_ZONE, routine_name::GBD_ZONE_Ajouter, statut);
}

// The result points at the record in the list, so edits through it change the stored zone. Its
// NUM_ZONE must stay as it is, since searches compare that field. Calling without a status suits a
// mere test of presence, as an absent zone then leaves no entry on the error stack.
GBD_ZONE* GBD_ZONE_CHERCHER(LST_LISTE<GBD_ZONE>& liste, std::int32_t num_zone, SC2_STATUT* statut) {
  GBD_ZONE cle;
  LOC_CLE_ZONE(cle, num_zone);
  if (statut != nullptr) return lst_detail::LOC_CHERCHER(liste, cle, ERR_NON_ZONE, num_zone, routine_name::GBD_ZONE_Chercher, *statut);
  bool trouve = false;
  return LST_CHERCHER_ELT(liste, cle, trouve);
}

void GBD_ZONE_SUPPRIMER(LST_LISTE<GBD_ZONE>& liste, std::int32_t num_zone, SC2_STATUT& statut) {
  GBD_ZONE cle;
  lst_detail::LOC_SUPPRIMER(liste, LOC_CLE_ZONE(cle, num_zone), ERR_NON_ZONE, num_zone, routine_name::GBD_ZONE_Chercher,
                            routine_name::GBD_ZONE_Supprimer, true, statut);
}

void GBD_ZONE_LST_QUITTER() {
  const GBD_ZONE vide;
  LST_QUITTER(&vide);
}

void GBD_ZONE_ETAT_LST_AJOUTER(LST_LISTE<GBD_ZONE_ETAT>& liste, const GBD_ZONE_ETAT& etat, SC2_STATUT& statut) {
  // Replacement is fixed here and does not depend on PAR_REDEFINITION, unlike for zones: saving
  // the same zone twice keeps the later state.
  lst_detail::LOC_AJOUTER(liste, etat, lst_detail::Doublon::REMPLACER, ERR_INTERNE, etat.NUM_ZONE,
                          routine_name::GBD_ZONE_ETAT_LST_Ajouter, statut);
}

GBD_ZONE_ETAT* GBD_ZONE_ETAT_LST_CHERCHER(LST_LISTE<GBD_ZONE_ETAT>& liste, std::int32_t num_zone, bool& trouve) {
  return LST_CHERCHER_ELT(liste, LOC_CLE_ETAT(num_zone), trouve);
}

void GBD_ZONE_ETAT_LST_SUPPRIMER(LST_LISTE<GBD_ZONE_ETAT>& liste, std::int32_t num_zone) {
  bool trouve = false;
  // LST_SUPPRIMER_MAILLON is given no number and acts on the element the search has just reached,
  // so no other operation on this list may come between the two. An absent state is skipped
  // without an error.
  if (GBD_ZONE_ETAT_LST_CHERCHER(liste, num_zone, trouve) != nullptr) LST_SUPPRIMER_MAILLON(liste);
}

}  // namespace kvo
