/*
 * Gives access by number to the engine's list of sections, so that callers hold section and point
 * numbers and no pointer to a stored record. New sections are prepared in a local record and then
 * added to the list, while changes to a frame or a point act directly on the stored record that
 * the lookup returns. The status filled by the lookup steers what follows: with no section the
 * inner routine is skipped and the lookup's code goes to ERR_TRAITER, which in print-and-stop mode
 * may not return. Moving a point is composed from the public removal and creation.
 */
#include "engine/store/section_interface.h"
#include "engine/store/routine_names.h"

#include <cmath>

#include "engine/store/context.h"
#include "engine/store/section.h"

namespace kvo {

namespace {

// A section record of the routine's own, given back on every way out.
class SectionDeTravail {
 public:
  // Must be asked for, because declaring a copy constructor suppresses the implicit default one.
  SectionDeTravail() = default;
  // Copying is barred so that the lists of one record are given back by one destructor.
  SectionDeTravail(const SectionDeTravail&) = delete;
  SectionDeTravail& operator=(const SectionDeTravail&) = delete;
  // Also runs while an exception unwinds, such as the std::bad_alloc that ERR_TRAITER throws in
  // print-and-stop mode.
  ~SectionDeTravail() { GBD_SECT_VIDE(section); }
  GBD_SECT section;
};

}  // namespace

void SC2_CREER_SECTION(std::int32_t num_section, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  SectionDeTravail nouvelle;
  GBD_SECT_VIDE(nouvelle.section, num_section);
  GBD_SECT_LST_AJOUTER(nouvelle.section, statut);
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_Creer_Section, statut);
}

void SC2_LIRE_SECTION(std::int32_t num_section, std::int32_t& nbre_zones, std::int32_t& nbre_points,
                      std::int32_t& nbre_etats, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  const GBD_SECT* section = GBD_SECT_LST_CHERCHER(num_section, statut);
  if (section == nullptr) {
    ERR_TRAITER(routine_name::SC2_Lire_Section, statut);
    // Written after the report, so the caller's variables keep their values when ERR_TRAITER does
    // not return.
    nbre_zones = 0;
    nbre_points = 0;
    nbre_etats = 0;
    return;
  }
  nbre_zones = GBD_SECT_NBRE_ZONES(*section);
  nbre_points = GBD_SECT_NBRE_POINTS(*section);
  nbre_etats = GBD_SECT_NBRE_ETATS(*section);
}

void SC2_SUPPRIMER_SECTION(std::int32_t num_section, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  GBD_SECT_LST_SUPPRIMER(num_section, statut);
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_Supprimer_Section, statut);
}

void SC2_COPIER_SECTION(std::int32_t num_source, std::int32_t num_nouvelle, SC2_STATUT& statut) {
  SectionDeTravail copie;
  SC2_ERR_EFFACER();
  const GBD_SECT* source = GBD_SECT_LST_CHERCHER(num_source, statut);
  if (source != nullptr) {
    std::int32_t code = 0;
    GBD_SECT_COPIER(copie.section, *source, code);
    if (code != 0) {
      // The copy routine hands back a bare code, so it is widened here to a full status with 0 as
      // its second value.
      statut = {code, 0};
    } else {
      // The list tells sections apart by number, so the new number has to be in place before the
      // add: when 3 is copied to 7, the record must enter the list as 7.
      GBD_SECT_FIXER_NUMERO(copie.section, num_nouvelle);
      GBD_SECT_LST_AJOUTER(copie.section, statut);
    }
  }
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_Copier_Section, statut);
}

void SC2_FIXER_REPERE_SOLLICITATION(std::int32_t num_section, double y0, double z0, double angle,
                                    SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  GBD_SECT* section = GBD_SECT_LST_CHERCHER(num_section, statut);
  if (section == nullptr) {
    ERR_TRAITER(routine_name::SC2_Fixer_Repere_Sollicitation, statut);
    return;
  }
  // The lookup is the one step that can fail here, so no status is checked afterwards. With y0, z0
  // and angle all 0 the five values are 0, 0, 0, 1, 0, the same as REPERE_IDENTITE.
  GBD_SECT_FIXER_REPERE_SOLLS(*section, y0, z0, angle, std::cos(angle), std::sin(angle));
}

