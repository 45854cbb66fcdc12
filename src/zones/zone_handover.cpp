// The hand-over of a finished zone to the section engine: its points, its
// engine zone (one per cable of a prestressing zone, one per profile of a
// steel frame) and their parameters and mother zone.
#include <cmath>
#include <string>
#include <vector>

#include "core/command_errors.h"
#include "core/stop.h"
#include "core/text.h"
#include "engine/engine.h"
#include "zones/outline_index.h"
#include "zones/zone.h"

namespace kvo {
namespace {

// Largest point number handed to the engine, plus one.
constexpr std::int32_t kNumeroPointLimite = 100000;

// The engine is set to print and stop on what it refuses; a refusal that
// reaches the zones all the same must not pass for a success.
void controle_moteur(const SC2_STATUT& statut) {
  if (statut.code != 0) stop_without_code("zone refused by the section engine");
}

const KVO_POINT& point_de(const KVO_ZONE& zone, std::int32_t rang) {
  const KVO_POINT* point = records::exact<KVO_POINT>(zone.m_les_points.element(rang));
  KVO_ASSERT(point != nullptr, "Kvo_Pt_Point : Cas impossible");
  return *point;
}

// The point's number must stay below 100000; a command error otherwise.
bool numero_point_correct(const KVO_POINT& point, bool& erreur) {
  const bool correct = point.m_le_numero < kNumeroPointLimite;
  KVO_ASSERT_COMMANDE(correct,
                      " Numero de point incorrect >" +
                          std::string(text::trim_right(KVO_CHAINE_NUMERIQUE_ENTIER(kNumeroPointLimite - 1))),
                      erreur);
  return correct;
}

void creer_point(std::int32_t section, const KVO_POINT& point) {
  SC2_STATUT statut;
  SC2_CREER_POINT(section, point.m_le_numero_sc2, point.m_le_y, point.m_le_z, statut);
  controle_moteur(statut);
}

// The engine zone with its parameters (when asked), filling coefficient
// (when asked) and mother.
struct ZoneMoteur {
  std::int32_t numero = 0;
  std::int32_t type = 0;
  std::int32_t materiau = 0;
  bool parametres = false;
  double matiere = 0.0;
  double encombrement = 0.0;
  bool remplissage = false;
  std::int32_t mere = SC2_SANS_ZONE_MERE;
};

void creer_zone(std::int32_t section, const ZoneMoteur& z, const std::vector<std::int32_t>& points) {
  SC2_STATUT statut;
  SC2_CREER_ZONE(section, z.numero, z.type, z.materiau, points, statut);
  controle_moteur(statut);
  if (z.parametres) {
    SC2_FIXER_PARAM_ZONE(section, z.numero, z.matiere, z.encombrement, statut);
    controle_moteur(statut);
  }
  if (z.remplissage) {
    SC2_FIXER_C_REMPLISSAGE(section, z.numero, 1.0, statut);
    controle_moteur(statut);
  }
  SC2_FIXER_NUM_ZONE_MERE(section, z.numero, z.mere, statut);
  controle_moteur(statut);
}

// The next engine zone number of the section.
std::int32_t zone_suivante(KVO_ZONE_GENERALISEE& section) {
  section.INC_NUMERO_COURANT_SC2_ZONE_GENERALISEE();
  return section.GET_NUMERO_COURANT_SC2_ZONE_GENERALISEE();
}

// Step 1 of every hand-over: a partial zone of a symmetric section is
// completed by its mirror images first. False when the mirroring reported
// an error, which ends the hand-over.
bool completer_zone_partielle(KVO_ZONE& zone, std::vector<std::int32_t>& liste) {
  const std::int32_t symetrie = section_de(zone).GET_SYMETRIE();
  if (!EST_RENSEIGNE_INTEGER(symetrie) || !zone.m_partielle) return true;
  bool erreur = false;
  zone.KVO_SYMETRISER_ZONE_PARTIELLE(liste, symetrie, erreur);
  return !erreur;
}

}  // namespace

std::vector<std::int32_t> KVO_ZONE::liste_numeros_points() const {
  std::vector<std::int32_t> liste;
  for (std::int32_t k = 1; k <= VECTOR_NOMBRE(m_les_points); ++k) liste.push_back(point_de(*this, k).m_le_numero_sc2);
  return liste;
}

void KVO_ZONE::KVO_FINALISER_ZONE(bool& erreur) {
  std::vector<std::int32_t> liste;
  if (!completer_zone_partielle(*this, liste)) {
    erreur = true;
    return;
  }
  // A zone not mirrored is handed over with its points as given.
  if (liste.empty()) liste = liste_numeros_points();
  const std::int32_t section = GET_NUMERO_SECTION_SC2();
  for (std::int32_t k = 1; k <= VECTOR_NOMBRE(m_les_points); ++k) {
    const KVO_POINT& point = point_de(*this, k);
    if (!numero_point_correct(point, erreur)) return;
    creer_point(section, point);
  }
  ZoneMoteur z;
  z.numero = GET_NUMERO_ZONE_SC2();
  z.type = m_le_type_zone_SC2;
  z.materiau = m_le_numero_materiau_SC2;
  z.mere = m_le_numero_zone_mere_SC2;
  if (est(ZoneKind::Ferraillage)) {
    // m bars of diameter d per point: 2 m acos(0) formed in single precision.
    const auto& ferraillage = static_cast<const KVO_FERRAILLAGE&>(*this);
    const float facteur = 2.0f * static_cast<float>(ferraillage.m_le_nombre_barres_groupe) * std::acos(0.0f);
    m_l_aire_matiere = static_cast<double>(facteur) * (m_le_diametre * m_le_diametre) / 4.0;
    z.remplissage = true;
    z.parametres = true;
  } else {
    z.parametres = m_l_aire_matiere > 0.0 || m_l_aire_encombrement > 0.0;
  }
  z.matiere = m_l_aire_matiere;
  z.encombrement = m_l_aire_encombrement;
  creer_zone(section, z, liste);
  if (est(ZoneKind::Contour) || est(ZoneKind::Evidement)) {
    // The area of an outline that crosses itself says nothing of its turn.
    if (OutlineIndex::of_points(m_les_points).self_crossing()) {
      KVO_ERREUR_COMMANDE("Contour qui se recoupe : " + std::string(text::trim_right(GET_NOM_ZONE())), erreur);
      return;
    }
    const double aire = KVO_AIRE_ZONE();
    if (!(aire > 0.0))
      KVO_ASSERT_COMMANDE(false,
                          " l aire de la zone " + std::string(text::trim_right(GET_NOM_ZONE())) +
                              " est  négative :" + KVO_CHAINE_NUMERIQUE_DOUBLE(aire),
                          erreur);
  }
}

void KVO_ZONE::KVO_FINALISER_ZONE_PRECONTRAINTE(bool& erreur) {
  if (!est(ZoneKind::Precontrainte)) return;
  std::vector<std::int32_t> miroir;
  if (!completer_zone_partielle(*this, miroir)) {
    erreur = true;
    return;
  }
  auto& cables = static_cast<KVO_PRECONTRAINTE&>(*this);
  KVO_ZONE_GENERALISEE& la_section = section_de(*this);
  const std::int32_t section = GET_NUMERO_SECTION_SC2();
  std::int32_t numero = GET_NUMERO_ZONE_SC2();
  // The cables carry the engine zones; the zone itself has none.
  SET_NUMERO_ZONE_SC2(HUGE_NON_RENSEIGNE<std::int32_t>);
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(m_les_points); ++i) {
    const KVO_POINT& point = point_de(*this, i);
    KVO_CABLE cable;
    cable.m_la_position = i;
    cable.m_le_numero_point = point.m_le_numero;
    cable.m_le_numero = point.m_le_numero;
    cable.m_le_numero_zone_sc2 = numero;
    VECTOR_AJOUTER(cables.m_les_cables, cable);
    if (!numero_point_correct(point, erreur)) return;
    creer_point(section, point);
    ZoneMoteur z;
    z.numero = numero;
    z.type = m_le_type_zone_SC2;
    z.materiau = m_le_numero_materiau_SC2;
    z.parametres = m_l_aire_matiere > 0.0;
    z.matiere = m_l_aire_matiere;
    z.encombrement = m_l_aire_encombrement;
    z.remplissage = true;
    z.mere = m_le_numero_zone_mere_SC2;
    creer_zone(section, z, {point.m_le_numero_sc2});
    numero = zone_suivante(la_section);
  }
}

