// Whole runs of the program as a child process, for the whole-run timings.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <string>

extern char** environ;

namespace kvo::bench {

// Runs the program `exe` on the data file `fichier` from inside `dossier`,
// its console sent to /dev/null; the exit status, -1 when it did not end
// normally. The child is started by posix_spawn, which does not copy the
// benchmark's address space as fork does: the time measured is the run's,
// not the launcher's.
inline int executer_kvo(const std::filesystem::path& dossier, const std::string& fichier, std::string exe) {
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
  if (::waitpid(pid, &etat, 0) != pid || !WIFEXITED(etat)) return -1;
  return WEXITSTATUS(etat);
}

}  // namespace kvo::bench
