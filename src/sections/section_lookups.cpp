/*
 * Answers questions about one section, found by name through KVO_GET_PT_SECTION, from its flat
 * zone list, its material list and its principal material. Existence and the engine number cope
 * with an unknown name; the other queries pass through section_trouvee, which asserts. Positions
 * count from 1. The situation queries ask the section's materials in turn and combine their
 * answers, while the stress limit goes from section to zone to material before it computes
 * anything.
 */
#include "sections/section_lookups.h"

#include "core/command_errors.h"
#include "core/not_given.h"
#include "materials/material_lookups.h"
#include "materials/prestressing_steel.h"
#include "sections/section.h"
#include "zones/zone.h"

namespace kvo {
namespace {

// Turns a null lookup into a failed assertion that carries the caller's own message, so the
// dereference is reached only with a section in hand.
KVO_SECTION& section_trouvee(std::string_view nom_section, std::string_view message) {
  KVO_SECTION* section = KVO_GET_PT_SECTION(nom_section);
  KVO_ASSERT(section != nullptr, message);
  return *section;
}

constexpr std::string_view kZoneSection = "KVO_Get_nom_materiau_section :  Cas impossible 1";

// Whether every material of the section answers true; each one is asked.
template <class Test>
bool tous_les_materiaux(const KVO_SECTION& section, Test&& test) {
  // Starting from true means a section with an empty material list answers true.
  bool reponse = true;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(section.TOUS_LES_MATERIAUX); ++i) {
    // The test is called before its answer is combined, so a false does not cut the loop short:
    // answers true, false, true give false after three calls.
    const bool oui = test(KVO_GET_PT_MATERIAU(KVO_CP_NOM(*section.TOUS_LES_MATERIAUX.element(i)).m_le_nom));
    reponse = reponse && oui;
  }
  return reponse;
}

}  // namespace

bool KVO_EXISTE_SECTION(std::string_view nom_section) { return KVO_GET_PT_SECTION(nom_section) != nullptr; }

bool KVO_EST_SECTION_PRECONTRAINTE(std::string_view nom_section) {
  return section_trouvee(nom_section, "KVO_Est_section_precontrainte : Cas impossible").IS_SECTION_PRECONTRAINTE();
}

std::int32_t KVO_GET_NUMERO_SC2_SECTION(std::string_view nom_section) {
  const KVO_SECTION* section = KVO_GET_PT_SECTION(nom_section);
  // A missing section is an ordinary answer here, not an assertion, so a caller has to compare the
  // result with the not-given value before using it as an engine number.
  return section == nullptr ? HUGE_NON_RENSEIGNE<std::int32_t> : section->GET_NUMERO_SECTION_SC2();
}

std::int32_t KVO_GET_NOMBRE_ZONES_SECTION(std::string_view nom_section) {
  return VECTOR_NOMBRE(
      section_trouvee(nom_section, "KVO_Get_Nombre_zones_section :  Cas impossible 1").TOUTES_LES_ZONES);
}

KVO_ZONE_GENERALISEE& KVO_GET_PT_ZONE_SECTION(std::string_view nom_section, std::int32_t position) {
  const KVO_SECTION& section = section_trouvee(nom_section, kZoneSection);
  // The copy checks the position; the reference it holds is the zone itself.
  const KVO_ZONE_GENERALISEE_POINTEUR reference =
      KVO_CP_POINTEUR_ZONE(*VECTOR_COPIER(section.TOUTES_LES_ZONES, position));
  // A valid position does not prove that the entry refers to a zone, so the pointer is checked on
  // its own before it is dereferenced.
  KVO_ASSERT(reference.m_la_zone != nullptr, kZoneSection);
  return *reference.m_la_zone;
}

KVO_ZONE_GENERALISEE* KVO_GET_PT_NOM_ZONE_SECTION(std::string_view nom_section, std::string_view nom_zone) {
  // Only a missing section asserts; a zone name that is not found comes back as null and is the
  // caller's to test.
  return section_trouvee(nom_section, kZoneSection).zone_de_nom(nom_zone);
}

std::string KVO_GET_NOM_MATERIAU_PRINCIPAL_SECTION(std::string_view nom_section) {
  const std::string& nom =
      section_trouvee(nom_section, "KVO_Get_nom_materiau_principal_section :  Cas impossible 1").MATERIAU_PRINCIPAL.m_le_nom;
  // The name was bound by reference to the section's own string, so this checks the stored value
  // itself; the caller then receives a copy.
  KVO_ASSERT(EST_RENSEIGNE_CHAINE(nom), "KVO_Get_nom_materiau_principal_section :  Cas impossible 2");
  return nom;
}

