// Activation, deactivation and cable tensioning of a section in the engine,
// and its gross frame.
#include "sections/section_activation.h"

#include <functional>

#include "core/cable_records.h"
#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/not_given.h"
#include "core/simple_records.h"
#include "core/text.h"
#include "engine/engine.h"
#include "sections/section.h"
#include "zones/zone_tree.h"

namespace kvo {
namespace {

// Drives the engine's per-zone on/off state from the zone tree of a section found by name, and
// passes cable tensions to the engine. Two walks are used: the top-level zones when a recursive
// call reaches the rest, and TOUTES_LES_ZONES when zones are picked by name or visited one by one.
// The activation state lives in the engine, so each call builds on what earlier ones left;
// selecting zones therefore starts by switching the whole section off. Engine statuses are checked
// right after each call, whereas command errors are gathered in a flag so that several can be
// reported before the run stops.
constexpr std::int32_t TYPE_DEFORMEE_AJOUTEE = -1328;
// Strain at the origin and two curvatures, all zero: the plane given to zones that carry no
// earlier deformation.
constexpr std::array<double, 3> PLAN_NUL{0.0, 0.0, 0.0};

// Visits the direct children of the section only. Callers rely on recursion, or on the engine
// zones listed below each child, to reach deeper zones; list positions start at 1 and null entries
// are skipped.
template <class Visit>
void pour_chaque_zone_activable(const KVO_SECTION& section, Visit&& visit) {
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(section.m_les_sous_zones); ++i)
    if (const KVO_ZONE* zone = zone_de(section.m_les_sous_zones.element(i))) visit(*zone);
}

// Both names are brought to 32 characters first, so a blank-padded name matches its trimmed form.
bool meme_nom_zone_active(std::string_view a, std::string_view b) { return text::fixed(a, 32) == text::fixed(b, 32); }

// An empty list of names selects no zone.
bool zone_dans_phase(const KVO_ZONE& zone, std::span<const std::string> noms) {
  bool trouve = false;
  for (const std::string& nom : noms) trouve = meme_nom_zone_active(zone.GET_NOM_ZONE(), nom) || trouve;
  return trouve;
}

// The switch-off goes through the section's name while the activation uses its engine number, so
// the section passed must be the one registered under that name. Without the switch-off, zones
// left on by an earlier call would be mixed with the chosen ones.
void activer_zones_choisies(const KVO_SECTION& section, const std::function<bool(const KVO_ZONE&)>& choisie) {
  const std::int32_t n = section.GET_NUMERO_SECTION_SC2();
  KVO_DESACTIVER_SECTION(section.GET_NOM_ZONE());
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(section.TOUTES_LES_ZONES); ++i)
    if (const KVO_ZONE* zone = zone_de(section.TOUTES_LES_ZONES.element(i)))
      if (choisie(*zone)) zone->KVO_ACTIVER_ZONE_RECURSIVE(n, PLAN_NUL);
}

// A tension that the law of the cable's material never reaches, for the
// limit state, is a command error naming the cable, its point and the
// tension; every such cable is reported before the run stops.
void controler_tensions_atteintes(std::int32_t numero_section_sc2, std::int32_t numero_etat_limite_sc2,
                                  std::span<const std::string> noms_cables, std::span<const std::int32_t> zones_cables,
                                  std::span<const double> tab_sigma) {
  bool erreur = false;
  // Names, zones and stresses are parallel lists matched by index; the loop ends with the shorter
  // of zones and stresses.
  for (std::size_t i = 0; i < zones_cables.size() && i < tab_sigma.size(); ++i) {
    if (SC2_TENSION_ATTEINTE(numero_section_sc2, numero_etat_limite_sc2, zones_cables[i], tab_sigma[i])) continue;
    // A cable beyond the end of the name list is still reported, with an empty name and its point
    // number.
    const std::string_view nom = i < noms_cables.size() ? text::trim_right(noms_cables[i]) : std::string_view();
    KVO_ERREUR_TENSION_NON_ATTEINTE(nom, cable_de_zone(numero_section_sc2, zones_cables[i]).point, tab_sigma[i],
                                    erreur);
  }
  if (erreur) KVO_ARRET();
}

}  // namespace

