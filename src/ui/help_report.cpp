// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help_report.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>
#include <filesystem>

#include "files/ini_file.h"
#include "files/paths.h"
#include "files/text.h"
#include "model/launcher_model.h"
#include "platform/home.h"
#include "platform/log_file.h"
#include "ui/widgets/path_text.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

// Gathers facts about the system, the disc, the build and the settings into one plain text, then
// masks the user's names in it. The helpReport() that takes Settings does the work: it writes
// section after section into one stream through the helpers above it, and passes the finished text
// through withoutPrivateNames(). The other entry points only prepare its two arguments, from the
// running model or from the settings file. A fact that cannot be read becomes a placeholder such
// as "(unknown)" or "(missing)", so one failure does not cost the rest of the report.
constexpr std::size_t logLines = 60;
// In bytes, 65536. It caps the read of os-release as well as that of kit.json.
constexpr qint64 kitJsonLimit = qint64{64} * 1024;

QString unknown() { return QStringLiteral("(unknown)"); }

QString osRelease() {
  QFile file(QStringLiteral("/etc/os-release"));
  if (!file.open(QIODevice::ReadOnly)) return unknown();
  const QString text = QString::fromUtf8(file.read(kitJsonLimit));
  // With MultilineOption, ^ matches at the start of any line, not just of the text. The opening
  // quote is optional and the capture stops at the closing one or at the line's end, so
  // PRETTY_NAME="Some OS 5" gives Some OS 5.
  static const QRegularExpression prettyName(QStringLiteral("^PRETTY_NAME=\"?([^\"\\n]*)"),
                                             QRegularExpression::MultilineOption);
  const QRegularExpressionMatch pretty = prettyName.match(text);
  return pretty.hasMatch() ? pretty.captured(1) : unknown();
}

QString kernel() {
  utsname name{};
  return ::uname(&name) == 0 ? QStringLiteral("%1 %2 %3").arg(name.sysname, name.release, name.machine) : unknown();
}

// Qt's own hash: the window links Qt anyway, and it reads the file in
// pieces, however large.
QString sha256(const QString& path) {
  QFile file(path);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // A read that breaks off also gives "(unknown)", so the hash of half a file does not pass for
  // the file's own.
  if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) return unknown();
  return QString::fromLatin1(hash.result().toHex());
}

// Walks the whole folder once, counting files and bytes and noting the executable on the way. If
// the walk cannot start, for instance because the folder is gone, the loop body does not run and
// the report says 0 files and a missing executable.
void describeDisc(QTextStream& out, const std::string& disc) {
  out << "folder: " << (disc.empty() ? QStringLiteral("(none chosen)") : QString::fromStdString(disc)) << '\n';
  if (disc.empty()) return;
  if (fs::path(disc) == Paths::disc()) out << "unpacked by the launcher from a disc image\n";
  std::error_code error;
  std::uintmax_t files = 0;
  std::uintmax_t bytes = 0;
  std::optional<fs::path> executable;
  // Links are not followed, and a folder that cannot be read is passed by.
  for (fs::recursive_directory_iterator entry(disc, fs::directory_options::skip_permission_denied, error), end;
       !error && entry != end; entry.increment(error)) {
    // is_regular_file() follows a link and is true for a link to a file, so the second test is
    // what keeps links out of the count and the total.
    if (!entry->is_regular_file(error) || entry->is_symlink(error)) continue;
    ++files;
    bytes += entry->file_size(error);
    // Depth 0 is the chosen folder itself: a copy in a subfolder is counted but not taken as the
    // executable. The name is compared in lower case, as discs and their copies differ in case.
    if (entry.depth() == 0 && lowercasedAscii(entry->path().filename().string()) == "tolvane.exe")
      executable = entry->path();
  }
  out << "files: " << files << ", total size: " << bytes << " bytes\n";
  out << "TOLVANE.EXE SHA-256: " << (executable ? sha256(fromPath(*executable)) : QStringLiteral("(missing)")) << '\n';
}

}  // namespace

// Outside the unnamed namespace because the header declares it for other callers.
QString kitName(const fs::path& kit) {
  QFile file(fromPath(kit / "kit.json"));
  if (!file.open(QIODevice::ReadOnly) || file.size() > kitJsonLimit) return unknown();
  // Text that is not JSON gives a null document, whose object is empty and whose "name" is then
  // undefined, so the isString() test below covers bad JSON, a missing name and a name of another
  // type alike.
  const QJsonDocument json = QJsonDocument::fromJson(file.read(kitJsonLimit));
  const QJsonValue name = json.object().value(QStringLiteral("name"));
  return name.isString() ? name.toString() : unknown();
}

