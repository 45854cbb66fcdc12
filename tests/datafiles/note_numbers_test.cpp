// The numbers of a note: no rounding residue printed as a value, no zero
// with a minus sign. The check itself and its cases; the data-file cases
// apply it to both notes of every run (datafiles_test.cpp).
#include "datafiles/note_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kvo::testing {

namespace {

bool chiffre(char c) { return c >= '0' && c <= '9'; }

// The line of the note around a position, for the fault's message.
std::string ligne_autour(std::string_view note, std::size_t position) {
  const std::size_t debut = note.rfind('\n', position);
  const std::size_t fin = note.find('\n', position);
  const std::size_t de = debut == std::string_view::npos ? 0 : debut + 1;
  return std::string(note.substr(de, (fin == std::string_view::npos ? note.size() : fin) - de));
}

}  // namespace

std::vector<std::string> fautes_nombres_note(std::string_view note, double echelle_efforts) {
  // Below this a printed value is a rounding residue.
  const double residu = 1.0e-10 * std::min(1.0, echelle_efforts);
  std::vector<std::string> fautes;
  std::size_t i = 0;
  const std::size_t n = note.size();
  while (i < n) {
    // A number starts after a character that is no letter, digit, point or
    // underscore: "-0.0000", "0.35714E-18", ".5000", "0.180+309".
    const char avant = i == 0 ? ' ' : note[i - 1];
    const bool debut_possible = !(std::isalnum(static_cast<unsigned char>(avant)) || avant == '.' || avant == '_');
    std::size_t j = i;
    if (debut_possible && j < n && note[j] == '-') ++j;
    while (j < n && chiffre(note[j])) ++j;
    if (!debut_possible || j >= n || note[j] != '.' || j + 1 >= n || !chiffre(note[j + 1])) {
      i = std::max(j, i + 1);
      continue;
    }
    ++j;
    while (j < n && chiffre(note[j])) ++j;
    // The exponent: E and its sign, or a sign alone before three digits.
    std::size_t fin = j;
    bool exposant = false;
    if (fin + 3 < n && note[fin] == 'E' && (note[fin + 1] == '-' || note[fin + 1] == '+') && chiffre(note[fin + 2]) &&
        chiffre(note[fin + 3])) {
      fin += 4;
      while (fin < n && chiffre(note[fin])) ++fin;
      exposant = true;
    } else if (fin + 3 < n && (note[fin] == '-' || note[fin] == '+') && chiffre(note[fin + 1]) &&
               chiffre(note[fin + 2]) && chiffre(note[fin + 3]) && (fin + 4 >= n || !chiffre(note[fin + 4]))) {
      fin += 4;
      exposant = true;
    }
    const std::string texte(note.substr(i, fin - i));
    std::string lu = texte;
    if (exposant && lu.find('E') == std::string::npos) lu.insert(j - i, "E");
    const double valeur = std::strtod(lu.c_str(), nullptr);
    if (valeur == 0.0 && texte[0] == '-') {
      fautes.push_back("zero with a minus sign \"" + texte + "\" in: " + ligne_autour(note, i));
    } else if (exposant && valeur != 0.0 && std::abs(valeur) < residu) {
      fautes.push_back("rounding residue \"" + texte + "\" in: " + ligne_autour(note, i));
    }
    i = fin;
  }
  return fautes;
}

namespace {

TEST(NoteNumbers, ResiduesAndSignedZerosAreFaults) {
  struct Cas {
    const char* texte;
    std::size_t fautes;
  };
  const Cas cas[] = {
      {"      * Rz: 0.35714E-18\n", 1},                            // a residue as a curvature
      {"0=0.22000E-02     + 0.47999E-02    z + -0.35714E-18   y", 1},  // in the neutral axis
      {"    - y cdg      (m) : -0.0000\n", 1},                      // a signed zero
      {"0=-0.00000E+00 + 0.1E-02 z", 1},                            // a signed zero in exponent form
      {"<TD>-.0000</TD>", 1},                                       // without the zero before the point
      {"0.85016E-10   0.42508E-14", 2},
      {"0.12000-309", 1},                                           // a three-digit exponent
      {"    - y cdg      (m) : 0.0000\n", 0},
      {"      * Ex: -0.35723E-08\n", 0},                            // a small real strain
      {"epaisseur 0.1000E-08 m", 0},                                // a given thickness of 1E-9 m
      {"-0.0001 -1.5 0.00000E+00 12.25", 0},
      {"E2-0.0 B500-0.0000", 0},                                    // parts of names, not numbers
      {"Version 7.07 - 2026-12-14", 0},
  };
  for (const Cas& c : cas) EXPECT_EQ(fautes_nombres_note(c.texte).size(), c.fautes) << c.texte;
  const std::vector<std::string> f = fautes_nombres_note("a\n  * Rz: 0.35714E-18\nb");
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0], "rounding residue \"0.35714E-18\" in:   * Rz: 0.35714E-18");
}

// A case whose efforts are declared of a small order: its figures at that
// order are values, a residue below 1E-10 of it is still a fault, and so is
// a zero with a minus sign. A declared order above 1 changes nothing.
TEST(NoteNumbers, FiguresAtTheOrderOfTinyEffortsAreValues) {
  struct Cas {
    const char* texte;
    double echelle;
    std::size_t fautes;
  };
  const Cas cas[] = {
      {"        > Nx: 0.50000E-12 My: 0.18000E-11 Mz: 0.14079E-12", 1e-12, 0},  // efforts of 1E-12
      {"      * Coef rem : 0.85192E-12", 1e-12, 0},
      {"        > Nx: 0.50000E-12 My: 0.18000E-11 Mz: 0.14079E-12", 1.0, 3},  // undeclared
      {"      * Mz: 0.42000E-22", 1e-12, 1},                                    // a residue below 1E-22
      {"      * Mz: 0.12000E-21", 1e-12, 0},
      {"      * My: 0.10000-179  Ex: -0.95501-182", 1e-180, 0},              // three-digit exponents
      {"      * Ry: 0.67758-191", 1e-180, 1},
      {"    - y cdg      (m) : -0.0000", 1e-12, 1},
      {"      * Rz: 0.35714E-18", 10.0, 1},
  };
  for (const Cas& c : cas) EXPECT_EQ(fautes_nombres_note(c.texte, c.echelle).size(), c.fautes) << c.texte;
}

}  // namespace
}  // namespace kvo::testing