// Searches every section owned by the context for the engine number, then the cables of its
// prestress zones; the first match is returned.
CableDeZone cable_de_zone(std::int32_t numero_section_sc2, std::int32_t zone_cable) {
  for (const auto& section : sections().sections) {
    if (section->GET_NUMERO_SECTION_SC2() != numero_section_sc2) continue;
    for (std::int32_t i = 1; i <= VECTOR_NOMBRE(section->TOUTES_LES_ZONES); ++i) {
      const KVO_ZONE* zone = zone_de(section->TOUTES_LES_ZONES.element(i));
      if (zone == nullptr || !zone->est(ZoneKind::Precontrainte)) continue;
      const UEF_VECTOR& cables = static_cast<const KVO_PRECONTRAINTE&>(*zone).m_les_cables;
      for (std::int32_t k = 1; k <= VECTOR_NOMBRE(cables); ++k) {
        const KVO_CABLE cable = KVO_CP_CABLE(*cables.element(k));
        if (cable.m_le_numero_zone_sc2 == zone_cable) return {zone, cable.m_le_numero};
      }
    }
  }
  return {nullptr, HUGE_NON_RENSEIGNE<std::int32_t>};
}

std::string texte_cable_point(std::string_view nom_cable, std::int32_t point) {
  return std::string(nom_cable) + " - point : " + std::string(text::trim_right(KVO_CHAINE_NUMERIQUE_ENTIER(point)));
}

void KVO_ERREUR_TENSION_NON_ATTEINTE(std::string_view nom_cable, std::int32_t point, double sigma, bool& erreur) {
  // The sign is flipped for printing: a sigma of -1200 appears as 1200 MPa.
  KVO_ERREUR_COMMANDE("Tension non atteinte par la loi du materiau du cable : " + texte_cable_point(nom_cable, point) +
                          " - tension : " + std::string(text::trim_right(KVO_CHAINE_NUMERIQUE_DOUBLE(-sigma))) + " MPa",
                      erreur);
}

// An unknown section name visits nothing. Inactive engine zones are dropped before their plane is
// read.
void pour_chaque_zone_moteur_active(
    std::string_view nom_section,
    const std::function<void(const KVO_ZONE&, std::int32_t, std::int32_t, std::array<double, 3>&)>& visit) {
  const KVO_SECTION* section = KVO_GET_PT_SECTION(nom_section);
  if (section == nullptr) return;
  const std::int32_t n = section->GET_NUMERO_SECTION_SC2();
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(section->TOUTES_LES_ZONES); ++i) {
    const KVO_ZONE* zone = zone_de(section->TOUTES_LES_ZONES.element(i));
    if (zone == nullptr) continue;
    for (std::int32_t numero : zones_moteur(*zone, true)) {
      bool active = false;
      SC2_STATUT statut;
      SC2_ACTIVITE_ZONE(n, numero, active, statut);
      KVO_VERIFIER_STATUT(statut, "SC2_ACTIVITE_ZONE");
      if (!active) continue;
      std::int32_t type = 0;
      std::array<double, 3> plan{0.0, 0.0, 0.0};
      SC2_LIRE_DEFORM_ZONE(n, numero, type, plan, statut);
      KVO_VERIFIER_STATUT(statut, "SC2_LIRE_DEFORM_ZONE");
      // The plane is a local copy read from the engine: a visitor that modifies it must write it
      // back itself for the change to reach the engine.
      visit(*zone, numero, type, plan);
    }
  }
}

// Zones already on are not switched off first. The result is 0 for an unknown name as well, so it
// does not tell whether a section was found.
std::int32_t KVO_ACTIVER_SECTION(std::string_view nom_section, std::optional<bool> sans_cables) {
  const KVO_SECTION* section = KVO_GET_PT_SECTION(nom_section);
  if (section == nullptr) return 0;
  const std::int32_t n = section->GET_NUMERO_SECTION_SC2();
  pour_chaque_zone_activable(
      *section, [&](const KVO_ZONE& zone) { zone.KVO_ACTIVER_ZONE_RECURSIVE(n, PLAN_NUL, sans_cables); });
  // Every engine failure ends the run inside the engine: what is left is 0.
  return 0;
}

