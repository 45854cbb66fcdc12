/*
 * Answers questions about the zones of a named section by two routes. Reinforcement queries scan
 * the flat list TOUTES_LES_ZONES, which already holds the whole tree. The others visit the
 * top-level zones and let each zone's own method search below it, so a test on the top-level zone
 * itself is made here where that method does not cover it. Visitors return true to stop and false
 * to go on.
 */
#include "sections/section_queries.h"

#include "core/command_errors.h"
#include "core/text.h"
#include "sections/section.h"
#include "zones/zone.h"

namespace kvo {
namespace {

constexpr std::string_view kFerraillee = "KVO_Est_section_ferraillee : Cas impossible";
constexpr std::string_view kPrecontrainte = "KVO_Existe_precontrainte_section : Cas impossible";
constexpr std::string_view kCable = "KVO_Existe_cable_section : Cas impossible 1";

// The message is the caller's, and the section is handed out as const because the queries only
// read it.
const KVO_SECTION& section_interrogee(std::string_view nom_section, std::string_view message) {
  const KVO_SECTION* section = KVO_GET_PT_SECTION(nom_section);
  KVO_ASSERT(section != nullptr, message);
  return *section;
}

// Calls visit on each top-level zone until it returns true; true when one did.
template <class Visit>
bool zone_premier_niveau_qui(const KVO_SECTION& section, Visit&& visit) {
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(section.m_les_sous_zones); ++i)
    if (const KVO_ZONE* zone = zone_de(section.m_les_sous_zones.element(i)))
      if (visit(*zone)) return true;
  // Also the result for a section without top-level zones, or when the visitor never asks to stop.
  return false;
}

// Whether a reinforcement zone of the flat list passes the test.
template <class Test>
bool ferraillage_qui(const KVO_SECTION& section, Test&& test) {
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(section.TOUTES_LES_ZONES); ++i) {
    const KVO_ZONE* zone = zone_de(section.TOUTES_LES_ZONES.element(i));
    // The kind test must stay ahead of the static_cast, which checks nothing itself and is valid
    // only for a reinforcement zone.
    if (zone != nullptr && zone->est(ZoneKind::Ferraillage) && test(static_cast<const KVO_FERRAILLAGE&>(*zone)))
      return true;
  }
  return false;
}

// The name asked for is brought to the fixed length LONGUEUR_NOM before the comparison, so a
// shorter name can match a stored one.
bool zone_de_nom(const KVO_ZONE& zone, std::string_view nom) { return zone.GET_NOM_ZONE() == text::fixed(nom, LONGUEUR_NOM); }

}  // namespace

bool KVO_EST_SECTION_FERRAILLEE(std::string_view nom_section) {
  // The test accepts whatever it is given, so the first reinforcement zone met ends the scan.
  return ferraillage_qui(section_interrogee(nom_section, kFerraillee), [](const KVO_FERRAILLAGE&) { return true; });
}

bool KVO_EST_SECTION_FERRAILLAGE_DIMENSIONNABLE(std::string_view nom_section) {
  return ferraillage_qui(section_interrogee(nom_section, kFerraillee),
                         [](const KVO_FERRAILLAGE& zone) { return zone.m_dimensionnable; });
}

bool KVO_EXISTE_PRECONTRAINTE_SECTION(std::string_view nom_section, std::string_view nom_precontrainte) {
  return zone_premier_niveau_qui(section_interrogee(nom_section, kPrecontrainte), [&](const KVO_ZONE& zone) {
    return zone_de_nom(zone, nom_precontrainte) || zone.KVO_EXISTE_PRECONTRAINTE(nom_precontrainte);
  });
}

bool KVO_EXISTE_ZONE_SECTION(std::string_view nom_section, std::string_view nom_zone, std::int32_t type_zone_sc2) {
  return zone_premier_niveau_qui(section_interrogee(nom_section, kPrecontrainte), [&](const KVO_ZONE& zone) {
    // Name and type must match on the same zone; a top-level zone with the right name but another
    // type does not end the search, which goes on below it.
    return (zone_de_nom(zone, nom_zone) && zone.m_le_type_zone_SC2 == type_zone_sc2) ||
           zone.KVO_EXISTE_ZONE(nom_zone, type_zone_sc2);
  });
}

bool KVO_EXISTE_CABLE_SECTION(std::string_view nom_section, std::string_view nom_precontrainte,
                              std::int32_t numero_point) {
  return zone_premier_niveau_qui(section_interrogee(nom_section, kCable), [&](const KVO_ZONE& zone) {
    return zone.KVO_EXISTE_CABLE(nom_precontrainte, numero_point);
  });
}

std::int32_t KVO_GET_NOMBRE_TYPE_ZONE_SECTION(std::string_view nom_section, std::int32_t type_zone_sc2,
                                              bool recursif) {
  std::int32_t nombre = 0;
  zone_premier_niveau_qui(section_interrogee(nom_section, "KVO_Get_Nombre_type_zone_section : Cas impossible"),
                          [&](const KVO_ZONE& zone) {
                            // The top-level zone is counted here and the zones below it by
                            // KVO_NB_TYPE_ZONE, which takes the running count and returns it
                            // increased. With two matching top-level zones, the first holding
                            // three more, the count goes 1, 4, 5 when recursif, and 1, 2
                            // otherwise.
                            if (zone.m_le_type_zone_SC2 == type_zone_sc2) ++nombre;
                            if (recursif) nombre = zone.KVO_NB_TYPE_ZONE(type_zone_sc2, nombre);
                            // False keeps the visit going; true would leave the later top-level
                            // zones uncounted.
                            return false;
                          });
  return nombre;
}

void KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES_SECTION(std::string_view nom_section) {
  zone_premier_niveau_qui(section_interrogee(nom_section, kCable), [](const KVO_ZONE& zone) {
    zone.KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES();
    // Returning false here too lets each top-level zone receive the declaration.
    return false;
  });
}

std::int32_t KVO_GET_NUMERO_SC2_CABLE_SECTION(std::string_view nom_section, std::string_view nom_precontrainte,
                                              std::int32_t numero_point) {
  std::int32_t numero = 0;
  const bool trouve = zone_premier_niveau_qui(
      section_interrogee(nom_section, "KVO_Get_numero_SC2_cable_section : Cas impossible 1"), [&](const KVO_ZONE& zone) {
        // Existence is asked first, so the number is requested only from a zone that holds the
        // cable. The first such zone in list order wins.
        if (!zone.KVO_EXISTE_CABLE(nom_precontrainte, numero_point)) return false;
        numero = zone.KVO_NUMERO_CABLE_SC2(nom_precontrainte, numero_point);
        return true;
      });
  // Without this check the initial 0 would be returned as if it were an engine zone number.
  KVO_ASSERT(trouve, "KVO_Get_numero_SC2_cable_section : Cas impossible 2");
  return numero;
}

}  // namespace kvo
