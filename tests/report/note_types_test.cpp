#include "report/note_types.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/stop.h"
#include "core/text.h"
#include "support/capture.h"

namespace kvo {
namespace {

TEST(SummaryStore, CountsThroughItsLife) {
  StockSommaire store;
  std::int32_t nb = -1;
  UTL_01_GET_SOMMAIRE(store, &nb);
  EXPECT_EQ(nb, 0);
  UTL_01_INI_SOMMAIRE(store);
  UTL_01_GET_SOMMAIRE(store, &nb);
  EXPECT_EQ(nb, 1);
  EXPECT_TRUE(store.PREMIER_TITRE_SOMMAIRE);
  ASSERT_TRUE(store.TAB_NUMERO_SOMMAIRE.has_value());
  EXPECT_EQ((*store.TAB_HIERARCHIE_SOMMAIRE)(1, 1), 0);
}

TEST(SummaryStore, WritesActInOrder) {
  StockSommaire store;
  UTL_01_INI_SOMMAIRE(store);
  // The flag alone changes nothing else.
  UTL_01_SET_SOMMAIRE(store, {.premier_titre = false});
  EXPECT_EQ(store.NB_TITRE_SOMMAIRE, 1);
  EXPECT_TRUE(store.TAB_LIB_SOMMAIRE.has_value());
  // One count alone keeps the tables.
  UTL_01_SET_SOMMAIRE(store, {.nb_titre = 1});
  EXPECT_TRUE(store.TAB_HIERARCHIE_SOMMAIRE.has_value());
  // Both counts drop the tables not given; labels are cut or padded to 300.
  UTL_01_SET_SOMMAIRE(store, {.nb_titre = 2,
                              .hierarchie = Grid<std::int32_t>(1, 2, -1),
                              .libelles = std::vector<std::string>{std::string(350, 'a'), "b"},
                              .nb_niveau = 1});
  EXPECT_FALSE(store.TAB_NUMERO_SOMMAIRE.has_value());
  std::vector<std::string> labels(2);
  UTL_01_GET_SOMMAIRE(store, nullptr, nullptr, &labels);
  EXPECT_EQ(labels[0], std::string(300, 'a'));
  EXPECT_EQ(labels[1], text::fixed("b", 300));
  // A smaller out-table gets its own shape only.
  Grid<std::int32_t> one(1, 1, 5);
  UTL_01_GET_SOMMAIRE(store, nullptr, &one);
  EXPECT_EQ(one(1, 1), -1);
}

TEST(SummaryStore, ReadingAnAbsentTableStops) {
  testing::CapturedRun run;
  StockSommaire store;
  Grid<std::string> numbers(1, 1);
  EXPECT_RUN_STOP(UTL_01_GET_SOMMAIRE(store, nullptr, nullptr, nullptr, nullptr, nullptr, &numbers), EXIT_ABNORMAL);
  EXPECT_EQ(run.console(),
            " ERREUR PROGRAMMATION UTL_01_GET_SOMMAIRE : table des numeros absente ou trop petite\n");
}

// Labels kept in the temporary file come back whole and in order, those
// still waiting to be written as well as those written, also after texts
// added once they were read.
TEST(LabelsInTemporaryFile, ComeBackInOrder) {
  TextesEnFichier textes;
  std::vector<std::string> attendus;
  auto ajouter = [&](const std::string& t) {
    textes.ajouter(t);
    attendus.push_back(t);
  };
  auto relus = [&] {
    std::vector<std::string> lus;
    textes.parcourir([&](std::size_t i, std::string_view t) {
      EXPECT_EQ(i, lus.size());
      lus.emplace_back(t);
    });
    return lus;
  };
  // Far more than one piece of the file, with empty and accented texts and a
  // line end inside one.
  for (int k = 1; k <= 6000; ++k)
    ajouter(k % 1000 == 0 ? std::string() : "Efforts : G" + std::to_string(k) + " + Q" + std::to_string(k % 37) +
                                                (k % 7 == 0 ? " - Déformations\nÉtat" : ""));
  ajouter(std::string(300, 'x'));
  ASSERT_EQ(textes.nombre(), attendus.size());
  EXPECT_EQ(relus(), attendus);
  for (int k = 1; k <= 3000; ++k) ajouter("suite " + std::to_string(k));
  EXPECT_EQ(relus(), attendus);
  textes.vider();
  EXPECT_EQ(textes.nombre(), 0u);
  EXPECT_TRUE(relus().empty());
  ajouter("après");
  EXPECT_EQ(relus(), std::vector<std::string>{"après"});
}

TEST(ResultTable, SetAndGet) {
  UTL_01_TYPE_TABLEAU t;
  Grid<std::string> cells(2, 3);
  cells(1, 1) = std::string(100, 'c');
  cells(2, 3) = "z";
  UTL_01_SET_TABLEAU(t, &cells, std::string(350, 't'), 4, std::array<std::int32_t, 2>{5, 5});
  EXPECT_EQ(t.DIM_TABLEAU, (std::array<std::int32_t, 2>{2, 3}));
  EXPECT_EQ(t.TITRE_TABLEAU, std::string(300, 't'));
  EXPECT_EQ(t.STYLE_TABLEAU, 4);
  Grid<std::string> out(2, 3);
  UTL_01_GET_TABLEAU(t, &out);
  EXPECT_EQ(out(1, 1), std::string(80, 'c'));
  EXPECT_EQ(out(1, 2), std::string(80, ' '));
  Grid<std::string> narrow(1, 1);
  UTL_01_GET_TABLEAU(t, &narrow, nullptr, nullptr, nullptr, 40);
  EXPECT_EQ(narrow(1, 1), std::string(40, 'c'));
  Grid<std::string> broad(2, 3);
  UTL_01_GET_TABLEAU(t, &broad, nullptr, nullptr, nullptr, 120);
  EXPECT_EQ(broad(2, 3), text::fixed("z", 120));
  // A caption alone keeps cells, style and dimensions.
  UTL_01_SET_TABLEAU(t, nullptr, "Nouveau");
  EXPECT_EQ(t.DIM_TABLEAU, (std::array<std::int32_t, 2>{2, 3}));
  EXPECT_EQ(t.STYLE_TABLEAU, 4);
  // Empty shapes.
  Grid<std::string> none(0, 3);
  UTL_01_SET_TABLEAU(t, &none);
  EXPECT_EQ(t.DIM_TABLEAU, (std::array<std::int32_t, 2>{0, 3}));
}

TEST(ResultTable, CopyEmptyAndMisuse) {
  testing::CapturedRun run;
  UTL_01_TYPE_TABLEAU source;
  Grid<std::string> cells(1, 2);
  cells(1, 1) = "a";
  UTL_01_SET_TABLEAU(source, &cells, "T", 2);
  UTL_01_TYPE_TABLEAU copy;
  UTL_01_RECOPIER_TABLEAU(source, copy);
  EXPECT_EQ(copy.DIM_TABLEAU, source.DIM_TABLEAU);
  EXPECT_EQ(copy.STYLE_TABLEAU, 2);
  Grid<std::string> other(1, 1);
  other(1, 1) = "b";
  UTL_01_SET_TABLEAU(copy, &other);
  EXPECT_EQ(text::trim_right((*source.TABLEAU)(1, 1)), "a");
  // Emptied: the dimensions stay, reading the cells is refused.
  UTL_01_VIDER_TABLEAU(source);
  EXPECT_EQ(source.DIM_TABLEAU, (std::array<std::int32_t, 2>{1, 2}));
  Grid<std::string> out(1, 2);
  EXPECT_RUN_STOP(UTL_01_GET_TABLEAU(source, &out), EXIT_ABNORMAL);
  EXPECT_EQ(run.console(),
            " ERREUR PROGRAMMATION UTL_01_GET_TABLEAU : cellules absentes ou tableau demande trop grand\n");
  Grid<std::string> big(3, 3);
  EXPECT_RUN_STOP(UTL_01_GET_TABLEAU(copy, &big), EXIT_ABNORMAL);
}

}  // namespace
}  // namespace kvo
