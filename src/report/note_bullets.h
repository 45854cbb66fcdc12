// Bullet lists, details blocks and the expandable items of the note.
//
// A list level of the text note is a bullet mark and an indentation kept in
// the writer's state (up to four levels); in the HTML note it is a "ul"
// element. A details block folds its content away under a one-line summary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/channel.h"
#include "report/note_text.h"

namespace kvo {

// ---- Bullet lists

// Opens one list level; a fifth level is a programming error that stops the
// run.
void UTL_02_DEBUT_PUCE(Channel* txt = nullptr, Channel* html = nullptr);
void UTL_02_DEBUT_PUCE_TXT(Channel* canal = nullptr);
void UTL_02_DEBUT_PUCE_HTML(Channel* canal = nullptr);

// Closes one list level; closing with no list open stops the run.
void UTL_02_FIN_PUCE(Channel* txt = nullptr, Channel* html = nullptr);
void UTL_02_FIN_PUCE_TXT(Channel* canal = nullptr);
void UTL_02_FIN_PUCE_HTML(Channel* canal = nullptr);

// One complete item: wrapped in the text note, one "li" record in the HTML
// note. The public form never passes an entry number.
void UTL_02_ECRIRE_PUCE(std::string_view texte, Channel* txt = nullptr, Channel* html = nullptr,
                        const OptionsHtml& options = {});
void UTL_02_ECRIRE_PUCE_TXT(std::string_view texte, Channel* canal = nullptr);
void UTL_02_ECRIRE_PUCE_HTML(std::string_view texte, Channel* canal = nullptr, const OptionsHtml& options = {},
                             std::optional<std::int32_t> numero_entree = std::nullopt);

// An item that holds other output: the mark (text) or "<li>" (HTML), and
// "</li>", each with the record left open.
void UTL_02_DEBUT_UNE_PUCE(Channel* txt = nullptr, Channel* html = nullptr);
void UTL_02_DEBUT_UNE_PUCE_TXT(Channel* canal = nullptr);
void UTL_02_DEBUT_UNE_PUCE_HTML(Channel* canal = nullptr);
void UTL_02_FIN_UNE_PUCE(Channel* txt = nullptr, Channel* html = nullptr);
void UTL_02_FIN_UNE_PUCE_TXT(Channel* canal = nullptr);
void UTL_02_FIN_UNE_PUCE_HTML(Channel* canal = nullptr);

// ---- Details blocks and expandable items

// Optional settings of a details block's opening.
struct OptionsDetails {
  std::optional<std::string> classe{};
  std::optional<bool> ouvert{};
  std::optional<std::int32_t> genre{};  // 0 plain summary, 1 id, 2 link
  std::optional<std::string> valeur{};
  std::optional<std::string> fichier_lien{};
};

void UTL_02_DEBUT_DETAILS(std::string_view libelle, const OptionsDetails& options = {}, Channel* txt = nullptr,
                          Channel* html = nullptr);
// The label as one record of the text note.
void UTL_02_DEBUT_DETAILS_TXT(std::string_view libelle, Channel* canal = nullptr);
void UTL_02_DEBUT_DETAILS_HTML(std::string_view libelle, const OptionsDetails& options = {},
                               Channel* canal = nullptr);

void UTL_02_FIN_DETAILS(Channel* txt = nullptr, Channel* html = nullptr);
void UTL_02_FIN_DETAILS_TXT(Channel* canal = nullptr);
// "</details>", written whatever the HTML switch says.
void UTL_02_FIN_DETAILS_HTML(Channel* canal = nullptr);

// Closes what a stop of the run left open in both notes: the current
// record, then the list items, lists and details blocks of the HTML note,
// innermost first, and the list levels of the text note. What comes next
// is written at the outer level of the note, where a reader sees it.
void close_open_note_blocks();

// An expandable item of the dynamic summary: a toggle that opens the list
// "sc" + entry number, and a link to that entry.
void UTL_02_ECRIRE_PUCE_HTML_DYNAM(std::string_view texte, Channel* canal = nullptr, const OptionsHtml& options = {},
                                   std::optional<std::int32_t> numero_entree = std::nullopt);

}  // namespace kvo
