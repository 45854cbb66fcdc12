// A section's results do not depend on where it is drawn: the reference
// beam moved by the same distance in Y and Z gives the same verdicts, the
// same designed areas and the same interaction diagram as at the origin, to
// the digits printed, whether its efforts are given about the data origin
// (REPE GEOM) or about its centroid (REPE BRUT).
#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/checks_blocks.h"
#include "dimensioning/dimensioning_blocks.h"
#include "dimensioning/dimensioning_test_support.h"

namespace kvo::testing {
namespace {

// A real of the data in double precision (the D exponent): the coordinates
// of a section drawn 1,000 m away keep all their digits.
std::string reel(double x) {
  char tampon[64];
  std::snprintf(tampon, sizeof tampon, "%.17g", x);
  std::string texte = tampon;
  if (texte.find_first_of(".e") == std::string::npos) texte += ".0";
  return texte + "D0";
}

// The beam 0.30 x 0.50 of C30 with three HA20 at z = -0.20 (designable or
// not) and two at z = +0.20, every point moved by d in Y and Z.
std::string poutre_deplacee(const std::string& nom, double d, bool dime) {
  std::ostringstream s;
  s << "SECT " << nom << " TITR 'Poutre 30 x 50'\n  CONT BETON TITR 'Beton' MATE C30\n    POIN";
  const double contour[4][2] = {{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}};
  for (int i = 0; i < 4; ++i)
    s << " NUME " << i + 1 << " Y " << reel(contour[i][0] + d) << " Z " << reel(contour[i][1] + d);
  s << " FIN_POIN\n    FERR INF TITR 'Inferieurs' MATE B500 DIAM 20 " << (dime ? "DIME OUI" : "DIME NON")
    << "\n      POIN";
  for (int i = 0; i < 3; ++i) s << " NUME " << 11 + i << " Y " << reel(-0.1 + 0.1 * i + d) << " Z " << reel(-0.2 + d);
  s << " FIN_POIN\n    FIN_FERR\n    FERR SUP TITR 'Superieurs' MATE B500 DIAM 20 DIME NON\n      POIN";
  for (int i = 0; i < 2; ++i) s << " NUME " << 21 + i << " Y " << reel(-0.1 + 0.2 * i + d) << " Z " << reel(0.2 + d);
  s << " FIN_POIN\n    FIN_FERR\n  FIN_CONT\nFIN_SECT\n";
  return s.str();
}

std::string jeu_frame_translation(const std::string& nom, const std::string& section, const std::string& repere,
                const std::vector<std::string>& efforts) {
  std::string s = "SOLL " + nom + " SECT " + section + " TITR 'Jeu' REPE " + repere +
                  " ETAT ELU DURA SITU SERV POND\n";
  for (std::size_t i = 0; i < efforts.size(); ++i)
    s += " EFFO G TITR 'E" + std::to_string(i + 1) + "' " + efforts[i] + " FIN_EFFO\n";
  return s + " FIN_ETAT FIN_SOLL\n";
}

// The study of the beam drawn at d: justifications in both frames, a design
// in each frame (one section each, so that neither starts from the other's
// areas) and the N - My diagram.
std::string etude(double d) {
  return poutre_deplacee("P", d, false) + poutre_deplacee("QG", d, true) + poutre_deplacee("QB", d, true) +
         jeu_frame_translation("GEOM", "P", "GEOM", {"MY 0.15 MZ 0.002", "MY 0.12", "MY 0.18"}) +
         jeu_frame_translation("BRUT", "P", "BRUT", {"N 0.8 MY 0.12", "N -0.25 MY 0.1", "N -0.6 MY 0.08"}) +
         jeu_frame_translation("DG", "QG", "GEOM", {"MY 0.15 MZ 0.002"}) + jeu_frame_translation("DB", "QB", "BRUT", {"N 0.3 MY 0.15"}) +
         "JUST P SOLL GEOM FIN_JUST\nJUST P SOLL BRUT FIN_JUST\n"
         "DIME QG SOLL DG FIN_DIME\nDIME QB SOLL DB FIN_DIME\n"
         "INTE D1 SECT P FIN_INTE\n";
}

// A whole study read by the real blocks, both notes in memory.
class EtudeRun : public MaterialsRun {
 public:
  explicit EtudeRun(const std::string& blocs) : MaterialsRun(prepare() + blocs + "FIN_\n") {
    register_sections_blocks();
    register_loadings_blocks();
    register_checks_blocks();
    register_dimensioning_blocks();
    SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
    std::tie(txt_, html_) = ouvrir_notes_du_calcul();
    KVO_RECAPITULATIF_INITIALISER(recapitulatif_);
    erreur = lire();
  }
  ~EtudeRun() { reset_note_writer(); }
  EtudeRun(const EtudeRun&) = delete;
  EtudeRun& operator=(const EtudeRun&) = delete;