std::int32_t KVO_GET_NOMBRE_MATERIAU_SECTION(std::string_view nom_section) {
  return VECTOR_NOMBRE(
      section_trouvee(nom_section, "KVO_Get_Nombre_matreriau_section :  Cas impossible 1").TOUS_LES_MATERIAUX);
}

std::string KVO_GET_NOM_MATERIAU_SECTION(std::string_view nom_section, std::int32_t position) {
  const KVO_SECTION& section = section_trouvee(nom_section, "KVO_Get_nom_materiau_section :  Cas impossible 1");
  // The list holds name records, not materials, so the name is read without looking the material
  // up.
  const std::string nom = KVO_CP_NOM(*VECTOR_COPIER(section.TOUS_LES_MATERIAUX, position)).m_le_nom;
  KVO_ASSERT(EST_RENSEIGNE_CHAINE(nom), "KVO_Get_nom_materiau_section :  Cas impossible 2");
  return nom;
}

std::string KVO_GET_NOM_MATERIAU_ZONE_SECTION(std::string_view nom_section, std::int32_t position) {
  const KVO_SECTION& section = section_trouvee(nom_section, "KVO_Get_nom_materiau_zone_section :  Cas impossible 1");
  const KVO_ZONE* zone = zone_de(KVO_CP_POINTEUR_ZONE(*VECTOR_COPIER(section.TOUTES_LES_ZONES, position)).m_la_zone);
  // The null test has to come first, since the material name is read through the same pointer. A
  // null zone and a zone without a material name both end in the assertion below.
  const bool renseigne = zone != nullptr && EST_RENSEIGNE_CHAINE(zone->m_le_nom_materiau);
  KVO_ASSERT(renseigne, "KVO_Get_nom_materiau_zone_section : cas impossible 2");
  return zone->m_le_nom_materiau;
}

bool KVO_EXISTE_SITUATION_SECTION(std::string_view nom_section, std::string_view label_situation) {
  const KVO_SECTION& section =
      section_trouvee(nom_section, "KVO_Existe_situation_section : cas impossible 2: prevenir le gestionnaire");
  // The label is handed unchanged to each material, so a single material without the situation
  // makes the whole section answer false.
  return tous_les_materiaux(section, [&](KVO_MATERIAU& materiau) {
    return materiau.EXISTE_LABEL_SITUATION_MATERIAU(label_situation);
  });
}

bool KVO_EXISTE_ETAT_LIMITE_SITUATION_SECTION(std::string_view nom_section, std::string_view label_situation,
                                              std::string_view label_etat_limite) {
  const KVO_SECTION& section =
      section_trouvee(nom_section, "KVO_Existe_situation : cas impossible 2: prevenir le gestionnaire");
  // Both labels go to the material in one call, so the limit state is looked for within that
  // situation and not merely somewhere in the material.
  return tous_les_materiaux(section, [&](KVO_MATERIAU& materiau) {
    return materiau.EXISTE_ETAT_LIMITE_SITUATION_MATERIAU(label_situation, label_etat_limite);
  });
}

double KVO_CONTRAINTE_LIMITE_PRECONTRAINTE_SECTION(std::string_view nom_section, std::string_view nom_precontrainte) {
  const KVO_ZONE* zone = zone_de(KVO_GET_PT_NOM_ZONE_SECTION(nom_section, nom_precontrainte));
  // No zone, or no registered material (already reported): no limit.
  if (zone == nullptr || !EST_RENSEIGNE_INTEGER(KVO_TYPE_MATERIAU(zone->m_le_nom_materiau)))
    return HUGE_NON_RENSEIGNE<double>;
  // The material is reached through its base type; the cast gives null for one that is not
  // prestressing steel, and that becomes the not-given limit.
  const auto* acier = dynamic_cast<const KVO_MATERIAU_PRECONTRAINTE_EC*>(&KVO_GET_PT_MATERIAU(zone->m_le_nom_materiau));
  if (acier == nullptr) return HUGE_NON_RENSEIGNE<double>;
  // The factors are widened from single precision and so are not exactly 0.8 and 0.9. With fpk =
  // 1860 and fp0,1k = 1600 the products are about 1488.00002 and 1439.99996, and the second is
  // returned. Writing them as double literals would shift results in the last digits.
  const double k1_fpk = static_cast<double>(0.8f) * acier->KVO_GET_FPK();
  const double k2_fp01k = static_cast<double>(0.9f) * acier->KVO_GET_FP0_1K();
  return k1_fpk < k2_fp01k ? k1_fpk : k2_fp01k;
}

}  // namespace kvo
