// Whole runs of the program as a child process, for the whole-run timings.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <string>

namespace kvo::bench {

// Runs the program `exe` on the data file `fichier` from inside `dossier`,
// its console sent to /dev/null; the exit status, -1 when it did not end
// normally.
inline int executer_kvo(const std::filesystem::path& dossier, const std::string& fichier, std::string exe) {
  std::string arg = fichier;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dossier.c_str()) != 0) ::_exit(127);
    const int nul = ::open("/dev/null", O_WRONLY);
    if (nul >= 0) ::dup2(nul, STDOUT_FILENO);
    char* argv[] = {exe.data(), arg.data(), nullptr};
    ::execv(exe.c_str(), argv);
    ::_exit(127);
  }
  int etat = 0;
  if (pid < 0 || ::waitpid(pid, &etat, 0) != pid || !WIFEXITED(etat)) return -1;
  return WEXITSTATUS(etat);
}

}  // namespace kvo::bench
