// The beginning and the end of the calculation note: the text head with its
// page templates, the HTML head with its resources, the finalisation of both
// notes, the module list and the foreword page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/channel.h"

namespace kvo {

// Title and subtitle handed to the heads: the subtitle is passed only with
// a title.
struct TextesEntete {
  std::optional<std::string> titre{};
  std::optional<std::string> sous_titre{};
};

// Writes both heads: module number 0 opens with a cover page, any other
// with a chapter page and a title block.
void UTL_02_ECRIRE_ENTETE(std::int32_t module, Channel* txt = nullptr, Channel* html = nullptr,
                          const TextesEntete& textes = {}, std::optional<std::int32_t> profondeur = std::nullopt);

// The text head: a page template copied from the current folder or from
// "../exe/", then, for a module note, the title block.
void UTL_02_ECRIRE_ENTETE_TXT(std::int32_t module, Channel* canal = nullptr, const TextesEntete& textes = {});

// The HTML head: document type, script, style sheets, header band with its
// logos, title and subtitle, and the opening of the content blocks.
void UTL_02_ECRIRE_ENTETE_HTML(std::int32_t module, Channel* canal = nullptr, const TextesEntete& textes = {},
                               std::optional<std::int32_t> profondeur = std::nullopt);

// Closes the "content" block opened by the HTML head.
void UTL_02_FERMER_CONTENT_HTML(Channel* canal = nullptr);

// Ends both notes: the end banner of the text note (after checking that
// every bullet list was closed), and the summaries, footer and closing tags
// of the HTML note.
void UTL_02_FINALISER(std::string_view nom_base, Channel* txt = nullptr, Channel* html = nullptr);
void UTL_02_FINALISER_TXT(Channel* canal = nullptr);
void UTL_02_FINALISER_HTML(std::string_view nom_base, Channel* canal = nullptr);

// The title of a module number read from the module list file; the title
// is left unchanged when the file cannot be read.
void UTL_00_LIRE_TITRE_MODULE(std::int32_t module, std::string& titre_module);

// The foreword block of the HTML note, whatever the HTML switch says.
void UTL_02_ECRIRE_AVANT_PROPOS_HTML(Channel* canal = nullptr);

}  // namespace kvo
