#include "input/term_store.h"

#include <gtest/gtest.h>

#include <string>

#include "core/stop.h"
#include "reader_fixture.h"

namespace kvo {
namespace {

using testing::ReaderRun;

void nom(const std::string& texte) {
  ReaderState& r = reader();
  r.AND_VAR_TYPE = TYPE_NOM;
  AND_FIXER_TEXTE_TERME(texte);
}

void entier(int v, int type = TYPE_ENTIER) {
  ReaderState& r = reader();
  r.AND_VAR_TYPE = type;
  r.AND_VAR_ENTIER = v;
  r.AND_VAR_LONGUEUR = 0;
}

void double_(double v) {
  ReaderState& r = reader();
  r.AND_VAR_TYPE = TYPE_REEL_D;
  r.AND_VAR_REEL_D = v;
  r.AND_VAR_LONGUEUR = 0;
}

struct Lu {
  int type;
  std::string texte;
  int entier;
  int curseur;
};

Lu consulter(int c, int n, int p) {
  AND_CONSULTER(c, n, p);
  return {reader().AND_VAR_TYPE, std::string(AND_TEXTE_TERME()), reader().AND_VAR_ENTIER, AND_POSITION_LECTURE(c, n)};
}

TEST(TermStore, ConsultAndReReadCursor) {
  ReaderRun run("");
  for (const char* t : {"A", "B", "C"}) {
    nom(t);
    AND_ECRITURE(CLASSE_LISTE, LISTE_SORTIE);
  }
  EXPECT_EQ(AND_NB_TERMES(CLASSE_LISTE, LISTE_SORTIE), 3);
  Lu l = consulter(1, 1, 1);
  EXPECT_EQ(l.texte, "A");
  EXPECT_EQ(l.curseur, 1);
  l = consulter(1, 1, 0);
  EXPECT_EQ(l.texte, "A");
  EXPECT_EQ(l.curseur, 2);
  l = consulter(1, 1, 0);
  EXPECT_EQ(l.texte, "B");
  EXPECT_EQ(l.curseur, 3);
  AND_RECONSULTER(CLASSE_LISTE, LISTE_SORTIE);
  l = consulter(1, 1, 0);
  EXPECT_EQ(l.texte, "B");
  EXPECT_EQ(l.curseur, 3);
  l = consulter(1, 1, 0);
  EXPECT_EQ(l.texte, "C");
  EXPECT_EQ(l.curseur, 4);
  l = consulter(1, 1, 0);
  EXPECT_EQ(l.type, TYPE_FIN_FILE);
  EXPECT_EQ(l.entier, 101);
  EXPECT_EQ(l.curseur, 5);
  l = consulter(1, 1, 0);
  EXPECT_EQ(l.type, TYPE_FIN_FILE);
  EXPECT_EQ(l.curseur, 6);
  l = consulter(1, 1, -1);
  EXPECT_EQ(l.texte, "C");
  EXPECT_EQ(l.curseur, 3);
  EXPECT_EQ(consulter(1, 1, 0).texte, "C");
  l = consulter(1, 1, 4);
  EXPECT_EQ(l.type, TYPE_FIN_FILE);
  EXPECT_EQ(l.curseur, 4);
  EXPECT_EQ(AND_NB_TERMES(CLASSE_LISTE, LISTE_SORTIE), 3);
}

TEST(TermStore, File1OverflowGivesTheOverflowTermAndStaysFull) {
  ReaderRun run("");
  for (int i = 0; i < 50000; ++i) {
    entier(i);
    AND_ECRITURE(CLASSE_FILE, 1);
    ASSERT_EQ(reader().AND_VAR_TYPE, TYPE_ENTIER);
  }
  entier(1);
  AND_ECRITURE(CLASSE_FILE, 1);
  EXPECT_EQ(reader().AND_VAR_TYPE, TYPE_DEPASSEMENT);
  EXPECT_EQ(reader().AND_VAR_ENTIER, 301);
  std::string attendu = " DEPASSEMENT CAPACITE  DANS FILE    SORTIE  ";
  attendu.resize(80, ' ');
  EXPECT_EQ(std::string(AND_TEXTE_TERME()), attendu);
  entier(2);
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
  nom(std::string(200, 'x'));
  AND_ECRITURE(CLASSE_FILE, 2);
  EXPECT_EQ(reader().AND_VAR_ENTIER, 302);
  EXPECT_EQ(std::string(AND_TEXTE_TERME()).substr(0, 44), " DEPASSEMENT CAPACITE  DANS FILE         2  ");
}

TEST(TermStore, RepetitionAndSeriesExpandAtTheHead) {
  ReaderRun run("");
  entier(3, TYPE_REPETITION);
  AND_ECRITURE(CLASSE_FILE, 2);
  entier(7);
  AND_ECRITURE(CLASSE_FILE, 2);
  for (int attendu_restant : {2, 1, 0}) {
    AND_LECTURE(CLASSE_FILE, 2, 1);
    EXPECT_EQ(reader().AND_VAR_ENTIER, 7);
    EXPECT_EQ(AND_NB_TERMES(CLASSE_FILE, 2), attendu_restant);
  }
  entier(2, TYPE_SERIE);
  AND_ECRITURE(CLASSE_FILE, 2);
  double_(1.5);
  AND_ECRITURE(CLASSE_FILE, 2);
  double_(0.5);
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
  entier(4);
  AND_ECRITURE(CLASSE_FILE, 1);
  AND_RECONSULTER(CLASSE_FILE, 1);
  AND_LECTURE(CLASSE_FILE, 1, 1);
  EXPECT_EQ(reader().AND_VAR_TYPE, TYPE_FIN_FILE);
  EXPECT_EQ(reader().AND_VAR_ENTIER, 301);
  AND_LECTURE(CLASSE_FILE, 1, 1);
  EXPECT_EQ(reader().AND_VAR_ENTIER, 4);
}

TEST(TermStore, IntegerWithoutTextGetsItsTextInSortieOnly) {
  ReaderRun run("");
  entier(-5);
  AND_ECRITURE(CLASSE_FILE, 1);
  EXPECT_EQ(reader().AND_VAR_LONGUEUR, 0);
  AND_ECRITURE(CLASSE_LISTE, LISTE_SORTIE);
  EXPECT_EQ(std::string(AND_TEXTE_TERME()), "-5");
}

TEST(TermStore, ReReadOnASourceOtherThan1StopsWithCode10) {
  ReaderRun run("");
  EXPECT_RUN_STOP(AND_RECONSULTER(CLASSE_SOURCE, 2), EXIT_STOP_CODE_10);
  EXPECT_EQ(run.console(), "erreur anadon _ reconsulter\n");
}

}  // namespace
}  // namespace kvo
