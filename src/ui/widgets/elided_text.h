// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QStringList>
#include <QWidget>

namespace verrowin {

// The text broken at word boundaries (inside a word too long for a line)
// onto at most maxLines lines of the width; the last line takes all the
// rest, cut to fit with an ellipsis at its end or in its middle.
QStringList elidedLines(const QString& text, const QFont& font, int width, int maxLines, Qt::TextElideMode mode);

// A text's elided lines at each width asked, and the sizes they give: the
// layouts ask the same few widths many times, the paint asks once more, and
// each answer lays the whole text out.
class ElidedLines {
 public:
  ElidedLines(int maxLines, Qt::TextElideMode mode) : m_maxLines(maxLines), m_mode(mode) {}

  // False when the text is the same.
  bool setText(const QString& text);
  const QString& text() const { return m_text; }
  // For a new font.
  void forget() { m_lines.clear(); }

  const QStringList& at(int width, const QFont& font) const;
  int heightAt(int width, const QFont& font) const;
  // One line as wide as the whole text.
  QSize natural(const QFont& font) const;
  // Eight average characters on one line.
  static QSize least(const QFont& font);

 private:
  QString m_text;
  int m_maxLines;
  Qt::TextElideMode m_mode;
  mutable QHash<int, QStringList> m_lines;
};

// Text that wraps onto at most a few lines; what does not fit is cut on the
// last line with an ellipsis, at its end or in its middle. Its height
// follows its width, so the window grows by a line when the text needs it.
class ElidedText final : public QWidget {
  Q_OBJECT

 public:
  ElidedText(int maxLines, Qt::TextElideMode mode, QWidget* parent = nullptr);

  void setText(const QString& text);
  const QString& text() const { return m_lines.text(); }

  // The lines as they are shown at the given width.
  const QStringList& shownLines(int width) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  ElidedLines m_lines;
};

}  // namespace verrowin
