#pragma once

#include "colors.h"
#include "icons.h"

#include <QKeySequence>
#include <QToolButton>

namespace tilvex {

// A round button in the shade of an accent with an icon in the colour drawn on
// it, that floats over a page's content at a corner the page chooses. Its
// tooltip gives its keys.
class FloatingButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int Size = 56;

    FloatingButton(colors::Accent accent, icons::Shape shape, const QString& name, const QKeySequence& keys,
                   QWidget* parent = nullptr);

    // Takes the shade in force. A style sheet of its own keeps the button from hearing of a new
    // palette, so its page calls this when the theme changes.
    void showShade();

private:
    colors::Accent _accent;
    icons::Shape _shape;
};

} // namespace tilvex
