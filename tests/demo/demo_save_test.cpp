// SPDX-License-Identifier: GPL-3.0-or-later
// The demo engine's saves must be ones the launcher lists, under the name
// the player gave, cut to the game's 15 bytes without splitting a character.
#include <gtest/gtest.h>

#include <string>

#include "files/paths.h"
#include "files/saved_game.h"
#include "save_slot.h"
#include "support/temp_folder.h"

namespace verrowin {
namespace {

TEST(DemoSave, TheLauncherListsWhatTheDemoEngineWrites) {
  testing::TempFolder support;
  const Locations locations(support.path(), std::nullopt);
  ASSERT_EQ(locations.saves(), support / "QUARMBLE" / "TOLVANE");

  struct Case {
    std::string written;
    std::string listed;
  };
  const Case cases[] = {
      {"Demo save", "Demo save"},
      {"Fifteen bytes!!", "Fifteen bytes!!"},
      {"Sixteen bytes!!!", "Sixteen bytes!!"},
      {"\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4", "\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.written);
    ASSERT_FALSE(demo::writeSave(locations.saves(), 0, row.written));
    std::vector<SavedGame> saves = SavedGame::in(locations.saves());
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].slot, 0);
    EXPECT_EQ(saves[0].name, row.listed);
  }
}

}  // namespace
}  // namespace verrowin
