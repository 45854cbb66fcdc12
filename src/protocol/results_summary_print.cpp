// The summary chapter "Récapitulatif" of both notes: nested lists of the
// titles, requests, limit-state entries and phases of the run, each a
// collapsible block linked to its note title and marked justified or not,
// and a table of the efforts with their verdicts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/format.h"
#include "core/text.h"
#include "protocol/results_summary.h"
#include "report/note_bullets.h"
#include "report/note_tables.h"
#include "report/note_text.h"
#include "report/note_types.h"

namespace kvo {

namespace {

// The marks of a verdict: 0 is justified, any other value (1, or a verdict
// never recorded) is not.
constexpr std::string_view kJustifiee = "¥";
constexpr std::string_view kNonJustifiee = "¿";

std::string_view marque(std::int32_t non_justifie) {
  return non_justifie == 0 ? kJustifiee : kNonJustifiee;
}

// A summary entry number as a link anchor: decimal digits without blanks.
std::string lien(std::int32_t numero) {
  return std::string(text::trim(fmt::format_int("(I20)", numero)));
}

// The verdict of an effort held by the tree.
std::int32_t verdict(const KVO_RECAPITULATIF_EFFORT& effort) { return effort.m_non_justifie; }
// The summary entry number under which the effort was written.
std::int32_t numero_sommaire(const KVO_RECAPITULATIF_EFFORT& effort) { return effort.m_numero_sommaire; }

bool est_justification(const KVO_RECAPITULATIF_SOLLICITATION& demande) {
  return text::same(demande.m_type_demande, "Justification");
}

bool est_enveloppe(const KVO_RECAPITULATIF_SOLLICITATION& demande) {
  return text::same(demande.m_type_demande, DEMANDE_DIMENSIONNEMENT_ENVELOPPE) &&
         text::same(demande.m_nom_sollicitations, SOLLICITATIONS_ENVELOPPE);
}

// Sets the mark to 1 when an effort of the vector is not justified.
void LOC_TEST_EST_JUSTIFIEE_EFFORTS(const std::vector<KVO_RECAPITULATIF_EFFORT>& efforts,
                                    std::int32_t& non_justifie) {
  for (const KVO_RECAPITULATIF_EFFORT& effort : efforts) {
    if (verdict(effort) != 0) non_justifie = 1;
  }
}

// An interrupted request is not justified, nor is its last limit-state
// entry, nor that entry's last phase: the stop may have come before their
// remaining efforts.
void marquer_interrompue(KVO_RECAPITULATIF_SOLLICITATION& demande) {
  demande.m_non_justifie = 1;
  if (VECTOR_NOMBRE(demande.m_les_etats_limites) == 0) return;
  KVO_RECAPITULATIF_ETAT_LIMITE& etat = KVO_PT_RE_ETAT_LIMITE(
      VECTOR_POINTER(demande.m_les_etats_limites, VECTOR_NOMBRE(demande.m_les_etats_limites)));
  etat.m_non_justifie = 1;
  if (etat.m_phasee && VECTOR_NOMBRE(etat.m_les_phases) > 0)
    KVO_PT_RE_PHASE(VECTOR_POINTER(etat.m_les_phases, VECTOR_NOMBRE(etat.m_les_phases))).m_non_justifie = 1;
}

// Works out the marks of the titles that hold requests, of the justification
// requests and of their entries and phases from the efforts' verdicts; a
// design request keeps the mark its driver recorded and does not count for
// its title. An interrupted request is marked not justified.
void LOC_ACTUALISE_JUSTIFIEE(KVO_RECAPITULATIF& recapitulatif) {
  UEF_VECTOR& titres = recapitulatif.m_les_titres;
  for (std::int32_t t = 1; t <= VECTOR_NOMBRE(titres); ++t) {
    KVO_RECAPITULATIF_TITRE& titre = KVO_PT_RE_TITRE(VECTOR_POINTER(titres, t));
    if (VECTOR_NOMBRE(titre.m_les_sollicitations) == 0) continue;
    titre.m_non_justifie = 0;
    for (std::int32_t s = 1; s <= VECTOR_NOMBRE(titre.m_les_sollicitations); ++s) {
      KVO_RECAPITULATIF_SOLLICITATION& demande =
          KVO_PT_RE_SOLLICITATION(VECTOR_POINTER(titre.m_les_sollicitations, s));
      if (!est_justification(demande)) {
        if (demande.m_interrompue) marquer_interrompue(demande);
        continue;
      }
      demande.m_non_justifie = 0;
      for (std::int32_t e = 1; e <= VECTOR_NOMBRE(demande.m_les_etats_limites); ++e) {
        KVO_RECAPITULATIF_ETAT_LIMITE& etat =
            KVO_PT_RE_ETAT_LIMITE(VECTOR_POINTER(demande.m_les_etats_limites, e));
        etat.m_non_justifie = 0;
        if (etat.m_phasee) {
          for (std::int32_t p = 1; p <= VECTOR_NOMBRE(etat.m_les_phases); ++p) {
            KVO_RECAPITULATIF_PHASE& phase = KVO_PT_RE_PHASE(VECTOR_POINTER(etat.m_les_phases, p));
            phase.m_non_justifie = 0;
            LOC_TEST_EST_JUSTIFIEE_EFFORTS(phase.m_les_efforts, phase.m_non_justifie);
            if (phase.m_non_justifie != 0) etat.m_non_justifie = 1;
          }
        } else {
          LOC_TEST_EST_JUSTIFIEE_EFFORTS(etat.m_les_efforts, etat.m_non_justifie);
        }
        if (etat.m_non_justifie != 0) demande.m_non_justifie = 1;
      }
      if (demande.m_interrompue) marquer_interrompue(demande);
      if (demande.m_non_justifie != 0) titre.m_non_justifie = 1;
    }
  }
}

// The table of a non-empty vector of efforts: title (a link to its note
// title when it has one) and mark, under the header row. Its rows are read
// from the efforts as the table is written, never gathered: a set given with
// A_PO may hold hundreds of thousands of combinations.
class TableauEfforts : public SourceTableau {
 public:
  explicit TableauEfforts(const std::vector<KVO_RECAPITULATIF_EFFORT>& efforts) : efforts_(efforts) {}
  std::int32_t lignes() const override { return static_cast<std::int32_t>(efforts_.size()) + 1; }
  std::int32_t colonnes() const override { return 2; }
  std::string_view cellule(std::int32_t r, std::int32_t j) const override {
    if (r == 1) return j == 1 ? "effort" : "justifiée ?";
    const KVO_RECAPITULATIF_EFFORT& e = effort(r);
    return j == 1 ? text::trim_right(e.m_le_titre) : marque(verdict(e));
  }
  bool avec_ancres() const override { return true; }
  std::int32_t genre_ancre(std::int32_t r, std::int32_t j) const override {
    return r > 1 && j == 1 && EST_RENSEIGNE_INTEGER(numero_sommaire(effort(r))) ? 2 : 0;
  }
  std::string_view intitule_ancre(std::int32_t r, std::int32_t j) const override {
    if (genre_ancre(r, j) == 0) return {};
    lien_ = lien(numero_sommaire(effort(r)));
    return lien_;
  }

