#include "report/svg_graph.h"
#include "core/run_context.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/text.h"
#include "report/note_text.h"
#include "report/svg_axes.h"
#include "report/svg_colours.h"
#include "report/svg_document.h"
#include "report/svg_internal.h"
#include "report/svg_series.h"

namespace kvo {

namespace {

constexpr std::int32_t LARGEUR_GRAPHE = 800;
constexpr std::int32_t HAUTEUR_GRAPHE = 400;
constexpr std::int32_t HAUTEUR_PAR_NOM = 30;
constexpr std::int32_t HAUTEUR_LIGNE_LEGENDE = 21;
constexpr std::size_t LONGUEUR_NOM_FICHIER = 500;
constexpr std::string_view FORMAT_GRAPHE = "(G10.3)";

// The graph files are shown in the HTML note through the note writer's
// embedded-drawing element.
void inclusion_note(std::string_view fichier, const std::array<std::int32_t, 2>& taille) {
  UTL_02_ECRIRE_INCLUSION_OBJET_HTML(fichier, std::make_pair(taille[0], taille[1]));
}

SvgObjectInclusion& inclusion_objets() {
  static SvgObjectInclusion inclusion = inclusion_note;
  return inclusion;
}

// The extent of values from vmin to vmax whose largest magnitude is amax:
// a free band of a tenth of amax on each side. An extent without width or
// not finite becomes [-1, 1].
std::array<double, 2> etendue(double vmin, double vmax, double amax) {
  const double marge = 0.1 * amax;
  const std::array<double, 2> bornes{vmin - marge, vmax + marge};
  if (!std::isfinite(bornes[0]) || !std::isfinite(bornes[1]) || !std::isfinite(bornes[1] - bornes[0]) ||
      !(bornes[1] - bornes[0] > 0.0))
    return {-1.0, 1.0};
  return bornes;
}

// Smallest, largest and largest magnitude of columns first to last of the
// table; zeros when the table has no value there.
void bornes_colonnes(const SvgTable& table, std::size_t first, std::size_t last, double& vmin, double& vmax,
                         double& amax) {
  vmin = std::numeric_limits<double>::infinity();
  vmax = -vmin;
  amax = 0.0;
  for (std::size_t i = 0; i < table.rows(); ++i)
    for (std::size_t j = first; j <= last && j < table.columns(); ++j) {
      const double v = table(i, j);
      vmin = std::min(vmin, v);
      vmax = std::max(vmax, v);
      amax = std::max(amax, std::fabs(v));
    }
  if (vmin > vmax) vmin = vmax = 0.0;
}

}  // namespace

namespace svg_detail {

double graph_step(double r) {
  double f = 0.001;
  if (r > 1000.0)
    f = 100.0;
  else if (r > 100.0)
    f = 10.0;
  else if (r > 10.0)
    f = 1.0;
  else if (r > 1.0)
    f = 0.1;
  else if (r > double(0.1f))
    f = 0.01;
  // A range of a hundredth or less (a thin plate's moment) takes a unit a
  // decade smaller for each decade smaller, as above a tenth: its axis is
  // graduated like any other instead of by one step wider than its range.
  double borne = 0.01;
  for (int k = 0; k < 300 && r <= borne && r > 0.0; ++k) {
    f /= 10.0;
    borne /= 10.0;
  }
  return std::trunc(std::ceil(r / f / 15.0)) * f;
}

std::array<std::int32_t, 2> same_scale_size(double rx, double ry, double& k) {
  if (rx > ry) {
    k = LARGEUR_GRAPHE / rx;
    if (k * ry > HAUTEUR_GRAPHE) k = HAUTEUR_GRAPHE / ry;
  } else {
    k = HAUTEUR_GRAPHE / ry;
  }
  return {static_cast<std::int32_t>(k * rx), static_cast<std::int32_t>(k * ry)};
}

}  // namespace svg_detail

void set_svg_object_inclusion(SvgObjectInclusion inclusion) { inclusion_objets() = std::move(inclusion); }

void reset_svg_object_inclusion() { inclusion_objets() = inclusion_note; }

namespace {
const bool svg_inclusion_registered = register_run_context("drawing inclusion", &reset_svg_object_inclusion);
}  // namespace

void UTL_04_PREPARATION_GRAPHE_SVG(const SvgTable& table, std::array<std::int32_t, 2>& taille,
                                   std::array<double, 2>& bornes_x, std::array<double, 2>& bornes_y, double& pas_x,
                                   double& pas_y, std::string& format_x, std::string& format_y,
                                   std::optional<bool> meme_echelle, double* echelle) {
  SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  if (meme_echelle) st.GLB_MEME_ECHELLE_PREPARATION = *meme_echelle;
  taille = {LARGEUR_GRAPHE, HAUTEUR_GRAPHE};

  double xmin = 0.0, xmax = 0.0, axmax = 0.0;
  double ymin = 0.0, ymax = 0.0, aymax = 0.0;
  bornes_colonnes(table, 0, 0, xmin, xmax, axmax);
  const std::size_t derniere = table.columns() > 1 ? table.columns() - 1 : 0;
  if (table.columns() > 1)
    bornes_colonnes(table, 1, derniere, ymin, ymax, aymax);
  bornes_x = etendue(xmin, xmax, axmax);
  bornes_y = etendue(ymin, ymax, aymax);

  const double rx = bornes_x[1] - bornes_x[0];
  const double ry = bornes_y[1] - bornes_y[0];
  pas_x = svg_detail::graph_step(rx);
  pas_y = svg_detail::graph_step(ry);

  if (st.GLB_MEME_ECHELLE_PREPARATION) {
    double k = 0.0;
    taille = svg_detail::same_scale_size(rx, ry, k);
    if (echelle != nullptr) *echelle = k;
  }
  format_x = std::string(FORMAT_GRAPHE);
  format_y = std::string(FORMAT_GRAPHE);
}

void UTL_04_EDITER_GRAPHIQUE_SVG(const SvgTable& table, const std::vector<std::string>& noms, std::int32_t unite,
                                 std::array<std::int32_t, 2>& taille_objet, const std::optional<Colour>& couleur_fond,
                                 std::optional<bool> meme_echelle, std::optional<std::string_view> libelle_x,
                                 std::optional<std::string_view> libelle_y, std::optional<bool> garder_ouvert) {
  SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  if (meme_echelle) st.GLB_MEME_ECHELLE_EDITEUR = *meme_echelle;
  const Colour fond = couleur_fond.value_or(COULEUR_BLANC);
  const std::string legende_x = text::fixed(libelle_x.value_or(""), 5);
  const std::string legende_y = text::fixed(libelle_y.value_or(""), 5);

  const auto nb = static_cast<std::int32_t>(noms.size());
  // Several curves are named in the band: the legend spaces its entries by
  // the band over the count plus 2, which must hold a name's box (1.3 em
  // of 16 px, 21 px) for two names not to overlap.
  const std::int32_t bande = nb >= 2 ? std::max(HAUTEUR_PAR_NOM * nb, HAUTEUR_LIGNE_LEGENDE * (nb + 2))
                                     : HAUTEUR_PAR_NOM * nb;
  std::vector<Colour> couleurs(noms.size());

  std::array<std::int32_t, 2> taille{};
  std::array<double, 2> bornes_x{}, bornes_y{};
  double pas_x = 0.0, pas_y = 0.0;
  std::string format_x, format_y;
  UTL_04_PREPARATION_GRAPHE_SVG(table, taille, bornes_x, bornes_y, pas_x, pas_y, format_x, format_y,
                                st.GLB_MEME_ECHELLE_EDITEUR);

  UTL_04_INITIALISER_FICHIER_DESSIN(unite);
  taille_objet = {taille[0] + 20, taille[1] + 20 + bande};
  UTL_04_INITIALISE_SVG(taille, bornes_x, bornes_y, pas_x, pas_y, true, true, bande, true, true,
                        text::trim_right(format_x), text::trim_right(format_y), text::trim_right(legende_x),
                        text::trim_right(legende_y));
  UTL_04_ENTETE_SVG(fond);
  UTL_04_COULEURS_GRAPHE_SVG(nb, couleurs);
  UTL_04_CREER_SERIE_SVG(table, &noms, &couleurs);
  if (!garder_ouvert.value_or(false)) UTL_04_FINALISER_SVG();
}

void UTL_04_ECRIRE_GRAPHIQUE_SVG(std::string_view nom, std::string_view dossier, std::int32_t unite,
                                 const std::vector<double>& absc, const SvgTable& donnees,
                                 const std::vector<std::string>& noms, std::optional<bool> meme_echelle,
                                 std::optional<std::string_view> libelle_x, std::optional<std::string_view> libelle_y) {
  SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  if (meme_echelle) st.GLB_MEME_ECHELLE_FICHIER = *meme_echelle;
  const std::string legende_x = text::fixed(libelle_x.value_or(""), 5);
  const std::string legende_y = text::fixed(libelle_y.value_or(""), 5);

  const std::string fichier = text::cut(
      std::string(text::trim(dossier)) + std::string(text::trim(nom)) + ".svg", LONGUEUR_NOM_FICHIER);

  const bool ouvert_ici = !units().is_open(unite);
  if (ouvert_ici && !units().open_file(unite, fichier)) {
    report_list({"Impossible d'ouvrir le fichier de dessin : ", fichier});
    return;
  }

  const std::size_t n = std::min(donnees.rows(), absc.size());
  const std::size_t m = donnees.columns();
  SvgTable table(n, m + 1);
  for (std::size_t i = 0; i < n; ++i) {
    table(i, 0) = absc[i];
    for (std::size_t j = 0; j < m; ++j) table(i, j + 1) = donnees(i, j);
  }

  std::array<std::int32_t, 2> taille_objet{};
  UTL_04_EDITER_GRAPHIQUE_SVG(table, noms, unite, taille_objet, std::nullopt, st.GLB_MEME_ECHELLE_FICHIER,
                              text::trim_right(legende_x), text::trim_right(legende_y));
  // The graduations the axes left out are said under the graph shown, as
  // under every drawing: a tick without its value is never left unsaid.
  if (inclusion_objets()) {
    inclusion_objets()(text::trim_right(fichier), taille_objet);
    const std::string omises = svg_omitted_graduations_line("Dessin", legende_x, legende_y, false);
    if (!omises.empty()) UTL_02_ECRIRE_TEXTE(omises);
  }
  if (ouvert_ici) units().close(unite);
}

}  // namespace kvo
