// Growth of the cost of sections with their size, each timed as a whole run
// of the program in wall-clock time: one contour of n points made by CIRC
// NOMB (the checks of its points and of its outline), n rectangular
// sections defined then edited by EDIT SECT TOUT (the lookups by name), and
// a slab of n bars in one row edited with its drawings (the placing of the
// bars' numbers).
// The program run is the one built beside the benchmark, or the one that
// KVO_EXE_BANC names (to compare with another build).
#include <benchmark/benchmark.h>

#include <unistd.h>


#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "run_support.h"

namespace {

namespace fs = std::filesystem;

const char* const kTete =
    "KVO\n"
    "MATE BETO B30 TITR 'Beton C30/37' FCK 30 PREC NON FIN_MATE\n";

std::string contour_de(std::int64_t points) {
  return std::string(kTete) + "SECT PILE TITR 'Pile'\n  CONT C1 TITR 'Fut' MATE B30 CIRC DIAM 20 NOMB " +
         std::to_string(points) + " FIN_CIRC FIN_CONT\nFIN_SECT\nFIN_\n";
}

std::string sections_de(std::int64_t nombre) {
  std::string d = kTete;
  for (std::int64_t i = 1; i <= nombre; ++i)
    d += "SECT S" + std::to_string(i) +
         " TITR 'Poutre' CONT C1 TITR 'Beton' MATE B30 RECT HAUT 0.5 LARG 0.3 FIN_RECT FIN_CONT FIN_SECT\n";
  return d + "EDIT SECT TOUT\nFIN_\n";
}

// A slab 60 m wide and 0.2 m deep holding one row of n bars, edited with
// its drawings: n bar numbers to place in a row far narrower than they are
// (a bar every 60 / n m), most of them left out and said under the
// drawings; the placing's cost grows with n, not with n times the places
// tried.
std::string dalle_de(std::int64_t barres) {
  return "KVO\n"
         "MATE BETO C30 TITR 'C30/37' FCK 30 PREC NON FIN_MATE\n"
         "MATE ACIE B5 TITR 'B500' FYK 500 FIN_MATE\n"
         "SECT P TITR 'Dalle'\n"
         " CONT C TITR 'Beton' MATE C30 RECT HAUT 0.2 LARG 60.0 FIN_RECT\n"
         "  FERR INF TITR 'Lits' MATE B5 DIAM 12\n"
         "   LITS INFE 1 NOMB " +
         std::to_string(barres) +
         " ENRO 40 FIN_LITS\n"
         "  FIN_FERR\n"
         " FIN_CONT\n"
         "FIN_SECT\n"
         "EDIT SECT P\n"
         "FIN_\n";
}

// The program timed: KVO_EXE_BANC when set, this build's otherwise.
std::string programme_mesure() {
  const char* autre = std::getenv("KVO_EXE_BANC");
  return autre != nullptr ? autre : KVO_EXE;
}

template <class Donnees>
void run_timed(benchmark::State& state, const std::string& nom, Donnees&& donnees) {
  const fs::path dossier =
      fs::temp_directory_path() / ("kvo_bench_" + nom + "_" + std::to_string(::getpid()) + "_" +
                                   std::to_string(state.range(0)));
  fs::create_directories(dossier);
  std::ofstream(dossier / (nom + ".kvo")) << donnees(state.range(0));
  const std::string programme = programme_mesure();
  int statut = 0;
  for (auto _ : state) statut = kvo::bench::executer_kvo(dossier, nom + ".kvo", programme);
  fs::remove_all(dossier);
  if (statut != 0) state.SkipWithError("the run did not end normally");
}

void BM_ContourCircNomb(benchmark::State& state) { run_timed(state, "pile", contour_de); }
BENCHMARK(BM_ContourCircNomb)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_SectionsEditTout(benchmark::State& state) { run_timed(state, "poutres", sections_de); }
BENCHMARK(BM_SectionsEditTout)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_DalleLitsEditSect(benchmark::State& state) { run_timed(state, "dalle", dalle_de); }
BENCHMARK(BM_DalleLitsEditSect)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