 private:
  const KVO_RECAPITULATIF_EFFORT& effort(std::int32_t r) const { return efforts_[static_cast<std::size_t>(r - 2)]; }

  const std::vector<KVO_RECAPITULATIF_EFFORT>& efforts_;
  mutable std::string lien_;
};

void LOC_ECRIRE_TABLEAU_EFFORTS(const std::vector<KVO_RECAPITULATIF_EFFORT>& efforts) {
  write_table_rows(TableauEfforts(efforts));
}

// One item of the summary: a block whose label links to the node's note
// title, open when the node is not justified, and whose class gives its
// verdict to the style sheet (the heading coloured green or red, whether or
// not the browser can draw the mark); the content is written between its
// opening and its closing.
template <class Contenu>
void bloc(std::string_view libelle, std::int32_t non_justifie, std::int32_t numero,
          Contenu&& contenu) {
  UTL_02_DEBUT_UNE_PUCE();
  UTL_02_DEBUT_DETAILS(libelle, {.classe = non_justifie == 0 ? "recap_justifiee" : "recap_non_justifiee",
                                 .ouvert = non_justifie != 0,
                                 .genre = 2,
                                 .valeur = lien(numero)});
  contenu();
  UTL_02_FIN_DETAILS();
  UTL_02_FIN_UNE_PUCE();
}

// A list of the children of a vector, when it has any.
template <class Element>
void liste(UEF_VECTOR& vector, Element&& element) {
  if (VECTOR_NOMBRE(vector) == 0) return;
  UTL_02_DEBUT_PUCE();
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(vector); ++i) element(VECTOR_POINTER(vector, i));
  UTL_02_FIN_PUCE();
}

void ecrire_phase(KVO_RECAPITULATIF_PHASE& phase) {
  const std::string libelle = "phase " + std::string(text::trim_right(phase.m_label_phase)) + "  " +
                              std::string(marque(phase.m_non_justifie));
  bloc(libelle, phase.m_non_justifie, phase.m_numero_sommaire, [&] {
    if (!phase.m_les_efforts.empty()) LOC_ECRIRE_TABLEAU_EFFORTS(phase.m_les_efforts);
  });
}

void ecrire_etat_limite(KVO_RECAPITULATIF_ETAT_LIMITE& etat) {
  const std::string libelle = std::string(text::trim_right(etat.m_label_etat_limite)) + " - " +
                              std::string(text::trim_right(etat.m_label_situation)) + "  " +
                              std::string(marque(etat.m_non_justifie));
  bloc(libelle, etat.m_non_justifie, etat.m_numero_sommaire, [&] {
    if (etat.m_phasee) {
      liste(etat.m_les_phases, [](UEF_VECTOR_ELEMENT& e) { ecrire_phase(KVO_PT_RE_PHASE(e)); });
    } else if (!etat.m_les_efforts.empty()) {
      // The table stands in the list itself, not in an item.
      UTL_02_DEBUT_PUCE();
      LOC_ECRIRE_TABLEAU_EFFORTS(etat.m_les_efforts);
      UTL_02_FIN_PUCE();
    }
  });
}

void ecrire_demande(KVO_RECAPITULATIF_SOLLICITATION& demande) {
  std::string libelle = std::string(text::trim_right(demande.m_type_demande)) + " de " +
                        std::string(text::trim_right(demande.m_nom_section));
  if (est_enveloppe(demande)) {
    libelle += " , ferraillage enveloppe  ";
  } else {
    libelle += " sous " + std::string(text::trim_right(demande.m_nom_sollicitations)) + "  ";
  }
  libelle += marque(demande.m_non_justifie);
  bloc(libelle, demande.m_non_justifie, demande.m_numero_sommaire, [&] {
    liste(demande.m_les_etats_limites,
          [](UEF_VECTOR_ELEMENT& e) { ecrire_etat_limite(KVO_PT_RE_ETAT_LIMITE(e)); });
  });
}

void ecrire_titre(KVO_RECAPITULATIF_TITRE& titre) {
  if (VECTOR_NOMBRE(titre.m_les_sollicitations) == 0) {
    // A title without request: a plain item, no mark, no link.
    UTL_02_ECRIRE_PUCE(text::trim_right(titre.m_titre));
    return;
  }
  const std::string libelle = std::string(text::trim_right(titre.m_titre)) + " " +
                              std::string(marque(titre.m_non_justifie));
  bloc(libelle, titre.m_non_justifie, titre.m_numero_sommaire, [&] {
    liste(titre.m_les_sollicitations,
          [](UEF_VECTOR_ELEMENT& e) { ecrire_demande(KVO_PT_RE_SOLLICITATION(e)); });
  });
}

}  // namespace

void KVO_IMPRIMER_RECAPITULATIF(KVO_RECAPITULATIF& recapitulatif, bool& erreur) {
  erreur = false;
  LOC_ACTUALISE_JUSTIFIEE(recapitulatif);
  UTL_02_ECRIRE_TITRE("Récapitulatif", 1);
  // The key of the two marks, once: the text note shows them as they are.
  UTL_02_ECRIRE_TEXTE("Légende : " + std::string(kJustifiee) + " justifié, " + std::string(kNonJustifiee) +
                      " non justifié");
  UTL_02_DEBUT_PUCE();
  for (std::int32_t t = 1; t <= VECTOR_NOMBRE(recapitulatif.m_les_titres); ++t) {
    ecrire_titre(KVO_PT_RE_TITRE(VECTOR_POINTER(recapitulatif.m_les_titres, t)));
  }
  UTL_02_FIN_PUCE();
}

}  // namespace kvo
