// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/menu_mnemonics.h"

#include <QMenu>
#include <QSet>
#include <optional>

namespace verrowin {
namespace {

// The key a text names with "&" before it; "&&" is a plain ampersand.
std::optional<QChar> namedKey(const QString& text) {
  // Stops one short of the end because it looks at the next character; a lone "&" at the end names
  // no key.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1].isLetterOrNumber()) return text[i + 1].toLower();
    // Steps over the pair. Otherwise the second "&" of "A&&B" would seem to name B.
    if (text[i + 1] == u'&') ++i;
  }
  return std::nullopt;
}

bool startsWord(const QString& text, qsizetype at) { return at == 0 || !text[at - 1].isLetterOrNumber(); }

// Where the entry's mnemonic goes, or -1 when every letter is taken.
qsizetype freeKeyIn(const QString& text, const QSet<QChar>& taken) {
  // Word starts are tried first, then any letter or digit: with "o" taken, "Open Folder" gets its
  // F.
  for (bool wordStartsOnly : {true, false})
    for (qsizetype i = 0; i < text.size(); ++i)
      if (text[i].isLetterOrNumber() && !taken.contains(text[i].toLower()) && (!wordStartsOnly || startsWord(text, i)))
        return i;
  return -1;
}

// Collects every key already named before giving out new ones, so an entry further down keeps its
// own key. Keys are compared in lower case.
void assignMnemonics(QMenu* menu) {
  QSet<QChar> taken;
  QList<QAction*> unnamed;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator() || action->text().isEmpty()) continue;
    if (std::optional<QChar> key = namedKey(action->text()))
      taken.insert(*key);
    else
      unnamed << action;
  }
  for (QAction* action : unnamed) {
    const QString text = action->text();
    const qsizetype at = freeKeyIn(text, taken);
    if (at < 0) continue;
    taken.insert(text[at].toLower());
    // From now on the entry counts as naming its key, so the next opening leaves it as it is.
    action->setText(text.left(at) + u'&' + text.mid(at));
  }
}

}  // namespace

void giveMnemonicsOnOpening(QMenu* menu) {
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { assignMnemonics(menu); });
}

QString menuEntryText(QString outside) { return outside.replace(u'&', QStringLiteral("&&")); }

}  // namespace verrowin
