// The same sections drawn at the data origin and far from it: the reference
// beam (0.30 x 0.50, C30, 3 HA20 at z = -0.20, 2 HA20 at z = +0.20), a T
// beam and the guide's steel box, at 0, 13 m, 200 m, 1 000 m, 10 km and
// 999 999 m, each run through the real program (EDIT SECT, then JUST and DIME
// of efforts given about the data origin, or CISA of the box).
//
// Written with D (coordinates and efforts), the note gives the origin's
// figures to the printed digit. Written without D, single precision may
// change the shape written: the note is the origin's, or the run warns of
// it, or refuses the section (status 1) when a length between its points
// changed by more than 1E-3 of itself. Never a different note without a
// word.
//
// The note's lines that name a place (points, centres of gravity, the
// efforts as given about the data origin, the strain at the origin and the
// neutral axis in the data frame, the coordinates of table rows) differ by
// the move itself and are left out of the comparison; every other line,
// every stress and strain, is compared as printed.
//
// The program of the sweeps (make sweeps) runs every shape at every offset
// and every file moved; the sanitizer build a fixed sample of each
// (support/sweep_sample.h), with the same checks.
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
#include <iostream>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "run_in_folder.h"
#include "support/sweep_sample.h"

extern char** environ;

namespace kvo::testing::far_sections_test {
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
// The graduations a drawing leaves out are values of its axes: places.
std::vector<std::string> lignes_comparees(const std::string& note) {
  static const std::regex lieu(
      R"(Y:\s*-?[0-9.]+\s+Z:|[yz] cdg|[YZ]cg :|Centre Torsion en repere initial|\* My:|\* Mz:|> Nx:|Ex:|axe neutre|Num_Point|Repere\s+:|^Dessin( en grande largeur)? : (la|les) graduations? )");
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

bool refuse(const Resultat& r) { return r.statut == 1 && r.console.find(", plus de 1E-03) ; ecrire") != std::string::npos; }

struct Cas {
  Forme forme;
  std::int64_t decalage_m;
  bool d;
};

TEST(FarSections, WithDTheOriginsFiguresWithoutDTheOriginsOrAWarning) {
  const std::vector<std::int64_t> decalages = {0, 13, 200, 1000, 10000, 999999};
  std::vector<Cas> tous;
  for (Forme f : {Forme::poutre, Forme::te, Forme::caisson})
    for (std::int64_t decalage : decalages)
      for (bool d : {true, false}) tous.push_back({f, decalage, d});
  // The sample: a third of each shape's moves, turning from shape to shape
  // so that each offset with D and without is run on one shape; and each
  // shape at the origin with D, the note the others are compared with.
  const std::vector<Cas> cas = echantillon<Cas>(
      tous, 3, [](const Cas& c) { return std::string(nom_forme(c.forme)); },
      [](const Cas& c) { return c.decalage_m == 0 && c.d; });
  dire_echantillon("shapes moved", cas.size(), tous.size());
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
    const std::size_t k0 = static_cast<std::size_t>(
        std::find_if(cas.begin(), cas.end(),
                     [&](const Cas& o) { return o.forme == c.forme && o.decalage_m == 0 && o.d; }) -
        cas.begin());
    ASSERT_LT(k0, cas.size());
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
    } else if (refuse(r)) {
      // A length of the shape changed by more than 1E-3 of itself: at 10 km
      // the beam's bars 0.1 m apart move 0.39 mm one from the other.
      EXPECT_GE(c.decalage_m, 10000) << r.console;
    } else {
      EXPECT_EQ(r.statut, 0) << r.console;
      EXPECT_TRUE(difference.empty() || averti(r)) << "silently different:\n" << difference;
      // What single precision changes is said in the notes as on the console.
      if (averti(r)) {
        EXPECT_NE(r.txt.find("ATTENTION : "), std::string::npos);
        EXPECT_NE(r.html.find("ATTENTION : "), std::string::npos);
      }
    }
  }
  std::error_code ec;
  fs::remove_all(racine, ec);
}

// A real of the data as the moved file writes it: the fewest digits that
// give the double back (at most 15 significant), with D or without.
std::string reel(double v, bool d) {
  char texte[64];
  std::snprintf(texte, sizeof texte, "%.15g", v);
  std::string t = texte;
  if (t.find_first_of(".e") == std::string::npos) t += ".0";
  const std::size_t e = t.find('e');
  if (e != std::string::npos) {
    t[e] = d ? 'D' : 'E';
    return t;
  }
  return t + (d ? "D0" : "");
}

