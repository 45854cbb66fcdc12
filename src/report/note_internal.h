// Routines private to the note writer and shared by its files: the summary
// store and its HTML forms, the split of wide tables, the style-range check
// and the layout of the text note. Internal to the report folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/channel.h"
#include "report/note_types.h"

namespace kvo {

// ---- Summary

// Registers a title as the next entry of the summary store; the first title
// after the reset replaces the placeholder and stands at level 1.
void LOC_MEMORISER_SOMMAIRE(std::string_view titre, std::int32_t niveau);

// The hierarchical number of the latest entry ("1.2.3."), left-justified
// and padded with blanks to 300 characters.
std::string LOC_RECUPERER_NUMERO_TITRE();
// The same number without the blanks that pad it.
std::string numero_titre();

// The static summary: nested ordered lists numbered by the browser.
void LOC_ECRIRE_SOMMAIRE_HTML(Channel* canal = nullptr);

// The menu bar and the dynamic summary, whose sub-lists open and close when
// their parent item is clicked; the name gives the "Retour Accueil" button.
void LOC_ECRIRE_SOMMAIRE_DYNAMIQUE_HTML(Channel* canal = nullptr,
                                        std::optional<std::string_view> nom = std::nullopt);

// ---- Blocks of the HTML note

// Marks a block written on the note's own HTML channel as opened (for the
// kinds, NoteWriterState::blocs_html_ouverts), or as closed when it is the
// innermost one open; nothing for another channel. Marking an opened block
// never fails for want of memory.
void note_bloc_ouvert(const Channel& c, char bloc);
void note_bloc_ferme(const Channel& c, char bloc);

// ---- Table splitting

// Splits the table into partial tables that fit the line: one entry per
// partial table, the number of the table's own columns it takes (the first
// nb_colonnes_fixes columns are repeated in every partial table after the
// first, and are not counted there).
std::vector<std::int32_t> LOC_CALCUL_NB_TABLEAUX_PARTIELS(const Grid<std::string>& cellules,
                                                          std::int32_t nb_colonnes_fixes);

// Number of columns of partial table p (1-based), repeated columns included.
std::int32_t nb_colonnes_partiel(std::int32_t p, const std::vector<std::int32_t>& nb_colonnes,
                                     std::int32_t nb_colonnes_fixes);

// Extracts partial table p and moves the count of the columns handed out.
Grid<std::string> LOC_RECUPERER_TABLEAU_PARTIEL(std::int32_t p, const std::vector<std::int32_t>& nb_colonnes,
                                                const Grid<std::string>& cellules, std::int32_t nb_colonnes_fixes,
                                                std::int32_t& nb_colonnes_traitees);

// ---- Markup and layout

// True when the first character of the pair lies within the text without
// its trailing blanks; the number of characters is changed, when it is 0 or
// less or runs past the end, to reach exactly the end of the text.
bool LOC_EST_SUBSTRING_VALIDE(std::string_view texte, std::pair<std::int32_t, std::int32_t>& position);

// Indentation of the text note: 2 x n blanks, record left open (n from 1 to
// 128; nothing otherwise).
void LOC_ALINEA(Channel& canal, std::int32_t n);
// n empty records (nothing for n <= 0).
void LOC_SAUT_LIGNE(Channel& canal, std::int32_t n);

}  // namespace kvo
