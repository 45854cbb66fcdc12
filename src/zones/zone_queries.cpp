// Queries over the tree of a zone: prestressing zones, cables and named
// zones below it, counts by engine zone type, the engine number of a cable,
// the extent of its points; and the two engine changes over the tree, the
// designable reinforcement and the cables switched off.
#include <algorithm>
#include <string>

#include "core/command_errors.h"
#include "core/text.h"
#include "engine/engine.h"
#include "zones/zone.h"
#include "zones/zone_tree.h"

namespace kvo {
namespace {

// Names compare on all 32 letters, trailing blanks included.
bool meme_nom(const KVO_ZONE& zone, std::string_view nom) { return zone.GET_NOM_ZONE() == text::fixed(nom, LONGUEUR_NOM); }

// The cable of the point number in the prestressing zone, null when none.
const KVO_CABLE* cable_du_point(const KVO_PRECONTRAINTE& zone, std::int32_t numero_point) {
  // The cables are filled in by the prestressing hand-over, each with its point's number; before
  // that the table has nothing to find. The first match wins.
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(zone.m_les_cables); ++i) {
    const KVO_CABLE* cable = records::exact<KVO_CABLE>(zone.m_les_cables.element(i));
    if (cable != nullptr && cable->m_le_numero == numero_point) return cable;
  }
  return nullptr;
}

// Width of the square a point of the zone stands for (metres).
double largeur_point(const KVO_ZONE& zone) {
  // KVO_EMPRISE_RECURSIVE adds half of this width on each side of a point: 0.05 for a cable, 0.025
  // for a bar, the radius for a duct and nothing for an outline.
  switch (zone.kind()) {
    case ZoneKind::Charpente:
    case ZoneKind::Precontrainte:
      return static_cast<double>(0.1f);
    case ZoneKind::Ferraillage:
      return static_cast<double>(0.05f);
    case ZoneKind::Gaines:
      return zone.m_le_diametre;
    default:
      return 0.0;
  }
}

}  // namespace

bool KVO_ZONE::KVO_EXISTE_CABLE(std::string_view nom_precontrainte, std::int32_t numero_point) const {
  // A prestressing zone of the right name settles the answer alone, even when it lacks the cable:
  // its sub-zones are not searched. Under another name the search goes on below.
  if (est(ZoneKind::Precontrainte) && meme_nom(*this, nom_precontrainte))
    return cable_du_point(static_cast<const KVO_PRECONTRAINTE&>(*this), numero_point) != nullptr;
  return sous_zone_qui(*this, [&](const KVO_ZONE& sous_zone) {
    return sous_zone.KVO_EXISTE_CABLE(nom_precontrainte, numero_point);
  });
}

