// The run's register of drawing file names.
#include "report/drawing_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/run_context.h"

namespace kvo {
namespace {

class DrawingFiles : public ::testing::Test {
 protected:
  void SetUp() override { reset_all(); }
  void TearDown() override { reset_all(); }
};

TEST_F(DrawingFiles, ANameAlreadyWrittenGetsTheNextRankBeforeItsExtension) {
  struct Cas {
    std::string demande, attendu;
  };
  const std::vector<Cas> cas = {
      {"S113_Aires_sectorielles_principales.svg", "S113_Aires_sectorielles_principales.svg"},
      {"S113_Aires_sectorielles_principales.svg", "S113_Aires_sectorielles_principales_2.svg"},
      {"S113_Aires_sectorielles_principales.svg", "S113_Aires_sectorielles_principales_3.svg"},
      // Another name, and a wide drawing of the same stem, are new.
      {"S114_Aires_sectorielles_principales_D.svg", "S114_Aires_sectorielles_principales_D.svg"},
      {"S111_Tau Maximal.svg", "S111_Tau Maximal.svg"},
      // A rank already taken by its own name is skipped.
      {"S113_Aires_sectorielles_principales_4.svg", "S113_Aires_sectorielles_principales_4.svg"},
      {"S113_Aires_sectorielles_principales.svg", "S113_Aires_sectorielles_principales_5.svg"},
      // Without the extension the rank goes at the end.
      {"LOI", "LOI"},
      {"LOI", "LOI_2"},
      // The comparison is exact: case counts.
      {"s113_aires_sectorielles_principales.svg", "s113_aires_sectorielles_principales.svg"},
  };
  for (const Cas& c : cas) EXPECT_EQ(KVO_NOM_FICHIER_DESSIN(c.demande), c.attendu) << c.demande;
}

TEST_F(DrawingFiles, ANewRunForgetsTheNames) {
  EXPECT_EQ(KVO_NOM_FICHIER_DESSIN("S11_Epaisseurs_parois.svg"), "S11_Epaisseurs_parois.svg");
  reset_all();
  EXPECT_EQ(KVO_NOM_FICHIER_DESSIN("S11_Epaisseurs_parois.svg"), "S11_Epaisseurs_parois.svg");
}

}  // namespace
}  // namespace kvo
