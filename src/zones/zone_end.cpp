// The end of a zone: the point check and each kind's processing, which
// checks the finished zone, sets its engine zone type and hands it over.
#include <cmath>
#include <string>

#include "core/command_errors.h"
#include "materials/material.h"
#include "materials/material_lookups.h"
#include "zones/zone.h"

namespace kvo {
namespace {

// The homologated bar diameters, millimetres.
bool diametre_homologue(double diametre) {
  const double millimetres = 1000.0 * diametre;
  // Written as a negated range so that a NaN, for which both comparisons are false, is refused
  // too. It also bounds the value before lround, whose result must fit a long.
  if (!(millimetres >= 0.0 && millimetres <= 1000.0)) return false;
  // Rounding absorbs the binary error of the product, so 0.012 m matches 12 even when the product
  // is not exact.
  const long n = std::lround(millimetres);
  for (const long d : {6L, 8L, 10L, 12L, 14L, 16L, 20L, 25L, 32L})
    if (n == d) return true;
  return false;
}

bool sans_materiau(const KVO_ZONE& zone) { return zone.m_le_numero_materiau_SC2 == SC2_SANS_MATERIAU; }

// The checks of an outline's number of points, shared by contours and voids.
void controle_points_contour(const KVO_ZONE& zone, std::string_view message_trois_points, bool& erreur) {
  const std::int32_t n = VECTOR_NOMBRE(zone.m_les_points);
  if (n < 3 && !zone.m_partielle) KVO_ERREUR_COMMANDE(message_trois_points, erreur);
  // A partial outline is completed by its mirror images at the hand-over, so it may hold fewer
  // than three points. With n = 1 it passes only under symmetry 3; with n = 2 the symmetry no
  // longer matters.
  if (zone.m_partielle && n == 1 && section_de(zone).GET_SYMETRIE() != 3)
    KVO_ERREUR_COMMANDE("  Symetrie : Y ou Z : Un contour partiel doit comporter au moins deux points ", erreur);
}

}  // namespace

void KVO_ZONE::KVO_DECODER_FIN_ZONE(bool& erreur) {
  // A reinforcement zone laid out on its contour may have no point.
  const bool aux_points =
      !est(ZoneKind::Ferraillage) || static_cast<const KVO_FERRAILLAGE&>(*this).m_la_disposition == DISPOSITION_POINTS;
  // Without this return a zone that needs points could reach its processing empty: the
  // prestressing one, for instance, does not count its points itself.
  if (aux_points && VECTOR_NOMBRE(m_les_points) == 0) {
    KVO_ERREUR_COMMANDE(" Aucun point n est défini ", erreur);
    return;
  }
  TRAITER(erreur);
}

void KVO_CONTOUR::KVO_TRAITER_CONTOUR(bool& erreur) {
  if (sans_materiau(*this)) {
    KVO_ERREUR_COMMANDE(" Contour : un materiau doit etre defini ", erreur);
    return;
  }
  controle_points_contour(*this, "  Un contour non partiel doit comporter au moins trois points ", erreur);
  const std::int32_t type = KVO_TYPE_MATERIAU(m_le_nom_materiau);
  // BETON_PRECONTRAINT and MATERIAU_GENERIQUE admit both bars and cables, BETON_ARME bars only.
  // These checks do not return, so too few points and a wrong material are reported in one pass.
  if (KVO_CONTIENT_FERRAILLAGE())
    KVO_ASSERT_COMMANDE(type == BETON_ARME || type == BETON_PRECONTRAINT || type == MATERIAU_GENERIQUE,
                        " Présence de ferraillage alors que le materiau n'est pas du type béton armé", erreur);
  if (KVO_CONTIENT_CABLE())
    KVO_ASSERT_COMMANDE(type == BETON_PRECONTRAINT || type == MATERIAU_GENERIQUE,
                        " Présence  de câbles alors que le materiau n'est pas du type béton precontraint", erreur);
  if (erreur) return;
  // KVO_FINALISER_ZONE copies this type into the engine zone, so it must be set before the call.
  m_le_type_zone_SC2 = TYPE_SC2_CONTOUR;
  KVO_FINALISER_ZONE(erreur);
  // The reinforcement laid on the contour's faces needs the contour first.
  if (KVO_CONTIENT_FERRAILLAGE()) KVO_TRAITER_FERRAILLAGES_AUTOMATIQUES_OU_EN_LITS(erreur);
}

void KVO_EVIDEMENT::KVO_TRAITER_EVIDEMENT(bool& erreur) {
  controle_points_contour(*this, "  Un evidement non partiel doit comporter au moins trois points ", erreur);
  if (erreur) return;
  // A void goes to the engine with the same type as a contour but, unlike a contour, is not
  // required to have a material.
  m_le_type_zone_SC2 = TYPE_SC2_CONTOUR;
  KVO_FINALISER_ZONE(erreur);
}

void KVO_GAINES::KVO_TRAITER_GAINES(bool& erreur) {
  if (!EST_RENSEIGNE_DOUBLE(m_le_diametre)) {
    KVO_ERREUR_COMMANDE(" Gaine :  le diametre doit être defini ", erreur);
    return;
  }
  m_le_type_zone_SC2 = TYPE_SC2_NUAGE;
  KVO_FINALISER_ZONE(erreur);
}

void KVO_PRECONTRAINTE::KVO_TRAITER_PRECONTRAINTE(bool& erreur) {
  // No return here, so that a missing area is reported as well; the test on erreur further down
  // stops the zone.
  if (sans_materiau(*this)) KVO_ERREUR_COMMANDE(" Cable : un materiau doit etre defini ", erreur);
  if (!EST_RENSEIGNE_DOUBLE(m_l_aire)) {
    KVO_ERREUR_COMMANDE(" Precontrainte :  l 'aire de la section doit être defini ", erreur);
    return;
  }
  if (erreur) return;
  m_l_aire_encombrement = m_l_aire_matiere;
  // Diameter of the disc of the same area, 2·sqrt(A/pi), with pi formed as 2·acos(0): an area of
  // 1.5e-4 gives about 0.0138.
  m_le_diametre = 2.0 * std::sqrt(m_l_aire_matiere / (2.0 * std::acos(0.0)));
  const KVO_ZONE* mere = zone_de(m_la_zone_mere);
  if (mere != nullptr && mere->est(ZoneKind::Gaines)) {
    // The duct already carries the hole; the cable is bonded to the zone
    // around the duct.
    m_l_aire_encombrement = 0.0;
    // The cable takes the engine number of the zone holding the duct as its mother, so a duct
    // without a mother is an internal error.
    KVO_ASSERT(mere->m_la_zone_mere != nullptr, "KVO_Traiter_precontrainte : Cas impossible");
    m_le_numero_zone_mere_SC2 = mere->m_la_zone_mere->GET_NUMERO_ZONE_SC2();
  } else if (mere != nullptr && mere->est(ZoneKind::Evidement)) {
    // Only the room taken is zeroed here; the mother number stays as it was.
    m_l_aire_encombrement = 0.0;
  }
  m_le_type_zone_SC2 = TYPE_SC2_NUAGE;
  KVO_FINALISER_ZONE_PRECONTRAINTE(erreur);
  section_de(*this).SET_SECTION_PRECONTRAINTE(true);
}

void KVO_CHARPENTE::KVO_TRAITER_CHARPENTE(bool& erreur) {
  // Each profile joins two of the frame's points, hence the minimum. No material is asked of the
  // frame, since the hand-over takes each profile's own.
  if (VECTOR_NOMBRE(m_les_points) < 2)
    KVO_ERREUR_COMMANDE("Charpente : au moins deux points doivent être definis", erreur);
  if (VECTOR_NOMBRE(m_les_profils) == 0) KVO_ERREUR_COMMANDE("Charpente : au moins un profil doit être defini", erreur);
  if (erreur) return;
  m_le_type_zone_SC2 = TYPE_SC2_PROFILS;
  KVO_FINALISER_ZONE_CHARPENTE(erreur);
}

void KVO_FERRAILLAGE::KVO_TRAITER_FERRAILLAGE(bool& erreur) {
  const bool diametre = EST_RENSEIGNE_DOUBLE(m_le_diametre);
  const bool aux_points = m_la_disposition == DISPOSITION_POINTS;
  // With dispositions 2 and 4 and a given number of bars, the diameter is required and must be a
  // homologated one. At points it is required but not compared with the list.
  const bool lit_explicite =
      (m_la_disposition == 2 || m_la_disposition == 4) && EST_RENSEIGNE_INTEGER(m_le_nombre_barres);
  if (sans_materiau(*this)) KVO_ERREUR_COMMANDE(" Acier : un materiau doit etre defini ", erreur);
  if (aux_points && !diametre) KVO_ERREUR_COMMANDE(" Acier :  le diametre des aciers doit être defini ", erreur);
  if (!aux_points && !m_dimensionnable && !EST_RENSEIGNE_INTEGER(m_le_nombre_barres))
    KVO_ERREUR_COMMANDE(" Acier automatique:  dimensionnement obligatoire ", erreur);
  if (lit_explicite && !diametre) KVO_ERREUR_COMMANDE(" Acier :  le diametre des aciers doit être defini ", erreur);
  // Testing diametre first avoids a second message about a diameter that was never given.
  if (lit_explicite && diametre)
    KVO_ASSERT_COMMANDE(diametre_homologue(m_le_diametre), "Diametre des aciers non homologué", erreur);
  if (erreur) return;
  // Set before the disposition is tested, so that zones left to their contour already carry their
  // type.
  m_le_type_zone_SC2 = TYPE_SC2_NUAGE;
  // The other dispositions are laid out and handed over with their contour.
  if (aux_points) KVO_FINALISER_ZONE(erreur);
}

}  // namespace kvo
