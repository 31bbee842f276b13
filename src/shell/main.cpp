// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QFile>
#include <cstdio>
#include <string_view>

#include "files/paths.h"
#include "files/saved_game.h"
#include "model/launcher_model.h"
#include "platform/log_pump.h"
#include "shell/application_icon.h"
#include "shell/command_line.h"
#include "shell/font_preload.h"
#include "shell/launcher_window.h"
#include "shell/qt_executor.h"
#include "shell/signal_quit.h"
#include "shell/single_instance.h"
#include "shell/snapshot.h"
#include "shell/startup_notification.h"
#include "shell/translations.h"
#include "shell/window_activation.h"
#include "ui/help_report.h"
#include "ui/widgets/path_text.h"
#include "ui/widgets/saved_time_format.h"
#include "ui/widgets/text_styles.h"

namespace {

QStringList argumentList(int argc, char** argv) {
  QStringList arguments;
  for (int at = 0; at < argc; ++at) arguments.append(QString::fromLocal8Bit(argv[at]));
  return arguments;
}

int printed(std::FILE* stream, const QString& text, int status) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Before the application object, which needs a display: --help and the
  // like answer without one.
  const verrowin::CommandLine line = verrowin::parseCommandLine(argumentList(argc, argv));
  switch (line.mode) {
    case verrowin::LaunchMode::Window:
      break;
    case verrowin::LaunchMode::Help:
      return printed(stdout, verrowin::helpText(), 0);
    case verrowin::LaunchMode::Version:
      return printed(stdout, verrowin::versionText() + u'\n', 0);
    // The report for help needs no display either.
    case verrowin::LaunchMode::Report:
      return printed(stdout, verrowin::helpReportWithoutWindow(), 0);
    // The game's log pump: none of the application, not even its threads.
    case verrowin::LaunchMode::LogPump:
      return verrowin::runLogPump(*line.logFile);
    case verrowin::LaunchMode::Misused:
      return printed(stderr, verrowin::misuseText(line.misuse) + u'\n', 2);
  }

  // Before any thread starts: the first use of a location fixes them all,
  // and may export VERROWIN_SAVE_DIR made absolute. The saves' times are
  // shown in the first window.
  if (!verrowin::SavedGame::all().empty()) verrowin::SavedTimeFormat::prepare();
  verrowin::FontPreload fonts;
  // Read before the application is made: Qt's X11 platform takes it out of
  // the environment.
  const QString startupId = qEnvironmentVariable("DESKTOP_STARTUP_ID");
  QApplication app(argc, argv);
  verrowin::installTranslations(app);
  QApplication::setApplicationName(QStringLiteral("verrowin-launcher"));
  QApplication::setApplicationDisplayName(QStringLiteral("Wrenfold Overmoor"));
  QApplication::setWindowIcon(verrowin::applicationIcon());
  // Lets the desktop match the window to its entry and icon.
  QApplication::setDesktopFileName(QStringLiteral("org.verrowin.launcher"));

  const std::optional<QString>& snapshot = line.snapshot;
  const std::optional<std::filesystem::path>& disc = line.disc;

  // A snapshot neither hands off to a running launcher nor keeps a later
  // start from running.
  std::unique_ptr<verrowin::SingleInstance> instance;
  if (!snapshot) {
    verrowin::SingleInstance::Claim claim = verrowin::SingleInstance::claim(
        verrowin::Paths::support(),
        {disc ? verrowin::fromPath(*disc) : QString(), qEnvironmentVariable("XDG_ACTIVATION_TOKEN"), startupId});
    if (claim.outcome == verrowin::SingleInstance::Outcome::HandedOff) {
      fonts.finish();
      return 0;
    }
    instance = std::move(claim.instance);
  }

  // Done with the application's making and the hand-off, which the fonts'
  // loading overlapped; before any font is used.
  fonts.wait();

  verrowin::TextStyles::useBodyForTheApplication(fonts.genericFamilies());

  verrowin::LauncherWindow window(verrowin::QtExecutor::forApplication());
  verrowin::SignalQuit signalQuit(window.model());
  window.show();
  if (disc) window.model().takeIn(*disc);
  if (instance) {
    instance->onRequest([&window](const verrowin::InstanceRequest& request) {
      if (!request.path.isEmpty()) window.model().takeIn(verrowin::toPath(request.path));
      verrowin::endStartupNotification(&window, request.startupId);
      verrowin::bringForward(&window, request.activationToken);
    });
  }
  if (snapshot) {
    if (line.snapshotWhen)
      verrowin::scheduleSnapshotAt(window.model(), *snapshot, *line.snapshotWhen);
    else
      verrowin::scheduleSnapshot(*snapshot);
  }
  const int code = QApplication::exec();
  fonts.finish();
  signalQuit.endByTheSignal();
  return code;
}
