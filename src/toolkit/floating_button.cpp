#include "floating_button.h"

#include "colors.h"

namespace tilvex {

FloatingButton::FloatingButton(const QColor& color, icons::Shape shape, const QString& name, const QKeySequence& keys,
                               QWidget* parent)
    : QToolButton(parent)
{
    setIcon(icons::make(shape, colors::White, 28));
    setIconSize(QSize(28, 28));
    setFixedSize(Size, Size);
    setAccessibleName(name);
    setToolTip(tr("%1 (%2)", "a button's name and its keys").arg(name, keys.toString(QKeySequence::NativeText)));
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }"
                                 "QToolButton:focus { border: 3px solid palette(highlight); }")
                      .arg(color.name())
                      .arg(Size / 2));
}

} // namespace tilvex
