// Cost of the DIME block in a whole run of the program, timed as a process
// in wall-clock time: the optimiser's reference case (the rectangle
// 0.3 x 0.5 of C30/37, two designable clouds of two HA25 of B500 CONF OUI
// at (±0.1, -0.2) and (±0.1, 0.2), one POND ELU entry of the 20 efforts
// N = -0.5 + 2.5·j/19, My = 0.3·sin(1.3·j + 0.5), Mz = 0.05·cos(0.7·j))
// run with its DIME block and without it; the difference is what the
// design adds to the run (design trace on, listing, envelope, write-back).
// The prestressed case: the beam of tests/data/dime_bp.kvo (C30/37, the
// unbonded strand CAB at z = -0.08, three designable HA25 at z = -0.2) under
// one POND ELU entry of 2 G (MY 0.05, 0.10), 5 P (CAB at 1000 to 1200 MPa,
// INJE 1.0 on every other) and 5 Q (N -0.1 to 0.3, MY 0.02 to 0.14): 10 G+P
// efforts, each solicited and saved, and 50 design efforts in one design
// step per pass; the counter passes is the number of passes of its
// iteration.
// The phased case: the same beam with a second strand CAC at z = +0.08, two
// ELU entries of two phases on the concrete, 2 G+P efforts in phase 1 (CAB
// injected) and 3 in phase 2 (CAC, not injected) with 2 Q efforts there:
// 2 + 6 states and 2 + 12 design efforts per entry, 16 states and 28
// design efforts per pass.
// The counter cpu_kvo_ms is the program's own processor time per run, pic_mo
// its largest peak resident memory over the runs (MB).
// The size series: the reference case with n efforts of the same pattern
// (N = -0.5 + 2.5·j/(n - 1)), n = 10, 20, 100, 1 000 and 10 000, and the
// prestressed beam under one G, one injected P and 400 Q (N 0 to 0.3,
// MY 0.02 to 0.20): 400 design efforts a pass. Their counters: the linear
// programmes solved (the trace's iterations, both methods) and the loadings
// of the last programme (0 when the trace names none: every loading).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>


#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/support/exact_integration.h"
#include "run_support.h"

