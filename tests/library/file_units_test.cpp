/*
 * Checks the calls that find, open and close numbered file units, and the lookup of a key's value
 * in an open file. The open and close helpers turn the output code of each call into a return
 * value, while run_ captures the reports written on failure. Units live in two tables: core's,
 * reached through units(), and another that holds files opened for reading, so UTI_UNITE_OUVERTE
 * is the test that sees both. Relative names resolve in the test's own folder.
 */
#include "library/file_units.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "core/channel.h"
#include "core/format.h"
#include "core/text.h"
#include "folder_fixture.h"
#include "support/capture.h"

namespace kvo {
namespace {

class FileUnitsTest : public testing::FolderTest {
 protected:
  // Opens units first..last in core's unit table, in memory.
  static void open_core_units(int first, int last) {
    for (int u = first; u <= last; ++u) units().open_string(u);
  }
  static std::int32_t open(std::int32_t unit, std::string_view name, std::string_view status,
                           std::string_view access = "SEQUENTIAL", std::string_view form = "FORMATTED",
                           std::int32_t length = 0) {
    // Starts at -1, which is neither success (0) nor failure (1), so a call that left the code
    // unset would show.
    std::int32_t code = -1;
    UTI_OUVRIR_FICHIER(unit, name, status, access, form, length, code);
    return code;
  }
  // With check at 0, closing a unit that is not open passes silently with 0; with 1 it is reported
  // and gives 20.
  static std::int32_t close(std::int32_t unit, std::int32_t check) {
    std::int32_t code = -1;
    UTI_FERMER_FICHIER(unit, check, code);
    return code;
  }
  // The ten lines of a failed opening.
  static std::string ten_lines(std::int32_t unit, std::string_view name, std::string_view form,
                               std::string_view access, std::string_view status, std::int32_t length,
                               std::int32_t code) {
    // The name is printed as it was passed, trailing blanks included. The code here is the
    // detailed one, such as ENOENT or 20, whereas the opening itself returns just 1.
    return "  \n"
           "  ERREUR SUR OUVERTURE DE FICHIER :\n"
           "    \n"
           "     - UNITE LOGIQUE           : " + fmt::list_int(unit) + "\n" +
           "     - NOM DE FICHIER          : " + std::string(name) + "\n" +
           "     - FORMAT                  : " + std::string(form) + "\n" +
           "     - TYPE D ACCES            : " + std::string(access) + "\n" +
           "     - STATUT                  : " + std::string(status) + "\n" +
           "     - LONGUEUR ENREGISTREMENT : " + fmt::list_int(length) + "\n" +
           "     - CODE    ERREUR          : " + fmt::list_int(code) + "\n";
  }

