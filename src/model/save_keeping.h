// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/paths.h"
#include "model/status.h"

namespace verrowin {

// Backs up the saves as a game starts, under the folder's lock the game
// is about to take over; the status the game starts with says when the
// backup could not be made, which never keeps the game from starting.
Status backUpSavesForGame(const Locations& locations);

}  // namespace verrowin
