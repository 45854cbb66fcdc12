// The certificate of the design's search: what it checked, in the design
// trace, at the areas the design sets. On the tie of design_tie_fixture.h
// (two rows of two bars at z = +/-0.2), pure tension N is carried when
// each row carries N / 2 about the centroid, at most A fyd: the least
// areas are N / (2 fyd) a row, by hand; a compression the concrete carries
// alone (0.5 MN on 0.15 m² at 20 MPa) needs no steel at all.
#include "engine/optimiser/design_search.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/optimiser/design_optimisers.h"
#include "engine/optimiser/design_tie_fixture.h"

namespace kvo::design_certificate_test {
namespace {

using testing::CAPACITE;
using testing::FYD;

class DesignCertificate : public testing::TirantFixture {
 protected:
  // The trace lines that hold `texte`.
  std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> out;
    std::istringstream trace(Trace());
    for (std::string l; std::getline(trace, l);)
      if (l.find(texte) != std::string::npos) out.push_back(l);
    return out;
  }
};

// Each certificate says what it checked: certified the least only by a
// proof over every admissible plane (the set's bound, every area at its
// minimum); the local moves and the planes about the binding loadings' own
// say the areas are the least among those tried, not certified; no
// certificate, that the areas are not certified.
TEST(DesignCertificateText, TheLineSaysWhatWasChecked) {
  const std::string tete = "           ==> Aires certifiees minimales : acceptees par le controle, ";
  // The local moves and the planes about the binding loadings' own show a
  // least among those tried, never the least.
  const std::string essayees =
      "           ==> Aires non certifiees minimales, les moindres des deplacements essayes : acceptees par le "
      "controle, ";
  struct Cas {
    DIM_PREUVE preuve;
    std::string texte;
  };
  const std::vector<Cas> cas = {
      {DIM_PREUVE::MINIMUMS, tete + "toutes a leur minimum"},
      {DIM_PREUVE::PROGRAMME,
       essayees + "ni sondage ni programme des sollicitations liantes n abaisse l aire totale de 1E-4"},
      {DIM_PREUVE::INCLINEE, essayees + "ni sondage ni programme incline n abaisse l aire totale de 1E-4, "
                                        "deplacement du programme refuse par le controle"},
      {DIM_PREUVE::BORNE, tete + "aire totale a moins de 1E-4 de sa borne inferieure"},
      {DIM_PREUVE::PLANS, essayees + "aire totale a moins de 1E-4 de la moindre aire des sollicitations liantes sur "
                                     "les deformees voisines de la leur"},
      {DIM_PREUVE::AUCUNE, "           ==> Aires non certifiees"},
  };
  for (const auto& c : cas) EXPECT_EQ(DIM_TEXTE_CERTIFICAT({c.preuve, 0.0}), c.texte);
}

// Pure tension of half the tie's capacity: the least areas, 5 cm2 a row,
// whose total N / fyd is the set's lower bound (the concrete carries no
// tension, the steel no more than fyd): certified by the bound as soon as
// the search meets it; the trace says so once, after the totals.
TEST_F(DesignCertificate, ATieIsCertifiedAtItsLeastAreasByTheBound) {
  OuvrirTrace();
  ASSERT_EQ(Dimensionner(Tractions({0.5})).code, 0);
  const double rangee = 0.5 * CAPACITE / (2.0 * FYD);  // 5e-4 m²
  EXPECT_NEAR(Aire(2, 2), rangee, 2e-4 * rangee);
  EXPECT_NEAR(Aire(3, 2), rangee, 2e-4 * rangee);
  const auto lignes = Lignes("==> Aires certifiees minimales");
  ASSERT_EQ(lignes.size(), 1u);
  // The trace writes a blank before each record.
  EXPECT_EQ(lignes[0], " " + DIM_TEXTE_CERTIFICAT({DIM_PREUVE::BORNE, 0.0}));
}

// A compression the concrete carries alone: every area at its minimum, and
// the certificate says only that.
TEST_F(DesignCertificate, AreasAllAtTheirMinimumsAreCertifiedSo) {
  OuvrirTrace();
  ASSERT_EQ(Dimensionner({{0.5, 0.0, 0.0}}).code, 0);
  EXPECT_NEAR(Coefficient(2), 0.0, 1e-12);
  EXPECT_NEAR(Coefficient(3), 0.0, 1e-12);
  const auto lignes = Lignes("==> Aires certifiees minimales");
  ASSERT_EQ(lignes.size(), 1u);
  // The trace writes a blank before each record.
  EXPECT_EQ(lignes[0], " " + DIM_TEXTE_CERTIFICAT({DIM_PREUVE::MINIMUMS, 0.0}));
}

// A search that cannot certify its areas takes no certificate: the trace
// says the areas are the least the control accepted among the moves tried,
// no certificate line, and the design is not said short of its least on
// that ground alone (the methods found areas): status 0, no warning.
TEST_F(DesignCertificate, AnUncertifiedSearchWritesNoCertificate) {
  OuvrirTrace();
  dim_compteurs().panne_recherche = DIM_PANNE_RECHERCHE::NON_CERTIFIEE;
  EXPECT_EQ(Dimensionner(Tractions({0.5})).code, 0);
  EXPECT_TRUE(Lignes("==> Aires certifiees minimales").empty());
  EXPECT_EQ(Lignes("==> Aires non certifiees minimales : les moindres acceptees par le controle parmi les "
                   "deplacements essayes")
                .size(),
            1u);
  EXPECT_TRUE(Lignes("non optimale").empty());
}

}  // namespace
}  // namespace kvo::design_certificate_test
