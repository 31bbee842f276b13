// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/saves_section.h"

#include <QHBoxLayout>

#include "files/paths.h"
#include "model/launcher_model.h"
#include "ui/restore_saves_dialog.h"
#include "ui/widgets/desktop_open.h"
#include "ui/widgets/link_button.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/saved_time_format.h"
#include "ui/widgets/symbols.h"
#include "ui/widgets/text_line.h"
#include "ui/widgets/text_styles.h"

namespace verrowin {
namespace {

// Putting the links in the layout makes the header their parent, so it deletes them.
QWidget* headerRow(LinkButton* restore, LinkButton* show) {
  auto* header = new QWidget;
  auto* layout = new QHBoxLayout(header);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FormSection::headerLabel(SavesSection::tr("Saved games")));
  layout->addStretch();
  layout->addWidget(restore);
  layout->addWidget(show);
  return header;
}

}  // namespace

namespace {

// What a file manager is called where the launcher runs.
QString openFolderText() {
#ifdef Q_OS_MACOS
  return SavesSection::tr("Show in Finder");
#else
  return SavesSection::tr("Open Folder");
#endif
}

}  // namespace

// The header is an argument of the base class and holds both links, so they must exist before the
// base is built. Delegating makes them first and hands the same pointers to the header and to the
// members.
SavesSection::SavesSection(LauncherModel& model, QWidget* parent)
    : SavesSection(model, new LinkButton(tr("Restore Earlier Saves\u2026")), new LinkButton(openFolderText()), parent) {
}

SavesSection::SavesSection(LauncherModel& model, LinkButton* restore, LinkButton* show, QWidget* parent)
    : FormSection(headerRow(restore, show), parent),
      m_model(model),
      m_restore(restore),
      m_show(show),
      m_empty(new TextLine) {
  m_restore->setFont(TextStyles::caption());
  m_show->setFont(TextStyles::caption());
  // The link's text, not its focus ring's room, ends where the rows' do.
  const int padding = TextStyles::scaled(FormRow::padding);
  header()->setContentsMargins(padding, 0, padding - LinkButton::margin, 0);
  connect(m_show, &LinkButton::clicked, this, [this] {
    if (!openOnDesktop(m_model.locations().saves())) m_model.reportOpenFailure(m_model.locations().saves());
  });
  // A new dialog for each click, so its list is read from the model afresh. open() returns at once
  // and blocks only this window; the dialog deletes itself when closed.
  connect(m_restore, &LinkButton::clicked, this, [this] {
    auto* dialog = new RestoreSavesDialog(m_model, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  });
  m_empty->setText(tr("None yet. In the game, MENU then QUIT saves."));
  useSecondaryText(m_empty);
  auto* emptyRow = new FormRow;
  emptyRow->content()->addWidget(m_empty);
  // Must be the first row added: refresh() finds it as row 0, and the save rows come after it.
  group()->addRow(emptyRow);
  setFooter(
      tr("Each name signed into the book has its own game. Sign in with the same name and choose “old game” to "
         "carry on."));
}

// Defined here, where SavedTimeFormat is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
SavesSection::~SavesSection() = default;

// Adds the row to the group for good. The caller appends the result to m_rows, so m_rows[i] is the
// group's row i + 1, after the empty line.
SavesSection::SaveRow SavesSection::makeRow() {
  SaveRow save{new FormRow, new TextLine, new TextLine};
  useSecondaryText(save.time);
  QHBoxLayout* layout = save.row->content();
  layout->addWidget(new SymbolView(Symbol::BookClosedFill, Palette::coatBlue(), 16));
  layout->addWidget(save.name);
  layout->addStretch();
  layout->addWidget(save.time);
  group()->addRow(save.row);
  return save;
}

// Rows are made when there are more saves than before, then reused and never removed. Going from
// three saves to one keeps three rows: the first gets the new text, the other two are hidden.
void SavesSection::refresh() {
  m_restore->setEnabled(m_model.idle());
  const std::vector<SavedGame>& saves = m_model.saves();
  group()->row(0)->setVisible(saves.empty());
  // Made before the loop, which uses it only for rows that have a save; with no saves it may still
  // be null.
  if (!saves.empty() && !m_timeFormat) m_timeFormat = std::make_unique<SavedTimeFormat>();
  while (m_rows.size() < saves.size()) m_rows.push_back(makeRow());
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const bool shown = i < saves.size();
    m_rows[i].row->setVisible(shown);
    if (!shown) continue;
    m_rows[i].name->setText(QString::fromStdString(saves[i].name));
    m_rows[i].time->setText(QString::fromStdString(m_timeFormat->format(saves[i].saved)));
  }
}

// Goes by isHidden(), which tells what refresh() set. isVisible() would be false for every row
// while the window itself is not on screen.
std::vector<std::pair<QString, QString>> SavesSection::shownRows() const {
  std::vector<std::pair<QString, QString>> rows;
  for (const SaveRow& save : m_rows)
    if (!save.row->isHidden()) rows.emplace_back(save.name->text(), save.time->text());
  return rows;
}

}  // namespace verrowin
