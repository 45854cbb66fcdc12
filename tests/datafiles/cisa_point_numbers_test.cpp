// The thin-walled section's numbers as the note's reader looks for them:
// the note names a wall for the maximal shear stress of each load set ("Pour
// la paroi:39") and its table of walls gives the wall's two points; both
// numbers must stand in both thickness drawings of the section (normal and
// wide), whatever else is left out of a crowded drawing.
//
// The check is tried on the drawing of a box whose number 14 was left out
// (the points' dots covered every place once tried), then applied to every
// data-file case, example and example of the guide that holds a CISA block,
// each run through the real program: all of them in the program of the
// sweeps (make sweeps), a fixed sample in the sanitizer build
// (support/sweep_sample.h).
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "run_in_folder.h"
#include "support/sweep_sample.h"
#include "support/drawing_text_checks.h"

namespace kvo::testing::cisa_point_numbers_test {
namespace {

namespace fs = std::filesystem;

// The thickness drawings the HTML note embeds or links, in their order,
// each once (normal, then wide, section after section).
std::vector<std::string> dessins_epaisseurs(const std::string& html) {
  static const std::regex reference(R"((?:data|href)\s*=\s*'([^']*Epaisseurs_parois(?:_D)?\.svg)')");
  std::vector<std::string> dessins;
  for (std::sregex_iterator i(html.begin(), html.end(), reference), fin; i != fin; ++i)
    if (dessins.empty() || dessins.back() != (*i)[1]) dessins.push_back((*i)[1]);
  return dessins;
}

// The point numbers a drawing writes.
std::set<std::string> numeros_dessin(const std::string& svg) {
  std::set<std::string> numeros;
  for (const NumeroCisa& n : numeros_cisa_dessin(svg)) numeros.insert(n.boite.texte);
  return numeros;
}

// The box of dessins_cisa_caisson_numeros as the note wrote it and its
// normal thickness drawing as it was drawn when each number was sought only
// by its point, inside the dot: the numbers of the corners alone.
constexpr const char* NOTE_CAISSON = R"(      1.1.1. Points de jonction parois equivalentes - section BOIT
      point(*)       Coordonnee   Y               Z
    -        1                  -0.2000         -0.1500
    -        2                   0.2000         -0.1500
    -        3                   0.2000          0.1500
    -        4                  -0.2000          0.1500
    -        6                  -0.0667         -0.1500
    -        7                   0.0667         -0.1500
    -        9                   0.2000          0.0000
    -       11                   0.0667          0.1500
    -       12                  -0.0667          0.1500
    -       14                  -0.2000          0.0000
      1.1.2. Connectivite et epaisseurs parois equivalentes - section BOIT
      Paroi(*)    Numero point ori.           Ext.    Epaisseur ori.         ext.
    -        5                     1              6           0.0100          0.0100
    -        6                     6              7           0.0100          0.0100
    -        7                     7              2           0.0100          0.0100
    -        8                     2              9           0.0100          0.0100
    -        9                     9              3           0.0100          0.0100
    -       10                     3             11           0.0100          0.0100
    -       11                    11             12           0.0100          0.0100
    -       12                    12              4           0.0100          0.0100
    -       13                     4             14           0.0100          0.0100
    -       14                    14              1           0.0100          0.0100
      1.1.3. Dessin Epaisseurs_parois
    ==> Contrainte tangente maximale(**) :183.3333       Pour la paroi:13
)";

std::string dessin_caisson(const std::string& numeros) {
  std::string svg = "<?xml version='1.0' standalone='no'?>\n<svg height='643' width='810' "
                    "xmlns='http://www.w3.org/2000/svg'>\n";
  svg += R"svg(<text x='400.000' y='316.500' dx='11.429' dy='-68.171' transform='rotate(0 400.000 316.500)'   stroke="rgb(255,  0,  0)"> Cg</text>
<text x='400.000' y='316.500' dx='11.429' dy='75.129' transform='rotate(0 400.000 316.500)'   stroke="rgb(  0,  0,255)"> Cct</text>
<text x='626.190' y='316.500' dx='-16.000' dy='-6.000' transform='rotate(0 626.190 316.500)'   stroke="rgb(255,  0,  0)"> Y</text>
<text x='400.004' y='90.429' dx='0.000' dy='0.000' transform='rotate(0 400.004 90.429)'   stroke="rgb(255,  0,  0)"> Z</text>
)svg";
  svg += numeros;
  svg += R"svg(<text x='800.000' y='316.500' dx='-57.143' dy='-45.214' transform='rotate(0 800.000 316.500)'    font-size="50%" stroke="rgb(  0,  0,  0)"> Y</text>
<text x='400.000' y='0.000' dx='57.143' dy='45.214' transform='rotate(0 400.000 0.000)'    font-size="50%" stroke="rgb(  0,  0,  0)"> Z</text>
</svg>
)svg";
  return svg;
}

