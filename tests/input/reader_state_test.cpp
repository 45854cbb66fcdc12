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
    r.store.AND_FILES_CHAINES[AND_NB_CARACTERES] = 'X';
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
  EXPECT_TRUE(std::all_of(r.store.AND_FILES_CHAINES.begin(), r.store.AND_FILES_CHAINES.end(),
                          [](char c) { return c == ' '; }));
  EXPECT_EQ(r.store.AND_CONTROLE_FILES[2][1].nombre, 0);
  EXPECT_EQ(r.AND_NB_VARIABLES, 0);
  EXPECT_EQ(r.AND_NOMS_VARIABLES, fresh.AND_NOMS_VARIABLES);
  EXPECT_EQ(r.AND_VAR_TYPE, TYPE_FIN_FILE);
}

}  // namespace
}  // namespace kvo