namespace {

namespace fs = std::filesystem;

std::string reel(double v) {
  char texte[40];
  std::snprintf(texte, sizeof texte, "%.12f", v);
  return texte;
}

std::string donnees_ba(bool avec_dime) {
  std::string d =
      "KVO\n"
      "MATE BETO C30 TITR 'C30/37' FCK 30 PREC NON FATI TOUS NON FIN_MATE\n"
      "MATE ACIE B500 TITR 'B500' FYK 500 CONF OUI FIN_MATE\n"
      "SECT RECT TITR 'Rectangle 0.30 x 0.50'\n"
      " CONT BETON TITR 'Beton' MATE C30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
      "  FERR INF TITR 'Inferieurs' MATE B500 DIAM 25 DIME OUI\n"
      "   POIN NUME 1 Y -0.1 Z -0.2 NUME 2 Y 0.1 Z -0.2 FIN_POIN FIN_FERR\n"
      "  FERR SUP TITR 'Superieurs' MATE B500 DIAM 25 DIME OUI\n"
      "   POIN NUME 3 Y -0.1 Z 0.2 NUME 4 Y 0.1 Z 0.2 FIN_POIN FIN_FERR\n"
      " FIN_CONT\n"
      "FIN_SECT\n"
      "SOLL VINGT SECT RECT TITR 'Vingt efforts' REPE GEOM ETAT ELU DURA SITU SERV POND\n";
  for (int j = 0; j < 20; ++j)
    d += " EFFO G TITR 'E" + std::to_string(j + 1) + "' N " + reel(-0.5 + 2.5 * j / 19.0) + " MY " +
         reel(0.3 * std::sin(1.3 * j + 0.5)) + " MZ " + reel(0.05 * std::cos(0.7 * j)) + " FIN_EFFO\n";
  d += "FIN_ETAT FIN_SOLL\n";
  if (avec_dime) d += "DIME RECT SOLL VINGT FIN_DIME\n";
  return d + "FIN_\n";
}

std::string donnees_bp(bool avec_dime) {
  std::string d =
      "KVO\n"
      "MATE BETO C30P TITR 'C30/37 BP' FCK 30 PREC OUI FATI TOUS NON FIN_MATE\n"
      "MATE PREC T15 TITR 'Torons' FP01 1640 FPK 1860 FIN_MATE\n"
      "MATE ACIE B500 TITR 'B500' FYK 500 FIN_MATE\n"
      "SECT SBP TITR 'Poutre BP'\n"
      " CONT BETON TITR 'Beton' MATE C30P RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
      "  PREC CAB TITR 'Cable' MATE T15 AIRE 600 POIN NUME 1 Y 0.0 Z -0.08 FIN_POIN FIN_PREC\n"
      "  FERR INF TITR 'Aciers' MATE B500 DIAM 25 DIME OUI\n"
      "   POIN NUME 2 Y -0.1 Z -0.2 NUME 3 Y 0.0 Z -0.2 NUME 4 Y 0.1 Z -0.2 FIN_POIN\n"
      "  FIN_FERR\n"
      " FIN_CONT\n"
      "FIN_SECT\n"
      "SOLL BP SECT SBP TITR 'Precontrainte' REPE GEOM PREC HYPE POST ETAT ELU DURA SITU SERV POND\n"
      " EFFO G TITR 'G1' MY 0.05 FIN_EFFO\n"
      " EFFO G TITR 'G2' MY 0.10 FIN_EFFO\n";
  for (int k = 0; k < 5; ++k)
    d += " EFFO P TITR 'P" + std::to_string(k + 1) + "' N 0.0 TENS PREC CAB POIN 1 TENS " + reel(1000.0 + 50.0 * k) +
         (k % 2 == 0 ? " INJE 1.0" : " NON_") + " FIN_TENS FIN_EFFO\n";
  for (int k = 0; k < 5; ++k)
    d += " EFFO Q TITR 'Q" + std::to_string(k + 1) + "' N " + reel(-0.1 + 0.1 * k) + " MY " + reel(0.02 + 0.03 * k) +
         " FIN_EFFO\n";
  d += "FIN_ETAT FIN_SOLL\n";
  if (avec_dime) d += "DIME SBP SOLL BP FIN_DIME\n";
  return d + "FIN_\n";
}


// The reference case with n efforts.
std::string donnees_ba_n(int n) {
  std::string d = donnees_ba(false);
  d = d.substr(0, d.find(" EFFO G"));
  for (int j = 0; j < n; ++j)
    d += " EFFO G TITR 'E" + std::to_string(j + 1) + "' N " + reel(-0.5 + 2.5 * j / (n - 1)) + " MY " +
         reel(0.3 * std::sin(1.3 * j + 0.5)) + " MZ " + reel(0.05 * std::cos(0.7 * j)) + " FIN_EFFO\n";
  return d + "FIN_ETAT FIN_SOLL\nDIME RECT SOLL VINGT FIN_DIME\nFIN_\n";
}

// The prestressed beam under one G, one injected P and q Q.
std::string donnees_bp_q(int q) {
  std::string d = donnees_bp(false);
  d = d.substr(0, d.find(" EFFO G TITR 'G2'"));
  d += " EFFO P TITR 'P1' N 0.0 TENS PREC CAB POIN 1 TENS 1100 INJE 1.0 FIN_TENS FIN_EFFO\n";
  for (int k = 0; k < q; ++k)
    d += " EFFO Q TITR 'Q" + std::to_string(k + 1) + "' N " + reel(0.3 * std::fmod(k * 0.618034, 1.0)) + " MY " +
         reel(0.02 + 0.18 * std::fmod(k * 0.414214, 1.0)) + " FIN_EFFO\n";
  return d + "FIN_ETAT FIN_SOLL\nDIME SBP SOLL BP FIN_DIME\nFIN_\n";
}

// Processor time (user and system, s) of the finished child processes.
double cpu_enfants() {
  rusage r{};
  ::getrusage(RUSAGE_CHILDREN, &r);
  return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
}

std::string donnees_phases(bool avec_dime) {
  std::string d =
      "KVO\n"
      "MATE BETO C30P TITR 'C30/37 BP' FCK 30 PREC OUI FATI TOUS NON FIN_MATE\n"
      "MATE PREC T15 TITR 'Torons' FP01 1640 FPK 1860 FIN_MATE\n"
      "MATE ACIE B500 TITR 'B500' FYK 500 FIN_MATE\n"
      "SECT SBP TITR 'Poutre BP'\n"
      " CONT BETON TITR 'Beton' MATE C30P RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
      "  PREC CAB TITR 'Cable' MATE T15 AIRE 600 POIN NUME 1 Y 0.0 Z -0.08 FIN_POIN FIN_PREC\n"
      "  PREC CAC TITR 'Cable 2' MATE T15 AIRE 300 POIN NUME 5 Y 0.0 Z 0.08 FIN_POIN FIN_PREC\n"
      "  FERR INF TITR 'Aciers' MATE B500 DIAM 25 DIME OUI\n"
      "   POIN NUME 2 Y -0.1 Z -0.2 NUME 3 Y 0.0 Z -0.2 NUME 4 Y 0.1 Z -0.2 FIN_POIN\n"
      "  FIN_FERR\n"
      " FIN_CONT\n"
      "FIN_SECT\n"
      "SOLL PH SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST\n";
  for (const char* situation : {"SERV", "INFI"}) {
    d += std::string(" ETAT ELU DURA SITU ") + situation + " POND\n"
         "  PHAS 'Phase 1' ZONE BETON FIN_ZONE\n"
         "   EFFO G TITR 'G1' MY 0.05 FIN_EFFO\n"
         "   EFFO G TITR 'G2' MY 0.08 FIN_EFFO\n"
         "   EFFO P TITR 'P1' N 0.0 TENS PREC CAB POIN 1 TENS 1100 INJE 1.0 FIN_TENS FIN_EFFO\n"
         "  PHAS 'Phase 2' ZONE BETON FIN_ZONE\n"
         "   EFFO G TITR 'G3' MY 0.02 FIN_EFFO\n"
         "   EFFO G TITR 'G4' MY 0.03 FIN_EFFO\n"
         "   EFFO G TITR 'G5' MY 0.04 FIN_EFFO\n"
         "   EFFO P TITR 'P2' N 0.0 TENS PREC CAC POIN 5 TENS 1000 NON_ FIN_TENS FIN_EFFO\n"
         "   EFFO Q TITR 'Q1' MY 0.05 FIN_EFFO\n"
         "   EFFO Q TITR 'Q2' N 0.1 FIN_EFFO\n"
         " FIN_ETAT\n";
  }
  d += "FIN_SOLL\n";
  if (avec_dime) d += "DIME SBP SOLL PH FIN_DIME\n";
  return d + "FIN_\n";
}

// The number of times the text holds the piece.
int occurrences(const std::string& texte, const std::string& piece) {
  int n = 0;
  for (std::size_t k = texte.find(piece); k != std::string::npos; k = texte.find(piece, k + piece.size())) ++n;
  return n;
}

// The text of a file of the run's folder.
std::string lire(const fs::path& chemin) {
  std::ifstream f(chemin);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Runs the data in a folder of its own named after the case, once per
// iteration; the program's processor time as the counter cpu_kvo_ms and the
// largest of its peak resident memories as pic_mo (MB). Gives the exit
// status; the note and the trace are read by `lire_sorties` before the
// folder is removed. A run that ends with another status than 0 has its
// figures written on the error stream, since a row skipped with an error
// shows no counters.
template <class Lire>
int executer(benchmark::State& state, const std::string& donnees, const std::string& cas, Lire&& lire_sorties) {
  const fs::path dossier = fs::temp_directory_path() / ("kvo_bench_dime_" + std::to_string(::getpid()) + "_" + cas);
  fs::create_directories(dossier);
  std::ofstream(dossier / "reference.kvo") << donnees;
  int statut = 0;
  long pic_ko = 0;
  const double avant = cpu_enfants();
  // KVO_BENCH_EXE names another program to time (an earlier build, for a
  // before-and-after comparison).
  const char* autre = std::getenv("KVO_BENCH_EXE");
  const std::string programme = autre != nullptr && *autre != '\0' ? autre : KVO_EXE;
  const auto debut = std::chrono::steady_clock::now();
  for (auto _ : state) {
    long pic = 0;
    statut = kvo::bench::executer_kvo(dossier, "reference.kvo", programme.c_str(), &pic);
    pic_ko = std::max(pic_ko, pic);
  }
  const std::chrono::duration<double, std::milli> duree = std::chrono::steady_clock::now() - debut;
  // On a loaded machine the program's own processor time is steadier than
  // the wall-clock time.
  state.counters["cpu_kvo_ms"] =
      benchmark::Counter((cpu_enfants() - avant) * 1000.0, benchmark::Counter::kAvgIterations);
  state.counters["pic_mo"] = static_cast<double>(pic_ko) / 1024.0;
  lire_sorties(dossier);
  fs::remove_all(dossier);
  if (statut != 0) {
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    std::fprintf(stderr, "%s: status %d, %.1f ms per run", cas.c_str(), statut, duree.count() / iterations);
    for (const auto& [nom, compteur] : state.counters)
      std::fprintf(stderr, ", %s %g", nom.c_str(),
                   (compteur.flags & benchmark::Counter::kAvgIterations) != 0 ? compteur.value / iterations
                                                                               : compteur.value);
    std::fprintf(stderr, "\n");
  }
  return statut;
}

// Runs the data of the case with or without its DIME block; the note must
// list the designed steel of the set exactly when the block is there.
void lancer(benchmark::State& state, std::string (*donnees)(bool), const std::string& sollicitations,
            const std::string& cas, bool avec_dime) {
  int listes = 0;
  const int statut = executer(state, donnees(avec_dime), cas + (avec_dime ? "_avec" : "_sans"), [&](const fs::path& d) {
    listes = occurrences(lire(d / "reference.txt"), "Resultat dimensionnement sous :" + sollicitations);
  });
  if (avec_dime) state.counters["passes"] = listes;
  if (statut != 0 || (listes > 0) != avec_dime) state.SkipWithError("the run did not end as expected");
}

// Runs a size-series case; its counters read from the note and the trace.
void lancer_serie(benchmark::State& state, const std::string& donnees, const std::string& sollicitations,
                  const std::string& cas) {
  bool liste = false, non_optimale = false;
  const int statut = executer(state, donnees, cas, [&](const fs::path& d) {
    const std::string texte = lire(d / "reference.txt");
    const std::string tra = lire(d / "reference.tra");
    state.counters["programmes"] = occurrences(tra, "Optimisation Iteration");
    const std::string marque = "Programme : sollicitations";
    const std::size_t k = tra.rfind(marque);
    state.counters["sollicitations"] = k == std::string::npos ? 0.0 : std::atof(tra.c_str() + k + marque.size());
    liste = occurrences(texte, "Resultat dimensionnement sous :" + sollicitations) > 0;
    non_optimale = occurrences(texte, "non optimale") > 0;
  });
  if (statut != 0 || !liste || non_optimale) state.SkipWithError("the run did not end as expected");
}

void BM_RunPrecontrainte400Q(benchmark::State& state) { lancer_serie(state, donnees_bp_q(400), "BP", "bp400"); }
void BM_RunDimeN(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string cas = std::to_string(n);
  cas.insert(cas.begin(), 'n');
  lancer_serie(state, donnees_ba_n(n), "VINGT", cas);
}
// The degenerate sets on the beam 0.3 x 0.5 (C30/37) with one designable
// cloud of 6 HA20 of B500 at z = ±0.2 (y = -0.1, 0, 0.1): n efforts of one
// family. Pure tension: N from -1.0 to -0.9 MN (least area 1.0 / fyd =
// 23.0000 cm2). Near tension: N in [-1.0, -0.9], |My| <= 0.01, |Mz| <=
// 0.005. Near ties: tension and bending, each effort at 0.999 to 1 of the
// steel's own capacity at 30 cm2, (|N| + 5 |My|) = u fyd 0.003 with |N| >=
// 5 |My| (the concrete, compressed over a thin band, lowers the least area
// a little below 30 cm2 times the largest u).
// Random: the size series' own pattern on the same beam. Counters: the
// linear programmes of each method (iterations_1, iterations_2) and the
// runs of each (methodes_1, methodes_2), read from the trace.
// The efforts of an ultimate plane of the beam with its six bars at 30 cm2
// (5 cm2 each): the neutral axis at the angle 2 pi a, 3.5 per mille at the
// most compressed corner and 3.5 - 13.5 b per mille at the most stretched
// bar (b from 0.25 to 1: part of the section in tension), integrated exactly with the parabola-rectangle law (fcd 20 MPa) and
// the steel's plateau (E 200 000 MPa, fyd 500 / 1.15). N of both signs and
// both moments: near ties of mixed sign once scaled by 0.999 to 1. The
// steel of that family works in compression (CONF OUI), as integrated.
std::array<double, 3> effort_ultime(double a, double b) {
  const double theta = 2.0 * 3.14159265358979323846 * a;
  const double uy = std::cos(theta), uz = std::sin(theta);
  const kvo::testing::Points barres = {{-0.1, -0.2}, {0.0, -0.2}, {0.1, -0.2}, {-0.1, 0.2}, {0.0, 0.2}, {0.1, 0.2}};
  double haut = -1e300, bas = 1e300;
  for (const double y : {-0.15, 0.15})
    for (const double z : {-0.25, 0.25}) haut = std::max(haut, uy * y + uz * z);
  for (const auto& p : barres) bas = std::min(bas, uy * p[0] + uz * p[1]);
  const double e_haut = 0.0035, e_bas = 0.0035 - (0.25 + 0.75 * b) * 0.0135;
  const double g = (e_haut - e_bas) / (haut - bas);
  const kvo::testing::Plan plan = {e_haut - g * haut, g * uz, -g * uy};
  const auto beton = [](double e) {
    if (e <= 0.0) return 0.0;
    if (e >= 0.002) return 20.0;
    const double r = e / 0.002;
    return 20.0 * (2.0 * r - r * r);
  };
  const double fyd = 500.0 / double(1.15f);
  const auto acier = [fyd](double e) { return std::clamp(200000.0 * e, -fyd, fyd); };
  kvo::testing::Efforts f = {0.0, 0.0, 0.0};
  kvo::testing::AjouterPolygone(kvo::testing::Rectangle(-0.15, -0.25, 0.15, 0.25), plan, beton, {0.0, 0.002}, f);
  for (const auto& p : barres) kvo::testing::AjouterBarre(p[0], p[1], 5e-4, plan, acier, f);
  return f;
}

// The same uniform draws in [0, 1) on every machine: a 64-bit linear
// congruential generator whose 53 upper bits make the draw.
struct Tirage {
  unsigned long long graine;
  double operator()() {
    graine = graine * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(graine >> 11) / 9007199254740992.0;
  }
};

std::string donnees_degenerees(const std::string& famille, int n) {
  std::string d =
      "KVO\n"
      "MATE BETO C30 TITR 'C30/37' FCK 30 PREC NON FATI TOUS NON FIN_MATE\n"
      "MATE ACIE B500 TITR 'B500' FYK 500" + std::string(famille == "egaux_mixtes" ? " CONF OUI" : "") +
      " FIN_MATE\n"
      "SECT POUTRE TITR 'Poutre 30x50'\n"
      " CONT BETON TITR 'Beton' MATE C30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
      "  FERR ACI TITR 'Aciers' MATE B500 DIAM 20 DIME OUI\n"
      "   POIN NUME 1 Y -0.1 Z -0.2 NUME 2 Y 0.0 Z -0.2 NUME 3 Y 0.1 Z -0.2\n"
      "        NUME 4 Y -0.1 Z 0.2 NUME 5 Y 0.0 Z 0.2 NUME 6 Y 0.1 Z 0.2 FIN_POIN\n"
      "  FIN_FERR\n"
      " FIN_CONT\n"
      "FIN_SECT\n"
      "SOLL DEG SECT POUTRE TITR 'Efforts' REPE GEOM ETAT ELU DURA SITU SERV POND\n";
  const double fyd = 500.0 / 1.15;
  Tirage un{12345ULL};
  for (int j = 0; j < n; ++j) {
    double efforts[3] = {0.0, 0.0, 0.0};
    if (famille == "tension") {
      efforts[0] = -1.0 + 0.1 * j / std::max(n - 1, 1);
    } else if (famille == "presque_tension") {
      efforts[0] = -1.0 + 0.1 * un();
      efforts[1] = 0.01 * (2.0 * un() - 1.0);
      efforts[2] = 0.005 * (2.0 * un() - 1.0);
    } else if (famille == "presque_egaux") {
      const double capacite = 0.003 * fyd * (0.999 + 0.001 * un());
      efforts[0] = -(0.7 + 0.25 * un()) * capacite;
      efforts[1] = (capacite + efforts[0]) / 5.0 * (un() < 0.5 ? 1.0 : -1.0);
    } else if (famille == "egaux_mixtes") {
      const auto e = effort_ultime(un(), un());
      const double u = 0.999 + 0.001 * un();
      for (int c = 0; c < 3; ++c) efforts[c] = u * e[static_cast<std::size_t>(c)];
    } else {
      efforts[0] = -0.4 + 1.9 * un();
      efforts[1] = 0.2 * (2.0 * un() - 1.0);
    }
    d += " EFFO G TITR 'E" + std::to_string(j + 1) + "' N " + reel(efforts[0]) + " MY " + reel(efforts[1]) + " MZ " +
         reel(efforts[2]) + " FIN_EFFO\n";
  }
  return d + "FIN_ETAT FIN_SOLL\nDIME POUTRE SOLL DEG FIN_DIME\nFIN_\n";
}

// The iterations of each method in the trace: the iteration records after
// each start of a method, counted for that method.
void compter_methodes(benchmark::State& state, const std::string& tra) {
  const std::string debuts[2] = {"  Debut LOC_Optimiser_1 ", "  Debut LOC_Optimiser_2 "};
  double iterations[2] = {0.0, 0.0}, methodes[2] = {0.0, 0.0};
  int courante = -1;
  std::size_t k = 0;
  for (;;) {
    const std::size_t d1 = tra.find(debuts[0], k), d2 = tra.find(debuts[1], k);
    const std::size_t it = tra.find("Optimisation Iteration", k);
    const std::size_t suivant = std::min({d1, d2, it});
    if (suivant == std::string::npos) break;
    if (suivant == d1 || suivant == d2) {
      courante = suivant == d1 ? 0 : 1;
      ++methodes[courante];
    } else if (courante >= 0) {
      ++iterations[courante];
    }
    k = suivant + 1;
  }
  state.counters["iterations_1"] = iterations[0];
  state.counters["iterations_2"] = iterations[1];
  state.counters["methodes_1"] = methodes[0];
  state.counters["methodes_2"] = methodes[1];
}

void BM_RunDimeDegenere(benchmark::State& state, const std::string& famille) {
  const int n = static_cast<int>(state.range(0));
  bool liste = false, non_optimale = false;
  const int statut = executer(state, donnees_degenerees(famille, n), famille + std::to_string(n), [&](const fs::path& d) {
    const std::string texte = lire(d / "reference.txt");
    const std::string tra = lire(d / "reference.tra");
    state.counters["programmes"] = occurrences(tra, "Optimisation Iteration");
    compter_methodes(state, tra);
    liste = occurrences(texte, "Resultat dimensionnement sous :DEG") > 0;
    non_optimale = occurrences(texte, "non optimale") > 0;
    const std::string marque = "Section d'acier totale necessaire: ";
    const std::size_t k = texte.find(marque);
    state.counters["aire_cm2"] = k == std::string::npos ? 0.0 : std::atof(texte.c_str() + k + marque.size());
  });
  state.counters["non_optimale"] = non_optimale ? 1.0 : 0.0;
  if (statut != 0 || !liste) state.SkipWithError("the run did not end as expected");
}

// Two designable zones. The rotating skew bending: the beam 0.3 x 0.5
// (C30/37, B500) with three HA32 at z = 0.2 and three at z = -0.2 (y = -0.1,
// 0, 0.1), each row a zone of its own, under n efforts N -0.10, My 0.05 +
// 0.15 cos t, Mz 0.06 sin t (t = 2 pi k / n), a load turning about the
// section. The column 0.4 x 0.4 with eight HA20 0.05 from its faces, the
// lower three and the two middles of the sides one zone, the upper three
// the other: pure tension (N from -1.3 to -1.17 MN) and near tension (N in
// [-1.3, -1.17], |My| <= 0.013, |Mz| <= 0.0065). The column with four
// designable faces (three HA25 at z = +/-0.15, two HA25 at y = +/-0.15 with
// z = +/-0.05) under N 1.0, My 0.15 cos t, Mz 0.15 sin t. Counters as the
// degenerate sets'; aire_cm2 the total of the zones.
std::string donnees_deux_zones(const std::string& famille, int n) {
  std::string d =
      "KVO\n"
      "MATE BETO C30 TITR 'C30/37' FCK 30 PREC NON FATI TOUS NON FIN_MATE\n"
      "MATE ACIE B500 TITR 'B500' FYK 500 FIN_MATE\n";
  if (famille == "poteau_quatre") {
    d += "SECT S TITR 'Poteau 40x40'\n"
         " CONT BETON TITR 'Beton' MATE C30 RECT HAUT 0.4 LARG 0.4 FIN_RECT\n"
         "  FERR HAUT TITR 'Face haute' MATE B500 DIAM 25 DIME OUI\n"
         "   POIN NUME 1 Y -0.15 Z 0.15 NUME 2 Y 0.0 Z 0.15 NUME 3 Y 0.15 Z 0.15 FIN_POIN FIN_FERR\n"
         "  FERR BAS TITR 'Face basse' MATE B500 DIAM 25 DIME OUI\n"
         "   POIN NUME 4 Y -0.15 Z -0.15 NUME 5 Y 0.0 Z -0.15 NUME 6 Y 0.15 Z -0.15 FIN_POIN FIN_FERR\n"
         "  FERR DROITE TITR 'Face droite' MATE B500 DIAM 25 DIME OUI\n"
         "   POIN NUME 7 Y 0.15 Z -0.05 NUME 8 Y 0.15 Z 0.05 FIN_POIN FIN_FERR\n"
         "  FERR GAUCHE TITR 'Face gauche' MATE B500 DIAM 25 DIME OUI\n"
         "   POIN NUME 9 Y -0.15 Z -0.05 NUME 10 Y -0.15 Z 0.05 FIN_POIN FIN_FERR\n"
         " FIN_CONT\nFIN_SECT\n";
  } else if (famille == "rotation") {
    d += "SECT S TITR 'Poutre 30x50'\n"
         " CONT BETON TITR 'Beton' MATE C30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
         "  FERR SUP TITR 'Superieurs' MATE B500 DIAM 32 DIME OUI\n"
         "   POIN NUME 1 Y -0.1 Z 0.2 NUME 2 Y 0.0 Z 0.2 NUME 3 Y 0.1 Z 0.2 FIN_POIN FIN_FERR\n"
         "  FERR INF TITR 'Inferieurs' MATE B500 DIAM 32 DIME OUI\n"
         "   POIN NUME 4 Y -0.1 Z -0.2 NUME 5 Y 0.0 Z -0.2 NUME 6 Y 0.1 Z -0.2 FIN_POIN FIN_FERR\n"
         " FIN_CONT\nFIN_SECT\n";
  } else {
    d += "SECT S TITR 'Poteau 40x40'\n"
         " CONT BETON TITR 'Beton' MATE C30 RECT HAUT 0.4 LARG 0.4 FIN_RECT\n"
         "  FERR CINQ TITR 'Cinq barres' MATE B500 DIAM 20 DIME OUI\n"
         "   POIN NUME 1 Y -0.15 Z -0.15 NUME 2 Y 0.0 Z -0.15 NUME 3 Y 0.15 Z -0.15\n"
         "        NUME 4 Y -0.15 Z 0.0 NUME 5 Y 0.15 Z 0.0 FIN_POIN FIN_FERR\n"
         "  FERR TROIS TITR 'Trois barres' MATE B500 DIAM 20 DIME OUI\n"
         "   POIN NUME 6 Y -0.15 Z 0.15 NUME 7 Y 0.0 Z 0.15 NUME 8 Y 0.15 Z 0.15 FIN_POIN FIN_FERR\n"
         " FIN_CONT\nFIN_SECT\n";
  }
  d += "SOLL DEG SECT S TITR 'Efforts' REPE GEOM ETAT ELU DURA SITU SERV POND\n";
  Tirage un{4321ULL};
  for (int j = 0; j < n; ++j) {
    double efforts[3] = {0.0, 0.0, 0.0};
    if (famille == "poteau_quatre") {
      const double t = 2.0 * 3.14159265358979323846 * j / n;
      efforts[0] = 1.0;
      efforts[1] = 0.15 * std::cos(t);
      efforts[2] = 0.15 * std::sin(t);
    } else if (famille == "rotation") {
      const double t = 2.0 * 3.14159265358979323846 * j / n;
      efforts[0] = -0.10;
      efforts[1] = 0.05 + 0.15 * std::cos(t);
      efforts[2] = 0.06 * std::sin(t);
    } else if (famille == "tension") {
      efforts[0] = -1.3 + 0.13 * j / std::max(n - 1, 1);
    } else {
      efforts[0] = -1.3 + 0.13 * un();
      efforts[1] = 0.013 * (2.0 * un() - 1.0);
      efforts[2] = 0.0065 * (2.0 * un() - 1.0);
    }
    d += " EFFO G TITR 'E" + std::to_string(j + 1) + "' N " + reel(efforts[0]) + " MY " + reel(efforts[1]) + " MZ " +
         reel(efforts[2]) + " FIN_EFFO\n";
  }
  return d + "FIN_ETAT FIN_SOLL\nDIME S SOLL DEG FIN_DIME\nFIN_\n";
}

void BM_RunDimeDeuxZones(benchmark::State& state, const std::string& famille) {
  const int n = static_cast<int>(state.range(0));
  bool liste = false, non_optimale = false;
  const int statut = executer(state, donnees_deux_zones(famille, n), "z2" + famille + std::to_string(n),
                              [&](const fs::path& d) {
    const std::string texte = lire(d / "reference.txt");
    const std::string tra = lire(d / "reference.tra");
    state.counters["programmes"] = occurrences(tra, "Optimisation Iteration");
    compter_methodes(state, tra);
    liste = occurrences(texte, "Resultat dimensionnement sous :DEG") > 0;
    non_optimale = occurrences(texte, "non optimale") > 0;
    const std::string marque = "Section d'acier totale necessaire: ";
    // The zones of the design's listing, not those of the envelope after it.
    const std::size_t fin = texte.find("Dimensionnement enveloppe");
    double total = 0.0;
    for (std::size_t k = texte.find(marque); k < fin; k = texte.find(marque, k + marque.size()))
      total += std::atof(texte.c_str() + k + marque.size());
    state.counters["aire_cm2"] = total;
  });
  state.counters["non_optimale"] = non_optimale ? 1.0 : 0.0;
  if (statut != 0 || !liste) state.SkipWithError("the run did not end as expected");
}

// Runs a data file whole; its counters read from the trace: the total
// after the search (cm2) when it lowered or raised the areas, whether the
// design was said "non optimale", the linear programmes solved and the
// loadings of the last programme.
void lancer_fichier(benchmark::State& state, const fs::path& fichier, const std::string& cas) {
  const std::string donnees = lire(fichier);
  bool non_optimale = false;
  const int statut = executer(state, donnees, cas, [&](const fs::path& d) {
    const std::string tra = lire(d / "reference.tra");
    non_optimale = occurrences(tra, "Solution non optimale") > 0;
    const std::string marque = " apres :";
    const std::size_t k = tra.rfind(marque);
    state.counters["aire_cm2"] = k == std::string::npos ? 0.0 : 1.0e4 * std::atof(tra.c_str() + k + marque.size());
    state.counters["programmes"] = occurrences(tra, "Optimisation Iteration");
    const std::string programme = "Programme : sollicitations";
    const std::size_t p = tra.rfind(programme);
    state.counters["sollicitations"] = p == std::string::npos ? 0.0 : std::atof(tra.c_str() + p + programme.size());
  });
  state.counters["non_optimale"] = non_optimale ? 1.0 : 0.0;
  if (statut != 0) state.SkipWithError("the run did not end as expected");
}

// The designs of several zones kept as data cases, run whole from their
// files: eight bars under 32 efforts, the four-face column under its
// stronger turning load, a wall of four layers under a mixed set of nearly
// equal efforts (designed, then justified), an L-beam under one effort.
void BM_RunDimeFichier(benchmark::State& state, const std::string& cas) {
  // The data cases of the source tree: KVO_BENCH_DONNEES names their
  // folder, else the build names it (a compiler cache may give this file a
  // path relative to the build, which __FILE__ would not find from
  // elsewhere), else they are sought beside this file's folder.
  const char* dossier_cas = std::getenv("KVO_BENCH_DONNEES");
#ifdef KVO_BENCH_DONNEES_DIR
  const fs::path source = KVO_BENCH_DONNEES_DIR;
#else
  const fs::path source = fs::path(__FILE__).parent_path().parent_path() / "tests" / "data";
#endif
  const fs::path donnees_cas = dossier_cas != nullptr && *dossier_cas != '\0' ? fs::path(dossier_cas) : source;
  if (!fs::exists(donnees_cas / (cas + ".kvo"))) {
    state.SkipWithError("data case not found: set KVO_BENCH_DONNEES to the folder tests/data");
    return;
  }
  lancer_fichier(state, donnees_cas / (cas + ".kvo"), cas);
}

// The large designs written by scripts/dime_bench_cases.py (the build
// writes them into its own folder; KVO_BENCH_CAS names another): the box
// girder of four zones under 1 000 random efforts, and the pier of 2 400
// bars in 16 zones under 200 efforts (about a minute a run).
void BM_RunDimeGenere(benchmark::State& state, const std::string& cas) {
  const char* dossier_cas = std::getenv("KVO_BENCH_CAS");
#ifdef KVO_BENCH_CAS_DIR
  const fs::path cas_generes = dossier_cas != nullptr && *dossier_cas != '\0' ? fs::path(dossier_cas)
                                                                               : fs::path(KVO_BENCH_CAS_DIR);
#else
  const fs::path cas_generes = dossier_cas != nullptr ? fs::path(dossier_cas) : fs::path();
#endif
  if (cas_generes.empty() || !fs::exists(cas_generes / (cas + ".kvo"))) {
    state.SkipWithError("generated case not found: run scripts/dime_bench_cases.py <folder>, set KVO_BENCH_CAS");
    return;
  }
  lancer_fichier(state, cas_generes / (cas + ".kvo"), cas);
}

BENCHMARK_CAPTURE(BM_RunDimeGenere, caisson_aleatoire_1000, std::string("caisson_aleatoire_1000"))
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_RunDimeGenere, seize_zones_2400, std::string("seize_zones_2400"))
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

BENCHMARK_CAPTURE(BM_RunDimeFichier, non_optimale, std::string("dime_non_optimale"))
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_RunDimeFichier, poteau_rotation_forte, std::string("dime_poteau_quatre_faces_rotation_forte"))
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_RunDimeFichier, mur_quasi_egalites, std::string("dime_mur_quasi_egalites_33"))
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_RunDimeFichier, poutre_l_un_effort, std::string("dime_poutre_l_un_effort"))
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

