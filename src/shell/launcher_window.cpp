// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/launcher_window.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "files/paths.h"
#include "model/launcher_model.h"
#include "platform/self_location.h"
#include "shell/disc_drop.h"
#include "shell/paint_thread.h"
#include "shell/snapshot.h"
#include "shell/window_identity.h"
#include "ui/disc_section.h"
#include "ui/engine_row.h"
#include "ui/footer_bar.h"
#include "ui/launcher_view.h"
#include "ui/log_window.h"
#include "ui/status_line.h"
#include "ui/widgets/cancel_button.h"
#include "ui/widgets/focus_ring.h"
#include "ui/widgets/header_band.h"
#include "ui/widgets/path_text.h"
#include "ui/widgets/play_button.h"
#include "ui/widgets/text_styles.h"

namespace verrowin {
namespace {

// However small the screen, a few rows of the form stay in view.
constexpr int leastFormHeight = 120;

QScrollArea* scrollerFor(QWidget* form) {
  auto* scroller = new QScrollArea;
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Until the window knows its screen: a bar shown meanwhile would have
  // the form laid out at one more width.
  scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->setWidgetResizable(true);
  // Tab goes from control to control; the wheel and the bar scroll.
  scroller->setFocusPolicy(Qt::NoFocus);
  // The view's window colour shows through, as it did behind the form.
  scroller->viewport()->setAutoFillBackground(false);
  form->setAutoFillBackground(false);
  return scroller;
}

// The top-level window is a window to assistive technologies, not a plain
// client area.
QAccessibleInterface* windowAccessible(const QString& className, QObject* object) {
  auto* window = qobject_cast<LauncherWindow*>(object);
  return window && className == QLatin1String(LauncherWindow::staticMetaObject.className())
             ? new QAccessibleWidget(window, QAccessible::Window)
             : nullptr;
}

// Wayland tells a client neither where its panels are nor where the
// window is: the screen's whole height less room for a panel, where the
// platform gives no smaller available area.
int waylandReserve(const QScreen& screen) {
  constexpr int panelRoom = 48;
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return 0;
  return std::max(0, panelRoom - (screen.geometry().height() - screen.availableGeometry().height()));
}

int fullHeight(const QWidget* widget, int width) {
  return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

// The launcher is the game's log pump too, in main's --log-pump mode.
SystemTools launcherTools() {
  SystemTools tools;
  tools.logPump = executablePath();
  return tools;
}

}  // namespace

LauncherWindow::LauncherWindow(Executor& executor, Locations locations, QWidget* parent)
    : QWidget(parent),
      m_executor(executor),
      m_model(std::make_unique<LauncherModel>(executor, launcherTools(), std::move(locations))),
      m_view(new LauncherView(*m_model)),
      m_scroller(scrollerFor(m_view->form())),
      m_forScreen(!snapshotPath(QApplication::arguments())) {
  static const bool factory = (QAccessible::installFactory(windowAccessible), true);
  Q_UNUSED(factory);
  // Before the first paint: the window paints under a process limit too.
  keepOnePaintThread();
  setWindowTitle(windowTitleFor(m_model->locations().support(), Paths::defaultSupport()));
  // The width is fixed: a maximised window would be the same column.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  m_view->setFixedWidth(TextStyles::scaled(contentWidth));

  // Only the form scrolls: the header and the footer stay where they are.
  QWidget* form = m_view->form();
  delete m_view->layout()->replaceWidget(form, m_scroller);
  // The viewport takes its width now: a hidden scroll area sizes it only
  // when shown, and would fit the form, and lay out every paragraph in it,
  // at a default width first.
  m_scroller->viewport()->resize(m_view->width(), m_scroller->viewport()->height());
  m_scroller->setWidget(form);
  form->installEventFilter(this);
  m_view->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The window takes its content's size, and follows it when it changes.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(m_view);
  fitToScreen();
  new FocusRing(this);
  if (const QPoint offset = openingOffsetFor(m_model->locations().support(), Paths::defaultSupport());
      m_forScreen && !offset.isNull()) {
    // Within the screen: a window as tall as the screen moves sideways only.
    const QRect room = screen()->availableGeometry();
    const QPoint at = room.center() - rect().center() + offset;
    move(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width() + 1)),
         std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - height() + 1)));
  }
  // A control the scrolled form hides comes into view when it takes the
  // focus (Tab from Play back to the top, a mnemonic).
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && m_view->form()->isAncestorOf(now)) m_scroller->ensureWidgetVisible(now, 0, TextStyles::scaled(12));
    if (now && now != m_openingFocus) m_openingFocus = nullptr;
  });
  focusFirstUsefulControl();

  auto* quit = new QAction(tr("Quit"), this);
  // Spelled out: not every platform theme binds the standard Quit key.
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(quit, &QAction::triggered, this, &QWidget::close, Qt::QueuedConnection);
  addAction(quit);

  connect(m_view->footer()->statusLine(), &StatusLine::logAsked, this, &LauncherWindow::showLog);
  m_drop = new DiscDrop(*m_model, this);
  // The model and its announcements end with the window.
  m_model->observe([this] {
    if (m_quitting && !workUnderWay()) quitLater();
    // Play becomes useful once the engine check answers, unless the user
    // has moved the focus meanwhile.
    if (m_openingFocus) focusFirstUsefulControl();
    keepFocusUseful();
    showWorkingRow();
  });
}

