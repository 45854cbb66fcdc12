// Records written without trailing blanks, and control characters of the
// text note made blanks.
#include "driver/record_channel.h"

#include <memory>
#include <string>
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

}  // namespace
}  // namespace kvo
