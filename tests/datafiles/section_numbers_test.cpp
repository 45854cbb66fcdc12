// The section drawings' point numbers as a reader finds them, over every
// data-file case, example and example of the guide that draws a section,
// each run through the real program: every number stands over no disc and
// reads as its own point's (nearer its own mark's centre than any other
// mark's), or is joined to its point by a leader; the numbers of one row keep a space
// (3 px) between them; every point the drawing does not number is named by the
// line under the drawing.
//
// The note lists each point of a section ("Point : 12 Y:0.1000 Z:0.0500");
// the drawing's scale along each axis is that of the points' extent to the
// page extent of the discs' centres and the outlines' corners. A drawing
// whose discs do not stand on the note's points so placed (bars in groups,
// coordinates the note rounds) is not looked at.
//
// The program of the sweeps (make sweeps) runs every such file; the
// sanitizer build a fixed sample of each kind of file and the drawings
// once found wrong (support/sweep_sample.h).
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_in_folder.h"
#include "support/sweep_sample.h"
#include "support/drawing_text_checks.h"

namespace kvo::testing::section_numbers_test {
namespace {

namespace fs = std::filesystem;

struct PointNote {
  std::string numero;
  double y = 0.0, z = 0.0;
};

// A section of the note: its name, its points, and the numbers the lines
// under its two drawings name as left out.
struct SectionNote {
  std::string nom;
  std::vector<PointNote> points;
  std::set<std::string> omis_normal, omis_large;
};

std::set<std::string> numeros_de_la_ligne(const std::string& ligne) {
  std::set<std::string> n;
  const std::size_t a = ligne.find("les numéros des points ");
  const std::size_t b = ligne.find(" sont omis");
  if (a == std::string::npos || b == std::string::npos || b < a) return n;
  std::istringstream liste(ligne.substr(a + 24, b - a - 24));
  for (std::string t; std::getline(liste, t, ',');) {
    const std::size_t d = t.find_first_not_of(' ');
    if (d != std::string::npos) n.insert(t.substr(d, t.find_last_not_of(' ') - d + 1));
  }
  return n;
}

std::vector<SectionNote> sections_note(const std::string& txt) {
  static const std::regex titre(R"(^\s*[\d.]+\s+Section : (\S+) - )");
  static const std::regex point(R"(Point : (\d+)\s+Y:(\S+)\s+Z:(\S+))");
  std::vector<SectionNote> sections;
  std::istringstream in(txt);
  std::string tout;
  for (std::string ligne; std::getline(in, ligne);) {
    std::smatch m;
    if (std::regex_search(ligne, m, titre)) {
      sections.push_back({m[1], {}, {}, {}});
      continue;
    }
    if (sections.empty()) continue;
    SectionNote& s = sections.back();
    if (std::regex_search(ligne, m, point)) {
      double y = 0.0, z = 0.0;
      if (nombre_svg(m[2], y) && nombre_svg(m[3], z)) s.points.push_back({m[1], y, z});
    }
    // The line runs on over the note's following lines up to its full stop.
    for (const auto& [debut, omis] : {std::pair{"Dessin : les num", &s.omis_normal},
                                      std::pair{"Dessin en grande largeur : les num", &s.omis_large}}) {
      // A line the text note wraps stands two blanks in.
      const std::size_t a = ligne.find(debut);
      if (a == std::string::npos || a != ligne.find_first_not_of(' ')) continue;
      std::string entiere = ligne;
      for (std::string suite; entiere.find("trait de rappel.") == std::string::npos && std::getline(in, suite);)
        entiere += " " + suite;
      *omis = numeros_de_la_ligne(entiere);
    }
  }
  return sections;
}

struct Disque {
  double x, y, r;
};

std::vector<Disque> disques_dessin(const std::string& svg) {
  std::vector<Disque> d;
  for (std::size_t p = svg.find("<circle"); p != std::string::npos; p = svg.find("<circle", p + 1)) {
    const std::string e = svg.substr(p, svg.find("/>", p) - p);
    std::string v;
    double x = 0, y = 0, r = 0, w = 0;
    if (attribut_svg(e, "cx", v) && nombre_svg(v, x) && attribut_svg(e, "cy", v) && nombre_svg(v, y) &&
        attribut_svg(e, "r", v) && nombre_svg(v, r)) {
      const std::size_t s = e.find("stroke-width=\"");
      if (s != std::string::npos) nombre_svg(e.substr(s + 14, e.find('"', s + 14) - s - 14), w);
      d.push_back({x, y, r + 0.5 * w});
    }
  }
  return d;
}

// The leaders of the numbers: black lines half a pixel wide.
std::vector<std::array<double, 4>> traits_dessin(const std::string& svg) {
  std::vector<std::array<double, 4>> t;
  for (std::size_t p = svg.find("<line"); p != std::string::npos; p = svg.find("<line", p + 1)) {
    const std::string e = svg.substr(p, svg.find("/>", p) - p);
    if (e.find("stroke:rgb(  0,  0,  0);stroke-width:   0.500") == std::string::npos) continue;
    std::array<double, 4> a{};
    std::string v;
    const char* noms[] = {"x1", "y1", "x2", "y2"};
    bool lu = true;
    for (std::size_t q = 0; q < 4; ++q) lu = lu && attribut_svg(e, noms[q], v) && nombre_svg(v, a[q]);
    if (lu) t.push_back(a);
  }
  return t;
}

double ecart(const BoiteTexte& b, double x, double y) {
  return std::hypot(std::max({b.x0 - x, 0.0, x - b.x1}), std::max({b.y0 - y, 0.0, y - b.y1}));
}

// The faults of one drawing of the section; false when its discs do not
// stand on the note's points (the drawing is then not looked at).
bool fautes_dessin(const SectionNote& s, const std::string& svg, const std::set<std::string>& omis,
                   std::vector<std::string>& fautes) {
  double ymin = 1e300, ymax = -1e300, zmin = 1e300, zmax = -1e300;
  for (const PointNote& p : s.points) {
    ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    zmin = std::min(zmin, p.z), zmax = std::max(zmax, p.z);
  }
  if (!(ymax > ymin) || !(zmax > zmin)) return false;
  // The page extent of what the zones draw on their points: the discs'
  // centres and the outlines' corners (the arrow heads of the axes, filled
  // black, apart).
  double xmin_p = 1e300, xmax_p = -1e300, ymin_p = 1e300, ymax_p = -1e300;
  const auto etendre = [&](double x, double y) {
    xmin_p = std::min(xmin_p, x), xmax_p = std::max(xmax_p, x);
    ymin_p = std::min(ymin_p, y), ymax_p = std::max(ymax_p, y);
  };
  for (const Disque& d : disques_dessin(svg)) etendre(d.x, d.y);
  for (std::size_t p = svg.find("<path"); p != std::string::npos; p = svg.find("<path", p + 1)) {
    const std::string e = svg.substr(p, svg.find("/>", p) - p);
    if (e.find("fill=\"rgb(  0,  0,  0)\"") != std::string::npos) continue;
    const std::size_t d = e.find("d=\"");
    if (d == std::string::npos) continue;
    std::istringstream chemin(e.substr(d + 3, e.find('"', d + 3) - d - 3));
    for (std::string mot; chemin >> mot;) {
      if (mot == "Z") break;
      double x = 0, y = 0;
      std::string suite;
      if (!nombre_svg(mot.substr(mot[0] == 'M' || mot[0] == 'L' ? 1 : 0), x) || !(chemin >> suite) ||
          !nombre_svg(suite, y))
        break;
      etendre(x, y);
    }
  }
  if (!(xmax_p > xmin_p) || !(ymax_p > ymin_p)) return false;
  const double sy = (xmax_p - xmin_p) / (ymax - ymin), sz = (ymax_p - ymin_p) / (zmax - zmin);
  const double y0 = ymin - xmin_p / sy, z1 = zmax + ymin_p / sz;
  // Each point's page place and its discs.
  std::vector<std::array<double, 2>> page;
  for (const PointNote& p : s.points) page.push_back({(p.y - y0) * sy, (z1 - p.z) * sz});
  std::vector<std::vector<Disque>> marques(s.points.size());
  for (const Disque& d : disques_dessin(svg)) {
    bool place = false;
    for (std::size_t k = 0; k < page.size(); ++k)
      if (std::hypot(page[k][0] - d.x, page[k][1] - d.y) < 1.0) {
        marques[k].push_back(d);
        place = true;
      }
    if (!place) return false;
  }
  // The distance from a point's mark, its centre, to a box.
  const auto distance = [&](const BoiteTexte& b, std::size_t k) {
    if (marques[k].empty()) return ecart(b, page[k][0], page[k][1]);
    double d = 1e300;
    for (const Disque& m : marques[k]) d = std::min(d, ecart(b, m.x, m.y));
    return d;
  };
  const std::vector<std::array<double, 4>> traits = traits_dessin(svg);
  std::vector<double> tailles;
  const std::vector<BoiteTexte> boites = boites_textes_dessin(svg, &tailles);
  std::map<std::string, std::size_t> ecrits;
  for (std::size_t i = 0; i < boites.size(); ++i) {
    if (tailles[i] != 11.0) continue;
    const BoiteTexte& b = boites[i];
    const std::string quoi = "number " + b.texte + " at [" + std::to_string(b.x0) + ", " + std::to_string(b.y0) + "]";
    ++ecrits[b.texte];
    for (const Disque& m : disques_dessin(svg))
      if (ecart(b, m.x, m.y) < m.r - 1.0) fautes.push_back(quoi + " over a disc at (" + std::to_string(m.x) + ", " +
                                                            std::to_string(m.y) + ")");
    for (std::size_t j = 0; j < boites.size(); ++j) {
      if (j == i || tailles[j] != 11.0) continue;
      const BoiteTexte& a = boites[j];
      const double commun = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
      // One row: sharing half the lower height; a space: 3 px at least.
      const double ecart_x = std::max(a.x0 - b.x1, b.x0 - a.x1);
      if (commun >= 0.5 * std::min(a.y1 - a.y0, b.y1 - b.y0) && ecart_x >= -1.0 && ecart_x < 3.0 - 1e-3)
        fautes.push_back(quoi + " less than a space from " + a.texte);
    }
    std::vector<std::size_t> siens;
    for (std::size_t k = 0; k < s.points.size(); ++k)
      if (s.points[k].numero == b.texte) siens.push_back(k);
    if (siens.empty()) continue;
    bool lu = false;
    for (const std::size_t k : siens) {
      bool par_trait = false;
      for (const auto& t : traits)
        par_trait = par_trait || (std::hypot(t[0] - page[k][0], t[1] - page[k][1]) < 0.5 && ecart(b, t[2], t[3]) < 0.5);
      const double propre = distance(b, k);
      bool sien = true;
      for (std::size_t q = 0; q < s.points.size() && sien; ++q) {
        if (std::find(siens.begin(), siens.end(), q) != siens.end()) continue;
        if (std::hypot(page[q][0] - page[k][0], page[q][1] - page[k][1]) < 0.5) continue;
        sien = distance(b, q) > propre;
      }
      lu = lu || par_trait || sien;
    }
    if (!lu) fautes.push_back(quoi + " reads as another point's");
  }
  for (const PointNote& p : s.points)
    if (!ecrits.contains(p.numero) && !omis.contains(p.numero))
      fautes.push_back("point " + p.numero + " unnumbered, and no line says so");
  return true;
}

// A drawing whose numbers stand as in the wall of 30 bars on 8acbe70: "2"
// over the disc of bar 3, read as bar 3's.
TEST(SectionNumbers, FindsANumberOverAnotherBarsDisc) {
  SectionNote s{"LAME", {{"1", 0.0, 0.0}, {"2", 0.0, 0.1}, {"3", 0.0, 0.2}, {"40001", 1.0, 0.3}}, {}, {}};
  // Drawn 200 px a metre, the point (0, 0.3) at (40, 12): the bars at x 40,
  // y 72, 52 and 32 px, discs of 6 px with their outline; the corner 40001
  // at (240, 12), the outline's corner.
  const auto dessin = [](const std::string& textes) {
    std::string svg = "<svg height='104' width='290'>\n<path d=\"M40 72 L240 12 Z\" fill=\"rgb(153,153,153)\" />\n";
    for (const double y : {72.0, 52.0, 32.0})
      svg += "<circle cx='40' cy='" + std::to_string(y) + "' r='5.5'\n stroke-width=\" 1.00\" />\n";
    return svg + textes + "</svg>\n";
  };
  const auto texte = [](const std::string& t, double x, double y) {
    return "<text x='" + std::to_string(x) + "' y='" + std::to_string(y) +
           "' dx='0' dy='0' transform='rotate(0 0 0)'    font-weight=\"100\" font-size=\"11px\" stroke=\"rgb(  0,  "
           "0,  0)\"> " +
           t + "</text>\n";
  };
  std::vector<std::string> fautes;
  // Right of each disc, 3 px off it, level with it (the box from 11.5 px
  // above the base line to 3.8 below): each reads as its own.
  const std::string bien = texte("1", 49, 75.85) + texte("2", 49, 55.85) + texte("3", 49, 35.85) +
                           texte("40001", 200, 20);
  ASSERT_TRUE(fautes_dessin(s, dessin(bien), {}, fautes));
  EXPECT_TRUE(fautes.empty()) << ::testing::PrintToString(fautes);
  // "2" on bar 3's disc, its box [36.5, 44.5] x [23.5, 38.8]; "3" left out
  // without a line.
  fautes.clear();
  ASSERT_TRUE(fautes_dessin(s, dessin(texte("1", 49, 75.85) + texte("2", 37, 35) + texte("40001", 200, 20)), {},
                            fautes));
  ASSERT_EQ(fautes.size(), 3u) << ::testing::PrintToString(fautes);
  EXPECT_NE(fautes[0].find("number 2 at"), std::string::npos);
  EXPECT_NE(fautes[0].find("over a disc"), std::string::npos);
  EXPECT_NE(fautes[1].find("reads as another point's"), std::string::npos);
  EXPECT_EQ(fautes[2], "point 3 unnumbered, and no line says so");
  // "3" said left out.
  fautes.clear();
  ASSERT_TRUE(fautes_dessin(s, dessin(texte("1", 49, 75.85) + texte("2", 49, 55.85) + texte("40001", 200, 20)), {"3"},
                            fautes));
  EXPECT_TRUE(fautes.empty()) << ::testing::PrintToString(fautes);
  // A number 2 px right of another of its row.
  fautes.clear();
  ASSERT_TRUE(fautes_dessin(s, dessin(bien + texte("40001", 59, 55.85)), {}, fautes));
  EXPECT_NE(::testing::PrintToString(fautes).find("less than a space from 2"), std::string::npos)
      << ::testing::PrintToString(fautes);
  // The line under the drawing reads back.
  EXPECT_EQ(numeros_de_la_ligne("Dessin : les numéros des points 12, 40031 sont omis : aucune"),
            (std::set<std::string>{"12", "40031"}));
}

// Every data file of the cases, the examples and the guide's examples that
// edits a section.
std::vector<fs::path> fichiers_sections() {
  static const std::regex bloc(R"((^|\n)\s*EDIT\s+SECT)", std::regex::icase);
  std::vector<fs::path> fichiers;
  for (const fs::path& dossier : {fs::path(KVO_TEST_DATA_DIR), fs::path(KVO_SOURCE_DIR) / "examples",
                                 fs::path(KVO_SOURCE_DIR) / "examples" / "guide"})
    for (const auto& e : fs::directory_iterator(dossier))
      if (e.path().extension() == ".kvo" && std::regex_search(lire(e.path()), bloc)) fichiers.push_back(e.path());
  std::sort(fichiers.begin(), fichiers.end());
  return fichiers;
}

// The drawings whose numbers were found misplaced before, kept in every
// sample.
bool regression_numeros(const fs::path& f) {
  static const std::regex nom(R"(^(dessin_|layout_.*numbers|columns_past_200_point))");
  return std::regex_search(f.filename().string(), nom);
}

TEST(SectionNumbers, EveryNumberOfASectionDrawingReadsAsItsOwnPoints) {
  const std::vector<fs::path> tous = fichiers_sections();
  ASSERT_FALSE(tous.empty());
  // The sample: an eighth of the files of each kind, and the regressions.
  const std::vector<fs::path> fichiers = echantillon<fs::path>(tous, 8, sortes_de_fichiers(tous), regression_numeros);
  dire_echantillon("files drawing a section", fichiers.size(), tous.size());
  const fs::path racine = fs::temp_directory_path() / ("kvo_numeros_sections_" + std::to_string(::getpid()));
  fs::remove_all(racine);
  std::vector<Resultat> resultats(fichiers.size());
  std::atomic<std::size_t> suivant{0};
  sur_les_processeurs([&] {
    for (std::size_t k = suivant++; k < fichiers.size(); k = suivant++)
      resultats[k] = executer(racine / std::to_string(k), lire(fichiers[k]));
  });
  std::size_t vus = 0, ecartes = 0;
  for (std::size_t k = 0; k < fichiers.size(); ++k) {
    SCOPED_TRACE(fichiers[k].filename().string());
    const fs::path svg = racine / std::to_string(k) / "Svg_cas";
    if (!fs::exists(svg)) continue;
    for (const SectionNote& s : sections_note(resultats[k].txt)) {
      const std::regex nom(std::regex_replace(s.nom, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                           R"(\d+(_D)?\.svg)");
      for (const auto& e : fs::directory_iterator(svg)) {
        const std::string fichier = e.path().filename().string();
        if (!std::regex_match(fichier, nom)) continue;
        const bool large = fichier.ends_with("_D.svg");
        std::vector<std::string> fautes;
        if (!fautes_dessin(s, lire(e.path()), large ? s.omis_large : s.omis_normal, fautes)) {
          ++ecartes;
          continue;
        }
        ++vus;
        for (const std::string& f : fautes) ADD_FAILURE() << fichier << ": " << f;
      }
    }
  }
  // Most drawings are looked at.
  EXPECT_GT(vus, 3 * ecartes) << vus << " drawings looked at, " << ecartes << " not";
  RecordProperty("drawings_checked", static_cast<int>(vus));
  RecordProperty("drawings_not_checked", static_cast<int>(ecartes));
  fs::remove_all(racine);
}

}  // namespace
}  // namespace kvo::testing::section_numbers_test
