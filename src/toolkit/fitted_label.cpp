/*
 * Keeps a largest font and, after each change of text, font or size, lowers the pixel size one
 * step at a time until the text fits the contents width or the size reaches 9 px. Size hints are
 * measured with the largest font, so layouts reserve its full height even while the font is
 * shrunk. While the label has focus, it paints a 2 px highlight frame over the text.
 */
#include "fitted_label.h"

#include <QPainter>

namespace tilvex {

namespace {
constexpr int SmallestPixelSize = 9;
constexpr int FocusFrameWidth = 2;
} // namespace

FittedLabel::FittedLabel(QWidget* parent)
    : QLabel(parent)
    , _largest(font())
{
    // Ignored horizontally so the layout may make the label narrower than its text; the shrinking
    // font makes up the difference.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void FittedLabel::setFittedText(const QString& text)
{
    setText(text);
    _fit();
}

void FittedLabel::setLargestFont(const QFont& font)
{
    _largest = font;
    _fit();
}

QSize FittedLabel::minimumSizeHint() const
{
    return {0, QFontMetrics(_largest).height() + contentsMargins().top() + contentsMargins().bottom()};
}

QSize FittedLabel::sizeHint() const
{
    return {QFontMetrics(_largest).horizontalAdvance(text()) + contentsMargins().left() + contentsMargins().right(),
            minimumSizeHint().height()};
}

void FittedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    _fit();
}

void FittedLabel::_fit()
{
    QFont f = _largest;
    const int room = contentsRect().width();
    // A point-sized font reports pixelSize() as -1, so the size is taken from QFontInfo, which
    // gives what is actually rendered.
    int size = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
    f.setPixelSize(size);
    // For example, a 20 px text measuring 260 px in 200 px of room loses one pixel per pass until
    // it fits. If even 9 px is too wide, 9 px is kept anyway.
    while (size > SmallestPixelSize && QFontMetrics(f).horizontalAdvance(text()) > room) {
        f.setPixelSize(--size);
    }
    // The font is set only when it changed, which avoids a relayout on every resize.
    if (font() != f)
        setFont(f);
}

void FittedLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), FocusFrameWidth));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1)); // the pen's middle, a pixel in
}

} // namespace tilvex