constexpr const char* COINS = R"svg(<text x='161.905' y='494.977' dx='11.429' dy='50.086' transform='rotate(0 161.905 494.977)'   stroke="rgb(  0,  0,255)"> 1</text>
<text x='638.095' y='494.977' dx='11.429' dy='50.086' transform='rotate(0 638.095 494.977)'   stroke="rgb(  0,  0,255)"> 2</text>
<text x='638.095' y='138.023' dx='11.429' dy='50.086' transform='rotate(0 638.095 138.023)'   stroke="rgb(  0,  0,255)"> 3</text>
<text x='161.905' y='138.023' dx='11.429' dy='50.086' transform='rotate(0 161.905 138.023)'   stroke="rgb(  0,  0,255)"> 4</text>
)svg";

TEST(CisaPointNumbers, ReadsTheNoteOfABox) {
  const std::vector<SectionCisa> sections = sections_cisa_note(NOTE_CAISSON);
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0].points,
            (std::vector<std::string>{"1", "2", "3", "4", "6", "7", "9", "11", "12", "14"}));
  EXPECT_EQ(sections[0].parois.size(), 10u);
  EXPECT_EQ(sections[0].parois.at("13"), (std::pair<std::string, std::string>{"4", "14"}));
  EXPECT_EQ(sections[0].nommees, (std::vector<std::string>{"13"}));
}

TEST(CisaPointNumbers, FindsAnEndOfANamedWallUnnumbered) {
  const SectionCisa note = sections_cisa_note(NOTE_CAISSON).at(0);
  // The corners alone: wall 13 runs from 4 to 14, and 14 is not written.
  EXPECT_EQ(fautes_parois_nommees_cisa(note, dessin_caisson(COINS)),
            (std::vector<std::string>{"wall 13: point 14 unnumbered"}));
  // The number 14 written beside its point: nothing missing.
  const std::string quatorze =
      R"svg(<text x='161.905' y='316.500' dx='26.810' dy='-26.810' transform='rotate(0 161.905 316.500)'   stroke="rgb(  0,  0,255)"> 14</text>
)svg";
  EXPECT_TRUE(fautes_parois_nommees_cisa(note, dessin_caisson(std::string(COINS) + quatorze)).empty());
  // A text that only holds the number among others is no number.
  const std::string etiquette =
      R"svg(<text x='161.905' y='316.500' dx='26.810' dy='-26.810' transform='rotate(0 161.905 316.500)'   stroke="rgb(  0,  0,255)"> 14 kN</text>
)svg";
  EXPECT_EQ(fautes_parois_nommees_cisa(note, dessin_caisson(std::string(COINS) + etiquette)).size(), 1u);
  // A wall the table does not hold is a fault of its own.
  SectionCisa autre = note;
  autre.nommees = {"99"};
  EXPECT_EQ(fautes_parois_nommees_cisa(autre, dessin_caisson(COINS)),
            (std::vector<std::string>{"wall 99 is not in the note's table of walls"}));
}

