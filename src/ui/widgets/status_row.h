// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QVBoxLayout>
#include <initializer_list>

#include "ui/widgets/form_section.h"

namespace verrowin {

class Spinner;
class SymbolView;

// A row that tells a state: a mark and a title with a detail line under it
// at the leading edge, controls at the trailing edge. The title sits on the
// first baseline of the controls, the mark centred on the title's line.
class StatusRow : public FormRow {
  Q_OBJECT

 public:
  static constexpr int markSide = 18;

  StatusRow(QWidget* detail, QWidget* parent = nullptr);

  QLabel* title() const { return m_title; }
  SymbolView* mark() const { return m_mark; }
  Spinner* spinner() const { return m_spinner; }
  QWidget* detailWidget() const { return m_detail; }

 protected:
  // Lays the row out, the controls in their order; the title sits on the
  // baseline of the given control.
  void layOut(const QWidget* baseline, std::initializer_list<QWidget*> controls);
  // A line more under the detail, once laid out.
  void addLine(QWidget* line);
  // Shows the spinner in the mark's place, or the mark.
  void showSpinnerAsMark(bool spinning);

  // The dimmed caption under a title.
  static QLabel* detailLabel(const QString& text);

 private:
  QLabel* m_title;
  QWidget* m_detail;
  SymbolView* m_mark;
  Spinner* m_spinner;
  QVBoxLayout* m_lines = nullptr;
};

}  // namespace verrowin
