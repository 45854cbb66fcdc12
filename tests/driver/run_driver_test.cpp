// The program run on small data files: command line, files and folders of
// the run, first keyword, block loop, end of run and exit status.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_support.h"

namespace kvo::testing {
namespace {

const std::string kFinExecution = " FIN DE L EXECUTION";
// Records are written without trailing blanks: the two blank lines before
// the end line are empty.
const std::string kFinErreurs = "\n\n Execution de Kvo terminee\n";
const std::string kPasKvo = "  ERREUR : Le fichier doit commencer par KVO";
const std::string kOuvertureDonnees = "  ERREUR : ouverture du fichier de données impossible:";
const std::vector<std::string> kRessources = {"util_zentak/KVO.png", "util_zentak/logo_zentak_RUXEL.jpg",
                                              "util_zentak/default.css", "util_zentak/print.css",
                                              "util_zentak/ajout_dyn.css"};

const std::string kDonneesSimples = "KVO\nTITR 'Poutre P1 : travee centrale'\nOPTI RETO INST\nFIN_\n";

// The program's own file and folder, links resolved: where the run takes its
// resources from.
std::string programme_reel() { return std::filesystem::canonical(KVO_EXE).string(); }
std::string dossier_executable() { return std::filesystem::canonical(KVO_EXE).parent_path().string() + "/"; }

// ---- Version

TEST(CommandLine, VersionAlonePrintsItAndTouchesNothing) {
  DossierEssai d;
  d.ecrire("Svg_/garder.svg", "x");
  const ResultatExecution r = d.executer({"-v"});
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.console, "7.07\n");
  EXPECT_EQ(d.contenu(), (std::vector<std::string>{"Svg_", "Svg_/garder.svg"}));
}

TEST(CommandLine, VersionThenDataFileRunsIt) {
  DossierEssai d;
  d.ecrire("etude.kvo", kDonneesSimples);
  const ResultatExecution r = d.executer({"-v", "etude.kvo"});
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.console.substr(0, 5), "7.07\n");
  EXPECT_TRUE(contient_ligne(r.console, kFinExecution));
  EXPECT_TRUE(finit_par(d.lire("etude.err"), kFinErreurs));
}

// ---- A complete run

TEST(Run, TitleAndOptionsEndNormallyWithNotesAndFolders) {
  DossierEssai d;
  d.ecrire("etude.kvo", kDonneesSimples);
  const ResultatExecution r = d.executer({"etude.kvo"});
  EXPECT_EQ(r.statut, 0) << r.console;

  EXPECT_TRUE(contient_ligne(r.console, " nom executable" + programme_reel()));
  EXPECT_TRUE(contient_ligne(r.console, " nom_fichieretude.kvo"));
  EXPECT_TRUE(contient_ligne(r.console, " dossier fichier entrée :"));
  EXPECT_TRUE(contient_ligne(r.console, " dossier executable : " + dossier_executable()));
  EXPECT_TRUE(
      contient_ligne(r.console, " dossier util_zentak trouvé à coté de l executable : copie des fichiers"));
  EXPECT_TRUE(contient_ligne(r.console, " Version de KVO : 7.07"));
  EXPECT_TRUE(contient_ligne(r.console, kFinExecution));

  const std::string err = d.lire("etude.err");
  EXPECT_TRUE(finit_par(err, kFinErreurs)) << err;
  EXPECT_NE(err.find("TITR Poutre P1 : travee centrale"), std::string::npos) << "echo of the analysed data";

  const std::string txt = d.lire("etude.txt");
  EXPECT_NE(txt.find("Calcul KVO version 7.07"), std::string::npos);
  EXPECT_NE(txt.find("Note de calcul"), std::string::npos);
  EXPECT_NE(txt.find("1. KVO - Note de calcul"), std::string::npos);
  EXPECT_NE(txt.find("2. Poutre P1 : travee centrale"), std::string::npos);

  const std::string html = d.lire("etude.html");
  EXPECT_NE(html.find("<h1>Calcul KVO version 7.07</h1>"), std::string::npos);
  EXPECT_NE(html.find("<h3>Note de calcul</h3>"), std::string::npos);
  EXPECT_NE(html.find("<h2 id='1'>1. KVO - Note de calcul</h2>"), std::string::npos);
  EXPECT_NE(html.find("<h2 id='2'>2. Poutre P1 : travee centrale</h2>"), std::string::npos);
  EXPECT_TRUE(finit_par(html, "</html>\n"));

  EXPECT_TRUE(d.existe("etude.tra"));
  EXPECT_TRUE(std::filesystem::is_directory(d.chemin() / "Svg_etude"));
  for (const std::string& f : kRessources) EXPECT_TRUE(d.existe(f)) << f;
  // The copies are the files beside the executable, byte for byte.
  std::ifstream source(dossier_executable() + "default.css", std::ios::binary);
  std::ostringstream s;
  s << source.rdbuf();
  EXPECT_EQ(d.lire("util_zentak/default.css"), s.str());
  EXPECT_EQ(d.lire("etude.kvo"), kDonneesSimples);
}

