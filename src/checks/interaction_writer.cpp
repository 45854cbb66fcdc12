// The drawing and the note tables of a computed interaction diagram.
#include "checks/interaction_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "checks/checks_settings.h"
#include "core/channel.h"
#include "core/format.h"
#include "core/not_given.h"
#include "core/text.h"
#include "protocol/protocol_context.h"
#include "report/drawing_file.h"
#include "report/note_bullets.h"
#include "report/note_tables.h"
#include "report/note_text.h"
#include "report/svg_page.h"
#include "report/note_types.h"
#include "report/svg_axes.h"
#include "report/svg_colours.h"
#include "report/svg_document.h"
#include "report/svg_graph.h"
#include "report/svg_lines.h"
#include "report/svg_series.h"
#include "report/svg_state.h"
#include "report/svg_text.h"

namespace kvo {
namespace {

constexpr double PLUS_GRAND = std::numeric_limits<double>::max();
constexpr std::size_t LARGEUR_TITRE = 80;
constexpr std::size_t LARGEUR_SOUCHE = 2048;
// A failing effort is a red cross, a passing one a green diamond: the two
// differ by their shape as well as their colour (greyscale prints, colour
// blindness).
const Colour ROUGE{210, 0, 0};
const Colour VERT{0, 110, 0};
constexpr double LARGEUR_CROIX = 3.0;
constexpr double LARGEUR_LOSANGE = 2.0;
// Height in pixels of the band of one legend entry below a graph.
constexpr std::int32_t HAUTEUR_PAR_NOM = 30;
// Room in pixels that a tag needs at a browser's default font (16 pixels):
// per character to the right of its anchor, above and below its base line,
// each with some to spare.
constexpr double LARGEUR_CARACTERE_ETIQUETTE = 11.0;
constexpr double HAUTEUR_ETIQUETTE = 16.0;
constexpr double DESCENTE_ETIQUETTE = 5.0;
// Widest line of a tag, in pixels: a longer group of names is wrapped.
constexpr double LARGEUR_LIGNE_ETIQUETTE = 300.0;
// Most names a tag written one name a line holds: a taller column would
// stand over more of the drawing than a line across it.
constexpr std::size_t NOMS_PAR_COLONNE = 3;
// Most names a tag writes: the efforts of one point past them are named by
// the table of the efforts, and the tag ends with "..." (a point of two
// hundred identical efforts would otherwise get a tag of two hundred
// names, stretching the frame by its height).
constexpr std::size_t NOMS_PAR_ETIQUETTE = 30;
// Rounds of the frame of a diagram at most.
constexpr std::int32_t NOMBRE_TOURS_CADRE = 10;

std::string cellule(std::string_view s) { return std::string(text::trim(s)); }

struct EnTetesMarges {
  std::string_view marge_ordonnee, ratio_ordonnee, marge_abscisse, ratio_abscisse;
};

EnTetesMarges en_tetes_marges(std::string_view composante_fixee) {
  if (text::same(composante_fixee, "N"))
    return {"effort normal MZ -> rupture (MN.m)", "Ratio MZ", "moment MY -> rupture (MN.m)",
            "Ratio MY"};
  if (text::same(composante_fixee, "MY"))
    return {"effort normal N -> rupture (MN)", "Ratio N", "effort normal MZ -> rupture (MN.m)",
            "Ratio MZ"};
  return {"effort normal N -> rupture (MN)", "Ratio N", "moment MY -> rupture (MN.m)", "Ratio MY"};
}

// The graph of the boundary in the frame given: grid, axes with their
// captions (first 5 characters), the closed boundary as one curve whose
// legend is the title; the document is left open for the efforts. Returns
// the size the note reserves for it.
std::array<std::int32_t, 2> ecrire_graphe(const SvgTable& graphe, const CadreGraphe& cadre,
                                          std::string_view titre, const PlanInteraction& plan,
                                          const std::function<void()>& avant_axes) {
  const std::vector<std::string> noms = {std::string(titre)};
  const std::int32_t bande = HAUTEUR_PAR_NOM * static_cast<std::int32_t>(noms.size());
  UTL_04_INITIALISER_FICHIER_DESSIN(UNIT_DRAWING);
  UTL_04_INITIALISE_SVG(cadre.taille, cadre.bornes_x, cadre.bornes_y, cadre.pas_x, cadre.pas_y,
                        true, true, bande, true, true, text::trim_right(cadre.format_x),
                        text::trim_right(cadre.format_y),
                        text::trim_right(text::fixed(plan.libelle_abscisse, 5)),
                        text::trim_right(text::fixed(plan.libelle_ordonnee, 5)));
  avant_axes();
  UTL_04_ENTETE_SVG(COULEUR_BLANC);
  std::vector<Colour> couleurs;
  UTL_04_COULEURS_GRAPHE_SVG(static_cast<std::int32_t>(noms.size()), couleurs);
  UTL_04_CREER_SERIE_SVG(graphe, &noms, &couleurs);
  return {cadre.taille[0] + 20, cadre.taille[1] + 20 + bande};
}

// The corners that a placed effort needs inside the frame, in world units,
// at the scale of the frame (pixels per unit along x and y): its cross, and
// the box of its tag, written from the cross's upper right corner.
std::array<std::array<double, 2>, 4> coins_marque(const MarquePlacee& m,
                                                  const std::array<double, 2>& demi_croix,
                                                  double pixels_x, double pixels_y) {
  // A tag wider than a line is wrapped: as wide as a line, a line higher
  // for each further line.
  const double pixels = LARGEUR_CARACTERE_ETIQUETTE * static_cast<double>(m.etiquette.size());
  const double lignes = std::max(1.0, std::ceil(pixels / LARGEUR_LIGNE_ETIQUETTE));
  const double largeur = std::min(pixels, LARGEUR_LIGNE_ETIQUETTE) / pixels_x;
  const double base = m.y + demi_croix[1];
  return {{{m.x - demi_croix[0], m.y - demi_croix[1]},
           {m.x + demi_croix[0], m.y + demi_croix[1]},
           {m.x + demi_croix[0] + largeur, base + lignes * HAUTEUR_ETIQUETTE / pixels_y},
           {m.x + demi_croix[0], base - DESCENTE_ETIQUETTE / pixels_y}}};
}

bool dans_cadre(const std::array<double, 2>& point, const CadreGraphe& cadre) {
  return point[0] >= cadre.bornes_x[0] && point[0] <= cadre.bornes_x[1] &&
         point[1] >= cadre.bornes_y[0] && point[1] <= cadre.bornes_y[1];
}

// The efforts drawn at one point: one tag naming them all ("E2, E4"), and
// whether any of them passes or fails.
struct GroupeMarques {
  MarquePlacee marque;
  bool justifie = false;
  bool non_justifie = false;
  // The names of the efforts, each with whether it fails.
  std::vector<std::pair<std::string, bool>> noms;
  // The marks of the groups whose tag this one's names as well (nearby
  // marks sharing one tag), each with whether it is a cross.
  std::vector<std::pair<MarquePlacee, bool>> reunies;
  // Whether the group's own mark is a cross, before others join its tag.
  bool croix_propre = false;
};

// The marks gathered by point: efforts of the same components (identical
// combinations) share one tag instead of tags written over each other.
std::vector<GroupeMarques> grouper_marques(std::span<const EffortDiagramme> efforts) {
  std::vector<GroupeMarques> groupes;
  for (const EffortDiagramme& e : efforts) {
    const MarquePlacee& m = e.marque;
    const bool echec = e.non_justifie != 0;
    auto g = std::find_if(groupes.begin(), groupes.end(), [&m](const GroupeMarques& h) {
      return h.marque.x == m.x && h.marque.y == m.y;
    });
    if (g == groupes.end()) {
      groupes.push_back({m, !echec, echec, {{m.etiquette, echec}}, {}, false});
      continue;
    }
    g->noms.push_back({m.etiquette, echec});
    g->justifie = g->justifie || !echec;
    g->non_justifie = g->non_justifie || echec;
  }
  return groupes;
}

// Page position of a mark, in pixels.
SvgPoint page_marque(const MarquePlacee& m) { return svg_page_point({m.x, m.y}); }

// The groups whose marks lie closer on the page than a tag's height along
// both axes share one tag (the tags of "E1", "E2" and "E3" 6 pixels apart
// would read "EE23"): the tag of the first names them all, in the order of
// the efforts, the others get none. Returns, per group, whether it keeps a
// tag.
std::vector<bool> reunir_etiquettes(std::vector<GroupeMarques>& groupes) {
  std::vector<bool> avec_etiquette(groupes.size(), true);
  for (GroupeMarques& g : groupes) g.croix_propre = g.non_justifie;
  for (std::size_t i = 0; i < groupes.size(); ++i) {
    if (!avec_etiquette[i]) continue;
    const SvgPoint pi = page_marque(groupes[i].marque);
    if (!std::isfinite(pi.x) || !std::isfinite(pi.y)) continue;
    for (std::size_t j = i + 1; j < groupes.size(); ++j) {
      if (!avec_etiquette[j]) continue;
      const SvgPoint pj = page_marque(groupes[j].marque);
      if (!(std::fabs(pj.x - pi.x) < HAUTEUR_ETIQUETTE && std::fabs(pj.y - pi.y) < HAUTEUR_ETIQUETTE)) continue;
      groupes[i].noms.insert(groupes[i].noms.end(), groupes[j].noms.begin(), groupes[j].noms.end());
      groupes[i].reunies.emplace_back(groupes[j].marque, groupes[j].non_justifie);
      groupes[i].justifie = groupes[i].justifie || groupes[j].justifie;
      groupes[i].non_justifie = groupes[i].non_justifie || groupes[j].non_justifie;
      avec_etiquette[j] = false;
    }
  }
  return avec_etiquette;
}

// The diamond of a justified effort.
void dessiner_losange(const MarquePlacee& m, double dx, double dy) {
  UTL_04_CREER_LIGNE_SVG({m.x - dx, m.y}, {m.x, m.y + dy}, VERT, LARGEUR_LOSANGE);
  UTL_04_CREER_LIGNE_SVG({m.x, m.y + dy}, {m.x + dx, m.y}, VERT, LARGEUR_LOSANGE);
  UTL_04_CREER_LIGNE_SVG({m.x + dx, m.y}, {m.x, m.y - dy}, VERT, LARGEUR_LOSANGE);
  UTL_04_CREER_LIGNE_SVG({m.x, m.y - dy}, {m.x - dx, m.y}, VERT, LARGEUR_LOSANGE);
}

// The cross of an effort not justified.
void dessiner_croix(const MarquePlacee& m, double dx, double dy) {
  UTL_04_CREER_LIGNE_SVG({m.x - dx, m.y - dy}, {m.x + dx, m.y + dy}, ROUGE, LARGEUR_CROIX);
  UTL_04_CREER_LIGNE_SVG({m.x + dx, m.y - dy}, {m.x - dx, m.y + dy}, ROUGE, LARGEUR_CROIX);
}

// The marks of the efforts: the diamonds of the justified ones first, then
// the crosses of the others over them. A cross that would cover a diamond
// (a failing effort within a mark's size of a passing one, or both at one
// point) is drawn at half size, its arms ending on the diamond's sides, so
// that both stay visible.
void dessiner_marques(const std::vector<GroupeMarques>& groupes, double dx, double dy) {
  for (const GroupeMarques& g : groupes)
    if (g.justifie) dessiner_losange(g.marque, dx, dy);
  for (const GroupeMarques& g : groupes) {
    if (!g.non_justifie) continue;
    bool sur_losange = false;
    for (const GroupeMarques& h : groupes)
      if (h.justifie && std::fabs(h.marque.x - g.marque.x) < 2.0 * dx &&
          std::fabs(h.marque.y - g.marque.y) < 2.0 * dy)
        sur_losange = true;
    dessiner_croix(g.marque, sur_losange ? 0.5 * dx : dx, sur_losange ? 0.5 * dy : dy);
  }
}

// The page box of a mark: its half-sizes in pixels and half its stroke.
SvgTextBox boite_marque(const MarquePlacee& m, double hx, double hy, double trait) {
  const SvgPoint p = page_marque(m);
  return {p.x - hx - trait, p.x + hx + trait, p.y - hy - trait, p.y + hy + trait};
}

// Records the marks of the efforts, so that no text of the drawing (tick
// labels, captions, tags) is written over them.
void enregistrer_marques(const std::vector<GroupeMarques>& groupes, double dx, double dy) {
  const double hx = svg_pixels_per_unit()[0] * dx;
  const double hy = svg_pixels_per_unit()[1] * dy;
  for (const GroupeMarques& g : groupes) {
    const SvgPoint p = page_marque(g.marque);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    const double trait = (g.non_justifie ? LARGEUR_CROIX : LARGEUR_LOSANGE) / 2.0;
    svg_record_mark(boite_marque(g.marque, hx, hy, trait));
  }
}

// The names a group's tag writes, each with whether it fails: the failing
// efforts first, then the others, each in the order of the efforts; at most
// NOMS_PAR_ETIQUETTE, the last followed by "..." where more share the tag.
std::vector<std::pair<std::string, bool>> noms_ecrits(const GroupeMarques& g) {
  std::vector<std::pair<std::string, bool>> noms;
  for (const bool echec : {true, false})
    for (const auto& n : g.noms)
      if (n.second == echec) noms.push_back(n);
  if (noms.size() > NOMS_PAR_ETIQUETTE) {
    noms.resize(NOMS_PAR_ETIQUETTE);
    noms.back().first += ", ...";
  }
  return noms;
}

// The tag's text on one line, as the frame makes room for it.
std::string texte_etiquette(const GroupeMarques& g) {
  std::string t;
  for (const auto& n : noms_ecrits(g)) t += (t.empty() ? "" : ", ") + n.first;
  return t;
}

// The lines of a group's tag, each in the colour of the verdict of every
// effort it names: the names of the failing efforts first, then the
// others, each in the order of the efforts, joined by ", " and wrapped where
// a line would grow wider than LARGEUR_LIGNE_ETIQUETTE; failing and passing
// efforts never share a line.
std::vector<SvgLine> lignes_etiquette(const GroupeMarques& g, double taille) {
  const std::vector<std::pair<std::string, bool>> noms = noms_ecrits(g);
  std::vector<SvgLine> lignes;
  for (std::size_t k = 0; k < noms.size(); ++k) {
    const std::string suite = k + 1 < noms.size() ? "," : "";
    const Colour couleur = noms[k].second ? ROUGE : VERT;
    if (!lignes.empty() && lignes.back().couleur == couleur) {
      const std::string essai = lignes.back().texte + " " + noms[k].first + suite;
      if (svg_text_width(essai, taille) <= LARGEUR_LIGNE_ETIQUETTE) {
        lignes.back().texte = essai;
        continue;
      }
    }
    lignes.push_back({noms[k].first + suite, couleur});
  }
  return lignes;
}

// The lines of a group's tag one name a line, in the order and colours of
// lignes_etiquette: a tag as narrow as its longest name, for marks in a row
// closer than a whole tag's width.
std::vector<SvgLine> lignes_etroites(const GroupeMarques& g) {
  std::vector<SvgLine> lignes;
  for (const auto& [nom, echec] : noms_ecrits(g)) lignes.push_back({nom, echec ? ROUGE : VERT});
  for (std::size_t k = 0; k + 1 < lignes.size(); ++k) lignes[k].texte += ",";
  return lignes;
}

// The places of a tag's block of lines about its mark (page point p, the
// mark's half-sizes hx and hy in pixels, the middle of the marks it names
// along x), each with whether a leader joins it to the mark: up and right
// of the mark as ever (a one-line tag), else above right, below right,
// above left or below left of it, else right above or below it, else
// further up or down beside the marks or centred on them, else anywhere in
// the image, nearer places first.
struct PlacesEtiquette {
  std::vector<SvgPlace> places;
  std::vector<bool> avec_trait;
};

PlacesEtiquette places_etiquette(const std::vector<SvgLine>& bloc, const MarquePlacee& m, const SvgPoint& p,
                                 double hx, double hy, double milieu, double dx, double dy, double pas) {
  constexpr int NOMBRE_RANGS = 8;
  constexpr double PAS_BALAYAGE = 20.0;
  const double taille = svg_font_size_px(std::nullopt);
  const std::array<std::int32_t, 2> image = UTL_04_ETAT_DESSIN().GLB_TAILLE_IMAGE;
  PlacesEtiquette r;
  double largeur = 0.0;
  for (const SvgLine& l : bloc) largeur = std::max(largeur, svg_text_width(l.texte, taille));
  const double hauteur_bloc = pas * static_cast<double>(bloc.size() - 1);
  const double haut = p.y - hy - hauteur_bloc;                // first base line of a block above the mark
  const double bas = p.y + hy + SVG_TEXT_ASCENT_EM * taille;  // first base line of a block below it
  const auto ajouter = [&r](const SvgPoint& ancre, bool trait) {
    r.places.push_back({ancre, {0.0, 0.0}, true, 0});
    r.avec_trait.push_back(trait);
  };
  if (bloc.size() == 1) {
    r.places.push_back({{m.x, m.y}, {dx, -dy}, false, 0});
    r.avec_trait.push_back(false);
  }
  ajouter({p.x + hx, haut}, false);
  ajouter({p.x + hx, bas}, false);
  ajouter({p.x - hx - largeur, haut}, false);
  ajouter({p.x - hx - largeur, bas}, false);
  // Right above and below the marks, centred on them: among marks in a
  // row, the only places nearer to them than to their neighbours.
  ajouter({milieu - largeur / 2.0, haut}, true);
  ajouter({milieu - largeur / 2.0, bas}, true);
  for (int k = 1; k <= NOMBRE_RANGS; ++k)
    for (const double sens : {-1.0, 1.0}) {
      const double y = (sens < 0.0 ? haut : bas) + sens * k * pas;
      ajouter({p.x + hx, y}, true);
      ajouter({p.x - hx - largeur, y}, true);
      ajouter({milieu - largeur / 2.0, y}, true);
    }
  std::vector<SvgPoint> balayage;
  for (double y = SVG_TEXT_ASCENT_EM * taille + 1.0; y + hauteur_bloc < image[1]; y += PAS_BALAYAGE)
    for (double x = 1.0; x + largeur < image[0]; x += PAS_BALAYAGE) balayage.push_back({x, y});
  std::stable_sort(balayage.begin(), balayage.end(), [&](const SvgPoint& a, const SvgPoint& b) {
    return std::hypot(a.x - p.x, a.y - p.y) < std::hypot(b.x - p.x, b.y - p.y);
  });
  for (const SvgPoint& q : balayage) ajouter(q, true);
  return r;
}

// The middle along x of the page points of a group's marks.
double milieu_marques(const GroupeMarques& g) {
  const SvgPoint p = page_marque(g.marque);
  double gauche = p.x, droite = p.x;
  for (const auto& [r, croix] : g.reunies) {
    static_cast<void>(croix);
    const SvgPoint q = page_marque(r);
    if (!std::isfinite(q.x)) continue;
    gauche = std::min(gauche, q.x);
    droite = std::max(droite, q.x);
  }
  return 0.5 * (gauche + droite);
}

// The boundary's curve on the page, its segments filed in the page's grid,
// so that a box is weighed against the few segments about it.
class CourbePage {
 public:
  explicit CourbePage(const SvgTable& graphe)
      : grille_(static_cast<double>(UTL_04_ETAT_DESSIN().GLB_TAILLE_IMAGE[0]),
                static_cast<double>(UTL_04_ETAT_DESSIN().GLB_TAILLE_IMAGE[1])) {
    for (std::size_t r = 0; r + 1 < graphe.rows(); ++r) {
      const SvgPoint a = svg_page_point({graphe(r, 0), graphe(r, 1)});
      const SvgPoint b = svg_page_point({graphe(r + 1, 0), graphe(r + 1, 1)});
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
      grille_.ajouter_segment(a, b, static_cast<std::uint32_t>(segments_.size()));
      segments_.push_back({a, b});
    }
  }

