// The CISA block read from data: a drawings folder that cannot be written
// fails the block after its characteristics, and the stresses are skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/channel.h"
#include "protocol/protocol_context.h"
#include "report/note_writer.h"
#include "sections/sections_test_support.h"
#include "shear/shear_driver.h"

namespace kvo::testing {
namespace {

const char* const CHARPENTE_IPE =
    "SECT IPE TITR 'Profil en I' CHAR PROFIL TITR 'Charpente' MATE S355\n"
    " POIN NUME 1 Y -0.15 Z 0.25 NUME 2 Y 0 Z 0.25 NUME 3 Y 0.15 Z 0.25\n"
    "  NUME 4 Y -0.15 Z -0.25 NUME 5 Y 0 Z -0.25 NUME 6 Y 0.15 Z -0.25 FIN_POIN\n"
    " PROF NUME 1 ORIG 1 EXTR 2 EPAI 20 NUME 2 ORIG 2 EXTR 3 EPAI 20 NUME 3 ORIG 4 EXTR 5 EPAI 20\n"
    "  NUME 4 ORIG 5 EXTR 6 EPAI 20 NUME 5 ORIG 5 EXTR 2 EPAI 10 FIN_PROF FIN_CHAR FIN_SECT\n";

TEST(CisaBlock, UnwritableDrawingsFailTheBlockAndSkipTheStresses) {
  SectionsRun run(std::string(CHARPENTE_IPE) +
                  "CISA SECT IPE REPE BRUT EFFO 'Tranchant' FY 0 FZ 1 MX 0 FIN_CISA\nFIN_\n");
  register_shear_blocks();
  StringChannel& txt = units().open_string(UNIT_TEXT_NOTE);
  UTL_02_INITIALISER({.unite_txt = UNIT_TEXT_NOTE});
  // The slash at the end matters: the messages checked below show the folder and the file name
  // joined as they stand.
  const std::string absent = (std::filesystem::temp_directory_path() / "kvo_cisa_absent_folder").string() + "/";
  // A folder left on the disc under this name would let the drawings open and the block succeed.
  std::filesystem::remove_all(absent);
  protocol().GLO_CHEMIN_SVG = absent;

  EXPECT_TRUE(run.lire());
  const std::string& err = run.error_file();
  // The first and the tenth drawing are both reported, so one refused file does not stop the
  // drawings after it.
  EXPECT_NE(err.find("      - Impossible d ouvrir le fichier de dessin : " + absent + "IPE1_Epaisseurs_parois.svg\n"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find(absent + "IPE10_FLUX_CISAILLEMENT_Z_D.svg\n"), std::string::npos) << err;
  EXPECT_EQ(err.find("Tau Maximal"), std::string::npos) << err;
  // Close to the web's own area, 0.50 x 0.010 = 0.005, with EPAI taken in millimetres: the
  // characteristics reached the note despite the failed drawings.
  EXPECT_NE(txt.text().find("AZ  : 0.48007E-02"), std::string::npos) << txt.text();
  EXPECT_EQ(txt.text().find("Contrainte tangente maximale"), std::string::npos);
  // The section object is released after the block, its counters kept.
  EXPECT_EQ(shear_context().section->M_NB_PAROIS, 0);
  // Refused drawings count too: the last name checked above carries the number 10.
  EXPECT_EQ(shear_context().compteur_dessins_caracteristiques, 10);
  reset_note_writer();
}

}  // namespace
}  // namespace kvo::testing