TEST(Run, DataFileInAFolderKeepsEveryOutputBesideIt) {
  for (const bool absolu : {false, true}) {
    DossierEssai d;
    d.ecrire("calc/etude.kvo", kDonneesSimples);
    const std::string nom = absolu ? (d.chemin() / "calc/etude.kvo").string() : "calc/etude.kvo";
    const ResultatExecution r = d.executer({nom});
    EXPECT_EQ(r.statut, 0) << r.console;
    const std::string dossier = absolu ? (d.chemin() / "calc").string() + "/" : "calc/";
    EXPECT_TRUE(contient_ligne(r.console, " dossier fichier entrée : " + dossier));
    std::vector<std::string> attendu = {"calc",          "calc/Svg_etude", "calc/etude.err", "calc/etude.html",
                                        "calc/etude.kvo", "calc/etude.tra", "calc/etude.txt", "calc/util_zentak"};
    for (const std::string& f : kRessources) attendu.push_back("calc/" + f);
    std::sort(attendu.begin(), attendu.end());
    EXPECT_EQ(d.contenu(), attendu);
    EXPECT_TRUE(finit_par(d.lire("calc/etude.err"), kFinErreurs));
    EXPECT_NE(d.lire("calc/etude.html").find("Poutre P1 : travee centrale"), std::string::npos);
  }
}

// Started through the search path, the program has no folder in its
// argument 0: its resources are still taken from beside it.
TEST(Run, ResourcesFoundWhenStartedWithoutAFolder) {
  DossierEssai d;
  d.ecrire("etude.kvo", kDonneesSimples);
  const ResultatExecution r = d.executer({"etude.kvo"}, "kvo");
  EXPECT_EQ(r.statut, 0) << r.console;
  EXPECT_TRUE(contient_ligne(r.console, " dossier executable : " + dossier_executable()));
  for (const std::string& f : kRessources) EXPECT_TRUE(d.existe(f)) << f;
}

// A copy left by an earlier run that still holds the executable's bytes is
// kept as it is (not emptied and written again); any other content, shorter,
// longer or of the same length, is replaced by the executable's file.
TEST(Run, ResourceCopiesAreRenewedOnlyWhenTheyDiffer) {
  namespace fs = std::filesystem;
  DossierEssai d;
  d.ecrire("etude.kvo", kDonneesSimples);
  const std::string source = d.lire(fs::path(dossier_executable()) / "default.css");
  ASSERT_GT(source.size(), 10u);
  std::string meme_longueur = source;
  meme_longueur[source.size() / 2] = meme_longueur[source.size() / 2] == 'x' ? 'y' : 'x';
  const std::vector<std::string> anciens = {"", "/* ancienne feuille */", source + "\n/* fin */", meme_longueur};
  for (const std::string& ancien : anciens) {
    d.ecrire("util_zentak/default.css", ancien);
    const auto date = fs::last_write_time(d.chemin() / "util_zentak/default.css") - std::chrono::hours(48);
    fs::last_write_time(d.chemin() / "util_zentak/default.css", date);
    EXPECT_EQ(d.executer({"etude.kvo"}).statut, 0);
    EXPECT_EQ(d.lire("util_zentak/default.css"), source) << ancien.size();
    EXPECT_NE(fs::last_write_time(d.chemin() / "util_zentak/default.css"), date) << ancien.size();
  }
  // The same bytes: the file is not written at all.
  d.ecrire("util_zentak/default.css", source);
  const auto date = fs::last_write_time(d.chemin() / "util_zentak/default.css") - std::chrono::hours(48);
  fs::last_write_time(d.chemin() / "util_zentak/default.css", date);
  EXPECT_EQ(d.executer({"etude.kvo"}).statut, 0);
  EXPECT_EQ(d.lire("util_zentak/default.css"), source);
  EXPECT_EQ(fs::last_write_time(d.chemin() / "util_zentak/default.css"), date);
}

