#include "shell/launcher_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/launcher_model.h"
#include "shell/snapshot.h"
#include "ui/launcher_view.h"

namespace verrowin {

LauncherWindow::LauncherWindow(Executor& executor, QWidget* parent)
    : QWidget(parent),
      m_model(std::make_unique<LauncherModel>(executor)),
      m_view(new LauncherView(*m_model)),
      m_asksBeforeQuitting(!snapshotPath(QCoreApplication::arguments())) {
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
  connect(quit, &QAction::triggered, this, &QWidget::close, Qt::QueuedConnection);
  addAction(quit);

  // The model and its announcements end with the window.
  m_model->observe([this] {
    if (m_quitting && !workUnderWay()) quitLater();
  });
}

// The view reads the model, so it goes first rather than with the other
// children, after the model.
LauncherWindow::~LauncherWindow() { delete m_view; }

bool LauncherWindow::workUnderWay() const { return m_model->busy() || m_model->building(); }

void LauncherWindow::closeEvent(QCloseEvent* event) {
  if (!m_asksBeforeQuitting || !workUnderWay()) {
    event->accept();
    return;
  }
  event->ignore();
  if (!m_quitting) askBeforeQuitting();
}

void LauncherWindow::askBeforeQuitting() {
  if (m_question) {
    m_question->raise();
    return;
  }
  const bool unpacking = m_model->busy();
  auto* question = new QMessageBox(this);
  question->setIcon(QMessageBox::Question);
  question->setWindowTitle(windowTitle());
  question->setText(unpacking ? tr("Quit and cancel the unpack?") : tr("Quit and cancel the build?"));
  question->setInformativeText(unpacking ? tr("The disc stays as it was.") : tr("The engine stays as it was."));
  QPushButton* quit = question->addButton(tr("Quit"), QMessageBox::DestructiveRole);
  question->setDefaultButton(question->addButton(QMessageBox::Cancel));
  question->setEscapeButton(QMessageBox::Cancel);
  question->setAttribute(Qt::WA_DeleteOnClose);
  // Opened, not run: the main thread goes on handling the work's results.
  connect(question, &QMessageBox::finished, this, [this, question, quit] {
    if (question->clickedButton() == quit) cancelAndQuit();
  });
  m_question = question;
  question->open();
}

void LauncherWindow::cancelAndQuit() {
  m_quitting = true;
  hide();
  m_model->cancel();
  // Already over while the question was open: the model says no more.
  if (!workUnderWay()) quitLater();
}

// Quit, not close: a hidden window's close does not end the application.
// Queued, so the model finishes the announcement that got us here.
void LauncherWindow::quitLater() { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); }

}  // namespace verrowin
