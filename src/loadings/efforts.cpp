#include "loadings/efforts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/not_given.h"
#include "core/simple_records.h"
#include "core/text.h"
#include "input/data_precision.h"
#include "input/study_as_written.h"
#include "input/typed_reads.h"
#include "loadings/effort_bounds.h"
#include "loadings/frames.h"
#include "loadings/keywords.h"
#include "loadings/loadings_context.h"
#include "loadings/phases.h"
#include "loadings/tensions.h"
#include "protocol/block_words.h"
#include "sections/section_lookups.h"
#include "sections/section_queries.h"
#include "zones/zone.h"

namespace kvo {

namespace {

// A zone activated in the engine needs its mother active: a zone of the
// section named as a frame must be a top-level zone, or lie below a zone
// named with it.
bool mere_activee(std::string_view nom_section, std::string_view nom_zone, const UEF_VECTOR* autres) {
  const KVO_ZONE* zone = zone_de(KVO_GET_PT_NOM_ZONE_SECTION(nom_section, nom_zone));
  if (zone == nullptr) return true;
  for (const KVO_ZONE* mere = zone_de(zone->m_la_zone_mere); mere != nullptr; mere = zone_de(mere->m_la_zone_mere))
    if (autres != nullptr && KVO_EXISTE_NOM(*autres, mere->GET_NOM_ZONE())) return true;
  return zone->m_la_zone_mere == zone->m_la_section;
}

// The effort being read, as a message names it: its set and entry are those
// being read.
std::string effort_lu(const KVO_EFFORT& effort) {
  const LoadingsContext& contexte = loadings();
  const KVO_EFFORTS_ETAT_LIMITE* entree = contexte.etat_courant;
  const std::string etat_limite = entree != nullptr ? entree->m_le_label_etat_limite : std::string();
  const std::string situation = entree != nullptr ? entree->m_le_label_situation : std::string();
  std::optional<std::int32_t> phase;
  if (contexte.sollicitation_phasee) phase = effort.m_le_numero_phase;
  return designation_effort(effort.m_le_titre, effort.m_le_type_effort, contexte.nom_sollicitations_courant,
                            etat_limite, situation, phase);
}

// One component N, MY or MZ: a value the calculations cannot take is a
// command error as soon as it is read (the largest double, which stands for
// a value not given, among them).
void lire_composante(const KVO_EFFORT& effort, std::string_view nom, std::string_view repetition, double& locale,
                     double& composante, NombreLu& lu, bool& donnee, bool& erreur) {
  if (EST_RENSEIGNE_DOUBLE(locale)) {
    KVO_ERREUR_COMMANDE(repetition, erreur);
  } else if (AND_LIRE_REEL_D(locale, Grandeur::effort, nom, effort_lu(effort), erreur)) {
    lu = dernier_nombre_lu();
  }
  if (EST_RENSEIGNE_DOUBLE(locale)) composante = locale;
  donnee = true;
}

// The effort (N, My, Mz) given in the frame, carried to the point (y, z) of
// the data frame.
Efforts porter(const Efforts& efforts, const Repere& repere, double y, double z) {
  return KVO_EFFORTS_NOUVEAU_REPERE(KVO_EFFORTS_ANCIEN_REPERE(efforts, repere), {y, z, 0.0});
}

// An effort carried to its section that single precision changed by more
// than kEcartAvertissement of it is warned of (beyond kEcartRefus refused),
// naming the number (component, frame coordinate or the section's place)
// that changes it most. The numbers are N, My, Mz, then the Y, Z and ANGL
// of the set's frame when the effort is given in it: those are named as the
// set's frame, once for the set; then the section's place as read and as
// written, named by the section's word that moved it. The effort is
// carried to the section's place from its frame: the data origin, the
// set's frame or the section itself, which moves with its place.
void controler_precision_effort(KVO_EFFORT& effort, std::string_view nom_section,
                                const std::array<NombreLu, 3>& composantes, bool& erreur) {
  LoadingsContext& contexte = loadings();
  const KVO_SOLLICITATIONS* s = contexte.sollicitation_courante;
  // The section as written, taken at the head of the block: its box as
  // read places the effort, its words move that place.
  const SectionEcrite* section = contexte.section_ecrite;
  if (s == nullptr || section == nullptr) return;
  const EtendueSection* boite = &section->lue;
  // A frame of the zones is computed, never read: the effort is given at
  // the section, only its components were read.
  const bool repere_lu = !EST_RENSEIGNE_CHAINE(effort.m_le_repere) && s->m_le_type_repere == REPERE_DONNE;
  const bool repere_geometrique = !EST_RENSEIGNE_CHAINE(effort.m_le_repere) &&
                                  s->m_le_type_repere == REPERE_GEOMETRIQUE;
  std::vector<NombreLu> nombres(composantes.begin(), composantes.end());
  const std::string objet = effort_lu(effort);
  std::vector<std::string> objets(3, objet);
  std::vector<std::optional<NombreLu>> nommes(3);
  if (repere_lu) {
    const std::string repere =
        "Repere de la sollicitation " + std::string(text::trim_right(contexte.nom_sollicitations_courant));
    constexpr std::array<std::string_view, 3> mots{"REPE Y", "REPE Z", "REPE ANGL"};
    for (std::size_t i = 0; i < 3; ++i) {
      NombreLu n = contexte.repere_lu[i];
      n.mot = mots[i];
      nombres.push_back(n);
      objets.push_back(repere);
      nommes.emplace_back();
    }
  }
  // The section's place, as read and as written.
  std::size_t place = nombres.size();
  {
    std::vector<std::optional<NombreLu>> mots;
    const std::vector<NombreLu> lieu = place_section(*section, mots);
    for (std::size_t i = 0; i < lieu.size(); ++i) {
      nombres.push_back(lieu[i]);
      objets.push_back("Section " + std::string(text::trim_right(nom_section)));
      nommes.push_back(mots[i]);
    }
  }
  // Each word of the section moves the place alone along its axis: made
  // only where the effort's change is said.
  const MotsDePlace mots_section = [section, place] { return mots_de_place(*section, place); };
  const double y = boite->y_milieu;
  const double z = boite->z_milieu;
  const Porteur porteur = [&](const std::vector<double>& v) {
    const double yp = place < v.size() ? v[place] : y;
    const double zp = place < v.size() ? v[place + 1] : z;
    Repere repere{yp, zp, 0.0};
    if (repere_geometrique) repere = {0.0, 0.0, 0.0};
    if (repere_lu) repere = {v[3], v[4], v[5] * std::acos(0.0) / 90.0};
    const Efforts e = porter({v[0], v[1], v[2]}, repere, yp, zp);
    return EffortPorte{{e[0]}, {e[1], e[2]}};
  };
  controler_effort_porte(nombres, objets, porteur, boite->etendue, erreur, nommes, mots_section);
  // An effort given in the set's frame is kept as read and as written, by
  // its number in the set, for the calculations to solicit the section as
  // written under it, or under a combination of it, too; with whether its
  // own numbers (its components and the set's frame) change it at the
  // section by more than single precision's own rounding. One given in a
  // zone's frame is carried to the set's frame later, from the zone as
  // read: it is not kept.
  if (erreur || EST_RENSEIGNE_CHAINE(effort.m_le_repere)) return;
  EffortGarde garde;
  garde.entree = VECTOR_NOMBRE(s->m_Les_efforts_etat_limite);
  garde.titre = std::string(text::trim(effort.m_le_titre));
  garde.type = std::string(text::trim(effort.m_le_type_effort));
  garde.lu = {effort.m_le_n, effort.m_le_my, effort.m_le_mz};
  garde.ecrit.valeurs = garde.lu;
  for (std::size_t i = 0; i < 3; ++i) {
    if (composantes[i].lue != garde.lu[i]) return;
    if (composantes[i].simple && std::isfinite(composantes[i].ecrite)) garde.ecrit.valeurs[i] = composantes[i].ecrite;
  }
  const std::vector<NombreLu> propres(nombres.begin(), nombres.begin() + static_cast<std::ptrdiff_t>(place));
  garde.ecrit.change = effort_porte_change(propres, porteur, boite->etendue);
  noter_effort_ecrit(nom_section, contexte.nom_sollicitations_courant, std::move(garde));
  // The effort is its own one term: the combinations hand on its number.
  effort.m_les_termes.termes[0] = {contexte.efforts_gardes++, 1.0};
  effort.m_les_termes.nombre = 1;
}

void lire_repere_zone(KVO_EFFORT& effort, std::string_view nom_section, bool& erreur) {
  if (EST_RENSEIGNE_CHAINE(effort.m_le_repere)) KVO_ERREUR_COMMANDE("Repetition de repere", erreur);
  if (!erreur) AND_LIRE_NOM(effort.m_le_repere, static_cast<int>(LONGUEUR_NOM), erreur);
  if (erreur) return;
  const std::string nom = text::fixed(effort.m_le_repere, LONGUEUR_NOM);
  if (!KVO_EXISTE_ZONE_SECTION(nom_section, nom, TYPE_ZONE_CONTOUR_SC2) &&
      !KVO_EXISTE_ZONE_SECTION(nom_section, nom, TYPE_ZONE_CHARPENTE_SC2)) {
    KVO_ASSERT_COMMANDE(false, nom + " n existe pas ou n est pas un contour ou un profil", erreur);
  } else if (!mere_activee(nom_section, nom, nullptr)) {
    KVO_ERREUR_COMMANDE("Repere : la zone " + std::string(text::trim_right(nom)) +
                            " n est pas une zone de premier niveau de la section",
                        erreur);
  }
}

void lire_repere_brut(KVO_EFFORT& effort, std::string_view nom_section, bool& erreur) {
  if (EST_RENSEIGNE_CHAINE(effort.m_le_repere)) KVO_ERREUR_COMMANDE("Repetition de repere", erreur);
  effort.m_le_repere = text::fixed(REPERE_BRUT_ZONES_ACTIVEES, LONGUEUR_NOM);
  const KVO_PHASE* phase = effort.m_la_phase;
  if (phase == nullptr) return;
  for (std::int32_t k = 1; k <= VECTOR_NOMBRE(phase->m_les_zones_actives); ++k) {
    const std::string& nom = KVO_CP_NOM(*phase->m_les_zones_actives.element(k)).m_le_nom;
    if (!mere_activee(nom_section, nom, &phase->m_les_zones_actives))
      KVO_ERREUR_COMMANDE("Repere R_BR : la zone " + std::string(text::trim_right(nom)) +
                              " de la phase est activee sans sa zone mere",
                          erreur);
  }
}

}  // namespace

bool est_type_effort(std::string_view type) {
  for (std::string_view t : {"G", "Q", "P", "GP", "GQ"})
    if (text::same(type, t)) return true;
  return false;
}

bool est_type_precontrainte(std::string_view type) { return text::same(type, "P") || text::same(type, "GP"); }

void KVO_DECODER_EFFORTS(KVO_EFFORT& effort, std::string_view nom_section, bool pondere, bool& erreur) {
  const bool precontrainte = KVO_EST_SECTION_PRECONTRAINTE(nom_section);
  double n = HUGE_NON_RENSEIGNE<double>;
  double my = HUGE_NON_RENSEIGNE<double>;
  double mz = HUGE_NON_RENSEIGNE<double>;
  bool composante = false;
  bool tensions = false;
  std::array<NombreLu, 3> composantes;  // N, MY, MZ as read
  AND_LIRE_NOM(effort.m_le_type_effort, static_cast<int>(LONGUEUR_NOM), erreur);
  if (erreur) return;
  const std::string& type = effort.m_le_type_effort;
  KVO_ASSERT_COMMANDE(est_type_effort(type), "Type d effort incorrect: " + type, erreur);
  KVO_ASSERT_COMMANDE(precontrainte || !est_type_precontrainte(type),
                      "Effort P incorrect pour une section non precontrainte : " + type, erreur);
  KVO_ASSERT_COMMANDE(pondere || !(text::same(type, "GP") || text::same(type, "GQ")),
                      "Type d effort incorrect pour Etat limite non pondere : " + type, erreur);
  const bool type_precontrainte = est_type_precontrainte(type);
  std::string mot;
  while (!erreur) {
    lire_mot_cle(mot, erreur);
    if (erreur) return;
    if (same_keyword(mot, "REPE")) {
      lire_repere_zone(effort, nom_section, erreur);
    } else if (same_keyword(mot, "R_BR")) {
      lire_repere_brut(effort, nom_section, erreur);
    } else if (same_keyword(mot, "TITR")) {
      if (EST_RENSEIGNE_CHAINE(effort.m_le_titre)) {
        KVO_ERREUR_COMMANDE("Repetition de titre", erreur);
      } else {
        std::string titre = texte_non_renseigne(kTitleWidth);
        KVO_DECODER_TITRE(titre, erreur);
        if (!erreur) effort.m_le_titre = text::fixed(titre, LONGUEUR_TITRE_EFFORT);
      }
    } else if (text::same(mot, "N")) {
      lire_composante(effort, "N", "Repetition de l effort N", n, effort.m_le_n, composantes[0], composante, erreur);
    } else if (text::same(mot, "MY")) {
      lire_composante(effort, "MY", "Repetition de l effort My", my, effort.m_le_my, composantes[1], composante,
                      erreur);
    } else if (text::same(mot, "MZ")) {
      lire_composante(effort, "MZ", "Repetition de l effort Mz", mz, effort.m_le_mz, composantes[2], composante,
                      erreur);
    } else if (same_keyword(mot, "TENS")) {
      if (type_precontrainte) {
        KVO_DECODER_TENSIONS(effort, erreur);
      } else {
        KVO_ERREUR_COMMANDE("Les tensions ne doivent etre définies qu'avec GP ou P", erreur);
      }
      tensions = true;
    } else if (same_keyword(mot, "FIN_")) {
      KVO_CONTROLE_MOT_FIN("FIN_EFFO");
      if (!composante) KVO_ERREUR_COMMANDE("Aucun effort defini", erreur);
      if (type_precontrainte && !tensions) KVO_MESSAGE_AVERTISSEMENT("Les tensions ne sont pas définies avec GP ou P");
      if (!erreur) controler_precision_effort(effort, nom_section, composantes, erreur);
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

}  // namespace kvo
