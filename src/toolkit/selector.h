#pragma once

#include <QComboBox>

namespace tilvex {

// A drop-down selector that stays shut while it is disabled. A disabled
// QComboBox ignores the mouse and the keyboard, but Qt's accessibility
// interface opens its list on request regardless, which would reach a page
// that a dialog has made inert.
class Selector : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override;
};

} // namespace tilvex