// The view reads the model, so it goes first rather than with the other
// children, after the model.
LauncherWindow::~LauncherWindow() { delete m_view; }

bool LauncherWindow::event(QEvent* event) {
  // The native window exists from here on, and with it the screen it is on.
  if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show) {
    if (QWindow* native = windowHandle()) {
      // Queued: the native window may be made anew for the new screen, and
      // takes its old size first.
      connect(native, &QWindow::screenChanged, this, &LauncherWindow::followScreen,
              Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
      followScreen(native->screen());
    }
  }
  // A window manager tells the frame it gave the window with a move; a
  // move within the same frame (a drag) changes nothing to fit.
  if (event->type() == QEvent::Move && windowHandle() && windowHandle()->frameMargins() != m_frame) fitToScreen();
  // Activation tries again an engine check the system did not let start.
  if (event->type() == QEvent::WindowActivate) m_model->retryUndeterminedCheck();
  return QWidget::event(event);
}

bool LauncherWindow::eventFilter(QObject* watched, QEvent* event) {
  // A row shown or hidden, a line more of status: the heights changed.
  if (event->type() == QEvent::LayoutRequest) fitToScreen();
  return QWidget::eventFilter(watched, event);
}

void LauncherWindow::followScreen(QScreen* screen) {
  disconnect(m_screenRoom);
  // A panel added or a resolution changed on the same screen counts too.
  if (screen) m_screenRoom = connect(screen, &QScreen::availableGeometryChanged, this, &LauncherWindow::fitToScreen);
  fitToScreen();
}

