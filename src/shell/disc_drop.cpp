// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/disc_drop.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "model/launcher_model.h"
#include "ui/widgets/path_text.h"

namespace verrowin {
namespace {

QWidget* makeHighlight(QWidget* window) {
  auto* highlight = new QWidget(window);
  highlight->setObjectName(QStringLiteral("dropHighlight"));
  // Drawn over the content, never in the way of the pointer or the drag.
  highlight->setAttribute(Qt::WA_TransparentForMouseEvents);
  highlight->setAttribute(Qt::WA_StyledBackground);
  highlight->hide();
  return highlight;
}

// The one local file or folder the drag carries, if that is what it is.
std::optional<std::filesystem::path> droppedPath(const QMimeData* data) {
  if (!data || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.first().isLocalFile()) return std::nullopt;
  return toPath(urls.first().toLocalFile());
}

}  // namespace

DiscDrop::DiscDrop(LauncherModel& model, QWidget* window)
    : QObject(window), m_model(model), m_window(window), m_highlight(makeHighlight(window)) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
}

void DiscDrop::showHighlight(bool shown) {
  // Styled at the first drag, not at start: a style sheet brings Qt's style
  // sheet engine along, and the palette may have changed since.
  if (shown && m_highlight->styleSheet().isEmpty()) {
    QColor fill = m_window->palette().color(QPalette::Highlight);
    fill.setAlpha(40);
    m_highlight->setStyleSheet(QStringLiteral("#dropHighlight { border: 3px solid palette(highlight); "
                                              "border-radius: 6px; background: rgba(%1, %2, %3, %4); }")
                                   .arg(fill.red())
                                   .arg(fill.green())
                                   .arg(fill.blue())
                                   .arg(fill.alpha()));
  }
  if (shown) {
    m_highlight->setGeometry(m_window->rect());
    m_highlight->raise();
  }
  m_highlight->setVisible(shown);
}

bool DiscDrop::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_window) return false;
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (!m_model.idle()) {
        showHighlight(false);
        drag->ignore();
        return true;
      }
      // Accepted even when it will be refused, so the drop can say why.
      drag->setDropAction(Qt::CopyAction);
      drag->accept();
      showHighlight(droppedPath(drag->mimeData()).has_value());
      return true;
    }
    case QEvent::DragLeave:
      showHighlight(false);
      return true;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      showHighlight(false);
      if (!m_model.idle()) {
        drop->ignore();
        return true;
      }
      if (std::optional<std::filesystem::path> path = droppedPath(drop->mimeData()))
        m_model.takeIn(*path);
      else
        m_model.refuseDrop();
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace verrowin