void KVO_ZONE::KVO_FINALISER_ZONE_CHARPENTE(bool& erreur) {
  if (!est(ZoneKind::Charpente)) return;
  std::vector<std::int32_t> miroir;
  if (!completer_zone_partielle(*this, miroir)) {
    erreur = true;
    return;
  }
  auto& charpente = static_cast<KVO_CHARPENTE&>(*this);
  KVO_ZONE_GENERALISEE& la_section = section_de(*this);
  const std::int32_t section = GET_NUMERO_SECTION_SC2();
  std::int32_t numero = GET_NUMERO_ZONE_SC2();
  // The profiles carry the engine zones; the frame itself has none.
  SET_NUMERO_ZONE_SC2(HUGE_NON_RENSEIGNE<std::int32_t>);
  // After a wrong number the other points are still examined, none created.
  for (std::int32_t k = 1; k <= VECTOR_NOMBRE(m_les_points); ++k) {
    const KVO_POINT& point = point_de(*this, k);
    if (numero_point_correct(point, erreur) && !erreur) creer_point(section, point);
  }
  if (erreur) return;
  for (std::int32_t p = 1; p <= VECTOR_NOMBRE(charpente.m_les_profils); ++p) {
    KVO_PROFIL* profil = dynamic_cast<KVO_PROFIL*>(charpente.m_les_profils.element(p));
    KVO_ASSERT(profil != nullptr, "Kvo_Pt_Profil : Cas impossible");
    const std::vector<std::int32_t> liste = {point_de(*this, profil->m_la_position_origine).m_le_numero_sc2,
                                             point_de(*this, profil->m_la_position_extremite).m_le_numero_sc2};
    profil->m_le_numero_sc2 = numero;
    ZoneMoteur z;
    z.numero = numero;
    z.type = m_le_type_zone_SC2;
    z.materiau = profil->m_le_numero_materiau_sc2;
    z.parametres = true;
    z.matiere = profil->m_l_epaisseur;
    z.encombrement = profil->m_l_epaisseur;
    z.remplissage = true;
    z.mere = m_le_numero_zone_mere_SC2;
    creer_zone(section, z, liste);
    numero = zone_suivante(la_section);
  }
}

}  // namespace kvo
