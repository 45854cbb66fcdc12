// Whole runs (a JUST, a DIME, an INTE and a CISA) in which memory runs out
// at each of their allocations in turn: the counting operator new of this
// program (allocation_counter.h) refuses the k-th allocation of the run,
// either that one alone or every one after it until the run gives back the
// memory it set aside for a stop (then within that amount, as under a limit
// of address space). Whatever k, the run never aborts: it ends normally
// (status 0, a refused allocation that the run could do without) or with
// status 3, the report on the console and in the error file, and both notes
// ended with the reason of the stop, the HTML note well-formed to its
// "</html>".
//
// Every allocation of the end of the run (the results summary, the notes'
// summary and their end) and of its start is refused in turn; in between,
// one allocation in a stride. KVO_ALLOCATION_STRIDE=n in the environment
// refuses one allocation in n instead, every one for 1 (some minutes per
// case).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/channel.h"
#include "core/run_context.h"
#include "core/stop.h"
#include "driver/run_driver.h"
#include "engine_alloc/allocation_counter.h"
#include "fuzz/html_check.h"
#include "kvo_blocks.h"
#include "support/run_support.h"
#include "support/text_checks.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace kvo::testing {
namespace {

// An exception that meets a frame that cannot pass it (a destructor, a
// noexcept function) ends the program: the stack at that point says where.
[[noreturn]] void terminaison() {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_print_stack_trace();
#endif
  std::abort();
}
const std::terminate_handler kTerminaison = std::set_terminate(&terminaison);

// The reference beam 0.30 x 0.50, C30/37 and three HA25 of B500.
constexpr std::string_view kPoutreRunAllocationFailure =
    "MATE BETO C30 TITR 'C30/37' FCK 30 PREC NON FATI TOUS NON FIN_MATE\n"
    "MATE ACIE B500 TITR 'B500' FYK 500 FIN_MATE\n"
    "SECT POUTRE TITR 'Poutre 30x50'\n"
    " CONT BETON TITR 'Beton' MATE C30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
    "  FERR INF TITR 'Aciers' MATE B500 DIAM 25 DIME OUI\n"
    "   POIN NUME 1 Y -0.1 Z -0.2 NUME 2 Y 0.0 Z -0.2 NUME 3 Y 0.1 Z -0.2 FIN_POIN\n"
    "  FIN_FERR\n"
    " FIN_CONT\n"
    "FIN_SECT\n";

struct Cas {
  std::string nom;
  std::string donnees;
};

// A justification of two combinations, one too heavy for the beam; a
// design; an interaction diagram; the shear flows of a box.
std::vector<Cas> cas_de_calcul() {
  const std::string poutre(kPoutreRunAllocationFailure);
  return {
      {"JUST", "KVO\nTITR 'Justification'\n" + poutre +
                   "SOLL S SECT POUTRE TITR 'ELU' REPE GEOM ETAT ELU DURA SITU SERV POND\n"
                   " EFFO G TITR 'M1' MY 0.20 FIN_EFFO EFFO G TITR 'M2' MY 0.60 FIN_EFFO FIN_ETAT FIN_SOLL\n"
                   "JUST POUTRE SOLL S FIN_JUST\nFIN_\n"},
      {"DIME", "KVO\nTITR 'Dimensionnement'\n" + poutre +
                   "SOLL S SECT POUTRE TITR 'Flexion' REPE GEOM ETAT ELU DURA SITU SERV POND\n"
                   " EFFO G TITR 'M' MY 0.20 FIN_EFFO FIN_ETAT FIN_SOLL\n"
                   "DIME POUTRE SOLL S FIN_DIME\nFIN_\n"},
      {"INTE", "KVO\nTITR 'Interaction'\n" + poutre + "INTE D1 SECT POUTRE TITR 'N - My' FIN_INTE\nFIN_\n"},
      {"CISA",
       "KVO\nTITR 'Cisaillement'\n"
       "MATE BETO B30 TITR 'Beton C30/37' FCK 30 PREC NON FIN_MATE\n"
       "SECT CAISSON TITR 'Caisson beton'\n"
       " CONT EXT TITR 'Contour exterieur' MATE B30\n"
       "  POIN NUME 1 Y -0.5 Z -0.3 NUME 2 Y -0.4 Z -0.3 NUME 3 Y 0.4 Z -0.3 NUME 4 Y 0.5 Z -0.3\n"
       "   NUME 5 Y 0.5 Z -0.2 NUME 6 Y 0.5 Z 0.2 NUME 7 Y 0.5 Z 0.3 NUME 8 Y 0.4 Z 0.3\n"
       "   NUME 9 Y -0.4 Z 0.3 NUME 10 Y -0.5 Z 0.3 NUME 11 Y -0.5 Z 0.2 NUME 12 Y -0.5 Z -0.2 FIN_POIN\n"
       "  EVID VIDE TITR 'Vide interieur'\n"
       "   POIN NUME 21 Y -0.4 Z -0.2 NUME 22 Y 0.4 Z -0.2 NUME 23 Y 0.4 Z 0.2 NUME 24 Y -0.4 Z 0.2 FIN_POIN\n"
       "  FIN_EVID\n"
       " FIN_CONT\n"
       " MORP\n"
       "  NOEU 1 CONT EXT POIN 1 CONT EXT POIN 2 CONT VIDE POIN 21 CONT EXT POIN 12 FIN_NOEU\n"
       "  NOEU 2 CONT EXT POIN 3 CONT EXT POIN 4 CONT EXT POIN 5 CONT VIDE POIN 22 FIN_NOEU\n"
       "  NOEU 3 CONT VIDE POIN 23 CONT EXT POIN 6 CONT EXT POIN 7 CONT EXT POIN 8 FIN_NOEU\n"
       "  NOEU 4 CONT EXT POIN 11 CONT VIDE POIN 24 CONT EXT POIN 9 CONT EXT POIN 10 FIN_NOEU\n"
       " FIN_MORP\n"
       "FIN_SECT\n"
       "CISA SECT CAISSON REPE BRUT\n"
       " EFFO 'Torsion' FY 0 FZ 0 MX 1 EFFO 'Tranchant' FY 0 FZ 1 MX 0 FIN_CISA\n"
       "FIN_\n"},
  };
}

// What a run leaves: its status, console and files, and whether an
// allocation was refused.
struct Sortie {
  int statut = -1;
  bool refusee = false;
  long allocations = 0;
  std::string console;
  std::string err;
  std::string txt;
  std::string html;
  bool err_existe = false;
  bool txt_existe = false;
  bool html_existe = false;
  std::vector<std::string> provisoires;  // files left under a provisional name
};

// Runs the data in a fresh folder, in this process as main runs it, the
// allocation of rank `rang` of the run refused (none for 0).
Sortie executer_run_allocation_failure(const DossierEssai& d, const std::string& donnees, long rang, Refus refus) {
  // The same folder for every run of a case: the notes name it.
  for (const auto& entree : fs::directory_iterator(d.chemin())) fs::remove_all(entree.path());
  d.ecrire("etude.kvo", donnees);
  reset_all();
  register_all_blocks();
  StringChannel& console = units().capture_console();
  const std::vector<std::string> arguments{(d.chemin() / "bin" / "kvo").string(), (d.chemin() / "etude.kvo").string()};
  Sortie s;
  const long avant = nombre_allocations();
  refuser_allocation(rang, refus);
  s.statut = run_program(arguments);
  units().close_all();
  refuser_allocation(0);
  s.allocations = nombre_allocations() - avant;
  s.refusee = allocation_refusee();
  s.console = console.text();
  units().reset();
  s.err_existe = d.existe("etude.err");
  s.txt_existe = d.existe("etude.txt");
  s.html_existe = d.existe("etude.html");
  s.err = d.lire("etude.err");
  s.txt = d.lire("etude.txt");
  s.html = d.lire("etude.html");
  for (const std::string& nom : d.contenu())
    if (nom.size() > 4 && nom.substr(nom.size() - 4) == ".tmp") s.provisoires.push_back(nom);
  return s;
}

// The line of the report, or empty when the console has none.
std::string ligne_du_rapport(const std::string& console) {
  constexpr std::string_view debut = "\n ERREUR : memoire insuffisante ";
  const std::size_t p = ("\n" + console).find(debut);
  if (p == std::string::npos) return {};
  const std::size_t fin = console.find('\n', p);
  return console.substr(p, fin == std::string::npos ? std::string::npos : fin - p);
}

// What is wrong with the run whose allocation `rang` was refused; empty
// when it ended as it must.
std::string defaut(const Sortie& s, const Sortie& reference) {
  if (s.statut == EXIT_NORMAL) {
    // A refusal the run could do without (a sort that works in place
    // instead): the same notes as without it.
    for (const auto& [note, texte, attendu] : {std::tuple{"text", &s.txt, &reference.txt},
                                                std::tuple{"HTML", &s.html, &reference.html}}) {
      if (*texte == *attendu) continue;
      const auto ecart = std::mismatch(texte->begin(), texte->end(), attendu->begin(), attendu->end());
      const auto p = static_cast<std::size_t>(ecart.first - texte->begin());
      const std::size_t debut = p > 100 ? p - 100 : 0;
      return std::string("status 0 but a ") + note + " note other than the run's without refusal, from:\n" +
             texte->substr(debut, 300) + "\n--- instead of:\n" + attendu->substr(debut, 300);
    }
    return {};
  }
  if (s.statut != EXIT_MEMORY) return "status " + std::to_string(s.statut);
  const std::string rapport = ligne_du_rapport(s.console);
  if (rapport.empty()) return "no report on the console";
  if (s.console.find("GESTIONNAIRE") != std::string::npos) return "reported as a fault of the program";
  if (s.err_existe && !contient_ligne(s.err, rapport)) return "the error file lacks the report";
  if (!s.provisoires.empty()) return "file left under a provisional name: " + s.provisoires.front();
  const bool demarrage = rapport.find("au demarrage") != std::string::npos;
  if (!demarrage && !(s.err_existe && s.txt_existe && s.html_existe)) return "an output file is missing";
  const std::string arret = "ARRET PREMATURE DE KVO : note interrompue (" + rapport.substr(10) + ")";
  if (s.txt_existe && !contient_ligne(s.txt, arret)) return "the text note lacks the stop line";
  if (s.html_existe) {
    if (s.html.find(arret) == std::string::npos) return "the HTML note lacks the stop line";
    if (!finit_par(s.html, "</html>\n")) return "the HTML note is not ended";
    const std::string faute = fuzz::html_fault(s.html);
    if (!faute.empty()) return "the HTML note is not well-formed: " + faute;
  }
  return {};
}

// The ranks refused in turn in a run of n allocations: each of its first
// `debut` (the start) and of its last `fin` (the results summary, the
// notes' summary and their end), and about `entre` spread between.
struct Echantillon {
  long debut;
  long fin;
  long entre;
};

std::vector<long> rangs(long n, const Echantillon& e, long pas_impose) {
  const long pas = pas_impose > 0 ? pas_impose : std::max<long>(1, (n - e.debut - e.fin) / std::max<long>(e.entre, 1));
  std::vector<long> r;
  for (long k = 1; k <= n; ++k)
    if (pas_impose == 1 || k <= e.debut || k > n - e.fin || k % pas == 0) r.push_back(k);
  return r;
}

// The stride that KVO_ALLOCATION_STRIDE imposes, 0 when it imposes none.
long pas_impose() {
  const char* v = std::getenv("KVO_ALLOCATION_STRIDE");
  return v != nullptr ? std::max(0L, std::atol(v)) : 0;
}

// Runs the case once without refusal, then with each rank to refuse in
// turn; KVO_ALLOCATION_RANK=k (or "a-b") runs those ranks alone and keeps
// the outputs of a single one in the current folder.
void balayer(const std::string& nom, Refus refus, const Echantillon& echantillon) {
  const std::vector<Cas> tous = cas_de_calcul();
  const auto cas = std::find_if(tous.begin(), tous.end(), [&](const Cas& c) { return c.nom == nom; });
  ASSERT_NE(cas, tous.end());
  const Cas& c = *cas;
  const DossierEssai d;
  const Sortie reference = executer_run_allocation_failure(d, c.donnees, 0, refus);
  ASSERT_EQ(reference.statut, EXIT_NORMAL) << c.nom << reference.console;
  ASSERT_FALSE(reference.refusee);
  if (const char* seul_rang = std::getenv("KVO_ALLOCATION_RANK")) {
    const std::string r = seul_rang;
    const long a = std::atol(r.c_str());
    const long b = r.find('-') != std::string::npos ? std::atol(r.c_str() + r.find('-') + 1) : a;
    for (long k = a; k <= b; ++k) {
      const Sortie s = executer_run_allocation_failure(d, c.donnees, k, refus);
      std::printf("rank %ld: status %d\n", k, s.statut);
      if (a != b) continue;
      std::ofstream("allocation_refusee.console", std::ios::binary) << s.console;
      std::ofstream("allocation_refusee.err", std::ios::binary) << s.err;
      std::ofstream("allocation_refusee.txt", std::ios::binary) << s.txt;
      std::ofstream("allocation_refusee.html", std::ios::binary) << s.html;
      std::printf("%s\n", defaut(s, reference).c_str());
    }
    return;
  }
  int defauts = 0;
  long essais = 0;
  for (const long k : rangs(reference.allocations, echantillon, pas_impose())) {
    const Sortie s = executer_run_allocation_failure(d, c.donnees, k, refus);
    ++essais;
    const std::string faute = defaut(s, reference);
    if (faute.empty()) continue;
    ADD_FAILURE() << c.nom << ", allocation " << k << " of " << reference.allocations << " refused: " << faute
                  << "\n--- console (end):\n"
                  << s.console.substr(s.console.size() > 1500 ? s.console.size() - 1500 : 0);
    if (++defauts >= 5) break;
  }
  std::printf("%s: %ld allocations, %ld refused in turn\n", c.nom.c_str(), reference.allocations, essais);
}

// A refusal alone reaches every path of the run once; memory exhausted for
// good until the reserve is given back, the stop's own paths.
constexpr Echantillon kUneSeule{40, 160, 60};
constexpr Echantillon kJusquALaReserve{20, 80, 40};

TEST(RunAllocationFailureJust, EachAllocationRefusedAlone) { balayer("JUST", Refus::une_seule, kUneSeule); }
TEST(RunAllocationFailureJust, MemoryExhaustedUntilTheReserveIsGivenBack) {
  balayer("JUST", Refus::jusqu_a_la_reserve, kJusquALaReserve);
}
TEST(RunAllocationFailureDime, EachAllocationRefusedAlone) { balayer("DIME", Refus::une_seule, kUneSeule); }
TEST(RunAllocationFailureDime, MemoryExhaustedUntilTheReserveIsGivenBack) {
  balayer("DIME", Refus::jusqu_a_la_reserve, kJusquALaReserve);
}
TEST(RunAllocationFailureInte, EachAllocationRefusedAlone) { balayer("INTE", Refus::une_seule, kUneSeule); }
TEST(RunAllocationFailureInte, MemoryExhaustedUntilTheReserveIsGivenBack) {
  balayer("INTE", Refus::jusqu_a_la_reserve, kJusquALaReserve);
}
TEST(RunAllocationFailureCisa, EachAllocationRefusedAlone) { balayer("CISA", Refus::une_seule, kUneSeule); }
TEST(RunAllocationFailureCisa, MemoryExhaustedUntilTheReserveIsGivenBack) {
  balayer("CISA", Refus::jusqu_a_la_reserve, kJusquALaReserve);
}

}  // namespace
}  // namespace kvo::testing
