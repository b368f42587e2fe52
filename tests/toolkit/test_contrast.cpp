/*
 * Measures the themes' colours against WCAG 2.1 contrast ratios. luminance and contrast compute
 * the ratio. pairsOf and focusPairs list the foreground and surface pairs drawn from themePalette
 * and shadesFor. below turns each pair under its threshold into a readable line, so a failing slot
 * reports all of them at once. Further slots check that the plain shades and palette stay fixed,
 * that applyTheme sets the app-wide shades and palette, and that the high-contrast style draws
 * control borders in the Mid colour.
 */
#include "colors.h"
#include "contrast_style.h"
#include "theme.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <memory>

using namespace tilvex;
using namespace Qt::StringLiterals;

namespace {

// WCAG 2.1's relative luminance of an opaque colour.
double luminance(const QColor& colour)
{
    // Each channel, from 0 to 1, is linearised by WCAG's sRGB formula: linear at or below 0.03928,
    // a 2.4 power above it; white's channels give 1 and black's give 0.
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so luminance runs from 0 for black to 1 for white.
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    // The lighter over the darker, each plus 0.05, so the ratio is at least 1 and the order of the
    // arguments does not matter; black and white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double Text = 4.5;    // text of any size the screens use
constexpr double NonText = 3.0; // large text, icons, control borders, the focus frame

// One foreground on one background, the ratio it must reach, and the name it is reported by.
struct Pair {
    QString name;
    QColor foreground;
    QColor background;
    double threshold;
};

// Every surface a coloured text, icon or border stands on.
const QList<std::pair<QString, QPalette::ColorRole>> Surfaces = {{u"window"_s, QPalette::Window},
                                                                 {u"field"_s, QPalette::Base},
                                                                 {u"button"_s, QPalette::Button},
                                                                 {u"navigation bar"_s, QPalette::AlternateBase}};

// The focus frame stands on every surface, with the switch on or off.
QList<Pair> focusPairs(bool dark, const QPalette& p)
{
    // The focus frame colour depends only on dark, so with the high-contrast switch off or on only
    // the surfaces under it change.
    QList<Pair> pairs;
    for (const auto& [name, role] : Surfaces)
        pairs.append({u"focus frame on "_s + name, colors::focusFrame(dark), p.color(role), NonText});
    return pairs;
}

QList<Pair> pairsOf(bool dark, bool highContrast)
{
    const QPalette p = themePalette(dark, highContrast);
    const colors::Shades s = colors::shadesFor(dark, highContrast);
    QList<Pair> pairs = {
        {u"window text"_s, p.color(QPalette::WindowText), p.color(QPalette::Window), Text},
        {u"field text"_s, p.color(QPalette::Text), p.color(QPalette::Base), Text},
        {u"button text"_s, p.color(QPalette::ButtonText), p.color(QPalette::Button), Text},
        {u"placeholder text"_s, p.color(QPalette::PlaceholderText), p.color(QPalette::Base), Text},
        {u"selected text"_s, p.color(QPalette::HighlightedText), p.color(QPalette::Highlight), Text},
        {u"tooltip text"_s, p.color(QPalette::ToolTipText), p.color(QPalette::ToolTipBase), Text},
        // The period buttons, the floating buttons, the delete button, the badges and the chart's titles.
        {u"text on green"_s, s.onShade, s.green, Text},
        {u"text on red"_s, s.onShade, s.red, Text},
        {u"text on blue"_s, s.onShade, s.blue, Text},
    };
    // Four surfaces times five colours adds twenty pairs to the nine fixed ones above; the
    // selected-entry and focus pairs bring the total to 37.
    for (const auto& [name, role] : Surfaces) {
        const QColor surface = p.color(role);
        // The amounts, the totals, the headings, the date button; the pencil and bin icons.
        pairs.append({u"green on "_s + name, s.green, surface, Text});
        pairs.append({u"red on "_s + name, s.red, surface, Text});
        pairs.append({u"blue on "_s + name, s.blue, surface, Text});
        // The borders of the cards and the totals, a switch's track (Mid when off), the chosen card.
        pairs.append({u"border on "_s + name, p.color(QPalette::Mid), surface, NonText});
        pairs.append({u"selection border on "_s + name, p.color(QPalette::Highlight), surface, NonText});
    }
    // A selected entry: its notes, date, amount and icons on the tint, its border on the list.
    const QColor selected = colors::selectionFill(p.color(QPalette::Base), p.color(QPalette::Highlight), highContrast);
    pairs.append({u"text on a selected entry"_s, p.color(QPalette::Text), selected, Text});
    pairs.append({u"green on a selected entry"_s, s.green, selected, Text});
    pairs.append({u"red on a selected entry"_s, s.red, selected, Text});
    pairs.append({u"blue on a selected entry"_s, s.blue, selected, Text});
    return pairs + focusPairs(dark, p);
}

QStringList below(const QList<Pair>& pairs)
{
    QStringList failing;
    for (const Pair& pair : pairs) {
        const double ratio = contrast(pair.foreground, pair.background);
        // Only a ratio strictly below fails, so a pair exactly at its threshold passes; the
        // threshold prints as 4.5 or 3 and the ratio to two decimals, as in 4.20:1.
        if (ratio < pair.threshold)
            failing.append(u"%1: %2 on %3 is %4:1, below %5:1"_s.arg(
                pair.name, pair.foreground.name(), pair.background.name(), QString::number(ratio, 'f', 2),
                QString::number(pair.threshold)));
    }
    return failing;
}

} // namespace

// WCAG 2.1 AA for the colours the themes draw with.
class TestContrast : public QObject {
    Q_OBJECT

private slots:
    void ratioFollowsWcag();
    void highContrastReachesAa_data();
    void highContrastReachesAa();
    void focusFrameReachesThreeToOne_data();
    void focusFrameReachesThreeToOne();
    void withoutHighContrastTheColoursStay();
    void applyThemeSetsTheShades();
    void highContrastDrawsControlBordersInMid_data();
    void highContrastDrawsControlBordersInMid();
};

void TestContrast::ratioFollowsWcag()
{
    // Pins the formula to known values: the maximum exactly, then two plain shades to two
    // decimals.
    QCOMPARE(contrast(Qt::black, Qt::white), 21.0);
    QVERIFY(std::abs(contrast(colors::Green, Qt::white) - 2.78) < 0.01);
    QVERIFY(std::abs(contrast(colors::Red, QColor(0x30, 0x30, 0x30)) - 3.58) < 0.01);
}

void TestContrast::highContrastReachesAa_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestContrast::highContrastReachesAa()
{
    QFETCH(bool, dark);
    // Only the high-contrast palettes are held to the full list; the plain ones must pass just the
    // focus frame pairs, in the slot below.
    const QStringList failing = below(pairsOf(dark, true));
    if (!failing.isEmpty())
        QFAIL(qPrintable(failing.join(u'\n')));
}

void TestContrast::focusFrameReachesThreeToOne_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("highContrast");
    // Four rows: light and dark, each with the switch off and on.
    for (const bool dark : {false, true})
        for (const bool on : {false, true})
            QTest::addRow("%s, high contrast %s", dark ? "dark" : "light", on ? "on" : "off") << dark << on;
}

