#include "report/svg_axes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/format.h"
#include "core/text.h"
#include "report/svg_arrows.h"
#include "report/svg_colours.h"
#include "report/svg_internal.h"
#include "report/svg_lines.h"
#include "report/svg_state.h"
#include "report/svg_text.h"

namespace kvo {

namespace {

constexpr Colour COULEUR_GRILLE{180, 180, 180};
constexpr double LARGEUR_GRILLE = 0.5;
constexpr Colour COULEUR_AXE{50, 50, 50};
constexpr double LARGEUR_AXE = 1.5;
// Ticks stop short of the bounds by this factor (0.9 in single precision).
const double FACTEUR_BORNE = double(0.9f);
// Share of dx by which the x labels are lifted (0.2 in single precision).
const double FACTEUR_DECALAGE = double(0.2f);
// Most lines a step may give on one side of the origin: beyond it the step
// is taken as unusable, as the ticks would merge into a solid bar. A zone
// placed kilometres away would otherwise fill the drawing with tens of
// thousands of labelled ticks (megabytes of drawing) or make the loops run
// without end.
constexpr double NB_MAX_PAS = 1000.0;
// Places tried down the y axis for its caption.
constexpr int NB_ESSAIS_LEGENDE = 4;
// Places tried along the axis's top, on each side, for the y axis's caption.
constexpr int NB_RECULS_LEGENDE = 6;

// True when the grid and tick loops of an axis can run with this step: a
// positive finite step over finite bounds, with a bounded number of lines.
bool pas_utilisable(double pas, double borne_min, double borne_max) {
  if (!(pas > 0.0) || !std::isfinite(pas) || !std::isfinite(borne_min) || !std::isfinite(borne_max)) return false;
  return std::max(std::fabs(borne_min), std::fabs(borne_max)) / pas <= NB_MAX_PAS;
}

// Most page pixels from its tick to the start of an x label along it.
constexpr double ECART_MAX_GRADUATION = 16.0;
// Least page pixels between two ticks, and most ticks an axis holds: a
// closer or longer run of graduations reads as a bar, not as a scale.
constexpr double ECART_MIN_REPERES = 12.0;
constexpr double NB_MAX_REPERES = 20.0;

std::vector<double> valeurs_etendue(double pas, double borne_min, double borne_max);

// Least values an axis carries where its room allows them: its two ends
// and one between are the least that reads as a scale.
constexpr std::size_t NB_MIN_VALEURS = 3;

// The 1-2-5 step just below the step given (5, 2 or 1 times a power of
// ten, in the axis's own unit): 1 gives 0.5, 0.5 gives 0.2, 0.3 gives 0.2.
double pas_inferieur(double pas) {
  const double decade = std::floor(std::log10(pas));
  for (int k = 0; k < 2; ++k)
    for (const double f : {5.0, 2.0, 1.0}) {
      const double e = decade - k;
      // A decade below one is divided by, so that 0.05 is the double
      // nearest to 0.05 rather than 5 times that nearest to 0.01.
      const double p = e >= 0.0 ? f * std::pow(10.0, e) : f / std::pow(10.0, -e);
      if (p < pas * (1.0 - 1e-12)) return p;
    }
  return pas / 10.0;
}

}  // namespace

double svg_axis_step(double pas, double borne_min, double borne_max, double pixels_par_unite, double ecart_min,
                     bool resserrer) {
  if (!(pas > 0.0) || !std::isfinite(pas) || !std::isfinite(borne_min) || !std::isfinite(borne_max)) return pas;
  const double etendue = std::fabs(borne_max - borne_min);
  const double ppu = std::fabs(pixels_par_unite);
  const bool a_des_pixels = ppu > 0.0 && std::isfinite(ppu);
  // Ticks that stand closer than ECART_MIN_REPERES read as a bar; those
  // added by narrowing stand a label's line apart besides, so that each
  // label has its own room at its tick.
  const double ecart = std::max(ECART_MIN_REPERES, std::isfinite(ecart_min) ? ecart_min : 0.0);
  const auto lisible_a = [&](double p, double e) {
    return (!a_des_pixels || p * ppu >= e) && etendue / p <= NB_MAX_REPERES;
  };
  const auto lisible = [&](double p) { return lisible_a(p, ECART_MIN_REPERES); };
  const auto nombre = [&](double p) { return valeurs_etendue(p, borne_min, borne_max).size(); };
  if (!lisible(pas)) {
    // Too many or too close: widened to the least of the frame's step
    // times 1, 2 or 5 times a power of ten that reads.
    for (double puissance = 1.0; std::isfinite(puissance * pas); puissance *= 10.0)
      for (const double f : {1.0, 2.0, 5.0})
        if (lisible(f * puissance * pas)) return f * puissance * pas;
    return pas;
  }
  if (!resserrer || !pas_utilisable(pas, borne_min, borne_max)) return pas;
  std::size_t n = nombre(pas);
  if (n >= NB_MIN_VALEURS) return pas;
  // Too few values (a section of a few decimetres graduated by the frame's
  // metre): narrowed down the 1-2-5 series while the ticks still stand a
  // label apart, to the first step that gives three values, else to the
  // one that gives the most.
  double retenu = pas;
  double p = pas;
  for (int k = 0; k < 60; ++k) {
    p = pas_inferieur(p);
    if (!(p > 0.0) || !lisible_a(p, ecart) || !pas_utilisable(p, borne_min, borne_max)) break;
    const std::size_t m = nombre(p);
    if (m > n) {
      retenu = p;
      n = m;
    }
    if (m >= NB_MIN_VALEURS) break;
  }
  return retenu;
}

namespace {

// The label of a tick: the value in the axis's format, without blanks. A
// frame never set up has blank formats: its labels take "(F8.1)".
std::string etiquette(double valeur, const std::string& format) {
  std::string_view f = text::trim(format);
  if (f.empty()) f = "(F8.1)";
  return std::string(text::trim(fmt::format_real(f, valeur)));
}

// True when every label of the values in the format reads as its own
// value: within half a step of it (so never as a neighbour's) and unlike
// its neighbours' labels.
bool etiquettes_fideles(const std::vector<double>& valeurs, double pas, const std::string& format) {
  std::vector<std::string> textes;
  for (const double v : valeurs) {
    std::string t = etiquette(v, format);
    char* fin = nullptr;
    const double lu = std::strtod(t.c_str(), &fin);
    if (fin == t.c_str() || *fin != '\0' || !(std::fabs(lu - v) < 0.5 * pas)) return false;
    textes.push_back(std::move(t));
  }
  std::sort(textes.begin(), textes.end());
  return std::adjacent_find(textes.begin(), textes.end()) == textes.end();
}

// The format of an axis's labels: the frame's (F, E or G, "(F8.1)" where
// blank), given as many more decimals as make each label read as its
// tick's value, the field widened by as many: a section graduated every
// 0.05 m writes 0.05, 0.10, 0.15 where "(F8.1)" would write 0.1 twice. A
// format of another kind, or one no decimals make faithful, is kept.
std::string format_etiquettes(const std::string& format, const std::vector<double>& valeurs, double pas) {
  const std::string_view f = text::trim(format).empty() ? std::string_view("(F8.1)") : text::trim(format);
  if (valeurs.empty() || etiquettes_fideles(valeurs, pas, format)) return format;
  // "(Xw.d)": its letter, width and decimals.
  const std::size_t lettre = f.find_first_of("FEGfeg");
  const std::size_t point = f.find('.', lettre == std::string_view::npos ? 0 : lettre);
  if (lettre == std::string_view::npos || point == std::string_view::npos || f.back() != ')') return format;
  const std::string largeur(f.substr(lettre + 1, point - lettre - 1));
  const std::string decimales(f.substr(point + 1, f.size() - point - 2));
  if (largeur.empty() || decimales.empty() ||
      largeur.find_first_not_of("0123456789") != std::string::npos ||
      decimales.find_first_not_of("0123456789") != std::string::npos || largeur.size() > 3 || decimales.size() > 3)
    return format;
  const int w = std::stoi(largeur), d = std::stoi(decimales);
  const std::string tete(f.substr(0, lettre + 1));
  for (int plus = 1; plus <= 8; ++plus) {
    const std::string essai = tete + std::to_string(w + plus) + "." + std::to_string(d + plus) + ")";
    if (etiquettes_fideles(valeurs, pas, essai)) return essai;
  }
  return format;
}

// Whether the axes drawn now are a section's (UTL_04_AFFICHER_AXES_SECTION_SVG):
// their frame's step is the metre, narrowed where it gives too few values.
// A graph's frame steps by about a fifteenth of its range and is only
// widened.
bool axes_de_section = false;

// The least gap between two ticks of an axis whose labels are in this
// font: a label's line (turned on the x axis, flat on the y axis: its
// height either way) and its outline on both sides, a pixel to spare.
double ecart_etiquettes(std::optional<std::string_view> taille_police) {
  return (SVG_TEXT_ASCENT_EM + SVG_TEXT_DESCENT_EM) * svg_font_size_px(taille_police) + 2.0 * SVG_TEXT_OUTLINE_PX +
         1.0;
}

// Calls the tick function at every step of the axis from the origin within
// the frame (below 0.9 of each bound), then, on a range that holds no such
// step (a diagram lying away from its axis within one step), at its two
// bounds, so that the axis still reads.
std::vector<double> valeurs_etendue(double pas, double borne_min, double borne_max) {
  const auto dans = [&](double v) { return v >= borne_min && v <= borne_max; };
  std::vector<double> valeurs;
  for (double v = pas; v < FACTEUR_BORNE * borne_max; v += pas)
    if (dans(v)) valeurs.push_back(v);
  for (double v = -pas; v > FACTEUR_BORNE * borne_min; v -= pas)
    if (dans(v)) valeurs.push_back(v);
  if (valeurs.empty() && borne_max > borne_min && (borne_min > 0.0 || borne_max < 0.0)) {
    valeurs.push_back(borne_min);
    valeurs.push_back(borne_max);
    // And one between, so that the scale reads from its labels alone.
    valeurs.push_back(0.5 * (borne_min + borne_max));
  }
  return valeurs;
}

// The values of an axis's ticks where its step can be used, else none.
std::vector<double> valeurs_axe(double pas, double borne_min, double borne_max) {
  return pas_utilisable(pas, borne_min, borne_max) ? valeurs_etendue(pas, borne_min, borne_max) : std::vector<double>{};
}

// The ticks of an axis in the order their labels are placed: those nearest
// (along the axis, in page pixels) to the marks of the efforts first, so
// that the graduations where the efforts lie are kept before the others;
// without marks, in the order of the steps.
// The distance along the axis, in page pixels, from the tick at the value
// to the nearest mark of an effort; infinite without marks.
double distance_marques(double v, bool axe_x) {
  const double p = axe_x ? LOC_X_GLOB(v) : LOC_Y_GLOB(v);
  double d = std::numeric_limits<double>::infinity();
  for (const SvgTextBox& m : UTL_04_ETAT_DESSIN().marques_placees) {
    const double lo = axe_x ? m.x0 : m.y0, hi = axe_x ? m.x1 : m.y1;
    d = std::min(d, p < lo ? lo - p : (p > hi ? p - hi : 0.0));
  }
  return d;
}

// A graduation stands at its tick or is left out, never among the other
// axis's labels.
SvgPlaceRule regle_graduation(double distance, bool axe_x, const SvgAxisTick& repere) {
  SvgPlaceRule r;
  r.repere = repere;
  r.obligatoire = false;
  r.a_sa_place = true;
  r.distance_marques = distance;
  r.graduation_x = axe_x;
  r.graduation_y = !axe_x;
  return r;
}

// Among the efforts' marks, the axis's two end graduations come first, so
// that the axis keeps its extent: the others then take the places left,
// those nearest to the marks first. Without marks, the steps out from the
// origin end with them.
std::vector<double> valeurs_ordonnees(std::vector<double> valeurs, bool axe_x) {
  if (valeurs.size() < 2 || UTL_04_ETAT_DESSIN().marques_placees.empty()) return valeurs;
  const auto [plus_petite, plus_grande] = std::minmax_element(valeurs.begin(), valeurs.end());
  const double bouts[2] = {*plus_petite, *plus_grande};
  std::vector<std::pair<double, double>> ordre;
  for (const double v : valeurs)
    if (v != bouts[0] && v != bouts[1]) ordre.emplace_back(distance_marques(v, axe_x), v);
  std::stable_sort(ordre.begin(), ordre.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<double> rangees = {bouts[0], bouts[1]};
  for (const auto& o : ordre) rangees.push_back(o.second);
  return rangees;
}

std::vector<double> valeurs_ordonnees(double pas, double borne_min, double borne_max, bool axe_x) {
  return valeurs_ordonnees(valeurs_etendue(pas, borne_min, borne_max), axe_x);
}

// A graduation left out is kept in the drawing state, for the drawing's
// writer to say under it: every one whose tick is drawn (tique), and an
// end's whose tick is not drawn where it lies among the efforts' marks
// along its axis (the axis then ends at the next tick in, read whole).
void noter_omise(bool axe_x, double valeur, const std::string& texte, double distance, bool tique) {
  if (tique || distance <= 0.0) UTL_04_ETAT_DESSIN().graduations_omises.push_back({axe_x, valeur, texte});
}

// A tick's graduation as the chooser places it: its text, its places and
// its rule.
struct Graduation {
  std::string texte;
  std::vector<SvgPlace> places;
  SvgPlaceRule regle;
};

// Each value's graduation of an axis, prepared once and kept for the axis:
// its text, places and rule depend only on the value, the frame and the
// efforts' marks, none of which changes while the axis is drawn (its
// labels and ticks record texts and lines, never marks), so that keeping
// the ends and placing the labels share one preparation. The graduations
// kept stay where they are while others are added.
template <class Preparer>
class GraduationsPreparees {
 public:
  explicit GraduationsPreparees(Preparer preparer) : preparer_(std::move(preparer)) {}
  const std::optional<Graduation>& operator()(double v) {
    for (const auto& [valeur, graduation] : preparees_)
      if (valeur == v) return graduation;
    return preparees_.emplace_back(v, preparer_(v)).second;
  }

 private:
  Preparer preparer_;
  std::deque<std::pair<double, std::optional<Graduation>>> preparees_;
};

// The places along a tick's line, after its usual ones: the label's stretch
// of the line (the length of the label) at every pixel from which the
// label still reads as its tick's (within SVG_GRADUATION_REACH of the axis
// line) and clear of the axis line and its tick (demi: the tick's half
// length), on either side, those nearest to the axis line first, so that a
// label whose usual places are taken (by a mark, a principal axis or its
// letter, a caption) still stands at its tick where the line has room for
// it. For an x label (turned) the stretch runs along the page's y, for a y
// label (flat) along its x, at each of the base lines given. place(start, base, the other way)
// gives the place whose label covers [start, start + length]; a turned
// label covers it either way (read down from its start or up from its end).
template <class Place>
void ajouter_places_le_long(std::vector<SvgPlace>& places, double axe, double demi, double longueur,
                            const std::vector<double>& bases, bool tourne, Place place) {
  const double debut = std::floor(axe - SVG_GRADUATION_REACH - longueur);
  const double fin = std::ceil(axe + SVG_GRADUATION_REACH);
  if (!std::isfinite(debut) || !std::isfinite(fin) || !std::isfinite(demi) || !(fin > debut)) return;
  // (distance to the axis line, start), before the axis line (distances
  // falling as the start rises) and past it (distances rising with it).
  std::vector<std::pair<double, double>> avant, apres;
  for (double a = debut; a <= fin; a += 1.0) {
    if (a < axe + demi && a + longueur > axe - demi) continue;
    if (a > axe)
      apres.emplace_back(a - axe, a);
    else
      avant.emplace_back(axe - a - longueur, a);
  }
  places.reserve(places.size() + (avant.size() + apres.size()) * bases.size() * (tourne ? 2 : 1));
  const auto ajouter = [&](double a) {
    for (const double base : bases) {
      places.push_back(place(a, base, false));
      if (tourne) places.push_back(place(a, base, true));
    }
  };
  // The two runs merged nearest first; at equal distances, in the order of
  // the starts (those before the axis line first, and within a run, the
  // lower start first).
  std::size_t fin_avant = avant.size(), i = 0;
  while (fin_avant > 0 || i < apres.size()) {
    if (fin_avant > 0 && (i == apres.size() || avant[fin_avant - 1].first <= apres[i].first)) {
      std::size_t debut_groupe = fin_avant - 1;
      while (debut_groupe > 0 && avant[debut_groupe - 1].first == avant[fin_avant - 1].first) --debut_groupe;
      for (std::size_t k = debut_groupe; k < fin_avant; ++k) ajouter(avant[k].second);
      fin_avant = debut_groupe;
    } else {
      ajouter(apres[i++].second);
    }
  }
}

// The ticks an axis draws, in the order their labels are placed, and its
// two ends' kept places. An end tick whose label has no free place at it
// (another axis's labels, marks or texts over every place along its line)
// is not drawn: it would end the axis without a graduation, the scale's
// extent then unread; the next tick in ends the axis, and so on. Each end
// found keeps its label's place (recorded as kept, before every other
// graduation), so that no label of the axis takes it; the end frees it
// when it is placed. The ticks left out are told as the graduations the
// axis leaves out.
struct GraduationsAxe {
  std::vector<double> valeurs;
  std::vector<std::pair<double, std::size_t>> bouts;  // value, rank of its kept place
};

template <class Preparer>
GraduationsAxe garder_les_bouts(const std::vector<double>& valeurs, bool axe_x, Preparer& preparer,
                               std::optional<std::string_view> taille_police,
                               std::optional<std::string_view> graisse_police) {
  GraduationsAxe g;
  std::vector<double> triees = valeurs;
  std::sort(triees.begin(), triees.end());
  SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  st.distances_reservees.resize(st.places_reservees.size(), std::numeric_limits<double>::infinity());
  std::vector<double> omises;
  const auto trouver = [&](double v) {
    const std::optional<Graduation>& gr = preparer(v);
    if (!gr) return false;
    const auto place = svg_free_place({{gr->texte, std::nullopt}}, 0.0, gr->places, gr->regle, taille_police,
                                      graisse_police);
    if (!place) {
      noter_omise(axe_x, v, gr->texte, *gr->regle.distance_marques, false);
      return false;
    }
    // Kept before every other graduation, whatever its distance to the
    // marks.
    for (const SvgTextBox& b : place->second) {
      g.bouts.emplace_back(v, st.places_reservees.size());
      st.places_reservees.push_back(b);
      st.distances_reservees.push_back(-std::numeric_limits<double>::infinity());
    }
    return true;
  };
  std::size_t bas = 0, haut = triees.size();
  while (bas < haut && !trouver(triees[bas])) omises.push_back(triees[bas++]);
  while (haut > bas + 1 && !trouver(triees[haut - 1])) omises.push_back(triees[--haut]);
  for (const double v : valeurs)
    if (std::find(omises.begin(), omises.end(), v) == omises.end()) g.valeurs.push_back(v);
  g.valeurs = valeurs_ordonnees(std::move(g.valeurs), axe_x);
  return g;
}

// Drops the kept places of the ends (those from the rank given on).
void oublier_bouts(std::size_t depuis) {
  SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  if (st.places_reservees.size() > depuis) st.places_reservees.resize(depuis);
  if (st.distances_reservees.size() > depuis) st.distances_reservees.resize(depuis);
}

// Draws the axis's ticks (trait) and places their labels in their order.
// An end's label takes its kept place, freed for it. Another label goes to
// the place it would take were the ends' places not kept; where that place
// is an end's kept place, the end keeps another of its places where one is
// free beside the label there (the end outranks it: where none is, the
// label goes elsewhere or is left out). Returns how many labels it wrote.
template <class Preparer, class Trait>
std::size_t placer_graduations(const GraduationsAxe& g, bool axe_x, Preparer& preparer, Trait trait,
                        std::optional<std::string_view> taille_police,
                        std::optional<std::string_view> graisse_police) {
  SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  constexpr SvgTextBox LIBRE{0.0, 0.0, 0.0, 0.0};
  const auto est_un_bout = [&g](double v) {
    return std::any_of(g.bouts.begin(), g.bouts.end(), [v](const auto& b) { return b.first == v; });
  };
  // The ends not placed yet: once both are, the other labels are placed
  // as they come.
  std::size_t bouts_a_placer = g.bouts.size();
  std::size_t ecrites = 0;
  for (const double v : g.valeurs) {
    const std::optional<Graduation>& gr = preparer(v);
    if (!gr) continue;
    const std::vector<SvgLine> lignes{{gr->texte, std::nullopt}};
    if (est_un_bout(v)) {
      for (const auto& [valeur, rang] : g.bouts)
        if (valeur == v) {
          st.places_reservees[rang] = LIBRE;
          --bouts_a_placer;
        }
    } else if (bouts_a_placer > 0) {
      std::vector<SvgTextBox> gardees;
      for (const auto& b : g.bouts) {
        gardees.push_back(st.places_reservees[b.second]);
        st.places_reservees[b.second] = LIBRE;
      }
      const auto sienne = svg_free_place(lignes, 0.0, gr->places, gr->regle, taille_police, graisse_police);
      for (std::size_t k = 0; k < g.bouts.size(); ++k) st.places_reservees[g.bouts[k].second] = gardees[k];
      for (std::size_t k = 0; sienne && k < g.bouts.size(); ++k) {
        const auto& [bout, rang] = g.bouts[k];
        const SvgTextBox gardee = st.places_reservees[rang];
        if (!std::any_of(sienne->second.begin(), sienne->second.end(),
                         [&gardee](const SvgTextBox& b) { return svg_boxes_cross(b, gardee); }))
          continue;
        // The end's other places, the label's place kept for it.
        const std::optional<Graduation>& gb = preparer(bout);
        if (!gb) continue;
        const std::size_t n = st.places_reservees.size();
        for (const SvgTextBox& b : sienne->second) {
          st.places_reservees.push_back(b);
          st.distances_reservees.push_back(-std::numeric_limits<double>::infinity());
        }
        st.places_reservees[rang] = LIBRE;
        const auto autre = svg_free_place({{gb->texte, std::nullopt}}, 0.0, gb->places, gb->regle, taille_police,
                                          graisse_police);
        oublier_bouts(n);
        st.places_reservees[rang] = autre ? autre->second.front() : gardee;
      }
    }
    trait(v);
    if (svg_place_block(lignes, 0.0, gr->places, gr->regle, taille_police, graisse_police))
      ++ecrites;
    else
      noter_omise(axe_x, v, gr->texte, *gr->regle.distance_marques, true);
  }
  return ecrites;
}

// Most finer steps of the 1-2-5 series an axis left with too few labels
// tries, and most ticks it tries at one step.
constexpr int NB_PAS_COMPLEMENT = 12;
constexpr double NB_MAX_COMPLEMENTS = 200.0;

// An axis whose own step leaves fewer than NB_MIN_VALEURS labels written
// (its ticks under the efforts' marks, a thin-walled section's centres and
// arrows, its points; a range within one step away from the origin) tries
// the ticks of the finer steps of the 1-2-5 series (0.02 gives 0.01, 0.005,
// 0.002, ...) while they stand at least a label's line (ecart pixels)
// apart: those of one step before the next one's, each step's from the
// axis's ends inwards, every multiple of the step within the frame. A tick
// that stands ecart pixels from every tick drawn and whose label has a
// free place at it is drawn with its label, until the axis writes
// NB_MIN_VALEURS of them. A tick whose label has no place is not drawn:
// the axis's own ticks left out are said, as ever, and these never stood.
// reformater(p) sets the labels' format for the step p before its ticks
// are prepared (a finer step may need one more decimal).
template <class Preparer, class Trait, class Reformater>
void completer_graduations(bool axe_x, std::size_t ecrites, std::vector<double> reperes, double pas, double borne_min,
                           double borne_max, double pixels_par_unite, double ecart, Preparer& preparer, Trait trait,
                           Reformater reformater, std::optional<std::string_view> taille_police,
                           std::optional<std::string_view> graisse_police) {
  if (ecrites >= NB_MIN_VALEURS) return;
  const double ppu = std::fabs(pixels_par_unite);
  if (!(ppu > 0.0) || !std::isfinite(ppu) || !(borne_max > borne_min)) return;
  const double milieu = 0.5 * (borne_min + borne_max);
  double p = pas;
  for (int k = 0; k < NB_PAS_COMPLEMENT && ecrites < NB_MIN_VALEURS; ++k) {
    p = pas_inferieur(p);
    if (!(p > 0.0) || p * ppu < ecart || !pas_utilisable(p, borne_min, borne_max)) return;
    const double premier = std::floor(borne_min / p) + 1.0, dernier = std::ceil(borne_max / p) - 1.0;
    if (dernier - premier > NB_MAX_COMPLEMENTS) return;
    std::vector<double> valeurs;
    for (double n = premier; n <= dernier; n += 1.0)
      if (n != 0.0) valeurs.push_back(n * p);
    std::stable_sort(valeurs.begin(), valeurs.end(),
                     [milieu](double a, double b) { return std::fabs(a - milieu) > std::fabs(b - milieu); });
    if (valeurs.empty()) continue;
    reformater(p);
    for (const double v : valeurs) {
      if (ecrites >= NB_MIN_VALEURS) return;
      if (std::any_of(reperes.begin(), reperes.end(),
                      [&](double r) { return std::fabs(r - v) * ppu < ecart; }))
        continue;
      const std::optional<Graduation>& gr = preparer(v);
      if (!gr) continue;
      const std::vector<SvgLine> lignes{{gr->texte, std::nullopt}};
      const auto libre = svg_free_place(lignes, 0.0, gr->places, gr->regle, taille_police, graisse_police);
      if (!libre) continue;
      trait(v);
      reperes.push_back(v);
      if (svg_place_block(lignes, 0.0, {gr->places[libre->first]}, gr->regle, taille_police, graisse_police))
        ++ecrites;
      else
        noter_omise(axe_x, v, gr->texte, *gr->regle.distance_marques, true);
    }
  }
}

// How many of the values' graduations find a free place, each taking the
// first free one of its places in the values' order as the axis would
// place them: nothing is written, and the drawing's kept places are left
// as they were.
template <class Preparer>
std::size_t graduations_placees(const std::vector<double>& valeurs, Preparer& preparer,
                                std::optional<std::string_view> taille_police,
                                std::optional<std::string_view> graisse_police) {
  SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  const std::size_t gardees = st.places_reservees.size();
  st.distances_reservees.resize(gardees, std::numeric_limits<double>::infinity());
  std::size_t n = 0;
  for (const double v : valeurs) {
    const std::optional<Graduation>& gr = preparer(v);
    if (!gr) continue;
    const auto place =
        svg_free_place({{gr->texte, std::nullopt}}, 0.0, gr->places, gr->regle, taille_police, graisse_police);
    if (!place) continue;
    ++n;
    for (const SvgTextBox& b : place->second) {
      st.places_reservees.push_back(b);
      st.distances_reservees.push_back(-std::numeric_limits<double>::infinity());
    }
  }
  st.places_reservees.resize(gardees);
  st.distances_reservees.resize(gardees);
  return n;
}

}  // namespace

void UTL_04_AFFICHER_GRILLE_SVG() {
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  const double xmin = st.GLB_BORNES_X[0], xmax = st.GLB_BORNES_X[1];
  const double ymin = st.GLB_BORNES_Y[0], ymax = st.GLB_BORNES_Y[1];
  const double px = st.GLB_PAS_X, py = st.GLB_PAS_Y;
  if (pas_utilisable(px, xmin, xmax)) {
    for (double x = px; x <= xmax; x += px)
      UTL_04_CREER_LIGNE_SVG({x, ymin}, {x, ymax}, COULEUR_GRILLE, LARGEUR_GRILLE);
    for (double x = -px; x >= xmin; x -= px)
      UTL_04_CREER_LIGNE_SVG({x, ymin}, {x, ymax}, COULEUR_GRILLE, LARGEUR_GRILLE);
  }
  if (pas_utilisable(py, ymin, ymax)) {
    for (double y = py; y <= ymax; y += py)
      UTL_04_CREER_LIGNE_SVG({xmin, y}, {xmax, y}, COULEUR_GRILLE, LARGEUR_GRILLE);
    for (double y = -py; y >= ymin; y -= py)
      UTL_04_CREER_LIGNE_SVG({xmin, y}, {xmax, y}, COULEUR_GRILLE, LARGEUR_GRILLE);
  }
}

void UTL_04_AFFICHER_AXEX_SVG(std::optional<std::string_view> libelle, std::optional<std::string_view> taille_police,
                              std::optional<std::string_view> graisse_police) {
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  const double xmin = st.GLB_BORNES_X[0], xmax = st.GLB_BORNES_X[1];
  const double ymin = st.GLB_BORNES_Y[0], ymax = st.GLB_BORNES_Y[1];
  const double px = svg_axis_step(st.GLB_PAS_X, xmin, xmax, svg_pixels_per_unit()[0], ecart_etiquettes(taille_police),
                                    axes_de_section);
  const double dx = (xmax - xmin) / 100.0;
  const double dy = (ymax - ymin) / 100.0;
  const SvgPoint decalage{2.0 * dx, -FACTEUR_DECALAGE * dx};
  // The labels' offset in the drawing's own pixels, both components from
  // the x axis's scale: along a label turned a quarter, and across it, where
  // the y axis's scale would set a slender section's labels a step off.
  const double dx_page = std::fabs(LOC_DISTX_GLOB(dx));
  // Along the label, 2 dx, at most ECART_MAX_GRADUATION: a wide drawing's
  // labels would otherwise start more than SVG_GRADUATION_REACH from their
  // axis.
  const SvgPoint decalage_page{std::min(2.0 * dx_page, ECART_MAX_GRADUATION), -FACTEUR_DECALAGE * dx_page};
  std::string format = format_etiquettes(st.GLB_FORMAT_X, valeurs_axe(px, xmin, xmax), px);

  UTL_04_CREER_LIGNE_SVG({xmin, 0.0}, {xmax, 0.0}, COULEUR_AXE, LARGEUR_AXE);
  const bool graduer = pas_utilisable(px, xmin, xmax);
  // A label runs down from its tick; where the image has no room for it
  // below the axis (an axis near the bottom), it runs up from above the
  // tick instead, so that it stays whole inside the drawing.
  const double bas_image = st.GLB_TAILLE_IMAGE[1] + 10.0;
  const double taille_px = svg_font_size_px(taille_police);
  const bool gras = svg_bold(graisse_police);
  std::optional<std::string> legende;
  if (libelle)
    legende = std::string(*libelle);
  else if (!text::trim(st.GLB_LIBELLE_X).empty())
    legende = st.GLB_LIBELLE_X;
  // The labels and the caption stand by the axis, or by the frame's nearer
  // edge where the axis lies off the frame (a diagram away from its axes):
  // anchors far off the page could not even be written.
  const double y_axe = std::clamp(0.0, std::min(ymin, ymax), std::max(ymin, ymax));
  // Only the ticks within the frame get a label, turned a quarter at its
  // tick: running down from below the axis, else up from above it, else
  // the other way on either side; a label with no free place there is left
  // out, never moved along the axis. The ticks stand on the axis, or on the
  // frame's nearer edge with their labels where the axis lies off the
  // frame.
  const auto places_graduation = [&](double x, const std::string& texte) {
    const SvgPoint dessus = svg_page_point({x, y_axe + dy});
    const double largeur = svg_text_width(texte, taille_px, gras);
    const double fin_en_bas = dessus.y + decalage_page.x + largeur;
    const SvgPlace vers_le_bas{dessus, decalage_page, true, 90};
    const SvgPlace vers_le_haut{dessus, decalage_page, true, -90};
    // The same stretches of the tick's line read the other way: a label
    // turned the other way lies on the tick's other side, where a
    // neighbour may have left room.
    const SvgPoint sous_le_bas{dessus.x, dessus.y + decalage_page.x + largeur};
    const SvgPoint sur_le_haut{dessus.x, dessus.y - decalage_page.x - largeur};
    const SvgPlace bas_vers_le_haut{sous_le_bas, {0.0, decalage_page.y}, true, -90};
    const SvgPlace haut_vers_le_bas{sur_le_haut, {0.0, decalage_page.y}, true, 90};
    std::vector<SvgPlace> places =
        fin_en_bas <= bas_image
            ? std::vector<SvgPlace>{vers_le_bas, vers_le_haut, bas_vers_le_haut, haut_vers_le_bas}
            : std::vector<SvgPlace>{vers_le_haut, vers_le_bas, haut_vers_le_bas, bas_vers_le_haut};
    // Where an effort's mark stands on the tick's line by the axis, just
    // past the mark, either way turned, while the label still starts within
    // its length of the axis: it reads at its tick, along its grid line.
    const double y_page = svg_page_point({x, y_axe}).y;
    const double demi = SVG_TEXT_ASCENT_EM * taille_px - decalage_page.y + SVG_TEXT_OUTLINE_PX;
    for (const SvgTextBox& m : UTL_04_ETAT_DESSIN().marques_placees) {
      if (m.x1 < dessus.x - demi || m.x0 > dessus.x + demi) continue;
      const double haut = m.y0 - 1.0, bas = m.y1 + 1.0;
      if (haut < y_page && y_page - haut <= largeur) {
        places.push_back({{dessus.x, haut}, {0.0, decalage_page.y}, true, -90});
        places.push_back({{dessus.x, haut - largeur}, {0.0, decalage_page.y}, true, 90});
      }
      if (bas > y_page && bas - y_page <= largeur) {
        places.push_back({{dessus.x, bas}, {0.0, decalage_page.y}, true, 90});
        places.push_back({{dessus.x, bas + largeur}, {0.0, decalage_page.y}, true, -90});
      }
    }
    // Then anywhere along the tick's line within reach of the axis line.
    ajouter_places_le_long(places, y_page, std::fabs(LOC_DISTY_GLOB(dy)), largeur, {0.0}, true, [&](double a, double, bool autre) {
      return autre ? SvgPlace{{dessus.x, a + largeur}, {0.0, decalage_page.y}, true, -90}
                   : SvgPlace{{dessus.x, a}, {0.0, decalage_page.y}, true, 90};
    });
    return places;
  };
  // The graduations of the axis turned one way (90: read down, -90: read
  // up), each with its places so turned only: the labels of one axis read
  // one way.
  const auto graduations_tournees = [&](std::int32_t rotation) {
    return GraduationsPreparees([&, rotation](double x) -> std::optional<Graduation> {
      const std::string texte = etiquette(x, format);
      std::vector<SvgPlace> places = places_graduation(x, texte);
      std::erase_if(places, [rotation](const SvgPlace& p) { return p.rotation != rotation; });
      return Graduation{texte, std::move(places),
                        regle_graduation(distance_marques(x, true), true,
                                         {true, svg_page_point({x, y_axe}).y, svg_page_point({x, y_axe}).x, x})};
    });
  };
  // Read down where the image has room below the axis for every label, else
  // read up; the other way where that way writes more of them (each label
  // at the first of its places free in the labels' order).
  // The graduations prepared for the simulation of the way kept serve the
  // axis: each value's places are made once.
  std::optional<decltype(graduations_tournees(90))> tournees;
  std::int32_t rotation = 90;
  if (graduer) {
    // In the order the axis places them: its two ends first (their places
    // kept before the others'), then the others in their order.
    std::vector<double> valeurs = valeurs_ordonnees(px, xmin, xmax, true);
    if (valeurs.size() > 2) {
      const auto [plus_petite, plus_grande] = std::minmax_element(valeurs.begin(), valeurs.end());
      const double bouts[2] = {*plus_petite, *plus_grande};
      std::vector<double> rangees(bouts, bouts + 2);
      for (const double v : valeurs)
        if (v != bouts[0] && v != bouts[1]) rangees.push_back(v);
      valeurs = std::move(rangees);
    }
    const bool place_en_bas = std::all_of(valeurs.begin(), valeurs.end(), [&](double x) {
      return svg_page_point({x, y_axe + dy}).y + decalage_page.x +
                 svg_text_width(etiquette(x, format), taille_px, gras) <=
             bas_image;
    });
    rotation = place_en_bas ? 90 : -90;
    tournees.emplace(graduations_tournees(rotation));
    const std::size_t placees = graduations_placees(valeurs, *tournees, taille_police, graisse_police);
    if (placees < valeurs.size()) {
      auto seconde = graduations_tournees(-rotation);
      if (graduations_placees(valeurs, seconde, taille_police, graisse_police) > placees) {
        rotation = -rotation;
        tournees.reset();
        tournees.emplace(std::move(seconde));
      }
    }
  }
  if (!tournees) tournees.emplace(graduations_tournees(rotation));
  auto& preparees = *tournees;
  // The caption's place is taken first: no tick label is written over it.
  // It stands by the axis's end, else below or above the axis, further to
  // the left of the frame's end step by step; the places where the tick
  // labels stand first (as the y axis's labels) are kept from it wherever
  // it has another place, so that the caption costs no graduation its
  // place, the last one by the axis's end included.
  const SvgPoint point_legende{std::clamp(xmax - px / 2.0, std::min(xmin, xmax), std::max(xmin, xmax)),
                               std::clamp(y_axe - st.GLB_PAS_Y / 2.0, std::min(ymin, ymax), std::max(ymin, ymax))};
  std::vector<SvgPlace> places_legende;
  std::size_t place_legende = 0;
  if (legende) {
    const std::string t(text::trim(*legende));
    const double largeur = svg_text_width(t, taille_px, gras);
    const SvgPoint page_axe = svg_page_point({point_legende.x, y_axe});
    const double ecart = std::fabs(LOC_DISTY_GLOB(st.GLB_PAS_Y / 2.0));
    places_legende = {{point_legende, decalage}};
    for (const double recul : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0}) {
      const double x = page_axe.x - recul * (largeur + 4.0);
      places_legende.push_back({{x, page_axe.y + ecart + SVG_TEXT_ASCENT_EM * taille_px}, {0.0, 0.0}, true, 0});
      places_legende.push_back({{x, page_axe.y - ecart}, {0.0, 0.0}, true, 0});
    }
    // The labels' places as they will be taken, in their order: each the
    // first of its places free of the drawing and of the labels before it.
    SvgDrawingState& etat = UTL_04_ETAT_DESSIN();
    const std::size_t reservees = etat.places_reservees.size();
    if (graduer)
      for (const double x : valeurs_ordonnees(px, xmin, xmax, true)) {
        const Graduation& gr = *preparees(x);
        const std::string& texte = gr.texte;
        for (const SvgPlace& p : gr.places) {
          const std::optional<SvgTextBox> b = svg_place_box(texte, p, taille_police, graisse_police);
          if (!b || !svg_box_free(*b) ||
              std::any_of(etat.places_reservees.begin() + static_cast<std::ptrdiff_t>(reservees),
                          etat.places_reservees.end(), [&b](const SvgTextBox& r) { return svg_boxes_cross(*b, r); }))
            continue;
          etat.places_reservees.push_back(*b);
          etat.distances_reservees.push_back(std::numeric_limits<double>::infinity());
          break;
        }
      }
    place_legende = svg_keep_place(t, places_legende, taille_police, graisse_police);
    etat.places_reservees.resize(reservees);
    etat.distances_reservees.resize(std::min(etat.distances_reservees.size(), reservees));
  }
  if (graduer) {
    const std::size_t gardees = UTL_04_ETAT_DESSIN().places_reservees.size();
    const GraduationsAxe g =
        garder_les_bouts(valeurs_etendue(px, xmin, xmax), true, preparees, taille_police, graisse_police);
    const auto trait = [y_axe, dy](double x) {
      UTL_04_CREER_LIGNE_SVG({x, y_axe - dy}, {x, y_axe + dy}, COULEUR_AXE, LARGEUR_AXE);
    };
    const std::size_t ecrites = placer_graduations(g, true, preparees, trait, taille_police, graisse_police);
    oublier_bouts(gardees);
    completer_graduations(
        true, ecrites, g.valeurs, px, xmin, xmax, svg_pixels_per_unit()[0], ecart_etiquettes(taille_police), preparees,
        trait, [&](double p) { format = format_etiquettes(st.GLB_FORMAT_X, valeurs_axe(p, xmin, xmax), p); },
        taille_police, graisse_police);
  }
  if (legende) {
    const SvgPlace& p = places_legende[place_legende];
    UTL_04_ECRIRE_TEXTE_SVG(text::trim(*legende), p.point, p.decalage, p.page, std::nullopt, taille_police,
                            graisse_police);
  }
}

void svg_reserve_y_axis_labels(std::optional<std::string_view> taille_police,
                               std::optional<std::string_view> graisse_police) {
  SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  const double xmin = st.GLB_BORNES_X[0], xmax = st.GLB_BORNES_X[1];
  const double ymin = st.GLB_BORNES_Y[0], ymax = st.GLB_BORNES_Y[1];
  const double py = svg_axis_step(st.GLB_PAS_Y, ymin, ymax, svg_pixels_per_unit()[1], ecart_etiquettes(taille_police),
                                    axes_de_section);
  const double dx = (xmax - xmin) / 100.0;
  const double dy = (ymax - ymin) / 100.0;
  const double x_axe = std::clamp(0.0, std::min(xmin, xmax), std::max(xmin, xmax));
  const std::string format = format_etiquettes(st.GLB_FORMAT_Y, valeurs_axe(py, ymin, ymax), py);
  if (!pas_utilisable(py, ymin, ymax)) return;
  std::vector<SvgTextBox> boites;
  std::vector<double> distances;
  for (const double y : valeurs_ordonnees(py, ymin, ymax, false)) {
    const std::optional<SvgTextBox> b = svg_text_box(etiquette(y, format), {x_axe + dx, y}, {0.0, y > 0.0 ? -dy : dy},
                                                     std::nullopt, taille_police, graisse_police, 0);
    if (!b) continue;
    boites.push_back(*b);
    distances.push_back(distance_marques(y, false));
  }
  // The column of the y labels holds their kept places: no x label is
  // written within it.
  st.graduations_y.insert(st.graduations_y.end(), boites.begin(), boites.end());
  st.places_reservees = std::move(boites);
  st.distances_reservees = std::move(distances);
}

void UTL_04_AFFICHER_AXEY_SVG(std::optional<std::string_view> libelle, std::optional<std::string_view> taille_police,
                              std::optional<std::string_view> graisse_police) {
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  const double xmin = st.GLB_BORNES_X[0], xmax = st.GLB_BORNES_X[1];
  const double ymin = st.GLB_BORNES_Y[0], ymax = st.GLB_BORNES_Y[1];
  const double py = svg_axis_step(st.GLB_PAS_Y, ymin, ymax, svg_pixels_per_unit()[1], ecart_etiquettes(taille_police),
                                    axes_de_section);
  const double dx = (xmax - xmin) / 100.0;
  const double dy = (ymax - ymin) / 100.0;
  std::string format = format_etiquettes(st.GLB_FORMAT_Y, valeurs_axe(py, ymin, ymax), py);

  UTL_04_CREER_LIGNE_SVG({0.0, ymin}, {0.0, ymax}, COULEUR_AXE, LARGEUR_AXE);
  const bool graduer = pas_utilisable(py, ymin, ymax);
  std::optional<std::string> legende;
  if (libelle)
    legende = std::string(*libelle);
  else if (!text::trim(st.GLB_LIBELLE_Y).empty())
    legende = st.GLB_LIBELLE_Y;
  const double x_axe = std::clamp(0.0, std::min(xmin, xmax), std::max(xmin, xmax));
  const double taille_px = svg_font_size_px(taille_police);
  const bool gras = svg_bold(graisse_police);
  const SvgPoint point_legende{std::clamp(x_axe - 4.0 * dx, std::min(xmin, xmax), std::max(xmin, xmax)),
                               std::clamp(ymax - py / 2.0, std::min(ymin, ymax), std::max(ymin, ymax))};
  // The caption stands left of the axis's top; where a text already stands
  // there (both axes off the frame at one corner), down the axis line by
  // line, then right of the axis. The places kept for the tick labels are
  // kept from it wherever it has another place: the caption costs no
  // graduation its place. The labels, placed next, take their kept places.
  std::vector<SvgPlace> places_legende;
  std::size_t place_legende = 0;
  if (legende) {
    const std::string t(text::trim(*legende));
    const double ligne = (SVG_TEXT_ASCENT_EM + SVG_TEXT_DESCENT_EM) * taille_px /
                         std::max(svg_pixels_per_unit()[1], 1e-300);
    const SvgPoint essai_haut = point_legende;
    SvgPoint essai = point_legende;
    for (int k = 0; k < NB_ESSAIS_LEGENDE; ++k, essai.y -= ligne) places_legende.push_back({essai, {0.0, -dy}});
    const SvgPoint page_axe = svg_page_point({x_axe, point_legende.y});
    for (int k = 0; k < NB_ESSAIS_LEGENDE; ++k)
      places_legende.push_back({{page_axe.x + 4.0, page_axe.y + k * ligne * svg_pixels_per_unit()[1]},
                                {0.0, 0.0}, true, 0});
    // Then at the axis's top, step by step further left of the axis, then
    // further right of it: past the labels of an axis off the frame,
    // written at its edge.
    const double haut = svg_page_point(essai_haut).y + LOC_DISTY_GLOB(-dy);
    const double largeur = svg_text_width(t, taille_px, gras);
    for (int k = 1; k <= NB_RECULS_LEGENDE; ++k)
      places_legende.push_back({{page_axe.x - k * (largeur + 4.0), haut}, {0.0, 0.0}, true, 0});
    for (int k = 1; k <= NB_RECULS_LEGENDE; ++k)
      places_legende.push_back({{page_axe.x + 4.0 + k * (largeur + 4.0), haut}, {0.0, 0.0}, true, 0});
    place_legende = svg_keep_place(t, places_legende, taille_police, graisse_police);
  }
  UTL_04_ETAT_DESSIN().places_reservees.clear();
  UTL_04_ETAT_DESSIN().distances_reservees.clear();
  // Labels sit above their tick on the positive side, below it on the
  // other, right of the axis, else left of it, else on the tick's other
  // side. As on the x axis, only within the frame, at the tick (on the
  // frame's nearer edge where the axis lies off the frame) or left out.
  GraduationsPreparees preparees([&](double y) -> std::optional<Graduation> {
    const std::string texte = etiquette(y, format);
    const double largeur = svg_text_width(texte, taille_px, gras);
    const SvgPoint droite = svg_page_point({x_axe + dx, y});
    const double gauche = svg_page_point({x_axe - dx, y}).x - largeur;
    const double ecart = std::fabs(LOC_DISTY_GLOB(dy));
    const double premiere = y > 0.0 ? droite.y - ecart : droite.y + ecart;
    const double seconde = y > 0.0 ? droite.y + ecart : droite.y - ecart;
    // A tick so near the image's top (bottom) that its label, above it for
    // a positive value (below for a negative one), cannot lie within the
    // image is not drawn: it would end the axis without a graduation, the
    // scale's extent then unread. The next tick in ends it, labelled.
    const double haut_etiquette = premiere - SVG_TEXT_ASCENT_EM * taille_px - SVG_TEXT_OUTLINE_PX;
    const double bas_etiquette = premiere + SVG_TEXT_DESCENT_EM * taille_px + SVG_TEXT_OUTLINE_PX;
    if ((y > 0.0 && haut_etiquette < 0.5) || (y < 0.0 && bas_etiquette > st.GLB_TAILLE_IMAGE[1] + 10.0 - 0.5))
      return std::nullopt;
    // Then the tick's other side, right and left.
    std::vector<SvgPlace> places = {{{x_axe + dx, y}, {0.0, y > 0.0 ? -dy : dy}, false, 0},
                                    {{gauche, premiere}, {0.0, 0.0}, true, 0},
                                    {{droite.x, seconde}, {0.0, 0.0}, true, 0},
                                    {{gauche, seconde}, {0.0, 0.0}, true, 0}};
    // Where an effort's mark stands on the axis at the tick, just past the
    // mark on either side, within a label's width of the axis: still read
    // at the tick's height.
    for (const double base : {premiere, seconde})
      for (const SvgTextBox& m : UTL_04_ETAT_DESSIN().marques_placees) {
        if (m.y1 < base - SVG_TEXT_ASCENT_EM * taille_px || m.y0 > base + SVG_TEXT_DESCENT_EM * taille_px) continue;
        if (m.x1 > droite.x && m.x1 < droite.x + largeur) places.push_back({{m.x1 + 1.0, base}, {0.0, 0.0}, true, 0});
        if (m.x0 < gauche + largeur && m.x0 > gauche)
          places.push_back({{m.x0 - 1.0 - largeur, base}, {0.0, 0.0}, true, 0});
      }
    // Then anywhere along the tick's row within reach of the axis line.
    const double x_page = svg_page_point({x_axe, y}).x;
    ajouter_places_le_long(places, x_page, std::fabs(LOC_DISTX_GLOB(dx)), largeur, {premiere, seconde}, false,
                           [](double a, double base, bool) { return SvgPlace{{a, base}, {0.0, 0.0}, true, 0}; });
    return Graduation{texte, std::move(places),
                      regle_graduation(distance_marques(y, false), false,
                                       {false, svg_page_point({x_axe, y}).x, svg_page_point({x_axe, y}).y, y})};
  });
  if (graduer) {
    const GraduationsAxe g =
        garder_les_bouts(valeurs_etendue(py, ymin, ymax), false, preparees, taille_police, graisse_police);
    const auto trait = [x_axe, dx](double y) {
      UTL_04_CREER_LIGNE_SVG({x_axe - dx, y}, {x_axe + dx, y}, COULEUR_AXE, LARGEUR_AXE);
    };
    const std::size_t ecrites = placer_graduations(g, false, preparees, trait, taille_police, graisse_police);
    oublier_bouts(0);
    completer_graduations(
        false, ecrites, g.valeurs, py, ymin, ymax, svg_pixels_per_unit()[1], ecart_etiquettes(taille_police), preparees,
        trait, [&](double p) { format = format_etiquettes(st.GLB_FORMAT_Y, valeurs_axe(p, ymin, ymax), p); },
        taille_police, graisse_police);
  }
  if (legende) {
    const SvgPlace& p = places_legende[place_legende];
    UTL_04_ECRIRE_TEXTE_SVG(text::trim(*legende), p.point, p.decalage, p.page, std::nullopt, taille_police,
                            graisse_police);
  }
}

void UTL_04_AFFICHER_AXES_SECTION_SVG(double y_max, double z_max, double dy, double dz, std::string_view taille_police) {
  const SvgDrawingState& etat = UTL_04_ETAT_DESSIN();
  const auto contient_zero = [](const auto& bornes) { return bornes[0] <= 0.0 && 0.0 <= bornes[1]; };
  if (!contient_zero(etat.GLB_BORNES_X) || !contient_zero(etat.GLB_BORNES_Y)) return;
  // The Z axis's labels first, then the Y axis's, which keep out of their
  // column: a column of Z labels through the Y axis (labels above and below
  // it) placed after the Y labels would have to cross those nearest to the
  // origin, and lose its ends where the Y axis is graduated finely.
  axes_de_section = true;
  UTL_04_AFFICHER_AXEY_SVG(std::nullopt, taille_police);
  UTL_04_AFFICHER_AXEX_SVG(std::nullopt, taille_police);
  axes_de_section = false;
  const SvgPoint bout_y{y_max + dy / 5.0, 0.0};
  const SvgPoint bout_z{0.0, z_max + dz / 5.0};
  UTL_04_ECRIRE_FLECHE_SVG(bout_y, COULEUR_NOIR, COULEUR_NOIR, 90.0, std::nullopt, 0.25);
  UTL_04_ECRIRE_FLECHE_SVG(bout_z, COULEUR_NOIR, COULEUR_NOIR, 180.0, std::nullopt, 0.25);
  // The letters by their arrow heads, as ever, else on the head's other
  // sides, through the one chooser: never over a text or a mark.
  const double taille_px = svg_font_size_px(taille_police);
  const auto lettre = [&](std::string_view texte, const SvgPoint& bout, const SvgPoint& decalage) {
    const SvgPoint p = svg_page_point(bout);
    const double ecart = std::max(std::fabs(LOC_DISTX_GLOB(dy / 10.0)), std::fabs(LOC_DISTY_GLOB(dz / 10.0)));
    const double l = svg_text_width(texte, taille_px);
    const double h = SVG_TEXT_ASCENT_EM * taille_px;
    std::vector<SvgPlace> places = {{bout, decalage, false, 0}};
    for (const SvgPoint& q : {SvgPoint{p.x + ecart, p.y - ecart}, SvgPoint{p.x + ecart, p.y + ecart + h},
                              SvgPoint{p.x - ecart - l, p.y - ecart}, SvgPoint{p.x - ecart - l, p.y + ecart + h}})
      places.push_back({q, {0.0, 0.0}, true, 0});
    static_cast<void>(svg_place_text(texte, places, std::nullopt, taille_police));
  };
  lettre("Y", bout_y, {-dy / 10.0, -dz / 10.0});
  lettre("Z", bout_z, {dy / 10.0, dz / 10.0});
}

bool svg_graduation_among_marks(bool axe_x, double valeur) { return distance_marques(valeur, axe_x) <= 0.0; }

std::string svg_omitted_graduations_line(std::string_view dessin, std::string_view nom_x, std::string_view nom_y,
                                         bool parmi_efforts) {
  std::vector<SvgDrawingState::GraduationOmise> omises = UTL_04_ETAT_DESSIN().graduations_omises;
  if (omises.empty()) return {};
  // By axis, the abscissa's first, each in increasing value.
  std::stable_sort(omises.begin(), omises.end(), [](const auto& a, const auto& b) {
    return a.axe_x != b.axe_x ? a.axe_x : a.valeur < b.valeur;
  });
  // "parmi les efforts" is said where every one left out lies among them.
  const bool parmi = parmi_efforts && std::all_of(omises.begin(), omises.end(), [](const auto& g) {
                       return svg_graduation_among_marks(g.axe_x, g.valeur);
                     });
  std::string ligne(dessin);
  ligne.append(omises.size() == 1 ? " : la graduation " : " : les graduations ");
  for (std::size_t k = 0; k < omises.size(); ++k) {
    const bool nouvel_axe = k == 0 || omises[k].axe_x != omises[k - 1].axe_x;
    if (k > 0) ligne.append(nouvel_axe ? " et " : ", ");
    if (nouvel_axe) {
      ligne.append(text::trim(omises[k].axe_x ? nom_x : nom_y));
      ligne.push_back(' ');
    }
    ligne.append(omises[k].texte);
  }
  if (parmi) ligne.append(", parmi les efforts,");
  ligne.append(omises.size() == 1 ? " n'y est pas écrite (aucune place libre)."
                                  : " n'y sont pas écrites (aucune place libre).");
  return ligne;
}

}  // namespace kvo
