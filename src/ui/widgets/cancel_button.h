// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>
#include <QTimer>

namespace verrowin {

// The Cancel of work under way. It appears where the button that started
// the work was, so for its first half second after it shows it lets mouse
// clicks pass by: the second click of a double-click on Build never
// cancels the build it started. Keys and assistive tools press it at once.
class CancelButton final : public QPushButton {
  Q_OBJECT

 public:
  static constexpr int guardMilliseconds = 500;

  explicit CancelButton(QWidget* parent = nullptr);

  // Whether a mouse click would be let pass now.
  bool guarding() const { return m_guard.isActive(); }
  // Ends when the guard does, for a test to wait on.
  const QTimer& guard() const { return m_guard; }

 protected:
  void showEvent(QShowEvent* event) override;
  // A double-click's second press comes here too.
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QTimer m_guard;
};

}  // namespace verrowin
