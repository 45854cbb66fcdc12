/*
 * Checks a store of typed terms by passing them through the reader's shared state. A test fills
 * the current term, AND_ECRITURE stores it, and AND_LECTURE or AND_CONSULTER loads a term back
 * into that same state, where the expectations look at it. A refused write overwrites the current
 * term too, so its type and code have to be checked before the next call.
 */
#include "input/term_store.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/stop.h"
#include "input/term_value.h"
#include "reader_fixture.h"

namespace kvo {
namespace {

using testing::ReaderRun;

void nom(const std::string& texte) {
  ReaderState& r = reader();
  r.AND_VAR_TYPE = TYPE_NOM;
  fixer_texte_terme(texte);
}

struct Lu {
  int type;
  std::string texte;
  int entier;
  int curseur;
};

// The consult comes first because the other values are read from the state it leaves. The text is
// copied, so a later consult does not change a result already held.
Lu consulter(int c, int n, int p) {
  AND_CONSULTER(c, n, p);
  return {reader().AND_VAR_TYPE, std::string(texte_terme()), reader().AND_VAR_ENTIER, AND_POSITION_LECTURE(c, n)};
}

TEST(TermStore, ConsultAndReReadCursor) {
  ReaderRun run("");
  for (const char* t : {"A", "B", "C"}) {
    nom(t);
    AND_ECRITURE(CLASSE_LISTE, LISTE_SORTIE);
  }
  EXPECT_EQ(AND_NB_TERMES(CLASSE_LISTE, LISTE_SORTIE), 3);
  // Each step: the position asked for, then the term's text ("" for the end
  // of the FILE) and the cursor after it.
  struct Pas {
    int position;
    const char* texte;
    int curseur;
  };
  // A position above 0 leaves the cursor on the term it names, while 0 takes the term under the
  // cursor and moves on by one: 1 gives A with the cursor at 1, then 0 gives A again with the
  // cursor at 2.
  const auto suivre = [](std::initializer_list<Pas> pas) {
    for (const Pas& p : pas) {
      const Lu l = consulter(1, 1, p.position);
      if (*p.texte == '\0') {
        EXPECT_EQ(l.type, TYPE_FIN_FILE) << p.curseur;
      } else {
        EXPECT_EQ(l.texte, p.texte) << p.curseur;
      }
      EXPECT_EQ(l.curseur, p.curseur);
    }
  };
  suivre({{1, "A", 1}, {0, "A", 2}, {0, "B", 3}});
  AND_RECONSULTER(CLASSE_LISTE, LISTE_SORTIE);
  suivre({{0, "B", 3}, {0, "C", 4}});
  const Lu fin = consulter(1, 1, 0);
  EXPECT_EQ(fin.type, TYPE_FIN_FILE);
  EXPECT_EQ(fin.entier, 101);
  EXPECT_EQ(fin.curseur, 5);
  // Reads at the end still advance the cursor, here to 6, yet -1 then lands on term 3, the last
  // one, and not on 5.
  suivre({{0, "", 6}, {-1, "C", 3}});
  EXPECT_EQ(consulter(1, 1, 0).texte, "C");
  suivre({{4, "", 4}});
  EXPECT_EQ(AND_NB_TERMES(CLASSE_LISTE, LISTE_SORTIE), 3);
}

TEST(TermStore, File1OverflowGivesTheOverflowTermAndStaysFull) {
  ReaderRun run("");
  for (int i = 0; i < 50000; ++i) {
    set_current_integer(i);
    AND_ECRITURE(CLASSE_FILE, 1);
    ASSERT_EQ(reader().AND_VAR_TYPE, TYPE_ENTIER);
  }
  set_current_integer(1);
  // Write 50001 does not fit. The refusal shows in the current term, which becomes the overflow
  // term with code 301.
  AND_ECRITURE(CLASSE_FILE, 1);
  EXPECT_EQ(reader().AND_VAR_TYPE, TYPE_DEPASSEMENT);
  EXPECT_EQ(reader().AND_VAR_ENTIER, 301);
  std::string attendu = " DEPASSEMENT CAPACITE  DANS FILE    SORTIE  ";
  attendu.resize(80, ' ');
  EXPECT_EQ(std::string(texte_terme()), attendu);
  set_current_integer(2);
  AND_ECRITURE(CLASSE_FILE, 1);
  EXPECT_EQ(reader().AND_VAR_TYPE, TYPE_DEPASSEMENT) << "a structure that overflowed refuses until emptied";
}

TEST(TermStore, TextAreaOfFile2TakesNineLongTexts) {
  ReaderRun run("");
  for (int i = 0; i < 9; ++i) {
    nom(std::string(200, 'x'));
    AND_ECRITURE(CLASSE_FILE, 2);
    ASSERT_EQ(reader().AND_VAR_TYPE, TYPE_NOM);
  }
  // Nine texts make 1800 characters and fit; this one would bring the total to 2000.
  nom(std::string(200, 'x'));
  AND_ECRITURE(CLASSE_FILE, 2);
  EXPECT_EQ(reader().AND_VAR_ENTIER, 302);
  EXPECT_EQ(std::string(texte_terme()).substr(0, 44), " DEPASSEMENT CAPACITE  DANS FILE         2  ");
}

TEST(TermStore, RepetitionAndSeriesExpandAtTheHead) {
  ReaderRun run("");
  set_current_integer(3, TYPE_REPETITION);
  AND_ECRITURE(CLASSE_FILE, 2);
  set_current_integer(7);
  AND_ECRITURE(CLASSE_FILE, 2);
  // The pair 3 and 7 counts as the terms it expands to: 7 comes three times, leaving 2, 1 and 0
  // terms.
  for (int attendu_restant : {2, 1, 0}) {
    AND_LECTURE(CLASSE_FILE, 2, 1);
    EXPECT_EQ(reader().AND_VAR_ENTIER, 7);
    EXPECT_EQ(AND_NB_TERMES(CLASSE_FILE, 2), attendu_restant);
  }
  // A series is a count, a first value and a step: 2, 1.5 and 0.5 give three values, one more than
  // the count.
  set_current_integer(2, TYPE_SERIE);
  AND_ECRITURE(CLASSE_FILE, 2);
  set_current_double(1.5);
  AND_ECRITURE(CLASSE_FILE, 2);
  set_current_double(0.5);
  AND_ECRITURE(CLASSE_FILE, 2);
  for (double v : {1.5, 2.0, 2.5}) {
    AND_LECTURE(CLASSE_FILE, 2, 1);
    EXPECT_EQ(reader().AND_VAR_TYPE, TYPE_REEL_D);
    EXPECT_EQ(reader().AND_VAR_REEL_D, v);
    EXPECT_EQ(reader().AND_VAR_LONGUEUR, 0);
  }
  AND_LECTURE(CLASSE_FILE, 2, 1);
  EXPECT_EQ(reader().AND_VAR_TYPE, TYPE_FIN_FILE);
  EXPECT_EQ(reader().AND_VAR_ENTIER, 302);
}

TEST(TermStore, ReReadOfFile1DeliversTheEndTermOnce) {
  ReaderRun run("");
  set_current_integer(4);
  AND_ECRITURE(CLASSE_FILE, 1);
  // With nothing read yet, stepping back makes the next read give the end term; the 4 stays in the
  // file for the read after it.
  AND_RECONSULTER(CLASSE_FILE, 1);
  AND_LECTURE(CLASSE_FILE, 1, 1);
  EXPECT_EQ(reader().AND_VAR_TYPE, TYPE_FIN_FILE);
  EXPECT_EQ(reader().AND_VAR_ENTIER, 301);
  AND_LECTURE(CLASSE_FILE, 1, 1);
  EXPECT_EQ(reader().AND_VAR_ENTIER, 4);
}

TEST(TermStore, IntegerWithoutTextGetsItsTextInSortieOnly) {
  ReaderRun run("");
  set_current_integer(-5);
  AND_ECRITURE(CLASSE_FILE, 1);
  EXPECT_EQ(reader().AND_VAR_LONGUEUR, 0);
  AND_ECRITURE(CLASSE_LISTE, LISTE_SORTIE);
  EXPECT_EQ(std::string(texte_terme()), "-5");
}

TEST(TermStore, ReReadOnASourceOtherThan1StopsWithCode10) {
  ReaderRun run("");
  EXPECT_RUN_STOP(AND_RECONSULTER(CLASSE_SOURCE, 2), EXIT_STOP_CODE_10);
  EXPECT_EQ(run.console(), "erreur anadon _ reconsulter\n");
  EXPECT_EQ(run.error_file(), run.console());
}

}  // namespace
}  // namespace kvo
