// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "files/paths.h"

class QScreen;
class QScrollArea;

namespace verrowin {

class DiscDrop;
class Executor;
class LauncherModel;
class LauncherView;
class LogWindow;

// The one window: the launcher's content at 560 pixels wide (wider in
// proportion to larger desktop text) and as tall as it needs, not
// resizable. When the content is taller than the screen has room for, the
// window takes the room there is and the form between the header and the
// footer scrolls, so the footer with Play stays in sight. Ctrl+Q quits;
// closing it quits too. A disc can be dropped anywhere on it. While an
// image unpacks or an engine builds, quitting asks first, then cancels the
// work and quits once it has ended.
class LauncherWindow final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int contentWidth = 560;

  // Creates the one model, on `locations`, with the content. In snapshot
  // mode the window is as tall as its whole content: a picture has no
  // screen to fit.
  explicit LauncherWindow(Executor& executor, Locations locations = Locations::fromEnvironment(),
                          QWidget* parent = nullptr);
  ~LauncherWindow() override;

  LauncherModel& model() const { return *m_model; }
  LauncherView* view() const { return m_view; }
  QScrollArea* formScroller() const { return m_scroller; }
  DiscDrop* discDrop() const { return m_drop; }
  // The question asked before quitting, while it is open.
  QMessageBox* quitQuestion() const { return m_question; }
  // The log shown inside the launcher, while it is open.
  LogWindow* logWindow() const;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Gives the form the height it needs, or what the screen leaves it.
  void fitToScreen();
  void followScreen(QScreen* screen);
  bool workUnderWay() const;
  void askBeforeQuitting();
  void showWorkingRow();
  void cancelAndQuit();
  void quitLater();
  void showLog(const QString& log);
  // Play when it can play, else Choose…; followed while the user has not
  // moved the focus.
  void focusFirstUsefulControl();
  void keepFocusUseful();

  Executor& m_executor;
  std::unique_ptr<LauncherModel> m_model;
  LauncherView* m_view;
  QScrollArea* m_scroller;
  // False in snapshot mode: a picture has no screen to fit, and a snapshot
  // quits by itself whatever the model is doing.
  const bool m_forScreen;
  QMetaObject::Connection m_screenRoom;
  QMargins m_frame;  // the frame the window was last fitted in
  DiscDrop* m_drop;
  bool m_quitting = false;
  QWidget* m_workingRow = nullptr;  // the row last scrolled to for work
  QPointer<QMessageBox> m_question;
  QPointer<LogWindow> m_logWindow;
  QWidget* m_openingFocus = nullptr;  // null once the user moved the focus
  QPointer<QWidget> m_focusBefore;    // where the focus was before its last move
};

}  // namespace verrowin