// A number written in the data (D or E exponent, or none).
double valeur_donnee(std::string t) {
  for (char& c : t)
    if (c == 'D' || c == 'd') c = 'E';
  return std::stod(t);
}

// The data text moved by (decalage, decalage) m: every number written after
// a coordinate word (Y, Z, the centres of CERC and ARC, the ends of DROI,
// the set's frame REPE Y Z) moved, the efforts of a set under REPE GEOM
// (given about the data origin) carried so that they stay the same about
// the section (My + N z0, Mz - N y0), and CISA's under REPE GEOM (Mx + Fz y0
// - Fy z0). Every real of those is rewritten with D or without. A shape
// given otherwise (RECT, an expression) stays where it is: the moved file
// is then another section, and the run with D tells it.
std::string deplacer(const std::string& donnees, double decalage, bool d) {
  static const std::string nombre = R"((-?[0-9]+\.?[0-9]*(?:[EeDd][+-]?[0-9]+)?))";
  static const std::regex coordonnee(R"((^|[\s])(Y|Z|Y_CE|Z_CE|Y_OR|Z_OR|Y_EX|Z_EX)(\s+))" + nombre);
  static const std::regex composante(R"((^|[\s])(N|MY|MZ|FY|FZ|MX)(\s+))" + nombre);
  static const std::regex debut_geom(R"(\b(SOLL|CISA)\b[^\n]*\bREPE\s+GEOM\b|\bREPE\s+GEOM\b)");
  static const std::regex fin_bloc(R"(\bFIN_(SOLL|CISA)\b)");
  std::string sortie;
  std::istringstream in(donnees);
  bool geom = false;
  std::smatch m;
  for (std::string ligne; std::getline(in, ligne);) {
    std::string code = ligne;
    std::string commentaire;
    const std::size_t dollar = ligne.find('$');
    if (dollar != std::string::npos) {
      code = ligne.substr(0, dollar);
      commentaire = ligne.substr(dollar);
    }
    if (std::regex_search(code, debut_geom)) geom = true;
    std::string bouge;
    auto reste = code.cbegin();
    for (; std::regex_search(reste, code.cend(), m, coordonnee); reste = m[0].second)
      bouge += std::string(reste, m[0].first) + m[1].str() + m[2].str() + m[3].str() +
               reel(valeur_donnee(m[4].str()) + decalage, d);
    bouge += std::string(reste, code.cend());
    if (geom && code.find("EFFO") != std::string::npos) {
      // The components of the effort, by word.
      double n = 0.0, my = 0.0, mz = 0.0, fy = 0.0, fz = 0.0, mx = 0.0;
      bool a_my = false, a_mz = false;
      for (auto it = bouge.cbegin(); std::regex_search(it, bouge.cend(), m, composante); it = m[0].second) {
        const double v = valeur_donnee(m[4].str());
        const std::string mot = m[2].str();
        if (mot == "N") n = v;
        if (mot == "MY") my = v, a_my = true;
        if (mot == "MZ") mz = v, a_mz = true;
        if (mot == "FY") fy = v;
        if (mot == "FZ") fz = v;
        if (mot == "MX") mx = v;
      }
      std::string porte;
      auto suite = bouge.cbegin();
      for (; std::regex_search(suite, bouge.cend(), m, composante); suite = m[0].second) {
        const std::string mot = m[2].str();
        double v = valeur_donnee(m[4].str());
        if (mot == "MY") v = my + n * decalage;
        if (mot == "MZ") v = mz - n * decalage;
        if (mot == "MX") v = mx + fz * decalage - fy * decalage;
        porte += std::string(suite, m[0].first) + m[1].str() + mot + m[3].str() + reel(v, d);
        if (mot == "N" && n != 0.0 && !a_my) porte += " MY " + reel(n * decalage, d);
        if (mot == "N" && n != 0.0 && !a_mz) porte += " MZ " + reel(-n * decalage, d);
      }
      bouge = porte + std::string(suite, bouge.cend());
    }
    if (std::regex_search(code, fin_bloc)) geom = false;
    sortie += bouge + commentaire + "\n";
  }
  return sortie;
}

