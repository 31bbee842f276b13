#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace verrowin {

class Executor;
class LauncherModel;
class LauncherView;

// The one window: the launcher's content at 560 pixels wide and as tall as
// it needs, not resizable. Ctrl+Q quits; closing it quits too. While an
// image unpacks or an engine builds, quitting asks first, then cancels the
// work and quits once it has ended.
class LauncherWindow final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int contentWidth = 560;

  // Creates the one model with the content.
  explicit LauncherWindow(Executor& executor, QWidget* parent = nullptr);
  ~LauncherWindow() override;

  LauncherModel& model() const { return *m_model; }
  LauncherView* view() const { return m_view; }
  // The question asked before quitting, while it is open.
  QMessageBox* quitQuestion() const { return m_question; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool workUnderWay() const;
  void askBeforeQuitting();
  void cancelAndQuit();
  void quitLater();

  std::unique_ptr<LauncherModel> m_model;
  LauncherView* m_view;
  // A snapshot quits by itself, whatever the model is doing.
  bool m_asksBeforeQuitting;
  bool m_quitting = false;
  QPointer<QMessageBox> m_question;
};

}  // namespace verrowin
