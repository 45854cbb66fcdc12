// Completion of a partial zone of a symmetric section: the mirror images of
// its points (and of a steel frame's profiles) about the section's axes.
#include <algorithm>
#include <string>

#include "core/command_errors.h"
#include "core/format.h"
#include "zones/points.h"
#include "zones/zone_checks.h"

namespace kvo {
namespace {

// A point this close to an axis lies on it (0.001 m in single precision).
const double kToleranceAxe = static_cast<double>(0.001f);

// Offset of the number of a mirror image.
constexpr std::int32_t kDecalageImage = 9999;

// Section symmetry codes.
constexpr std::int32_t kSymetrieY = 1;
constexpr std::int32_t kSymetrieYZ = 3;

// The coordinate that a mirror pass negates.
enum class Coordonnee { Y, Z };

double& coordonnee(KVO_POINT& p, Coordonnee c) { return c == Coordonnee::Y ? p.m_le_y : p.m_le_z; }

// Whether a point of the tree below the zone (the zone included) carries
// the number.
bool numero_point_utilise(const KVO_ZONE_GENERALISEE& zone, std::int32_t numero) {
  if (const auto* z = dynamic_cast<const KVO_ZONE*>(&zone); z != nullptr && z->porte_numero_point(numero))
    return true;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(zone.m_les_sous_zones); ++i)
    if (const KVO_ZONE* s = zone_de(zone.m_les_sous_zones.element(i)); s && numero_point_utilise(*s, numero))
      return true;
  return false;
}

// Profile numbers of the steel frames of the tree below the zone: whether
// the number is used, and the largest.
void numeros_profils(const KVO_ZONE& zone, std::int32_t numero, bool& utilise, std::int32_t& plus_grand) {
  if (zone.est(ZoneKind::Charpente)) {
    const UEF_VECTOR& profils = static_cast<const KVO_CHARPENTE&>(zone).m_les_profils;
    for (std::int32_t i = 1; i <= VECTOR_NOMBRE(profils); ++i) {
      const std::int32_t n = KVO_CP_PROFIL(*profils.element(i)).m_le_numero;
      utilise = utilise || n == numero;
      plus_grand = std::max(plus_grand, n);
    }
  }
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(zone.m_les_sous_zones); ++i)
    if (const KVO_ZONE* s = zone_de(zone.m_les_sous_zones.element(i))) numeros_profils(*s, numero, utilise, plus_grand);
}

// The number of a profile image: the mirrored one, or the next above the
// largest of the top-level tree when that one is taken.
std::int32_t numero_profil_image(const KVO_ZONE& zone, std::int32_t numero) {
  const KVO_ZONE* racine = zone_premier_niveau(zone);
  if (racine == nullptr) return numero;
  bool utilise = false;
  std::int32_t plus_grand = 0;
  numeros_profils(*racine, numero, utilise, plus_grand);
  return utilise ? plus_grand + 1 : numero;
}

// Mirrors the points of ranks c down to 1 about the axis of the coordinate;
// c counts the points, images included.
void passe_points(KVO_ZONE& zone, Coordonnee axe, std::int32_t decalage, std::int32_t& c, bool& erreur) {
  for (std::int32_t i = c; i >= 1; --i) {
    KVO_POINT copie = KVO_CP_POINT(*zone.m_les_points.element(i));
    double& v = coordonnee(copie, axe);
    if (v < -kToleranceAxe || v > kToleranceAxe) {
      v = -v;
      // An image whose number is taken in the section (two passes may give
      // one number twice) takes the next generated number.
      std::int32_t numero = copie.m_le_numero + decalage;
      if (numero_point_utilise(section_de(zone), numero)) numero = kNumeroPointGenere;
      numero = ajouter_point_zone(zone, copie, numero, erreur);
      c = VECTOR_NOMBRE(zone.m_les_points);
      KVO_POINT& original = KVO_PT_POINT(*zone.m_les_points.element(i));
      original.m_le_numero_symetrique = numero;
      original.m_la_position_symetrique = c;
    } else {
      KVO_POINT& original = KVO_PT_POINT(*zone.m_les_points.element(i));
      double& w = coordonnee(original, axe);
      if (w != 0.0) {
        report_list({std::string(" ATTENTION  - Coordonnee ") + (axe == Coordonnee::Y ? "y" : "z") +
                     " du point " + fmt::edit_i(original.m_le_numero, 5) + " mise a zero"});
        w = 0.0;
      }
      original.m_le_numero_symetrique = original.m_le_numero;
      original.m_la_position_symetrique = i;
    }
  }
}

// Every profile of a steel frame gets the image joining the images of its
// ends.
void passe_profils(KVO_ZONE& zone, bool seconde, bool& erreur) {
  if (!zone.est(ZoneKind::Charpente)) return;
  UEF_VECTOR& profils = static_cast<KVO_CHARPENTE&>(zone).m_les_profils;
  const std::int32_t m = VECTOR_NOMBRE(profils);
  for (std::int32_t j = 1; j <= m; ++j) {
    KVO_PROFIL copie = KVO_CP_PROFIL(*profils.element(j));
    copie.m_le_numero = numero_profil_image(zone, copie.m_le_numero + kDecalageImage + (seconde ? m : 0));
    const KVO_POINT o = KVO_CP_POINT(*zone.m_les_points.element(copie.m_la_position_origine));
    const KVO_POINT e = KVO_CP_POINT(*zone.m_les_points.element(copie.m_la_position_extremite));
    copie.m_la_position_origine = o.m_la_position_symetrique;
    copie.m_la_position_extremite = e.m_la_position_symetrique;
    copie.m_le_numero_origine = o.m_le_numero_symetrique;
    copie.m_le_numero_extremite = e.m_le_numero_symetrique;
    zone.KVO_CONTROLE_DUPLICATION_PROFIL(copie, erreur);
    VECTOR_AJOUTER(profils, copie);
  }
}

}  // namespace

void KVO_ZONE::KVO_SYMETRISER_ZONE_PARTIELLE(std::vector<std::int32_t>& liste, std::int32_t symetrie, bool& erreur) {
  const std::int32_t n = VECTOR_NOMBRE(m_les_points);
  std::int32_t c = n;
  passe_points(*this, symetrie == kSymetrieY ? Coordonnee::Z : Coordonnee::Y, kDecalageImage, c, erreur);
  passe_profils(*this, false, erreur);
  if (symetrie == kSymetrieYZ) {
    passe_points(*this, Coordonnee::Z, n + kDecalageImage, c, erreur);
    passe_profils(*this, true, erreur);
  }
  liste.clear();
  for (std::int32_t k = 1; k <= VECTOR_NOMBRE(m_les_points); ++k)
    liste.push_back(KVO_CP_POINT(*m_les_points.element(k)).m_le_numero_sc2);
}

}  // namespace kvo
