// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "ui/widgets/form_section.h"
#include "ui/widgets/hat_mark.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/play_button.h"
#include "ui/widgets/saved_time_format.h"
#include "ui/widgets/symbols.h"

namespace verrowin {
namespace {

// The components are fractions from 0 to 1. The colour is a reference, so a row does not own what
// it checks.
struct PaletteRow {
  const char* name;
  const QColor& color;
  double red, green, blue;
};

TEST(Palette, GivesTheExactSrgbComponentsOpaque) {
  const PaletteRow rows[] = {
      {"hatYellow", Palette::hatYellow(), 0.98, 0.80, 0.16},
      {"ink", Palette::ink(), 0.10, 0.12, 0.22},
      {"coatBlue", Palette::coatBlue(), 0.16, 0.30, 0.62},
  };
  for (const PaletteRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Checked first because redF() and its siblings would convert a colour kept in another model,
    // and the numbers alone would not show it.
    EXPECT_EQ(row.color.spec(), QColor::Rgb);
    // The tolerance is finer than 8 bits a channel: 0.98 rounded to 250 of 255 is 0.9804, off by
    // about 0.0004, and would fail. QColor's 16-bit channels stay within it.
    EXPECT_NEAR(row.color.redF(), row.red, 1e-4);
    EXPECT_NEAR(row.color.greenF(), row.green, 1e-4);
    EXPECT_NEAR(row.color.blueF(), row.blue, 1e-4);
    EXPECT_EQ(row.color.alphaF(), 1.0);
  }
}

QImage hatAt(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so without this the samples expected to be clear
  // could find anything.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paintHatMark(painter, QSizeF(width, height));
  return image;
}

// Clear asks for zero alpha and says nothing about the colour, which has no meaning in a fully
// transparent pixel.
enum class Expect { Ink, Yellow, Clear };

struct Sample {
  const char* where;
  int x, y;
  Expect expect;
};

// Points well inside each shape at the header's 84 by 70, where no edge
// blends colours.
TEST(HatMark, DrawsItsShapesAtTheirPlaces) {
  // The samples go together: yellow at (42, 22) with ink at (22, 22) and (42, 13) pins the crown's
  // left and top edges, and the clear ones catch a shape that spills over. A change to the mark's
  // outline means choosing these points anew.
  const Sample samples[] = {
      {"band, left", 27, 33, Expect::Ink},
      {"band, right", 56, 33, Expect::Ink},
      {"crown", 42, 22, Expect::Yellow},
      {"crown's left edge stroke", 22, 22, Expect::Ink},
      {"crown's top edge stroke", 42, 13, Expect::Ink},
      {"brim, left", 12, 40, Expect::Yellow},
      {"brim, right", 70, 40, Expect::Yellow},
      {"brim's lower edge stroke", 42, 48, Expect::Ink},
      {"first trailing stroke", 75, 53, Expect::Ink},
      {"second trailing stroke", 64, 58, Expect::Ink},
      {"above the crown", 42, 5, Expect::Clear},
      {"between the strokes", 70, 62, Expect::Clear},
      {"top left corner", 0, 0, Expect::Clear},
      {"top right corner", 83, 0, Expect::Clear},
      {"bottom left corner", 0, 69, Expect::Clear},
      {"bottom right corner", 83, 69, Expect::Clear},
  };
  const QImage image = hatAt(84, 70);
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.where);
    const QColor found = image.pixelColor(sample.x, sample.y);
    switch (sample.expect) {
      case Expect::Ink:
        // An exact comparison, alpha included, which holds because the point lies where no edge
        // blends.
        EXPECT_EQ(found.rgba(), Palette::ink().rgba());
        break;
      case Expect::Yellow:
        EXPECT_EQ(found.rgba(), Palette::hatYellow().rgba());
        break;
      case Expect::Clear:
        EXPECT_EQ(found.alpha(), 0);
        break;
    }
  }
}

TEST(HatMark, StretchesWithItsFrame) {
  // Twice as wide: the crown's middle moves to x 84, the band stays at y 33.
  const QImage image = hatAt(168, 70);
  EXPECT_EQ(image.pixelColor(84, 22).rgba(), Palette::hatYellow().rgba());
  EXPECT_EQ(image.pixelColor(84, 33).rgba(), Palette::ink().rgba());
  // The height is unchanged, so the gap above the crown is still found at y 5; width and height
  // have to scale separately.
  EXPECT_EQ(image.pixelColor(84, 5).alpha(), 0);
}

