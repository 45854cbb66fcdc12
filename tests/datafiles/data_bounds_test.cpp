// Every numeric place of every block, run through the real program with the
// values that used to overflow the computations: 1E15 and just above it,
// 1e150, 1.7e308, an infinity made by an expression, a denormal and the
// largest integer. Each run ends with status 1 and an error naming the word
// (or the reader's message on the faulty term), or with a normal end; never
// with status 2 or 3, never with NaN or Infinity in the console, the error
// file or the notes. The places are tried by family (materials, shapes,
// zones, loadings and calculations), each family a test of its own so that
// CTest spreads them; within a family the runs are spread over as many
// threads as the process has processors, four at most. The program of the
// sweeps (make sweeps) tries every place with every value; the sanitizer
// build a fixed sample (support/sweep_sample.h): every place, a sixth of its
// values, and every value within its bound.
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "run_in_folder.h"
#include "support/sweep_sample.h"

extern char** environ;

namespace kvo::testing::data_bounds_test {
namespace {

namespace fs = std::filesystem;

// A numeric place: its block and keyword, the words an error about it may
// name (the keyword, or the attribute as the block's own range check calls
// it), a minimal data file with {V} where the value goes, and the values
// (by name) that lie within its bound, with which the run ends normally;
// every other value is refused naming the word.
struct Place {
  std::string bloc;
  std::string mot;
  std::vector<std::string> noms;
  std::string donnees;
  std::vector<std::string> admises = {};
};

// The values within the bound of the efforts (1E+15, no minimum), and the
// largest integer within the bounds of a user's law and of a cable's area.
const std::vector<std::string> kAdmisesEfforts = {"1E15", "denormal", "largest integer"};
const std::vector<std::string> kEntierAdmis = {"largest integer"};

struct Valeur {
  std::string nom;
  std::string texte;
};

const std::vector<Valeur> kValeurs = {
    {"1E15", "1E15"},
    {"just above 1E15", "(1.0000000001D0*10.0D0**15)"},
    {"1e150", "(10.0D0**150)"},
    {"1.7e308", "(1.7D0*10.0D0**308)"},
    {"infinity", "(1.7D0*10.0D0**308*10.0D0)"},
    {"denormal", "(1.0D-37**8.5)"},
    {"largest integer", "2147483647"},
};

const std::string kBeton = "MATE BETO C30 TITR 'C' FCK 30 PREC NON FIN_MATE\n";
const std::string kBetonP = "MATE BETO C40 TITR 'C' FCK 40 PREC OUI FIN_MATE\n";
const std::string kAcier = "MATE ACIE B500 TITR 'A' FYK 500 FIN_MATE\n";
const std::string kToron = "MATE PREC T15 TITR 'T' FP01 1640 FPK 1860 TYPE TORO FIN_MATE\n";
const std::string kCharpente = "MATE CHAR S355 TITR 'S' FY 355 FU 510 FIN_MATE\n";

// A beam of 0.3 x 0.5 with its bars, the contour's shape and the bars' zone
// given.
std::string poutre(const std::string& forme, const std::string& ferraillage) {
  return kBeton + kAcier + "SECT P TITR 'P' CONT BETON TITR 'B' MATE C30 " + forme + "\n" +
         ferraillage + "\nFIN_CONT FIN_SECT\n";
}
std::string poutre_barres(const std::string& ferraillage) {
  return poutre("RECT HAUT 0.5 LARG 0.3 FIN_RECT", ferraillage);
}
const std::string kBarre =
    "FERR INF TITR 'A' MATE B500 DIAM 25 POIN NUME 1 Y 0 Z -0.2 FIN_POIN FIN_FERR";
const std::string kJust = "JUST P SOLL S FIN_JUST\n";
std::string jeu(const std::string& repere, const std::string& efforts) {
  return "SOLL S SECT P TITR 'S' REPE " + repere + " ETAT ELU DURA SITU SERV POND " + efforts +
         " FIN_ETAT FIN_SOLL\n";
}
std::string situation_beton(const std::string& contenu) {
  return "MATE BETO C30 TITR 'C' FCK 30 PREC NON SITU EXPL SERV TITR 'S' " + contenu +
         " FIN_SITU FIN_MATE\n";
}
std::string situation_acier(const std::string& contenu) {
  return "MATE ACIE B500 TITR 'A' FYK 500 SITU EXPL SERV TITR 'S' " + contenu +
         " FIN_SITU FIN_MATE\n";
}
std::string loi_utilisateur(const std::string& intervalles) {
  return "MATE SPEC U TITR 'U' SITU EXPL SERV TITR 'S' ELU " + intervalles +
         " FIN_ELU FIN_SITU FIN_MATE\n";
}
const std::string kIntervalles = "INTE EPSI 0.0015 A0 300 FIN_INTE";
std::string forme(const std::string& texte) { return poutre(texte, ""); }
// A box girder whose every attribute but the one tried is given.
const std::string kCaisson =
    "CAIS H_TO 2 L_TO 12 H_EX 0.2 H_OR 0.4 L_EN 3 E_IN 0.2\nE_EX 0.25 L_IN 4 L_JO 0.3 H_JO 0.2 ";
std::string ferraillage_auto(const std::string& options) {
  return poutre_barres("FERR INF TITR 'A' MATE B500 OPTI DISP INFE STRI " + options +
                       " FIN_OPTI FIN_FERR");
}
std::string points_barres(const std::string& points) {
  return poutre_barres("FERR INF TITR 'A' MATE B500 DIAM 25 POIN " + points + " FIN_POIN FIN_FERR");
}
// A prestressed beam with its cable's zone, the tension given after POIN 1
// and, when given, a POND line of the set (its entry then factored).
std::string cable(const std::string& zone, const std::string& tension,
                  const std::string& ponderation = "") {
  return kBetonP + kToron +
         "SECT P TITR 'P' CONT BETON TITR 'B' MATE C40 RECT HAUT 1 LARG 0.4 FIN_RECT\n" + zone +
         "\nFIN_CONT FIN_SECT\nSOLL S SECT P TITR 'S' REPE GEOM PREC TOTA POST " + ponderation +
         "\nETAT ELU DURA SITU SERV " + (ponderation.empty() ? "POND" : "A_PO") +
         " EFFO G TITR 'G' MY 0.1 FIN_EFFO\nEFFO P TITR 'P' N 0 TENS PREC P1 POIN 1 " + tension +
         " FIN_TENS FIN_EFFO FIN_ETAT FIN_SOLL\n" + kJust;
}
const std::string kCable =
    "PREC P1 TITR 'C' MATE T15 AIRE 1800 POIN NUME 1 Y 0 Z -0.3 FIN_POIN FIN_PREC";
std::string profil_i(const std::string& epaisseur_ame, const std::string& cisa) {
  return kCharpente +
         "SECT IPE TITR 'I' CHAR PROFIL TITR 'C' MATE S355\n"
         " POIN NUME 1 Y -0.15 Z 0.25 NUME 2 Y 0 Z 0.25 NUME 3 Y 0.15 Z 0.25\n"
         "  NUME 4 Y -0.15 Z -0.25 NUME 5 Y 0 Z -0.25 NUME 6 Y 0.15 Z -0.25 FIN_POIN\n"
         " PROF NUME 1 ORIG 1 EXTR 2 EPAI 20 NUME 2 ORIG 2 EXTR 3 EPAI 20 NUME 3 ORIG 4 EXTR 5 "
         "EPAI 20\n"
         "  NUME 4 ORIG 5 EXTR 6 EPAI 20 NUME 5 ORIG 5 EXTR 2 EPAI " +
         epaisseur_ame + " FIN_PROF FIN_CHAR FIN_SECT\nCISA SECT IPE " + cisa + " FIN_CISA\n";
}

std::vector<Place> places() {
  std::vector<Place> p = {
      // Materials.
      {"MATE BETO", "FCK", {"FCK"}, "MATE BETO C30 TITR 'C' FCK {V} PREC NON FIN_MATE\n"},
      {"MATE BETO", "HUMI", {"HUMI", "humidite"}, "MATE BETO C30 TITR 'C' FCK 30 HUMI {V} FIN_MATE\n"},
      {"MATE BETO", "RAYO", {"RAYO", "rayon moyen"}, "MATE BETO C30 TITR 'C' FCK 30 RAYO {V} FIN_MATE\n"},
      {"SITU of MATE BETO", "POND", {"POND", "ponderation"}, situation_beton("POND {V}")},
      {"SITU of MATE BETO", "ELS EQUI", {"EQUI"}, situation_beton("ELS EQUI {V}")},
      {"SITU of MATE BETO",
       "PARA COEF ELS CARA COMP",
       {"COEF ELS CARA COMP"},
       situation_beton("PARA COEF ELS CARA COMP {V} FIN_PARA")},
      {"SITU of MATE BETO",
       "PARA DEFO ELU PARA RUPT",
       {"DEFO ELU PARA RUPT"},
       situation_beton("ELU PARA PARA DEFO ELU PARA RUPT {V} FIN_PARA")},
      {"SITU of MATE BETO",
       "PARA DEGR ELU PARA LOI",
       {"DEGR ELU PARA LOI"},
       situation_beton("ELU PARA PARA DEGR ELU PARA LOI {V} FIN_PARA")},
      {"SITU of MATE BETO", "PARA ALPH", {"ALPH"}, situation_beton("PARA ALPH {V} FIN_PARA")},
      {"MATE ACIE", "FYK", {"FYK"}, "MATE ACIE B500 TITR 'A' FYK {V} FIN_MATE\n"},
      {"SITU of MATE ACIE", "PARA MODU", {"MODU"}, situation_acier("PARA MODU {V} FIN_PARA")},
      {"SITU of MATE ACIE",
       "PARA COEF ELS CARA COMP",
       {"COEF ELS CARA COMP"},
       situation_acier("PARA COEF ELS CARA COMP {V} FIN_PARA")},
      {"SITU of MATE ACIE",
       "PARA COEF ELU BILI PART",
       {"COEF ELU BILI PART"},
       situation_acier("PARA COEF ELU BILI PART {V} FIN_PARA")},
      {"SITU of MATE ACIE",
       "PARA DEFO ELU BILI RUPT",
       {"DEFO ELU BILI RUPT"},
       situation_acier("PARA DEFO ELU BILI RUPT {V} FIN_PARA")},
      {"MATE CHAR", "FY", {"FY"}, "MATE CHAR S355 TITR 'S' FY {V} FU 510 FIN_MATE\n"},
      {"MATE CHAR", "FU", {"FU"}, "MATE CHAR S355 TITR 'S' FY 355 FU {V} FIN_MATE\n"},
      {"MATE PREC",
       "FP01",
       {"FP01", "Fp0_1K"},
       "MATE PREC T15 TITR 'T' FP01 {V} FPK 1860 FIN_MATE\n"},
      {"MATE PREC", "FPK", {"FPK", "FpK"}, "MATE PREC T15 TITR 'T' FP01 1640 FPK {V} FIN_MATE\n"},
      {"MATE SPEC", "INTE EPSI", {"EPSI"}, loi_utilisateur("INTE EPSI {V} A0 300 FIN_INTE")},
      {"MATE SPEC",
       "INTE A0",
       {"A0"},
       loi_utilisateur("INTE EPSI 0.0015 A0 {V} FIN_INTE"),
       kEntierAdmis},
      {"MATE SPEC",
       "INTE A1",
       {"A1"},
       loi_utilisateur("INTE EPSI 0.0015 A1 {V} FIN_INTE"),
       kEntierAdmis},
      {"MATE SPEC",
       "INTE A2",
       {"A2"},
       loi_utilisateur("INTE EPSI 0.0015 A2 {V} FIN_INTE"),
       kEntierAdmis},
      {"MATE SPEC",
       "INTE A3",
       {"A3"},
       loi_utilisateur("INTE EPSI 0.0015 A3 {V} FIN_INTE"),
       kEntierAdmis},
      // Typed shapes.
      {"RECT", "HAUT", {"HAUT"}, forme("RECT HAUT {V} LARG 0.3 FIN_RECT")},
      {"RECT", "LARG", {"LARG"}, forme("RECT HAUT 0.5 LARG {V} FIN_RECT")},
      {"REC_", "EP_L", {"EP_L"}, forme("REC_ HAUT 1 LARG 0.6 EP_S 0.2 EP_I 0.15 EP_L {V} FIN_")},
      {"REC_",
       "H_GO",
       {"H_GO"},
       forme("REC_ HAUT 1 LARG 0.6 EP_S 0.2 EP_I 0.15 EP_L 0.1 H_GO {V} FIN_")},
      {"CIRC", "DIAM", {"DIAM"}, forme("CIRC DIAM {V} FIN_")},
      {"CIRC", "NOMB", {"NOMB"}, forme("CIRC DIAM 0.7 NOMB {V} FIN_")},
      {"TUBE", "EPAI", {"EPAI"}, forme("TUBE DIAM 1 EPAI {V} FIN_")},
      {"TE", "L_AM", {"L_AM"}, forme("TE H_TO 1 L_TO 1 H_AM 0.8 L_AM {V} FIN_")},
      {"TE_E", "L_EN", {"L_EN"}, forme("TE_E H_TO 1 L_TO 2 H_EX 0.1 H_OR 0.2 L_EN {V} FIN_")},
      {"I_SY", "H_TA", {"H_TA"}, forme("I_SY H_TO 1 L_TO 0.6 H_TA {V} FIN_")},
      {"I_NO", "LT_I", {"LT_I"}, forme("I_NO H_TO 1 LT_S 0.6 LT_I {V} FIN_")},
      {"CAIS", "E_AM", {"E_AM"}, forme(kCaisson + "E_AM {V} FIN_")},
      {"CAIS", "DEVE", {"DEVE", "devers"}, forme(kCaisson + "E_AM 0.4 DEVE {V} FIN_")},
      // Zones: bars, ducts, cables, points, arcs, lines, layers.
      {"FERR",
       "DIAM",
       {"DIAM"},
       poutre_barres("FERR INF TITR 'A' MATE B500 DIAM {V} POIN NUME 1 Y 0 Z -0.2 "
                     "FIN_POIN FIN_FERR")},
      {"GAIN",
       "DIAM",
       {"DIAM", "Diametre"},
       poutre_barres("GAIN G TITR 'G' DIAM {V} POIN NUME 1 Y 0 Z 0 FIN_POIN "
                     "FIN_GAIN")},
      {"PREC",
       "AIRE",
       {"AIRE", "aire"},
       cable("PREC P1 TITR 'C' MATE T15 AIRE {V} POIN NUME 1 Y 0 Z -0.3 FIN_POIN FIN_PREC",
             "TENS 1300 INJE 1"),
       kEntierAdmis},
      {"POIN", "Y", {"Y"}, points_barres("NUME 1 Y {V} Z -0.2")},
      {"POIN", "Z", {"Z"}, points_barres("NUME 1 Y 0 Z {V}")},
      {"CERC",
       "Y_CE",
       {"Y_CE"},
       points_barres("CERC Y_CE {V} Z_CE 0 DIAM 0.2 NOMB 4 NUME 1 FIN_CERC")},
      {"CERC",
       "DIAM",
       {"DIAM"},
       points_barres("CERC Y_CE 0 Z_CE 0 DIAM {V} NOMB 4 NUME 1 FIN_CERC")},
      {"CERC",
       "NOMB",
       {"NOMB"},
       points_barres("CERC Y_CE 0 Z_CE 0 DIAM 0.2 NOMB {V} NUME 1 FIN_CERC")},
      {"CERC",
       "GROU",
       {"GROU"},
       points_barres("CERC Y_CE 0 Z_CE 0 DIAM 0.2 NOMB 4 GROU {V} NUME 1 FIN_CERC")},
      {"CERC",
       "NUME",
       {"NUME"},
       points_barres("CERC Y_CE 0 Z_CE 0 DIAM 0.2 NOMB 4 NUME {V} FIN_CERC")},
      {"ARC",
       "ORIG",
       {"ORIG"},
       points_barres("ARC Y_CE 0 Z_CE 0 DIAM 0.2 ORIG {V} EXTR 90 NOMB 2 NUME 1 FIN_ARC")},
      {"ARC",
       "EXTR",
       {"EXTR"},
       points_barres("ARC Y_CE 0 Z_CE 0 DIAM 0.2 ORIG 0 EXTR {V} NOMB 2 NUME 1 FIN_ARC")},
      {"DROI",
       "Z_EX",
       {"Z_EX"},
       points_barres("DROI Y_OR -0.1 Z_OR -0.2 Y_EX 0.1 Z_EX {V} NOMB 2 NUME 1 FIN_DROI")},
      {"DROI",
       "NOMB",
       {"NOMB"},
       points_barres("DROI Y_OR -0.1 Z_OR -0.2 Y_EX 0.1 Z_EX -0.2 NOMB {V} NUME 1 "
                     "FIN_DROI")},
      {"LITS",
       "LITS INFE",
       {"LITS"},
       poutre_barres("FERR INF TITR 'A' MATE B500 LITS INFE {V} NOMB 2 FIN_LITS "
                     "FIN_FERR")},
      {"LITS",
       "NOMB",
       {"NOMB"},
       poutre_barres("FERR INF TITR 'A' MATE B500 LITS INFE 1 NOMB {V} FIN_LITS FIN_FERR")},
      {"LITS",
       "ENRO",
       {"ENRO", "enrobage"},
       poutre_barres("FERR INF TITR 'A' MATE B500 LITS INFE 1 NOMB 2 ENRO {V} FIN_LITS FIN_FERR")},
      {"OPTI", "LITS", {"LITS"}, ferraillage_auto("LITS {V} DIST 30")},
      {"OPTI", "DIST", {"DIST"}, ferraillage_auto("LITS 2 DIST {V}")},
      {"OPTI", "E_MA", {"E_MA"}, ferraillage_auto("E_MA {V}")},
      {"OPTI", "GROU", {"GROU"}, ferraillage_auto("GROU {V}")},
      {"OPTI", "DEVI", {"DEVI", "déviation"}, ferraillage_auto("DEVI {V}")},
      {"PROF", "EPAI", {"EPAI"}, profil_i("{V}", "")},
      // Loadings and calculations.
      {"SOLL",
       "REPE Y",
       {"Y"},
       poutre_barres(kBarre) + jeu("Y {V} Z 0 ANGL 0", "EFFO G TITR 'G' N 0.01 FIN_EFFO") + kJust},
      {"SOLL",
       "REPE Z",
       {"Z"},
       poutre_barres(kBarre) + jeu("Y 0 Z {V} ANGL 0", "EFFO G TITR 'G' N 0.01 FIN_EFFO") + kJust},
      {"SOLL",
       "REPE ANGL",
       {"ANGL"},
       poutre_barres(kBarre) + jeu("Y 0 Z 0 ANGL {V}", "EFFO G TITR 'G' MY 0.03 FIN_EFFO") + kJust},
      {"EFFO",
       "MY",
       {"MY"},
       poutre_barres(kBarre) + jeu("GEOM", "EFFO G TITR 'G' MY {V} FIN_EFFO") + kJust,
       kAdmisesEfforts},
      {"EFFO",
       "N",
       {"N"},
       poutre_barres(kBarre) + jeu("GEOM", "EFFO G TITR 'G' N {V} FIN_EFFO") + kJust,
       kAdmisesEfforts},
      {"TENS", "TENS", {"TENS", "Tension"}, cable(kCable, "TENS {V} INJE 1")},
      {"TENS", "INJE", {"INJE", "rho"}, cable(kCable, "TENS 1300 INJE {V}")},
      {"POND",
       "DEFA",
       {"DEFA", "v_defav", "v_defavorable", "tension"},
       cable(kCable, "TENS 1300 INJE 1",
             "POND ETAT ELU DURA SITU SERV EFFO P FAVO 1 DEFA {V} FIN_POND")},
      {"POND",
       "FAVO",
       {"FAVO", "v_fav"},
       cable(kCable, "TENS 1300 INJE 1",
             "POND ETAT ELU DURA SITU SERV EFFO P FAVO {V} DEFA 1 FIN_POND"),
       {"denormal"}},
      {"DIME", "ITER", {"ITER"}, kBetonP + kToron + kAcier +
           "SECT P TITR 'P' CONT BETON TITR 'B' MATE C40 RECT HAUT 1 LARG 0.4 FIN_RECT\n" + kCable +
           "\nFERR INF TITR 'A' MATE B500 DIAM 25 DIME OUI POIN NUME 2 Y 0 Z -0.45 FIN_POIN FIN_FERR\n"
           "FIN_CONT FIN_SECT\nSOLL S SECT P TITR 'S' REPE GEOM PREC TOTA POST ETAT ELU DURA SITU SERV POND"
           " EFFO G TITR 'G' MY 0.1 FIN_EFFO\nEFFO P TITR 'P' N 0 TENS PREC P1 POIN 1 TENS 1300 INJE 1"
           " FIN_TENS FIN_EFFO FIN_ETAT FIN_SOLL\nDIME P ITER {V} SOLL S FIN_DIME\n"},
      {"CISA", "DISC", {"DISC"}, profil_i("10", "DISC {V}")},
      {"CISA",
       "EFFO MX",
       {"MX"},
       profil_i("10", "REPE BRUT EFFO 'T' FY 0 FZ 0 MX {V}"),
       kAdmisesEfforts},
  };
  return p;
}

std::string remplacer(std::string texte, const std::string& valeur) {
  for (std::size_t i = texte.find("{V}"); i != std::string::npos;
       i = texte.find("{V}", i + valeur.size()))
    texte.replace(i, 3, valeur);
  return texte;
}


// The lines of the error file that report an error (not the echo of the
// data): the items of the command errors and the reader's messages.
std::vector<std::string> lignes_erreur(const std::string& err) {
  std::vector<std::string> out;
  std::istringstream in(err);
  for (std::string l; std::getline(in, l);)
    if (l.find_first_not_of(' ') != std::string::npos &&
        l.compare(l.find_first_not_of(' '), 2, "- ") == 0)
      out.push_back(l);
    else if (l.find(" MESSAGE> ") != std::string::npos)
      out.push_back(l);
  return out;
}

// Whether the line holds the word whole (not inside a longer word).
bool contient_mot(const std::string& ligne, const std::string& mot) {
  const auto lettre = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  };
  for (std::size_t i = ligne.find(mot); i != std::string::npos; i = ligne.find(mot, i + 1)) {
    const bool debut = i == 0 || !lettre(ligne[i - 1]);
    const bool fin = i + mot.size() >= ligne.size() || !lettre(ligne[i + mot.size()]);
    if (debut && fin) return true;
  }
  return false;
}

// What is wrong with a run, empty when nothing.
std::string fautes(const Place& place, bool admise, const Resultat& r) {
  std::string f;
  if (r.statut != 0 && r.statut != 1) f += "status " + std::to_string(r.statut) + "; ";
  for (const auto& [nom, texte] :
       {std::pair{"console", &r.console}, {"err", &r.err}, {"txt", &r.txt}, {"html", &r.html}})
    for (const char* interdit : {"NaN", "Infinity"})
      if (texte->find(interdit) != std::string::npos)
        f += std::string(interdit) + " in " + nom + "; ";
  if (admise) {
    if (r.statut != 0) f += "no normal end for a value within the bound; ";
  } else if (r.statut != 1) {
    f += "not refused; ";
  } else {
    // The first error names the word, or the reader names the faulty term.
    const std::vector<std::string> lignes = lignes_erreur(r.err);
    bool nomme = false;
    if (!lignes.empty()) {
      const std::string& premiere = lignes.front();
      nomme = premiere.find(" MESSAGE> ") != std::string::npos ||
              premiere.find("TERME LU") != std::string::npos;
      for (const std::string& nom : place.noms) nomme = nomme || contient_mot(premiere, nom);
    }
    if (!nomme) f += "first error does not name " + place.mot + "; ";
  }
  return f;
}

// The family of a place, by its block: every place is in exactly one.
std::string famille(const Place& place) {
  static const std::vector<std::string> formes = {"RECT", "REC_", "CIRC", "TUBE", "TE",
                                                  "TE_E", "I_SY", "I_NO", "CAIS"};
  static const std::vector<std::string> calculs = {"SOLL", "EFFO", "TENS", "POND", "DIME", "CISA"};
  if (place.bloc.starts_with("MATE") || place.bloc.starts_with("SITU of MATE")) return "materiaux";
  if (std::find(formes.begin(), formes.end(), place.bloc) != formes.end()) return "formes";
  if (std::find(calculs.begin(), calculs.end(), place.bloc) != calculs.end()) return "calculs";
  return "zones";
}

const std::vector<std::string> kFamilles = {"materiaux", "formes", "zones", "calculs"};

// Each family holds places, and the places of the four families are all
// the places.
TEST(DataBoundsFamilies, EachFamilyHoldsPlacesAndTogetherAll) {
  const std::vector<Place> toutes = places();
  std::size_t total = 0;
  for (const std::string& f : kFamilles) {
    const auto n = static_cast<std::size_t>(
        std::count_if(toutes.begin(), toutes.end(), [&](const Place& p) { return famille(p) == f; }));
    EXPECT_GT(n, 0u) << f;
    total += n;
  }
  EXPECT_EQ(total, toutes.size());
  EXPECT_EQ(famille(toutes.front()), "materiaux");
  EXPECT_EQ(famille(toutes.back()), "calculs");
}

class DataBounds : public ::testing::TestWithParam<std::string> {};

TEST_P(DataBounds, EveryNumericPlaceRefusesOrComputesSoundly) {
  const std::string tentee = GetParam();
  std::vector<Place> toutes = places();
  std::erase_if(toutes, [&](const Place& p) { return famille(p) != tentee; });
  ASSERT_FALSE(toutes.empty());
  const fs::path racine =
      fs::temp_directory_path() / ("kvo_bornes_" + tentee + "_" + std::to_string(::getpid()));
  fs::remove_all(racine);
  // Each place with each value: (place, value) by their ranks. The sample:
  // each place with a sixth of the values, turning from place to place so
  // that each value is tried on a sixth of the places of the family, and
  // with every value within its bound (its normal end).
  std::vector<std::pair<std::size_t, std::size_t>> tous;
  for (std::size_t p = 0; p < toutes.size(); ++p)
    for (std::size_t v = 0; v < kValeurs.size(); ++v) tous.emplace_back(p, v);
  using Essai = std::pair<std::size_t, std::size_t>;
  const std::vector<Essai> essais = echantillon<Essai>(
      tous, 6, [](const Essai& e) { return std::to_string(e.first); },
      [&](const Essai& e) {
        const std::vector<std::string>& admises = toutes[e.first].admises;
        return std::find(admises.begin(), admises.end(), kValeurs[e.second].nom) != admises.end();
      });
  dire_echantillon(("values of the places of " + tentee).c_str(), essais.size(), tous.size());
  std::atomic<std::size_t> suivant{0};
  std::mutex verrou;
  std::vector<std::string> echecs;
  const std::size_t total = essais.size();
  const auto travail = [&] {
    for (std::size_t k = suivant++; k < total; k = suivant++) {
      const Place& place = toutes[essais[k].first];
      const Valeur& valeur = kValeurs[essais[k].second];
      const std::string donnees = "KVO\n" + remplacer(place.donnees, valeur.texte) + "FIN_\n";
      const Resultat r = executer(racine / std::to_string(k), donnees);
      const bool admise =
          std::find(place.admises.begin(), place.admises.end(), valeur.nom) != place.admises.end();
      const std::string f = fautes(place, admise, r);
      if (!f.empty()) {
        const std::lock_guard<std::mutex> garde(verrou);
        std::string erreurs;
        for (const std::string& l : lignes_erreur(r.err)) erreurs += l + "\n";
        echecs.push_back(place.bloc + " " + place.mot + " = " + valeur.nom + ": " + f + "\n" +
                         donnees + erreurs);
      }
    }
  };
  sur_les_processeurs(travail);
  std::error_code ec;
  fs::remove_all(racine, ec);
  for (const std::string& e : echecs) ADD_FAILURE() << e;
}

INSTANTIATE_TEST_SUITE_P(Familles, DataBounds, ::testing::ValuesIn(kFamilles),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Each field whose range is narrower than its kind's, through the real
// program at each limit as written (without D, with D) and just beyond it:
// a normal end (no message), or status 1 and the field's own message.
TEST(FieldLimits, EachFieldAtItsLimitsAsWritten) {
  struct Cas {
    std::string donnees;  // {V} where the value goes
    std::string valeur;
    std::string message;  // empty for a normal end
  };
  const std::string beton = "MATE BETO C30 TITR 'C' FCK 30 PREC NON {V} FIN_MATE\n";
  const std::string humidite = " Attribut humidite incorrect : <= 50 ou > 100";
  const std::string bhp = "Coefficient_fluage_BHP :La valeur d'humidite relative max pour le cas des BHP est 80";
  const std::string rayon = " Attribut rayon moyen incorrect : <=0.01 ou > 10";
  const std::string fck = "MATE BETO C30 TITR 'C' FCK {V} PREC NON FIN_MATE\n";
  const std::string fyk = "MATE ACIE B500 TITR 'A' FYK {V} FIN_MATE\n";
  const std::string fpk = "MATE PREC T15 TITR 'T' FP01 1640 FPK {V} FIN_MATE\n";
  const std::string pond = situation_beton("POND {V}");
  const std::string degre = situation_beton("ELU PARA PARA DEGR ELU PARA LOI {V} FIN_PARA");
  const std::string fiss = situation_acier("FISS FREQ {V}");
  const std::string gaine = poutre_barres("GAIN G TITR 'G' DIAM {V} POIN NUME 1 Y 0 Z 0 FIN_POIN FIN_GAIN");
  const std::string barres =
      poutre_barres("FERR INF TITR 'A' MATE B500 DIAM {V} POIN NUME 1 Y 0 Z -0.2 FIN_POIN FIN_FERR");
  const std::string enrobage =
      poutre_barres("FERR INF TITR 'A' MATE B500 DIAM 25 LITS INFE 1 NOMB 2 ENRO {V} FIN_LITS FIN_FERR");
  const std::string aire =
      cable("PREC P1 TITR 'C' MATE T15 AIRE {V} POIN NUME 1 Y 0 Z -0.3 FIN_POIN FIN_PREC", "TENS 1300 INJE 1");
  const std::string deviation = ferraillage_auto("DEVI {V}");
  const std::string devers = forme(kCaisson + "E_AM 0.4 DEVE {V} FIN_");
  const std::string inje = cable(kCable, "TENS 1300 INJE {V}");
  const std::string favo =
      cable(kCable, "TENS 1300 INJE 1", "POND ETAT ELU DURA SITU SERV EFFO P FAVO {V} DEFA 1.0000001 FIN_POND");
  const std::string defa =
      cable(kCable, "TENS 1300 INJE 1", "POND ETAT ELU DURA SITU SERV EFFO P FAVO 0.9 DEFA {V} FIN_POND");
  const std::vector<Cas> cas = {
      {beton, "HUMI 50", ""},
      {beton, "HUMI 49.99999", humidite},
      {beton, "HUMI 100.0D0", ""},
      {beton, "HUMI 100.00001", humidite},
      {beton, "TYPE SANS CIME R HUMI 80", ""},
      {beton, "TYPE SANS CIME R HUMI 80.00001", bhp},
      {beton, "RAYO 0.01", rayon},
      {beton, "RAYO 0.01D0", ""},
      {beton, "RAYO 10", ""},
      {beton, "RAYO 10.000001", rayon},
      {fck, "0", " Attribut FCK incorrect : <=0"},
      {fck, "90", ""},
      {fck, "90.00001", " Attribut FCK incorrect : > 90"},
      {fyk, "20000.002", " Attribut FYK incorrect : > 20000"},
      {fpk, "20000.0D0", ""},
      {fpk, "20000.002", " Attribut FpK incorrect : > 20000"},
      {pond, "1", ""},
      {pond, "1.0000001", " Attribut ponderation incorrect : <0 ou >1"},
      {degre, "1", "Valeur degre DEGR incorrect : <=1"},
      {degre, "1.4", ""},
      {degre, "1.4D0", ""},
      {degre, "2", ""},
      {fiss, "10", ""},
      {fiss, "10.000001", " Valeur fissuration incorrecte : <= 0  ou > 10"},
      {gaine, "1", "Diametre < 1mm"},
      {gaine, "1.0000001", ""},
      {barres, "0", " Attribut diametre incorrect : <=0"},
      {aire, "1", " Attribut aire incorrect : <=1 mm2"},
      {aire, "1.0000001D0", ""},
      {deviation, "90", " Valeur de la déviation angulaire horizontale  max incorrecte <=0 ou >=90"},
      {deviation, "89.99999", ""},
      {devers, "25", "Attribut devers incorrect : > 25%"},
      {devers, "-24.99999", ""},
      {enrobage, "1", " Valeur de l'enrobage < 1mm"},
      {enrobage, "1.0000001D0", ""},
      {inje, "1", ""},
      {inje, "1.0000001", " Coefficient rho incorrect:  <0 ou > 1"},
      {favo, "1", ""},
      {favo, "1.0000001", "valeurs incorrectes: v_fav superieur a 1"},
      {defa, "1", ""},
      {defa, "0.9999999", "valeurs incorrectes: v_defav inferieur a 1"},
  };
  const fs::path racine = fs::temp_directory_path() / ("kvo_limites_" + std::to_string(::getpid()));
  fs::remove_all(racine);
  std::atomic<std::size_t> suivant{0};
  std::mutex verrou;
  std::vector<std::string> echecs;
  const auto travail = [&] {
    for (std::size_t k = suivant++; k < cas.size(); k = suivant++) {
      const Cas& c = cas[k];
      const std::string donnees = "KVO\n" + remplacer(c.donnees, c.valeur) + "FIN_\n";
      const Resultat r = executer(racine / std::to_string(k), donnees);
      std::string f;
      if (c.message.empty() && r.statut != 0) f = "no normal end";
      if (!c.message.empty() && (r.statut != 1 || r.err.find(c.message) == std::string::npos))
        f = "not refused with its message";
      if (!f.empty()) {
        const std::lock_guard<std::mutex> garde(verrou);
        std::string erreurs;
        for (const std::string& l : lignes_erreur(r.err)) erreurs += l + "\n";
        echecs.push_back(c.valeur + ": " + f + " (status " + std::to_string(r.statut) + ")\n" + donnees + erreurs);
      }
    }
  };
  sur_les_processeurs(travail);
  std::error_code ec;
  fs::remove_all(racine, ec);
  for (const std::string& e : echecs) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace kvo::testing::data_bounds_test
