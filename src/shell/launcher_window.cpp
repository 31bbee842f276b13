// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/launcher_window.h"

#include <QAction>
#include <QApplication>
#include <QVBoxLayout>

#include "model/launcher_model.h"
#include "ui/launcher_view.h"

namespace verrowin {

LauncherWindow::LauncherWindow(Executor& executor, QWidget* parent)
    : QWidget(parent), m_model(std::make_unique<LauncherModel>(executor)), m_view(new LauncherView(*m_model)) {
  setWindowTitle(QStringLiteral("Wrenfold Overmoor"));
  m_view->setFixedWidth(contentWidth);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The window takes its content's size, and follows it when it changes.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(m_view);

  auto* quit = new QAction(tr("Quit"), this);
  // Spelled out: not every platform theme binds the standard Quit key.
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(quit, &QAction::triggered, qApp, &QApplication::quit, Qt::QueuedConnection);
  addAction(quit);
}

// The view reads the model, so it goes first rather than with the other
// children, after the model.
LauncherWindow::~LauncherWindow() { delete m_view; }

}  // namespace verrowin
