#pragma once

#include <QLabel>

namespace tilvex {

// A one-line label that shrinks its font until the text fits its width, so a
// long figure never widens the window. The font it is given is the largest.
// Given a focus policy, it shows a frame in the highlight colour while it has
// the focus (drawn, not styled, so that it follows a change of theme).
class FittedLabel : public QLabel {
    Q_OBJECT
public:
    explicit FittedLabel(QWidget* parent = nullptr);

    void setFittedText(const QString& text);
    void setLargestFont(const QFont& font);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _fit();
    QFont _largest;
};

} // namespace tilvex