void LauncherWindow::fitToScreen() {
  const int width = TextStyles::scaled(contentWidth);
  const int form = fullHeight(m_view->form(), width);
  int height = form;
  const QScreen* where = windowHandle() ? windowHandle()->screen() : screen();
  if (m_forScreen && where) {
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    m_frame = frame;
    const int room = where->availableGeometry().height() - frame.top() - frame.bottom() -
                     fullHeight(m_view->header(), width) - fullHeight(m_view->footer(), width);
    height = std::min(form, std::max(room - waylandReserve(*where), leastFormHeight));
  }
  m_scroller->setFixedHeight(height);
  // A form that fits never has a scroll bar. As needed is not enough: the
  // scroll area lays a grown form out in the old height before this runs,
  // shows its bar and hides it only on a later turn of the loop, so the bar
  // would flash, and be painted, whenever the form grows.
  m_scroller->setVerticalScrollBarPolicy(height < form ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // The window takes its new height now, not at the next turn of the loop;
  // a native window made anew for another screen starts at the old size.
  m_view->layout()->activate();
  layout()->activate();
  if (size() != minimumSize()) resize(minimumSize());
}

void LauncherWindow::focusFirstUsefulControl() {
  QWidget* play = m_view->footer()->playButton();
  QWidget* useful = play->isEnabled() ? play : m_view->discSection()->discRow()->chooseButton();
  if (useful == m_openingFocus) return;
  m_openingFocus = useful;
  useful->setFocus(Qt::OtherFocusReason);
}

// A control that hid or went grey with the focus (Build as the build
// starts, Cancel as it ends) leaves it to whatever Qt finds next, a check
// box the next Space would toggle unseen: it goes to what the user most
// likely wants next instead: Cancel while the work runs, else Play or
// Choose….
void LauncherWindow::keepFocusUseful() {
  // The window's own focus, also while a dialog of ours is the active window
  // (a chooser that starts an unpack as it closes).
  QWidget* before = m_focusBefore;
  m_focusBefore = focusWidget();
  if (!before || before == m_focusBefore || (before->isEnabled() && before->isVisible())) return;
  DiscSection* disc = m_view->discSection();
  QWidget* cancel = nullptr;
  for (QWidget* candidate : {disc->discRow()->cancelButton(), disc->engineRow()->cancelButton()})
    if (candidate->isVisible() && candidate->isEnabled()) cancel = candidate;
  if (cancel) {
    cancel->setFocus(Qt::OtherFocusReason);
    m_focusBefore = cancel;
    return;
  }
  // As at the start: Play once the engine check lets it, unless the user
  // moves the focus first.
  m_openingFocus = nullptr;
  focusFirstUsefulControl();
  m_focusBefore = focusWidget();
}

// Work that starts brings the row showing it into view: a drop while the
// form is scrolled to the saves would show its progress nowhere.
void LauncherWindow::showWorkingRow() {
  QWidget* row = nullptr;
  if (m_model->busy()) {
    row = m_view->discSection()->discRow();
  } else if (m_model->building()) {
    row = m_view->discSection()->engineRow();
  }
  if (row == m_workingRow) return;
  m_workingRow = row;
  // Once the row's new lines are laid out.
  if (row)
    QMetaObject::invokeMethod(
        this, [this, row] { m_scroller->ensureWidgetVisible(row, 0, 0); }, Qt::QueuedConnection);
}

// Only our own unpack or build is the window's to cancel: work another
// launcher holds the lock for goes on without us.
bool LauncherWindow::workUnderWay() const { return m_model->canCancel(); }

void LauncherWindow::closeEvent(QCloseEvent* event) {
  if (!m_forScreen || !workUnderWay()) {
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
  // Named by what they do: a bare "Cancel" would read as cancelling the work.
  QPushButton* quit = question->addButton(
      unpacking ? tr("Quit and Cancel the Unpack") : tr("Quit and Cancel the Build"), QMessageBox::DestructiveRole);
  QPushButton* keep =
      question->addButton(unpacking ? tr("Keep Unpacking") : tr("Keep Building"), QMessageBox::RejectRole);
  question->setDefaultButton(keep);
  question->setEscapeButton(keep);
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

LogWindow* LauncherWindow::logWindow() const { return m_logWindow; }

// One log window: the log asked for again is brought forward.
void LauncherWindow::showLog(const QString& log) {
  if (m_logWindow && m_logWindow->log() != toPath(log)) m_logWindow->close();
  if (!m_logWindow || m_logWindow->log() != toPath(log)) m_logWindow = new LogWindow(m_executor, toPath(log), this);
  m_logWindow->show();
  m_logWindow->raise();
  m_logWindow->activateWindow();
}

}  // namespace verrowin
