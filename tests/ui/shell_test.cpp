// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

#include "files/paths.h"
#include "shell/application_icon.h"
#include "shell/launcher_window.h"
#include "shell/qt_executor.h"
#include "shell/snapshot.h"
#include "shell/window_identity.h"
#include "support/drainable_loop.h"
#include "support/temp_folder.h"
#include "ui/launcher_view.h"
#include "ui/widgets/path_text.h"
#include "ui/widgets/text_styles.h"

namespace verrowin {
namespace {

TEST(LauncherWindow, IsTitledFixedAtItsWidthAndAsTallAsItsContent) {
  DrainableLoop loop;
  LauncherWindow window(loop);
  window.show();
  QCoreApplication::processEvents();
  // The tests' support folder is not the default one.
  EXPECT_EQ(window.windowTitle(), fromPath(Paths::support()) + " — Wrenfold Overmoor");
  EXPECT_EQ(window.width(), 560);
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_EQ(window.height(), window.view()->sizeHint().height());
  // Not resizable: the least and the most size are its size.
  EXPECT_EQ(window.minimumSize(), window.size());
  EXPECT_EQ(window.maximumSize(), window.size());
}

TEST(LauncherWindow, NamesASupportFolderThatIsNotTheDefaultAndOpensOffsetForIt) {
  struct Row {
    const char* support;
    const char* title;
    bool offset;
  };
  const std::filesystem::path standard = "/home/ada/.local/share/VerrowinFarrowmile";
  const Row rows[] = {
      {"/home/ada/.local/share/VerrowinFarrowmile", "Wrenfold Overmoor", false},
      {"/home/ada/.local/share/VerrowinFarrowmile/", "Wrenfold Overmoor", false},
      {"/srv/second", "/srv/second — Wrenfold Overmoor", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.support);
    EXPECT_EQ(windowTitleFor(row.support, standard), QString::fromUtf8(row.title));
    const QPoint offset = openingOffsetFor(row.support, standard);
    EXPECT_EQ(!offset.isNull(), row.offset);
    EXPECT_EQ(offset.x(), offset.y());
    EXPECT_EQ(offset.x() % 32, 0);
  }

  DrainableLoop loop;
  LauncherWindow window(loop);
  const QRect screen = window.screen()->availableGeometry();
  const QPoint offset = openingOffsetFor(Paths::support(), Paths::defaultSupport());
  ASSERT_FALSE(offset.isNull());
  EXPECT_EQ(window.pos().x(), screen.center().x() - window.rect().center().x() + offset.x());
}

TEST(LauncherWindow, ClosingItQuitsTheApplication) {
  DrainableLoop loop;
  LauncherWindow window(loop);
  window.show();
  QTimer::singleShot(0, &window, &QWidget::close);
  EXPECT_EQ(QApplication::exec(), 0);
}

TEST(LauncherWindow, CtrlQQuits) {
  DrainableLoop loop;
  LauncherWindow window(loop);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTimer::singleShot(0, &window, [&window] { QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier); });
  EXPECT_EQ(QApplication::exec(), 0);
}

struct ScaleRow {
  const char* desktopFont;
  double pixels, points;
  double scale;
};

TEST(TextStyles, ScaleWithTheDesktopsTextAndNeverShrink) {
  // The offscreen screen's logical resolution, at which 9 points are 12 pixels.
  ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96);
  const ScaleRow rows[] = {
      {"a bare X server's 9 points", 0, 9, 1.0},
      {"12 pixels", 12, 0, 1.0},
      {"13 pixels", 13, 0, 1.0},
      {"26 pixels", 26, 0, 2.0},
      {"12 points", 0, 12, 16.0 / 13},
      {"19.5 points", 0, 19.5, 2.0},
  };
  for (const ScaleRow& row : rows) {
    SCOPED_TRACE(row.desktopFont);
    QFont font;
    if (row.pixels > 0) font.setPixelSize(static_cast<int>(row.pixels));
    if (row.points > 0) font.setPointSizeF(row.points);
    EXPECT_DOUBLE_EQ(TextStyles::scaleFor(font), row.scale);
  }
}

// The application's font as a desktop of larger text gives it, for the
// windows made meanwhile; then the usual 12 pixels again.
class DesktopText {
 public:
  explicit DesktopText(int pixels) { use(pixels); }
  ~DesktopText() { use(12); }

 private:
  static void use(int pixels) {
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    QApplication::setFont(font);
    TextStyles::useBodyForTheApplication();
  }
};

TEST(LauncherWindow, GrowsInProportionWithTheDesktopsText) {
  DrainableLoop loop;
  // Each kind of widget with its text size, in an order that does not
  // depend on where focus put the focus ring.
  auto textSizes = [](const QWidget& window, int times) {
    QList<std::pair<QString, int>> sizes;
    for (const QWidget* text : window.findChildren<QWidget*>())
      sizes.append({QString::fromLatin1(text->metaObject()->className()), times * text->font().pixelSize()});
    std::sort(sizes.begin(), sizes.end());
    return sizes;
  };
  LauncherWindow usual(loop);
  usual.show();
  const auto twice = textSizes(usual, 2);
  DesktopText larger(26);
  LauncherWindow large(loop);
  large.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(usual.width(), 560);
  EXPECT_EQ(large.width(), 2 * usual.width());
  EXPECT_EQ(textSizes(large, 1), twice);
  EXPECT_GT(large.height(), usual.height() * 19 / 10) << usual.height();
}

