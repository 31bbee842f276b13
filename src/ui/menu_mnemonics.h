// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenu;

namespace verrowin {

// As the menu opens, gives each of its entries a mnemonic: the first
// letter of a word, else any letter, that no other entry has taken. An
// entry that names its own keeps it. Works for entries added at any time
// and in any language.
void giveMnemonicsOnOpening(QMenu* menu);

}  // namespace verrowin