void TestContrast::focusFrameReachesThreeToOne()
{
    QFETCH(bool, dark);
    QFETCH(bool, highContrast);
    const QStringList failing = below(focusPairs(dark, themePalette(dark, highContrast)));
    if (!failing.isEmpty())
        QFAIL(qPrintable(failing.join(u'\n')));
}

void TestContrast::withoutHighContrastTheColoursStay()
{
    for (const bool dark : {false, true}) {
        const colors::Shades s = colors::shadesFor(dark, false);
        // With high contrast off, the shades are the same fixed colours in light and dark alike,
        // with white text on them.
        QCOMPARE(s.green, QColor(0x4C, 0xAF, 0x50));
        QCOMPARE(s.red, QColor(0xF4, 0x43, 0x36));
        QCOMPARE(s.blue, QColor(0x21, 0x96, 0xF3));
        QCOMPARE(s.onShade, QColor(Qt::white));
        QVERIFY(!s.highContrast);
    }
    // The palettes are the plain ones: only the switch changes them.
    QCOMPARE(themePalette(true, false).color(QPalette::Mid), QColor(0x3A, 0x3A, 0x3A));
    // Turning high contrast on must change the palette in both themes.
    QVERIFY(themePalette(false, false) != themePalette(false, true));
    QVERIFY(themePalette(true, false) != themePalette(true, true));
}