  // The fixture is built anew for each test, so a console starts empty; within one test it
  // accumulates.
  kvo::testing::CapturedRun run_;
};

TEST_F(FileUnitsTest, FreeUnitSkipsUnitsOpenInCoresTable) {
  open_core_units(1, 9);
  std::int32_t unit = -1;
  UTI_RECHERCHE_UNITE_LIBRE(unit);
  EXPECT_EQ(unit, 10);
  open_core_units(10, 99);
  UTI_RECHERCHE_UNITE_LIBRE(unit);
  // With units 1 to 99 taken there is nothing left to offer, and 0 says so.
  EXPECT_EQ(unit, 0);
}

TEST_F(FileUnitsTest, SeveralFreeUnits) {
  std::vector<std::int32_t> found(3, -1);
  UTI_RECHERCHE_UNITES_LIBRES(found, 3, 97);
  EXPECT_EQ(found, (std::vector<std::int32_t>{97, 98, 99}));
  units().open_string(98);
  UTI_RECHERCHE_UNITES_LIBRES(found, 3, 97);
  // The search passes over 98, and the places it cannot fill get 0.
  EXPECT_EQ(found, (std::vector<std::int32_t>{97, 99, 0}));
  // Above 99 the search does not go on upwards: the starting unit is offered if it is free, and
  // the other places are 0.
  UTI_RECHERCHE_UNITES_LIBRES(found, 3, 120);
  EXPECT_EQ(found, (std::vector<std::int32_t>{120, 0, 0}));
  units().open_string(120);
  UTI_RECHERCHE_UNITES_LIBRES(found, 3, 120);
  EXPECT_EQ(found, (std::vector<std::int32_t>{0, 0, 0}));
  // N larger than the array: only the array is written.
  std::vector<std::int32_t> two(2, -1);
  UTI_RECHERCHE_UNITES_LIBRES(two, 5, 1);
  EXPECT_EQ(two, (std::vector<std::int32_t>{1, 2}));
}

TEST_F(FileUnitsTest, OpeningOnAMissingFileWritesTheTenLines) {
  EXPECT_EQ(open(20, "absent.txt", "OLD"), 1);
  EXPECT_EQ(run_.console(), ten_lines(20, "absent.txt", "FORMATTED", "SEQUENTIAL", "OLD", 0, ENOENT));
  EXPECT_FALSE(UTI_UNITE_OUVERTE(20));
}

TEST_F(FileUnitsTest, OpeningAnOpenUnit) {
  units().open_string(30);
  // On a unit already open, asking for the default file with UNKNOWN is accepted and changes
  // nothing on the console. Giving a file name with REPLACE is refused with code 20 and one extra
  // line ahead of the ten.
  EXPECT_EQ(open(30, "-PRECONNECTE", "UNKNOWN"), 0);
  EXPECT_EQ(run_.console(), "");
  EXPECT_EQ(open(30, "donnees.txt  ", "REPLACE"), 1);
  EXPECT_EQ(run_.console(), "  \n"
                            "  ERREUR SUR OUVERTURE DE FICHIER :\n"
                            "    \n"
                            "    - UNITE  LOGIQUE " + fmt::list_int(30) + " DEJA OUVERTE\n" +
                                ten_lines(30, "donnees.txt  ", "FORMATTED", "SEQUENTIAL", "REPLACE", 0, 20));
}

TEST_F(FileUnitsTest, RecordLengthGoesWithDirectAccessOnly) {
  EXPECT_EQ(open(40, "direct.bin", "REPLACE", "DIRECT", "UNFORMATTED", 80), 0);
  EXPECT_EQ(close(40, 1), 0);
  EXPECT_EQ(open(41, "sequentiel.txt", "REPLACE", "SEQUENTIAL", "FORMATTED", 0), 0);
  EXPECT_EQ(run_.console(), "");
  // Written in lower case, the access is not the word DIRECT: no record
  // length goes with it, and direct access without one fails.
  EXPECT_EQ(open(42, "direct2.bin", "REPLACE", "direct", "UNFORMATTED", 80), 1);
  EXPECT_EQ(run_.console(), ten_lines(42, "direct2.bin", "UNFORMATTED", "direct", "REPLACE", 80, EINVAL));
}

TEST_F(FileUnitsTest, OpenStatusesOfTheSystem) {
  write("existant.txt", "x\n");
  EXPECT_EQ(open(50, "existant.txt", "NEW"), 1);
  EXPECT_NE(run_.console().find("CODE    ERREUR          : " + fmt::list_int(EEXIST)), std::string::npos);
  // The refused NEW left unit 50 closed, so the same number can be used again at once.
  EXPECT_EQ(open(50, "existant.txt", "OLD"), 0);
  EXPECT_TRUE(UTI_UNITE_OUVERTE(50));
  EXPECT_EQ(open(51, "nouveau.txt", "NEW"), 0);
  units().unit(51).line("ecrit");
  EXPECT_EQ(close(51, 1), 0);
  // APPEND places the writing after the existing text, so the file ends up with both lines. Unit
  // 51 is closed first, so its line is in the file by then.
  EXPECT_EQ(open(52, "nouveau.txt", "OLD", "APPEND"), 0);
  units().unit(52).line("ajoute");
  EXPECT_EQ(close(52, 1), 0);
  std::ifstream f("nouveau.txt");
  std::string a, b;
  std::getline(f, a);
  std::getline(f, b);
  EXPECT_EQ(a, "ecrit");
  EXPECT_EQ(b, "ajoute");
  // A status that is not a known word is refused, and so is a directory given as the file.
  EXPECT_EQ(open(53, "x.txt", "PERDU"), 1);
  EXPECT_EQ(open(54, ".", "OLD"), 1);
}

TEST_F(FileUnitsTest, DefaultFileAndScratch) {
  // Without a name, the file is called after its unit, fort.60 for unit 60. SCRATCH goes with the
  // default name alone; with a name of its own, as for unit 62, it is refused.
  EXPECT_EQ(open(60, "-PRECONNECTE", "REPLACE"), 0);
  units().unit(60).line("defaut");
  EXPECT_EQ(close(60, 1), 0);
  EXPECT_TRUE(std::filesystem::exists("fort.60"));
  EXPECT_EQ(open(61, "-PRECONNECTE", "SCRATCH"), 0);
  EXPECT_TRUE(UTI_UNITE_OUVERTE(61));
  EXPECT_EQ(close(61, 1), 0);
  EXPECT_FALSE(UTI_UNITE_OUVERTE(61));
  EXPECT_EQ(open(62, "nomme.tmp", "SCRATCH"), 1);
}

TEST_F(FileUnitsTest, ClosingAClosedUnit) {
  EXPECT_EQ(close(70, 0), 0);
  EXPECT_EQ(run_.console(), "");
  EXPECT_EQ(close(70, 1), 20);
  EXPECT_EQ(run_.console(), "    \n"
                            "  FERMETURE FICHIER IMPOSSIBLE :\n"
                            "    \n"
                            "     - UNITE LOGIQUE\t      : " + fmt::list_int(70) + "\n" +
                                "     - CODE    ERREUR\t      : " + fmt::list_int(20) + "\n");
}

TEST_F(FileUnitsTest, ClosingUnitsOfBothTables) {
  units().open_string(80);
  EXPECT_EQ(close(80, 1), 0);
  EXPECT_FALSE(UTI_UNITE_OUVERTE(80));
  write("lu.txt", "a b\n");
  EXPECT_EQ(open(81, "lu.txt", "OLD"), 0);
  // An existing file opened with OLD for sequential access is not entered in core's table, though
  // the unit counts as open. Closing has to look in both tables, and it leaves the file on disk.
  EXPECT_FALSE(units().is_open(81));
  EXPECT_TRUE(UTI_UNITE_OUVERTE(81));
  EXPECT_EQ(close(81, 1), 0);
  EXPECT_FALSE(UTI_UNITE_OUVERTE(81));
  EXPECT_TRUE(std::filesystem::exists("lu.txt"));
}

class KeyValueTest : public FileUnitsTest {
 protected:
  // Unit 90 must be open on the key file before this is called. The length of value on entry fixes
  // how many characters come back, padded with blanks or cut.
  std::int32_t read(std::string_view key, std::string& value) {
    std::int32_t code = -1;
    UTI_LECTURE_FICHIER_COMMUNICATION_CHAINE(90, key, value, code);
    return code;
  }
};

TEST_F(KeyValueTest, KeysValuesAndTheLastValueRead) {
  write("cles.txt", "ALPHA 12\nBETA 'deux mots'\n");
  ASSERT_EQ(open(90, "cles.txt", "OLD"), 0);
  std::string value(20, 'x');
  EXPECT_EQ(read("BETA", value), 0);
  EXPECT_EQ(value, "deux mots           ");
  // ALPHA stands before BETA in the file and is still found after it, so a search does not depend
  // on where the last one ended.
  EXPECT_EQ(read("ALPHA", value), 0);
  EXPECT_EQ(value, "12                  ");
  EXPECT_EQ(read("GAMMA", value), 1);
  // A key that is not found gives code 1 but still changes value: it receives the last value
  // passed over in the file, here BETA's. Callers must test the code before using it.
  EXPECT_EQ(value, "deux mots           ");
  EXPECT_EQ(read("BETA    ", value), 0);
  EXPECT_EQ(value, "deux mots           ");
  // Blanks after a key do not count, but the case of its letters does.
  EXPECT_EQ(read("beta", value), 1);
  std::string short_value(4, ' ');
  EXPECT_EQ(read("BETA", short_value), 0);
  EXPECT_EQ(short_value, "deux");
  EXPECT_EQ(run_.console(), "");
}

TEST_F(KeyValueTest, FreeFormatValues) {
  // Each entry tries one rule: blank lines are skipped, a comma or blanks separate key and value,
  // a value may stand on the next line, quotes protect commas, and what follows the first value is
  // ignored.
  write("cles.txt",
        "\n"
        "UN,\"a, b\" reste ignore\n"
        "DEUX\n"
        "   'valeur suivante'\n"
        "TROIS , 'l''apostrophe'\n"
        "QUATRE 4 5 6\n"
        "CINQ\n");
  ASSERT_EQ(open(90, "cles.txt", "OLD"), 0);
  std::string value(20, ' ');
  EXPECT_EQ(read("UN", value), 0);
  EXPECT_EQ(value, text::fixed("a, b", 20));
  EXPECT_EQ(read("DEUX", value), 0);
  EXPECT_EQ(value, text::fixed("valeur suivante", 20));
  EXPECT_EQ(read("TROIS", value), 0);
  EXPECT_EQ(value, text::fixed("l'apostrophe", 20));
  EXPECT_EQ(read("QUATRE", value), 0);
  EXPECT_EQ(value, text::fixed("4", 20));
  // A key whose value is missing at the end of the file is not found.
  EXPECT_EQ(read("CINQ", value), 1);
}

TEST_F(KeyValueTest, EmptyFileAndUnitNotOpenForReading) {
  write("vide.txt", "");
  ASSERT_EQ(open(90, "vide.txt", "OLD"), 0);
  std::string value(5, 'x');
  EXPECT_EQ(read("ALPHA", value), 1);
  // No value was passed over in an empty file, so the x characters are replaced by blanks.
  EXPECT_EQ(value, "     ");
  std::int32_t code = -1;
  UTI_LECTURE_FICHIER_COMMUNICATION_CHAINE(91, "ALPHA", value, code);
  EXPECT_EQ(code, 20);
  // Unit 92 is open, but in core's table and not for reading, so it gets the same code 20 as unit
  // 91, which was not opened.
  units().open_string(92);
  UTI_LECTURE_FICHIER_COMMUNICATION_CHAINE(92, "ALPHA", value, code);
  EXPECT_EQ(code, 20);
}

}  // namespace
}  // namespace kvo
