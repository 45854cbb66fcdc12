// Cost of whole runs of the program: the empty run, and the justification
// of 1 and of 1 000 efforts on the reference beam with their note. Then a
// phased justification of the reference beam 0.3 x 0.5 with three bars of
// 25 mm (C30/37, B500): four
// construction phases of four permanent and two variable efforts each,
// 4 + 16 + 64 + 256 = 340 states and 340 x 3 = 1 020 solicitations with
// their notes; timed as a process, in wall-clock time. Beside it, the walk
// of the same state tree alone, with a policy that does nothing, and the
// same tree on a prestressed beam, under weighted laws and under return to
// state zero, for 3, 4 and 5 phases (84, 340 and 1 364 states): each state
// tensions and bonds one strand, is saved in the engine and rebuilt for its
// children.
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


// The prestressed beam: phase j tensions the strand point j (150 mm2 at
// z = -0.2 + 0.02 j, 1000 MPa, bonded) with each of four permanent efforts,
// and solicits two variable efforts on top (ELS_CAR, linear laws).
std::string donnees_precontrainte(int phases, bool retour) {
  std::string d = "KVO\n";
  if (retour) d += "OPTI RETOUR IDENTIQUE\n";
  d +=
      "MATE BETO C30P TITR 'C30/37 BP' FCK 30 PREC OUI FIN_MATE\n"
      "MATE PREC T15 TITR 'Torons' FP01 1640 FPK 1860 FIN_MATE\n"
      "SECT SBP TITR 'Poutre BP'\n"
      " CONT BETON TITR 'Beton' MATE C30P RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
      "  PREC CAB TITR 'Torons' MATE T15 AIRE 150 POIN";
  for (int j = 1; j <= phases; ++j)
    d += " NUME " + std::to_string(j) + " Y 0.0 Z -0.1" + std::to_string(10 - 2 * j);
  d +=
      " FIN_POIN FIN_PREC\n"
      " FIN_CONT\n"
      "FIN_SECT\n"
      "SOLL PH SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST ETAT ELS CARA SITU SERV POND\n";
  for (int j = 1; j <= phases; ++j) {
    d += " PHAS 'Phase " + std::to_string(j) + "' ZONE BETON FIN_ZONE\n";
    for (int g = 1; g <= EFFORTS_G; ++g)
      d += "  EFFO G TITR 'G" + std::to_string(j) + std::to_string(g) + "' MY 0.0" + std::to_string(g) + " FIN_EFFO\n";
    d += "  EFFO P TITR 'P" + std::to_string(j) + "' N 0.0 TENS PREC CAB POIN " + std::to_string(j) +
         " TENS 1000 INJE 1.0 FIN_TENS FIN_EFFO\n";
    for (int q = 1; q <= EFFORTS_Q; ++q)
      d += "  EFFO Q TITR 'Q" + std::to_string(j) + std::to_string(q) + "' MY 0.00" + std::to_string(q) + " FIN_EFFO\n";
  }
  return d + "FIN_ETAT FIN_SOLL\nJUST SBP SOLL PH FIN_JUST\nFIN_\n";
}

// The number of "Efforts : " titles of the run's note.
std::size_t solicitations_note(const fs::path& note_txt) {
  std::ifstream note(note_txt);
  const std::string texte((std::istreambuf_iterator<char>(note)), std::istreambuf_iterator<char>());
  std::size_t n = 0;
  for (std::size_t p = texte.find("Efforts : "); p != std::string::npos; p = texte.find("Efforts : ", p + 1)) ++n;
  return n;
}