// Without a resource folder beside the executable nothing is copied and
// nothing is said; the resource folder beside the data is made all the same.
TEST(Run, NoResourcesBesideTheExecutable) {
  DossierEssai d;
  // The program is named by argument 0 as if it stood alone in "seul".
  std::filesystem::create_directories(d.chemin() / "seul");
  d.ecrire("etude.kvo", kDonneesSimples);
  const ResultatExecution r = d.executer({"etude.kvo"}, (d.chemin() / "seul/kvo").string());
  EXPECT_EQ(r.statut, 0) << r.console;
  EXPECT_EQ(r.console.find("dossier util_zentak"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(d.chemin() / "util_zentak"));
  EXPECT_TRUE(std::filesystem::is_empty(d.chemin() / "util_zentak"));
  // No page template either: the text note goes without it, and says so.
  EXPECT_TRUE(contient_ligne(r.console, " modèle de page introuvable : Page_chapitre_ZENTAK.txt")) << r.console;
}

// Run from a folder other than the executable's, the text note still finds
// its page template beside the executable.
TEST(Run, PageTemplateFoundBesideTheExecutable) {
  DossierEssai d;
  d.ecrire("etude.kvo", kDonneesSimples);
  const ResultatExecution r = d.executer({"etude.kvo"});
  EXPECT_EQ(r.statut, 0) << r.console;
  EXPECT_NE(d.lire("etude.txt").find("\n      KVO - Note de calcul\n"), std::string::npos) << d.lire("etude.txt");
  EXPECT_EQ(r.console.find("modèle de page introuvable"), std::string::npos);
}

// A name that does not end with ".kvo" names no data file: no other file is
// guessed from it (etude.kvo for etude.dat, the hidden ".kvo" for "abc"), and
// nothing is touched.
TEST(CommandLine, NameNotEndingInKvoIsRefused) {
  for (const std::string nom : {"etude.dat", "abc", "etude", ".kvo", "etude.kvo.txt"}) {
    DossierEssai d;
    d.ecrire("etude.kvo", kDonneesSimples);
    d.ecrire(".kvo", kDonneesSimples);
    d.ecrire("Svg_/garder.svg", "x");
    const auto avant = d.contenu();
    const ResultatExecution r = d.executer({nom});
    EXPECT_EQ(r.statut, 1) << nom;
    EXPECT_TRUE(contient_ligne(r.console, "      - Le nom du fichier de données doit finir par .kvo : " + nom +
                                              ". Usage : kvo [-v] fichier.kvo"))
        << r.console;
    EXPECT_EQ(d.contenu(), avant) << nom;
  }
}

// The extension may be written in any letter case; the outputs take the
// name's root.
TEST(CommandLine, ExtensionInAnyLetterCase) {
  DossierEssai d;
  d.ecrire("ETUDE.KVO", kDonneesSimples);
  const ResultatExecution r = d.executer({"ETUDE.KVO"});
  EXPECT_EQ(r.statut, 0) << r.console;
  EXPECT_TRUE(d.existe("ETUDE.html"));
  EXPECT_TRUE(d.existe("Svg_ETUDE"));
  EXPECT_EQ(d.lire("ETUDE.KVO"), kDonneesSimples);
}

TEST(Run, BackslashesSeparateFolders) {
  DossierEssai d;
  d.ecrire("calc/etude.kvo", kDonneesSimples);
  const ResultatExecution r = d.executer({"calc\\etude.kvo"});
  EXPECT_EQ(r.statut, 0) << r.console;
  EXPECT_TRUE(d.existe("calc/etude.html"));
  EXPECT_TRUE(d.existe("calc/Svg_etude"));
}

TEST(Run, OnlyFinGivesAHeadAndTheEndLines) {
  DossierEssai d;
  d.ecrire("vide.kvo", "kvo\nfin_\n");
  const ResultatExecution r = d.executer({"vide.kvo"});
  EXPECT_EQ(r.statut, 0) << r.console;
  EXPECT_TRUE(finit_par(d.lire("vide.err"), kFinErreurs));
  const std::string html = d.lire("vide.html");
  EXPECT_NE(html.find("1. KVO - Note de calcul"), std::string::npos);
  // The only other title is the results summary, with nothing in its list.
  EXPECT_NE(html.find("<h2 id='2'>2. R&#233;capitulatif</h2>\n<p>L&#233;gende : <span class=\"marque_justifiee\">&#9989;</span> "
                      "justifi&#233;, <span class=\"marque_non_justifiee\">&#10060;</span> non justifi&#233;</p>\n"
                      "<ul>\n</ul>\n"), std::string::npos) << html;
  EXPECT_EQ(html.find("<h2 id='3'>"), std::string::npos);
}

// ---- The note's resources

// Every style sheet and image the HTML note refers to is named relative to
// the note, with "/", and is there after the run.
TEST(Run, NoteLinksAreRelativeAndFound) {
  DossierEssai d;
  d.ecrire("projet/calc/etude.kvo", kDonneesSimples);
  const ResultatExecution r = d.executer({"projet/calc/etude.kvo"});
  ASSERT_EQ(r.statut, 0) << r.console;
  const std::string html = d.lire("projet/calc/etude.html");
  int liens = 0;
  for (const std::string attribut : {"href=\"", "src =\""}) {
    for (std::size_t p = html.find(attribut); p != std::string::npos; p = html.find(attribut, p + 1)) {
      const std::size_t debut = p + attribut.size();
      const std::string cible = html.substr(debut, html.find('"', debut) - debut);
      if (cible.empty() || cible.find(':') != std::string::npos || cible.front() == '#') continue;
      if (cible.find("_NDC.html") != std::string::npos) continue;  // the home page of a set of notes
      ++liens;
      EXPECT_NE(cible.front(), '/') << cible;
      EXPECT_EQ(cible.find('\\'), std::string::npos) << cible;
      EXPECT_TRUE(d.existe("projet/calc/" + cible)) << cible;
    }
  }
  EXPECT_EQ(liens, 5);  // three style sheets and two logos
  // The script of the dynamic summary is taken into the note.
  EXPECT_NE(html.find("<script type='text/javascript'>"), std::string::npos);
  EXPECT_NE(html.find("my_reduce_menu"), std::string::npos);
}

TEST(Run, DrawingsFolderOfAnEarlierRunIsEmptied) {
  DossierEssai d;
  d.ecrire("etude.kvo", kDonneesSimples);
  d.ecrire("Svg_etude/ancien.svg", "<svg/>");
  d.ecrire("Svg_etude/sous/dossier/vieux.svg", "<svg/>");
  d.ecrire("Svg_autre/garder.svg", "<svg/>");
  EXPECT_EQ(d.executer({"etude.kvo"}).statut, 0);
  EXPECT_TRUE(std::filesystem::is_directory(d.chemin() / "Svg_etude"));
  EXPECT_TRUE(std::filesystem::is_empty(d.chemin() / "Svg_etude"));
  EXPECT_TRUE(d.existe("Svg_autre/garder.svg"));
  // Run again on the empty folder: it stays, empty.
  EXPECT_EQ(d.executer({"etude.kvo"}).statut, 0);
  EXPECT_TRUE(std::filesystem::is_directory(d.chemin() / "Svg_etude"));
  EXPECT_TRUE(std::filesystem::is_empty(d.chemin() / "Svg_etude"));

  // Not when the data file cannot be opened: the run stops before.
  d.ecrire("Svg_absent/ancien.svg", "<svg/>");
  EXPECT_EQ(d.executer({"absent.kvo"}).statut, 1);
  EXPECT_TRUE(d.existe("Svg_absent/ancien.svg"));
}

// A link of the drawings folder's name to a folder elsewhere: the link goes,
// a folder of the run takes its place, and what it pointed to is left whole.
TEST(Run, LinkNamedLikeTheDrawingsFolderIsReplacedAndItsTargetKept) {
  DossierEssai d;
  d.ecrire("etude.kvo", kDonneesSimples);
  d.ecrire("archives/plan.svg", "<svg/>");
  std::filesystem::create_directory_symlink("archives", d.chemin() / "Svg_etude");
  EXPECT_EQ(d.executer({"etude.kvo"}).statut, 0);
  EXPECT_FALSE(std::filesystem::is_symlink(d.chemin() / "Svg_etude"));
  EXPECT_TRUE(std::filesystem::is_directory(d.chemin() / "Svg_etude"));
  EXPECT_TRUE(std::filesystem::is_empty(d.chemin() / "Svg_etude"));
  EXPECT_EQ(d.lire("archives/plan.svg"), "<svg/>");
}

// A file (or a link) that bears the name of the drawings folder is not the
// run's own: the run refuses to go on and leaves it as it is.
TEST(Run, FileNamedLikeTheDrawingsFolderIsLeftAndRefused) {
  for (const bool lien : {false, true}) {
    DossierEssai d;
    d.ecrire("etude.kvo", kDonneesSimples);
    d.ecrire("plan.pdf", "plan");
    if (lien) {
      std::filesystem::create_symlink("plan.pdf", d.chemin() / "Svg_etude");
    } else {
      d.ecrire("Svg_etude", "mes notes");
    }
    const ResultatExecution r = d.executer({"etude.kvo"});
    EXPECT_EQ(r.statut, 1) << r.console;
    EXPECT_TRUE(contient_ligne(r.console, " Erreur de commande :")) << r.console;
    EXPECT_TRUE(contient_ligne(
        r.console, "      - Le dossier des dessins ne peut être créé : un fichier porte déjà le nom Svg_etude"))
        << r.console;
    EXPECT_EQ(d.lire("Svg_etude"), lien ? "plan" : "mes notes");
    EXPECT_EQ(d.lire("plan.pdf"), "plan");
    EXPECT_FALSE(d.existe("etude.err"));
  }
}

// ---- First keyword

// Nothing is computed from such a file: the run ends as failed.
TEST(FirstKeyword, AnotherWordIsReportedAndTheRunFails) {
  for (const std::string premier : {"KVOS", "ETUDE", "TITR"}) {
    DossierEssai d;
    d.ecrire("etude.kvo", premier + "\nTITR 'pas lu'\nFIN_\n");
    const ResultatExecution r = d.executer({"etude.kvo"});
    EXPECT_EQ(r.statut, 1) << premier;
    EXPECT_TRUE(contient_ligne(r.console, kPasKvo)) << premier;
    EXPECT_TRUE(contient_ligne(r.console, kFinExecution));
    EXPECT_TRUE(contient_ligne(d.lire("etude.err"), kPasKvo));
    EXPECT_EQ(d.lire("etude.err").find("Execution de Kvo terminee"), std::string::npos);
    EXPECT_EQ(d.lire("etude.html").find("pas lu"), std::string::npos) << "no block is read";
  }
}

TEST(FirstKeyword, ATermThatIsNotANameIsADataError) {
  DossierEssai d;
  d.ecrire("etude.kvo", "12\nKVO\nFIN_\n");
  const ResultatExecution r = d.executer({"etude.kvo"});
  EXPECT_EQ(r.statut, 1);
  EXPECT_TRUE(contient_ligne(r.console, "     - TERME LU INCORRECT : AUTRE QUE NOM")) << r.console;
  EXPECT_TRUE(contient_ligne(r.console, kFinExecution));
  EXPECT_FALSE(finit_par(d.lire("etude.err"), kFinErreurs));
}

// True when the text is well-formed UTF-8.
bool utf8_valide(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t n = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0u) != 0x80u) return false;
    i += n;
  }
  return true;
}

