// The re-layout of an automatic reinforcement zone for a given number of
// bars per layer: its old points and engine zone are removed, its faces laid
// again with a target spacing drawn from the length of its bar lines, and
// the zone handed to the engine again.
#include <algorithm>

#include "core/command_errors.h"
#include "engine/engine.h"
#include "zones/reinforcement_layout.h"

namespace kvo {
namespace {

const char* const kArret = "KVO_Modifier_ferraillage_automatique";

const NomsFaces kNomsFaces{"KVO_Modifier_ferraillage_automatique :les_segments_sup",
                           "KVO_Modifier_ferraillage_automatique :les_segments_inf",
                           "KVO_Modifier_ferraillage_automatique :les_segments_droite",
                           "KVO_Modifier_ferraillage_automatique :les_segments_gauche",
                           "KVO_Modifier_ferraillage_automatique :tous_les_segments"};

// Removes the zone's points and its zone from the engine, and its points
// from the zone. An engine that has lost one of them is a broken invariant:
// the bars would be laid again over what is left.
void retirer_du_moteur(KVO_FERRAILLAGE& zone) {
  const std::int32_t section = zone.GET_NUMERO_SECTION_SC2();
  SC2_STATUT statut;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(zone.m_les_points); ++i) {
    SC2_SUPPRIMER_POINT(section, KVO_CP_POINT(*zone.m_les_points.element(i)).m_le_numero_sc2, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_SUPPRIMER_POINT");
  }
  VECTOR_DETRUIRE(zone.m_les_points);
  SC2_SUPPRIMER_ZONE(section, zone.GET_NUMERO_ZONE_SC2(), statut);
  KVO_VERIFIER_STATUT(statut, "SC2_SUPPRIMER_ZONE");
}

}  // namespace

ReglesPose regles_relayout(const KVO_FERRAILLAGE& zone, std::int32_t barres_par_lit) {
  const double longueur = zone.LONGUEUR_FERRAILLEE;
  const bool peripherique = zone.m_la_disposition == 8 || zone.m_la_disposition == 9;
  ReglesPose regles;
  if (barres_par_lit > 2) {
    regles.espacement_maxi = peripherique ? longueur / barres_par_lit : longueur / (barres_par_lit - 1);
  } else {
    // Each line keeps its two end bars only.
    regles.espacement_maxi = 2.0 * longueur;
  }
  // A target spacing below the smallest one is laid as it is: the smallest
  // spacing then cannot hold.
  regles.espacement_mini = std::min(zone.m_l_espacement_mini, regles.espacement_maxi);
  // A ring holds exactly the bars asked for, on every layer.
  regles.barres_par_anneau = barres_par_lit;
  return regles;
}

bool relayout_possible(const KVO_FERRAILLAGE& zone, std::int32_t barres_par_lit, bool& erreur) {
  const KVO_ZONE* contour = zone_de(zone.m_la_zone_mere);
  KVO_ASSERT(contour != nullptr, kArret);
  return disposition_possible(zone, *contour, kNomsFaces, regles_relayout(zone, barres_par_lit), erreur);
}

void KVO_FERRAILLAGE::KVO_MODIFIER_FERRAILLAGE_AUTOMATIQUE(std::int32_t barres_par_lit, bool& succes) {
  succes = true;
  const KVO_ZONE* contour = zone_de(m_la_zone_mere);
  KVO_ASSERT(contour != nullptr, kArret);
  ReglesPose regles = regles_relayout(*this, barres_par_lit);
  if (regles.espacement_maxi < m_l_espacement_mini) succes = false;
  // The design asks for the bars that carry its steel: bars the faces
  // cannot hold side by side are laid all the same, with the warning that
  // names the zone, and the spacings are reported as failed.
  const FautePose faute = faute_disposition(*this, *contour, kNomsFaces, regles);
  if (faute != FautePose::Aucune) {
    succes = false;
    KVO_MESSAGE_AVERTISSEMENT(texte_faute_pose(faute, *this));
  }
  regles.controle_pose = false;
  retirer_du_moteur(*this);
  bool erreur = false;
  if (!poser_disposition(*this, *contour, kNomsFaces, regles, erreur)) succes = false;
  if (!erreur) KVO_FINALISER_ZONE(erreur);
  // What stops the laying here (bars that coincide, more bars than the
  // point numbers) was reported as a command error naming it: the run ends
  // on the data.
  if (erreur) KVO_ARRET();
}

}  // namespace kvo
