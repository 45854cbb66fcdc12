#include "input/reader_state.h"
#include "core/run_context.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace kvo {

namespace {

// A pool of n + 1 entries: the given one cleared when it has that size, a new
// one otherwise.
template <class Pool>
Pool pool_of(Pool given, std::size_t n) {
  if (given.size() != n + 1) return Pool(n + 1);
  given.clear();
  return given;
}

// The reader of the process. It is never destroyed: freeing its pools at the
// end of the process would hand their memory back to the system page by page
// for nothing, a good part of the time of a short run.
ReaderState*& instance_lecteur() {
  static ReaderState* instance = new ReaderState();
  return instance;
}

}  // namespace

ReaderState::ReaderState() : ReaderState(TermStore{}) {}

ReaderState::ReaderState(TermStore pools, std::vector<std::string> noms)
    : AND_NOMS_VARIABLES(std::move(noms)),
      AND_POSITIONS_VARIABLES(AND_NB_ENTREES_VARIABLES + 1, 0) {
  store.AND_FILES_TYPES = pool_of(std::move(pools.AND_FILES_TYPES), AND_NB_SLOTS);
  store.AND_FILES_ENTIERS = pool_of(std::move(pools.AND_FILES_ENTIERS), AND_NB_SLOTS);
  store.AND_FILES_REELS = pool_of(std::move(pools.AND_FILES_REELS), AND_NB_SLOTS);
  store.AND_FILES_REELS_ECRITS = pool_of(std::move(pools.AND_FILES_REELS_ECRITS), AND_NB_SLOTS);
  store.AND_FILES_CHAINES = pool_of(std::move(pools.AND_FILES_CHAINES), AND_NB_CARACTERES);
  // The directed-list names blank, no global name yet; a reused table is
  // cut back to the directed-list names, keeping its storage.
  AND_NOMS_VARIABLES.resize(AND_PREMIERE_VARIABLE_GLOBALE);
  for (std::string& nom : AND_NOMS_VARIABLES) nom.assign(16, ' ');
  AND_VAR_CHAINE.fill(' ');
  AND_MESSAGE.fill(' ');
  for (auto& n : store.AND_NOMS_FILES)
    for (auto& c : n) c = std::string(8, ' ');
  for (auto& c : store.AND_NOMS_CLASSES) c = std::string(8, ' ');
  lex.ENTCAR.fill(' ');
  lex.TAMPON.fill(' ');
  lex.LEX_ZONE_STOCKAGE_ECHO_DONNEES_LUES.fill(' ');
}

ReaderState& reader() { return *instance_lecteur(); }

void reset_reader() {
  ReaderState*& r = instance_lecteur();
  // Only the storage of the pools and of the variable names is kept: every
  // other piece of state is new.
  TermStore pools;
  pools.AND_FILES_TYPES = std::move(r->store.AND_FILES_TYPES);
  pools.AND_FILES_ENTIERS = std::move(r->store.AND_FILES_ENTIERS);
  pools.AND_FILES_REELS = std::move(r->store.AND_FILES_REELS);
  pools.AND_FILES_REELS_ECRITS = std::move(r->store.AND_FILES_REELS_ECRITS);
  pools.AND_FILES_CHAINES = std::move(r->store.AND_FILES_CHAINES);
  ReaderState* nouveau = new ReaderState(std::move(pools), std::move(r->AND_NOMS_VARIABLES));
  delete std::exchange(r, nouveau);
}

namespace {
const bool registered = register_run_context("reader", &reset_reader);
}  // namespace

std::string_view texte_terme() {
  ReaderState& r = reader();
  const int n = std::clamp(r.AND_VAR_LONGUEUR, 0, AND_LG_CHAINE);
  return std::string_view(r.AND_VAR_CHAINE.data(), static_cast<std::size_t>(n));
}

void fixer_texte_terme(std::string_view text) {
  ReaderState& r = reader();
  const std::size_t n = std::min<std::size_t>(text.size(), AND_LG_CHAINE);
  std::memcpy(r.AND_VAR_CHAINE.data(), text.data(), n);
  r.AND_VAR_LONGUEUR = static_cast<int>(n);
}

void fixer_message(std::string_view text) {
  ReaderState& r = reader();
  r.AND_MESSAGE.fill(' ');
  const std::size_t n = std::min<std::size_t>(text.size(), AND_LG_MESSAGE);
  std::memcpy(r.AND_MESSAGE.data(), text.data(), n);
}

std::string_view texte_message() {
  ReaderState& r = reader();
  return std::string_view(r.AND_MESSAGE.data(), AND_LG_MESSAGE);
}

float vers_reel(double valeur) {
  if (std::isnan(valeur)) return std::numeric_limits<float>::quiet_NaN();
  if (valeur > static_cast<double>(FLT_MAX)) return std::numeric_limits<float>::infinity();
  if (valeur < -static_cast<double>(FLT_MAX)) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(valeur);
}

Channel* canal_unite(int unite) {
  if (unite <= 0) return nullptr;
  if (unite == 6) return &console();
  return &units().unit(unite);
}

}  // namespace kvo
