// The calculation note writer: its run-wide state and the dispatch of every
// public writing operation to the text note and the HTML note.
//
// Each writing operation comes in up to three forms: the text form (_TXT)
// and the HTML form (_HTML), each writing on the channel given or on the
// writer's own unit, whatever the output switches say; and the public form,
// which writes the text form when the text output is on and then the HTML
// form when the HTML output is on. A channel argument left null means the
// writer's unit of that form.
//
// The folder report holds the calculation note writer (HTML and text at once:
// heads, numbered titles, summary and menu bar, paragraphs, bullets, details
// blocks, result tables split to the page width; this header and note_*.h),
// the SVG drawing writer (mapping, axes, lines, texts, series, graphs,
// shapes, arrows, arcs; svg_*.h) and the opening of a drawing file
// (drawing_file.h: its name from the run's register of drawing names, so that
// no drawing replaces another, its page rule, and the command error of a file
// that cannot be written).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/channel.h"
#include "report/note_types.h"

namespace kvo {

// Width of the two resource folders.
inline constexpr std::size_t LARGEUR_CHEMIN = 512;

// The note writer's module-level state, one record for the whole run.
struct NoteWriterState {
  std::int32_t UTL_02_UNITE_TXT = 0;
  std::int32_t UTL_02_UNITE_HTML = 0;
  bool UTL_02_SORTIE_TXT = true;
  bool UTL_02_SORTIE_HTML = true;
  std::string GLB_Tiret = "  ";     // bullet mark of the text note's open list level
  std::int32_t GLB_Espace_Puce = 0;  // indentation of that level
  std::int32_t UTL_02_INDENTATION = 3;
  std::int32_t UTL_02_CODE_LOGICIEL = 0;
  std::int32_t UTL_02_LARGEUR_LIGNE = 300;
  bool UTL_02_SOMMAIRE_ACTIF = false;
  bool UTL_02_NUMEROTATION_TITRES = false;
  bool UTL_02_SOMMAIRE_STATIQUE = false;
  bool UTL_02_SOMMAIRE_DYNAMIQUE = false;
  std::int32_t UTL_02_NIVEAU_MAX_SOMMAIRE = 0;
  std::string UTL_02_LANGUE = "fr";
  // Folders in which the HTML head looks for its resources, each ending with
  // its separator; kept by the initialisation.
  std::string UTL_02_CHEMIN_FICHIER = std::string(LARGEUR_CHEMIN, ' ');
  std::string UTL_02_CHEMIN_EXE = std::string(LARGEUR_CHEMIN, ' ');
  // The executable's path as the command line gives it (argument 0).
  std::string CHEMIN_COMMANDE;

  // Work state of single operations, kept between calls.
  std::string ESPACE = std::string(30, ' ');  // column separator of text tables
  std::string ANCRE_AUTOMATIQUE = std::string(60, ' ');  // entry number of the last registered title
  std::string NUMERO_BASCULE = std::string(80, ' ');     // toggle number of the last expandable item

  // The summary of the note's titles.
  StockSommaire UTL_01_SOMMAIRE;

