// The program installed as a symbolic link: the running program's own file
// found from argument 0, and runs started through links that find the
// resources beside the program itself.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/executable_path.h"
#include "support/run_support.h"

namespace kvo::testing {
namespace {

const std::string kDonneesLien = "KVO\nTITR 'Poutre P1 : travee centrale'\nFIN_\n";

// The built program, its links resolved.
fs::path programme_construit() { return fs::canonical(KVO_EXE); }

// A small file that its owner may execute, or only read and write.
void ecrire_fichier(const fs::path& chemin, bool executable) {
  fs::create_directories(chemin.parent_path());
  std::ofstream(chemin) << "#!/bin/sh\n";
  fs::permissions(chemin, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
}

// A symbolic link at `lien` that leads to `cible` (written as given:
// absolute or relative to the link's folder).
void lier(const fs::path& lien, const fs::path& cible) {
  fs::create_directories(lien.parent_path());
  fs::create_symlink(cible, lien);
}

TEST(ExecutablePath, ArgumentZeroWithAFolderIsResolvedThroughEveryLink) {
  DossierEssai d;
  const fs::path base = d.chemin().parent_path() / "installation";
  const fs::path vrai = base / "lib/kvo/kvo";
  ecrire_fichier(vrai, true);
  lier(base / "bin/kvo", "../lib/kvo/kvo");       // relative target
  lier(base / "home/bin/kvo", base / "bin/kvo");  // a link to the link
  lier(base / "casse/kvo", base / "absent/kvo");  // a broken link
  const std::string attendu = fs::canonical(vrai).string();
  struct Cas {
    std::string quoi;
    std::string argument_0;
    std::string chemin;
  };
  const std::vector<Cas> cas = {
      {"the file itself", vrai.string(), attendu},
      {"a link with a relative target", (base / "bin/kvo").string(), attendu},
      {"a link to that link", (base / "home/bin/kvo").string(), attendu},
      {"a folder named through \"..\"", (base / "bin/../home/bin/kvo").string(), attendu},
      {"a path relative to the current folder",
       (base / "home/bin/kvo").lexically_relative(fs::current_path()).string(), attendu},
      {"a broken link", (base / "casse/kvo").string(), ""},
      {"a missing file", (base / "seul/kvo").string(), ""},
      {"a folder", (base / "bin/").string(), ""},
  };
  for (const Cas& c : cas) EXPECT_EQ(real_executable_path(c.argument_0), c.chemin) << c.quoi;
}

// Without a folder in argument 0 the program was found through the search
// path: the running program's own file (here the test program).
TEST(ExecutablePath, ArgumentZeroWithoutAFolderIsTheRunningProgram) {
  const std::string lui_meme = fs::canonical("/proc/self/exe").string();
  EXPECT_EQ(real_executable_path("kvo"), lui_meme);
  EXPECT_EQ(real_executable_path(""), lui_meme);
}

TEST(ExecutablePath, SearchPathGivesTheFirstExecutableOfThatName) {
  DossierEssai d;
  const fs::path base = d.chemin().parent_path() / "chemins";
  ecrire_fichier(base / "a/kvo", false);  // not executable: passed over
  ecrire_fichier(base / "vrai/kvo", true);
  lier(base / "b/kvo", base / "vrai/kvo");
  ecrire_fichier(base / "c/kvo", true);
  const std::string vrai = fs::canonical(base / "vrai/kvo").string();
  const std::string a = (base / "a").string();
  const std::string b = (base / "b").string();
  const std::string c = (base / "c").string();
  const std::string vide = (base / "vide").string();
  struct Cas {
    std::string chemin;
    std::string attendu;
  };
  const std::vector<Cas> cas = {
      {a + ":" + b + ":" + c, vrai},
      {vide + "::" + c + ":" + b, fs::canonical(base / "c/kvo").string()},
      {a + ":" + vide, ""},
      {"", ""},
  };
  for (const Cas& k : cas) EXPECT_EQ(find_in_search_path("kvo", k.chemin), k.attendu) << k.chemin;
  EXPECT_EQ(find_in_search_path("", b), "");
}

// kvo installed as a link in a folder of its own (ln -s .../bin/kvo
// ~/bin/kvo), started through that link, through a link to it, or through a
// link with a relative target named from the data folder: the resources are
// found beside the program itself, copied beside the data, linked in the
// HTML note, and the text note has its page template.
TEST(InstalledLink, RunsThroughLinksFindTheResourcesBesideTheProgram) {
  DossierEssai d;
  const fs::path ailleurs = d.chemin().parent_path();
  lier(ailleurs / "home/bin/kvo", programme_construit());
  lier(ailleurs / "autre/kvo", ailleurs / "home/bin/kvo");
  lier(ailleurs / "outils/kvo", fs::relative(programme_construit(), ailleurs / "outils"));
  struct Cas {
    std::string quoi;
    std::string argument_0;
    fs::path lien;
  };
  const std::vector<Cas> cas = {
      {"a link in another folder", (ailleurs / "home/bin/kvo").string(), ailleurs / "home/bin/kvo"},
      {"a link to that link", (ailleurs / "autre/kvo").string(), ailleurs / "autre/kvo"},
      {"a relative link named from the data folder", "../outils/kvo", ailleurs / "outils/kvo"},
  };
  const std::string dossier = programme_construit().parent_path().string() + "/";
  for (const Cas& c : cas) {
    fs::remove_all(d.chemin());
    d.ecrire("etude.kvo", kDonneesLien);
    const ResultatExecution r = d.executer({"etude.kvo"}, c.argument_0, c.lien);
    ASSERT_EQ(r.statut, 0) << c.quoi << "\n" << r.console;
    EXPECT_TRUE(contient_ligne(r.console, " dossier executable : " + dossier)) << c.quoi << "\n" << r.console;
    EXPECT_TRUE(
        contient_ligne(r.console, " dossier util_zentak trouvé à coté de l executable : copie des fichiers"))
        << c.quoi;
    EXPECT_EQ(r.console.find("introuvable"), std::string::npos) << c.quoi << "\n" << r.console;
    const std::string html = d.lire("etude.html");
    for (const std::string feuille : {"default.css", "ajout_dyn.css", "print.css"}) {
      EXPECT_NE(html.find("type=\"text/css\" href=\"util_zentak/" + feuille + "\">"), std::string::npos)
          << c.quoi << " " << feuille;
      EXPECT_TRUE(d.existe("util_zentak/" + feuille)) << c.quoi << " " << feuille;
    }
    EXPECT_NE(d.lire("etude.txt").find("  ======"), std::string::npos) << c.quoi << ": no page template";
  }
}

}  // namespace
}  // namespace kvo::testing