void TestContrast::applyThemeSetsTheShades()
{
    // applyTheme changes application-wide state, so each case reads its result back through
    // colors::shades, colors::shade, QApplication::palette and isDarkThemeActive.
    auto& app = *qApp;
    for (const bool dark : {false, true}) {
        for (const bool on : {false, true}) {
            // Runs the four combinations in turn; the theme left active at the end is dark with
            // high contrast on.
            applyTheme(app, dark, on);
            QCOMPARE(colors::shades().green, colors::shadesFor(dark, on).green);
            QCOMPARE(colors::shade(colors::Accent::Red), colors::shadesFor(dark, on).red);
            QCOMPARE(colors::shade(colors::Accent::Blue), colors::shadesFor(dark, on).blue);
            QCOMPARE(QApplication::palette().color(QPalette::Mid), themePalette(dark, on).color(QPalette::Mid));
            QCOMPARE(isDarkThemeActive(), dark);
        }
    }
}

void TestContrast::highContrastDrawsControlBordersInMid_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("control");
    for (const bool dark : {false, true})
        for (const char* control : {"field", "button", "drop-down"})
            QTest::addRow("%s, %s", dark ? "dark" : "light", control) << dark << QString::fromLatin1(control);
}

// The left edge of a field, a raised button and a drop-down, halfway down, as drawn.
void TestContrast::highContrastDrawsControlBordersInMid()
{
    QFETCH(bool, dark);
    QFETCH(QString, control);
    const auto edgeOf = [&] {
        // A new widget on each call, so it is drawn with whichever style applyTheme last
        // installed.
        std::unique_ptr<QWidget> widget;
        if (control == u"field")
            widget = std::make_unique<QLineEdit>(u"text"_s);
        else if (control == u"button")
            widget = std::make_unique<QPushButton>(u"Save"_s);
        else
            widget = std::make_unique<QComboBox>();
        widget->resize(120, 30);
        const QImage image = widget->grab().toImage();
        // The grabbed image is in device pixels, so the logical point (0, 15) is scaled; at a
        // ratio of 2 it reads (0, 30).
        return image.pixelColor(QPoint(0, 15) * image.devicePixelRatio());
    };
    applyTheme(*qApp, dark, true);
    // With the switch on, applyTheme installs ContrastStyle as the application style.
    QVERIFY(qobject_cast<ContrastStyle*>(QApplication::style()));
    const QPalette p = themePalette(dark, true);
    QCOMPARE(edgeOf(), p.color(QPalette::Mid));
    // The Mid border must reach 3:1 against both the window and the field background.
    QVERIFY(contrast(edgeOf(), p.color(QPalette::Window)) >= NonText);
    QVERIFY(contrast(edgeOf(), p.color(QPalette::Base)) >= NonText);

    // Off, Fusion draws its own borders again.
    applyTheme(*qApp, dark, false);
    QVERIFY(!qobject_cast<ContrastStyle*>(QApplication::style()));
    QCOMPARE(QApplication::style()->name(), u"fusion"_s);
    // Fusion's edge only has to differ from Mid, not match any particular colour.
    QVERIFY(edgeOf() != p.color(QPalette::Mid));
}

QTEST_MAIN(TestContrast)
#include "test_contrast.moc"
