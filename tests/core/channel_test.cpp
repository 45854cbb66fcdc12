#include "core/channel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kvo {
namespace {

TEST(Channel, OpenRecordsContinueTheLine) {
  StringChannel c;
  c.put("Titre");
  EXPECT_TRUE(c.record_open());
  c.put(" : ");
  c.line("fin");
  EXPECT_FALSE(c.record_open());
  c.list({"a", "b ", "c"});
  EXPECT_EQ(c.text(), "Titre : fin\n ab c\n");
}

// A record is handed on in one piece when short and piece by piece when
// long: the text is the same either way, empty pieces included.
TEST(Channel, ShortAndLongRecordsGiveTheSameText) {
  for (const std::size_t taille : {0, 1, 509, 510, 511, 512, 600, 5000}) {
    const std::string texte(taille, 'x');
    StringChannel c;
    c.line(texte);
    c.list({"", texte, "", "y"});
    c.list({});
    c.line();
    EXPECT_EQ(c.text(), texte + "\n " + texte + "y\n \n\n") << taille;
    EXPECT_FALSE(c.record_open());
  }
}

TEST(Units, ClosedUnitsDiscardAndFilesAreWritten) {
  Units table;
  EXPECT_FALSE(table.is_open(8));
  table.unit(8).line("lost");  // a unit that is not open discards
  EXPECT_FALSE(table.unit(8).is_open());

  const auto path = std::filesystem::temp_directory_path() / "kvo_units_test.err";
  ASSERT_TRUE(table.open_file(8, path));
  table.unit(8).list({"Erreur"});
  table.close(8);
  std::ifstream in(path);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), " Erreur\n");
  std::filesystem::remove(path);

  EXPECT_FALSE(table.open_file(9, "/nonexistent-folder/x.txt"));
  EXPECT_FALSE(table.is_open(9));
}

TEST(Units, CapturedConsoleAndReset) {
  Units table;
  StringChannel& out = table.capture_console();
  table.console().line("bonjour");
  EXPECT_EQ(out.text(), "bonjour\n");
  StringChannel& note = table.open_string(9);
  table.unit(9).put("x");
  EXPECT_EQ(note.text(), "x");
  table.reset();
  EXPECT_FALSE(table.is_open(9));
}

}  // namespace
}  // namespace kvo
