// Cost of a whole run of the program on a data file of 20 INTE blocks on the
// reference rectangle 0.3 x 0.5 with eight bars of 25 mm (C30/37, B500):
// start-up, reading, 20 diagrams of 100 points with their notes and
// drawings, end of run; timed as a process, in wall-clock time.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Twenty diagrams: the three planes at several fixed values.
std::string donnees() {
  std::string d =
      "KVO\n"
      "TITR 'Rectangle de reference : 20 diagrammes'\n"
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
  const char* fixes[] = {"FIXE MZ 0", "FIXE MZ 0.05", "FIXE MY 0", "FIXE MY 0.1", "FIXE N 0", "FIXE N 1"};
  for (int i = 1; i <= 20; ++i)
    d += "INTE D" + std::to_string(i) + " SECT RECT " + fixes[i % 6] + " FIN_INTE\n";
  return d + "FIN_\n";
}

// Runs kvo on the data file in its folder; the exit status.
int executer(const fs::path& dossier) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dossier.c_str()) != 0) ::_exit(127);
    const int nul = ::open("/dev/null", O_WRONLY);
    if (nul >= 0) ::dup2(nul, STDOUT_FILENO);
    char exe[] = KVO_EXE;
    char arg[] = "vingt.kvo";
    char* argv[] = {exe, arg, nullptr};
    ::execv(KVO_EXE, argv);
    ::_exit(127);
  }
  int etat = 0;
  if (pid < 0 || ::waitpid(pid, &etat, 0) != pid || !WIFEXITED(etat)) return -1;
  return WEXITSTATUS(etat);
}

void BM_VingtBlocsInte(benchmark::State& state) {
  const fs::path dossier = fs::temp_directory_path() / ("kvo_bench_inte_" + std::to_string(::getpid()));
  fs::create_directories(dossier);
  std::ofstream(dossier / "vingt.kvo") << donnees();
  int statut = 0;
  for (auto _ : state) statut = executer(dossier);
  int dessins = 0;
  std::error_code ec;
  for (const auto& f : fs::directory_iterator(dossier / "Svg_vingt", ec))
    if (f.path().extension() == ".svg") ++dessins;
  const bool vingt = dessins == 20;
  fs::remove_all(dossier);
  if (statut != 0 || !vingt) state.SkipWithError("the run did not end normally with its 20 drawings");
}
BENCHMARK(BM_VingtBlocsInte)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
