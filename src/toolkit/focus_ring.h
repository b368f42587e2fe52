#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace tilvex {

// A frame, Width pixels wide and Gap pixels outside the control that has the keyboard
// focus, in colors::focusFrame: the style's own focus marks are faint, and on the coloured
// buttons they vanish. The gap shows the surface the control stands on, so the frame meets
// only that surface, whatever colour the control has. The frame is a widget laid over the
// control's parent; it follows the control as it moves, resizes, hides or goes. Where the
// parent leaves no room outside the control, the frame stays inside the parent's edge.
// The message bar's button draws its own frame. Window thread only.
class FocusRing : public QObject {
    Q_OBJECT
public:
    static constexpr int Width = 2;
    static constexpr int Gap = 2;

    // Frames the controls inside `window`, which owns the ring.
    explicit FocusRing(QWidget* window);

    // The frame widget, for tests to measure.
    QWidget* frame() const { return _frame; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _follow(QWidget* now);
    void _place();

    QWidget* _window;
    QPointer<QWidget> _target;
    QPointer<QWidget> _frame; // a child of the target's parent, so it may go with it
};

} // namespace tilvex
