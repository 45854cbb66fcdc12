// The whole output of every data-file case (tests/data, tests/data/fuzz,
// examples, examples/guide) read as a reader sees it without rendering it:
//  - every text of every drawing lies whole inside its drawing
//    (tests/support/drawing_text_checks.h);
//  - in every HTML note, each style sheet it links (screen and print) gives
//    the two verdict marks a luminance contrast of at least 3:1 or distinct
//    generated texts (tests/support/note_html_checks.h), so that a verdict
//    reads in greyscale, on paper and without an emoji font.
// The cases run four at a time, each in a folder of its own; the checks of
// the checks themselves come first, on small texts.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "support/drawing_text_checks.h"
#include "support/note_html_checks.h"

namespace kvo::testing {
namespace {

namespace fs = std::filesystem;

std::string lire_fichier(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// ---- The checks on small drawings.

std::string dessin(const std::string& entete, const std::string& corps) {
  return "<?xml version='1.0' standalone='no'?>\n<svg " + entete + " xmlns='http://www.w3.org/2000/svg'>\n" + corps +
         "</svg>\n";
}

std::string texte(const std::string& x, const std::string& y, const std::string& dx, const std::string& dy,
                  const std::string& angle, const std::string& contenu, const std::string& style = "") {
  return "  <text x='" + x + "' y='" + y + "' dx='" + dx + "' dy='" + dy + "' transform='rotate(" + angle + " " + x +
         " " + y + ")'   " + style + "stroke=\"rgb(  0,  0,  0)\"> " + contenu + "</text>\n";
}

TEST(DrawingTextChecks, FindTextsCutAtAnEdge) {
  const std::string taille = "height='410' width='810'";
  struct Cas {
    const char* quoi;
    std::string svg;
    std::size_t fautes;
  } cas[] = {
      // A tick label of an x axis 30 px above the bottom, turned down the
      // page: 16 + 5 digits run past the bottom edge.
      {"a turned tick label past the bottom", dessin(taille, texte("300.000", "380.000", "16.000", "-1.600", "90", "-3.500")), 1},
      // The same label turned up the page stays inside.
      {"a label turned up", dessin(taille, texte("300.000", "380.000", "16.000", "-1.600", "-90", "-3.500")), 0},
      // The caption of a y axis whose base line is 9 px from the top: the
      // glyphs rise 16 px.
      {"a caption above the top", dessin(taille, texte("30.000", "13.000", "0.000", "-4.000", "0", "Sig")), 1},
      {"a caption lowered", dessin(taille, texte("30.000", "21.000", "0.000", "-4.000", "0", "Sig")), 0},
      // A long text that runs past the right edge (and below the bottom: one
      // fault for the text), and a half-size one that fits.
      {"a name past the right edge", dessin(taille, texte("80.000", "430.000", "0.000", "0.000", "0",
                                                          "POUTRE- Diagramme:N/My-EXPLOITATION-SERVICE_ELU_DURABLE-MZ=0.000")),
       1},
      {"a name at half size", dessin("height='450' width='810'",
                                     texte("80.000", "430.000", "0.000", "0.000", "0",
                                           "POUTRE- Diagramme:N/My-EXPLOITATION-SERVICE_ELU_DURABLE-MZ=0.000",
                                           "font-size=\"50%\" ")),
       0},
      // A viewBox sets the extent instead of width and height.
      {"a viewBox", dessin("viewBox='-50 -50 100 100' width='810' height='410'", texte("-40.000", "-20.000", "0.000", "0.000", "0", "Y")), 0},
      {"left of a viewBox", dessin("viewBox='0 0 100 100' width='810' height='410'", texte("-2.000", "50.000", "0.000", "0.000", "0", "Y")), 1},
      // A coordinate written as asterisks cannot be placed.
      {"a place unread", dessin(taille, texte("*********", "50.000", "0.000", "0.000", "0", "Y")), 1},
  };
  for (const Cas& c : cas) {
    std::size_t lus = 0;
    const std::vector<std::string> f = fautes_textes_dessin(c.svg, &lus);
    EXPECT_EQ(f.size(), c.fautes) << c.quoi << "\n" << c.svg;
  }
  EXPECT_EQ(fautes_textes_dessin("<p>no drawing</p>").size(), 1u);
  // Character references count as one character; blanks at the ends none.
  EXPECT_EQ(contenu_svg(" D&#233;formations &amp; contraintes "), "D?formations & contraintes");
  EXPECT_DOUBLE_EQ(taille_police_svg("50%"), 8.0);
  EXPECT_DOUBLE_EQ(taille_police_svg("12px"), 12.0);
  EXPECT_DOUBLE_EQ(taille_police_svg(""), 16.0);
}

// ---- The checks on small style sheets.

TEST(NoteMarkChecks, FindMarksThatDifferOnlyByHue) {
  struct Cas {
    const char* quoi;
    const char* css;
    std::size_t fautes;
  } cas[] = {
      // The former marks: a green and a red background of about the same
      // luminance (contrast 1.05), no text of their own.
      {"green and red of one luminance",
       ".marque_justifiee { background: #c8e6c9; border: 2px solid #2e7d32; }\n"
       ".marque_non_justifiee { background: #ffcdd2; border: 2px solid #c62828; }\n",
       1},
      {"a light and a dark background",
       ".marque_justifiee { background: #e8f5e9; border: 1px solid #2e7d32; }\n"
       ".marque_non_justifiee { background: #b71c1c; border: 2px solid #000; }\n",
       0},
      {"one background alike, words apart",
       ".marque_justifiee, .marque_non_justifiee { background: #ffffff; }\n"
       ".marque_justifiee::after { content: \" OK\"; }\n.marque_non_justifiee::after { content: \" NON\"; }\n",
       0},
      {"the same word in both",
       ".marque_justifiee, .marque_non_justifiee { background: white; }\n"
       ".marque_justifiee::after, .marque_non_justifiee::after { content: \"!\"; }\n",
       1},
      {"a word in one mark only",
       ".marque_justifiee { background: rgb(200, 230, 201); }\n.marque_non_justifiee { background: #ffcdd2; }\n"
       ".marque_non_justifiee::after { content: \" NON\"; }\n",
       1},
      {"a colour named", ".marque_justifiee { background: white; }\n.marque_non_justifiee { background: black; }\n", 0},
  };
  for (const Cas& c : cas) EXPECT_EQ(fautes_contraste_marques(c.css, "css").size(), c.fautes) << c.quoi;
  EXPECT_NEAR(contraste({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
  EXPECT_NEAR(contraste({200, 230, 201}, {255, 205, 210}), 1.05, 0.01);
}

TEST(NoteMarkChecks, TheNoteStyleSheetsTellTheVerdictsApart) {
  for (const char* nom : {"default.css", "print.css"}) {
    const std::string css = lire_fichier(fs::path(KVO_SOURCE_DIR) / "resources/files" / nom);
    ASSERT_FALSE(css.empty()) << nom;
    EXPECT_EQ(fautes_contraste_marques(css, nom), std::vector<std::string>{});
    // Both: the luminance and the words, each enough on its own.
    std::array<double, 3> oui{}, non{};
    ASSERT_TRUE(couleur_css(valeur_propriete(declarations_classe(css, "marque_justifiee"), "background"), oui)) << nom;
    ASSERT_TRUE(couleur_css(valeur_propriete(declarations_classe(css, "marque_non_justifiee"), "background"), non))
        << nom;
    EXPECT_GE(contraste(oui, non), 3.0) << nom;
    EXPECT_NE(contenu_genere(css, "marque_justifiee"), "") << nom;
    EXPECT_NE(contenu_genere(css, "marque_justifiee"), contenu_genere(css, "marque_non_justifiee")) << nom;
  }
}

// ---- Every case's output.

struct Cas {
  std::string nom;
  fs::path donnees;
  std::vector<std::string> arguments;
};

// The arguments of the case's expectation file ("args:" with {data} for the
// data file's name); false when the case runs in an unwritable folder,
// which needs its own set-up and writes no drawing.
bool arguments_du_cas(const fs::path& donnees, std::vector<std::string>& arguments) {
  fs::path attendu = donnees;
  attendu.replace_extension(".expect");
  arguments = {donnees.filename().string()};
  std::istringstream in(lire_fichier(attendu));
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("drawings:", 0) == 0) return false;
    if (l.rfind("args:", 0) != 0) continue;
    arguments.clear();
    std::istringstream mots(l.substr(5));
    for (std::string m; mots >> m;) arguments.push_back(m == "{data}" ? donnees.filename().string() : m);
  }
  return true;
}

std::vector<Cas> tous_les_cas() {
  std::vector<Cas> out;
  const std::pair<fs::path, std::string> dossiers[] = {{fs::path(KVO_TEST_DATA_DIR), ""},
                                                        {fs::path(KVO_TEST_DATA_DIR) / "fuzz", "fuzz_"},
                                                        {fs::path(KVO_SOURCE_DIR) / "examples", "example_"},
                                                        {fs::path(KVO_SOURCE_DIR) / "examples" / "guide", "guide_"}};
  for (const auto& [dossier, prefixe] : dossiers) {
    std::error_code ec;
    if (!fs::is_directory(dossier, ec)) continue;
    for (const auto& e : fs::directory_iterator(dossier)) {
      if (e.path().extension() != ".kvo") continue;
      Cas c{prefixe + e.path().stem().string(), e.path(), {}};
      if (arguments_du_cas(e.path(), c.arguments)) out.push_back(c);
    }
  }
  std::sort(out.begin(), out.end(), [](const Cas& a, const Cas& b) { return a.nom < b.nom; });
  return out;
}

// Runs the program on the case in the folder. Everything the child needs is
// made before the fork: the child only changes folder, redirects its output
// and starts the program (the test runs several cases at once from threads).
void executer(const fs::path& dossier, const Cas& c) {
  const std::string dossier_texte = dossier.string();
  const std::string sortie = (dossier / "console.out").string();
  std::vector<std::string> args{KVO_EXE};
  args.insert(args.end(), c.arguments.begin(), c.arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dossier_texte.c_str()) != 0) ::_exit(127);
    const int fd = ::open(sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) ::_exit(127);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
    ::execv(KVO_EXE, argv.data());
    ::_exit(127);
  }
  int etat = 0;
  if (pid > 0) ::waitpid(pid, &etat, 0);
}

// The style sheets that the note links, each with its media.
std::vector<std::pair<std::string, std::string>> feuilles_liees(const std::string& html) {
  std::vector<std::pair<std::string, std::string>> out;
  for (std::size_t p = html.find("<link"); p != std::string::npos; p = html.find("<link", p + 1)) {
    const std::string element = html.substr(p, html.find('>', p) - p);
    std::string rel, media, href;
    if (!attribut_svg(element, "rel", rel) || rel != "stylesheet" || !attribut_svg(element, "href", href)) continue;
    attribut_svg(element, "media", media);
    out.emplace_back(media, decoder(href));
  }
  return out;
}

// What the output of one case shows.
struct Bilan {
  std::vector<std::string> fautes;
  std::size_t dessins = 0;
  std::size_t textes = 0;
  std::size_t notes = 0;
  std::size_t feuilles = 0;
};

Bilan verifier_cas(const Cas& c, std::size_t numero) {
  Bilan b;
  const fs::path racine = fs::temp_directory_path() / ("kvo_textes_" + std::to_string(::getpid()) + "_" +
                                                       std::to_string(numero));
  std::error_code ec;
  fs::remove_all(racine, ec);
  fs::create_directories(racine);
  fs::copy_file(c.donnees, racine / c.donnees.filename());
  executer(racine, c);
  for (const auto& e : fs::recursive_directory_iterator(racine)) {
    const fs::path& p = e.path();
    const std::string relatif = fs::relative(p, racine).generic_string();
    if (p.extension() == ".svg") {
      ++b.dessins;
      std::size_t lus = 0;
      for (const std::string& f : fautes_textes_dessin(lire_fichier(p), &lus))
        b.fautes.push_back(c.nom + ": " + relatif + ": " + f);
      b.textes += lus;
    } else if (p.extension() == ".html" && p.parent_path() == racine) {
      ++b.notes;
      // The sheets of one medium cascade: the marks read as all of them
      // together give them, in their order.
      std::vector<std::pair<std::string, std::string>> par_media;
      for (const auto& [media, href] : feuilles_liees(lire_fichier(p))) {
        const std::string css = lire_fichier(racine / href);
        if (css.empty()) {
          b.fautes.push_back(c.nom + ": " + relatif + ": style sheet unread: " + href);
          continue;
        }
        ++b.feuilles;
        auto m = std::find_if(par_media.begin(), par_media.end(), [&](const auto& x) { return x.first == media; });
        if (m == par_media.end()) m = par_media.insert(par_media.end(), {media, ""});
        m->second += css + "\n";
      }
      for (const auto& [media, css] : par_media)
        for (const std::string& f : fautes_contraste_marques(css, "style sheets (" + media + ")"))
          b.fautes.push_back(c.nom + ": " + relatif + ": " + f);
    }
  }
  fs::remove_all(racine, ec);
  return b;
}

TEST(WholeOutput, EveryDrawingTextInsideAndEveryNoteMarkReadable) {
  const std::vector<Cas> cas = tous_les_cas();
  ASSERT_GE(cas.size(), 100u);
  std::vector<Bilan> bilans(cas.size());
  std::atomic<std::size_t> suivant{0};
  std::vector<std::thread> ouvriers;
  for (int k = 0; k < 4; ++k)
    ouvriers.emplace_back([&] {
      for (std::size_t i = suivant++; i < cas.size(); i = suivant++) bilans[i] = verifier_cas(cas[i], i);
    });
  for (std::thread& t : ouvriers) t.join();
  Bilan total;
  for (const Bilan& b : bilans) {
    for (const std::string& f : b.fautes) ADD_FAILURE() << f;
    total.dessins += b.dessins;
    total.textes += b.textes;
    total.notes += b.notes;
    total.feuilles += b.feuilles;
  }
  // The cases draw material laws, sections, interaction diagrams and shear
  // walls: hundreds of drawings, thousands of texts; every note links its
  // screen and print style sheets.
  EXPECT_GE(total.dessins, 200u);
  EXPECT_GE(total.textes, 2000u);
  EXPECT_GE(total.notes, 100u);
  EXPECT_GE(total.feuilles, 2 * total.notes);
  std::cout << cas.size() << " cases, " << total.notes << " notes, " << total.feuilles << " style sheets, "
            << total.dessins << " drawings, " << total.textes << " texts\n";
}

}  // namespace
}  // namespace kvo::testing
