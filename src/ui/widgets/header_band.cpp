// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/header_band.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "ui/widgets/hat_mark.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/text_line.h"
#include "ui/widgets/text_styles.h"

namespace verrowin {
namespace {

// Lays out the logo beside three coloured title lines, paints the gradient behind them, and gives
// the band its own accessible interface. The first band constructed registers headerAccessible
// with Qt, which calls it when an interface is wanted for an object. The HeaderAccessible it
// returns leaves the logo out of the children, and counts, fetches and finds them through the one
// filtered list so that the indexes agree.
QLabel* titleLine(const QString& text, const QFont& font, QColor color) {
  auto* label = new TextLine(text);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

// The band as assistive technologies see it: its title lines, without the
// logo, which is decoration.
class HeaderAccessible final : public QAccessibleWidget {
 public:
  explicit HeaderAccessible(HeaderBand* band) : QAccessibleWidget(band) {}

  int childCount() const override { return static_cast<int>(shown().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QAccessibleInterface*> children = shown();
    return index >= 0 && index < static_cast<int>(children.size()) ? children[static_cast<std::size_t>(index)]
                                                                   : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<QAccessibleInterface*> children = shown();
    const auto found = std::find(children.begin(), children.end(), child);
    return found == children.end() ? -1 : static_cast<int>(found - children.begin());
  }

 private:
  // Built afresh at each call, so no child pointer is kept after its widget has gone. The band's
  // direct children are the logo and the title stack, which leaves the stack as the one child
  // reported.
  std::vector<QAccessibleInterface*> shown() const {
    std::vector<QAccessibleInterface*> children;
    // The base class is named on purpose: the overrides call shown() themselves, so a plain
    // childCount() or child() would recurse without end.
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
      QAccessibleInterface* child = QAccessibleWidget::child(i);
      if (child && !qobject_cast<HatMark*>(child->object())) children.push_back(child);
    }
    return children;
  }
};

QAccessibleInterface* headerAccessible(const QString& className, QObject* object) {
  auto* band = qobject_cast<HeaderBand*>(object);
  // Qt may ask with the name of a base class too. Only the band's own class name is answered; null
  // lets Qt go on to other factories.
  return band && className == QLatin1String(HeaderBand::staticMetaObject.className()) ? new HeaderAccessible(band)
                                                                                      : nullptr;
}

}  // namespace

HeaderBand::HeaderBand(QWidget* parent) : QWidget(parent), m_logo(new HatMark), m_titleStack(new QWidget) {
  // A static local is initialised once, so later bands skip the registration. The comma supplies a
  // value, as installFactory returns none.
  static const bool factory = (QAccessible::installFactory(headerAccessible), true);
  Q_UNUSED(factory);
  m_logo->setFixedSize(TextStyles::scaled(84), TextStyles::scaled(70));

  auto* lines = new QVBoxLayout(m_titleStack);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(TextStyles::scaled(4));
  lines->addWidget(titleLine(tr("Wrenfold"), TextStyles::serif(23, QFont::Bold), Palette::ink()));
  lines->addWidget(titleLine(tr("Overmoor"), TextStyles::serif(17, QFont::DemiBold, true), Palette::coatBlue()));
  QColor tagline = Palette::ink();
  // Partly transparent, so the gradient shows through and softens the line.
  tagline.setAlphaF(0.7f);
  lines->addWidget(
      titleLine(tr("A 1996 adventure, running natively. Bring your own disc."), TextStyles::callout(), tagline));

  auto* row = new QHBoxLayout(this);
  const int side = TextStyles::scaled(24);
  const int top = TextStyles::scaled(18);
  row->setContentsMargins(side, top, side, top);
  row->setSpacing(TextStyles::scaled(16));
  // The logo and the title stack were made without a parent; adding them to the band's layout
  // makes the band their owner.
  row->addWidget(m_logo, 0, Qt::AlignVCenter);
  row->addWidget(m_titleStack, 0, Qt::AlignVCenter);
  // Takes up the spare width, which keeps the logo and titles together at the leading edge.
  row->addStretch();
}

void HeaderBand::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // From the first row's centre to the last one's, so each end row has
  // its end colour.
  QLinearGradient gradient(0, 0.5, 0, height() - 0.5);
  gradient.setColorAt(0, QColor::fromRgbF(1.00f, 0.90f, 0.52f));
  gradient.setColorAt(1, QColor::fromRgbF(1.00f, 0.96f, 0.80f));
  painter.fillRect(rect(), gradient);
  // Has to follow the gradient, which fills the whole widget and would cover it.
  painter.fillRect(QRect(0, height() - 1, width(), 1), StandardColors::separator(palette()));
}

}  // namespace verrowin
