// Cost of whole runs of the program, timed as processes in wall-clock time:
// - /bin/true, the floor of any process on the machine;
// - a data file of KVO and FIN_ alone (start-up and end of run), run again
//   over the outputs of the run before it, and run in a folder that holds
//   the data file alone (the outputs of the run before removed, the clock
//   stopped): the difference is what the file system takes to free the
//   files that a run replaces;
// - one INTE block on the reference rectangle 0.3 x 0.5 with eight bars of
//   25 mm (C30/37, B500): a diagram of 100 points with its note, drawing and
//   full design trace;
// - 20 INTE blocks on the same section.
#include <benchmark/benchmark.h>

#include <unistd.h>


#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_support.h"

namespace {

namespace fs = std::filesystem;

// The reference rectangle and its materials, after KVO and a title.
std::string rectangle(const std::string& titre) {
  return "KVO\n"
      "TITR '" + titre + "'\n"
      "MATE BETO B30 TITR 'Beton C30/37' FCK 30 PREC NON\n"
      "  SITU EXPL SERV TITR 'Exploitation' PARA ALPH 0.85D0 FIN_PARA FIN_SITU\n"
      "FIN_MATE\n"
      "MATE ACIE HA500 TITR 'Acier B500' FYK 500 FIN_MATE\n"
      "SECT RECT TITR 'Rectangle 0.30 x 0.50'\n"
      "  CONT BETON TITR 'Beton' MATE B30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
      "    FERR BARRES TITR 'Huit barres' MATE HA500 DIAM 25\n"
      "      POIN NUME 1 Y -0.1 Z -0.2 NUME 2 Y 0 Z -0.2 NUME 3 Y 0.1 Z -0.2 NUME 4 Y -0.1 Z 0\n"
      "        NUME 5 Y 0.1 Z 0 NUME 6 Y -0.1 Z 0.2 NUME 7 Y 0 Z 0.2 NUME 8 Y 0.1 Z 0.2 FIN_POIN\n"
      "    FIN_FERR\n"
      "  FIN_CONT\n"
      "FIN_SECT\n";
}

// One diagram: the moment My with N fixed at 0.
std::string un_diagramme() {
  return rectangle("Rectangle de reference : un diagramme") + "INTE D1 SECT RECT FIXE N 0 FIN_INTE\nFIN_\n";
}

// Twenty diagrams: the three planes at several fixed values.
std::string vingt_diagrammes() {
  std::string d = rectangle("Rectangle de reference : 20 diagrammes");
  const char* fixes[] = {"FIXE MZ 0", "FIXE MZ 0.05", "FIXE MY 0", "FIXE MY 0.1", "FIXE N 0", "FIXE N 1"};
  for (int i = 1; i <= 20; ++i)
    d += "INTE D" + std::to_string(i) + " SECT RECT " + fixes[i % 6] + " FIN_INTE\n";
  return d + "FIN_\n";
}


// Removes everything from the folder but the data file.
void garder_les_donnees_seules(const fs::path& dossier, const fs::path& donnees) {
  std::vector<fs::path> sorties;
  for (const auto& f : fs::directory_iterator(dossier))
    if (f.path().filename() != donnees) sorties.push_back(f.path());
  for (const fs::path& f : sorties) fs::remove_all(f);
}

// Times whole runs on one data file; the run must end normally with the
// given number of drawings. With dossier_neuf, each run starts in a folder
// that holds the data file alone.
void mesurer(benchmark::State& state, const std::string& nom, const std::string& donnees, int dessins_attendus,
             bool dossier_neuf = false) {
  const fs::path dossier = fs::temp_directory_path() / ("kvo_bench_" + nom + "_" + std::to_string(::getpid()));
  fs::create_directories(dossier);
  std::ofstream(dossier / (nom + ".kvo")) << donnees;
  int statut = 0;
  for (auto _ : state) {
    if (dossier_neuf) {
      state.PauseTiming();
      garder_les_donnees_seules(dossier, nom + ".kvo");
      state.ResumeTiming();
    }
    statut = kvo::bench::executer_kvo(dossier, nom + ".kvo", KVO_EXE);
  }
  int dessins = 0;
  std::error_code ec;
  for (const auto& f : fs::directory_iterator(dossier / ("Svg_" + nom), ec))
    if (f.path().extension() == ".svg") ++dessins;
  std::uintmax_t trace = fs::file_size(dossier / (nom + ".tra"), ec);
  if (ec) trace = 0;
  state.counters["trace_octets"] = static_cast<double>(trace);
  fs::remove_all(dossier);
  if (statut != 0 || dessins != dessins_attendus)
    state.SkipWithError("the run did not end normally with its drawings");
}

// The floor of any whole run on this machine: the same start and wait
// of a program that does nothing (/bin/true).
void BM_ProcessusVide(benchmark::State& state) {
  const fs::path dossier = fs::temp_directory_path();
  int statut = 0;
  for (auto _ : state) statut = kvo::bench::executer_kvo(dossier, "rien", "/bin/true");
  if (statut != 0) state.SkipWithError("/bin/true did not end normally");
}
BENCHMARK(BM_ProcessusVide)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KvoFin(benchmark::State& state) { mesurer(state, "vide", "KVO\nFIN_\n", 0); }
BENCHMARK(BM_KvoFin)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KvoFinDossierNeuf(benchmark::State& state) { mesurer(state, "neuf", "KVO\nFIN_\n", 0, true); }
BENCHMARK(BM_KvoFinDossierNeuf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnBlocInte(benchmark::State& state) { mesurer(state, "un", un_diagramme(), 1); }
BENCHMARK(BM_UnBlocInte)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VingtBlocsInte(benchmark::State& state) { mesurer(state, "vingt", vingt_diagrammes(), 20); }
BENCHMARK(BM_VingtBlocsInte)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
