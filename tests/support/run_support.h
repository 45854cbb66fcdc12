// Test support: the real kvo program run in a folder of its own.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/text_checks.h"

namespace kvo::testing {

namespace fs = std::filesystem;

// The unprivileged user "nobody", as whom root starts the runs in a folder
// made unwritable: for root, permissions do not count.
constexpr uid_t kPersonne = 65534;

// What a run of the program leaves: its exit status and its console.
struct ResultatExecution {
  int statut = -1;
  std::string console;
};

// A fresh temporary folder, removed with everything in it at the end.
class DossierEssai {
 public:
  DossierEssai() {
    static std::atomic<int> compteur{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string nom = "kvo_run_" + std::to_string(::getpid()) + "_" + std::to_string(compteur++);
    if (info != nullptr) nom += std::string("_") + info->name();
    for (char& c : nom)
      if (c == '/') c = '_';
    racine_ = fs::temp_directory_path() / nom;
    fs::remove_all(racine_);
    fs::create_directories(racine_ / "travail");
  }
  ~DossierEssai() {
    std::error_code ec;
    if (!interdit_.empty()) fs::permissions(chemin() / interdit_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(racine_, ec);
  }
  DossierEssai(const DossierEssai&) = delete;
  DossierEssai& operator=(const DossierEssai&) = delete;

  // The folder in which the program is started.
  fs::path chemin() const { return racine_ / "travail"; }

  // Writes a file below the folder, making its folders.
  void ecrire(const fs::path& relatif, const std::string& contenu) const {
    const fs::path p = chemin() / relatif;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << contenu;
  }
  // The content of a file below the folder (empty when missing).
  std::string lire(const fs::path& relatif) const {
    std::ifstream f(chemin() / relatif, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }
  bool existe(const fs::path& relatif) const { return fs::exists(chemin() / relatif); }

  // Every entry below the folder, as relative paths with "/", sorted.
  std::vector<std::string> contenu() const {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(chemin()))
      out.push_back(fs::relative(e.path(), chemin()).generic_string());
    std::sort(out.begin(), out.end());
    return out;
  }

  // Makes the folder below this one (made when missing, with a file inside)
  // one the program can neither write into nor remove: read-only, and the
  // runs then started as an unprivileged user when the tests run as root,
  // for whom permissions do not count. This folder stays writable to all.
  void interdire_ecriture(const fs::path& relatif) {
    ecrire(relatif / "verrou", "");
    fs::permissions(chemin() / relatif,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(chemin(), fs::perms::all);
    interdit_ = relatif;
  }

  // Runs the program (the built kvo unless another copy is given) in the
  // folder with the arguments that follow argument 0 (the program's path
  // unless another is given), as the unprivileged user when root runs it
  // after interdire_ecriture; the console (standard output) is captured.
  ResultatExecution executer(const std::vector<std::string>& arguments, const std::string& argument_0 = KVO_EXE,
                             const fs::path& programme = KVO_EXE) const {
    const fs::path sortie = racine_ / "console.out";
    ResultatExecution r;
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(chemin().c_str()) != 0) ::_exit(127);
      const int fd = ::open(sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0) ::_exit(127);
      ::dup2(fd, STDOUT_FILENO);
      ::close(fd);
      if (!interdit_.empty() && ::geteuid() == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kPersonne) != 0 || ::setuid(kPersonne) != 0) ::_exit(127);
      }
      std::vector<std::string> args{argument_0};
      args.insert(args.end(), arguments.begin(), arguments.end());
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(programme.c_str(), argv.data());
      ::_exit(127);
    }
    int etat = 0;
    if (pid > 0 && ::waitpid(pid, &etat, 0) == pid && WIFEXITED(etat)) r.statut = WEXITSTATUS(etat);
    std::ifstream f(sortie, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    r.console = s.str();
    return r;
  }

 private:
  fs::path racine_;
  fs::path interdit_;  // the folder made unwritable, if any
};

}  // namespace kvo::testing
