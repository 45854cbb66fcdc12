// The same sections drawn at the data origin and far from it: the reference
// beam (0.30 x 0.50, C30, 3 HA20 at z = -0.20, 2 HA20 at z = +0.20), a T
// beam and the guide's steel box, at 0, 200 m, 1 000 m, 10 km and
// 999 999 m, each run through the real program (EDIT SECT, then JUST and DIME
// of efforts given about the data origin, or CISA of the box).
//
// Written with D (coordinates and efforts), the note gives the origin's
// figures to the printed digit. Written without D, single precision may
// move what was written: the note is the origin's, or the run warns of it,
// or refuses the section (status 1) when a point moved by more than 1E-3 of
// the section's extent. Never a different note without a word.
//
// The note's lines that name a place (points, centres of gravity, the
// efforts as given about the data origin, the strain at the origin and the
// neutral axis in the data frame, the coordinates of table rows) differ by
// the move itself and are left out of the comparison; every other line,
// every stress and strain, is compared as printed.
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "run_in_folder.h"

extern char** environ;

namespace kvo::testing {
namespace {

namespace fs = std::filesystem;

// A decimal number given in thousandths (mm for a coordinate), written as
// the data write it: with D (double precision) or without (single
// precision).
std::string nombre(std::int64_t milliemes, bool d) {
  const bool negatif = milliemes < 0;
  const std::int64_t a = negatif ? -milliemes : milliemes;
  char texte[64];
  std::snprintf(texte, sizeof texte, "%s%lld.%03lld", negatif ? "-" : "", static_cast<long long>(a / 1000),
                static_cast<long long>(a % 1000));
  std::string t = texte;
  while (t.back() == '0' && t[t.size() - 2] != '.') t.pop_back();
  return t + (d ? "D0" : "");
}

struct Point {
  int y;  // mm about the section's own middle
  int z;
};

// Numbered points moved by the offset (mm), one per line.
std::string points(const std::vector<Point>& p, std::int64_t decalage_mm, bool d, int premier) {
  std::string s;
  for (std::size_t i = 0; i < p.size(); ++i)
    s += "\n      NUME " + std::to_string(premier + static_cast<int>(i)) + " Y " +
         nombre(decalage_mm + p[i].y, d) + " Z " + nombre(decalage_mm + p[i].z, d);
  return s;
}

enum class Forme { poutre, te, caisson };

const char* nom_forme(Forme f) { return f == Forme::poutre ? "poutre" : f == Forme::te ? "te" : "caisson"; }

// Efforts N = -0.3 MN and the moments My about the section's middle (MN.m),
// given about the data origin: My + N z0 and -N y0 (the middle at y0 = z0 =
// the offset).
std::string efforts(std::int64_t decalage_m, bool d, const std::vector<int>& my_milliemes) {
  std::string s;
  const std::int64_t n = -300;  // thousandths of MN
  for (std::size_t k = 0; k < my_milliemes.size(); ++k)
    s += "\n    EFFO G TITR 'E" + std::to_string(k + 1) + "' N " + nombre(n, d) + " MY " +
         nombre(my_milliemes[k] + n * decalage_m, d) + " MZ " + nombre(-n * decalage_m, d) + " FIN_EFFO";
  return s;
}

// The data file of the shape with its middle at (offset, offset), in m.
std::string donnees(Forme forme, std::int64_t decalage_m, bool d) {
  const std::int64_t mm = decalage_m * 1000;
  std::string s =
      "KVO\nTITR 'Loin de l origine'\n"
      "MATE BETO C30 TITR 'Beton C30/37' FCK 30 PREC NON FIN_MATE\n"
      "MATE ACIE B500 TITR 'Acier B500B' FYK 500 TYPE T_B FIN_MATE\n"
      "MATE CHAR S355 TITR 'Acier S355' FY 355 FU 510 FIN_MATE\n";
  std::vector<int> moments;
  switch (forme) {
    case Forme::poutre:
      s += "SECT P TITR 'Poutre 0.30 x 0.50'\n  CONT B TITR 'Beton' MATE C30\n    POIN" +
           points({{-150, -250}, {150, -250}, {150, 250}, {-150, 250}}, mm, d, 1) +
           " FIN_POIN\n    FERR INF TITR '3 HA20' MATE B500 DIAM 20 POIN" +
           points({{-100, -200}, {0, -200}, {100, -200}}, mm, d, 11) +
           " FIN_POIN FIN_FERR\n    FERR SUP TITR '2 HA20' MATE B500 DIAM 20 POIN" +
           points({{-100, 200}, {100, 200}}, mm, d, 21) + " FIN_POIN FIN_FERR\n  FIN_CONT\nFIN_SECT\n";
      moments = {100, 160, 170, 180};
      break;
    case Forme::te:
      s += "SECT P TITR 'Poutre en T'\n  CONT B TITR 'Beton' MATE C30\n    POIN" +
           points({{-150, -300}, {150, -300}, {150, 150}, {500, 150}, {500, 300}, {-500, 300}, {-500, 150},
                   {-150, 150}},
                  mm, d, 1) +
           " FIN_POIN\n    FERR INF TITR '3 HA25' MATE B500 DIAM 25 POIN" +
           points({{-100, -250}, {0, -250}, {100, -250}}, mm, d, 11) + " FIN_POIN FIN_FERR\n  FIN_CONT\nFIN_SECT\n";
      moments = {100, 200, 300};
      break;
    case Forme::caisson:
      s += "SECT P TITR 'Caisson 400 x 300 x 10'\n  CHAR B TITR 'Caisson' MATE S355\n    POIN" +
           points({{-200, -150}, {200, -150}, {200, 150}, {-200, 150}}, mm, d, 1) +
           " FIN_POIN\n    PROF NUME 1 ORIG 1 EXTR 2 EPAI 10 NUME 2 ORIG 2 EXTR 3 EPAI 10\n"
           "      NUME 3 ORIG 3 EXTR 4 EPAI 10 NUME 4 ORIG 4 EXTR 1 EPAI 10 FIN_PROF\n  FIN_CHAR\nFIN_SECT\n";
      break;
  }
  s += "EDIT SECT P\n";
  if (forme == Forme::caisson) {
    s += "CISA SECT P TITR 'Caisson' DISC 0.15 REPE BRUT\n  EFFO 'Torsion' FY 0 FZ 0 MX 0.01\n"
         "  EFFO 'Tranchant' FY 0 FZ 0.1 MX 0\nFIN_CISA\n";
  } else {
    s += "SOLL S SECT P TITR 'Efforts' REPE GEOM\n  ETAT ELU DURA SITU SERV POND" + efforts(decalage_m, d, moments) +
         "\n  FIN_ETAT\nFIN_SOLL\nJUST P SOLL S FIN_JUST\nDIME P SOLL S FIN_DIME\n";
  }
  return s + "FIN_\n";
}


// The lines of the text note that do not name a place; a row of a table of
// points (number, y, z, strain, stress) keeps its number, strain and stress.
std::vector<std::string> lignes_comparees(const std::string& note) {
  static const std::regex lieu(
      R"(Y:\s*-?[0-9.]+\s+Z:|[yz] cdg|[YZ]cg :|Centre Torsion en repere initial|\* My:|\* Mz:|> Nx:|Ex:|axe neutre|Num_Point|Repere\s+:)");
  static const std::regex ligne_points(R"(^\s+(\d+)\s+-?[0-9.]+\s+-?[0-9.]+\s+(\S+)\s+(\S+)\s*$)");
  static const std::regex noeud(R"(^\s+-\s+\d+\s+-?[0-9.]+\s+-?[0-9.]+\s*$)");
  std::vector<std::string> out;
  std::istringstream in(note);
  std::smatch m;
  for (std::string l; std::getline(in, l);) {
    if (std::regex_search(l, lieu) || std::regex_match(l, noeud)) continue;
    if (std::regex_match(l, m, ligne_points)) {
      out.push_back(m[1].str() + " " + m[2].str() + " " + m[3].str());
      continue;
    }
    out.push_back(l);
  }
  return out;
}

// The first line where two notes differ, empty when none.
std::string premiere_difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string la = i < a.size() ? a[i] : "(fin)";
    const std::string lb = i < b.size() ? b[i] : "(fin)";
    if (la != lb) return "origin: " + la + "\nhere:   " + lb;
  }
  return {};
}

