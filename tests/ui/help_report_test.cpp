// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>
#include <fstream>

#include "files/paths.h"
#include "support/files.h"
#include "support/temp_folder.h"
#include "support/ui_scene.h"
#include "ui/disc_section.h"
#include "ui/footer_bar.h"
#include "ui/status_line.h"
#include "ui/widgets/link_button.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// The lines that differ from one machine to the next, masked.
QString masked(QString report) {
  // The pattern takes exactly two lines after the heading, as [^\n]* stops at each line's end. A
  // third line in that section would stay in the text and fail the comparison.
  report.replace(QRegularExpression(QStringLiteral("== System ==\n[^\n]*\n[^\n]*\n")),
                 QStringLiteral("== System ==\n*\n*\n"));
  // (?m) lets ^ and $ match at every line, so the launcher's version and Qt's are both masked.
  // Without it the pattern could match at the report's first line alone.
  report.replace(QRegularExpression(QStringLiteral("(?m)^version: .*$")), QStringLiteral("version: *"));
  return report;
}

// Both ends are included, so numbered(11, 70) gives 60 lines; from above to gives an empty string.
std::string numbered(int from, int to) {
  std::string lines;
  for (int line = from; line <= to; ++line) lines += "line " + std::to_string(line) + "\n";
  return lines;
}

TEST(HelpReport, SectionsFromAPreparedSupportFolder) {
  clearSupport();
  const fs::path disc = makeDisc("Wrenfold");
  // These five bytes and the two of the disc's executable make the "files: 2, total size: 7 bytes"
  // expected below.
  writeFile(disc / "DATA" / "MAP.DAT", "12345");
  writeFile(Paths::support() / "game.log", numbered(1, 70));
  Settings settings;
  settings.discPath = disc.string();
  settings.fullscreen = true;
  // The three texts come back in the report as the platform, the latest check and the last status,
  // in this order.
  const QString report = helpReport(settings, {QStringLiteral("offscreen"), QStringLiteral("fits the disc"),
                                               QStringLiteral("The game stopped unexpectedly (code 3).")});

  // The whole report is compared, headings and blank lines included, so a section that is added,
  // renamed or moved has to be changed here too.
  std::string expected =
      "Report for help from the Verrowin launcher.\n"
      "It holds the launcher's version, the system, Qt, the disc, the build kit, the engine, the ten settings, "
      "the last 60 lines of the latest build log and of game.log, and the last status. The home folder is "
      "written as ~ and the user's name as <user>.\n"
      "\n== Launcher ==\nversion: *\n"
      "\n== System ==\n*\n*\n"
      "\n== Qt ==\nversion: *\nplatform: offscreen\n"
      "\n== Disc ==\nfolder: ~/Games/Wrenfold\nfiles: 2, total size: 7 bytes\n"
      // The SHA-256 of "MZ", the bytes of the disc's tolvane.exe.
      "TOLVANE.EXE SHA-256: 9b8db510ef42b8ed54a3712636fda55a4f8cfcd5493e20b74ab00cd4f3979f2d\n"
      "\n== Build kit ==\n(none)\n"
      "\n== Engine ==\npath: (none found)\nlatest check: fits the disc\n"
      "\n== Settings ==\ncd=~/Games/Wrenfold\nskip_intro=0\nfullscreen=1\nremember_name=1\nsmooth=1\nupscale=off\n"
      "gamepad=1\npointer=plain\nscale=smooth\nbars=blur\n"
      "\n== Build log, its last 60 lines ==\nfile: " +
      Paths::support().string() +
      "/engine-build.log\n(missing)\n"
      "\n== Game log, its last 60 lines ==\nfile: " +
      Paths::support().string() + "/game.log\n" + numbered(11, 70) +
      "\n== Last status ==\nThe game stopped unexpectedly (code 3).\n";
  EXPECT_EQ(masked(report).toStdString(), expected);
}

TEST(HelpReport, OnlyTheTailOfAHugeLogIsRead) {
  clearSupport();
  const fs::path log = Paths::support() / "game.log";
  // truncate() below changes the size of an existing file and creates none, so the log has to be
  // there first.
  writeFile(log, "");
  // 64 MiB with the last lines at its end; the rest is never read.
  ASSERT_EQ(::truncate(log.c_str(), off_t{64} << 20), 0);
  std::ofstream(log, std::ios::app) << "\n" << numbered(1, 100);
  const QString report = helpReport(Settings(), {});
  // The last 60 of 100 lines are 41 to 100.
  EXPECT_TRUE(report.contains(QString::fromStdString(numbered(41, 100))));
  EXPECT_FALSE(report.contains(QStringLiteral("line 40\n")));
  // The 60 lines take 481 characters (59 of 8 and one of 9), so the bound leaves room for the
  // other sections but not for a stretch of the zero bytes before them.
  EXPECT_LT(report.size(), 8 * 1024);
}

