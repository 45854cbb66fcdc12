#include "report/svg_text.h"

#include <string>

#include "core/channel.h"
#include "core/format.h"
#include "core/text.h"
#include "report/html_escape.h"
#include "report/svg_internal.h"

namespace kvo {

using svg_detail::page_text;

namespace {

// Width of the work text that the text is escaped in.
constexpr std::size_t LONGUEUR_TEXTE = 500;

}  // namespace

void UTL_04_ECRIRE_TEXTE_SVG(std::string_view texte, const SvgPoint& point, const SvgPoint& decalage,
                             std::optional<bool> page, const std::optional<Colour>& couleur,
                             std::optional<std::string_view> taille_police,
                             std::optional<std::string_view> graisse_police, std::optional<std::int32_t> rotation) {
  const std::int32_t angle = rotation.value_or(0);
  const Colour c = couleur.value_or(Colour{0, 0, 0});
  if (!svg_detail::colour_valid(c))
    svg_detail::stop_bad_colour("UTL_04_Ecrire_Texte_SVG : couleur incorrecte" + std::string(text::trim_right(texte)));

  std::string travail = text::fixed(texte, LONGUEUR_TEXTE);
  UTL_03_CARACTERE_INTERDIT_HTML(travail, LONGUEUR_TEXTE);

  const bool en_page = page.value_or(false);
  const std::string x = page_text(en_page ? point.x : LOC_X_GLOB(point.x));
  const std::string y = page_text(en_page ? point.y : LOC_Y_GLOB(point.y));
  const std::string dx = page_text(en_page ? decalage.x : LOC_DISTX_GLOB(decalage.x));
  const std::string dy = page_text(en_page ? decalage.y : LOC_DISTY_GLOB(decalage.y));
  const std::string tourne(text::trim(fmt::edit_i(angle, 4)));

  std::string style;
  if (taille_police && graisse_police)
    style = " font-weight=\"" + svg_detail::attribute_text(*graisse_police) + "\" font-size=\"" +
            svg_detail::attribute_text(*taille_police) + "\" stroke=\"rgb(";
  else if (taille_police)
    style = " font-size=\"" + svg_detail::attribute_text(*taille_police) + "\" stroke=\"rgb(";
  else if (graisse_police)
    style = " font-weight=\"" + svg_detail::attribute_text(*graisse_police) + "\" stroke=\"rgb(";
  else
    style = "stroke=\"rgb(";

  svg_detail::drawing().line("  <text x='" + x + "' y='" + y + "' dx='" + dx + "' dy='" + dy + "' transform='rotate(" +
                             tourne + " " + x + " " + y + ")'   " + style + svg_detail::colour_text(c) + ")\"> " +
                             std::string(text::trim(travail)) + "</text>");
}

}  // namespace kvo
