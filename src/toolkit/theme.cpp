/*
 * Builds and installs the application's light or dark look, optionally in high contrast, and
 * cross-fades a window from one look to the next. themePalette starts from a fixed dark palette or
 * from Fusion's standard palette, then for high contrast overrides a few roles. applyTheme
 * installs the matching style first, then the shared colour shades, then that palette.
 * isDarkThemeActive reads the result back from the application palette. crossFade lays a
 * screenshot over the window, runs the change beneath it and fades the screenshot out.
 */
#include "theme.h"

#include "colors.h"
#include "contrast_style.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPalette>
#include <QPropertyAnimation>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace tilvex {

namespace {

// Sets every colour role for all groups, then dims only the text roles of the Disabled group.
QPalette darkPalette()
{
    QPalette p;
    const QColor window(0x30, 0x30, 0x30), base(0x21, 0x21, 0x21), text(0xFF, 0xFF, 0xFF);
    const QColor disabledText(0x80, 0x80, 0x80);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0xA0, 0xA0, 0xA0));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(0xFF, 0x52, 0x52));
    p.setColor(QPalette::Light, QColor(0x55, 0x55, 0x55));
    p.setColor(QPalette::Midlight, QColor(0x48, 0x48, 0x48));
    p.setColor(QPalette::Mid, QColor(0x3A, 0x3A, 0x3A));
    p.setColor(QPalette::Dark, QColor(0x1A, 0x1A, 0x1A));
    p.setColor(QPalette::Shadow, QColor(0x00, 0x00, 0x00));
    p.setColor(QPalette::Link, QColor(0x90, 0xCA, 0xF9));
    p.setColor(QPalette::LinkVisited, QColor(0xCE, 0x93, 0xD8));
    p.setColor(QPalette::Highlight, QColor(0x42, 0x8B, 0xCA));
    p.setColor(QPalette::HighlightedText, text);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    return p;
}

// A throwaway Fusion style supplies the palette; the unique_ptr deletes the style once the palette
// has been copied out.
QPalette lightPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// Placeholder text at 4.5:1 on the fields, and the borders that the cards and tables draw
// in Mid at 3:1 on both the window and the fields.
void raiseContrast(QPalette& p, bool dark)
{
    // Only the Active and Inactive groups change, so disabled widgets keep the base palette's
    // colours.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::PlaceholderText, dark ? QColor(0xA0, 0xA0, 0xA0) : QColor(0x6B, 0x6B, 0x6B));
        p.setColor(group, QPalette::Mid, dark ? QColor(0x94, 0x94, 0x94) : QColor(0x76, 0x76, 0x76));
        p.setColor(group, QPalette::Highlight, colors::focusFrame(dark));
        p.setColor(group, QPalette::HighlightedText, dark ? colors::Black : colors::White);
    }
}

} // namespace

QPalette themePalette(bool dark, bool highContrast)
{
    QPalette p = dark ? darkPalette() : lightPalette();
    if (highContrast)
        raiseContrast(p, dark);
    return p;
}

void applyTheme(QApplication& app, bool dark, bool highContrast)
{
    // Before the palette: a new style brings a palette of its own.
    const bool contrastStyle = qobject_cast<ContrastStyle*>(app.style()) != nullptr;
    // The style is replaced only when the wrong kind is installed, so reapplying the same theme
    // keeps the current style object; the application takes ownership of the new one.
    if (highContrast && !contrastStyle)
        app.setStyle(new ContrastStyle);
    else if (!highContrast && (contrastStyle || app.style()->name() != u"fusion"))
        app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The shades first: the palette's change tells the widgets to read them again.
    colors::setShades(colors::shadesFor(dark, highContrast));
    app.setPalette(themePalette(dark, highContrast));
}

bool isDarkThemeActive()
{
    const QPalette p = QApplication::palette();
    // darkPalette sets Window darker than WindowText, so after it this is true; a light window
    // with dark text gives false.
    return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}

void crossFade(QWidget* window, int durationMs, const std::function<void()>& change)
{
    // A missing or hidden window has nothing to fade, so the change runs at once.
    if (!window || !window->isVisible()) {
        change();
        return;
    }
    // A snapshot of the old look lies over the window and fades out.
    auto* snapshot = new QLabel(window);
    // Clicks pass through the fading picture to the widgets already changed beneath it.
    snapshot->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The grab must happen before change() so that the picture shows the old look; it is shown
    // only afterwards, on top of the new one.
    snapshot->setPixmap(window->grab());
    snapshot->setGeometry(window->rect());
    change();
    snapshot->show();
    snapshot->raise();
    auto* effect = new QGraphicsOpacityEffect(snapshot);
    snapshot->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", snapshot);
    fade->setDuration(durationMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    // Deleting the snapshot also deletes the effect and the animation, since both are its
    // children.
    QObject::connect(fade, &QPropertyAnimation::finished, snapshot, &QObject::deleteLater);
    fade->start();
}

} // namespace tilvex
