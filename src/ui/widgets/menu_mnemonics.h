// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QMenu;

namespace verrowin {

// As the menu opens, gives each of its entries a mnemonic: the first
// letter of a word, else any letter, that no other entry has taken. An
// entry that names its own keeps it. Works for entries added at any time
// and in any language.
void giveMnemonicsOnOpening(QMenu* menu);

// Text from outside (a disc's label) as a menu entry shows it whole: each
// "&" doubled, so none becomes a mnemonic.
QString menuEntryText(QString outside);

}  // namespace verrowin
