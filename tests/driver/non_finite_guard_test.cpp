// A computed value that is not finite stops its block, EDIT included, with
// a command error naming the quantity: status 1, the message on the console
// and in the error file, both notes ended with it as the reason, and never
// the value itself in a note. A finite value, however large, goes through.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/run_context.h"
#include "core/stop.h"
#include "driver/run_driver.h"
#include "protocol/block_table.h"
#include "protocol/results_summary.h"
#include "report/note_bullets.h"
#include "report/note_text.h"
#include "support/run_support.h"
#include "support/text_checks.h"

namespace kvo::testing {
namespace {

// The value the next block computes.
double valeur_calculee = 0.0;

// A justification that opens its request, writes a bullet, then checks the
// value it computed before writing it.
void justification_calculee(BlockRun& run, bool&) {
  UTL_02_ECRIRE_TITRE("Justification de P1 sous G", 2);
  KVO_RECAPITULATIF_ADD_SOLLICITATION(DEMANDE_JUSTIFICATION, "G", "P1", run.summary);
  UTL_02_DEBUT_PUCE();
  KVO_VERIFIER_CALCULABLE(valeur_calculee, "Kt");
  UTL_02_ECRIRE_PUCE("Kt : " + std::to_string(valeur_calculee));
  UTL_02_FIN_PUCE();
}

// An edition of a section that checks its centre of gravity.
void edition_calculee(BlockRun&, bool&) {
  UTL_02_ECRIRE_TITRE("Caracteristiques", 3);
  KVO_VERIFIER_CALCULABLE(valeur_calculee, "y cdg (m) (Caracteristiques brutes)");
  UTL_02_ECRIRE_PUCE("y cdg : " + std::to_string(valeur_calculee));
}

struct SortieNonFiniteGuard {
  int statut = -1;
  std::string console, err, txt, html;
};

SortieNonFiniteGuard executer_non_finite_guard(const std::string& donnees) {
  DossierEssai d;
  d.ecrire("etude.kvo", donnees);
  StringChannel& console = units().capture_console();
  const std::vector<std::string> arguments{(d.chemin() / "bin" / "kvo").string(), (d.chemin() / "etude.kvo").string()};
  SortieNonFiniteGuard s;
  s.statut = run_program(arguments);
  s.console = console.text();
  units().close_all();
  s.err = d.lire("etude.err");
  s.txt = d.lire("etude.txt");
  s.html = d.lire("etude.html");
  return s;
}

TEST(NonFiniteGuard, AValueNotFiniteStopsTheBlockWithACommandErrorNamingIt) {
  struct Cas {
    std::string donnees;
    double valeur;
    std::string quantite;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::string just = "KVO\nTITR 'Calcul'\nJUST\nFIN_\n";
  const std::string edit = "KVO\nTITR 'Calcul'\nEDIT SECT\nFIN_\n";
  const std::vector<Cas> cas = {
      {just, nan, "Kt"},
      {just, inf, "Kt"},
      {edit, -inf, "y cdg (m) (Caracteristiques brutes)"},
  };
  for (const Cas& c : cas) {
    reset_all();
    register_block_routine("JUST", &justification_calculee);
    register_edit_routine("SECT", &edition_calculee);
    valeur_calculee = c.valeur;
    const SortieNonFiniteGuard s = executer_non_finite_guard(c.donnees);
    EXPECT_EQ(s.statut, EXIT_STOP_CODE_1) << c.quantite << s.console;
    const std::string message =
        c.quantite + " : valeur non calculable (resultat infini ou indetermine) - verifier les donnees";
    for (const std::string* sortie : {&s.console, &s.err}) {
      EXPECT_NE(sortie->find(" Erreur de commande :"), std::string::npos) << *sortie;
      EXPECT_TRUE(contient_ligne(*sortie, "      - " + message)) << *sortie;
      EXPECT_EQ(sortie->find("GESTIONNAIRE"), std::string::npos) << *sortie;
    }
    EXPECT_EQ(s.err.find("Execution de Kvo terminee"), std::string::npos);
    const std::string arret = "ARRET PREMATURE DE KVO : note interrompue (" + message + ")";
    for (const std::string* note : {&s.txt, &s.html}) {
      EXPECT_NE(note->find(arret), std::string::npos) << *note;
      // The block wrote nothing after the check.
      for (const char* valeur : {": nan", ": inf", ": -inf"}) EXPECT_EQ(note->find(valeur), std::string::npos);
    }
    EXPECT_TRUE(finit_par(s.html, "</html>\n"));
    // The request cut short is not shown justified.
    if (c.donnees == just) {
      EXPECT_EQ(s.html.find("recap_justifiee"), std::string::npos);
    }
  }
}

TEST(NonFiniteGuard, FiniteValuesGoThrough) {
  for (const double valeur : {0.0, -1.0e300, std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::denorm_min()}) {
    reset_all();
    register_block_routine("JUST", &justification_calculee);
    valeur_calculee = valeur;
    const SortieNonFiniteGuard s = executer_non_finite_guard("KVO\nTITR 'Calcul'\nJUST\nFIN_\n");
    EXPECT_EQ(s.statut, EXIT_NORMAL) << valeur << s.console;
    EXPECT_EQ(s.console.find("valeur non calculable"), std::string::npos);
  }
}

}  // namespace
}  // namespace kvo::testing
