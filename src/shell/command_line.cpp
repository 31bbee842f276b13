// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QUrl>

#include "shell/translations.h"
#include "ui/widgets/path_text.h"

namespace verrowin {
namespace {

// Turns the arguments into one CommandLine value and supplies the texts for help, version and
// misuse. A parse failure is settled first, then help, version, report and the log pump, in that
// order; a surplus of paths turns what is left into misuse. The translated texts are looked up
// under the context "CommandLine", which has to match the one in their QT_TRANSLATE_NOOP marks.
QString translated(const char* text) { return translatedEarly("CommandLine", text); }

// What Qt's application objects take out of the arguments themselves, with
// or without a value; a session manager restarts us with "-session ID".
QList<QCommandLineOption> qtOptions() {
  QList<QCommandLineOption> options;
  // These are declared with a value so that the parser takes the next argument with them;
  // otherwise the ID in "-session ID" would count as a disc path.
  for (const char* name :
       {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle",
        "session", "display", "geometry", "name", "style", "stylesheet", "qmljsdebugger"})
    options.append(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
  // These stand alone: declared with a value, "-sync game.iso" would swallow the disc.
  for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"})
    options.append(QCommandLineOption(QString::fromLatin1(name)));
  return options;
}

// The parser hands a name back without its dashes.
QString dashed(const QString& name) { return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name; }

// Accepts a path or a file URL and makes it absolute against the working folder, so that it still
// names the same disc in a process with another working folder.
std::filesystem::path discPath(const QString& argument) {
  const QUrl url(argument);
  const QString local =
      argument.startsWith(QStringLiteral("file:")) && url.isLocalFile() ? url.toLocalFile() : argument;
  return toPath(QFileInfo(local).absoluteFilePath());
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringLiteral("version"));
  const QCommandLineOption report(QStringLiteral("report"));
  // The value name is what makes an option take a value; without it LOGFILE would be read as the
  // disc.
  const QCommandLineOption logPump(QStringLiteral("log-pump"), QString(), QStringLiteral("LOGFILE"));
  const QCommandLineOption snapshot(QStringLiteral("snapshot"), QString(), QStringLiteral("PATH"));
  const QCommandLineOption snapshotWhen(QStringLiteral("snapshot-when"), QString(), QStringLiteral("TEXT"));
  QCommandLineParser parser;
  // Qt's own options have one dash; ours take one or two, as Qt's do.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addOptions({help, version, report, logPump, snapshot, snapshotWhen});
  parser.addOptions(qtOptions());

  CommandLine line;
  // parse() reports failure to its caller, where process() would print a message and end the
  // program itself. The first argument is taken as the program's name and skipped.
  if (!parser.parse(arguments)) {
    line.mode = LaunchMode::Misused;
    const QStringList unknown = parser.unknownOptionNames();
    // With no unknown option the failure is of another kind, such as "--snapshot" at the end
    // without its PATH, and Qt's own message is used. Of several unknown options only the first is
    // named.
    line.misuse = unknown.isEmpty() ? parser.errorText() : unknownOptionText(dashed(unknown.constFirst()));
    return line;
  }
  // Returns before the paths are counted, so "--help a.iso b.iso" still gives the help.
  if (parser.isSet(help)) {
    line.mode = LaunchMode::Help;
    return line;
  }
  if (parser.isSet(version)) {
    line.mode = LaunchMode::Version;
    return line;
  }
  // Report wins when the log pump is asked for too, and logFile is then left unset. Neither
  // returns here, so the snapshot options and the paths are still read.
  if (parser.isSet(report)) {
    line.mode = LaunchMode::Report;
  } else if (parser.isSet(logPump)) {
    line.mode = LaunchMode::LogPump;
    line.logFile = toPath(parser.values(logPump).constFirst());
  }
  // isSet ensures at least one value, which constFirst needs. When the option is repeated the
  // first value is kept, whereas parser.value() would give the last.
  if (parser.isSet(snapshot)) line.snapshot = parser.values(snapshot).constFirst();
  if (parser.isSet(snapshotWhen)) line.snapshotWhen = parser.values(snapshotWhen).constFirst();

  const QStringList paths = parser.positionalArguments();
  if (paths.size() > 1) {
    // Replaces a mode set above: "--report a.iso b.iso" ends as Misused.
    line.mode = LaunchMode::Misused;
    line.misuse =
        translated(QT_TRANSLATE_NOOP("CommandLine", "One disc at a time: %1 paths were given.")).arg(paths.size());
    return line;
  }
  // An empty argument, as a quoted but unset shell variable gives, means no disc. It still counts
  // as a path above, so "" together with "a.iso" is misuse.
  if (!paths.isEmpty() && !paths.constFirst().isEmpty()) line.disc = discPath(paths.constFirst());
  return line;
}

QString unknownOptionText(const QString& option) {
  return translated(QT_TRANSLATE_NOOP("CommandLine", "Unknown option \u201c%1\u201d.")).arg(option);
}

// The misuse is set in front of a new sentence, so it has to be a whole sentence with its own full
// stop, as unknownOptionText gives it.
QString misuseText(const QString& misuse) {
  return translated(QT_TRANSLATE_NOOP("CommandLine", "verrowin-launcher: %1 See \u201cverrowin-launcher --help\u201d."))
      .arg(misuse);
}

// The two literals are joined at compile time, so VERROWIN_VERSION has to be a string literal.
QString versionText() { return QStringLiteral("verrowin-launcher " VERROWIN_VERSION); }

// The whole text is a single message and is itself the key for its translation, so changing a
// character here leaves existing translations unmatched. The options are written out by hand and
// have to be kept in step with parseCommandLine.
QString helpText() {
  return translated(QT_TRANSLATE_NOOP("CommandLine",
                                      "Usage: verrowin-launcher [OPTION\u2026] [DISC]\n"
                                      "\n"
                                      "Gets the 1996 adventure game ready from your own disc, and starts it.\n"
                                      "DISC is a folder with the disc's files, an .iso image, or a .zip holding\n"
                                      "one; the launcher takes it in as if it were dropped on its window, or\n"
                                      "hands it to the launcher already running. A path after \u201c--\u201d may\n"
                                      "begin with a dash.\n"
                                      "\n"
                                      "Options:\n"
                                      "  -h, --help            print this help and exit\n"
                                      "      --version         print the version and exit\n"
                                      "      --report          print the report for help and exit\n"
                                      "      --snapshot PATH   write a picture of the window to PATH (PNG), then quit\n"
                                      "      --snapshot-when TEXT\n"
                                      "                        take the picture once the status begins with TEXT\n"
                                      "      --log-pump LOGFILE\n"
                                      "                        copy standard input into LOGFILE until it closes\n"
                                      "                        (the launcher starts itself so for the game's log)\n"
                                      "Qt's own options (-platform, -display, -session, \u2026) are passed on.\n"
                                      "\n"
                                      "Environment: VERROWIN_SAVE_DIR (the support folder), VERROWIN_KIT (a build\n"
                                      "kit folder), VERROWIN_ENGINE (an engine executable).\n"
                                      "\n"
                                      "Exit status: 0 when done, 1 when the launcher already running did not\n"
                                      "answer, 2 when the command line was misused.\n"
                                      "More in the manual: man 6 verrowin-launcher\n"));
}

}  // namespace verrowin