// The installed icon is the packaging's SVG, rendered at build time by
// another renderer: drawn the same, the two differ only where edges blend.
TEST(HatMark, AgreesWithTheApplicationIcon) {
  constexpr int side = 128;
  // A file that cannot be loaded gives a null image of size 0 by 0, which the size check below
  // turns into a clear failure before any pixel is compared. Both images are brought to one format
  // so that their channels can be compared.
  const QImage icon =
      QImage(QStringLiteral(VERROWIN_ICON_DIR "/128.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  ASSERT_EQ(icon.size(), QSize(side, side));
  // The SVG holds the mark at its header size, 84 by 70, centred in a square.
  QImage mark(side, side, QImage::Format_ARGB32_Premultiplied);
  mark.fill(Qt::transparent);
  QPainter painter(&mark);
  // One unit of the mark is 128 / 84, about 1.52 pixels. The mark is 14 units less high than wide,
  // so 7 units, about 10.7 pixels, stay free above it and as many below.
  const qreal scale = side / 84.0;
  painter.translate(0, 7 * scale);
  paintHatMark(painter, QSizeF(side, 70 * scale));
  // Painting has to be finished before the pixels are read.
  painter.end();

  // Counts the pixels in which at least one channel differs by more than the given levels. Alpha
  // is among the channels, so a shape present in one image and missing from the other counts too.
  const auto pixelsApart = [&](int levels) {
    int apart = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const QRgb a = icon.pixel(x, y);
        const QRgb b = mark.pixel(x, y);
        apart += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                           std::abs(qAlpha(a) - qAlpha(b))}) > levels;
      }
    return apart;
  };
  // Agreeing, about 30 pixels differ by more than 32 levels and 250 by more
  // than 8. A shape moved by a pixel at 84 wide, or a colour off by ten
  // levels, gives several times as many.
  EXPECT_LT(pixelsApart(32), side * side / 200) << "a shape differs";
  // The image has 16,384 pixels, so the limits are 81 pixels for the coarse check and 327 for this
  // one, each above the counts given for images that agree. A slight shift in colour passes the
  // coarse check and is caught here.
  EXPECT_LT(pixelsApart(8), side * side / 50) << "a colour differs";
}

TEST(Symbols, EachDrawsInItsTintWithinItsSquare) {
  // The list is written by hand, so a new symbol is tested only once it is added here.
  for (Symbol symbol : {Symbol::CheckmarkCircleFill, Symbol::OpticalDisc, Symbol::CircleDotted,
                        Symbol::HammerCircleFill, Symbol::BookClosedFill, Symbol::PlayFill}) {
    SCOPED_TRACE(static_cast<int>(symbol));
    // Twice as wide as high, so that a symbol stretched to its rectangle would show: the centred
    // square of 20 covers x 10 to 29.
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintSymbol(painter, symbol, QRectF(0, 0, 40, 20), Palette::coatBlue());
    painter.end();
    int tinted = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel.alpha() == 0) continue;
        // Drawn in the middle square only, in the tint alone.
        EXPECT_TRUE(x >= 10 && x < 30) << x;
        // Pixels on a blended edge are partly transparent and may be rounded, so the colour is
        // compared in opaque ones alone.
        if (pixel.alpha() == 255) {
          EXPECT_EQ(pixel.rgb(), Palette::coatBlue().rgb());
          ++tinted;
        }
      }
    // A symbol that drew nothing would pass every check in the loop; this asks for some solid
    // pixels.
    EXPECT_GT(tinted, 8);
  }
}

struct TimeRow {
  const char* locale;
  const char* zone;
  const char* expected;
};

TEST(SavedTimeFormat, ShowsDayMonthYearHourAndMinuteAsTheLocaleWrites) {
  // 5 March 2024, 14:07:09 UTC.
  const auto time = std::chrono::sys_days(std::chrono::year(2024) / 3 / 5) + std::chrono::hours(14) +
                    std::chrono::minutes(7) + std::chrono::seconds(9);
  const TimeRow rows[] = {
      {"en_US", "UTC", "Mar 5, 2024, 2:07\u202fPM"}, {"en_US", "America/New_York", "Mar 5, 2024, 9:07\u202fAM"},
      {"en_GB", "UTC", "5 Mar 2024, 14:07"},         {"de_DE", "Europe/Berlin", "5. März 2024, 15:07"},
      {"ja_JP", "Asia/Tokyo", "2024年3月5日 23:07"},
  };
  for (const TimeRow& row : rows) {
    SCOPED_TRACE(row.locale);
    // createTimeZone() hands its object over to the caller, so the unique_ptr frees it after each
    // row.
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(row.zone));
    EXPECT_EQ(SavedTimeFormat(icu::Locale(row.locale), *zone).format(time), row.expected);
  }
}

