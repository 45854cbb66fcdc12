// The sample of a corpus sweep. A sweep over the data-file cases, the
// examples or a table of cases runs whole in the program of the large sweeps
// (built with KVO_LARGE_SWEEPS by `make sweeps`, CTest label "sweeps"); the
// sanitizer build of `make test` runs a fixed sample of it with the same
// checks: of each kind of case (its stratum: a folder, a shape, a family, a
// value), one case in `pas` in the sweep's own order, and every case named
// as a regression. The strata start at turning places (the first stratum at
// its first case, the second at its second...), so that where the strata
// list the same variants (offsets, values) each variant still appears in
// some stratum. The sample depends on nothing but the list: the same cases
// every run, every kind still present.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kvo::testing {

#ifdef KVO_LARGE_SWEEPS
inline constexpr bool kBalayageEntier = true;
#else
inline constexpr bool kBalayageEntier = false;
#endif

// The cases of `tous` kept by this build, in their order: every case in the
// large sweeps; else, of the i-th stratum (by first appearance; `strate` of
// a case names it) of n cases, the cases of rank r, r + pas, r + 2 pas...
// where r = i modulo min(pas, n), and every case that `nomme` keeps.
template <class T>
std::vector<T> echantillon(const std::vector<T>& tous, std::size_t pas,
                           const std::function<std::string(const T&)>& strate,
                           const std::function<bool(const T&)>& nomme = {}) {
  if (kBalayageEntier || pas <= 1) return tous;
  struct Strate {
    std::size_t ordre = 0, taille = 0, rang = 0;
  };
  std::map<std::string, Strate> strates;
  for (const T& c : tous) {
    auto [it, nouvelle] = strates.try_emplace(strate(c));
    if (nouvelle) it->second.ordre = strates.size() - 1;
    ++it->second.taille;
  }
  std::vector<T> garde;
  for (const T& c : tous) {
    Strate& s = strates[strate(c)];
    const std::size_t k = s.rang++;
    const std::size_t debut = s.ordre % std::min(pas, s.taille);
    if (k % pas == debut || (nomme && nomme(c))) garde.push_back(c);
  }
  return garde;
}

// The kinds of the data files of a corpus (the cases, the examples, the
// guide's examples), for echantillon: a file's folder and the first word of
// its name (dime, geometry, precision...) where three files of the folder or
// more share it, "other" for the rest of the folder.
inline std::function<std::string(const std::filesystem::path&)> sortes_de_fichiers(
    const std::vector<std::filesystem::path>& fichiers) {
  const auto mot = [](const std::filesystem::path& f) {
    const std::string nom = f.filename().string();
    return f.parent_path().string() + "/" + nom.substr(0, nom.find_first_of("_."));
  };
  std::map<std::string, std::size_t> compte;
  for (const std::filesystem::path& f : fichiers) ++compte[mot(f)];
  return [mot, compte](const std::filesystem::path& f) {
    const std::string m = mot(f);
    return compte.at(m) >= 3 ? m : f.parent_path().string() + "/other";
  };
}

// The line a sampled sweep prints, so that its output says what it ran.
inline void dire_echantillon(const char* quoi, std::size_t pris, std::size_t tous) {
  if (kBalayageEntier)
    std::printf("[ sweep ] %s: all %zu\n", quoi, tous);
  else
    std::printf("[ sample ] %s: %zu of %zu (all of them in make sweeps)\n", quoi, pris, tous);
}

}  // namespace kvo::testing