  // Whether the curve runs through the box.
  bool traverse(const SvgTextBox& boite) const {
    return grille_.dans_boite(boite, [&](std::uint32_t i) {
      // A segment wholly beside the box misses it.
      const SvgPoint& a = segments_[i].first;
      const SvgPoint& b = segments_[i].second;
      if (std::max(a.y, b.y) < boite.y0 || std::min(a.y, b.y) > boite.y1) return false;
      if (std::max(a.x, b.x) < boite.x0 || std::min(a.x, b.x) > boite.x1) return false;
      return svg_segment_crosses_box(a, b, boite);
    });
  }

 private:
  SvgPageGrid grille_;
  std::vector<std::pair<SvgPoint, SvgPoint>> segments_;
};

// The tag's places off the boundary's curve first, each group in its order:
// a tag the curve runs through reads poorly, and is written there only
// where no place off it is free. A page place's lines are weighed by their
// glyphs' boxes from the anchor (each line a pitch lower), the first place
// (in the drawing's units) by its box as written.
void places_hors_courbe(PlacesEtiquette& pl, const std::vector<SvgLine>& bloc, double pas, const CourbePage& courbe) {
  const double taille = svg_font_size_px(std::nullopt);
  thread_local std::vector<double> largeurs;
  thread_local std::vector<char> traversees;
  largeurs.clear();
  for (const SvgLine& l : bloc) largeurs.push_back(svg_text_width(l.texte, taille));
  const double haut = SVG_TEXT_ASCENT_EM * taille + SVG_TEXT_OUTLINE_PX;
  const double bas = SVG_TEXT_DESCENT_EM * taille + SVG_TEXT_OUTLINE_PX;
  traversees.assign(pl.places.size(), 0);
  std::size_t n_traversees = 0;
  for (std::size_t i = 0; i < pl.places.size(); ++i) {
    const SvgPlace& p = pl.places[i];
    bool traversee = false;
    for (std::size_t k = 0; k < bloc.size() && !traversee; ++k) {
      if (p.page && p.rotation == 0) {
        const double x = p.point.x + p.decalage.x;
        const double y = p.point.y + p.decalage.y + pas * static_cast<double>(k);
        traversee = courbe.traverse({x - SVG_TEXT_OUTLINE_PX, x + largeurs[k] + SVG_TEXT_OUTLINE_PX, y - haut, y + bas});
      } else if (k == 0) {
        const std::optional<SvgTextBox> b = svg_place_box(bloc[k].texte, p);
        traversee = b && courbe.traverse(*b);
      }
    }
    traversees[i] = traversee ? 1 : 0;
    n_traversees += traversee ? 1 : 0;
  }
  if (n_traversees == 0 || n_traversees == pl.places.size()) return;
  // Stable, in place: those off the curve to the front, the others after
  // them in their order.
  thread_local PlacesEtiquette sur;
  sur.places.clear();
  sur.avec_trait.clear();
  std::size_t j = 0;
  for (std::size_t i = 0; i < pl.places.size(); ++i) {
    if (traversees[i] != 0) {
      sur.places.push_back(pl.places[i]);
      sur.avec_trait.push_back(pl.avec_trait[i]);
      continue;
    }
    pl.places[j] = pl.places[i];
    pl.avec_trait[j] = pl.avec_trait[i];
    ++j;
  }
  std::copy(sur.places.begin(), sur.places.end(), pl.places.begin() + static_cast<std::ptrdiff_t>(j));
  std::copy(sur.avec_trait.begin(), sur.avec_trait.end(), pl.avec_trait.begin() + static_cast<std::ptrdiff_t>(j));
}

// Writes a group's tag where it reads as naming its own marks (svg_page.h):
// nearer them than any other mark, over no text, mark or leader, its leader
// (where it has one) from its own mark over no other mark and across no
// other leader or text, at the first of its places beside its marks or
// joined to them by a leader. Written on one line, else one name a line
// for a tag of two or three names; off the boundary's curve where a place
// off it is free. Returns whether it was written.
bool ecrire_etiquette(const GroupeMarques& g, double dx, double dy, const CourbePage& courbe) {
  const double taille = svg_font_size_px(std::nullopt);
  const double hx = svg_pixels_per_unit()[0] * dx;
  const double hy = svg_pixels_per_unit()[1] * dy;
  const double pas = (SVG_TEXT_ASCENT_EM + SVG_TEXT_DESCENT_EM) * taille + 1.0;
  const auto boite = [&](const MarquePlacee& m, bool croix) {
    return boite_marque(m, hx, hy, (croix ? LARGEUR_CROIX : LARGEUR_LOSANGE) / 2.0);
  };
  const SvgPoint p = page_marque(g.marque);
  const Colour couleur = g.non_justifie ? ROUGE : VERT;
  const std::vector<SvgLine> lignes = lignes_etiquette(g, taille);
  if (lignes.empty()) return true;
  const std::vector<SvgLine> etroites = lignes_etroites(g);
  std::vector<const std::vector<SvgLine>*> blocs = {&lignes};
  if (etroites.size() > lignes.size() && etroites.size() <= NOMS_PAR_COLONNE) blocs.push_back(&etroites);
  SvgPlaceRule regle;
  regle.trait_degage = true;
  regle.obligatoire = false;
  regle.marques_propres.push_back(boite(g.marque, g.croix_propre));
  for (const auto& [r, croix] : g.reunies) regle.marques_propres.push_back(boite(r, croix));
  const double milieu = milieu_marques(g);
  for (const std::vector<SvgLine>* bloc : blocs) {
    PlacesEtiquette pl = places_etiquette(*bloc, g.marque, p, hx, hy, milieu, dx, dy, pas);
    places_hors_courbe(pl, *bloc, pas, courbe);
    if (svg_place_block(*bloc, pas, pl.places, regle, std::nullopt, std::nullopt, p, pl.avec_trait, couleur))
      return true;
  }
  return false;
}

// Writes the tags of the groups that keep one, each at the first of its
// places where it reads as its own. A tag is never written where it would
// read as another's: one with no place by the rule is left out (a later
// look at its places joined by a leader alone would find none free either:
// the page only fills). Returns the
// names of the efforts the drawing does not name, in the order of the
// efforts' groups (those past a tag's NOMS_PAR_ETIQUETTE included).
std::vector<std::string> ecrire_etiquettes(const std::vector<GroupeMarques>& groupes,
                                           const std::vector<bool>& avec_etiquette, double dx, double dy,
                                           const CourbePage& courbe) {
  std::vector<bool> omis(groupes.size(), false);
  for (std::size_t i = 0; i < groupes.size(); ++i)
    if (avec_etiquette[i]) omis[i] = !ecrire_etiquette(groupes[i], dx, dy, courbe);
  std::vector<std::string> non_nommes;
  for (std::size_t i = 0; i < groupes.size(); ++i) {
    if (!avec_etiquette[i]) continue;
    const std::vector<std::pair<std::string, bool>> ecrits = noms_ecrits(groupes[i]);
    for (std::size_t k = 0; k < groupes[i].noms.size(); ++k) {
      const std::string& nom = groupes[i].noms[k].first;
      const bool nomme = !omis[i] && std::any_of(ecrits.begin(), ecrits.end(), [&nom](const auto& e) {
        return e.first == nom || e.first == nom + ", ...";
      });
      if (!nomme) non_nommes.push_back(nom);
    }
  }
  return non_nommes;
}

// The name of the next diagram drawing: its stem and the run's count of
// diagram drawings, which it advances.
std::string nom_dessin(const DiagrammeInteraction& d) {
  const std::string souche = KVO_SOUCHE_DIAGRAMME(
      d.nom_section, "_Diagramme_", d.plan.libelle_ordonnee, d.plan.libelle_abscisse,
      d.label_situation, d.label_etat_limite, d.composante, d.valeur_fixe);
  std::int32_t& compteur = checks_settings().COMPTEUR_DIAGRAMMES;
  ++compteur;
  return souche + "_" + std::string(text::trim(KVO_CHAINE_NUMERIQUE_ENTIER(compteur)));
}

// Draws the boundary and the efforts into the drawing just opened, left
// open; returns the size the note reserves for it. The crosses' half-sizes
// are a fiftieth of the boundary's ranges.
std::array<std::int32_t, 2> dessiner_diagramme(const DiagrammeInteraction& d, std::string_view titre,
                                               std::vector<std::string>& non_nommes) {
  const SvgTable& graphe = d.graphe;
  double x_min = PLUS_GRAND, x_max = -PLUS_GRAND, y_min = PLUS_GRAND, y_max = -PLUS_GRAND;
  for (std::size_t r = 0; r < graphe.rows(); ++r) {
    x_min = std::min(x_min, graphe(r, 0));
    x_max = std::max(x_max, graphe(r, 0));
    y_min = std::min(y_min, graphe(r, 1));
    y_max = std::max(y_max, graphe(r, 1));
  }
  const double dx = (x_max - x_min) / 50.0;
  const double dy = (y_max - y_min) / 50.0;
  const std::vector<GroupeMarques> groupes =
      grouper_marques(d.efforts ? std::span<const EffortDiagramme>(*d.efforts)
                                : std::span<const EffortDiagramme>{});
  std::vector<MarquePlacee> points_marques;
  for (const GroupeMarques& g : groupes) {
    points_marques.push_back(g.marque);
    points_marques.back().etiquette = texte_etiquette(g);
  }
  const CadreGraphe cadre = KVO_CADRE_DIAGRAMME(graphe, points_marques, {dx, dy});
  const std::array<std::int32_t, 2> taille =
      ecrire_graphe(graphe, cadre, titre, d.plan, [&] { enregistrer_marques(groupes, dx, dy); });
  std::vector<GroupeMarques> etiquetes = groupes;
  const std::vector<bool> avec_etiquette = reunir_etiquettes(etiquetes);
  dessiner_marques(groupes, dx, dy);
  non_nommes = ecrire_etiquettes(etiquetes, avec_etiquette, dx, dy, CourbePage(graphe));
  return taille;
}

// Most names the line under a diagram lists; past them it counts them.
constexpr std::size_t NOMS_LISTES = 20;

// The line under a diagram that does not name every effort: which ones the
// table of the efforts alone names.
std::string ligne_non_nommes(const std::vector<std::string>& noms) {
  std::string ligne = "Dessin : ";
  if (noms.size() > NOMS_LISTES) {
    ligne += std::to_string(noms.size()) + " efforts n'y sont pas nommés";
  } else {
    ligne += noms.size() == 1 ? "l'effort " : "les efforts ";
    for (std::size_t k = 0; k < noms.size(); ++k) ligne += (k == 0 ? "" : ", ") + noms[k];
    ligne += noms.size() == 1 ? " n'y est pas nommé" : " n'y sont pas nommés";
  }
  return ligne + " ; le tableau Légende diagramme les nomme.";
}

// The legend of the placed efforts: a header row, then per effort its label,
// tag, components, the isostatic prestress, and the margins and ratios along
// the ordinate and the abscissa.
Grid<std::string> tableau_legende(const DiagrammeInteraction& d,
                                  std::span<const EffortDiagramme> efforts) {
  const PlanInteraction& plan = d.plan;
  const EnTetesMarges en_tetes = en_tetes_marges(d.composante);
  Grid<std::string> t(static_cast<int>(efforts.size()) + 1, 10);
  const std::array<std::string, 10> ligne_1 = {"effort",
                                               "Label",
                                               plan.libelle_abscisse + "(Renseigne)",
                                               plan.libelle_ordonnee + "(Renseigne)",
                                               plan.libelle_abscisse + "(P iso)",
                                               plan.libelle_ordonnee + "(P iso)",
                                               std::string(en_tetes.marge_ordonnee),
                                               std::string(en_tetes.ratio_ordonnee),
                                               std::string(en_tetes.marge_abscisse),
                                               std::string(en_tetes.ratio_abscisse)};
  for (int c = 1; c <= 10; ++c) t(1, c) = ligne_1[static_cast<std::size_t>(c - 1)];
  for (std::size_t i = 0; i < efforts.size(); ++i) {
    const EffortDiagramme& e = efforts[i];
    const int r = static_cast<int>(i) + 2;
    t(r, 1) = cellule(e.libelle);
    t(r, 2) = e.marque.etiquette;
    t(r, 3) = cellule(KVO_CHAINE_NUMERIQUE_DOUBLE(e.marque.x));
    t(r, 4) = cellule(KVO_CHAINE_NUMERIQUE_DOUBLE(e.marque.y));
    t(r, 5) = cellule(KVO_CHAINE_NUMERIQUE_DOUBLE(d.precontrainte_iso[0]));
    t(r, 6) = cellule(KVO_CHAINE_NUMERIQUE_DOUBLE(d.precontrainte_iso[1]));
    t(r, 7) = KVO_TEXTE_MARGE(e.position.dY);
    t(r, 8) = KVO_TEXTE_RATIO(e.position.ratio_y);
    t(r, 9) = KVO_TEXTE_MARGE(e.position.dX);
    t(r, 10) = KVO_TEXTE_RATIO(e.position.ratio_x);
  }
  return t;
}

// The warnings under the diagram: a section without contour, efforts given
// in a frame other than the gross section's, and whether the efforts include
// the isostatic prestress, when that was said. The bullet level is opened
// even when it stays empty.
void ecrire_avertissements(const DiagrammeInteraction& d) {
  UTL_02_DEBUT_PUCE();
  if (d.sans_contour)
    UTL_02_ECRIRE_PUCE("Attention : " + avertissement_sans_contour(d.nom_section) + ".");
  if (!d.repere_brut)
    UTL_02_ECRIRE_PUCE("Attention : en repere non brut le diagramme est atypique.");
  if (d.precontrainte_iso_incluse) {
    UTL_02_ECRIRE_PUCE(*d.precontrainte_iso_incluse ? "Attention : Les efforts du diagramme sont "
                                                      "donnes - precontrainte isostatique incluse."
                                                    : "Attention : Les efforts du diagramme sont "
                                                      "donnes sans la precontrainte isostatique.");
  }
  UTL_02_FIN_PUCE();
}

}  // namespace

std::string KVO_TEXTE_VALEUR_ARRONDIE(double valeur) {
  // Rounded in double: a value beyond the 32-bit integers gets the I10
  // asterisks instead of an overflow.
  const double arrondi = std::round(valeur);
  if (!std::isfinite(arrondi) || std::fabs(arrondi) >= 1e10) return std::string(10, '*');
  return std::string(text::trim(fmt::edit_i(static_cast<std::int64_t>(arrondi), 10)));
}

std::string titre_diagramme(std::string_view nom_section, std::string_view milieu,
                            const PlanInteraction& plan, std::string_view label_situation,
                            std::string_view label_etat_limite, std::string_view libelle_fixe,
                            double valeur_fixe) {
  std::string titre(text::trim_right(nom_section));
  titre.append(milieu)
      .append(plan.libelle_ordonnee)
      .append("/")
      .append(plan.libelle_abscisse)
      .append("-")
      .append(text::trim_right(label_situation))
      .append("-")
      .append(text::trim_right(label_etat_limite))
      .append("-")
      .append(libelle_fixe)
      .append("=")
      .append(KVO_CHAINE_NUMERIQUE_DOUBLE(valeur_fixe));
  return text::fixed(titre, LARGEUR_TITRE);
}

std::string KVO_SOUCHE_DIAGRAMME(std::string_view nom_section, std::string_view milieu,
                                 std::string_view libelle_ordonnee,
                                 std::string_view libelle_abscisse,
                                 std::string_view label_situation,
                                 std::string_view label_etat_limite, std::string_view libelle_fixe,
                                 double valeur_fixe) {
  std::string souche(text::trim_right(nom_section));
  souche.append(milieu)
      .append(text::trim_right(libelle_ordonnee))
      .append("_")
      .append(text::trim_right(libelle_abscisse))
      .append("_")
      .append(text::trim_right(label_situation))
      .append("_")
      .append(text::trim_right(label_etat_limite))
      .append("_")
      .append(text::trim_right(libelle_fixe))
      .append("_")
      .append(KVO_TEXTE_VALEUR_ARRONDIE(valeur_fixe));
  return text::cut(souche, LARGEUR_SOUCHE);
}

CadreGraphe KVO_CADRE_DIAGRAMME(const SvgTable& graphe, std::span<const MarquePlacee> marques,
                                const std::array<double, 2>& demi_croix) {
  // Efforts whose values are not finite cannot be drawn and take no part.
  std::vector<const MarquePlacee*> finies;
  for (const MarquePlacee& m : marques)
    if (std::isfinite(m.x) && std::isfinite(m.y)) finies.push_back(&m);
  CadreGraphe cadre;
  const auto preparer = [&cadre](const SvgTable& points) {
    UTL_04_PREPARATION_GRAPHE_SVG(points, cadre.taille, cadre.bornes_x, cadre.bornes_y, cadre.pas_x,
                                  cadre.pas_y, cadre.format_x, cadre.format_y, false);
  };
  const auto tout_dedans = [&]() {
    const double pixels_x = cadre.taille[0] / (cadre.bornes_x[1] - cadre.bornes_x[0]);
    const double pixels_y = cadre.taille[1] / (cadre.bornes_y[1] - cadre.bornes_y[0]);
    for (const MarquePlacee* m : finies)
      for (const std::array<double, 2>& coin : coins_marque(*m, demi_croix, pixels_x, pixels_y))
        if (!dans_cadre(coin, cadre)) return false;
    return true;
  };
  // The boundary's own frame when every effort fits in it.
  preparer(graphe);
  if (tout_dedans()) return cadre;
  // Otherwise the frame takes in the corners of every effort. The tags'
  // widths in world units depend on the frame's scale, which depends on the
  // tags: each round takes them in at the scale of the round before, until
  // they all fit. A tag is a few tens of pixels of the 800 x 400 image and
  // each round only widens the frame: two or three rounds do.
  SvgTable points(graphe.rows() + 4 * finies.size(), 2);
  for (std::size_t r = 0; r < graphe.rows(); ++r) {
    points(r, 0) = graphe(r, 0);
    points(r, 1) = graphe(r, 1);
  }
  for (std::int32_t tour = 0; tour < NOMBRE_TOURS_CADRE; ++tour) {
    const double pixels_x = cadre.taille[0] / (cadre.bornes_x[1] - cadre.bornes_x[0]);
    const double pixels_y = cadre.taille[1] / (cadre.bornes_y[1] - cadre.bornes_y[0]);
    std::size_t r = graphe.rows();
    for (const MarquePlacee* m : finies)
      for (const std::array<double, 2>& coin : coins_marque(*m, demi_croix, pixels_x, pixels_y)) {
        points(r, 0) = coin[0];
        points(r, 1) = coin[1];
        ++r;
      }
    preparer(points);
    if (tout_dedans()) break;
  }
  return cadre;
}

std::string KVO_TEXTE_RATIO(double ratio) {
  if (!std::isfinite(ratio) || std::fabs(ratio) == PLUS_GRAND || ratio == RATIO_SANS_VALEUR)
    return std::string(NON_RENSEIGNE);
  const std::string court = cellule(KVO_CHAINE_NUMERIQUE_POURCENTAGE(ratio));
  if (court.find('*') == std::string::npos) return court;
  return cellule(fmt::format("(F14.1,A)", {100.0 * ratio, std::string_view("%")}));
}

std::string KVO_TEXTE_MARGE(double marge) {
  if (!std::isfinite(marge) || std::fabs(marge) == PLUS_GRAND) return std::string(NON_RENSEIGNE);
  return cellule(KVO_CHAINE_NUMERIQUE_DOUBLE(marge));
}

void KVO_ECRIRE_POINTS_DIAGRAMME(const PlanInteraction& plan, const DiagramTable& xy,
                                 std::string_view titre) {
  UTL_02_DEBUT_DETAILS("Coordonnées des points du diagramme d'interaction",
                       {.classe = "details_interact"});
  Grid<std::string> valeurs(xy.colonnes() + 1, 2);
  valeurs(1, 1) = plan.libelle_abscisse;
  valeurs(1, 2) = plan.libelle_ordonnee;
  // A coordinate within the noise of the diagram's extent along its axis is 0.
  double etendue[2] = {0.0, 0.0};
  for (std::int32_t k = 0; k < xy.colonnes(); ++k)
    for (std::int32_t a = 0; a < 2; ++a)
      if (std::isfinite(xy(a, k))) etendue[a] = std::max(etendue[a], std::abs(xy(a, k)));
  for (std::int32_t k = 0; k < xy.colonnes(); ++k) {
    valeurs(k + 2, 1) = KVO_CHAINE_NUMERIQUE_DOUBLE(fmt::without_noise(xy(0, k), etendue[0]));
    valeurs(k + 2, 2) = KVO_CHAINE_NUMERIQUE_DOUBLE(fmt::without_noise(xy(1, k), etendue[1]));
  }
  UTL_01_TYPE_TABLEAU points;
  UTL_01_SET_TABLEAU(points, &valeurs, titre);
  UTL_02_ECRIRE_TABLEAU(points);
  UTL_02_FIN_DETAILS_HTML();
}

void ecrire_diagramme_interaction(const DiagrammeInteraction& d, bool& erreur) {
  const std::string titre =
      titre_diagramme(d.nom_section, "- Diagramme:", d.plan, d.label_situation, d.label_etat_limite,
                      d.composante, d.valeur_fixe);
  UTL_02_ECRIRE_TITRE(titre, 3);
  const ProtocolContext& protocole = protocol();
  const std::optional<DrawingFile> dessin =
      open_drawing_file({protocole.GLO_CHEMIN_SVG, protocole.GLO_CHEMIN_SVG_RELATIF}, nom_dessin(d),
                        std::nullopt, erreur);
  if (dessin) {
    std::vector<std::string> non_nommes;
    const std::array<std::int32_t, 2> taille = dessiner_diagramme(d, titre, non_nommes);
    const std::string omises =
        svg_omitted_graduations_line("Dessin", d.plan.libelle_abscisse, d.plan.libelle_ordonnee, true);
    UTL_02_ECRIRE_INCLUSION_OBJET_HTML(dessin->note_path, std::make_pair(taille[0], taille[1]));
    UTL_04_FINALISER_SVG();
    units().close(UNIT_DRAWING);
    if (!non_nommes.empty()) UTL_02_ECRIRE_TEXTE(ligne_non_nommes(non_nommes));
    if (!omises.empty()) UTL_02_ECRIRE_TEXTE(omises);
  }
  ecrire_avertissements(d);
  // Without efforts there is no legend to write.
  if (d.efforts) {
    const Grid<std::string> legende = tableau_legende(d, *d.efforts);
    UTL_01_TYPE_TABLEAU tableau;
    UTL_01_SET_TABLEAU(tableau, &legende, "Légende diagramme");
    UTL_02_ECRIRE_TABLEAU(tableau);
  }
  KVO_ECRIRE_POINTS_DIAGRAMME(d.plan, d.xy, titre);
}

}  // namespace kvo