void SC2_LIRE_REPERE_SOLLICITATION(std::int32_t num_section, double& y0, double& z0, double& angle,
                                   SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  const GBD_SECT* section = GBD_SECT_LST_CHERCHER(num_section, statut);
  if (section == nullptr) {
    ERR_TRAITER(routine_name::SC2_Lire_Repere_Sollicitation, statut);
    y0 = 0.0;
    z0 = 0.0;
    angle = 0.0;
    return;
  }
  // The inner routine gives back all five frame values; the cosine and sine are received here and
  // dropped.
  double cosinus = 0.0;
  double sinus = 0.0;
  GBD_SECT_LIRE_REPERE_SOLLS(*section, y0, z0, angle, cosinus, sinus);
}

void SC2_CREER_POINT(std::int32_t num_section, std::int32_t num_point, double y, double z, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  GBD_SECT* section = GBD_SECT_LST_CHERCHER(num_section, statut);
  if (section != nullptr) GBD_SECT_CREER_POINT(*section, num_point, y, z, statut);
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_Creer_Point, statut);
}

void SC2_SUPPRIMER_POINT(std::int32_t num_section, std::int32_t num_point, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  GBD_SECT* section = GBD_SECT_LST_CHERCHER(num_section, statut);
  if (section != nullptr) GBD_SECT_SUPPRIMER_POINT(*section, num_point, statut);
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_Supprimer_Point, statut);
}

void SC2_LIRE_POINT(std::int32_t num_section, std::int32_t num_point, double& y, double& z, SC2_STATUT& statut) {
  SC2_ERR_EFFACER();
  // Zeroed before the lookup, so a missing section leaves zeros even when the report does not
  // return.
  y = 0.0;
  z = 0.0;
  GBD_SECT* section = GBD_SECT_LST_CHERCHER(num_section, statut);
  if (section != nullptr) GBD_SECT_LIRE_POINT(*section, num_point, y, z, statut);
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_Lire_Point, statut);
}

void SC2_MODIFIER_POINT(std::int32_t num_section, std::int32_t num_point, double y, double z, SC2_STATUT& statut) {
  // The old point is read first, silently, so that it can be put back.
  GBD_SECT cle;
  cle.NUMERO = num_section;
  bool trouve = false;
  // This lookup fills no status; a missing section is left for SC2_SUPPRIMER_POINT to report.
  GBD_SECT* section = LST_CHERCHER_ELT(engine().sections, cle, trouve);
  GBD_POINT ancien;
  bool ancien_trouve = false;
  if (section != nullptr) {
    GBD_POINT_VIDE(ancien, num_point);
    // ancien serves first as the search key and then receives the stored values. It has to be a
    // copy, since the removal below takes the stored point out of the list.
    if (const GBD_POINT* p = LST_CHERCHER_ELT(section->POINTS, ancien, ancien_trouve)) ancien = *p;
  }
  // Clears the error stack itself, as does the creation after it, so this routine has no clear of
  // its own.
  SC2_SUPPRIMER_POINT(num_section, num_point, statut);
  if (statut.code == 0) {
    SC2_CREER_POINT(num_section, num_point, y, z, statut);
    if (statut.code != 0 && ancien_trouve) {
      // A status of its own, so that putting the point back does not overwrite the creation's
      // code, which the caller must see. ancien_trouve is true only when the section was found, so
      // section is not null here.
      SC2_STATUT retour;
      GBD_POINT_LST_AJOUTER(section->POINTS, ancien, retour);
    }
  }
  if (statut.code != 0) ERR_TRAITER(routine_name::SC2_Modifier_Point, statut);
}

}  // namespace kvo
