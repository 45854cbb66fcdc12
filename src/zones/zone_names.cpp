// The flat list of a section's zones, by which zones are found by name.
#include <string>

#include "core/command_errors.h"
#include "core/text.h"
#include "zones/zone.h"

namespace kvo {
namespace {

// Depth first: a zone is listed before its own sub-zones, and those before its next sibling. The
// descent goes on after a repeated name, so further repeats are reported too.
void ajouter_sous_zones(KVO_ZONE& zone, UEF_VECTOR& liste, NomsDeZones& noms, bool& erreur) {
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(zone.m_les_sous_zones); ++i) {
    KVO_ZONE* sous_zone = zone_de(zone.m_les_sous_zones.element(i));
    if (sous_zone == nullptr) continue;
    KVO_CONTROLE_NOM_ZONE_UNIQUE(*sous_zone, noms, erreur);
    // Registered even when repeated: the list keeps both, in this order.
    KVO_ZONE_GENERALISEE_POINTEUR reference;
    reference.m_la_zone = sous_zone;
    VECTOR_AJOUTER(liste, reference);
    ajouter_sous_zones(*sous_zone, liste, noms, erreur);
  }
}

}  // namespace

// Cutting comes before trimming, so blanks left at the end by the cut go as well; "P" and "P  "
// share one key.
std::string cle_nom_zone(std::string_view nom) { return std::string(text::trim_right(text::cut(nom, LONGUEUR_NOM))); }

void KVO_CONTROLE_NOM_ZONE_UNIQUE(const KVO_ZONE_GENERALISEE& zone, NomsDeZones& noms, bool& erreur) {
  const bool nouveau = noms.insert(cle_nom_zone(zone.GET_NOM_ZONE())).second;
  KVO_ASSERT_COMMANDE(nouveau, "Nom de zone repete : " + zone.GET_NOM_ZONE(), erreur);
}

void KVO_ZONE::KVO_AJOUT_ZONE_RECURSIF(UEF_VECTOR& liste, NomsDeZones& noms, bool& erreur) {
  ajouter_sous_zones(*this, liste, noms, erreur);
}

// Starts from the names already in the list, so the sub-zones added here are also checked against
// zones registered earlier. Repeats within the existing list are not reported again.
void KVO_ZONE::KVO_AJOUT_ZONE_RECURSIF(UEF_VECTOR& liste, bool& erreur) {
  NomsDeZones noms;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(liste); ++i)
    if (const auto* reference = records::exact<KVO_ZONE_GENERALISEE_POINTEUR>(liste.element(i));
        reference != nullptr && reference->m_la_zone != nullptr)
      noms.insert(cle_nom_zone(reference->m_la_zone->GET_NOM_ZONE()));
  ajouter_sous_zones(*this, liste, noms, erreur);
}

}  // namespace kvo
