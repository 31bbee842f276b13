// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <filesystem>
#include <optional>

class QMimeData;
class QWidget;

namespace verrowin {

class LauncherModel;

// A disc dropped anywhere on the window. One local file or folder goes to
// the model, which takes it in by its kind or refuses it with a status;
// anything else dropped is refused with a status. While the launcher is
// busy, building or playing no drag is accepted at all. A highlight over
// the whole window shows where a file or folder would go.
class DiscDrop final : public QObject {
  Q_OBJECT

 public:
  DiscDrop(LauncherModel& model, QWidget* window);

  QWidget* highlight() const { return m_highlight; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showHighlight(bool shown);

  LauncherModel& m_model;
  QWidget* m_window;
  QWidget* m_highlight;
};

}  // namespace verrowin
