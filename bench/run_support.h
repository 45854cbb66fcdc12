// Whole runs of the program as a child process, for the whole-run timings.
#pragma once

#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace kvo::bench {

// Runs the program `exe` on the data file `fichier` from inside `dossier`,
// its console sent to /dev/null; the exit status, -1 when it did not end
// normally. The child is started by posix_spawn, which does not copy the
// benchmark's address space as fork does: the time measured is the run's,
// not the launcher's. When `pic_ko` is given, it receives the child's peak
// resident memory (kB, its ru_maxrss), whatever the status; -1 when the
// child could not be started or waited for.
inline int executer_kvo(const std::filesystem::path& dossier, const std::string& fichier, std::string exe,
                        long* pic_ko = nullptr) {
  if (pic_ko != nullptr) {
    *pic_ko = -1;
    // Until it starts the program, the child runs in the launcher's memory
    // (posix_spawn's vfork), and the kernel counts the peak of that memory
    // into the child's: a large trace read by an earlier case would be every
    // later run's peak. The launcher's free heap is given back and its peak
    // brought down to its present resident memory (about 5 MB), the least
    // the figure can show.
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
  }
  std::string arg = fichier;
  posix_spawn_file_actions_t actions;
  if (::posix_spawn_file_actions_init(&actions) != 0) return -1;
  int erreur = ::posix_spawn_file_actions_addchdir_np(&actions, dossier.c_str());
  if (erreur == 0) erreur = ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {exe.data(), arg.data(), nullptr};
  pid_t pid = -1;
  if (erreur == 0) erreur = ::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (erreur != 0) return -1;
  int etat = 0;
  rusage usage{};
  if (::wait4(pid, &etat, 0, &usage) != pid) return -1;
  if (pic_ko != nullptr) *pic_ko = usage.ru_maxrss;
  if (!WIFEXITED(etat)) return -1;
  return WEXITSTATUS(etat);
}

}  // namespace kvo::bench
