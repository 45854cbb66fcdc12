// Running text of the calculation note: titles, paragraphs and remarks,
// the markup of anchors, links and styles, hyperlinks, embedded drawings,
// page breaks and warnings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/channel.h"

namespace kvo {

// Options of the HTML form of a paragraph, bullet, title or warning; each
// operation reads those that concern it.
struct OptionsHtml {
  std::optional<std::string> ancre{};         // anchor id: the element carries this id
  std::optional<std::string> lien{};          // link anchor: the element becomes a link to "#" + it
  std::optional<std::string> fichier_lien{};  // file put before "#" in the link
  std::optional<std::string> style{};         // its first character names the element wrapping the styled part
  std::optional<std::pair<std::int32_t, std::int32_t>> position_style{};  // first character, number of characters
  std::optional<std::string> prefixe{};       // raw markup before the text of a plain paragraph
  std::optional<std::string> suffixe{};       // raw markup after it
};

// ---- Anchor, link and style markup


// What follows an element's name: the id or href attribute by kind (0 plain,
// 1 anchor target, 2 link, which renames the element "a"), the end of the
// start tag and the already escaped text, optionally partly styled.
std::string UTL_02_ECRIRE_CODE_MOT_HTML(std::string_view texte_html, std::int32_t genre, std::string_view valeur,
                                        std::string& element,
                                        std::optional<std::string_view> fichier_lien = std::nullopt,
                                        std::optional<std::string_view> style = std::nullopt,
                                        std::optional<std::pair<std::int32_t, std::int32_t>> position = std::nullopt);

// ---- Layout helpers


// ---- Paragraphs and remarks

void UTL_02_ECRIRE_TEXTE(std::string_view texte, Channel* txt = nullptr, Channel* html = nullptr,
                         const OptionsHtml& options = {});
// The paragraph of the text note, wrapped to the line width.
void UTL_02_ECRIRE_TEXTE_TXT(std::string_view texte, Channel* canal = nullptr);
// One paragraph element of the HTML note.
void UTL_02_ECRIRE_TEXTE_HTML(std::string_view texte, Channel* canal = nullptr, const OptionsHtml& options = {});

// A highlighted remark: a paragraph in the text note, a "surlign" span in
// the HTML note.
void UTL_02_ECRIRE_NOTE(std::string_view texte, Channel* txt = nullptr, Channel* html = nullptr);
void UTL_02_ECRIRE_NOTE_HTML(std::string_view texte, Channel* canal = nullptr);

// HTML pieces written whatever the HTML switch says.
void UTL_02_ECRIRE_PASSAGE_LIGNE_HTML(Channel* canal = nullptr);
void UTL_02_ECRIRE_CLEANER_HTML(Channel* canal = nullptr);
// Check mark for a verdict true, cross mark otherwise; record left open.
void UTL_02_ECRIRE_JUSTIFIEE_HTML(bool justifiee, Channel* canal = nullptr);

// ---- Titles

// Registers the title in the summary, numbers it, and writes it: framed in
// the text note, as a heading carrying its summary anchor in the HTML note.
// Only ancre, lien and fichier_lien of the options are read.
void UTL_02_ECRIRE_TITRE(std::string_view titre, std::int32_t niveau, Channel* txt = nullptr,
                         Channel* html = nullptr, const OptionsHtml& options = {});
void UTL_02_ECRIRE_TITRE_TXT(std::string_view titre, std::int32_t niveau, Channel* canal = nullptr);
void UTL_02_ECRIRE_TITRE_HTML(std::string_view titre, std::int32_t niveau, Channel* canal = nullptr,
                              const OptionsHtml& options = {});

// ---- Links, embedded drawings and page breaks

void UTL_02_ECRIRE_LIEN_HYPERTEXTE(std::string_view cible, std::string_view texte, Channel* txt = nullptr,
                                   Channel* html = nullptr);
void UTL_02_ECRIRE_LIEN_HYPERTEXTE_TXT(std::string_view cible, std::string_view texte, Channel* canal = nullptr);
void UTL_02_ECRIRE_LIEN_HYPERTEXTE_HTML(std::string_view cible, std::string_view texte, Channel* canal = nullptr);

// Shows a drawing file in the HTML note (size in pixels, 10 x 10 when not
// given), whatever the HTML switch says.
void UTL_02_ECRIRE_INCLUSION_OBJET_HTML(std::string_view fichier,
                                        std::optional<std::pair<std::int32_t, std::int32_t>> taille = std::nullopt,
                                        Channel* canal = nullptr);

void UTL_02_ECRIRE_SAUT_PAGE(Channel* txt = nullptr, Channel* html = nullptr);
void UTL_02_ECRIRE_SAUT_PAGE_TXT(Channel* canal = nullptr);
// Written whatever the HTML switch says.
void UTL_02_ECRIRE_SAUT_PAGE_HTML(Channel* canal = nullptr);

// ---- Warnings

// Only ancre, lien and fichier_lien of the options are read; an anchor id
// makes the link options ignored.
void UTL_02_ECRIRE_AVERTISSEMENT(std::string_view texte, Channel* txt = nullptr, Channel* html = nullptr,
                                 const OptionsHtml& options = {});
void UTL_02_ECRIRE_AVERTISSEMENT_TXT(std::string_view texte, Channel* canal = nullptr);
void UTL_02_ECRIRE_AVERTISSEMENT_HTML(std::string_view texte, Channel* canal = nullptr,
                                      const OptionsHtml& options = {});

}  // namespace kvo
