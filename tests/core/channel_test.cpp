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

// The file channel keeps its block within the room it took at the start:
// writes that do not fit go out after what is gathered, those larger than
// the block straight to the file. The file holds every write in order,
// whatever their sizes around the block's.
TEST(FileChannel, WritesOfAnySizeReachTheFileInOrder) {
  constexpr std::size_t B = FileChannel::BLOCK;
  const std::size_t tailles[] = {0, 1, 10, B - 12, B - 1, B, B + 1, 3, 2 * B + 7, 5, B / 2, B / 2, B / 2 + 1};
  const auto chemin = std::filesystem::temp_directory_path() / "kvo_file_channel_blocks.txt";
  std::string attendu;
  {
    FileChannel f(chemin);
    ASSERT_TRUE(f.good());
    char lettre = 'a';
    for (const std::size_t taille : tailles) {
      const std::string texte(taille, lettre);
      lettre = lettre == 'z' ? 'a' : static_cast<char>(lettre + 1);
      // Each size as a record end and as a piece of an open record.
      f.line(texte);
      f.put(texte);
      attendu += texte + "\n" + texte;
    }
    f.line("fin");
    attendu += "fin\n";
  }
  std::ifstream in(chemin, std::ios::binary);
  std::stringstream lu;
  lu << in.rdbuf();
  EXPECT_TRUE(lu.str() == attendu) << lu.str().size() << " bytes instead of " << attendu.size();
  std::filesystem::remove(chemin);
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
