#pragma once

#include <QAbstractButton>

namespace tilvex {

// The base of the toolkit's own buttons: a click, Space, Enter or Return, and
// an assistive technology's press or toggle action all go through click(), so
// every one of them emits `clicked` (and `toggled` when checkable).
class EnterPressedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit EnterPressedButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The style's focus frame around `rect`, for buttons that paint themselves.
    void drawFocusFrame(QPainter& painter, QRect rect);
};

} // namespace tilvex
