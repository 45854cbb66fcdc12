// The main program of every test program: each test starts from the module
// states as they are at load, whatever the tests before it left behind; its
// temporary files go to a folder of the user's own.
#include <cerrno>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/run_context.h"

namespace {

class ResetRunContexts : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { kvo::reset_all(); }
};

// The tests name their temporary files and folders after themselves: a
// folder of one user's run (root's, say) would stand in the way of another
// user's run on the same machine. Each user's tests work under
// "<TMPDIR or /tmp>/kvo-tests-<uid>", which others may cross but not read,
// so that the unprivileged user still reaches a case folder opened to it.
// Where that folder cannot be made or is not the user's own, the temporary
// folder stays as it is.
void dossier_temporaire_propre() {
  const char* base = std::getenv("TMPDIR");
  const std::string racine = base != nullptr && *base != '\0' ? base : "/tmp";
  const uid_t uid = ::geteuid();
  const std::string dossier = racine + "/kvo-tests-" + std::to_string(uid);
  if (::mkdir(dossier.c_str(), 0711) != 0 && errno != EEXIST) return;
  struct stat s {};
  if (::lstat(dossier.c_str(), &s) != 0 || !S_ISDIR(s.st_mode) || s.st_uid != uid) return;
  if (::chmod(dossier.c_str(), 0711) != 0) return;
  ::setenv("TMPDIR", dossier.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
  dossier_temporaire_propre();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetRunContexts);
  return RUN_ALL_TESTS();
}