void KVO_DESACTIVER_SECTION(std::string_view nom_section) {
  const KVO_SECTION* section = KVO_GET_PT_SECTION(nom_section);
  if (section == nullptr) return;
  const std::int32_t n = section->GET_NUMERO_SECTION_SC2();
  // The total deactivation of a contour reaches every engine zone below it.
  pour_chaque_zone_activable(*section, [&](const KVO_ZONE& zone) {
    for (std::int32_t numero : zones_moteur(zone, true)) {
      SC2_STATUT statut;
      SC2_ACTIVER_ZONE(n, numero, false, true, statut);
      KVO_VERIFIER_STATUT(statut, "SC2_ACTIVER_ZONE");
    }
  });
}

void KVO_DESACTIVER_CABLES_SECTION(std::string_view nom_section) {
  const KVO_SECTION* section = KVO_GET_PT_SECTION(nom_section);
  if (section == nullptr) return;
  const std::int32_t n = section->GET_NUMERO_SECTION_SC2();
  pour_chaque_zone_activable(*section, [&](const KVO_ZONE& zone) {
    // A top-level prestress zone has its engine zones switched off directly; for other kinds the
    // zone's own method looks after the prestress, and steel frames are passed over.
    if (zone.est(ZoneKind::Precontrainte)) {
      for (std::int32_t numero : zones_moteur(zone, true)) {
        SC2_STATUT statut;
        SC2_ACTIVER_ZONE(n, numero, false, false, statut);
        KVO_VERIFIER_STATUT(statut, "SC2_ACTIVER_ZONE");
      }
    } else if (!zone.est(ZoneKind::Charpente)) {
      zone.KVO_DESACTIVER_PRECONTRAINTE();
    }
  });
}

void KVO_ACTIVER_RECURSIVEMENT_ZONES_PHASE(std::string_view nom_section, bool avec_remanence,
                                           std::span<const std::string> noms_zones_phase,
                                           const DeformeesZones* deformees_zones, std::optional<bool> sans_cables) {
  const KVO_SECTION* section = KVO_GET_PT_SECTION(nom_section);
  if (section == nullptr) return;
  const std::int32_t n = section->GET_NUMERO_SECTION_SC2();
  const std::int32_t nombre = VECTOR_NOMBRE(section->TOUTES_LES_ZONES);
  // The table is indexed by position in the full zone list, so it needs a column for every entry,
  // including zones outside the phase.
  KVO_ASSERT(!avec_remanence || (deformees_zones != nullptr && deformees_zones->size() >= static_cast<std::size_t>(nombre)),
             "KVO_Activer_recursivement_zones_phase : Cas impossible");
  KVO_DESACTIVER_SECTION(nom_section);
  // The list puts descendants before their mother, so when both are named the mother is activated
  // last, with her own plane.
  for (std::int32_t i = 1; i <= nombre; ++i) {
    const KVO_ZONE* zone = zone_de(section->TOUTES_LES_ZONES.element(i));
    if (zone == nullptr || !zone_dans_phase(*zone, noms_zones_phase)) continue;
    // Positions start at 1 and columns at 0: the third zone of the list takes column 2.
    const std::array<double, 3>& plan =
        avec_remanence ? (*deformees_zones)[static_cast<std::size_t>(i - 1)] : PLAN_NUL;
    zone->KVO_ACTIVER_ZONE_RECURSIVE(n, plan, sans_cables);
  }
}