// The box's corners end its walls; the other six points cut its straight
// walls into steps. The normal drawing of a note without rule line numbers
// every point; with one, the corners at least, but those the line names
// as left out.
TEST(CisaPointNumbers, FindsAnEndOfAWallUnnumbered) {
  const SectionCisa note = sections_cisa_note(NOTE_CAISSON).at(0);
  EXPECT_EQ(extremites_cisa(note), (std::vector<std::string>{"1", "2", "3", "4"}));
  SectionCisa avec_regle = note;
  avec_regle.regle = "  Dessin : les numéros des points où une paroi s'arrête ou tourne, [...] sont tous écrits";
  SectionCisa trois_omis = note;
  trois_omis.regle = "  Dessin : les numéros [...] sont écrits, sauf ceux des points 3 (aucune place libre), [...]";
  const std::string sans_trois = std::regex_replace(COINS, std::regex(".*> 3</text>\n"), "");
  struct Cas {
    const char* quoi;
    const SectionCisa& note;
    std::string numeros;
    bool normal;
    std::vector<std::string> fautes;
  } cas[] = {
      {"the corners, with the rule line", avec_regle, COINS, true, {}},
      {"the corners in the wide drawing", note, COINS, false, {}},
      {"corner 3 left out", avec_regle, sans_trois, true, {"point 3 ends a wall and is unnumbered"}},
      {"corner 3 left out, as the line says", trois_omis, sans_trois, true, {}},
      {"the corners alone without rule line",
       note,
       COINS,
       true,
       {"point 6 unnumbered, and the note says no number is left out",
        "point 7 unnumbered, and the note says no number is left out",
        "point 9 unnumbered, and the note says no number is left out",
        "point 11 unnumbered, and the note says no number is left out",
        "point 12 unnumbered, and the note says no number is left out",
        "point 14 unnumbered, and the note says no number is left out"}},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(fautes_extremites_cisa(c.note, dessin_caisson(c.numeros), c.normal), c.fautes) << c.quoi;
  // The rule line is read from the note, over its two lines.
  const std::string ligne = std::string(NOTE_CAISSON) +
                            "\n  Dessin : les numéros des points où une paroi s'arrête ou tourne, et ceux\n"
                            "des autres points sont omis.\n\n";
  EXPECT_EQ(sections_cisa_note(ligne).at(0).regle,
            "  Dessin : les numéros des points où une paroi s'arrête ou tourne, et ceux des autres points sont omis.");
}

// Three points of a note, 1 at (0, 0), 2 at (1, 0) and 3 at (1, 1) m, drawn
// as dots at (100, 300), (200, 300) and (200, 200) px: 100 px a metre, z up
// the page. A number "n" written 5 px right of and 5 px above a page point
// has its box from x + 5, 16 px up and 4.8 px down from y - 5.
constexpr const char* NOTE_TROIS = R"(      1.1.1. Points de jonction parois equivalentes - section TROIS
    -        1                   0.0000          0.0000
    -        2                   1.0000          0.0000
    -        3                   1.0000          1.0000
      1.1.2. Connectivite et epaisseurs parois equivalentes - section TROIS
    -        1                     1              2           0.0100          0.0100
    -        2                     2              3           0.0100          0.0100
      1.1.3. Dessin Epaisseurs_parois
)";

std::string point_svg(double x, double y) {
  std::ostringstream o;
  o << "  <circle cx='" << x << "' cy='" << y << "' r='2.000'\n stroke=\"rgb(\n  0,  0,255)\" stroke-width=\" 2.00\"  "
    << "fill=\"\nrgb(  0,  0,255)\" />\n";
  return o.str();
}

std::string numero_svg(const std::string& n, double x, double y, double dx = 5.0, double dy = -5.0) {
  std::ostringstream o;
  o << "<text x='" << x << "' y='" << y << "' dx='" << dx << "' dy='" << dy << "' transform='rotate(0 " << x << " "
    << y << ")'   stroke=\"rgb(  0,  0,255)\"> " << n << "</text>\n";
  return o.str();
}

std::string renvoi_svg(double x1, double y1, double x2, double y2) {
  std::ostringstream o;
  o << "  <line x1='" << x1 << "' y1='" << y1 << "' x2='" << x2 << "' y2='" << y2
    << "' style='stroke:rgb(  0,  0,255);stroke-width:   0.500' />\n";
  return o.str();
}

std::string dessin_trois(const std::string& corps) {
  return "<svg height='400' width='400' xmlns='http://www.w3.org/2000/svg'>\n" + point_svg(100, 300) +
         point_svg(200, 300) + point_svg(200, 200) + corps + "</svg>\n";
}

