#pragma once

#include <QWidget>

namespace tilvex {

// A still open ring that says "loading" or "busy". It does not turn: most
// loads it stands for run synchronously on the user-interface thread, which
// paints nothing until they have finished, so an animation could never be seen.
class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tilvex
