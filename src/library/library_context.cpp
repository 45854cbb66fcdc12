/*
 * Owns the single library state, held in a function-local static so that it exists at first use
 * whatever the order of static initialization. The reset routine registered at start-up restores
 * the defaults, and library_context() fills in a missing clock or input stream, so callers can use
 * both without a test.
 */
#include "library/library_context.h"

#include <chrono>
#include <ctime>
#include <iostream>
#include <string>

#include "core/channel.h"
#include "core/run_context.h"

namespace kvo {

namespace {

LibraryContext& contexte() {
  static LibraryContext c;
  return c;
}

void reset_library_context() {
  LibraryContext& c = contexte();
  c.horloge = LIRE_HEURE_SYSTEME;
  c.entree = &std::cin;
  // Destroying the units closes their streams before the scratch files are removed below; a failed
  // removal is ignored through ec.
  c.unites_lecture.clear();
  for (const auto& [numero, chemin] : c.fichiers_temporaires) {
    std::error_code ec;
    std::filesystem::remove(chemin, ec);
  }
  c.fichiers_temporaires.clear();
  c.cle_lue = std::string(80, ' ');
}

const bool registered = register_run_context("library tools", &reset_library_context);

}  // namespace

LibraryContext& library_context() {
  LibraryContext& c = contexte();
  if (!c.horloge) c.horloge = LIRE_HEURE_SYSTEME;
  if (c.entree == nullptr) c.entree = &std::cin;
  return c;
}

HeureLocale LIRE_HEURE_SYSTEME() {
  const auto maintenant = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(maintenant);
  // The run is single-threaded: the library's own conversion is enough.
  const std::tm local = *std::localtime(&t);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(maintenant.time_since_epoch()).count() % 1000;
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
          local.tm_min,         local.tm_sec,     static_cast<std::int32_t>(ms)};
}

void MESSAGE_ET_PAUSE(std::string_view message) {
  console().line(message);
  console().flush();
  // The line read is discarded. A stream already ended or failed is not read.
  std::istream& entree = *library_context().entree;
  std::string ligne;
  if (entree.good()) std::getline(entree, ligne);
}

}  // namespace kvo
