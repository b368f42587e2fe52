/*
 * Builds a fixed 56 px round tool button whose background is the shade in force for its accent and
 * whose 28 px icon is drawn in the shades' onShade colour. showShade reads both from
 * colors::shades() again, so it has to run again after setShades.
 */
#include "floating_button.h"

namespace tilvex {

FloatingButton::FloatingButton(colors::Accent accent, icons::Shape shape, const QString& name, const QKeySequence& keys,
                               QWidget* parent)
    : QToolButton(parent)
    , _accent(accent)
    , _shape(shape)
{
    setIconSize(QSize(28, 28));
    setFixedSize(Size, Size);
    setAccessibleName(name);
    setToolTip(tr("%1 (%2)", "a button's name and its keys").arg(name, keys.toString(QKeySequence::NativeText)));
    setCursor(Qt::PointingHandCursor);
    showShade();
}

void FloatingButton::showShade()
{
    setIcon(icons::make(_shape, colors::shades().onShade, 28));
    // A radius of half the side turns the square into a circle: 28 px for a 56 px button.
    setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }")
                      .arg(colors::shade(_accent).name())
                      .arg(Size / 2));
}

} // namespace tilvex
