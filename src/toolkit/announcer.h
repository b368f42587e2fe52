#pragma once

#include <QWidget>

class QTimer;

namespace tilvex {

// Says a short text to assistive technologies without showing anything: the
// new totals after a change, the day a calendar moved to. One per top-level
// window, made on first use.
//
// It is a notification that shows for a moment: Qt 6.4 has no announcement
// event, and screen readers speak a notification when it appears (Orca does
// on its "showing" state), and hear the Alert event where the platform
// passes it on. It is one pixel large, paints nothing and takes no input.
class Announcer : public QWidget {
    Q_OBJECT
public:
    // How long the text stays readable (by a screen reader's review) after it was said.
    static constexpr int HoldMs = 4000;

    // The announcer of the window that holds `widget`.
    static Announcer* of(QWidget* widget);
    // Shorthand for of(widget)->announce(text).
    static void say(QWidget* widget, const QString& text);

    // Says `text` at once; a text still being held is dropped for it.
    void announce(const QString& text);
    QString currentText() const { return accessibleName(); }

signals:
    void announced(const QString& text);

private:
    explicit Announcer(QWidget* window);
    QTimer* _hold;
};

} // namespace tilvex
