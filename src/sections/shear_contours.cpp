/*
 * Copies a section's outer contour and the voids directly inside it into a morphology, and finds
 * the morphology, the outer contour and the outer steel frame by section name. Both outer zones
 * come from premiere_zone, so the order of the top-level zones decides which one is taken. The
 * morphology's name doubles as the mark that it exists: reading sets it and the existence query
 * tests it.
 */
#include "sections/shear_contours.h"

#include "core/command_errors.h"
#include "core/uef_utilities.h"
#include "sections/section.h"

namespace kvo {
namespace {

// The first top-level zone of the kind, null when none.
KVO_ZONE* premiere_zone(const KVO_SECTION& section, ZoneKind kind) {
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(section.m_les_sous_zones); ++i) {
    KVO_ZONE* zone = zone_de(section.m_les_sous_zones.element(i));
    if (zone != nullptr && zone->est(kind)) return zone;
  }
  return nullptr;
}

KVO_SECTION& section_des_contours(std::string_view nom_section, std::string_view message) {
  KVO_SECTION* section = KVO_GET_PT_SECTION(nom_section);
  KVO_ASSERT(section != nullptr, message);
  return *section;
}

// Appends a contour named after the zone with a copy of its points.
void ajouter_contour(UEF_VECTOR& contours, const KVO_ZONE& zone) {
  CIS_CONTOUR contour;
  contour.NOM_CONTOUR = zone.GET_NOM_ZONE();
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(zone.m_les_points); ++i) {
    // An entry that is not exactly a KVO_POINT gives null and is skipped, so the copy can have
    // fewer points than the zone; the others keep their order.
    const KVO_POINT* point = records::exact<KVO_POINT>(zone.m_les_points.element(i));
    if (point == nullptr) continue;
    CIS_POINT_CONTOUR copie;
    copie.NUMERO = point->m_le_numero;
    copie.Y = point->m_le_y;
    copie.Z = point->m_le_z;
    VECTOR_AJOUTER(contour.LES_POINTS, copie);
  }
  VECTOR_AJOUTER(contours, contour);
}

}  // namespace

void KVO_LIRE_CONTOURS_POUR_CISAILLEMENT(std::string_view nom_section, CIS_MORPHOLOGIE_SECTION& morphologie,
                                         bool& erreur) {
  // The name is set before the contour is looked for, so a morphology is named even when the read
  // ends in the command error below.
  morphologie.NOM_SECTION = text::fixed(nom_section, LONGUEUR_NOM);
  KVO_ZONE* exterieur = KVO_GET_PT_CONTOUR_EXTERNE(nom_section);
  if (exterieur == nullptr) {
    // Leaves one empty contour in the list even on the error path.
    VECTOR_AJOUTER(morphologie.LES_CONTOURS, CIS_CONTOUR{});
    // This reports through erreur and execution continues, hence the explicit return before
    // exterieur is dereferenced.
    KVO_ASSERT_COMMANDE(false, "Morphologie interdite car aucun contour n est defini", erreur);
    return;
  }
  // The outer contour goes in ahead of its voids. The list is not cleared first, so contours
  // already in it stay in front.
  ajouter_contour(morphologie.LES_CONTOURS, *exterieur);
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(exterieur->m_les_sous_zones); ++i) {
    const KVO_ZONE* zone = zone_de(exterieur->m_les_sous_zones.element(i));
    // Only direct sub-zones are looked at; a void nested deeper is not copied.
    if (zone != nullptr && zone->est(ZoneKind::Evidement)) ajouter_contour(morphologie.LES_CONTOURS, *zone);
  }
}

bool KVO_EXISTE_MORPHOLOGIE_SECTION(std::string_view nom_section) {
  return EST_RENSEIGNE_CHAINE(
      section_des_contours(nom_section, "Kvo_Existe_morphologie : Cas impossible 1").MORPHOLOGIE.NOM_SECTION);
}

CIS_MORPHOLOGIE_SECTION& KVO_GET_PT_MORPHOLOGIE(std::string_view nom_section) {
  return section_des_contours(nom_section, "Kvo_Get_pt_Morphologie : Cas impossible 1").MORPHOLOGIE;
}

KVO_CHARPENTE& KVO_GET_PT_CHARPENTE_EXTERNE(std::string_view nom_section) {
  static constexpr std::string_view kMessage = "Kvo_Get_pt_charpente_externe : Cas impossible";
  KVO_ZONE* zone = premiere_zone(section_des_contours(nom_section, kMessage), ZoneKind::Charpente);
  // The cast that follows relies on two things: this check for null, and premiere_zone having
  // matched the Charpente kind.
  UEF_ASSERT(zone != nullptr, kMessage);
  return static_cast<KVO_CHARPENTE&>(*zone);
}

KVO_ZONE* KVO_GET_PT_CONTOUR_EXTERNE(std::string_view nom_section) {
  return premiere_zone(section_des_contours(nom_section, "Kvo_Get_pt_contour_externe : Cas impossible"),
                       ZoneKind::Contour);
}

}  // namespace kvo
