#include "protocol/results_summary.h"

#include <array>
#include <string>

#include "core/command_errors.h"
#include "core/text.h"
#include "report/note_types.h"
#include "report/note_writer.h"

namespace kvo {

namespace {

// The suffixes that the factored combinations put after an effort's title:
// " - " limit state "-" situation. The limit-state patterns come first, each
// uncracked label ("_NF") before the label it begins with, so that no "_NF"
// is left behind.
constexpr std::array<std::string_view, 13> kSuffixesTitre = {
    "- ELU_ACCIDENT",
    "- ELU_DURABLE",
    "- ELS_CAR_NF",
    "- ELS_FRE_NF",
    "- ELS_QP_NF",
    "- ELS_CAR",
    "- ELS_FRE",
    "- ELS_QP",
    "-EXPLOITATION_SERVICE",
    "-EXPLOITATION_INFINIE",
    "-ACCIDENT",
    "-CONSTRUCTION",
    "-SEISME",
};

// Removes every occurrence of the pattern from the title, including one that
// a removal forms. The title is held without its padding: the patterns end
// with a letter, so the blanks that would pad it to its width never take
// part in a match.
void LOC_CLEANUP_STRING(std::string_view motif, std::string& titre) {
  // The patterns are ASCII, so a byte search never starts inside a
  // character of the title.
  for (std::size_t p = titre.find(motif); p != std::string::npos; p = titre.find(motif, p)) {
    titre.erase(p, motif.size());
    // A removal can form a new occurrence that begins at most a pattern's
    // length before the place of the removed one.
    p = p >= motif.size() ? p - motif.size() : 0;
  }
}

void LOC_CLEANUP_TITRE(std::string& titre) {
  for (const std::string_view motif : kSuffixesTitre) LOC_CLEANUP_STRING(motif, titre);
}

// The number of entries of the note's summary: the anchor of the last title
// written into it.
std::int32_t nombre_entrees_sommaire() {
  std::int32_t nb = 0;
  UTL_01_GET_SOMMAIRE(note_writer().UTL_01_SOMMAIRE, &nb);
  return nb;
}

// The last node of a vector, in place (marked pointed); an empty vector stops
// the run through the container.
UEF_VECTOR_ELEMENT& dernier(UEF_VECTOR& vector) {
  return VECTOR_POINTER(vector, VECTOR_NOMBRE(vector));
}

KVO_RECAPITULATIF_TITRE& dernier_titre(KVO_RECAPITULATIF& recapitulatif) {
  return KVO_PT_RE_TITRE(dernier(recapitulatif.m_les_titres));
}

// The last limit-state node of the last request of the last title.
KVO_RECAPITULATIF_ETAT_LIMITE& dernier_etat_limite(KVO_RECAPITULATIF& recapitulatif) {
  KVO_RECAPITULATIF_SOLLICITATION& demande =
      KVO_PT_RE_SOLLICITATION(dernier(dernier_titre(recapitulatif).m_les_sollicitations));
  return KVO_PT_RE_ETAT_LIMITE(dernier(demande.m_les_etats_limites));
}

// Appends a title node (80 characters).
void ajouter_titre(std::string_view titre, KVO_RECAPITULATIF& recapitulatif) {
  KVO_RECAPITULATIF_TITRE noeud;
  VECTOR_CREER(noeud.m_les_sollicitations, "les sollicitations de " + std::string(titre),
               KVO_RECAPITULATIF_SOLLICITATION{});
  noeud.m_titre = text::fixed(titre, LONGUEUR_TITRE);
  noeud.m_numero_sommaire = nombre_entrees_sommaire();
  VECTOR_AJOUTER(recapitulatif.m_les_titres, noeud);
}

// Releases the marks of a vector that holds nodes, then its nodes.
void vider(UEF_VECTOR& vector) {
  VECTOR_DEPOINTER_TOUS(vector);
  VECTOR_VIDER(vector);
}

}  // namespace

void KVO_RECAPITULATIF_INITIALISER(KVO_RECAPITULATIF& recapitulatif) {
  VECTOR_CREER(recapitulatif.m_les_titres, "les titres", KVO_RECAPITULATIF_TITRE{});
}

void KVO_RECAPITULATIF_ADD_TITRE(std::string_view titre, KVO_RECAPITULATIF& recapitulatif) {
  ajouter_titre(titre, recapitulatif);
}

void KVO_RECAPITULATIF_ADD_SOLLICITATION(std::string_view type_demande,
                                         std::string_view nom_sollicitations,
                                         std::string_view nom_section,
                                         KVO_RECAPITULATIF& recapitulatif,
                                         std::optional<std::int32_t> indicateur) {
  // A request made before any TITR block gets a title named after its
  // section.
  if (VECTOR_NOMBRE(recapitulatif.m_les_titres) == 0)
    ajouter_titre(nom_section, recapitulatif);
  KVO_RECAPITULATIF_TITRE& titre = dernier_titre(recapitulatif);
  KVO_RECAPITULATIF_SOLLICITATION noeud;
  VECTOR_CREER(noeud.m_les_etats_limites, "les etats limites de " + std::string(nom_sollicitations),
               KVO_RECAPITULATIF_ETAT_LIMITE{});
  noeud.m_type_demande = text::fixed(type_demande, LONGUEUR_TITRE);
  noeud.m_nom_sollicitations = text::fixed(nom_sollicitations, LONGUEUR_TITRE);
  noeud.m_nom_section = text::fixed(nom_section, LONGUEUR_TITRE);
  noeud.m_non_justifie = indicateur.value_or(HUGE_NON_RENSEIGNE<std::int32_t>);
  noeud.m_numero_sommaire = nombre_entrees_sommaire();
  VECTOR_AJOUTER(titre.m_les_sollicitations, noeud);
}

void KVO_RECAPITULATIF_ADD_ETAT_LIMITE(std::string_view label_etat_limite,
                                       std::string_view label_situation, bool phasee,
                                       KVO_RECAPITULATIF& recapitulatif) {
  KVO_RECAPITULATIF_TITRE& titre = dernier_titre(recapitulatif);
  KVO_ASSERT(VECTOR_NOMBRE(titre.m_les_sollicitations) > 0,
             "KVO_Recapitulatif_Add_Etat_Limite : Cas impossible");
  KVO_RECAPITULATIF_SOLLICITATION& demande =
      KVO_PT_RE_SOLLICITATION(dernier(titre.m_les_sollicitations));
  KVO_RECAPITULATIF_ETAT_LIMITE noeud;
  const std::string label(text::trim_right(label_etat_limite));
  VECTOR_CREER(noeud.m_les_phases, "les phases de " + label, KVO_RECAPITULATIF_PHASE{});
  noeud.m_label_etat_limite = text::fixed(label_etat_limite, LONGUEUR_TITRE);
  noeud.m_label_situation = text::fixed(label_situation, LONGUEUR_TITRE);
  noeud.m_phasee = phasee;
  noeud.m_numero_sommaire = nombre_entrees_sommaire();
  VECTOR_AJOUTER(demande.m_les_etats_limites, noeud);
}

void KVO_RECAPITULATIF_ADD_PHASE(std::string_view titre_phase, KVO_RECAPITULATIF& recapitulatif) {
  KVO_RECAPITULATIF_ETAT_LIMITE& etat = dernier_etat_limite(recapitulatif);
  KVO_ASSERT(etat.m_phasee, "KVO_Recapitulatif_Add_Phase : Cas impossible");
  KVO_RECAPITULATIF_PHASE noeud;
  noeud.m_label_phase = text::fixed(titre_phase, LONGUEUR_TITRE);
  noeud.m_numero_sommaire = nombre_entrees_sommaire();
  VECTOR_AJOUTER(etat.m_les_phases, noeud);
}

void KVO_RECAPITULATIF_ADD_EFFORT(const KVO_EFFORT& effort, KVO_RECAPITULATIF& recapitulatif,
                                  std::int32_t numero_sommaire, const KVO_EFFORT* effort_precedent) {
  KVO_RECAPITULATIF_ETAT_LIMITE& etat = dernier_etat_limite(recapitulatif);
  // The title cut to its width, then cleaned of its suffixes; its row
  // holds it without trailing blanks, so it is never padded.
  std::string titre;
  if (effort_precedent != nullptr) {
    const std::string_view precedent = text::trim_right(effort_precedent->m_le_titre);
    titre.reserve(precedent.size() + 3 + effort.m_le_titre.size());
    titre.append(precedent).append(" + ");
  }
  titre.append(effort.m_le_titre);
  titre.resize(text::byte_offset(titre, LONGUEUR_TITRE_EFFORT));
  LOC_CLEANUP_TITRE(titre);
  KVO_RECAPITULATIF_EFFORT ligne;
  ligne.m_le_titre = text::trim_right(titre);
  ligne.m_non_justifie = effort.m_non_justifie;
  ligne.m_numero_sommaire =
      EST_RENSEIGNE_INTEGER(numero_sommaire) ? numero_sommaire : nombre_entrees_sommaire();
  std::vector<KVO_RECAPITULATIF_EFFORT>& lignes =
      etat.m_phasee ? KVO_PT_RE_PHASE(dernier(etat.m_les_phases)).m_les_efforts : etat.m_les_efforts;
  lignes.push_back(std::move(ligne));
}

std::int32_t KVO_RECAPITULATIF_NOMBRE_DEMANDES(KVO_RECAPITULATIF& recapitulatif) {
  std::int32_t nombre = 0;
  UEF_VECTOR& titres = recapitulatif.m_les_titres;
  for (std::int32_t t = 1; t <= VECTOR_NOMBRE(titres); ++t)
    nombre += VECTOR_NOMBRE(KVO_PT_RE_TITRE(VECTOR_POINTER(titres, t)).m_les_sollicitations);
  return nombre;
}

void KVO_RECAPITULATIF_INTERROMPRE(KVO_RECAPITULATIF& recapitulatif) {
  if (VECTOR_NOMBRE(recapitulatif.m_les_titres) == 0) return;
  UEF_VECTOR& demandes = dernier_titre(recapitulatif).m_les_sollicitations;
  if (VECTOR_NOMBRE(demandes) == 0) return;
  KVO_PT_RE_SOLLICITATION(dernier(demandes)).m_interrompue = true;
}

void KVO_FINALISER_RECAPITULATIF(KVO_RECAPITULATIF& recapitulatif) {
  UEF_VECTOR& titres = recapitulatif.m_les_titres;
  // The container refuses to release the marks of an empty vector: empty
  // vectors are left as they are.
  if (VECTOR_NOMBRE(titres) == 0) return;
  for (std::int32_t t = 1; t <= VECTOR_NOMBRE(titres); ++t) {
    UEF_VECTOR& demandes = KVO_PT_RE_TITRE(VECTOR_POINTER(titres, t)).m_les_sollicitations;
    if (VECTOR_NOMBRE(demandes) == 0) continue;
    for (std::int32_t s = 1; s <= VECTOR_NOMBRE(demandes); ++s) {
      UEF_VECTOR& etats = KVO_PT_RE_SOLLICITATION(VECTOR_POINTER(demandes, s)).m_les_etats_limites;
      if (VECTOR_NOMBRE(etats) == 0) continue;
      for (std::int32_t e = 1; e <= VECTOR_NOMBRE(etats); ++e) {
        KVO_RECAPITULATIF_ETAT_LIMITE& etat = KVO_PT_RE_ETAT_LIMITE(VECTOR_POINTER(etats, e));
        if (VECTOR_NOMBRE(etat.m_les_phases) > 0) {
          if (etat.m_phasee) {
            for (std::int32_t p = 1; p <= VECTOR_NOMBRE(etat.m_les_phases); ++p)
              KVO_PT_RE_PHASE(VECTOR_POINTER(etat.m_les_phases, p)).m_les_efforts = {};
          }
          vider(etat.m_les_phases);
        }
        etat.m_les_efforts = {};
      }
      vider(etats);
    }
    vider(demandes);
  }
  vider(titres);
}

KVO_RECAPITULATIF_TITRE& KVO_PT_RE_TITRE(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_RECAPITULATIF_TITRE>(element,
                                                           "Kvo_Pt_Re_Titre : Cas impossible");
}

KVO_RECAPITULATIF_SOLLICITATION& KVO_PT_RE_SOLLICITATION(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_RECAPITULATIF_SOLLICITATION>(
      element, "Kvo_Pt_re_sollicitation : Cas impossible");
}

KVO_RECAPITULATIF_ETAT_LIMITE& KVO_PT_RE_ETAT_LIMITE(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_RECAPITULATIF_ETAT_LIMITE>(
      element, "Kvo_Pt_Re_Etat_Limite : Cas impossible");
}

KVO_RECAPITULATIF_PHASE& KVO_PT_RE_PHASE(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_RECAPITULATIF_PHASE>(element,
                                                           "Kvo_Pt_Re_Phase : Cas impossible");
}

}  // namespace kvo
