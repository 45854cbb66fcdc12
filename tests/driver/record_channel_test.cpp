// Records written without trailing blanks, and control characters of the
// text note made blanks.
#include "driver/record_channel.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace kvo {
namespace {

struct Ecriture {
  bool fin_de_ligne;  // line() rather than put()
  std::string texte;
};

struct CasEnregistrement {
  std::string nom;
  bool controles_en_blancs;
  std::vector<Ecriture> ecritures;
  std::string attendu;
};

std::string ecrire(const CasEnregistrement& c) {
  auto cible = std::make_unique<StringChannel>();
  const StringChannel& texte = *cible;
  RecordChannel canal(std::move(cible), c.controles_en_blancs);
  for (const Ecriture& e : c.ecritures) {
    if (e.fin_de_ligne) {
      canal.line(e.texte);
    } else {
      canal.put(e.texte);
    }
  }
  return texte.text();
}

TEST(RecordChannel, WritesRecordsWithoutTrailingBlanks) {
  const std::vector<CasEnregistrement> cas = {
      {"padding dropped", false, {{true, "abc   "}, {true, "   "}, {true, " d"}}, "abc\n\n d\n"},
      {"blanks inside a record kept across writes",
       false,
       {{false, "a  "}, {false, "  "}, {true, "b "}},
       "a    b\n"},
      {"a record left open keeps its blanks back", false, {{false, "a   "}}, "a"},
      {"control characters kept on the console", false, {{true, "a\x1b[31m"}}, "a\x1b[31m\n"},
      {"control characters become blanks in the text note",
       true,
       {{true, "a\x1b[31mb\x07\x7f\rc\td"}},
       "a [31mb   c\td\n"},
      {"a trailing control character goes with the blanks",
       true,
       {{true, "titre\x1b "}},
       "titre\n"},
      {"the page break on a line of its own stays",
       true,
       {{true, "x"}, {true, "\f"}, {true, "y"}},
       "x\n\f\ny\n"},
      {"a page break put alone stays", true, {{false, "\f"}, {true, ""}}, "\f\n"},
      {"a page break inside a text is a blank", true, {{true, "a\fb"}}, "a b\n"},
      {"a page break before a text is a blank", true, {{true, "\fa"}}, " a\n"},
  };
  for (const CasEnregistrement& c : cas) EXPECT_EQ(ecrire(c), c.attendu) << c.nom;
}


TEST(RecordChannel, PageBreaksAloneOrInsideAWrite) {
  const std::vector<CasEnregistrement> cas = {
      {"a page break put alone drops the blanks kept back",
       true,
       {{false, "a  "}, {false, "\f"}, {true, "b"}},
       "a\fb\n"},
      {"a page break alone starts the record of the text after it",
       true,
       {{false, "\f"}, {true, "a  "}},
       "\fa\n"},
      {"a page break after blanks in the same write is a blank", true, {{true, " \f"}}, "\n"},
      {"a page break and a line end inside a longer write are a blank and a line end",
       true,
       {{true, "x\f\ny"}},
       "x\ny\n"},
      {"a page break is kept as it is on the console", false, {{true, "a\fb"}, {true, "\f"}}, "a\fb\n\f\n"},
  };
  for (const CasEnregistrement& c : cas) EXPECT_EQ(ecrire(c), c.attendu) << c.nom;
}

TEST(RecordChannel, WritesComeOutWholeOrRebuilt) {
  const std::vector<CasEnregistrement> cas = {
      {"blanks inside a record stay", true, {{true, "a b  c"}}, "a b  c\n"},
      {"blanks kept back go before the next characters", true, {{false, "a "}, {true, "b"}}, "a b\n"},
      {"blanks kept back are dropped at the record end", true, {{false, "a "}, {true, ""}}, "a\n"},
      {"blanks at the start of a write stay", true, {{true, "  a"}}, "  a\n"},
      {"a control character between blanks becomes one more", true, {{true, "a \x1b b"}}, "a   b\n"},
      {"blanks before each record end of one write are dropped",
       true,
       {{false, "a  \nb \n  \nc  "}, {true, "d"}},
       "a\nb\n\nc  d\n"},
      {"an empty put writes nothing", true, {{false, ""}, {false, "   "}, {true, "x"}}, "   x\n"},
  };
  for (const CasEnregistrement& c : cas) EXPECT_EQ(ecrire(c), c.attendu) << c.nom;
}

// The rules one character at a time, as each write reaches the channel (a
// line of 512 characters or more arrives as the text then its line end).
std::string modele(const std::vector<Ecriture>& ecritures, bool controles_en_blancs) {
  std::string sortie;
  std::size_t blancs = 0;
  const auto recevoir = [&](std::string_view morceau) {
    if (controles_en_blancs && (morceau == "\f" || morceau == "\f\n")) {
      blancs = 0;
      sortie += morceau;
      return;
    }
    for (char c : morceau) {
      const auto u = static_cast<unsigned char>(c);
      const bool controle = (u < 0x20 && c != '\t' && c != '\n') || u == 0x7F;
      if (c == ' ' || (controles_en_blancs && controle)) {
        ++blancs;
      } else if (c == '\n') {
        blancs = 0;
        sortie += c;
      } else {
        sortie.append(blancs, ' ');
        blancs = 0;
        sortie += c;
      }
    }
  };
  for (const Ecriture& e : ecritures) {
    if (!e.fin_de_ligne) {
      recevoir(e.texte);
    } else if (e.texte.size() < 512) {
      recevoir(e.texte + "\n");
    } else {
      recevoir(e.texte);
      recevoir("\n");
    }
  }
  return sortie;
}

TEST(RecordChannel, AnyWritesFollowTheRulesOfOneCharacterAtATime) {
  const std::vector<std::string> morceaux = {"a", "\xc3\xa9", " ", "  ", "\n", "\f", "\t", "\x1b", "\x7f", "\r", "xyz"};
  std::mt19937 aleas(20261213);
  for (int essai = 0; essai < 400; ++essai) {
    CasEnregistrement c{"", essai % 2 == 0, {}, ""};
    const int nombre = 1 + static_cast<int>(aleas() % 6);
    for (int k = 0; k < nombre; ++k) {
      Ecriture e{aleas() % 2 == 0, ""};
      const std::size_t taille = aleas() % 10 == 0 ? 600 : aleas() % 12;
      while (e.texte.size() < taille) e.texte += morceaux[aleas() % morceaux.size()];
      if (aleas() % 8 == 0) e.texte = aleas() % 2 == 0 ? "\f" : "";
      c.ecritures.push_back(e);
    }
    EXPECT_EQ(ecrire(c), modele(c.ecritures, c.controles_en_blancs)) << "essai " << essai;
  }
}

// One byte at every place of the eight-byte words looked at together: a
// control character becomes a blank, tab, line end and the bytes of an
// accented letter stay.
TEST(RecordChannel, AControlCharacterAnywhereInALongWrite) {
  struct Octet {
    char c;
    std::string devient;
  };
  const std::vector<Octet> octets = {{'\x01', " "}, {'\x1f', " "}, {'\x7f', " "}, {'\x0c', " "},
                                     {'\t', "\t"},  {'\n', "\n"},  {' ', " "},    {'\xc3', "\xc3"}};
  for (std::size_t place = 0; place < 20; ++place) {
    for (const Octet& o : octets) {
      const std::string avant(place, 'a');
      const CasEnregistrement c{"", true, {{true, avant + o.c + "b"}}, ""};
      EXPECT_EQ(ecrire(c), avant + o.devient + "b\n") << place << " " << static_cast<int>(o.c);
    }
  }
}

std::string contenu(const std::filesystem::path& chemin) {
  std::ifstream in(chemin, std::ios::binary);
  std::stringstream texte;
  texte << in.rdbuf();
  return texte.str();
}

// The text note's channel over its file: what is written is held until the
// channel is flushed or closed, and nothing of it is lost then, whatever
// the size of what was written next to the file's blocks.
TEST(RecordChannel, OverAFileEveryByteReachesItAtTheClose) {
  const auto chemin = std::filesystem::temp_directory_path() / "kvo_record_channel_test.txt";
  for (const std::size_t taille :
       {std::size_t{0}, std::size_t{1}, FileChannel::BLOCK - 2, FileChannel::BLOCK - 1, FileChannel::BLOCK,
        FileChannel::BLOCK + 1, 2 * FileChannel::BLOCK + 5}) {
    Units table;
    auto fichier = std::make_unique<FileChannel>(chemin);
    ASSERT_TRUE(fichier->good());
    table.attach(UNIT_TEXT_NOTE, std::make_unique<RecordChannel>(std::move(fichier), true));
    // Records of 99 characters and their line ends, then the rest in one
    // record, then a record left open with blanks kept back.
    std::string attendu;
    const std::string ligne(99, 'L');
    while (attendu.size() + 100 <= taille) {
      table.unit(UNIT_TEXT_NOTE).line(ligne + "   ");
      attendu += ligne + "\n";
    }
    const std::string reste(taille - attendu.size(), 'r');
    table.unit(UNIT_TEXT_NOTE).put(reste);
    table.unit(UNIT_TEXT_NOTE).put("   ");
    attendu += reste;
    ASSERT_EQ(attendu.size(), taille);
    if (taille < FileChannel::BLOCK) {
      EXPECT_EQ(contenu(chemin), "") << taille;  // still held
    }
    // A stop ends the run through the closing of every unit.
    table.close_all();
    EXPECT_EQ(contenu(chemin), attendu) << taille;
  }
  std::filesystem::remove(chemin);
}

}  // namespace
}  // namespace kvo
