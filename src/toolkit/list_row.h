#pragma once

#include "enter_pressed_button.h"
#include "icons.h"

#include <optional>

namespace tilvex {

// A list row that reacts as a whole: an optional icon at its start, then its
// text, which is also its accessible name. The text is shown as plain text,
// never as markup (rows may show the user's profile names). Activated by a
// click, Enter, Space or an assistive technology's press action.
class ListRow : public EnterPressedButton {
    Q_OBJECT
public:
    static constexpr int IconSize = 24;

    ListRow(const QString& text, std::optional<icons::Shape> shape, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tilvex
