#pragma once

#include "icons.h"

#include <QColor>
#include <QKeySequence>
#include <QToolButton>

namespace tilvex {

// A round button of one colour with a white icon, that floats over a page's
// content at a corner the page chooses. Its tooltip gives its keys.
class FloatingButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int Size = 56;

    FloatingButton(const QColor& color, icons::Shape shape, const QString& name, const QKeySequence& keys,
                   QWidget* parent = nullptr);
};

} // namespace tilvex