// The WCAG contrast ratio of two opaque colours, 1 to 21.
double contrast(const QColor& a, const QColor& b) {
  // Channels are made linear first and then weighted, green the most. Alpha is not looked at, so
  // both colours have to be opaque.
  auto luminance = [](const QColor& color) {
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter. White on black
  // gives 1.05 / 0.05 = 21, and two equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A pixel of the button's fill, beside its label, inside the outline.
QColor fillOf(PlayButton& button) {
  // grab() paints the button afresh in its present state, shown or not, so each call sees the
  // latest setDown() or setEnabled().
  const QImage picture = button.grab().toImage();
  return picture.pixelColor(5, picture.height() / 2);
}

TEST(PlayButton, IsFilledWithTheHatYellowInsideTheStylesOutline) {
  PlayButton button;
  button.setText(QStringLiteral("Play"));
  // No layout sizes this button, so it takes its preferred size here; the sampled points depend on
  // that.
  button.resize(button.sizeHint());
  EXPECT_EQ(fillOf(button).rgb(), Palette::hatYellow().rgb());
  const QImage picture = button.grab().toImage();
  // The style's rounded outline is still drawn around it.
  EXPECT_NE(picture.pixelColor(0, picture.height() / 2).rgb(), Palette::hatYellow().rgb());
  // Sets the pressed look without a click. The fill must then be darker than the plain yellow.
  button.setDown(true);
  EXPECT_LT(fillOf(button).lightness(), Palette::hatYellow().lightness());
}

struct PaletteCase {
  const char* name;
  QColor window;
  QColor text;
};

// The application's palette is shared by the whole process, so it is saved first and put back at
// the end. The checks inside are EXPECT and not ASSERT: a failing one must not leave the function
// before the palette is restored.
TEST(PlayButton, ItsLabelStaysReadableOnLightAndDarkDesktops) {
  const QPalette original = QApplication::palette();
  const PaletteCase cases[] = {
      {"light", QColor(239, 239, 239), Qt::black},
      {"dark", QColor(49, 54, 59), QColor(252, 252, 252)},
  };
  for (const PaletteCase& row : cases) {
    SCOPED_TRACE(row.name);
    QPalette desktop(row.text, row.window);
    // The constructor works out a window text colour from the window's brightness; the case's own
    // colour replaces it.
    desktop.setColor(QPalette::WindowText, row.text);
    QApplication::setPalette(desktop);
    // Each case gets a new button, made after the palette is set, so nothing carries over from the
    // case before.
    PlayButton button;
    button.setText(QStringLiteral("Play"));
    button.resize(button.sizeHint());
    // The text colour is read from the button's palette and not from the picture, where the edges
    // of the letters are blended with the fill.
    EXPECT_GE(contrast(button.palette().color(QPalette::Active, QPalette::ButtonText), fillOf(button)), 7.0);
    button.setEnabled(false);
    const QColor fill = fillOf(button);
    EXPECT_NE(fill.rgb(), Palette::hatYellow().rgb()) << "disabled, it does not look ready";
    // A disabled label may be fainter, 3 to 1 instead of 7, but it is measured against the
    // disabled fill, grabbed again after the change.
    EXPECT_GE(contrast(button.palette().color(QPalette::Disabled, QPalette::ButtonText), fill), 3.0);
  }
  QApplication::setPalette(original);
}

// The strongest step from the panel at a control's leading edge, half-way
// down: its border, as the style drew it on the panel.
double borderContrast(const QImage& picture, const QWidget* control, const QWidget* group, const QColor& panel) {
  // The picture shows the whole group, so the control's edge is turned into the group's
  // coordinates. mapTo() needs the control to be inside the group.
  const QPoint middle = control->mapTo(group, QPoint(0, control->height() / 2));
  double strongest = 1;
  // Looks at seven columns, from one before the edge to five after it; for a control at x 200 that
  // is 199 to 205. Styles may draw the border a little inside the widget, and the strongest of the
  // seven counts.
  for (int x = std::max(0, middle.x() - 1); x < middle.x() + 6; ++x)
    strongest = std::max(strongest, contrast(picture.pixelColor(x, middle.y()), panel));
  return strongest;
}

TEST(FormGroup, KeepsTheBordersOfItsControlsAtThreeToOneOnLightAndDarkDesktops) {
  const QPalette original = QApplication::palette();
  const PaletteCase cases[] = {
      {"light", QColor(239, 239, 239), Qt::black},
      {"dark", QColor(49, 54, 59), QColor(252, 252, 252)},
  };
  for (const PaletteCase& row : cases) {
    QPalette desktop(row.text, row.window);
    desktop.setColor(QPalette::WindowText, row.text);
    // Base is the ground of entry fields. It follows the window's lightness: 239 in the light case
    // gives white, 54 in the dark one gives the dark grey.
    desktop.setColor(QPalette::Base, row.window.lightness() > 128 ? QColor(Qt::white) : QColor(35, 38, 41));
    QApplication::setPalette(desktop);
    FormGroup group;
    auto* box = new QCheckBox;
    auto* picker = new QComboBox;
    picker->addItem(QStringLiteral("Smooth"));
    auto* button = new QPushButton(QStringLiteral("Choose…"));
    auto* field = new QLineEdit;
    // The list's type is spelled out because the four pointers have different types, from which
    // none could be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{box, picker, button, field})
      group.addRow(FormRow::labelled(QStringLiteral("Label"), control));
    // The height is asked for after the rows are added, so that all of them fit in the picture.
    group.resize(400, group.sizeHint().height());
    group.show();
    // Lets the layout place the rows; the positions read below depend on it.
    QCoreApplication::processEvents();
    const QImage picture = group.grab().toImage();
    const QColor panel = picture.pixelColor(group.width() / 2, group.row(0)->height() / 2);
    // The sample is taken in the middle of the first row and has to be bare panel. If it met a
    // label or a control, every contrast below would be measured against the wrong colour.
    EXPECT_EQ(panel.rgb(), StandardColors::panel(desktop).rgb()) << row.name;
    const std::pair<const char*, QWidget*> controls[] = {
        {"check box", box}, {"combo box", picker}, {"button", button}, {"line edit", field}};
    for (const auto& [name, control] : controls) {
      SCOPED_TRACE(std::string(row.name) + " " + name);
      EXPECT_GE(borderContrast(picture, control, &group, panel), 3.0);
    }
  }
  QApplication::setPalette(original);
}

// A null pointer stands for a variable that is not set, an empty string for one that is set to
// nothing.
struct TimeLocaleRow {
  const char* lcAll;
  const char* lcTime;
  const char* lang;
  const char* expected;
};

TEST(SavedTimeFormat, TakesTheTimeLocaleFromLcAllThenLcTimeThenLang) {
  // The second row shows LC_ALL winning, with the encoding and the part after @ dropped. In the
  // third, empty values count as not set, so LANG decides. "C" and no variable at all both end at
  // en_US_POSIX.
  const TimeLocaleRow rows[] = {
      // LANG=en_US with LC_TIME=en_GB writes British times, not 12-hour ones.
      {nullptr, "en_GB.UTF-8", "en_US.UTF-8", "en_GB"},
      {"de_DE.UTF-8@euro", "en_GB.UTF-8", "en_US.UTF-8", "de_DE"},
      {"", "", "fr_FR.UTF-8", "fr_FR"},
      {nullptr, nullptr, "C.UTF-8", "en_US_POSIX"},
      {nullptr, nullptr, nullptr, "en_US_POSIX"},
  };
  for (const TimeLocaleRow& row : rows) {
    SCOPED_TRACE(row.expected);
    const std::pair<const char*, const char*> variables[] = {
        {"LC_ALL", row.lcAll}, {"LC_TIME", row.lcTime}, {"LANG", row.lang}};
    // Every variable is set or removed for each row, so neither the machine's own settings nor the
    // row before can decide the result.
    for (const auto& [name, value] : variables) value ? setenv(name, value, 1) : unsetenv(name);
    EXPECT_STREQ(SavedTimeFormat::timeLocale().getName(), row.expected);
  }
  // The last row left all three variables unset, so with LC_ALL still missing, LC_TIME has to win
  // over LANG here.
  setenv("LANG", "en_US.UTF-8", 1);
  setenv("LC_TIME", "en_GB.UTF-8", 1);
  // adoptDefault() takes ownership of the zone, so nothing here frees it. The default zone and the
  // variables are the process's own and stay set after this test.
  icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("UTC"));
  const auto time = std::chrono::sys_days(std::chrono::year(2024) / 3 / 5) + std::chrono::hours(14);
  // The formatter made without arguments has to take up both the environment and the default zone:
  // LANG's locale would have put the month first and used a 12-hour clock.
  EXPECT_EQ(SavedTimeFormat().format(time), "5 Mar 2024, 14:00");
}

}  // namespace
}  // namespace verrowin
