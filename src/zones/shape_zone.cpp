// The typed shapes in a zone: the shape read and its outlines generated,
// the outer outline numbered into the zone through the section's counters,
// and the inner void of REC_, TUBE and CAIS created as a sub-zone, filled and
// handed to the engine at once, before its mother.
#include <array>

#include "core/command_errors.h"
#include "zones/points.h"
#include "zones/shape_points.h"
#include "zones/shape_reader.h"
#include "zones/zone.h"

namespace kvo {
namespace {

constexpr std::int32_t kCirculaire = 3;
constexpr std::int32_t kTube = 4;

// Numbers the outline into the zone. The circles place their points as the
// arcs of a zone do, each checked against the section's points (a duplicate
// is reported and the generation goes on); the other shapes' points are new
// by construction and go unchecked.
void numeroter(KVO_ZONE& zone, const ShapeOutline& contour, bool circulaire, bool& erreur) {
  if (!circulaire) {
    number_shape_points(section_de(zone), contour, zone.m_les_points);
    return;
  }
  for (const ShapePoint& p : contour) {
    KVO_POINT point;
    point.m_le_y = p.y;
    point.m_le_z = p.z;
    ajouter_point_zone(zone, point, kNumeroPointGenere, erreur);
  }
}

void decoder_forme_typee(KVO_ZONE& zone, std::int32_t code, bool& erreur) {
  const ShapeKind& forme = kShapeKinds[static_cast<std::size_t>(code - 1)];
  if (!shape_accepted(forme, zone.est(ZoneKind::Contour), zone.est(ZoneKind::Evidement), erreur)) return;
  const TypedShape lue =
      read_typed_shape(code, section_de(zone).GET_NUMERO_COURANT_POINT_ZONE_TYPE(), erreur);
  if (erreur) return;
  const bool circulaire = code == kCirculaire || code == kTube;
  if (circulaire) zone.m_le_diametre = lue.diametre;
  numeroter(zone, lue.contours.contour, circulaire, erreur);
  if (lue.contours.evidement.empty()) return;
  KVO_ZONE* vide = zone.KVO_CREER_SOUS_ZONE("EVID", shape_void_name(zone.GET_NOM_ZONE()), erreur);
  if (vide == nullptr || erreur) return;
  if (code == kTube) vide->m_le_diametre = lue.diametre_evidement;
  numeroter(*vide, lue.contours.evidement, circulaire, erreur);
  static_cast<KVO_EVIDEMENT&>(*vide).KVO_TRAITER_EVIDEMENT(erreur);
}

// The decoders in the order of the typed-shape codes (kShapeKinds).
using Decodeur = void (KVO_ZONE::*)(bool&);
constexpr std::array<Decodeur, 9> kDecodeurs = {
    &KVO_ZONE::KVO_DECODER_ZONE_RECTANGLE,         &KVO_ZONE::KVO_DECODER_ZONE_RECTANGLE_EVIDE,
    &KVO_ZONE::KVO_DECODER_ZONE_CIRCULAIRE,        &KVO_ZONE::KVO_DECODER_ZONE_TUBE,
    &KVO_ZONE::KVO_DECODER_ZONE_EN_TE,             &KVO_ZONE::KVO_DECODER_ZONE_TE_ENCORBELLEMENT,
    &KVO_ZONE::KVO_DECODER_ZONE_EN_I,              &KVO_ZONE::KVO_DECODER_ZONE_EN_I_NON_SYMETRIQUE,
    &KVO_ZONE::KVO_DECODER_ZONE_CAISSON,
};

}  // namespace

void KVO_ZONE::KVO_DECODER_ZONE_RECTANGLE(bool& erreur) { decoder_forme_typee(*this, 1, erreur); }
void KVO_ZONE::KVO_DECODER_ZONE_RECTANGLE_EVIDE(bool& erreur) { decoder_forme_typee(*this, 2, erreur); }
void KVO_ZONE::KVO_DECODER_ZONE_CIRCULAIRE(bool& erreur) { decoder_forme_typee(*this, kCirculaire, erreur); }
void KVO_ZONE::KVO_DECODER_ZONE_TUBE(bool& erreur) { decoder_forme_typee(*this, kTube, erreur); }
void KVO_ZONE::KVO_DECODER_ZONE_EN_TE(bool& erreur) { decoder_forme_typee(*this, 5, erreur); }
void KVO_ZONE::KVO_DECODER_ZONE_TE_ENCORBELLEMENT(bool& erreur) { decoder_forme_typee(*this, 6, erreur); }
void KVO_ZONE::KVO_DECODER_ZONE_EN_I(bool& erreur) { decoder_forme_typee(*this, 7, erreur); }
void KVO_ZONE::KVO_DECODER_ZONE_EN_I_NON_SYMETRIQUE(bool& erreur) { decoder_forme_typee(*this, 8, erreur); }
void KVO_ZONE::KVO_DECODER_ZONE_CAISSON(bool& erreur) { decoder_forme_typee(*this, 9, erreur); }

void KVO_ZONE::KVO_DECODER_FORME_TYPEE(std::int32_t forme, bool& erreur) {
  KVO_ASSERT(forme >= 1 && forme <= static_cast<std::int32_t>(kDecodeurs.size()),
             "KVO_Decoder_forme_typee : forme inconnue");
  (this->*kDecodeurs[static_cast<std::size_t>(forme - 1)])(erreur);
}

}  // namespace kvo
