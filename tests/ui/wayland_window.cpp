// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher's window as a Wayland client, started by the compositor
// under test: once it is on the screen it writes the screen's height, the
// window's height with its frame, its content's full height and whether
// the footer ends inside the window to the file WAYLAND_PROBE_OUT, and quits.
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "shell/launcher_window.h"
#include "shell/qt_executor.h"
#include "ui/footer_bar.h"
#include "ui/launcher_view.h"
#include "ui/widgets/header_band.h"
#include "ui/widgets/text_styles.h"

namespace {

class ExposeWatch final : public QObject {
 public:
  explicit ExposeWatch(verrowin::LauncherWindow& window) : m_window(window) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose && m_window.windowHandle()->isExposed() && !m_done) {
      m_done = true;
      // On the next turn of the loop, once the exposed window has its size.
      QTimer::singleShot(0, this, [this] { report(); });
    }
    return false;
  }

 private:
  void report() {
    const QWindow* native = m_window.windowHandle();
    const QMargins frame = native->frameMargins();
    const verrowin::LauncherView* view = m_window.view();
    const int content =
        view->header()->height() +
        view->form()->heightForWidth(verrowin::TextStyles::scaled(verrowin::LauncherWindow::contentWidth)) +
        view->footer()->height();
    const QWidget* footer = view->footer();
    const bool footerInside = footer->mapTo(&m_window, QPoint(0, footer->height())).y() <= m_window.height();
    if (FILE* out = std::fopen(qgetenv("WAYLAND_PROBE_OUT").constData(), "w")) {
      std::fprintf(out, "%d %d %d %d\n", native->screen()->geometry().height(),
                   m_window.height() + frame.top() + frame.bottom(), content, footerInside ? 1 : 0);
      std::fclose(out);
    }
    QCoreApplication::quit();
  }

  verrowin::LauncherWindow& m_window;
  bool m_done = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  verrowin::TextStyles::useBodyForTheApplication();
  verrowin::LauncherWindow window(verrowin::QtExecutor::forApplication());
  window.winId();
  ExposeWatch watch(window);
  window.windowHandle()->installEventFilter(&watch);
  window.show();
  return QApplication::exec();
}