// The data cases of single precision at the origin, the folded plate of
// CISA and every example, each run at the origin, moved 1 000 m away with D
// and without D. Where the move with D gives the origin's note (the shape
// was moved whole), the move without D gives it too, or warns in the notes,
// or refuses a length changed beyond 1E-3 of itself.
TEST(FarSections, TheDataCasesAndTheExamplesMovedAway) {
  std::vector<fs::path> fichiers;
  for (const fs::path& dossier : {fs::path(KVO_TEST_DATA_DIR), fs::path(KVO_SOURCE_DIR) / "examples",
                                  fs::path(KVO_SOURCE_DIR) / "examples" / "guide"})
    for (const auto& e : fs::directory_iterator(dossier)) {
      const std::string nom = e.path().filename().string();
      const bool cas = dossier == fs::path(KVO_TEST_DATA_DIR)
                           ? (nom.starts_with("precision_") && nom.ends_with("_origine.kvo")) ||
                                 nom == "dessins_cisa_vingt_parois.kvo"
                           : e.path().extension() == ".kvo";
      if (cas) fichiers.push_back(e.path());
    }
  std::sort(fichiers.begin(), fichiers.end());
  ASSERT_GE(fichiers.size(), 20u);
  // The sample: every data case of single precision (each must be moved
  // whole), and a sixth of the examples of each folder.
  const std::size_t tous = fichiers.size();
  fichiers = echantillon<fs::path>(
      fichiers, 6, [](const fs::path& f) { return f.parent_path().string(); },
      [](const fs::path& f) { return f.filename().string().starts_with("precision_"); });
  dire_echantillon("files moved", fichiers.size(), tous);
  struct Run {
    std::size_t fichier;
    int variante;  // 0 origin, 1 far with D, 2 far without D
  };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < fichiers.size(); ++i)
    for (int v = 0; v < 3; ++v) runs.push_back({i, v});
  const fs::path racine = fs::temp_directory_path() / ("kvo_loin_ex_" + std::to_string(::getpid()));
  fs::remove_all(racine);
  std::vector<Resultat> resultats(runs.size());
  std::atomic<std::size_t> suivant{0};
  const auto travail = [&] {
    for (std::size_t k = suivant++; k < runs.size(); k = suivant++) {
      const std::string texte = lire(fichiers[runs[k].fichier]);
      const std::string donnees = runs[k].variante == 0 ? texte : deplacer(texte, 1000.0, runs[k].variante == 1);
      resultats[k] = executer(racine / std::to_string(k), donnees);
    }
  };
  sur_les_processeurs(travail);
  static const std::regex paroi(R"(Pour la paroi:\s*\d+)");
  // CISA's torque as given about the data origin names a place too.
  static const std::regex couple_donne(R"(^\s+- C  =)");
  const auto lignes = [](const Resultat& r) {
    std::vector<std::string> l = lignes_comparees(r.txt);
    std::erase_if(l, [](const std::string& x) { return std::regex_search(x, couple_donne); });
    for (std::string& x : l) x = std::regex_replace(x, paroi, "Pour la paroi:");
    // The warnings of single precision are what the run without D adds.
    std::erase_if(l, [](const std::string& x) { return x.find("ATTENTION : ") != std::string::npos; });
    return l;
  };
  std::size_t deplaces = 0;
  for (std::size_t i = 0; i < fichiers.size(); ++i) {
    const Resultat& origine = resultats[3 * i];
    const Resultat& avec_d = resultats[3 * i + 1];
    const Resultat& sans_d = resultats[3 * i + 2];
    const std::string nom = fichiers[i].filename().string();
    SCOPED_TRACE(nom);
    const std::vector<std::string> la = lignes(origine);
    const bool entier = avec_d.statut == origine.statut && premiere_difference(la, lignes(avec_d)).empty();
    // The data cases of single precision are moved whole: their moves must
    // be.
    if (nom.starts_with("precision_")) {
      EXPECT_TRUE(entier) << premiere_difference(la, lignes(avec_d));
    }
    if (!entier) continue;
    ++deplaces;
    EXPECT_FALSE(averti(avec_d)) << avec_d.console;
    if (refuse(sans_d)) continue;
    EXPECT_EQ(sans_d.statut, origine.statut) << sans_d.console;
    const std::string difference = premiere_difference(la, lignes(sans_d));
    EXPECT_TRUE(difference.empty() || averti(sans_d)) << "silently different:\n" << difference;
    if (averti(sans_d) && !averti(origine)) {
      EXPECT_NE(sans_d.txt.find("ATTENTION : "), std::string::npos);
      EXPECT_NE(sans_d.html.find("ATTENTION : "), std::string::npos);
    }
  }
  std::cout << "[ far ] " << deplaces << " of " << fichiers.size() << " files moved whole\n";
  EXPECT_GE(deplaces, kBalayageEntier ? 10u : 8u);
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
}  // namespace kvo::testing::far_sections_test