TEST(CisaPointNumbers, FindsANumberThatReadsAsAnotherPoint) {
  const SectionCisa note = sections_cisa_note(NOTE_TROIS).at(0);
  ASSERT_EQ(note.points, (std::vector<std::string>{"1", "2", "3"}));
  struct Cas {
    const char* quoi;
    std::string corps;
    std::vector<std::string> debuts;  // the start of each fault
  };
  const std::vector<Cas> cas = {
      {"each number beside its own dot",
       numero_svg("1", 100, 300) + numero_svg("2", 200, 300) + numero_svg("3", 200, 200), {}},
      // "2" beside point 3: 5 px from it, 95 px from point 2.
      {"a number beside another point", numero_svg("2", 200, 200), {"number 2 at"}},
      {"a number the note does not list", numero_svg("7", 100, 300), {"number 7 is no point"}},
      // "1" 100 px above point 3 (box [205, 215.2] x [79, 99.8]) with a
      // leader from point 1's dot to the box's bottom left corner: read by
      // its leader although nearer to point 3.
      {"a number joined to its point by a leader",
       numero_svg("1", 200, 100) + renvoi_svg(100, 300, 206, 99), {}},
      {"a leader that stops 10 px short of its number",
       numero_svg("1", 200, 100) + renvoi_svg(100, 300, 196, 109),
       {"a leader from (100, 300) to (196, 109) ends on no number", "number 1 at"}},
      {"a leader from another point's dot",
       numero_svg("1", 200, 100) + renvoi_svg(200, 300, 206, 99),
       {"a leader from (200, 300) to (206, 99) does not start on the dot of point 1"}},
      // "X" at (150, 200): its box from x 150, over 8 px wide at least,
      // and from y 184 to 204.8, across the leader's way from (100, 300)
      // to (206, 99), which passes (153, 199.5).
      {"a leader through another text",
       numero_svg("1", 200, 100) + renvoi_svg(100, 300, 206, 99) +
           "<text x='150' y='200' dx='0' dy='0' transform='rotate(0 150 200)'   stroke=\"rgb(  0,  0,  0)\"> X</text>\n",
       {"a leader from (100, 300) to (206, 99) runs through \"X\""}},
  };
  for (const Cas& c : cas) {
    const std::vector<std::string> fautes = fautes_numeros_cisa(note, dessin_trois(c.corps));
    ASSERT_EQ(fautes.size(), c.debuts.size()) << c.quoi << ::testing::PrintToString(fautes);
    for (std::size_t k = 0; k < fautes.size(); ++k) EXPECT_EQ(fautes[k].rfind(c.debuts[k], 0), 0u) << c.quoi << ": " << fautes[k];
  }
  // Point 3's dot 50 px right: the dots' extent puts point 2, at (1, 0) m,
  // at (250, 300) px, where no dot is: the drawing is not the note's
  // section.
  EXPECT_EQ(fautes_numeros_cisa(note, "<svg height='400' width='400'>\n" + point_svg(100, 300) + point_svg(200, 300) +
                                          point_svg(250, 200) + "</svg>\n"),
            (std::vector<std::string>{"point 2 has no dot at (250.000000, 300.000000)"}));
}

// The points a rule names after "sauf".
std::set<std::string> dits_omis(const std::string& regle) {
  std::set<std::string> points;
  const std::size_t sauf = regle.find("sauf ceux des points ");
  if (sauf == std::string::npos) return points;
  std::istringstream liste(regle.substr(sauf + 21, regle.find('(', sauf) - sauf - 21));
  for (std::string n; std::getline(liste, n, ',');) {
    const std::size_t d = n.find_first_not_of(' ');
    if (d != std::string::npos) points.insert(n.substr(d, n.find_last_not_of(' ') - d + 1));
  }
  return points;
}

// The rule lines of the text note about the thickness drawings' numbers,
// by the line each starts on, and whether each stands in the block of the
// normal thickness drawing it speaks of: after that drawing's title and
// before the next title of the note.
struct RegleCisa {
  std::size_t ligne;
  bool sous_son_dessin;
};

std::vector<RegleCisa> regles_cisa(const std::string& txt) {
  static const std::regex titre(R"(^\s*\d+(\.\d+)*\.\s)");
  std::vector<RegleCisa> regles;
  std::istringstream in(txt);
  bool dans_le_bloc = false;
  std::size_t n = 0;
  for (std::string ligne; std::getline(in, ligne); ++n) {
    if (std::regex_search(ligne, titre)) dans_le_bloc = ligne.find("Dessin Epaisseurs_parois") != std::string::npos;
    if (ligne.find(" : les numéros des points où une paroi") != std::string::npos) regles.push_back({n, dans_le_bloc});
  }
  return regles;
}

// A note whose rule line stands under its thickness drawing, and one whose
// rule line comes again after the stresses, beside no drawing.
TEST(CisaPointNumbers, FindsARuleLineBesideNoDrawing) {
  const std::string regle =
      "  Dessin : les numéros des points où une paroi s'arrête ou tourne, [...] sont tous écrits\n";
  const std::string sous_le_dessin = std::string(NOTE_CAISSON).insert(std::string(NOTE_CAISSON).find("    ==>"), regle);
  const std::vector<RegleCisa> a = regles_cisa(sous_le_dessin);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_TRUE(a[0].sous_son_dessin);
  const std::vector<RegleCisa> b =
      regles_cisa(sous_le_dessin + "      1.2.1. Contraintes de cisaillement\n" + regle);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_FALSE(b[1].sous_son_dessin);
  EXPECT_EQ(dits_omis("  Dessin : les numéros [...] sont écrits, sauf ceux des points 25, 164, 165 (aucune place "
                      "libre), [...]"),
            (std::set<std::string>{"25", "164", "165"}));
}