  const std::string& txt() const { return txt_->text(); }
  bool erreur = false;

 private:
  static std::string prepare() {
    reset_all();
    return kMateriauxDime;
  }
  bool lire() {
    bool e = false;
    BlockRun run{recapitulatif_};
    std::string mot;
    for (;;) {
      AND_LIRE_DEB_NOM(mot, 4, e);
      if (e || same_keyword(mot, "FIN_")) return e;
      find_block_routine(mot)(run, e);
      if (e) return e;
    }
  }
  KVO_RECAPITULATIF recapitulatif_;
  StringChannel* txt_ = nullptr;
  StringChannel* html_ = nullptr;
};

// The lines of a text that match the pattern, each reduced to its match.
std::vector<std::string> releves(const std::string& texte, const std::regex& motif) {
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(texte.begin(), texte.end(), motif); it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  return out;
}

// What must not move with the section: the verdict of every effort, the
// designed areas (filling coefficients and totals) and the largest and
// smallest N and My of the diagram's points, as printed.
struct Resultats {
  std::vector<std::string> verdicts;
  std::vector<std::string> aires;
  std::vector<std::string> diagramme;
};

Resultats resultats(double d) {
  EtudeRun run(etude(d));
  EXPECT_FALSE(run.erreur) << run.console();
  Resultats r;
  r.verdicts = releves(run.console(), std::regex("(Non )?Equilibre sous :[^\\n]*"));
  r.aires = releves(run.txt(), std::regex("(Coef rem : [^\\n]*|Section d'acier totale necessaire: [^\\n]*)"));
  // The diagram's table: after its heading, its title and the header of
  // its columns, one row of two numbers a point.
  double n_min = 1e300, n_max = -1e300, m_min = 1e300, m_max = -1e300;
  std::istringstream note(run.txt());
  std::string ligne;
  while (std::getline(note, ligne) && ligne.find("points du diagramme d'interaction") == std::string::npos) {
  }
  int points = 0;
  for (int saut = 0; saut < 3 && std::getline(note, ligne); ++saut) {
  }
  while (std::getline(note, ligne)) {
    std::istringstream champs_ligne(ligne);
    double m = 0.0, n = 0.0;
    std::string reste;
    if (!(champs_ligne >> m >> n) || (champs_ligne >> reste)) break;
    ++points;
    n_min = std::min(n_min, n);
    n_max = std::max(n_max, n);
    m_min = std::min(m_min, m);
    m_max = std::max(m_max, m);
  }
  EXPECT_GT(points, 8);
  char t[128];
  std::snprintf(t, sizeof t, "N %.4e %.4e My %.4e %.4e", n_min, n_max, m_min, m_max);
  r.diagramme.push_back(t);
  return r;
}

TEST(FrameTranslation, VerdictsAreasAndDiagramDoNotMoveWithTheSection) {
  const Resultats origine = resultats(0.0);
  // At the origin, by hand (fcd 20, fyd 434.78, d = 0.45): three HA20 (9.42
  // cm2) carry about 0.4098 x (0.45 - 0.4 x 0.085) = 0.17 MN.m, so MY 0.15
  // and 0.12 balance and 0.18 does not; every set designs.
  ASSERT_EQ(origine.verdicts.size(), 6U);
  EXPECT_EQ(origine.verdicts[0].rfind("Equilibre", 0), 0U) << origine.verdicts[0];
  EXPECT_EQ(origine.verdicts[1].rfind("Equilibre", 0), 0U) << origine.verdicts[1];
  EXPECT_EQ(origine.verdicts[2].rfind("Non Equilibre", 0), 0U) << origine.verdicts[2];
  EXPECT_FALSE(origine.aires.empty());
  for (const double d : {13.0, 200.0, 1000.0}) {
    SCOPED_TRACE("translation " + std::to_string(d));
    const Resultats loin = resultats(d);
    EXPECT_EQ(loin.verdicts, origine.verdicts);
    EXPECT_EQ(loin.aires, origine.aires);
    EXPECT_EQ(loin.diagramme, origine.diagramme);
  }
}

}  // namespace
}  // namespace kvo::testing
