/*
 * Reads the construction phases of a limit-state entry, compares their lists of zone names and
 * answers queries on stored phases. The reader puts each accepted zone name both in the phase
 * record and in the caller's list. The two list checks work on such plain lists, without touching
 * the sets. The queries go from set to entry to phase through one shared helper.
 */
#include "loadings/phases.h"

#include <algorithm>

#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/text.h"
#include "input/term_reading.h"
#include "input/typed_reads.h"
#include "loadings/keywords.h"
#include "loadings/loading_sets.h"
#include "protocol/block_words.h"
#include "sections/section_queries.h"

namespace kvo {

namespace {

bool blanc(const std::string& nom) { return text::trim_right(nom).empty(); }

// The names of a list up to its first blank element.
std::vector<std::string>::const_iterator fin_de_liste(const std::vector<std::string>& noms) {
  // Gives the end of the list when no element is blank, so a full list is read whole.
  return std::find_if(noms.begin(), noms.end(), blanc);
}

// Both indices count from 1. The routine name serves only to build the message used when the set
// does not exist.
KVO_PHASE& phase_sollicitation(std::string_view nom_section, std::string_view nom_sollicitations, std::int32_t i,
                               std::int32_t j, std::string_view routine) {
  const std::string message = std::string(routine) + " : Cas impossible 1";
  KVO_SOLLICITATIONS& s = sollicitations_existantes(nom_section, nom_sollicitations, message);
  return KVO_PT_PHASE(VECTOR_POINTER(entree_sollicitations(s, i).m_les_phases, j));
}

}  // namespace

// The names are checked against the zones of the given section, which must already be defined. The
// caller's list is emptied first, so after an error it holds only the names accepted before it.
void KVO_DECODER_PHASE(KVO_PHASE& phase, std::string_view nom_section, std::vector<std::string>& noms_zones,
                       bool& erreur) {
  noms_zones.clear();
  KVO_DECODER_TITRE(phase.m_le_titre, erreur);
  if (erreur) return;
  std::string mot;
  lire_mot_cle(mot, erreur);
  if (erreur) return;
  if (!same_keyword(mot, "ZONE")) {
    KVO_ATTRIBUT_INCORRECT(mot, erreur);
    return;
  }
  while (!erreur) {
    lire_mot_cle(mot, erreur);
    if (erreur) break;
    if (same_keyword(mot, "FIN_")) {
      KVO_CONTROLE_MOT_FIN("FIN_ZONE");
      break;
    }
    // The word was read only to look for the end of the list; it is put back so that it can be
    // read again as a name.
    AND_RELIRE_DONNEE();
    std::string nom;
    AND_LIRE_NOM(nom, static_cast<int>(LONGUEUR_NOM), erreur);
    if (erreur) break;
    // Either of the two zone types will do; a zone that exists with another type gets the same
    // message as an unknown one.
    if (KVO_EXISTE_ZONE_SECTION(nom_section, nom, TYPE_ZONE_CONTOUR_SC2) ||
        KVO_EXISTE_ZONE_SECTION(nom_section, nom, TYPE_ZONE_CHARPENTE_SC2)) {
      KVO_NOM zone;
      zone.m_le_nom = nom;
      VECTOR_AJOUTER(phase.m_les_zones_actives, zone);
      noms_zones.push_back(nom);
    } else {
      KVO_ERREUR_COMMANDE("Zone " + std::string(text::trim_right(nom)) +
                              " : n existe pas ou n est pas du type contour ou parois",
                          erreur);
    }
  }
  // FIN_ZONE straight after ZONE leaves the phase without zones, which is refused here.
  if (!erreur && VECTOR_NOMBRE(phase.m_les_zones_actives) == 0)
    KVO_ERREUR_COMMANDE("Aucun nom de zone n est defini", erreur);
}

// With the lists A, B, blank, C and C, the first is read up to its blank, so only A and B are
// compared and the result is true. An empty list shares nothing, which also gives true.
bool KVO_INTERSECTION_VIDE_ZONES_PHASE(const std::vector<std::string>& noms_zones_1,
                                       const std::vector<std::string>& noms_zones_2) {
  const auto fin_1 = fin_de_liste(noms_zones_1);
  const auto fin_2 = fin_de_liste(noms_zones_2);
  for (auto nom = noms_zones_1.begin(); nom != fin_1; ++nom)
    for (auto autre = noms_zones_2.begin(); autre != fin_2; ++autre)
      if (text::same(*nom, *autre)) return false;
  return true;
}

// The flag is not tested between names, so one call goes through the whole cumulated list. An
// empty cumulated list, with no earlier phase to continue, reports nothing.
void KVO_CONTROLE_COMPLETION_ZONES_PHASE(const std::vector<std::string>& noms_zones_phases_cumulees,
                                         const std::vector<std::string>& noms_zones_phases_courantes, bool& erreur) {
  for (const std::string& nom : noms_zones_phases_cumulees) {
    const bool present = std::any_of(noms_zones_phases_courantes.begin(), noms_zones_phases_courantes.end(),
                                     [&](const std::string& courant) { return text::same(nom, courant); });
    if (!present)
      KVO_ERREUR_COMMANDE(std::string(text::trim_right(nom)) +
                              " non activee dans la phase CONTINUE courante alors qu elle est active dans une phase "
                              "precedente",
                          erreur);
  }
}

std::string KVO_GET_TITRE_PHASE_SOLLICITATION(std::string_view nom_section, std::string_view nom_sollicitations,
                                              std::int32_t i, std::int32_t j) {
  return phase_sollicitation(nom_section, nom_sollicitations, i, j, "Kvo_Get_titre_phase_sollicitation").m_le_titre;
}

std::int32_t KVO_GET_ZONES_ACTIVES_PHASE_SOLLICITATION(std::string_view nom_section,
                                                       std::string_view nom_sollicitations, std::int32_t i,
                                                       std::int32_t j, std::vector<std::string>& noms_zones_phase) {
  KVO_PHASE& phase =
      phase_sollicitation(nom_section, nom_sollicitations, i, j, "Kvo_Get_Zones_actives_phase_sollicitation");
  const std::int32_t n = VECTOR_NOMBRE(phase.m_les_zones_actives);
  // The list is never shortened. With 5 names in it and a phase of 3 zones, elements 0 to 2 are
  // replaced and 3 and 4 keep their old names, so callers must rely on the returned count and not
  // on the size.
  if (noms_zones_phase.size() < static_cast<std::size_t>(n)) noms_zones_phase.resize(static_cast<std::size_t>(n));
  for (std::int32_t k = 1; k <= n; ++k)
    noms_zones_phase[static_cast<std::size_t>(k - 1)] = KVO_CP_NOM(*phase.m_les_zones_actives.element(k)).m_le_nom;
  return n;
}

}  // namespace kvo
