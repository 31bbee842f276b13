// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace verrowin {

// The rounded, slightly lighter panel of a form section: rows stacked with
// hairlines between the shown ones.
class FormGroup final : public QWidget {
  Q_OBJECT

 public:
  explicit FormGroup(QWidget* parent = nullptr);
  void addRow(QWidget* row);
  int rowCount() const { return m_rows->count(); }
  QWidget* row(int index) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QVBoxLayout* m_rows;
};

// One row of a group. Content is laid out left to right, centred
// vertically, within the row's padding.
class FormRow : public QWidget {
  Q_OBJECT

 public:
  // Between the group's edges and a row's content.
  static constexpr int padding = 10;

  explicit FormRow(QWidget* parent = nullptr);
  QHBoxLayout* content() const { return m_content; }

  // A label at the leading edge and its control at the trailing edge. A
  // click on the label toggles a check box, as on the box itself.
  static FormRow* labelled(const QString& label, QWidget* control);

  // How far below a control's top its text's first baseline sits, less the
  // ascent of the given font: the top margin that puts text in that font on
  // the control's baseline.
  static int baselineOffset(const QWidget* control, const QFont& text);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The label's control, when a click on the label is a click on it.
  QAbstractButton* labelTarget(QPoint at) const;

  QHBoxLayout* m_content;
  QLabel* m_label = nullptr;
  QAbstractButton* m_control = nullptr;
};

// A section of the grouped form: its header above the panel, an optional
// footer note below it.
class FormSection : public QWidget {
  Q_OBJECT

 public:
  explicit FormSection(const QString& header, QWidget* parent = nullptr);
  // A header made of more than text (a row with a button, say).
  explicit FormSection(QWidget* header, QWidget* parent = nullptr);

  QWidget* header() const { return m_header; }
  FormGroup* group() const { return m_group; }
  QLabel* footer() const { return m_footer; }
  void setFooter(const QString& text);

  // The look of a section header, for headers made of other widgets.
  static QLabel* headerLabel(const QString& text);

 private:
  QWidget* m_header;
  FormGroup* m_group;
  QLabel* m_footer = nullptr;
};

}  // namespace verrowin