// A data file written with Windows-1252 accents: the accent is the lexer's
// error, the console (which echoes every data line) stays UTF-8 and the HTML
// note ASCII.
TEST(FirstKeyword, BytesOf128OrMoreAreAnErrorAndTheOutputsStayUtf8) {
  DossierEssai d;
  d.ecrire("etude.kvo", "KVO\nTITR 'B\xE9ton arm\xE9'\nFIN_\n");
  const ResultatExecution r = d.executer({"etude.kvo"});
  EXPECT_EQ(r.statut, 1);
  EXPECT_TRUE(utf8_valide(r.console)) << r.console;
  EXPECT_NE(r.console.find("TITR 'B\xEF\xBF\xBDton arm\xEF\xBF\xBD'"), std::string::npos) << r.console;
  // The whole quoted text is the faulty term, each refused byte shown as U+FFFD.
  EXPECT_TRUE(contient_ligne(r.console,
                             " MESSAGE> 'B\xEF\xBF\xBDton arm\xEF\xBF\xBD' : TERME TROP LONG OU CARACTERE INCORRECT"))
      << r.console;
  EXPECT_TRUE(contient_ligne(r.console, kFinExecution));
  EXPECT_TRUE(utf8_valide(d.lire("etude.err")));
  const std::string html = d.lire("etude.html");
  EXPECT_TRUE(std::all_of(html.begin(), html.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  EXPECT_NE(html.find("</html>"), std::string::npos);
}

// ---- Block loop errors

TEST(BlockLoop, WrongKeywordsAreCommandErrors) {
  struct Cas {
    std::string donnees;
    std::string message;
  };
  const std::vector<Cas> cas = {
      {"KVO\nXYZW\nFIN_\n", "      -  Mot clef  XYZW incorrect dans ce contexte"},
      {"KVO\nFIN\n", "      -  Mot clef  FIN  incorrect dans ce contexte"},
      {"KVO\nTITR 'a'\nOPTIONS POND\nBLOC\nFIN_\n", "      -  Mot clef  BLOC incorrect dans ce contexte"},
      {"KVO\nOPTI XXXX\nFIN_\n", "      -  Mot clef  XXXX incorrect dans ce contexte"},
      {"KVO\nEDIT XYZ\nFIN_\n", "      -  Mot clef  XYZ  incorrect dans ce contexte"},
      {"KVO\nEDIT SECT S1\nFIN_\n", "      - la section S1 n existe pas"},
      // Records are written without trailing blanks: the padded name ends the line.
      {"KVO\nEDIT MATE B25\nFIN_\n", "      -  Materiau non defini : B25"},
  };
  for (const Cas& c : cas) {
    DossierEssai d;
    d.ecrire("etude.kvo", c.donnees);
    const ResultatExecution r = d.executer({"etude.kvo"});
    EXPECT_EQ(r.statut, 1) << c.donnees;
    EXPECT_TRUE(contient_ligne(r.console, " Erreur de commande :")) << c.donnees;
    EXPECT_TRUE(contient_ligne(r.console, c.message)) << c.donnees << r.console;
    EXPECT_TRUE(contient_ligne(r.console, kFinExecution));
    const std::string err = d.lire("etude.err");
    EXPECT_TRUE(contient_ligne(err, c.message)) << c.donnees;
    EXPECT_EQ(err.find("Execution de Kvo terminee"), std::string::npos) << c.donnees;
    // The note is still ended.
    EXPECT_TRUE(finit_par(d.lire("etude.html"), "</html>\n")) << c.donnees;
  }
}

TEST(BlockLoop, AnUnknownBlockEndsTheLoopWithStatusOne) {
  for (const std::string mot : {"XYZW"}) {
    DossierEssai d;
    d.ecrire("etude.kvo", "KVO\nTITR 'avant'\n" + mot + " A\nTITR 'apres'\nFIN_\n");
    const ResultatExecution r = d.executer({"etude.kvo"});
    EXPECT_EQ(r.statut, 1) << mot;
    EXPECT_TRUE(contient_ligne(r.console, "      -  Mot clef  " + mot + " incorrect dans ce contexte")) << mot;
    const std::string html = d.lire("etude.html");
    EXPECT_NE(html.find("avant"), std::string::npos);
    EXPECT_EQ(html.find("apres"), std::string::npos) << "the loop ends after the block in error";
  }
}

TEST(BlockLoop, ListingsOfAllObjectsAreAccepted) {
  DossierEssai d;
  d.ecrire("etude.kvo", "KVO\nEDIT SECTIONS TOUT\nEDIT MATERIAUX TOUS\nEDIT SOLL\nTITR 'fin'\nFIN_\n");
  const ResultatExecution r = d.executer({"etude.kvo"});
  EXPECT_EQ(r.statut, 0) << r.console;
  EXPECT_NE(d.lire("etude.html").find("fin"), std::string::npos);
}

TEST(BlockLoop, TitleTooLongIsADataError) {
  DossierEssai d;
  d.ecrire("etude.kvo", "KVO\nTITR '" + std::string(81, 'x') + "'\nFIN_\n");
  const ResultatExecution r = d.executer({"etude.kvo"});
  EXPECT_EQ(r.statut, 1);
  EXPECT_TRUE(contient_ligne(r.console, "     - TERME LU INCORRECT : CHAINE TROP LONGUE OU AUTRE TERME")) << r.console;
  EXPECT_EQ(d.lire("etude.html").find(std::string(81, 'x')), std::string::npos);
}

TEST(BlockLoop, MissingEndOfDataStopsWithThePrematureEndReport) {
  for (const std::string donnees : {"KVO\nTITR 'sans fin'\n", "", "KVO\nOPTI RETO\n"}) {
    DossierEssai d;
    d.ecrire("etude.kvo", donnees);
    const ResultatExecution r = d.executer({"etude.kvo"});
    // Data cut short are a data error (stop code 1), never an abnormal stop.
    EXPECT_EQ(r.statut, 1) << donnees;
    EXPECT_TRUE(contient_ligne(r.console, "    ERREUR : FIN PREMATUREE  DU FICHIER DE DONNEES")) << r.console;
    EXPECT_TRUE(contient_ligne(r.console, "      ***  ARRET DE L EXECUTION  ***"));
    EXPECT_EQ(r.console.find("FIN DE L EXECUTION"), std::string::npos);
    EXPECT_EQ(d.lire("etude.err").find("Execution de Kvo terminee"), std::string::npos);
    // The notes give the end of the data as the reason, not the message of
    // the read that met it.
    EXPECT_NE(d.lire("etude.txt").find("note interrompue (FIN PREMATUREE DU FICHIER DE DONNEES)"), std::string::npos)
        << donnees;
  }
}

// ---- A failed run says so everywhere

// The lines of a text, in order.
std::vector<std::string> lignes_de(const std::string& texte) {
  std::vector<std::string> out;
  std::istringstream in(texte);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// True for a console line that reports an error or a warning (not the echo
// of the data, not the start-up lines).
bool ligne_de_rapport(const std::string& l) {
  for (const char* marque : {"ERREUR", "Erreur", "ATTENTION", "MESSAGE>", "ANALYSE>", "TERME LU",
                             "ARRET", " - ", "Avertissement", "non renseigne"})
    if (l.find(marque) != std::string::npos) return true;
  return false;
}

TEST(FailedRun, EveryReportOfTheConsoleIsInTheErrorFileInItsOrder) {
  const std::vector<std::string> donnees = {
      "KVO\nMATE BETO B1 TITR 'b' FCK ABC FIN_MATE\nFIN_\n",          // a word for a number
      "KVO\nMATE BETO B1 TITR 'b' FCK 1E26 FIN_MATE\nFIN_\n",         // out of range
      "KVO\nTITR 'sans fin\nFIN_\n",                                  // unterminated quote
      "KVO\nTITR \xC3\xA9t\xC3\xA9\nFIN_\n",                          // bytes outside the language
      "KVO\nMATE BETO B1 TITR 'b' FCK (30/0) FIN_MATE\nFIN_\n",       // expression error
      "KVO\nMATE BETO B1 FCK 30 FIN_MATE\nFIN_\n",                    // two command errors
      "KVO\nTITR 'a'\n",                                              // premature end
      "KVO\nMATE BETO B1 TITR 'b' FCK 30 PREC NON FIN_XXXX\nFIN_\n",  // wrong end word
      "KVO\n" + std::string(200, ' ') + "XYZ\nFIN_\n",                // past column 200
  };
  for (const std::string& texte : donnees) {
    DossierEssai d;
    d.ecrire("etude.kvo", texte);
    const ResultatExecution r = d.executer({"etude.kvo"});
    const std::vector<std::string> erreurs = lignes_de(d.lire("etude.err"));
    std::size_t suivante = 0;
    std::size_t rapports = 0;
    for (const std::string& l : lignes_de(r.console)) {
      if (!ligne_de_rapport(l) || l == "FIN DE L EXECUTION" || l == " FIN DE L EXECUTION") continue;
      ++rapports;
      const auto trouvee =
          std::find(erreurs.begin() + static_cast<std::ptrdiff_t>(suivante), erreurs.end(), l);
      ASSERT_NE(trouvee, erreurs.end()) << "not in the error file, or out of order: [" << l << "]\n"
                                        << texte;
      suivante = static_cast<std::size_t>(trouvee - erreurs.begin()) + 1;
    }
    EXPECT_GT(rapports, 0u) << texte << r.console;
    EXPECT_EQ(r.console.find("GESTIONNAIRE"), std::string::npos) << texte;
    if (texte.find("XYZ") == std::string::npos) {
      EXPECT_NE(r.statut, 0) << texte;
    }
  }
}

TEST(FailedRun, BothNotesEndWithTheFirstErrorAfterTheSummary) {
  struct Cas {
    std::string donnees;
    std::string raison;
  };
  const std::vector<Cas> cas = {
      {"KVO\nTITR 'Calcul'\nXYZW\nFIN_\n", "Mot clef  XYZW incorrect dans ce contexte"},
      // The first of two command errors of a block.
      {"KVO\nTITR 'Calcul'\nMATE BETO B1 FCK 30 FIN_MATE\nFIN_\n", "Titre: non renseigne(e)"},
      // An end word that stops the run at once: its message, not the stop.
      {"KVO\nTITR 'Calcul'\nMATE BETO B1 TITR 'b' FCK 30 PREC NON FIN_XXXX\nFIN_\n",
       "FIN_XXXX Incorrect dans ce contexte - Attendu : FIN_MATE"},
  };
  for (const Cas& c : cas) {
    DossierEssai d;
    d.ecrire("etude.kvo", c.donnees);
    const ResultatExecution r = d.executer({"etude.kvo"});
    EXPECT_EQ(r.statut, 1) << c.donnees;
    const std::string ligne = "ARRET PREMATURE DE KVO : note interrompue (" + c.raison + ")";
    const std::string txt = d.lire("etude.txt");
    const std::string html = d.lire("etude.html");
    for (const std::string* note : {&txt, &html}) {
      const std::size_t arret = note->find(ligne);
      ASSERT_NE(arret, std::string::npos) << c.donnees << *note;
      EXPECT_EQ(note->find("ARRET PREMATURE DE KVO", arret + 1), std::string::npos) << "one line";
      // Also after a stop inside a block, the summary of what was done
      // comes first.
      const std::size_t recapitulatif = note->find("capitulatif");
      ASSERT_NE(recapitulatif, std::string::npos) << c.donnees;
      EXPECT_LT(recapitulatif, arret) << "the summary comes first";
    }
    EXPECT_NE(html.find("</html>", html.find(ligne)), std::string::npos);
  }
}

TEST(FailedRun, ANormalEndHasNoStopLine) {
  DossierEssai d;
  d.ecrire("etude.kvo", "KVO\nTITR 'Calcul'\nFIN_\n");
  const ResultatExecution r = d.executer({"etude.kvo"});
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(d.lire("etude.txt").find("ARRET PREMATURE"), std::string::npos);
  EXPECT_EQ(d.lire("etude.html").find("ARRET PREMATURE"), std::string::npos);
}

// ---- Files that cannot be opened, names that cannot be used

TEST(Files, DataFileThatCannotBeOpened) {
  DossierEssai d;
  const ResultatExecution r = d.executer({"absent.kvo"});
  EXPECT_EQ(r.statut, 1);
  EXPECT_TRUE(contient_ligne(r.console, kOuvertureDonnees + "absent.kvo")) << r.console;
  EXPECT_FALSE(d.existe("absent.err"));

  // A folder is not a data file.
  std::filesystem::create_directories(d.chemin() / "dossier.kvo");
  const ResultatExecution r2 = d.executer({"dossier.kvo"});
  EXPECT_EQ(r2.statut, 1);
  EXPECT_TRUE(contient_ligne(r2.console, kOuvertureDonnees + "dossier.kvo")) << r2.console;
}

TEST(Files, NoDataFileTouchesNoFolder) {
  DossierEssai d;
  d.ecrire("Svg_/garder.svg", "x");
  d.ecrire(".kvo", kDonneesSimples);
  const ResultatExecution r = d.executer({});
  EXPECT_EQ(r.statut, 1);
  EXPECT_TRUE(contient_ligne(r.console, "      - Aucun fichier de données. Usage : kvo [-v] fichier.kvo")) << r.console;
  EXPECT_EQ(d.contenu(), (std::vector<std::string>{".kvo", "Svg_", "Svg_/garder.svg"}));
}

// A line longer than any the data language needs (a file that is not text,
// a link to an endless device) is a read error: its number is given, the
// run stops with status 1 and both notes are ended.
TEST(Files, EndlessLineIsAReadError) {
  for (const bool peripherique : {false, true}) {
    DossierEssai d;
    if (peripherique) {
      std::filesystem::create_symlink("/dev/zero", d.chemin() / "etude.kvo");
    } else {
      d.ecrire("etude.kvo", "KVO\nTITR 'avant'\n" + std::string(70000, 'A') + "\nFIN_\n");
    }
    const ResultatExecution r = d.executer({"etude.kvo"});
    EXPECT_EQ(r.statut, 1);
    const std::string message = " ERREUR : lecture du fichier de données impossible : la ligne " +
                                std::string(peripherique ? "1" : "3") + " dépasse 65536 caractères";
    EXPECT_TRUE(contient_ligne(r.console, message)) << r.console.substr(0, 2000);
    EXPECT_TRUE(contient_ligne(d.lire("etude.err"), message));
    const std::string html = d.lire("etude.html");
    EXPECT_NE(html.find("ARRET PREMATURE DE KVO : note interrompue (ERREUR : lecture du fichier de donn"),
              std::string::npos);
    EXPECT_NE(html.find(" 65536 caract&#232;res)"), std::string::npos);
    EXPECT_TRUE(finit_par(html, "</html>\n"));
  }
}

TEST(Files, ErrorFileThatCannotBeOpened) {
  DossierEssai d;
  d.ecrire("etude.kvo", kDonneesSimples);
  std::filesystem::create_directories(d.chemin() / "etude.err");
  const ResultatExecution r = d.executer({"etude.kvo"});
  EXPECT_EQ(r.statut, 1);
  EXPECT_TRUE(contient_ligne(r.console, "  ERREUR : ouverture du fichier des Erreurs impossible")) << r.console;
}

TEST(Files, NotesThatCannotBeOpened) {
  for (const std::string ext : {"txt", "html"}) {
    DossierEssai d;
    d.ecrire("etude.kvo", kDonneesSimples);
    std::filesystem::create_directories(d.chemin() / ("etude." + ext));
    const ResultatExecution r = d.executer({"etude.kvo"});
    EXPECT_EQ(r.statut, 1);
    const std::string message = ext == "txt" ? " ERREUR : ouverture du fichier NDC texte impossible"
                                             : " ERREUR : ouverture du fichier NDC html impossible";
    EXPECT_TRUE(contient_ligne(r.console, " " + message)) << r.console;
    EXPECT_TRUE(contient_ligne(d.lire("etude.err"), " " + message));
  }
}

// The files of a run replace those of the previous run only once its
// start-up has succeeded: a run that stops before (here, an HTML note that
// cannot be opened) leaves the previous notes as they were, never emptied;
// its error file, which holds the report, replaces the previous one; no
// temporary file stays. A run that starts replaces them all.
TEST(Files, APreviousRunsNotesStayUntilTheStartUpHasSucceeded) {
  DossierEssai d;
  d.ecrire("etude.kvo", kDonneesSimples);
  const std::string note_precedente = "Note de l execution precedente\n";
  d.ecrire("etude.txt", note_precedente);
  d.ecrire("etude.err", "Erreurs de l execution precedente\n");
  std::filesystem::create_directories(d.chemin() / "etude.html");
  const ResultatExecution r = d.executer({"etude.kvo"});
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(d.lire("etude.txt"), note_precedente);
  EXPECT_TRUE(contient_ligne(d.lire("etude.err"), "  ERREUR : ouverture du fichier NDC html impossible"));
  for (const std::string& nom : d.contenu()) EXPECT_EQ(nom.find(".tmp"), std::string::npos) << nom;

  std::filesystem::remove(d.chemin() / "etude.html");
  const ResultatExecution r2 = d.executer({"etude.kvo"});
  EXPECT_EQ(r2.statut, 0) << r2.console;
  const std::string txt = d.lire("etude.txt");
  EXPECT_EQ(txt.find("precedente"), std::string::npos);
  EXPECT_NE(txt.find("KVO - Note de calcul"), std::string::npos);
  EXPECT_TRUE(finit_par(d.lire("etude.html"), "</html>\n"));
  EXPECT_NE(d.lire("etude.err").find("Execution de Kvo terminee"), std::string::npos);
  for (const std::string& nom : d.contenu()) EXPECT_EQ(nom.find(".tmp"), std::string::npos) << nom;
}

TEST(Files, TraceFileThatCannotBeOpenedStopsWithoutCode) {
  DossierEssai d;
  d.ecrire("etude.kvo", kDonneesSimples);
  std::filesystem::create_directories(d.chemin() / "etude.tra");
  const ResultatExecution r = d.executer({"etude.kvo"});
  EXPECT_EQ(r.statut, 2);
  EXPECT_TRUE(contient_ligne(r.console, " Erreur dans Procedure :SC2_Fixer_Trace_dimensionnement")) << r.console;
}

TEST(Files, NameOf256CharactersOrMoreIsRefused) {
  DossierEssai d;
  // 255 characters: accepted.
  const std::string dossier(100, 'd');
  const std::string nom255 = dossier + "/" + std::string(150, 'e') + ".kvo";
  ASSERT_EQ(nom255.size(), 255u);
  d.ecrire(nom255, kDonneesSimples);
  const ResultatExecution r = d.executer({nom255});
  EXPECT_EQ(r.statut, 0) << r.console;

  // 256 characters: the command error, then the run ends before any folder
  // or file is made.
  const std::string nom256 = dossier + "/" + std::string(151, 'e') + ".kvo";
  d.ecrire(nom256, kDonneesSimples);
  const auto avant = d.contenu();
  const ResultatExecution r2 = d.executer({nom256});
  EXPECT_EQ(r2.statut, 1);
  EXPECT_TRUE(contient_ligne(r2.console, " Erreur de commande :")) << r2.console;
  EXPECT_TRUE(contient_ligne(r2.console, "      - Nom de fichier ou de repertoire trop long"));
  EXPECT_EQ(r2.console.find("FIN DE L EXECUTION"), std::string::npos);
  EXPECT_EQ(d.contenu(), avant);
}

TEST(Files, TheDataFileIsNeverOverwrittenOrDeleted) {
  // A text note name that leads to the data file.
  {
    DossierEssai d;
    d.ecrire("etude.kvo", kDonneesSimples);
    std::filesystem::create_symlink("etude.kvo", d.chemin() / "etude.txt");
    const ResultatExecution r = d.executer({"etude.kvo"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_TRUE(contient_ligne(r.console, "  ERREUR : ouverture du fichier NDC texte impossible")) << r.console;
    EXPECT_EQ(d.lire("etude.kvo"), kDonneesSimples);
  }
  // A data file that lies in the drawings folder.
  {
    DossierEssai d;
    d.ecrire("Svg_etude/etude.kvo", kDonneesSimples);
    std::filesystem::create_symlink("Svg_etude/etude.kvo", d.chemin() / "etude.kvo");
    const ResultatExecution r = d.executer({"etude.kvo"});
    EXPECT_EQ(r.statut, 0) << r.console;
    EXPECT_EQ(d.lire("Svg_etude/etude.kvo"), kDonneesSimples);
  }
}

}  // namespace
}  // namespace kvo::testing