namespace {

void describeLog(QTextStream& out, const QString& title, const std::optional<fs::path>& log) {
  out << "\n== " << title << ", its last " << logLines << " lines ==\n";
  if (!log) {
    out << "(none)\n";
    return;
  }
  out << "file: " << fromPath(*log) << '\n';
  std::error_code error;
  if (!fs::is_regular_file(*log, error)) {
    out << "(missing)\n";
    return;
  }
  for (const std::string& line : lastLines(*log, logLines)) out << QString::fromStdString(repairedUtf8(line)) << '\n';
}

// The kit's build log, or the make build's, whichever was written last.
std::optional<fs::path> latestBuildLog() {
  std::vector<fs::path> logs = {Paths::support() / "engine-build.log"};
  if (std::optional<fs::path> source = Paths::sourceRoot()) logs.push_back(*source / "build" / "launcher-build.log");
  std::optional<fs::path> latest;
  fs::file_time_type latestTime;
  for (const fs::path& log : logs) {
    std::error_code error;
    // A log that does not exist sets error and is passed over. On equal times the earlier entry in
    // logs stays, as the comparison is strict.
    const fs::file_time_type time = fs::last_write_time(log, error);
    if (!error && (!latest || time > latestTime)) {
      latest = log;
      latestTime = time;
    }
  }
  // With no log on disk the first path is still returned, so that describeLog() can name the place
  // it looked in and write "(missing)".
  return latest ? latest : logs.front();
}

// Lets the settings write themselves into an IniFile that has no path, then copies its lines, so
// the report shows them in the form writeTo() gives them.
QString settingsText(const Settings& settings) {
  IniFile file(fs::path{});
  settings.writeTo(file);
  QString text;
  for (const std::string& line : file.lines) text += QString::fromStdString(line) + u'\n';
  return text;
}

QStringList privateNames() {
  QStringList names;
  // The result is null when the user has no entry in the password database; USER below may still
  // give a login then.
  if (const passwd* user = ::getpwuid(::getuid())) {  // NOLINT(concurrency-mt-unsafe): the main thread only
    names << QString::fromLocal8Bit(user->pw_name);
    // The field may hold an office and telephone numbers after the name, separated by commas: "Ann
    // Example,Room 4,," gives "Ann Example".
    const QString full = QString::fromLocal8Bit(user->pw_gecos).section(u',', 0, 0);
    if (!full.isEmpty()) names << full;
  }
  if (const QString login = qEnvironmentVariable("USER"); !login.isEmpty()) names << login;
  return names;
}

// The null character that stands for the text's ends is neither letter, digit nor underscore, so a
// name at the very start or end still counts as whole.
bool partOfAName(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Each occurrence of `what` that the characters around it allow (a null
// character stands for the text's ends) is replaced. By hand: the patterns
// are made at run time, where Qt's checks want regular expressions static.
void replaceWhole(QString& text, const QString& what, const QString& with, bool (*before)(QChar),
                  bool (*after)(QChar)) {
  // `what` must not be empty: an empty text is found at every position and the loop would not end.
  // withoutPrivateNames() checks the length before each call. With "ann" in "ann, annabel" the
  // first match becomes "<user>" and the search goes on from 6; the match at 8 is refused because
  // an "a" follows it.
  for (qsizetype at = text.indexOf(what); at >= 0; at = text.indexOf(what, at)) {
    const qsizetype end = at + what.size();
    if (before(at > 0 ? text[at - 1] : QChar()) && after(end < text.size() ? text[end] : QChar())) {
      text.replace(at, what.size(), with);
      // Steps over the replacement. Were it searched again, the name "user" would be found inside
      // "<user>" without end.
      at += with.size();
    } else {
      ++at;
    }
  }
}

QString platformText(const QString& plugin) {
  // One arg() call with all three values fills the places in a single pass, so a "%2" inside a
  // value is left as it is.
  return QStringLiteral("%1 (session %2, desktop %3)")
      .arg(plugin, qEnvironmentVariable("XDG_SESSION_TYPE", unknown()),
           qEnvironmentVariable("XDG_CURRENT_DESKTOP", unknown()));
}

}  // namespace

// The home folder goes first because its path usually contains the login: masking names first
// would turn /home/ann into /home/<user>, and the home folder would no longer be found. A home of
// "/" is left alone, or every path would change, and one-letter names are skipped because they
// would match ordinary text.
QString withoutPrivateNames(const QString& text, const QString& home, const QStringList& names) {
  QString result = text;
  // The home folder as a whole path component: not /home/ann in /home/annabel.
  if (home.size() > 1)
    replaceWhole(
        result, home, QStringLiteral("~"), [](QChar) { return true; },
        [](QChar after) { return !partOfAName(after) && after != u'.' && after != u'-'; });
  for (const QString& name : names) {
    if (name.size() < 2) continue;
    replaceWhole(
        result, name, QStringLiteral("<user>"), [](QChar before) { return !partOfAName(before); },
        [](QChar after) { return !partOfAName(after); });
  }
  return result;
}

QString helpReport(const Settings& settings, const ReportSession& session) {
  QString text;
  QTextStream out(&text);
  out << "Report for help from the Verrowin launcher.\n"
         "It holds the launcher's version, the system, Qt, the disc, the build kit, the engine, the ten "
         "settings, the last "
      << logLines
      << " lines of the latest build log and of game.log, and the last status. The home folder is written "
         "as ~ and the user's name as <user>.\n";
  out << "\n== Launcher ==\nversion: " << VERROWIN_VERSION << '\n';
  out << "\n== System ==\n" << osRelease() << '\n' << kernel() << '\n';
  out << "\n== Qt ==\nversion: " << qVersion() << "\nplatform: " << session.platform << '\n';
  out << "\n== Disc ==\n";
  describeDisc(out, settings.discPath);
  out << "\n== Build kit ==\n";
  if (const std::optional<fs::path>& kit = Paths::kit())
    out << "folder: " << fromPath(*kit) << "\nname: " << kitName(*kit) << '\n';
  else
    out << "(none)\n";
  out << "\n== Engine ==\n";
  const std::optional<fs::path> engine = Paths::engine();
  out << "path: " << (engine ? fromPath(*engine) : QStringLiteral("(none found)")) << '\n';
  out << "latest check: " << session.engineAnswer << '\n';
  out << "\n== Settings ==\n" << settingsText(settings);
  describeLog(out, QStringLiteral("Build log"), latestBuildLog());
  describeLog(out, QStringLiteral("Game log"), Paths::support() / "game.log");
  out << "\n== Last status ==\n" << (session.status.isEmpty() ? QStringLiteral("(none)") : session.status) << '\n';
  out.flush();
  // Masking is done once, on the complete text, so it reaches the log lines, the paths and the
  // status too. A section added above is covered as long as it is written before this.
  return withoutPrivateNames(text, fromPath(homeFolder()), privateNames());
}

// Copies the settings one by one. A setting added to Settings must be copied here too, or the
// running launcher's report shows its default value.
QString helpReport(const LauncherModel& model) {
  Settings settings;
  settings.discPath = model.discPath();
  settings.skipIntro = model.skipIntro();
  settings.fullscreen = model.fullscreen();
  settings.rememberName = model.rememberName();
  settings.smooth = model.smooth();
  settings.xbr = model.xbr();
  settings.gamepad = model.gamepad();
  settings.gamePointers = model.gamePointers();
  settings.scaling = model.scaling();
  settings.blurBars = model.blurBars();
  // Three states: no value means that no check has answered yet, which is not the same as a check
  // that said no.
  const std::optional<bool> fits = model.engineMatches();
  const QString answer = !fits   ? QStringLiteral("no answer yet")
                         : *fits ? QStringLiteral("fits the disc")
                                 : QStringLiteral("does not fit the disc");
  return helpReport(settings,
                    {platformText(QGuiApplication::platformName()), answer, QString::fromStdString(model.status())});
}

// There is no QGuiApplication to ask for a platform name here, so a fixed text takes its place.
// The empty status comes out as "(none)".
QString helpReportWithoutWindow() {
  return helpReport(Settings::readFrom(IniFile(Paths::ini())),
                    {platformText(QStringLiteral("none, from the command line")),
                     QStringLiteral("not checked from the command line"), QString()});
}

void copyReportForHelp(LauncherModel& model) {
  // Made once and before keepReport(), so the clipboard and the model get the same text, with the
  // status as it was before the copy.
  const QString report = helpReport(model);
  QGuiApplication::clipboard()->setText(report);
  model.keepReport(report.toStdString());
}

}  // namespace verrowin
