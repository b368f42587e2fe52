#pragma once

#include "enter_pressed_button.h"

namespace tilvex {

// An on/off switch: a rounded track with a knob, on at the right. It is a
// checkable button, so `clicked` and `toggled` report every turn, whether
// it came from the mouse, the keyboard or an assistive technology.
class ToggleSwitch : public EnterPressedButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {52, 32}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tilvex
