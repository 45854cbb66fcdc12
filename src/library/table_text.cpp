/*
 * Turns numeric grids into grids of fixed-width text cells. Each entry point first settles a
 * single format string, then LOC_REMPLIR resizes the output and applies that format to each
 * element, padding or cutting the text to the cell width.
 */
#include "library/table_text.h"

#include <string>

#include "core/format.h"
#include "core/text.h"

namespace kvo {

namespace {

constexpr std::size_t kLargeurCellule = LARGEUR_CELLULE;

// Fills a text table of the numeric table's shape, column after column.
template <class T>
void LOC_REMPLIR(const Grid<T>& nombres, Grid<std::string>& textes, const std::string& format) {
  textes = Grid<std::string>(nombres.rows(), nombres.cols());
  for (int c = 1; c <= nombres.cols(); ++c)
    for (int r = 1; r <= nombres.rows(); ++r) {
      // Chosen at compile time from the element type, so integers go only through the integer
      // formatter and reals only through the real one.
      if constexpr (std::is_integral_v<T>) {
        textes(r, c) = text::fixed(fmt::format_int(format, nombres(r, c)), kLargeurCellule);
      } else {
        textes(r, c) = text::fixed(fmt::format_real(format, nombres(r, c)), kLargeurCellule);
      }
    }
}

}  // namespace

void UTL_03_CONVERTIR_TABLEAU_I_TXT(const Grid<std::int32_t>& TABLEAU_I, Grid<std::string>& TABLEAU_TXT,
                                    std::optional<std::int32_t> OPT_LARGEUR) {
  TABLEAU_TXT = Grid<std::string>();
  // A width of 5 gives "(I 5)", the blank staying inside the format because only trailing blanks
  // are trimmed; the default gives "(I10)".
  const std::int32_t largeur = OPT_LARGEUR.value_or(10);
  // "(I", the width right-aligned in 2 characters without its trailing blanks, ")".
  const std::string format = "(I" + std::string(text::trim_right(fmt::format_int("(I2)", largeur))) + ")";
  LOC_REMPLIR(TABLEAU_I, TABLEAU_TXT, format);
}

void UTL_03_CONVERTIR_TABLEAU_DP_TXT(const Grid<double>& TABLEAU_DP, Grid<std::string>& TABLEAU_TXT,
                                     std::optional<std::string_view> OPT_FORMAT,
                                     std::optional<std::int32_t> OPT_NUM_FORMAT) {
  TABLEAU_TXT = Grid<std::string>();
  std::string format;
  if (OPT_FORMAT) {
    // An explicit format takes precedence and OPT_NUM_FORMAT is then ignored. Trimming comes
    // before the cut to 8 characters, so trailing blanks do not count towards that limit.
    format = text::fixed(text::trim_right(*OPT_FORMAT), 8);
  } else {
    switch (OPT_NUM_FORMAT.value_or(1)) {
      case 2: format = "(F10.3)"; break;
      case 3: format = "(F8.2)"; break;
      case 4: format = "(F6.1)"; break;
      default: format = "(E10.3)"; break;
    }
  }
  LOC_REMPLIR(TABLEAU_DP, TABLEAU_TXT, format);
}

}  // namespace kvo
