// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProgressBar>
#include <QWidget>

#include "model/work_progress.h"

namespace verrowin {

class ElidedText;
class TextLine;

// Under the disc row while an image unpacks: a bar, and the bytes done of
// the bytes to do with the share in per cent, the rate and the time left;
// at the end, the finishing step.
class UnpackProgress final : public QWidget {
  Q_OBJECT

 public:
  explicit UnpackProgress(QWidget* parent = nullptr);
  void showProgress(const WorkProgress& progress);

  QProgressBar* bar() const { return m_bar; }
  QString text() const;

 private:
  QProgressBar* m_bar;
  TextLine* m_text;
};

// In the engine row's detail while an engine builds: the latest stage of
// the build's log, the time it has taken and, after a first build, the
// time it may still take.
class BuildProgress final : public QWidget {
  Q_OBJECT

 public:
  explicit BuildProgress(QWidget* parent = nullptr);
  void showProgress(const WorkProgress& progress);

  ElidedText* stage() const { return m_stage; }
  TextLine* time() const { return m_time; }

 private:
  ElidedText* m_stage;
  TextLine* m_time;
};

}  // namespace verrowin
