// Cost of a whole run of the program on a phased justification of the
// reference beam 0.3 x 0.5 with three bars of 25 mm (C30/37, B500): four
// construction phases of four permanent and two variable efforts each,
// 4 + 16 + 64 + 256 = 340 states and 340 x 3 = 1 020 solicitations with
// their notes; timed as a process, in wall-clock time. Beside it, the walk
// of the same state tree alone, with a policy that does nothing.
#include <benchmark/benchmark.h>

#include <unistd.h>


#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "run_support.h"

#include "checks/phase_state_tree.h"
#include "core/channel.h"
#include "core/text.h"

namespace {

namespace fs = std::filesystem;

constexpr int PHASES = 4;
constexpr int EFFORTS_G = 4;
constexpr int EFFORTS_Q = 2;

std::string donnees() {
  std::string d =
      "KVO\n"
      "TITR 'Poutre phasee : 340 etats'\n"
      "MATE BETO B30 TITR 'Beton C30/37' FCK 30 PREC NON FIN_MATE\n"
      "MATE ACIE HA500 TITR 'Acier B500' FYK 500 FIN_MATE\n"
      "SECT POUTRE TITR 'Poutre 0.30 x 0.50'\n"
      "  CONT BETON TITR 'Beton' MATE B30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
      "    FERR INF TITR 'Aciers' MATE HA500 DIAM 25\n"
      "      POIN NUME 1 Y -0.1 Z -0.2 NUME 2 Y 0 Z -0.2 NUME 3 Y 0.1 Z -0.2 FIN_POIN\n"
      "    FIN_FERR\n"
      "  FIN_CONT\n"
      "FIN_SECT\n"
      "SOLL PH SECT POUTRE PHAS TITR 'Phases' REPE GEOM ETAT ELU DURA SITU SERV POND\n";
  for (int j = 1; j <= PHASES; ++j) {
    d += " PHAS 'Phase " + std::to_string(j) + "' ZONE BETON FIN_ZONE\n";
    for (int g = 1; g <= EFFORTS_G; ++g)
      d += "  EFFO G TITR 'G" + std::to_string(j) + std::to_string(g) + "' N 0." + std::to_string(g) +
           " MY 0.01 FIN_EFFO\n";
    for (int q = 1; q <= EFFORTS_Q; ++q)
      d += "  EFFO Q TITR 'Q" + std::to_string(j) + std::to_string(q) + "' N 0.05 MY 0.00" + std::to_string(q) +
           " FIN_EFFO\n";
  }
  return d + "FIN_ETAT FIN_SOLL\nJUST POUTRE SOLL PH FIN_JUST\nFIN_\n";
}


void BM_JustificationPhasee340Etats(benchmark::State& state) {
  const fs::path dossier = fs::temp_directory_path() / ("kvo_bench_just_" + std::to_string(::getpid()));
  fs::create_directories(dossier);
  std::ofstream(dossier / "phases.kvo") << donnees();
  int statut = 0;
  for (auto _ : state) statut = kvo::bench::executer_kvo(dossier, "phases.kvo", KVO_EXE);
  std::ifstream note(dossier / "phases.txt");
  const std::string texte((std::istreambuf_iterator<char>(note)), std::istreambuf_iterator<char>());
  std::size_t solicitations = 0;
  for (std::size_t p = texte.find("Efforts : "); p != std::string::npos; p = texte.find("Efforts : ", p + 1))
    ++solicitations;
  fs::remove_all(dossier);
  if (statut != 0 || solicitations != 1020)
    state.SkipWithError("the run did not end normally with its 1020 solicitations");
}
BENCHMARK(BM_JustificationPhasee340Etats)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same tree walked with a policy that solicits nothing.
class PolitiqueVide : public kvo::PhaseStatePolicy {
 public:
  PolitiqueVide() {
    for (int g = 1; g <= EFFORTS_G; ++g) {
      kvo::KVO_EFFORT e;
      e.m_le_titre = kvo::text::fixed("G" + std::to_string(g), kvo::LONGUEUR_TITRE_EFFORT);
      efforts_.push_back(e);
    }
  }
  std::string titre_phase(std::int32_t j) override { return kvo::text::fixed("Phase " + std::to_string(j), 80); }
  const std::vector<kvo::KVO_EFFORT>& efforts_phase(std::int32_t, std::string_view,
                                                    std::vector<std::string>& noms) override {
    noms.assign(1, kvo::text::fixed("BETON", 32));
    return efforts_;
  }
  bool traiter_etat(kvo::PhaseStateTree&, const kvo::EtatPhase&) override { return true; }

 private:
  std::vector<kvo::KVO_EFFORT> efforts_;
};

void BM_ParcoursArbre340Etats(benchmark::State& state) {
  kvo::units().set_console(std::make_unique<kvo::NullChannel>());
  PolitiqueVide politique;
  for (auto _ : state) {
    kvo::PhaseStateTree arbre(340, PHASES, 2);
    kvo::parcourir_phases(arbre, "ELU_DURABLE", politique);
    benchmark::DoNotOptimize(arbre.LES_EFFORTS_ETAT.data());
  }
}
BENCHMARK(BM_ParcoursArbre340Etats)->Unit(benchmark::kMicrosecond);

}  // namespace