TEST(HelpReport, TheMenuEntryCopiesItAndWritesItAsReportTxt) {
  clearSupport();
  Scene scene;
  // A link in the report's place is replaced, its target left alone.
  TempFolder elsewhere;
  writeFile(elsewhere / "target", "kept");
  fs::create_directories(Paths::support());
  fs::create_symlink(elsewhere / "target", Paths::support() / "report.txt");
  // Nothing is waited for afterwards: the clipboard, the file and the status must all be in place
  // when trigger() returns.
  scene.view.discSection()->discRow()->reportAction()->trigger();
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(copied.startsWith(QStringLiteral("Report for help from the Verrowin launcher.\n")));
  // Reading follows links, so this would also hold if the report had been written through the
  // link. The check of the target on the next line rules that out.
  EXPECT_EQ(readFile(Paths::support() / "report.txt"), copied.toStdString());
  EXPECT_EQ(readFile(elsewhere / "target"), "kept");
  EXPECT_EQ(scene.model.status(),
            "Report for help copied to the clipboard and saved as " + (Paths::support() / "report.txt").string() + ".");
}

TEST(HelpReport, AFailureOffersItInTheFooter) {
  clearSupport();
  Scene scene;
  scene.view.show();
  LinkButton* link = scene.view.footer()->statusLine()->reportButton();
  EXPECT_FALSE(link->isVisibleTo(&scene.view));
  // The status is read straight after this call, so a missing folder has to be refused within it
  // and not by a later event.
  scene.model.useFolder(home() / "no such folder");
  ASSERT_EQ(scene.model.statusMessage().kind, StatusKind::Failure);
  EXPECT_TRUE(link->isVisibleTo(&scene.view));
  QTest::mouseClick(link, Qt::LeftButton);
  // The click replaces the failure's status. The start is enough here, since the test of the menu
  // entry compares the full sentence.
  EXPECT_TRUE(scene.model.status().starts_with("Report for help copied to the clipboard"));
}

// The name becomes the end of the test's name, so it has to be unique and made of letters and
// digits.
struct KitJson {
  const char* name;
  std::optional<std::string> text;  // none: no kit.json
  const char* shown;
};

class KitName : public ::testing::TestWithParam<KitJson> {};

TEST_P(KitName, IsReadOrUnknown) {
  TempFolder kit;
  // With no text the folder stays empty, which is the case of a kit without its kit.json.
  if (GetParam().text) writeFile(kit / "kit.json", *GetParam().text);
  EXPECT_EQ(kitName(kit.path()).toStdString(), GetParam().shown);
}

// The huge text is well-formed JSON with a proper name, so its size of over 100,000 bytes is what
// must make it unknown. The malformed one breaks off before its value.
INSTANTIATE_TEST_SUITE_P(
    Files, KitName,
    ::testing::Values(KitJson{"Named", R"({ "name": "Verrowin kit 2.1" })", "Verrowin kit 2.1"},
                      KitJson{"Missing", std::nullopt, "(unknown)"}, KitJson{"Malformed", R"({ "name": )", "(unknown)"},
                      KitJson{"NameNotText", R"({ "name": 3 })", "(unknown)"},
                      KitJson{"Huge", R"({ "name": "x", "pad": ")" + std::string(100'000, 'a') + R"("})", "(unknown)"}),
    [](const ::testing::TestParamInfo<KitJson>& info) { return info.param.name; });

struct Private {
  const char* text;
  const char* shown;
};

class PrivateNames : public ::testing::TestWithParam<Private> {};

TEST_P(PrivateNames, AreMasked) {
  // One name is a single word and the other has a space in it; the second must turn into one
  // <user>, not two.
  const QStringList names = {QStringLiteral("ann"), QStringLiteral("Ann Lindqvist")};
  EXPECT_EQ(withoutPrivateNames(QString::fromUtf8(GetParam().text), QStringLiteral("/home/ann"), names).toStdString(),
            GetParam().shown);
}

// The home folder counts only as a whole path component: before "abel" nothing is replaced, and
// before ".old" the folder does not become ~ but the name in it is still masked, since a dot ends
// a word. Names inside longer words, as in "banner", stay.
INSTANTIATE_TEST_SUITE_P(Texts, PrivateNames,
                         ::testing::Values(Private{"/home/ann/Games/disc", "~/Games/disc"}, Private{"/home/ann", "~"},
                                           Private{"/home/annabel/x", "/home/annabel/x"},
                                           Private{"/home/ann.old/x", "/home/<user>.old/x"},
                                           Private{"/media/ann/WRENFOLD", "/media/<user>/WRENFOLD"},
                                           Private{"error: ann: cannot open /run/user/ann/x",
                                                   "error: <user>: cannot open /run/user/<user>/x"},
                                           Private{"Signed in as Ann Lindqvist", "Signed in as <user>"},
                                           Private{"Anne and banner stay", "Anne and banner stay"}));

}  // namespace
}  // namespace verrowin