  // The blocks of the HTML note opened and not yet closed, innermost last:
  // 'u' a list, 'l' a list item, 'd' a details block, 't' a table, 'o' an
  // ordered list and 'v' a division of the notes' summary. A stop closes
  // them (close_open_note_blocks).
  std::string blocs_html_ouverts;
  // The parts of the end of each note begun (UTL_02_FINALISER_TXT and
  // UTL_02_FINALISER_HTML), so that a stop that interrupts the end does not
  // write a part twice.
  std::int32_t fin_txt_ecrite = 0;
  std::int32_t fin_html_ecrite = 0;
};

// The run's one note writer state.
NoteWriterState& note_writer();
// Back to the state before any initialisation, folders and summary included
// (tests).
void reset_note_writer();

// Arguments of the initialisation, all optional, in this order.
struct NoteWriterOptions {
  std::optional<std::int32_t> unite_txt{};
  std::optional<std::int32_t> unite_html{};
  std::optional<bool> sortie_txt{};
  std::optional<bool> sortie_html{};
  std::optional<std::int32_t> indentation{};
  std::optional<std::int32_t> code_logiciel{};
  std::optional<std::int32_t> largeur_ligne{};
  std::optional<bool> numerotation_titres{};
  std::optional<bool> sommaire_statique{};
  std::optional<bool> sommaire_dynamique{};
  std::optional<std::int32_t> niveau_max_sommaire{};
  std::optional<std::string> langue{};
  std::optional<std::string> chemin_fichier{};
  std::optional<std::string> chemin_exe{};
};

// Resets the state (folders apart) and stores the settings given; resets the
// summary store when a summary option is on. Writes nothing.
void UTL_02_INITIALISER(const NoteWriterOptions& options = {});

// Store the output folder and the executable folder of the resource lookup,
// without trailing blanks, padded or cut to 512 characters.
void UTL_02_DEFINIR_CHEMIN_FICHIER(std::string_view chemin);
void UTL_02_DEFINIR_CHEMIN_EXE(std::string_view chemin);
// Stores the executable's path as the command line gives it (argument 0).
void UTL_02_DEFINIR_CHEMIN_COMMANDE(std::string_view chemin);

// The 10-character name of the program that a software code designates;
// any code outside 0 to 6 names the program of code 0.
std::string NOM_LOGICIEL(std::int32_t code);

// Opens the writer's units on the two note files with the status "OLD",
// "NEW" or any other (replace); iostat receives 0 on success, 1 otherwise,
// and 1 when the HTML output is on and no HTML name is given.
void UTL_02_OUVRIR_FICHIER(std::string_view fichier_txt, std::optional<std::string_view> fichier_html,
                           std::string_view status, std::int32_t& iostat);
// Closes the writer's units whose output is on.
void UTL_02_FERMER_FICHIER();

// The channel of each form: the one given, or the writer's unit.
Channel& note_canal_txt(Channel* canal);
Channel& note_canal_html(Channel* canal);

// Internal helpers shared by the note writer's operations.
namespace note {
// Characters [debut, debut + n) of s, counted in characters (0-based).
std::string sous_texte(std::string_view s, std::size_t debut, std::size_t n);
// A value put inside an attribute or a reference: escaped for HTML, so that
// the note stays well-formed and ASCII.
std::string attribut(std::string_view s);
// A path or a link target put inside an href, src or data attribute: the
// bytes a URL cannot hold as they are (blanks, quotes, non-ASCII bytes, a
// "%" that starts no escape, ...) become "%" and two hexadecimal digits,
// then the result is escaped for HTML; "#", "?", "/" and ":" keep their
// meaning. A drawing named "Tau Maximal" is linked as "Tau%20Maximal".
std::string url(std::string_view s);
// Escaped text whose verdict marks, the check mark and the cross mark that
// escaping makes of U+00A5 and U+00BF, each stand in a span of class
// "marque_justifiee" or "marque_non_justifiee": the style sheet colours
// them, so the verdict reads even in a browser without a glyph for them.
std::string marques_verdict(std::string_view html);
// Appends marques_verdict(html) to out.
void append_verdict_marks(std::string_view html, std::string& out);
// Raw markup given by a caller: every non-ASCII character becomes its
// numeric reference, everything else is kept.
std::string ascii(std::string_view s);
// Cuts escaped markup to n characters without breaking a character
// reference in two (the reference is dropped whole).
std::string couper_sans_entite(std::string_view s, std::size_t n);
// Cuts a text (trailing blanks ignored) into lines of at most largeur
// characters, each ending at the last blank of its window and written
// without trailing blanks; a word longer than the window is cut at the
// window's end. A text that holds in the window gives one line.
std::vector<std::string> couper_en_lignes(std::string_view texte, std::size_t largeur);
// Cuts a paragraph (trailing blanks ignored) whose escaped form would not
// hold in its work text of n characters into paragraphs that each hold
// whole, so that nothing of it is lost: each but the last ends at the last
// blank that keeps it within n (the blanks there dropped), a word alone
// longer than that is cut where it fills n. A paragraph that holds gives
// itself alone.
std::vector<std::string> paragraphes_entiers(std::string_view texte, std::size_t n);
}  // namespace note

}  // namespace kvo
