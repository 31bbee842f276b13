// SPDX-License-Identifier: GPL-3.0-or-later
// This program's model tests run without a kit: the engine is asked itself,
// and make builds from a source tree.
#include "world.h"

static const bool chosen = verrowin::testing::World::choose(verrowin::testing::World::Kit::Absent);
