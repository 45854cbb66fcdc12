#include "input/reader_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace kvo {
namespace {

// The reset gives a reader as at load, pools included, even when the pools
// keep their storage from the reader before it.
TEST(ReaderReset, PoolsAndStateAsAtLoad) {
  {
    ReaderState& r = reader();
    r.store.AND_FILES_TYPES[17] = {TYPE_NOM, 3, 4};
    r.store.AND_FILES_ENTIERS[AND_NB_SLOTS] = 42;
    r.store.AND_FILES_REELS[1] = 2.5;
    r.store.AND_FILES_CHAINES.set(AND_NB_CARACTERES, 'X');
    r.store.AND_CONTROLE_FILES[2][1].nombre = 7;
    r.AND_NB_VARIABLES = 3;
    r.AND_NOMS_VARIABLES[1] = "LONGUEUR";
    r.AND_VAR_TYPE = TYPE_ENTIER;
  }
  reset_reader();
  const ReaderState& r = reader();
  const ReaderState fresh;
  EXPECT_EQ(r.store.AND_FILES_TYPES, fresh.store.AND_FILES_TYPES);
  EXPECT_EQ(r.store.AND_FILES_ENTIERS, fresh.store.AND_FILES_ENTIERS);
  EXPECT_EQ(r.store.AND_FILES_REELS, fresh.store.AND_FILES_REELS);
  EXPECT_EQ(r.store.AND_FILES_CHAINES, fresh.store.AND_FILES_CHAINES);
  EXPECT_EQ(r.store.AND_FILES_TYPES.size(), static_cast<std::size_t>(AND_NB_SLOTS + 1));
  EXPECT_EQ(r.store.AND_FILES_CHAINES.size(), static_cast<std::size_t>(AND_NB_CARACTERES + 1));
  for (std::size_t i = 0; i < r.store.AND_FILES_CHAINES.size(); ++i)
    ASSERT_EQ(r.store.AND_FILES_CHAINES.get(i), ' ') << i;
  EXPECT_EQ(r.store.AND_CONTROLE_FILES[2][1].nombre, 0);
  EXPECT_EQ(r.AND_NB_VARIABLES, 0);
  EXPECT_EQ(r.AND_NOMS_VARIABLES, fresh.AND_NOMS_VARIABLES);
  EXPECT_EQ(r.AND_VAR_TYPE, TYPE_FIN_FILE);
}

// A pool reads zero (a text pool blank) wherever nothing was written, and a
// clear gives that back wherever something was, the pages written through a
// pointer included.
TEST(ReaderPools, ClearGivesBackZerosAndBlanks) {
  ZeroPool<double> reels(AND_NB_SLOTS + 1);
  BlankPool textes(AND_NB_CARACTERES + 1);
  EXPECT_EQ(reels[0], 0.0);
  EXPECT_EQ(textes.get(AND_NB_CARACTERES), ' ');
  const std::size_t places[] = {0, 511, 512, 100000, AND_NB_SLOTS};
  for (const std::size_t i : places) reels[i] = -1.5;
  // Characters of every code round-trip, the NUL and the blank included.
  char tous[256];
  for (int c = 0; c < 256; ++c) tous[c] = static_cast<char>(c);
  textes.write(4000, tous, sizeof tous);  // across a page boundary
  textes.set(AND_NB_CARACTERES, 'Z');
  char relu[256];
  textes.read(4000, relu, sizeof relu);
  EXPECT_EQ(std::string(relu, sizeof relu), std::string(tous, sizeof tous));
  EXPECT_EQ(textes.get(3999), ' ');
  EXPECT_EQ(textes.get(4256), ' ');
  EXPECT_EQ(reels[513], 0.0);
  reels.clear();
  textes.clear();
  for (const std::size_t i : places) EXPECT_EQ(reels[i], 0.0) << i;
  for (std::size_t i = 0; i < textes.size(); ++i) ASSERT_EQ(textes.get(i), ' ') << i;
  EXPECT_EQ(reels, ZeroPool<double>(AND_NB_SLOTS + 1));
  EXPECT_EQ(textes, BlankPool(AND_NB_CARACTERES + 1));
}

// A reset keeps the capacities of the pools.
TEST(ReaderReset, KeepsThePoolCapacities) {
  reset_reader();
  const ReaderState& r = reader();
  EXPECT_EQ(r.store.AND_FILES_TYPES.size(), static_cast<std::size_t>(AND_NB_SLOTS + 1));
  EXPECT_EQ(r.store.AND_FILES_ENTIERS.size(), static_cast<std::size_t>(AND_NB_SLOTS + 1));
  EXPECT_EQ(r.store.AND_FILES_REELS.size(), static_cast<std::size_t>(AND_NB_SLOTS + 1));
  EXPECT_EQ(r.store.AND_FILES_CHAINES.size(), static_cast<std::size_t>(AND_NB_CARACTERES + 1));
}

}  // namespace
}  // namespace kvo
