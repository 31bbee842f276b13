// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <memory>

namespace verrowin {

class Executor;
class LauncherModel;
class LauncherView;

// The one window: the launcher's content at 560 pixels wide and as tall as
// it needs, not resizable. Ctrl+Q quits; closing it quits too.
class LauncherWindow final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int contentWidth = 560;

  // Creates the one model with the content.
  explicit LauncherWindow(Executor& executor, QWidget* parent = nullptr);
  ~LauncherWindow() override;

  LauncherModel& model() const { return *m_model; }
  LauncherView* view() const { return m_view; }

 private:
  std::unique_ptr<LauncherModel> m_model;
  LauncherView* m_view;
};

}  // namespace verrowin
