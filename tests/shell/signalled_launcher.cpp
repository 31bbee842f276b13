// SPDX-License-Identifier: GPL-3.0-or-later
// A launcher with the application's event loop and its handling of
// SIGTERM, SIGINT and SIGHUP, started by the tests as a real process of its
// own and signalled in the middle of its work:
//
//   signalled_launcher unpack BSDTAR IMAGE   unpacks the image with that bsdtar
//   signalled_launcher build                 builds the engine for the disc the settings name
#include <QCoreApplication>
#include <string_view>

#include "model/launcher_model.h"
#include "shell/qt_executor.h"
#include "shell/signal_quit.h"

int main(int argc, char** argv) {
  using namespace verrowin;
  QCoreApplication application(argc, argv);
  const bool unpacking = argc == 4 && std::string_view(argv[1]) == "unpack";
  if (!unpacking && !(argc == 2 && std::string_view(argv[1]) == "build")) return 2;
  SystemTools tools;
  if (unpacking) tools.bsdtar = argv[2];
  LauncherModel model(QtExecutor::forApplication(), tools);
  SignalQuit quit(model);
  if (unpacking)
    model.useImage(argv[3]);
  else
    model.buildEngine();
  if (!model.canCancel()) return 3;
  const int code = QCoreApplication::exec();
  quit.endByTheSignal();
  return code;
}