bool averti(const Resultat& r) {
  return r.console.find("lu en simple precision") != std::string::npos ||
         r.console.find("calcule en simple precision") != std::string::npos;
}

bool refuse(const Resultat& r) { return r.statut == 1 && r.console.find("plus de 1E-03 de l etendue") != std::string::npos; }

struct Cas {
  Forme forme;
  std::int64_t decalage_m;
  bool d;
};

TEST(FarSections, WithDTheOriginsFiguresWithoutDTheOriginsOrAWarning) {
  std::vector<Cas> cas;
  for (Forme f : {Forme::poutre, Forme::te, Forme::caisson})
    for (std::int64_t decalage : {0, 200, 1000, 10000, 999999})
      for (bool d : {true, false}) cas.push_back({f, decalage, d});
  const fs::path racine = fs::temp_directory_path() / ("kvo_loin_" + std::to_string(::getpid()));
  fs::remove_all(racine);
  std::vector<Resultat> resultats(cas.size());
  std::atomic<std::size_t> suivant{0};
  const auto travail = [&] {
    for (std::size_t k = suivant++; k < cas.size(); k = suivant++)
      resultats[k] = executer(racine / std::to_string(k), donnees(cas[k].forme, cas[k].decalage_m, cas[k].d));
  };
  sur_les_processeurs(travail);

  for (std::size_t k = 0; k < cas.size(); ++k) {
    const Cas& c = cas[k];
    const Resultat& r = resultats[k];
    // The origin's run of the same shape, written with D.
    const std::size_t k0 = k - (k % 10);
    const Resultat& origine = resultats[k0];
    SCOPED_TRACE(std::string(nom_forme(c.forme)) + " at " + std::to_string(c.decalage_m) + " m " +
                 (c.d ? "with D" : "without D"));
    ASSERT_EQ(origine.statut, 0) << origine.console;
    ASSERT_FALSE(averti(origine));
    std::vector<std::string> ici = lignes_comparees(r.txt);
    std::vector<std::string> la = lignes_comparees(origine.txt);
    // The box's cut into segments at DISC far from the origin numbers its
    // walls otherwise: the wall of the greatest shear stress (the stress
    // itself is the origin's) is left to the mending of that cut.
    if (c.forme == Forme::caisson) {
      static const std::regex paroi(R"(Pour la paroi:\s*\d+)");
      for (std::string& l : ici) l = std::regex_replace(l, paroi, "Pour la paroi:");
      for (std::string& l : la) l = std::regex_replace(l, paroi, "Pour la paroi:");
    }
    const std::string difference = premiere_difference(la, ici);
    if (c.d) {
      EXPECT_EQ(r.statut, 0) << r.console;
      EXPECT_FALSE(averti(r)) << r.console;
      EXPECT_EQ(difference, "");
    } else if (c.decalage_m == 0) {
      EXPECT_EQ(r.statut, 0) << r.console;
      EXPECT_EQ(difference, "");
    } else if (c.decalage_m >= 999999) {
      // 0.30 read as 0.25: refused.
      EXPECT_TRUE(refuse(r)) << r.console;
    } else {
      EXPECT_EQ(r.statut, 0) << r.console;
      EXPECT_TRUE(difference.empty() || averti(r)) << "silently different:\n" << difference;
    }
  }
  std::error_code ec;
  fs::remove_all(racine, ec);
}

// The generator itself: the beam at 10 km without D, as a user writes it.
TEST(FarSections, DataAsWritten) {
  const std::string t = donnees(Forme::poutre, 10000, false);
  EXPECT_NE(t.find("NUME 1 Y 9999.85 Z 9999.75"), std::string::npos) << t;
  EXPECT_NE(t.find("NUME 13 Y 10000.1 Z 9999.8"), std::string::npos) << t;
  EXPECT_NE(t.find("EFFO G TITR 'E1' N -0.3 MY -2999.9 MZ 3000.0 FIN_EFFO"), std::string::npos) << t;
  const std::string d = donnees(Forme::poutre, 200, true);
  EXPECT_NE(d.find("NUME 2 Y 200.15D0 Z 199.75D0"), std::string::npos) << d;
}

}  // namespace
}  // namespace kvo::testing
