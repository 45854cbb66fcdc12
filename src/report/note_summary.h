// The note's summary: registration and hierarchical numbering of the titles,
// and the HTML summaries (static, and dynamic with its menu bar) written at
// the end of the note. These operations belong to the note writer: the title
// writer and the finalisation call them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/channel.h"

namespace kvo {

// Registers a title as the next entry of the summary store; the first title
// after the reset replaces the placeholder and stands at level 1.
void LOC_MEMORISER_SOMMAIRE(std::string_view titre, std::int32_t niveau);

// The hierarchical number of the latest entry ("1.2.3."), left-justified
// and padded with blanks to 300 characters.
std::string LOC_RECUPERER_NUMERO_TITRE();

// The static summary: nested ordered lists numbered by the browser.
void LOC_ECRIRE_SOMMAIRE_HTML(Channel* canal = nullptr);

// The menu bar and the dynamic summary, whose sub-lists open and close when
// their parent item is clicked; the name gives the "Retour Accueil" button.
void LOC_ECRIRE_SOMMAIRE_DYNAMIQUE_HTML(Channel* canal = nullptr,
                                        std::optional<std::string_view> nom = std::nullopt);

}  // namespace kvo