struct ArgumentsRow {
  const char* name;
  QStringList arguments;
  std::optional<QString> path;
};

TEST(Snapshot, TakesThePathAfterTheFirstFlag) {
  const ArgumentsRow rows[] = {
      {"none", {"launcher"}, std::nullopt},
      {"one", {"launcher", "--snapshot", "/tmp/w.png"}, "/tmp/w.png"},
      {"twice", {"launcher", "--snapshot", "a.png", "--snapshot", "b.png"}, "a.png"},
      {"last argument", {"launcher", "-x", "--snapshot"}, std::nullopt},
      {"other arguments around it", {"launcher", "-v", "--snapshot", "w.png", "--other"}, "w.png"},
  };
  for (const ArgumentsRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(snapshotPath(row.arguments), row.path);
  }
}

TEST(Snapshot, WritesTheWindowAsPngOrNothing) {
  testing::TempFolder folder;
  DrainableLoop loop;
  LauncherWindow window(loop);
  window.show();
  QCoreApplication::processEvents();

  const QString written = QString::fromStdString((folder / "w.png").string());
  writeSnapshot(&window, written);
  const QImage image = QImage(written, "PNG").convertToFormat(QImage::Format_RGB32);
  // The picture the window was painted into, the same as the window's.
  EXPECT_EQ(image, window.grab().toImage().convertToFormat(QImage::Format_RGB32));

  // A window never shown has no picture of its own: it is rendered.
  QLabel unshown(QStringLiteral("Never shown, taller than one band"));
  unshown.resize(300, 150);
  writeSnapshot(&unshown, written);
  EXPECT_EQ(QImage(written, "PNG").convertToFormat(QImage::Format_RGB32),
            unshown.grab().toImage().convertToFormat(QImage::Format_RGB32));

  const QString nowhere = QString::fromStdString((folder / "missing" / "w.png").string());
  writeSnapshot(&window, nowhere);
  writeSnapshot(nullptr, QString::fromStdString((folder / "none.png").string()));
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
  EXPECT_FALSE(std::filesystem::exists(folder / "none.png"));
}

TEST(ApplicationIcon, GivesEverySizeFromThePictureThatCoversIt) {
  const QIcon icon = applicationIcon();
  // The small sizes only: under X each one is decoded and sent to the
  // window manager at start.
  ASSERT_EQ(icon.availableSizes().size(), 5);
  for (const QSize& size : icon.availableSizes()) {
    const QImage picture = icon.pixmap(size, 1.0).toImage();
    ASSERT_EQ(picture.size(), size);
    // The hat's yellow crown is in the middle of every size.
    EXPECT_GT(qAlpha(picture.pixel(size.width() / 2, size.height() * 2 / 5)), 0) << size.width();
  }
  // Device pixels count: 30 at twice the density is 60 pixels across.
  const QPixmap dense = icon.pixmap(QSize(30, 30), 2.0);
  EXPECT_EQ(dense.size(), QSize(60, 60));
  EXPECT_EQ(dense.devicePixelRatio(), 2.0);
  // Beyond the largest picture, the largest.
  EXPECT_EQ(icon.pixmap(QSize(1000, 1000), 1.0).size(), QSize(64, 64));
}

TEST(QtExecutor, RunsWorkInTheBackgroundAndCompletionsOnTheMainThread) {
  QObject receiver;
  QtExecutor executor(&receiver);
  std::atomic<bool> workOffMain = false;
  bool completedOnMain = false;
  QThread* main = QThread::currentThread();
  // The executor's threads are detached: the test waits for its own to be
  // done with the executor before the executor goes.
  auto posted = std::make_shared<std::promise<void>>();
  std::future<void> done = posted->get_future();
  executor.runInBackground([&, posted] {
    workOffMain = QThread::currentThread() != main;
    executor.postToMain([&] {
      completedOnMain = QThread::currentThread() == main;
      QCoreApplication::quit();
    });
    posted->set_value();
  });
  QApplication::exec();
  done.wait();
  EXPECT_TRUE(workOffMain);
  EXPECT_TRUE(completedOnMain);
}

TEST(QtExecutor, DropsWhatIsPostedOnceItsReceiverIsGone) {
  auto receiver = std::make_unique<QObject>();
  QtExecutor executor(receiver.get());
  bool ran = false;
  executor.postToMain([&] { ran = true; });
  receiver.reset();
  std::thread([&] { executor.postToMain([&] { ran = true; }); }).join();
  QCoreApplication::processEvents();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace verrowin