BENCHMARK_CAPTURE(BM_RunDimeDeuxZones, rotation, std::string("rotation"))
    ->Arg(200)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_RunDimeDeuxZones, poteau_quatre_rotation, std::string("poteau_quatre"))
    ->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_RunDimeDeuxZones, tension, std::string("tension"))
    ->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_RunDimeDeuxZones, presque_tension, std::string("presque_tension"))
    ->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

BENCHMARK_CAPTURE(BM_RunDimeDegenere, tension, std::string("tension"))
    ->Arg(2)->Arg(20)->Arg(200)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_RunDimeDegenere, presque_tension, std::string("presque_tension"))
    ->Arg(2)->Arg(20)->Arg(200)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_RunDimeDegenere, presque_egaux, std::string("presque_egaux"))
    ->Arg(2)->Arg(20)->Arg(200)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_RunDimeDegenere, egaux_mixtes, std::string("egaux_mixtes"))
    ->Arg(44)->Arg(500)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_RunDimeDegenere, aleatoire, std::string("aleatoire"))
    ->Arg(2)->Arg(20)->Arg(200)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK(BM_RunPrecontrainte400Q)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_RunDimeN)->Arg(10)->Arg(20)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(3);

void BM_RunSansDime(benchmark::State& state) { lancer(state, &donnees_ba, "VINGT", "ba", false); }
void BM_RunAvecDime(benchmark::State& state) { lancer(state, &donnees_ba, "VINGT", "ba", true); }
void BM_RunPrecontrainteSansDime(benchmark::State& state) { lancer(state, &donnees_bp, "BP", "bp", false); }
void BM_RunPrecontrainteAvecDime(benchmark::State& state) { lancer(state, &donnees_bp, "BP", "bp", true); }
void BM_RunPhasesSansDime(benchmark::State& state) { lancer(state, &donnees_phases, "PH", "ph", false); }
void BM_RunPhasesAvecDime(benchmark::State& state) { lancer(state, &donnees_phases, "PH", "ph", true); }
BENCHMARK(BM_RunSansDime)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RunAvecDime)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RunPrecontrainteSansDime)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RunPrecontrainteAvecDime)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RunPhasesSansDime)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RunPhasesAvecDime)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
