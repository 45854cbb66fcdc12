// One run of the program on a data text, in a folder of its own: the data
// file written there as cas.kvo, the program started there by posix_spawn
// (no allocation between fork and exec, the runs being started from several
// threads), its status and what it wrote read back.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace kvo::testing {

// The whole content of a file ("" when it is absent).
inline std::string lire(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Runs `travail` on as many threads as the processors this test may use,
// at most 4, and waits for them: each takes the next case until none is left.
inline void sur_les_processeurs(const std::function<void()>& travail) {
  cpu_set_t processeurs;
  CPU_ZERO(&processeurs);
  const int n = ::sched_getaffinity(0, sizeof processeurs, &processeurs) == 0 ? CPU_COUNT(&processeurs) : 1;
  std::vector<std::thread> fils;
  for (int i = 0; i < std::clamp(n, 1, 4); ++i) fils.emplace_back(travail);
  for (std::thread& t : fils) t.join();
}

struct Resultat {
  int statut = -1;
  std::string console, err, txt, html;
};

inline Resultat executer(const std::filesystem::path& dossier, const std::string& donnees) {
  std::filesystem::create_directories(dossier);
  std::ofstream(dossier / "cas.kvo", std::ios::binary) << donnees;
  const std::string programme = KVO_EXE;
  const std::string sortie = (dossier / "console.out").string();
  const std::string repertoire = dossier.string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, repertoire.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::string a0 = programme;
  std::string a1 = "cas.kvo";
  char* argv[] = {a0.data(), a1.data(), nullptr};
  pid_t pid = 0;
  Resultat r;
  if (posix_spawn(&pid, programme.c_str(), &actions, nullptr, argv, environ) == 0) {
    int etat = 0;
    if (waitpid(pid, &etat, 0) == pid && WIFEXITED(etat)) r.statut = WEXITSTATUS(etat);
  }
  posix_spawn_file_actions_destroy(&actions);
  r.console = lire(dossier / "console.out");
  r.err = lire(dossier / "cas.err");
  r.txt = lire(dossier / "cas.txt");
  r.html = lire(dossier / "cas.html");
  return r;
}

}  // namespace kvo::testing