// One run per iteration: arguments the number of phases and the method (0
// weighted laws, 1 return to state zero).
void BM_JustificationPrecontraintePhasee(benchmark::State& state) {
  const int phases = static_cast<int>(state.range(0));
  const fs::path dossier = fs::temp_directory_path() / ("kvo_bench_just_bp_" + std::to_string(::getpid()));
  fs::create_directories(dossier);
  std::ofstream(dossier / "phases.kvo") << donnees_precontrainte(phases, state.range(1) == 1);
  int statut = 0;
  for (auto _ : state) statut = kvo::bench::executer_kvo(dossier, "phases.kvo", KVO_EXE);
  std::size_t etats = 0;
  for (std::size_t j = 1, produit = 1; j <= static_cast<std::size_t>(phases); ++j) etats += (produit *= EFFORTS_G);
  const std::size_t solicitations = solicitations_note(dossier / "phases.txt");
  fs::remove_all(dossier);
  state.counters["etats"] = static_cast<double>(etats);
  if (statut != 0 || solicitations != etats * (1 + EFFORTS_Q))
    state.SkipWithError("the run did not end normally with a solicitation per state and per variable effort");
}
BENCHMARK(BM_JustificationPrecontraintePhasee)
    ->ArgsProduct({{3, 4, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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

// The reference beam under one permanent effort and n variable ones: n
// solicitations "G + Qk" justified at the ULS, each with its note (strain
// plane, limits, strain and stress tables of the bars and the concrete).
std::string donnees_efforts(int n, bool justifier = true) {
  std::string d =
      "KVO\n"
      "MATE BETO C30 TITR 'C30/37' FCK 30 PREC NON FIN_MATE\n"
      "MATE ACIE B500 TITR 'B500' FYK 500 FIN_MATE\n"
      "SECT POUTRE TITR 'Poutre 30x50'\n"
      " CONT BETON TITR 'Beton' MATE C30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
      "  FERR INF TITR 'Aciers' MATE B500 DIAM 25\n"
      "   POIN NUME 1 Y -0.1 Z -0.2 NUME 2 Y 0.0 Z -0.2 NUME 3 Y 0.1 Z -0.2 FIN_POIN\n"
      "  FIN_FERR\n"
      " FIN_CONT\n"
      "FIN_SECT\n"
      "SOLL ELU SECT POUTRE TITR 'ELU' REPE GEOM ETAT ELU DURA SITU SERV POND\n"
      " EFFO G TITR 'G' MY 0.10 FIN_EFFO\n";
  for (int k = 1; k <= n; ++k)
    d += " EFFO Q TITR 'Q" + std::to_string(k) + "' MY 0." + std::to_string(10000 + k).substr(1) + " FIN_EFFO\n";
  return d + "FIN_ETAT FIN_SOLL\n" + (justifier ? "JUST POUTRE SOLL ELU FIN_JUST\n" : "") + "FIN_\n";
}

// One run per iteration of the data file in a folder of its own; the note
// must hold the expected number of solicitations.
void mesurer_run(benchmark::State& state, const std::string& nom, const std::string& texte,
                 std::size_t solicitations_attendues) {
  const fs::path dossier = fs::temp_directory_path() / ("kvo_bench_" + nom + "_" + std::to_string(::getpid()));
  fs::create_directories(dossier);
  std::ofstream(dossier / (nom + ".kvo")) << texte;
  int statut = 0;
  for (auto _ : state) statut = kvo::bench::executer_kvo(dossier, nom + ".kvo", KVO_EXE);
  const std::size_t solicitations = solicitations_note(dossier / (nom + ".txt"));
  fs::remove_all(dossier);
  if (statut != 0 || solicitations != solicitations_attendues)
    state.SkipWithError("the run did not end normally with the expected solicitations in its note");
}

// The empty run: the program's start, its note's head and its end.
void BM_RunVide(benchmark::State& state) { mesurer_run(state, "vide", "KVO\nFIN_\n", 0); }
BENCHMARK(BM_RunVide)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same data without the JUST block: materials, section and
// solicitations read, nothing justified.
void BM_DonneesSansJust(benchmark::State& state) { mesurer_run(state, "donnees", donnees_efforts(1, false), 0); }
BENCHMARK(BM_DonneesSansJust)->Unit(benchmark::kMillisecond)->UseRealTime();

// JUST of n efforts on the reference beam, the note written.
void BM_JustEfforts(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  mesurer_run(state, "efforts", donnees_efforts(n), static_cast<std::size_t>(n));
  state.counters["efforts"] = n;
}
BENCHMARK(BM_JustEfforts)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same tree walked with a policy that solicits nothing.
class PolitiqueVide : public kvo::PhaseStatePolicy {
 public:
  PolitiqueVide() {
    for (int g = 1; g <= EFFORTS_G; ++g) {
      kvo::KVO_EFFORT e;
      std::string titre = "G";
      titre += std::to_string(g);
      e.m_le_titre = kvo::text::fixed(titre, kvo::LONGUEUR_TITRE_EFFORT);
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
    benchmark::DoNotOptimize(arbre.efforts(arbre.nombre_etats()));
  }
}
BENCHMARK(BM_ParcoursArbre340Etats)->Unit(benchmark::kMicrosecond);

}  // namespace
