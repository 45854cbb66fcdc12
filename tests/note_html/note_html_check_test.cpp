// Runs the program on every data-file case (tests/data, tests/data/fuzz)
// and every example (examples, examples/guide), and checks the HTML note of
// each as a browser will read it, without rendering it:
//  - every verdict mark (the check mark and the cross mark of the results
//    summary) stands in an element whose class the note's style sheet
//    colours with a background and a border, so that the verdict reads in a
//    browser without a glyph for the marks; the class matches the mark;
//  - no field of asterisks (a number too wide for its format);
//  - every href, src and object data is a valid URL.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_support.h"

namespace kvo::testing {
namespace {

namespace fs = std::filesystem;

std::string lire_fichier(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// ---- The checks, each on one HTML text; each returns its faults.

// The rules of a style sheet: selector text and declarations, in order.
std::vector<std::pair<std::string, std::string>> regles_css(const std::string& css) {
  std::vector<std::pair<std::string, std::string>> regles;
  std::string sans_commentaires;
  for (std::size_t i = 0; i < css.size();) {
    if (css.compare(i, 2, "/*") == 0) {
      const std::size_t fin = css.find("*/", i + 2);
      i = fin == std::string::npos ? css.size() : fin + 2;
    } else {
      sans_commentaires += css[i++];
    }
  }
  std::size_t i = 0;
  while (true) {
    const std::size_t ouvre = sans_commentaires.find('{', i);
    if (ouvre == std::string::npos) break;
    const std::size_t ferme = sans_commentaires.find('}', ouvre);
    if (ferme == std::string::npos) break;
    regles.emplace_back(sans_commentaires.substr(i, ouvre - i), sans_commentaires.substr(ouvre + 1, ferme - ouvre - 1));
    i = ferme + 1;
  }
  return regles;
}

// True when the style sheet gives the elements of the class a background
// colour and a border in one of the rules that name it.
bool classe_coloree(const std::string& css, const std::string& classe) {
  bool fond = false, bord = false;
  for (const auto& [selecteur, declarations] : regles_css(css)) {
    const std::string nom = "." + classe;
    std::size_t p = selecteur.find(nom);
    bool nomme = false;
    for (; p != std::string::npos; p = selecteur.find(nom, p + 1)) {
      const std::size_t apres = p + nom.size();
      if (apres >= selecteur.size() || !(std::isalnum(static_cast<unsigned char>(selecteur[apres])) ||
                                         selecteur[apres] == '_' || selecteur[apres] == '-'))
        nomme = true;
    }
    if (!nomme) continue;
    fond = fond || declarations.find("background") != std::string::npos;
    bord = bord || declarations.find("border") != std::string::npos;
  }
  return fond && bord;
}

// Every verdict mark of the note, with the class of the element that holds
// it directly; a mark outside a span of the class of its verdict is a fault.
std::vector<std::string> fautes_marques(const std::string& html, const std::string& css) {
  struct Marque {
    std::string entite;
    std::string classe;
  };
  const Marque marques[] = {{"&#9989;", "marque_justifiee"}, {"&#10060;", "marque_non_justifiee"}};
  std::vector<std::string> fautes;
  for (const Marque& m : marques) {
    if (!classe_coloree(css, m.classe)) fautes.push_back("the style sheet does not colour ." + m.classe);
    const std::string ouverture = "<span class=\"" + m.classe + "\">";
    for (std::size_t p = html.find(m.entite); p != std::string::npos; p = html.find(m.entite, p + 1)) {
      const bool dedans = p >= ouverture.size() && html.compare(p - ouverture.size(), ouverture.size(), ouverture) == 0 &&
                          html.compare(p + m.entite.size(), 7, "</span>") == 0;
      if (!dedans) {
        const std::size_t debut = p >= 60 ? p - 60 : 0;
        fautes.push_back("mark outside its class: ..." + html.substr(debut, 80));
      }
    }
  }
  return fautes;
}

// Every line of the note that holds a field of asterisks.
std::vector<std::string> fautes_asterisques(const std::string& html) {
  std::vector<std::string> fautes;
  std::istringstream in(html);
  for (std::string l; std::getline(in, l);)
    if (l.find("******") != std::string::npos) fautes.push_back(l);
  return fautes;
}

// The value of an attribute with its character references decoded.
std::string decoder(const std::string& valeur) {
  std::string out;
  for (std::size_t i = 0; i < valeur.size(); ++i) {
    if (valeur[i] == '&' && i + 2 < valeur.size() && valeur[i + 1] == '#') {
      const std::size_t fin = valeur.find(';', i);
      if (fin != std::string::npos) {
        const long code = std::strtol(valeur.c_str() + i + 2, nullptr, 10);
        out += code > 0 && code < 128 ? static_cast<char>(code) : '\x80';
        i = fin;
        continue;
      }
    }
    if (valeur.compare(i, 5, "&amp;") == 0) {
      out += '&';
      i += 4;
      continue;
    }
    out += valeur[i];
  }
  return out;
}

// True when the text is a valid URL reference: characters of a URL only
// (letters, digits and "-._~:/?#[]@!$&'()*+,;="), "%" starting two
// hexadecimal digits.
bool url_valide(const std::string& url) {
  static const std::string permis = "-._~:/?#[]@!$&'()*+,;=";
  for (std::size_t i = 0; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (c == '%') {
      if (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
          !std::isxdigit(static_cast<unsigned char>(url[i + 2])))
        return false;
      continue;
    }
    if (c >= 0x80 || !(std::isalnum(c) != 0 || permis.find(static_cast<char>(c)) != std::string::npos)) return false;
  }
  return true;
}

// The values of the href, src and data attributes of the markup (comments
// included: the conditional comments hold the same objects).
std::vector<std::string> liens(const std::string& html) {
  std::vector<std::string> out;
  for (const std::string attribut : {"href", "src", "data"}) {
    for (std::size_t p = html.find(attribut); p != std::string::npos; p = html.find(attribut, p + 1)) {
      // The attribute name stands alone: after a blank, followed by "=".
      if (p == 0 || html[p - 1] != ' ') continue;
      std::size_t q = p + attribut.size();
      while (q < html.size() && html[q] == ' ') ++q;
      if (q >= html.size() || html[q] != '=') continue;
      ++q;
      while (q < html.size() && html[q] == ' ') ++q;
      if (q >= html.size() || (html[q] != '\'' && html[q] != '"')) continue;
      const char guillemet = html[q];
      const std::size_t fin = html.find(guillemet, q + 1);
      if (fin == std::string::npos) continue;
      out.push_back(html.substr(q + 1, fin - q - 1));
    }
  }
  return out;
}

std::vector<std::string> fautes_liens(const std::string& html) {
  std::vector<std::string> fautes;
  for (const std::string& lien : liens(html))
    if (!url_valide(decoder(lien))) fautes.push_back(lien);
  return fautes;
}

// ---- The checks on small texts, so that a check that passes every note
// is known to catch what it looks for.

TEST(NoteHtmlChecks, FindWhatTheyLookFor) {
  const std::string css =
      ".marque_justifiee, .marque_non_justifiee { display: inline-block; }\n"
      "/* .marque_justifiee { background: red; border: 0 } */\n"
      ".marque_justifiee { background: #c8e6c9; border: 2px solid #2e7d32; }\n"
      ".marque_non_justifiee { background: #ffcdd2; }\n"
      ".marque_non_justifiee2 { border: 1px solid red; }\n";
  EXPECT_TRUE(classe_coloree(css, "marque_justifiee"));
  EXPECT_FALSE(classe_coloree(css, "marque_non_justifiee")) << "a background without a border";
  EXPECT_FALSE(classe_coloree(css, "marque"));

  const std::string coche = "<span class=\"marque_justifiee\">&#9989;</span>";
  const std::string croix = "<span class=\"marque_non_justifiee\">&#10060;</span>";
  const std::string bon_css = ".marque_justifiee { background: green; border: 1px solid green }\n"
                              ".marque_non_justifiee { background: red; border: 1px solid red }\n";
  EXPECT_TRUE(fautes_marques("<p>" + coche + croix + "</p>", bon_css).empty());
  EXPECT_EQ(fautes_marques("<summary>Calcul &#10060;</summary>", bon_css).size(), 1u);
  EXPECT_EQ(fautes_marques("<span class=\"marque_justifiee\">&#10060;</span>", bon_css).size(), 1u)
      << "a cross in the class of a justified verdict";
  EXPECT_EQ(fautes_marques(coche, css).size(), 1u) << "the cross mark's class is not coloured";

  EXPECT_TRUE(fautes_asterisques("<TD>*****</TD>\n<h4>1.1. Titre</h4>").empty());
  EXPECT_EQ(fautes_asterisques("<TD> 12.5</TD>\n<TD>******%</TD>\n").size(), 1u);

  EXPECT_TRUE(url_valide("Svg_cas/IPE14_Tau%20Maximal_D.svg"));
  EXPECT_TRUE(url_valide("#12"));
  EXPECT_TRUE(url_valide(""));
  EXPECT_TRUE(url_valide("javascript:window.print()"));
  EXPECT_FALSE(url_valide("Svg_cas/IPE14_Tau Maximal_D.svg"));
  EXPECT_FALSE(url_valide("Svg_cas/B%E9ton.svg%"));
  EXPECT_FALSE(url_valide("Svg_cas/B\xc3\xa9ton.svg"));
  EXPECT_EQ(decoder("a&#37;20b&amp;c"), "a%20b&c");
  EXPECT_EQ(fautes_liens("<a href='Svg_cas/IPE14_Tau Maximal_D.svg'>\n<object data = 'S/a b.svg'\n"
                         "<a href=\"#3\"><link href=\"util/default.css\">")
                .size(),
            2u);
  EXPECT_EQ(liens("<img class=\"logo\" src =\"util/KVO.png\"><p>data base</p>").size(), 1u);
}

// ---- The notes of every case.

struct Cas {
  std::string nom;
  fs::path donnees;
  fs::path attente;  // empty for an example without one
};

std::vector<Cas> cas_du_dossier(const fs::path& dossier, const std::string& prefixe) {
  std::vector<Cas> out;
  std::error_code ec;
  if (!fs::is_directory(dossier, ec)) return out;
  for (const auto& e : fs::directory_iterator(dossier)) {
    if (e.path().extension() != ".kvo") continue;
    fs::path attente = e.path();
    attente.replace_extension(".expect");
    out.push_back({prefixe + e.path().stem().string(), e.path(), fs::exists(attente) ? attente : fs::path()});
  }
  std::sort(out.begin(), out.end(), [](const Cas& a, const Cas& b) { return a.nom < b.nom; });
  return out;
}

// The arguments of a case's run (the "args:" line of its expectation), and
// whether it needs a drawings folder it cannot write to, which is left to
// the data-file cases.
struct Lancement {
  std::vector<std::string> arguments;
  bool ignore = false;
};

Lancement lancement(const Cas& c) {
  Lancement l;
  const std::string nom = c.donnees.filename().string();
  l.arguments = {nom};
  if (c.attente.empty()) return l;
  std::istringstream in(lire_fichier(c.attente));
  for (std::string ligne; std::getline(in, ligne);) {
    if (ligne.rfind("drawings:", 0) == 0) l.ignore = true;
    if (ligne.rfind("args:", 0) == 0) {
      l.arguments.clear();
      std::istringstream mots(ligne.substr(5));
      for (std::string m; mots >> m;) l.arguments.push_back(m == "{data}" ? nom : m);
    }
  }
  return l;
}

// The HTML note of every case, run once for all the checks: case name to
// note (cases that write no note are left out).
const std::map<std::string, std::string>& notes() {
  static const std::map<std::string, std::string> toutes = [] {
    std::vector<Cas> cas = cas_du_dossier(KVO_TEST_DATA_DIR, "");
    for (const auto& [dossier, prefixe] :
         {std::pair{fs::path(KVO_TEST_DATA_DIR) / "fuzz", std::string("fuzz_")},
          std::pair{fs::path(KVO_SOURCE_DIR) / "examples", std::string("example_")},
          std::pair{fs::path(KVO_SOURCE_DIR) / "examples" / "guide", std::string("guide_")}}) {
      const std::vector<Cas> autres = cas_du_dossier(dossier, prefixe);
      cas.insert(cas.end(), autres.begin(), autres.end());
    }
    std::map<std::string, std::string> resultat;
    std::mutex verrou;
    std::size_t suivant = 0;
    // Three runs at a time: the machine is shared.
    auto travailleur = [&] {
      while (true) {
        std::size_t i = 0;
        {
          const std::lock_guard<std::mutex> garde(verrou);
          if (suivant >= cas.size()) return;
          i = suivant++;
        }
        const Lancement l = lancement(cas[i]);
        if (l.ignore) continue;
        DossierEssai dossier;
        dossier.ecrire(cas[i].donnees.filename(), lire_fichier(cas[i].donnees));
        dossier.executer(l.arguments);
        const std::string note = cas[i].donnees.stem().string() + ".html";
        if (!dossier.existe(note)) continue;
        std::string html = dossier.lire(note);
        const std::lock_guard<std::mutex> garde(verrou);
        resultat.emplace(cas[i].nom, std::move(html));
      }
    };
    std::vector<std::future<void>> fils;
    for (int k = 0; k < 3; ++k) fils.push_back(std::async(std::launch::async, travailleur));
    for (auto& f : fils) f.get();
    return resultat;
  }();
  return toutes;
}

std::string feuille_de_style() { return lire_fichier(fs::path(KVO_SOURCE_DIR) / "resources/files/default.css"); }

TEST(NotesOfTheCases, AreWritten) {
  // Most cases write a note; a handful of notes would mean the runs failed.
  EXPECT_GT(notes().size(), 100u);
  EXPECT_EQ(notes().count("example_exemple_principal"), 1u);
}

TEST(NotesOfTheCases, VerdictMarksStandInColouredElements) {
  const std::string css = feuille_de_style();
  std::size_t marques = 0;
  for (const auto& [nom, html] : notes()) {
    for (const std::string& faute : fautes_marques(html, css)) ADD_FAILURE() << nom << ": " << faute;
    for (const std::string m : {"&#9989;", "&#10060;"})
      for (std::size_t p = html.find(m); p != std::string::npos; p = html.find(m, p + 1)) ++marques;
  }
  // The results summaries of the cases hold marks of both kinds.
  EXPECT_GT(marques, 50u);
}

// Notes in which a field of asterisks is known and left to other checks:
// the fuzzing findings that place points at 7E70 m and 1E11 m, and a duct
// of 3E12 mm, which no fixed field of the section's edition can hold.
struct AsterisquesConnus {
  const char* cas;
  const char* ligne;  // empty: every line of the case
};
constexpr AsterisquesConnus ASTERISQUES_CONNUS[] = {
    {"fuzz_barre_hors_echelle", ""},
    {"fuzz_gaine_geante", ""},
};

bool connu(const std::string& nom, const std::string& ligne) {
  for (const AsterisquesConnus& a : ASTERISQUES_CONNUS)
    if (nom == a.cas && (std::string(a.ligne).empty() || ligne == a.ligne)) return true;
  return false;
}

TEST(NotesOfTheCases, HoldNoFieldOfAsterisks) {
  for (const auto& [nom, html] : notes())
    for (const std::string& ligne : fautes_asterisques(html))
      if (!connu(nom, ligne)) ADD_FAILURE() << nom << ": " << ligne;
}

TEST(NotesOfTheCases, LinkOnlyValidUrls) {
  std::size_t nombre = 0;
  for (const auto& [nom, html] : notes()) {
    nombre += liens(html).size();
    for (const std::string& lien : fautes_liens(html)) ADD_FAILURE() << nom << ": " << lien;
  }
  EXPECT_GT(nombre, 1000u);
}

}  // namespace
}  // namespace kvo::testing
