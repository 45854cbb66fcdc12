// A run that exhausts memory: the report names it and what the run was
// doing, on the console, in the error file and in both notes, which are
// ended; the exit status is 3. Injected in the test process (a block routine
// that throws std::bad_alloc), and for real under a limit of address space
// set in a child process that runs the program.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/channel.h"
#include "core/run_context.h"
#include "core/stop.h"
#include "driver/driver_context.h"
#include "driver/run_driver.h"
#include "engine/engine.h"
#include "protocol/block_table.h"
#include "protocol/results_summary.h"
#include "report/note_text.h"
#include "support/run_support.h"
#include "support/text_checks.h"

namespace kvo::testing {
namespace {

// A justification whose calculation runs out of memory once its request is
// written in the note and opened in the results summary.
void justification_sans_memoire(BlockRun& run, bool&) {
  UTL_02_ECRIRE_TITRE("Justification de P1 sous G", 2);
  KVO_RECAPITULATIF_ADD_SOLLICITATION(DEMANDE_JUSTIFICATION, "G", "P1", run.summary);
  throw std::bad_alloc();
}

// The same, the storage refused inside the engine: its allocation failure
// (ERR_ALLOC) in the run's print-and-stop mode.
void justification_sans_memoire_moteur(BlockRun& run, bool&) {
  UTL_02_ECRIRE_TITRE("Justification de P1 sous G", 2);
  KVO_RECAPITULATIF_ADD_SOLLICITATION(DEMANDE_JUSTIFICATION, "G", "P1", run.summary);
  SC2_STATUT statut{ERR_ALLOC, 0};
  ERR_TRAITER("SC2_Solliciter_Section", statut);
}

// The same, once a record of the console and of the error file was begun
// and left open, as the echo of a data line is.
void justification_sans_memoire_ligne_ouverte(BlockRun& run, bool&) {
  UTL_02_ECRIRE_TITRE("Justification de P1 sous G", 2);
  KVO_RECAPITULATIF_ADD_SOLLICITATION(DEMANDE_JUSTIFICATION, "G", "P1", run.summary);
  console().put("JUST P1 SOLL G");
  error_file().put("JUST P1 SOLL G");
  throw std::bad_alloc();
}

// What an in-process run leaves: its status, its console and its files.
struct Sortie {
  int statut = -1;
  std::string console;
  std::string err;
  std::string txt;
  std::string html;
};

Sortie executer_ici(const DossierEssai& d, const std::string& donnees) {
  d.ecrire("etude.kvo", donnees);
  StringChannel& console = units().capture_console();
  const std::vector<std::string> arguments{(d.chemin() / "bin" / "kvo").string(), (d.chemin() / "etude.kvo").string()};
  Sortie s;
  s.statut = run_program(arguments);
  s.console = console.text();
  units().close_all();
  s.err = d.lire("etude.err");
  s.txt = d.lire("etude.txt");
  s.html = d.lire("etude.html");
  return s;
}

TEST(MemoryExhaustion, ReportedWithTheBlockBeingRunAndTheNotesEnded) {
  struct Cas {
    std::string donnees;
    std::string raison;
    BlockRoutine routine = &justification_sans_memoire;
  };
  const std::vector<Cas> cas = {
      {"KVO\nTITR 'Calcul'\nJUST P1 SOLL G FIN_JUST\nFIN_\n", "memoire insuffisante pendant le bloc JUST de la ligne 3"},
      // After blocks that ended normally, the line of the block's keyword.
      {"KVO\nTITR 'Calcul'\nOPTI RETO\n\n  JUSTIFICATION P1\nFIN_\n",
       "memoire insuffisante pendant le bloc JUST de la ligne 5"},
      // Storage that the engine could not obtain: memory exhausted, never
      // the engine's abnormal stop.
      {"KVO\nTITR 'Calcul'\nJUST P1 SOLL G FIN_JUST\nFIN_\n", "memoire insuffisante pendant le bloc JUST de la ligne 3",
       &justification_sans_memoire_moteur},
      // The report stands on a line of its own after a record left open.
      {"KVO\nTITR 'Calcul'\nJUST P1 SOLL G FIN_JUST\nFIN_\n", "memoire insuffisante pendant le bloc JUST de la ligne 3",
       &justification_sans_memoire_ligne_ouverte},
  };
  for (const Cas& c : cas) {
    // Each run starts from the module states at load, as a new process.
    reset_all();
    DossierEssai d;
    register_block_routine("JUST", c.routine);
    const Sortie s = executer_ici(d, c.donnees);
    EXPECT_EQ(s.statut, EXIT_MEMORY) << c.donnees << s.console;
    const std::string ligne = " ERREUR : " + c.raison;
    EXPECT_TRUE(contient_ligne(s.console, ligne)) << s.console;
    EXPECT_TRUE(contient_ligne(s.err, ligne)) << s.err;
    // The machine's limit is not reported as a fault of the program.
    for (const std::string* texte : {&s.console, &s.err}) {
      EXPECT_EQ(texte->find("GESTIONNAIRE"), std::string::npos) << *texte;
      EXPECT_EQ(texte->find("bad_alloc"), std::string::npos) << *texte;
    }
    EXPECT_EQ(s.err.find("Execution de Kvo terminee"), std::string::npos);
    // Both notes end with the summary, then the reason, then their end.
    const std::string arret = "ARRET PREMATURE DE KVO : note interrompue (" + c.raison + ")";
    for (const std::string* note : {&s.txt, &s.html}) {
      const std::size_t position = note->find(arret);
      ASSERT_NE(position, std::string::npos) << c.donnees << *note;
      EXPECT_LT(note->find("capitulatif"), position);
    }
    EXPECT_TRUE(finit_par(s.html, "</html>\n")) << s.html.substr(s.html.size() > 200 ? s.html.size() - 200 : 0);
    // The request the exhaustion cut short is not shown justified.
    const std::size_t demande = s.html.find("Justification de P1 sous G");
    ASSERT_NE(demande, std::string::npos);
    EXPECT_NE(s.html.find("recap_non_justifiee"), std::string::npos);
    EXPECT_EQ(s.html.find("recap_justifiee"), std::string::npos);
  }
}

// ---- The real exhaustion, under a limit of address space

// The address space granted to the program: far more than a small run
// needs, less than the design below asks for.
constexpr rlim_t kLimite = rlim_t{64} << 20;

// A design of a set given with A_PO of n x n combinations on the reference
// beam (scripts/a_po_set.sh): the design keeps a row of strains per effort
// and lays out its linear programme over them, 62 500 efforts exhaust the
// limit. The line of the DIME keyword is 16 + 2n + 3.
std::string conception_a_po(int n) {
  std::string s =
      "KVO\nTITR 'Dimensionnement'\nMATE BETO C30 TITR 'C30/37' FCK 30 PREC NON FIN_MATE\n"
      "MATE ACIE B500 TITR 'B500' FYK 500 FIN_MATE\nSECT POUTRE TITR 'Poutre 30x50'\n"
      " CONT BETON TITR 'Beton' MATE C30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
      "  FERR INF TITR 'Aciers' MATE B500 DIAM 25 DIME OUI\n"
      "   POIN NUME 1 Y -0.1 Z -0.2 NUME 2 Y 0.0 Z -0.2 NUME 3 Y 0.1 Z -0.2 FIN_POIN\n"
      "  FIN_FERR\n FIN_CONT\nFIN_SECT\nSOLL GRAND SECT POUTRE TITR 'Combinaisons' REPE GEOM POND\n"
      "  ETAT ELU DURA SITU SERV EFFO G FAVO 1 DEFA 1\n  ETAT ELU DURA SITU SERV EFFO Q FAVO 1 DEFA 1\n"
      " FIN_POND\n ETAT ELU DURA SITU SERV A_PO\n";
  for (int j = 1; j <= n; ++j)
    s += "  EFFO G TITR 'G" + std::to_string(j) + "' N " + std::to_string(0.001 * (j % 50)) + " MY " +
         std::to_string(0.01 + 0.0001 * (j % 70)) + " FIN_EFFO\n";
  for (int q = 1; q <= n; ++q)
    s += "  EFFO Q TITR 'Q" + std::to_string(q) + "' N " + std::to_string(0.002 * (q % 30)) + " MY " +
         std::to_string(q % 10 == 0 ? 0.3 : 0.005 + 0.0001 * (q % 60)) + " FIN_EFFO\n";
  s += " FIN_ETAT\nFIN_SOLL\nDIME POUTRE SOLL GRAND FIN_DIME\nFIN_\n";
  return s;
}

// Runs the program in the folder on etude.kvo with the address space of the
// child limited; the console is captured.
ResultatExecution executer_limite(const DossierEssai& d, rlim_t limite) {
  const fs::path sortie = d.chemin() / "console.out";
  ResultatExecution r;
  const pid_t pid = ::fork();
  if (pid == 0) {
    const rlimit limites{limite, limite};
    if (::chdir(d.chemin().c_str()) != 0 || ::setrlimit(RLIMIT_AS, &limites) != 0) ::_exit(127);
    const int fd = ::open(sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) ::_exit(127);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
    std::string programme = KVO_EXE;
    std::string donnees = "etude.kvo";
    char* argv[] = {programme.data(), donnees.data(), nullptr};
    ::execv(KVO_EXE, argv);
    ::_exit(127);
  }
  int etat = 0;
  if (pid > 0 && ::waitpid(pid, &etat, 0) == pid && WIFEXITED(etat)) r.statut = WEXITSTATUS(etat);
  r.console = d.lire("console.out");
  return r;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSousAsan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSousAsan = true;
#else
constexpr bool kSousAsan = false;
#endif
#else
constexpr bool kSousAsan = false;
#endif

TEST(MemoryExhaustion, RealLimitOfAddressSpaceEndsWithTheReportAndStatus3) {
  if (kSousAsan) {
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space and aborts rather than throw "
                    "std::bad_alloc: a limit of address space is tried in a build without sanitizers "
                    "(cmake -DKVO_SANITIZE=OFF); the report itself is tested in the process above";
  }
  DossierEssai d;
  constexpr int n = 250;
  d.ecrire("etude.kvo", conception_a_po(n));
  const ResultatExecution r = executer_limite(d, kLimite);
  EXPECT_EQ(r.statut, EXIT_MEMORY) << r.console.substr(r.console.size() > 2000 ? r.console.size() - 2000 : 0);
  const std::string raison = "memoire insuffisante pendant le bloc DIME de la ligne " + std::to_string(16 + 2 * n + 3);
  EXPECT_TRUE(contient_ligne(r.console, " ERREUR : " + raison));
  EXPECT_TRUE(contient_ligne(d.lire("etude.err"), " ERREUR : " + raison));
  EXPECT_EQ(r.console.find("GESTIONNAIRE"), std::string::npos);
  const std::string arret = "ARRET PREMATURE DE KVO : note interrompue (" + raison + ")";
  EXPECT_NE(d.lire("etude.txt").find(arret), std::string::npos);
  const std::string html = d.lire("etude.html");
  EXPECT_NE(html.find(arret), std::string::npos);
  EXPECT_TRUE(finit_par(html, "</html>\n"));
}

// Under a limit so low that the run cannot start (its files, the reader's
// tables, the note's head), the run ends with status 3 and the error file,
// when it holds the report, says so; a note is either the previous run's,
// left as it was, or one ended with the reason of the stop: never an empty
// file, never an unfinished one, and no temporary file stays. The limit is
// raised in steps of 128 KB from 1 MB until the run gets past its start.
TEST(MemoryExhaustion, AtStartUpThePreviousNotesStayOrCompleteOnesReplaceThem) {
  if (kSousAsan) {
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: a limit of address space is tried "
                    "in a build without sanitizers (cmake -DKVO_SANITIZE=OFF)";
  }
  DossierEssai d;
  d.ecrire("etude.kvo", conception_a_po(250));
  const std::vector<std::pair<std::string, std::string>> precedents = {
      {"etude.txt", "Note de l execution precedente\n"},
      {"etude.html", "<html><body>Note de l execution precedente</body></html>\n"},
      {"etude.err", "Erreurs de l execution precedente\n"}};
  const std::string arret = "ARRET PREMATURE DE KVO : note interrompue (memoire insuffisante";
  bool demarrage_vu = false;
  for (rlim_t limite = rlim_t{1} << 20; limite <= rlim_t{96} << 20; limite += rlim_t{128} << 10) {
    for (const auto& [nom, texte] : precedents) d.ecrire(nom, texte);
    const ResultatExecution r = executer_limite(d, limite);
    const std::string contexte = "limite " + std::to_string(limite >> 10) + " KB, statut " + std::to_string(r.statut);
    for (const auto& [nom, texte] : precedents) {
      const std::string contenu = d.lire(nom);
      EXPECT_FALSE(contenu.empty()) << nom << " vide, " << contexte;
      if (contenu == texte) continue;
      if (nom == "etude.err") {
        EXPECT_NE(contenu.find(" ERREUR : memoire insuffisante"), std::string::npos) << contexte << contenu;
      } else {
        EXPECT_NE(contenu.find(arret), std::string::npos) << nom << ", " << contexte;
        if (nom == "etude.html") {
          EXPECT_TRUE(finit_par(contenu, "</html>\n")) << contexte;
        }
      }
    }
    for (const std::string& nom : d.contenu())
      EXPECT_FALSE(nom.size() > 4 && nom.substr(nom.size() - 4) == ".tmp") << nom << ", " << contexte;
    // A limit below what the program needs to be loaded ends it before
    // main; from the first that reaches the run, status 3 until the run is
    // past its start.
    if (r.statut != EXIT_MEMORY) {
      if (demarrage_vu) break;
      continue;
    }
    if (contient_ligne(r.console, " ERREUR : memoire insuffisante au demarrage de l execution")) {
      demarrage_vu = true;
    } else if (r.console.find(" ERREUR : memoire insuffisante") != std::string::npos) {
      break;
    }
  }
  EXPECT_TRUE(demarrage_vu);
}

}  // namespace
}  // namespace kvo::testing
