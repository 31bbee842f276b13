// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace verrowin::testing {

// Stands in for the desktop's handler of file URLs (QDesktopServices'
// setUrlHandler): it keeps what the window asked to open.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened << url; }
};

}  // namespace verrowin::testing