// Every data file of the cases, the examples and the guide's examples that
// holds a CISA block.
std::vector<fs::path> fichiers_cisa() {
  static const std::regex bloc(R"((^|\n)\s*CISA\s)", std::regex::icase);
  std::vector<fs::path> fichiers;
  for (const fs::path& dossier : {fs::path(KVO_TEST_DATA_DIR), fs::path(KVO_SOURCE_DIR) / "examples",
                                 fs::path(KVO_SOURCE_DIR) / "examples" / "guide"})
    for (const auto& e : fs::directory_iterator(dossier))
      if (e.path().extension() == ".kvo" && std::regex_search(lire(e.path()), bloc)) fichiers.push_back(e.path());
  std::sort(fichiers.begin(), fichiers.end());
  return fichiers;
}

TEST(CisaPointNumbers, EveryDrawingNumbersTheEndsOfTheWallsItsNoteNames) {
  const std::vector<fs::path> tous = fichiers_cisa();
  ASSERT_FALSE(tous.empty());
  // The sample: an eighth of the files of each kind, and the drawings whose
  // numbers were found wanting before (dessins_cisa_*).
  const std::vector<fs::path> fichiers =
      echantillon<fs::path>(tous, 8, sortes_de_fichiers(tous), [](const fs::path& f) {
        return f.filename().string().starts_with("dessins_cisa_");
      });
  dire_echantillon("files with a CISA block", fichiers.size(), tous.size());
  const fs::path racine = fs::temp_directory_path() / ("kvo_numeros_cisa_" + std::to_string(::getpid()));
  fs::remove_all(racine);
  std::vector<Resultat> resultats(fichiers.size());
  std::atomic<std::size_t> suivant{0};
  sur_les_processeurs([&] {
    for (std::size_t k = suivant++; k < fichiers.size(); k = suivant++)
      resultats[k] = executer(racine / std::to_string(k), lire(fichiers[k]));
  });

  std::size_t sections_nommees = 0, listes = 0, ecrits = 0;
  for (std::size_t k = 0; k < fichiers.size(); ++k) {
    SCOPED_TRACE(fichiers[k].filename().string());
    std::vector<SectionCisa> sections = sections_cisa_note(resultats[k].txt);
    // One rule line at most for each section, under the drawing it speaks
    // of: the walls the note names are known before it is drawn.
    const std::vector<RegleCisa> regles = regles_cisa(resultats[k].txt);
    EXPECT_LE(regles.size(), sections.size());
    for (const RegleCisa& r : regles) EXPECT_TRUE(r.sous_son_dessin) << "rule line at line " << r.ligne + 1;
    const std::vector<std::string> dessins = dessins_epaisseurs(resultats[k].html);
    for (std::size_t i = 0; i < sections.size(); ++i) {
      if (!sections[i].nommees.empty()) ++sections_nommees;
      // An end of a named wall left out is named by the rule line under
      // the normal drawing.
      const std::set<std::string> omis = dits_omis(sections[i].regle);
      for (std::size_t d = 2 * i; d < 2 * i + 2 && d < dessins.size(); ++d) {
        const fs::path chemin = racine / std::to_string(k) / dessins[d];
        if (!fs::exists(chemin)) continue;
        const std::string svg = lire(chemin);
        for (const std::string& faute : fautes_parois_nommees_cisa(sections[i], svg)) {
          const std::size_t point = faute.find(": point ");
          if (point == std::string::npos || !omis.contains(faute.substr(point + 8, faute.find(' ', point + 8) - point - 8)))
            ADD_FAILURE() << dessins[d] << ": " << faute;
        }
        for (const std::string& faute : fautes_numeros_cisa(sections[i], svg)) ADD_FAILURE() << dessins[d] << ": " << faute;
        for (const std::string& faute : fautes_chevauchements_dessin(svg)) ADD_FAILURE() << dessins[d] << ": " << faute;
        for (const std::string& faute : fautes_extremites_cisa(sections[i], svg, d % 2 == 0))
          ADD_FAILURE() << dessins[d] << ": " << faute;
        if (d % 2 == 0) {
          const std::set<std::string> numeros = numeros_dessin(svg);
          listes += sections[i].points.size();
          for (const std::string& p : sections[i].points) ecrits += numeros.contains(p) ? 1 : 0;
        }
      }
    }
  }
  // Some sections are loaded, so that the check has walls to look for.
  EXPECT_GT(sections_nommees, 0u);
  RecordProperty("points_listed", static_cast<int>(listes));
  RecordProperty("points_numbered_normal", static_cast<int>(ecrits));
  fs::remove_all(racine);
}

}  // namespace
}  // namespace kvo::testing::cisa_point_numbers_test
