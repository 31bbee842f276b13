// SPDX-License-Identifier: GPL-3.0-or-later
// This program's model tests run with the stand-in kit.
#include "world.h"

static const bool chosen = verrowin::testing::World::choose(verrowin::testing::World::Kit::Present);
