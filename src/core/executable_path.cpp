#include "core/executable_path.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kvo {

namespace fs = std::filesystem;

namespace {

// The absolute path of an existing file with every link resolved; empty
// when the path leads to no file (missing, or a broken link).
std::string resolved_file(const fs::path& chemin) {
  std::error_code ec;
  const fs::path reel = fs::canonical(chemin, ec);
  if (ec || !fs::is_regular_file(reel, ec) || ec) return {};
  return reel.string();
}

// True when the file may be executed by someone.
bool executable(const fs::path& chemin) {
  std::error_code ec;
  const fs::file_status etat = fs::status(chemin, ec);
  if (ec || !fs::is_regular_file(etat)) return false;
  constexpr fs::perms execution = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  return (etat.permissions() & execution) != fs::perms::none;
}

}  // namespace

std::string find_in_search_path(std::string_view name, std::string_view search_path) {
  if (name.empty()) return {};
  std::size_t debut = 0;
  while (debut <= search_path.size()) {
    std::size_t fin = search_path.find(':', debut);
    if (fin == std::string_view::npos) fin = search_path.size();
    const std::string_view dossier = search_path.substr(debut, fin - debut);
    const fs::path candidat = (dossier.empty() ? fs::path(".") : fs::path(dossier)) / fs::path(name);
    if (executable(candidat)) {
      std::string reel = resolved_file(candidat);
      if (!reel.empty()) return reel;
    }
    debut = fin + 1;
  }
  return {};
}

std::string real_executable_path(std::string_view argument_0) {
  if (argument_0.find('/') != std::string_view::npos) return resolved_file(fs::path(argument_0));
  // Linux names the file it started in /proc; other systems leave the
  // search path to be walked as the shell walked it.
  std::string lui_meme = resolved_file("/proc/self/exe");
  if (!lui_meme.empty()) return lui_meme;
  const char* chemin = std::getenv("PATH");
  return chemin == nullptr ? std::string() : find_in_search_path(argument_0, chemin);
}

}  // namespace kvo
