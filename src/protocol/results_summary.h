// The results summary of the run: the tree of what the run justified or
// designed, with the verdicts, that the end of the run prints as the note's
// last chapter.
//
// Calculation titles (TITR) hold requests (a justification or a design of a
// set of loadings), a justification request holds its limit-state entries, a
// phased entry its construction phases, and an entry or a phase holds copies
// of its efforts with their verdicts. A new node always goes under the last
// node of the level above, so the tree follows the order of the note. Every
// node keeps the note summary's entry count at the moment it is added: the
// caller writes the note title of the node just before adding it, so that
// count is the anchor of that title.
//
// The run driver holds the root (GLO_RECAPITULATIF), initialises it, adds the
// TITR titles, prints and releases it; the block routines reach it through
// BlockRun. Only the printing takes an error flag, its own (it comes back
// false): a command error reported before still ends the run with stop
// code "1".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/effort_records.h"
#include "core/element_records.h"
#include "core/vector.h"

namespace kvo {

// A calculation title (TITR).
struct KVO_RECAPITULATIF_TITRE : ClonableElement<KVO_RECAPITULATIF_TITRE> {
  std::string m_titre = texte_non_renseigne(LONGUEUR_TITRE);
  UEF_VECTOR m_les_sollicitations;  // of KVO_RECAPITULATIF_SOLLICITATION
  std::int32_t m_non_justifie = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t m_numero_sommaire = HUGE_NON_RENSEIGNE<std::int32_t>;
};

// A justification or design request of a set of loadings of a section.
struct KVO_RECAPITULATIF_SOLLICITATION : ClonableElement<KVO_RECAPITULATIF_SOLLICITATION> {
  std::string m_type_demande =
      texte_non_renseigne(LONGUEUR_TITRE);  // "Justification" or "Dimensionnement"
  std::string m_nom_sollicitations =
      texte_non_renseigne(LONGUEUR_TITRE);  // "toutes" for the design envelope
  std::string m_nom_section = texte_non_renseigne(LONGUEUR_TITRE);
  UEF_VECTOR m_les_etats_limites;  // of KVO_RECAPITULATIF_ETAT_LIMITE
  // 0 justified or designed, 1 not; not given until known.
  std::int32_t m_non_justifie = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t m_numero_sommaire = HUGE_NON_RENSEIGNE<std::int32_t>;
  // The run stopped while the request was being worked out.
  bool m_interrompue = false;
};

// An effort as the summary lists it: what its line of the table needs, and
// nothing more, since a set given with A_PO may hold hundreds of thousands
// of combinations.
struct KVO_RECAPITULATIF_EFFORT {
  // Without its limit-state and situation suffixes nor its trailing blanks.
  std::string m_le_titre;
  // The verdict: 0 justified, any other value not justified.
  std::int32_t m_non_justifie = HUGE_NON_RENSEIGNE<std::int32_t>;
  // The summary entry number of its note title: the link; none when not given.
  std::int32_t m_numero_sommaire = HUGE_NON_RENSEIGNE<std::int32_t>;
};

// A limit-state entry of a justified set.
struct KVO_RECAPITULATIF_ETAT_LIMITE : ClonableElement<KVO_RECAPITULATIF_ETAT_LIMITE> {
  std::string m_label_etat_limite = texte_non_renseigne(LONGUEUR_TITRE);
  std::string m_label_situation = texte_non_renseigne(LONGUEUR_TITRE);
  bool m_phasee = false;     // its efforts are held by its phases
  std::vector<KVO_RECAPITULATIF_EFFORT> m_les_efforts;  // when not phased
  UEF_VECTOR m_les_phases;   // of KVO_RECAPITULATIF_PHASE, when phased
  std::int32_t m_non_justifie = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t m_numero_sommaire = HUGE_NON_RENSEIGNE<std::int32_t>;
};

// A construction phase of a phased entry.
struct KVO_RECAPITULATIF_PHASE : ClonableElement<KVO_RECAPITULATIF_PHASE> {
  std::string m_label_phase = texte_non_renseigne(LONGUEUR_TITRE);
  std::vector<KVO_RECAPITULATIF_EFFORT> m_les_efforts;
  std::int32_t m_non_justifie = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t m_numero_sommaire = HUGE_NON_RENSEIGNE<std::int32_t>;
};

// The root of the tree (GLO_RECAPITULATIF), alive for the whole run.
struct KVO_RECAPITULATIF {
  UEF_VECTOR m_les_titres;  // of KVO_RECAPITULATIF_TITRE
};

// Kinds of request, as the justification and design drivers pass them.
inline constexpr std::string_view DEMANDE_JUSTIFICATION = "Justification ";
inline constexpr std::string_view DEMANDE_DIMENSIONNEMENT = "Dimensionnement  ";
inline constexpr std::string_view DEMANDE_DIMENSIONNEMENT_ENVELOPPE = "Dimensionnement";
// Set name of the design envelope over all sets of a section.
inline constexpr std::string_view SOLLICITATIONS_ENVELOPPE = "toutes";

// Creates the root's empty list of titles; a second call on the same root
// stops the run.
void KVO_RECAPITULATIF_INITIALISER(KVO_RECAPITULATIF& recapitulatif);

// Appends a title node (80 characters).
void KVO_RECAPITULATIF_ADD_TITRE(std::string_view titre, KVO_RECAPITULATIF& recapitulatif);

// Appends a request node under the last title, creating a title named after
// the section first when there is none. The indicator (0 designed, 1 failed)
// is given by the design driver only.
void KVO_RECAPITULATIF_ADD_SOLLICITATION(std::string_view type_demande,
                                         std::string_view nom_sollicitations,
                                         std::string_view nom_section,
                                         KVO_RECAPITULATIF& recapitulatif,
                                         std::optional<std::int32_t> indicateur = std::nullopt);

// Appends a limit-state node under the last request of the last title; a
// title without request stops the run.
void KVO_RECAPITULATIF_ADD_ETAT_LIMITE(std::string_view label_etat_limite,
                                       std::string_view label_situation, bool phasee,
                                       KVO_RECAPITULATIF& recapitulatif);

// Appends a phase node under the last limit-state node, which must be phased.
void KVO_RECAPITULATIF_ADD_PHASE(std::string_view titre_phase, KVO_RECAPITULATIF& recapitulatif);

// Appends the effort's line (title, verdict, link) under the last
// limit-state node, in its last phase when it is phased. Its title, cut to
// 160 characters, loses its limit-state and situation suffixes and its
// trailing blanks; with a preceding effort it is that effort's title, " + "
// and its own. The link is the summary entry number given, or the note
// summary's current count when that is not given.
void KVO_RECAPITULATIF_ADD_EFFORT(const KVO_EFFORT& effort, KVO_RECAPITULATIF& recapitulatif,
                                  std::int32_t numero_sommaire, const KVO_EFFORT* effort_precedent = nullptr);

// The number of requests of the whole tree.
std::int32_t KVO_RECAPITULATIF_NOMBRE_DEMANDES(KVO_RECAPITULATIF& recapitulatif);

// Marks the last request of the last title as interrupted: the run stopped
// while it was being worked out. Neither it nor its last limit-state entry
// and phase can then be shown justified, whatever the efforts done so far.
// Nothing when the tree holds no request.
void KVO_RECAPITULATIF_INTERROMPRE(KVO_RECAPITULATIF& recapitulatif);

// Releases the whole tree; the root's list of titles stays, empty.
void KVO_FINALISER_RECAPITULATIF(KVO_RECAPITULATIF& recapitulatif);

// The element as a node of that type, in place; another type stops the run.
KVO_RECAPITULATIF_TITRE& KVO_PT_RE_TITRE(UEF_VECTOR_ELEMENT& element);
KVO_RECAPITULATIF_SOLLICITATION& KVO_PT_RE_SOLLICITATION(UEF_VECTOR_ELEMENT& element);
KVO_RECAPITULATIF_ETAT_LIMITE& KVO_PT_RE_ETAT_LIMITE(UEF_VECTOR_ELEMENT& element);
KVO_RECAPITULATIF_PHASE& KVO_PT_RE_PHASE(UEF_VECTOR_ELEMENT& element);

// Writes the summary chapter "Récapitulatif" into both notes, after working
// out which titles, justification requests, entries and phases are
// justified. Its flag is its own: it comes back false.
void KVO_IMPRIMER_RECAPITULATIF(KVO_RECAPITULATIF& recapitulatif, bool& erreur);

}  // namespace kvo
