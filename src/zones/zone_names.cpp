// The flat list of a section's zones, by which zones are found by name.
#include "core/command_errors.h"
#include "zones/zone.h"

namespace kvo {

void KVO_ZONE::KVO_AJOUT_ZONE_RECURSIF(UEF_VECTOR& liste, bool& erreur) {
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(m_les_sous_zones); ++i) {
    KVO_ZONE* sous_zone = zone_de(m_les_sous_zones.element(i));
    if (sous_zone == nullptr) continue;
    KVO_ASSERT_COMMANDE(KVO_POINTEUR_ZONE(liste, sous_zone->GET_NOM_ZONE()) == nullptr,
                        "Nom de zone repete : " + sous_zone->GET_NOM_ZONE(), erreur);
    // Registered even when repeated: the list keeps both, in this order.
    KVO_ZONE_GENERALISEE_POINTEUR reference;
    reference.m_la_zone = sous_zone;
    VECTOR_AJOUTER(liste, reference);
    sous_zone->KVO_AJOUT_ZONE_RECURSIF(liste, erreur);
  }
}

}  // namespace kvo