void KVO_TENDRE_CABLES(std::int32_t numero_section_sc2, std::int32_t numero_etat_limite_sc2,
                       bool precontrainte_iso_incluse, std::span<const std::string> noms_cables,
                       std::span<const std::int32_t> zones_cables, std::span<const double> tab_sigma) {
  bool erreur = false;
  // First pass: each inactive cable is switched on with a zero plane, and each active one is
  // reported. A number given twice is reported too, since its first occurrence has just switched
  // it on.
  for (std::size_t i = 0; i < zones_cables.size(); ++i) {
    bool active = false;
    SC2_STATUT statut;
    SC2_ACTIVITE_ZONE(numero_section_sc2, zones_cables[i], active, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_ACTIVITE_ZONE");
    if (active) {
      const std::string nom = i < noms_cables.size() ? noms_cables[i] : std::string();
      KVO_ERREUR_COMMANDE("Cable deja tendu dans une phase precedente : " + text::fixed(nom, 32), erreur);
    } else {
      SC2_ACTIVER_ZONE(numero_section_sc2, zones_cables[i], true, false, statut);
      KVO_VERIFIER_STATUT(statut, "SC2_ACTIVER_ZONE");
      SC2_FIXER_DEFORM_ZONE(numero_section_sc2, zones_cables[i], false, TYPE_DEFORMEE_AJOUTEE, PLAN_NUL, statut);
      KVO_VERIFIER_STATUT(statut, "SC2_FIXER_DEFORM_ZONE");
    }
  }
  // Stopping after the loop lets every already active cable be reported.
  if (erreur) KVO_ARRET();
  // The stresses are checked before the reset and the tensioning, so no cable is tensioned when
  // one of them is out of reach.
  controler_tensions_atteintes(numero_section_sc2, numero_etat_limite_sc2, noms_cables, zones_cables, tab_sigma);
  SC2_STATUT statut;
  SC2_REINITIALISER_CABLE(numero_section_sc2, zones_cables, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_REINITIALISER_CABLE");
  SC2_TENDRE_CABLE(numero_section_sc2, numero_etat_limite_sc2, precontrainte_iso_incluse, zones_cables, tab_sigma,
                   statut);
  KVO_VERIFIER_STATUT(statut, "SC2_TENDRE_CABLE");
}

// Changes the engine's activation state and does not restore it. When both selections are given,
// the single zone name takes precedence over the list.
std::array<double, 3> KVO_GET_REPERE_BRUT_SECTION(std::string_view nom_section,
                                                  std::optional<std::string_view> seule_zone_active,
                                                  const UEF_VECTOR* zones_actives) {
  const KVO_SECTION* section = KVO_GET_PT_SECTION(nom_section);
  KVO_ASSERT(section != nullptr, "KVO_Get_repere_brut_section : Cas impossible");
  if (seule_zone_active) {
    activer_zones_choisies(*section, [&](const KVO_ZONE& zone) { return meme_nom_zone_active(zone.GET_NOM_ZONE(), *seule_zone_active); });
  } else if (zones_actives != nullptr) {
    activer_zones_choisies(*section,
                           [&](const KVO_ZONE& zone) { return KVO_EXISTE_NOM(*zones_actives, zone.GET_NOM_ZONE()); });
  } else {
    KVO_ACTIVER_SECTION(nom_section);
  }
  std::array<double, 3> repere{0.0, 0.0, 0.0};
  double aire = 0.0, inertie_1 = 0.0, inertie_2 = 0.0;
  SC2_STATUT statut;
  // Computed on the zones active at this point, with a zero plane. Only the centroid and angle are
  // returned; the area and the two inertias are discarded.
  SC2_CARACTERISTIQUES_MECANIQUES(section->GET_NUMERO_SECTION_SC2(), ENGINE_ETAT_LIM_MECA, repere[0], repere[1],
                                  repere[2], aire, inertie_1, inertie_2, std::span<const double>(PLAN_NUL), statut);
  // Without its characteristics the zones have no centroid: efforts carried
  // to a frame the engine did not give would be wrong, so the run stops on
  // the engine's own failure.
  KVO_VERIFIER_STATUT(statut, "SC2_CARACTERISTIQUES_MECANIQUES");
  return repere;
}

}  // namespace kvo