void KVO_ZONE::KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES() const {
  // The kind is tested first because the cast is valid only for a reinforcement zone.
  if (est(ZoneKind::Ferraillage) && static_cast<const KVO_FERRAILLAGE&>(*this).m_dimensionnable) {
    SC2_STATUT statut;
    SC2_FIXER_DIMENSIONNABLE(GET_NUMERO_SECTION_SC2(), GET_NUMERO_ZONE_SC2(), true, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_FIXER_DIMENSIONNABLE");
  }
  pour_chaque_sous_zone_de(*this, [](const KVO_ZONE& sous_zone) {
    sous_zone.KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES();
  });
}

// Looks only below this zone, never at its own name, and does not descend into prestressing zones.
bool KVO_ZONE::KVO_EXISTE_PRECONTRAINTE(std::string_view nom_precontrainte) const {
  bool trouve = false;
  const bool plus_bas = sous_zone_qui(*this, [&](const KVO_ZONE& sous_zone) {
    if (sous_zone.est(ZoneKind::Precontrainte)) {
      // A match is kept in trouve instead of ending the walk, since the visitor returns false for
      // a prestressing zone either way. Only a hit from a deeper level stops it, which is why both
      // results are combined at the end.
      if (meme_nom(sous_zone, nom_precontrainte)) trouve = true;
      return false;
    }
    return sous_zone.KVO_EXISTE_PRECONTRAINTE(nom_precontrainte);
  });
  return trouve || plus_bas;
}

bool KVO_ZONE::KVO_EXISTE_ZONE(std::string_view nom_zone, std::int32_t type_zone_sc2) const {
  return sous_zone_qui(*this, [&](const KVO_ZONE& sous_zone) {
    // Name and type must agree on the same zone; a namesake of another type does not end the
    // search, which continues below it.
    if (meme_nom(sous_zone, nom_zone) && sous_zone.m_le_type_zone_SC2 == type_zone_sc2) return true;
    return sous_zone.KVO_EXISTE_ZONE(nom_zone, type_zone_sc2);
  });
}

// The count passed in is a running total, so a caller wanting the number below this zone starts
// from 0. The zone itself is not counted.
std::int32_t KVO_ZONE::KVO_NB_TYPE_ZONE(std::int32_t type_zone_sc2, std::int32_t nombre_zones) const {
  std::int32_t nombre = nombre_zones;
  pour_chaque_sous_zone_de(*this, [&](const KVO_ZONE& sous_zone) {
    if (sous_zone.m_le_type_zone_SC2 == type_zone_sc2) ++nombre;
    // Assigned, not added: the call returns the total including what it was given. With 2 on entry
    // and one match below, it returns 3; adding would make 5.
    nombre = sous_zone.KVO_NB_TYPE_ZONE(type_zone_sc2, nombre);
  });
  return nombre;
}

void KVO_ZONE::KVO_DESACTIVER_PRECONTRAINTE() const {
  pour_chaque_sous_zone_de(*this, [](const KVO_ZONE& sous_zone) {
    // Only voids, ducts and contours are entered in search of cables; reinforcement and steel
    // frames are passed over with all they contain.
    switch (sous_zone.kind()) {
      case ZoneKind::Evidement:
      case ZoneKind::Gaines:
      case ZoneKind::Contour:
        sous_zone.KVO_DESACTIVER_PRECONTRAINTE();
        break;
      case ZoneKind::Precontrainte: {
        const auto& cables = static_cast<const KVO_PRECONTRAINTE&>(sous_zone).m_les_cables;
        const std::int32_t section = sous_zone.GET_NUMERO_SECTION_SC2();
        for (std::int32_t i = 1; i <= VECTOR_NOMBRE(cables); ++i) {
          SC2_STATUT statut;
          // Each cable is switched off by its own engine number, because the hand-over leaves the
          // prestressing zone itself without one.
          SC2_ACTIVER_ZONE(section, KVO_CP_CABLE(*cables.element(i)).m_le_numero_zone_sc2, false, false, statut);
          KVO_VERIFIER_STATUT(statut, "SC2_ACTIVER_ZONE");
        }
        break;
      }
      default:
        break;
    }
  });
}

std::int32_t KVO_ZONE::KVO_NUMERO_CABLE_SC2(std::string_view nom_precontrainte, std::int32_t numero_point) const {
  if (est(ZoneKind::Precontrainte)) {
    // Called directly on a prestressing zone, this requires the right name and an existing cable.
    // From any other kind of zone, a cable not found gives the unset value HUGE_NON_RENSEIGNE.
    KVO_ASSERT(meme_nom(*this, nom_precontrainte), " KVO_Numero_cable_SC2 : Cas 2");
    const KVO_CABLE* cable = cable_du_point(static_cast<const KVO_PRECONTRAINTE&>(*this), numero_point);
    KVO_ASSERT(cable != nullptr, " KVO_Numero_cable_SC2 : Cas impossible 1");
    return cable->m_le_numero_zone_sc2;
  }
  std::int32_t numero = HUGE_NON_RENSEIGNE<std::int32_t>;
  sous_zone_qui(*this, [&](const KVO_ZONE& sous_zone) {
    // Asked first because the recursive call asserts, rather than answers no, on a prestressing
    // zone with another name or without the cable.
    if (!sous_zone.KVO_EXISTE_CABLE(nom_precontrainte, numero_point)) return false;
    numero = sous_zone.KVO_NUMERO_CABLE_SC2(nom_precontrainte, numero_point);
    return true;
  });
  return numero;
}

// The ranges are only widened, never reset: the caller must initialise them, index 0 being the
// minimum and 1 the maximum. A cable at y = 0.1 widens emprise_y to cover 0.05 to 0.15.
void KVO_ZONE::KVO_EMPRISE_RECURSIVE(std::array<double, 2>& emprise_y, std::array<double, 2>& emprise_z) const {
  const double demi = largeur_point(*this) / 2.0;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(m_les_points); ++i) {
    const KVO_POINT* point = records::exact<KVO_POINT>(m_les_points.element(i));
    if (point == nullptr) continue;
    emprise_y[0] = std::min(emprise_y[0], point->m_le_y - demi);
    emprise_y[1] = std::max(emprise_y[1], point->m_le_y + demi);
    emprise_z[0] = std::min(emprise_z[0], point->m_le_z - demi);
    emprise_z[1] = std::max(emprise_z[1], point->m_le_z + demi);
  }
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(m_les_sous_zones); ++i) {
    const KVO_ZONE* sous_zone = zone_de(m_les_sous_zones.element(i));
    // Stricter than the shared walk, which skips an element that is not a zone: here it is an
    // internal error.
    KVO_ASSERT(sous_zone != nullptr, " Cas impossible ");
    sous_zone->KVO_EMPRISE_RECURSIVE(emprise_y, emprise_z);
  }
}

}  // namespace kvo
