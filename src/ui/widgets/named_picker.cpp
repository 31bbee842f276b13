// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/named_picker.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

namespace verrowin {
namespace {

// Gives the combo box an accessible interface that reports the current choice as its value and
// leaves its name to the base class. The first picker constructed registers pickerAccessible,
// through which Qt obtains the interface.
class PickerAccessible final : public QAccessibleWidget {
 public:
  explicit PickerAccessible(NamedPicker* picker) : QAccessibleWidget(picker, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return picker()->currentText();
    return QAccessibleWidget::text(kind);
  }

  // The list of choices, made only when a reader asks for it.
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    // The view is the single child, so only index 0 is answered; indexOfChild gives the same 0
    // back for it.
    return index == 0 ? QAccessible::queryAccessibleInterface(picker()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == picker()->view() ? 0 : -1;
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = picker()->view()->isVisible();
    return state;
  }

  // Offered here and carried out in doAction; the two have to agree on the name.
  QStringList actionNames() const override { return QAccessibleWidget::actionNames() << showMenuAction(); }
  void doAction(const QString& action) override {
    if (action == showMenuAction())
      picker()->showPopup();
    else
      QAccessibleWidget::doAction(action);
  }

 private:
  // The cast holds because the constructor accepts nothing but a NamedPicker.
  NamedPicker* picker() const { return static_cast<NamedPicker*>(widget()); }
};

QAccessibleInterface* pickerAccessible(const QString& className, QObject* object) {
  auto* picker = qobject_cast<NamedPicker*>(object);
  // Answers only for the picker's own class name, as Qt may also ask with those of its base
  // classes.
  return picker && className == QLatin1String(NamedPicker::staticMetaObject.className()) ? new PickerAccessible(picker)
                                                                                         : nullptr;
}

}  // namespace

NamedPicker::NamedPicker(QWidget* parent) : QComboBox(parent) {
  // Runs once, with the first picker.
  static const bool factory = (QAccessible::installFactory(pickerAccessible), true);
  Q_UNUSED(factory);
}

}  // namespace verrowin
