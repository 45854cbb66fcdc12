/*
 * Checks the readers of a text list of modules, which count its lines, give the number at a rank
 * and look up two file extensions, and then the texts for error codes. Tests write the list
 * through the folder fixture and call the readers through small helpers. The helpers fill their
 * outputs beforehand with values that no valid list here gives, so an output left alone can be
 * recognised. The captured run holds the console, where a missing list is reported.
 */
#include "library/module_list.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "folder_fixture.h"
#include "support/capture.h"

namespace kvo {
namespace {

constexpr const char* kList = "../exe/UTL_Liste_Module.txt";
const std::string kMissing = " ==> Liste des modules introuvable.\n";

class ModuleListTest : public testing::FolderTest {
 protected:
  void write_list(const std::string& contents) { write(kList, contents); }
  static std::string ndc(std::int32_t numero) {
    std::string e(60, '?');
    UTL_00_LIRE_EXTENSION_NDC_MODULE(numero, e);
    return e;
  }
  static std::string err(std::int32_t numero) {
    std::string e(60, '?');
    UTL_00_LIRE_EXTENSION_ERR_MODULE(numero, e);
    return e;
  }
  static std::int32_t count() {
    std::int32_t n = -1;
    UTL_00_NOMBRE_MODULE(n);
    return n;
  }
  static std::int32_t number(std::int32_t rang) {
    std::int32_t n = 999;
    UTL_00_NUMERO_MODULE(rang, n);
    return n;
  }
  // Expected extensions are brought to the 60 characters that the readers write.
  static std::string ext(const std::string& e) { return text::fixed(e, 60); }

  kvo::testing::CapturedRun run_;
};

// Two comment lines, one of them indented, an empty line and a line of blanks are not counted,
// which leaves two modules. The text between asterisks is the first extension, the one between
// ampersands the second.
const std::string kTwoModules =
    "# Liste des modules\n"
    "   # commentaire decale\n"
    "\n"
    "      \n"
    "10 \"Module A\" *_c* &_e&\n"
    "20 \"Module B\" *_d* &_f&\n";

TEST_F(ModuleListTest, CountsAndRanks) {
  write_list(kTwoModules);
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(number(1), 10);
  EXPECT_EQ(number(2), 20);
  // A rank outside 1 to the count gives -100, without any message.
  EXPECT_EQ(number(3), -100);
  EXPECT_EQ(number(0), -100);
  EXPECT_EQ(number(-1), -100);
  EXPECT_EQ(run_.console(), "");
}

TEST_F(ModuleListTest, ExtensionOfTheSmallestNumberNotBelow) {
  write_list(kTwoModules);
  struct Case {
    std::int32_t numero;
    std::string ndc, err;
  };
  // For 15 the smallest number not below it is 20. Nothing reaches 25, so the extensions of module
  // 10 are given. The value -100, also the answer for a bad rank, gives blank text.
  const Case cases[] = {{20, "_d", "_f"}, {15, "_d", "_f"}, {5, "_c", "_e"}, {10, "_c", "_e"},
                        {25, "_c", "_e"}, {-100, "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(ndc(c.numero), ext(c.ndc)) << c.numero;
    EXPECT_EQ(err(c.numero), ext(c.err)) << c.numero;
  }
}

TEST_F(ModuleListTest, OnlyTheFirstSixtyCharactersOfTheCallersTextAreWritten) {
  write_list(kTwoModules);
  std::string e(70, 'x');
  UTL_00_LIRE_EXTENSION_NDC_MODULE(20, e);
  EXPECT_EQ(e, ext("_d") + std::string(10, 'x'));
}

TEST_F(ModuleListTest, FieldsOfModuleLines) {
  write_list(
      "7 \"Premier\" *_a*\n"
      "7 \"Double\" *_b*\n"
      "\"Sans numero\" *_z*\n"
      "Sans guillemet *_y*\n"
      "12345 \"Long\" *x*y*\n"
      "xy \"Pas un nombre\"\n"
      "-3 \"Negatif\" *un seul\n"
      "40 \"Longue\" *" + std::string(70, 'L') + "*\n");
  EXPECT_EQ(count(), 8);
  // The number is read from the first four characters, so 12345 becomes 1234. Lines without a
  // number, without a quote or with letters in its place give 0 and still count as modules.
  const std::int32_t numbers[] = {7, 7, 0, 0, 1234, 0, -3, 40};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(number(k + 1), numbers[k]) << k + 1;
  EXPECT_EQ(ndc(7), ext("_a"));     // the first of two equal numbers
  EXPECT_EQ(ndc(0), ext("_z"));     // number 0: the first line without number
  EXPECT_EQ(ndc(1234), ext("x*y")); // first and last "*"
  EXPECT_EQ(ndc(-3), ext(""));      // a single "*"
  // The 70 letters are cut to 60.
  EXPECT_EQ(ndc(40), std::string(60, 'L'));
}

TEST_F(ModuleListTest, LineWidthsAndTheFirstHundredLines) {
  // 350 blanks then a module: a module line in 400 characters, blank in 300.
  write_list(std::string(350, ' ') + "10 \"A\" *_c*\n");
  // The count and the rank see no module here, while the extension lookup reads wider lines and
  // finds it.
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(number(1), -100);
  EXPECT_EQ(ndc(10), ext("_c"));

  std::string many;
  for (int k = 0; k < 100; ++k) many += "# commentaire\n";
  write_list(many + "10 \"A\" *_c*\n");
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(ndc(10), ext(""));

  // A tab is not a blank: the line is a module line.
  write_list("\t# pas un commentaire\n");
  EXPECT_EQ(count(), 1);
}

TEST_F(ModuleListTest, MissingListLeavesOutputsAsTheyWere) {
  EXPECT_EQ(ndc(10), std::string(60, '?'));
  EXPECT_EQ(err(10), std::string(60, '?'));
  EXPECT_EQ(count(), -1);
  EXPECT_EQ(number(1), 999);
  // One message for each of the four calls above.
  EXPECT_EQ(run_.console(), kMissing + kMissing + kMissing + kMissing);
}

TEST(ModuleErrorText, KnownAndUncataloguedCodes) {
  struct Case {
    std::int32_t code;
    std::string text;
  };
  // A code is looked up as a whole: 1000230 is not in the list although 1000330 is. The smallest
  // 32-bit integer must print with its sign and all its digits.
  const Case cases[] = {
      {0, "Aucune erreur detectee"},
      {1000010, "Erreur d'Allocation dans le module principal :"},
      {1000020, "Erreur d'Ouverture de fichier dans le module principal :"},
      {1000110, "Erreur d'Allocation dans le module 00 :"},
      {1000120, "Erreur d'Ouverture de fichier dans le module 00 :"},
      {1000210, "Erreur d'Allocation dans le module 01 :"},
      {1000220, "Erreur d'Ouverture de fichier dans le module 01 :"},
      {1000310, "Erreur d'Allocation dans le module 02 :"},
      {1000320, "Erreur d'Ouverture de fichier dans le module 02 :"},
      {1000330, "Erreur dans l execution du batch tex2pdf :"},
      {42, "Erreur non cataloguee : 42"},
      {-7, "Erreur non cataloguee : -7"},
      {1000230, "Erreur non cataloguee : 1000230"},
      {INT32_MIN, "Erreur non cataloguee : -2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(UTL_00_ERR_MESSAGE(c.code), text::fixed(c.text, 80)) << c.code;
}

}  // namespace
}  // namespace kvo
