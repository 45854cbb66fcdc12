// The state the library's general routines keep for the whole run: the clock
// they read the local date and time from, the input stream their pauses wait
// on, and the units they opened for reading. Tests replace the clock and the
// input stream; reset_all() puts everything back.
//
// The folder library holds numeric and geometric tools (vectors, searches,
// sorts, matrices, Gauss, inversion, geometry, rotations, roots,
// interpolation) and utilities (result-table texts, merges and blocks, module
// list, file units, strings and dates, Fourier transforms, pointed lists,
// index sorts).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kvo {

// A reading of the local calendar date and time of day.
struct HeureLocale {
  std::int32_t annee = 2000;  // four digits
  std::int32_t mois = 1;      // 1 to 12
  std::int32_t jour = 1;      // 1 to 31
  std::int32_t heure = 0;     // 0 to 23
  std::int32_t minute = 0;
  std::int32_t seconde = 0;
  std::int32_t milliseconde = 0;
};

// A unit opened by the library for reading (core's unit table holds only
// output channels).
struct UniteLecture {
  std::ifstream flot;
};

struct LibraryContext {
  // The local date and time; the system clock unless a test sets another.
  std::function<HeureLocale()> horloge;
  // Where the pauses after a message wait for one line (standard input).
  std::istream* entree = nullptr;
  // Units opened for reading, by unit number.
  std::map<std::int32_t, std::unique_ptr<UniteLecture>> unites_lecture;
  // Scratch files of the units opened on one, removed when the unit closes.
  std::map<std::int32_t, std::filesystem::path> fichiers_temporaires;
  // The last key read from a key-value file (80 characters).
  std::string cle_lue = std::string(80, ' ');
};

LibraryContext& library_context();

// The system clock read as local date and time.
HeureLocale LIRE_HEURE_SYSTEME();

// The pause of the table tools: the message as one console line, then the
// wait for one line of the input stream; at the end of the input the wait
// returns at once.
void MESSAGE_ET_PAUSE(std::string_view message);

}  // namespace kvo
