// Named colours of the drawings, the 24-colour series palette of the graphs
// and the series colours taken from it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "report/svg_state.h"

namespace kvo {

inline constexpr Colour COULEUR_BLEU{0, 0, 255};
inline constexpr Colour COULEUR_ROUGE{255, 0, 0};
inline constexpr Colour COULEUR_BLEU_CIEL{153, 204, 255};
inline constexpr Colour COULEUR_ROUGE_CLAIR{255, 105, 105};
inline constexpr Colour COULEUR_VERT{0, 255, 0};
inline constexpr Colour COULEUR_VERT_POMME{153, 204, 0};
inline constexpr Colour COULEUR_MAUVE{204, 153, 255};
inline constexpr Colour COULEUR_VIOLET{128, 0, 128};
inline constexpr Colour COULEUR_GRIS{128, 128, 128};
inline constexpr Colour COULEUR_NOIR{0, 0, 0};
inline constexpr Colour COULEUR_CYAN{0, 204, 255};
inline constexpr Colour COULEUR_ORANGE{255, 153, 0};
inline constexpr Colour COULEUR_ORANGE_VIF{255, 74, 0};
inline constexpr Colour COULEUR_BRUN_ROUX{168, 78, 20};
inline constexpr Colour COULEUR_ROSE{255, 153, 204};
inline constexpr Colour COULEUR_GRIS_CLAIR{192, 192, 192};
inline constexpr Colour COULEUR_GRIS_MOYEN{153, 153, 153};
inline constexpr Colour COULEUR_OR{234, 187, 14};
inline constexpr Colour COULEUR_OR_FONCE{192, 153, 12};
inline constexpr Colour COULEUR_VERT_CLAIR{121, 235, 121};
inline constexpr Colour COULEUR_BRUN{115, 78, 0};
inline constexpr Colour COULEUR_BRUN_FONCE{130, 78, 20};
inline constexpr Colour COULEUR_ORANGE_FONCE{255, 102, 0};
inline constexpr Colour COULEUR_PRUNE{98, 20, 98};
inline constexpr Colour COULEUR_BRIQUE{165, 54, 45};
inline constexpr Colour COULEUR_VERT_FONCE{0, 128, 0};
inline constexpr Colour COULEUR_BLEU_ROI{51, 102, 255};
inline constexpr Colour COULEUR_BLANC{255, 255, 255};

// The series palette: 24 entries, four colours appearing twice.
inline constexpr std::array<Colour, 24> MAT_COULEURS_0{
    COULEUR_BLEU,       COULEUR_ROUGE,     COULEUR_BLEU_CIEL,  COULEUR_ROUGE_CLAIR, COULEUR_VERT,
    COULEUR_VERT_POMME, COULEUR_MAUVE,     COULEUR_VIOLET,     COULEUR_GRIS,        COULEUR_NOIR,
    COULEUR_BLEU,       COULEUR_CYAN,      COULEUR_ORANGE,     COULEUR_ORANGE_VIF,  COULEUR_VERT_POMME,
    COULEUR_BRUN_ROUX,  COULEUR_ROSE,      COULEUR_ROSE,       COULEUR_GRIS_CLAIR,  COULEUR_GRIS_MOYEN,
    COULEUR_OR,         COULEUR_OR_FONCE,  COULEUR_VERT_CLAIR, COULEUR_VERT};

// Gives series i (from 1 to n) palette entry i, the palette starting again
// after entry 24; row i - 1 of the table receives it. The table grows to n
// rows when it is shorter; with n of 0 or less it is left untouched.
void UTL_04_COULEURS_GRAPHE_SVG(std::int32_t n, std::vector<Colour>& couleurs);

}  // namespace kvo
