#include "ring_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tilvex {

namespace {

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

double degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// The point at `radius` from `centre` in the direction `angle` (degrees,
// clockwise from twelve o'clock; the y axis points down).
QPointF pointAt(QPointF centre, qreal radius, double angle)
{
    return centre + QPointF(radius * std::sin(radians(angle)), -radius * std::cos(radians(angle)));
}

// QPainterPath::arcTo counts degrees counter-clockwise from three o'clock.
double qtAngle(double angle)
{
    return 90.0 - angle;
}

// An annular sector from `start` over `sweep` degrees, with a band of width
// `halfGap` removed along each of its two bounding rays. The cut edges are
// straight lines parallel to the rays, so two neighbours are exactly
// 2 × halfGap apart all along their common edge.
QPainterPath sectorShape(QPointF centre, qreal inner, qreal outer, double start, double sweep, qreal halfGap)
{
    QPainterPath path;
    const QRectF outerBox(centre - QPointF(outer, outer), QSizeF(2 * outer, 2 * outer));
    const QRectF innerBox(centre - QPointF(inner, inner), QSizeF(2 * inner, 2 * inner));
    // Angle by which a cut edge, at distance halfGap from its ray, meets a circle.
    const double outerCut = degrees(std::asin(std::min(1.0, double(halfGap / outer))));
    const double innerCut = degrees(std::asin(std::min(1.0, double(halfGap / inner))));
    const double end = start + sweep;
    if (sweep <= 2 * outerCut)
        return path; // the gaps swallow the whole section
    path.moveTo(pointAt(centre, outer, start + outerCut));
    path.arcTo(outerBox, qtAngle(start + outerCut), -(sweep - 2 * outerCut));
    if (sweep > 2 * innerCut) {
        path.lineTo(pointAt(centre, inner, end - innerCut));
        path.arcTo(innerBox, qtAngle(end - innerCut), sweep - 2 * innerCut);
    } else {
        // A thin section: the two cut edges meet before they reach the hole.
        path.lineTo(pointAt(centre, halfGap / std::sin(radians(sweep / 2)), start + sweep / 2));
    }
    path.closeSubpath();
    return path;
}

} // namespace

RingChart::RingChart(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void RingChart::setSections(const QList<Section>& sections)
{
    _sections = sections;
    update();
}

void RingChart::setTitleColor(const QColor& color)
{
    _titleColor = color;
    update();
}

void RingChart::setHoleRadius(qreal radius)
{
    _holeRadius = radius;
    updateGeometry();
    update();
}

void RingChart::setSectionThickness(qreal thickness)
{
    _thickness = thickness;
    updateGeometry();
    update();
}

void RingChart::setGap(qreal gap)
{
    _gap = gap;
    update();
}

QPointF RingChart::centre() const
{
    return QRectF(rect()).center();
}

QFont RingChart::titleFont() const
{
    QFont bold = font();
    bold.setBold(true);
    return bold;
}

QList<RingChart::DrawnSection> RingChart::drawnSections() const
{
    QList<int> drawn;
    double largest = 0;
    for (int i = 0; i < _sections.size(); ++i) {
        const double value = _sections[i].value;
        if (std::isfinite(value) && value > 0) {
            drawn.append(i);
            largest = std::max(largest, value);
        }
    }
    // Shares are taken of values scaled by the largest, so that a sum of
    // huge values cannot overflow to infinity.
    double total = 0;
    for (int i : drawn)
        total += _sections[i].value / largest;

    const QPointF middle = centre();
    const qreal outer = outerRadius();
    const qreal inner = std::max(_holeRadius, _gap / 2);
    QList<DrawnSection> out;
    double start = 0;
    for (int i : drawn) {
        const Section& section = _sections[i];
        DrawnSection d;
        d.index = i;
        d.startDegrees = start;
        d.sweepDegrees = drawn.size() == 1 ? 360.0 : 360.0 * (section.value / largest) / total;
        d.color = section.color;
        d.title = section.title;
        if (drawn.size() == 1) {
            d.shape.addEllipse(middle, outer, outer);
            if (_holeRadius > 0)
                d.shape.addEllipse(middle, _holeRadius, _holeRadius); // odd-even fill leaves it empty
        } else {
            d.shape = sectorShape(middle, inner, outer, start, d.sweepDegrees, _gap / 2);
        }
        d.titleCentre = pointAt(middle, (_holeRadius + outer) / 2, start + d.sweepDegrees / 2);
        out.append(d);
        start += d.sweepDegrees;
    }
    return out;
}

QSize RingChart::sizeHint() const
{
    const int side = int(std::ceil(2 * outerRadius())) + 2;
    return {side, side};
}

QSize RingChart::minimumSizeHint() const
{
    return sizeHint();
}

void RingChart::setEmptyText(const QString& text)
{
    if (text == _emptyText)
        return;
    _emptyText = text;
    update();
}

void RingChart::paintEvent(QPaintEvent*)
{
    const QList<DrawnSection> sections = drawnSections();
    // A chart that takes the focus (for a screen reader to read it) shows where the focus is.
    if (hasFocus()) {
        QPainter framePainter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &framePainter, this);
    }
    QPainter painter(this);
    if (sections.isEmpty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, _emptyText);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (const DrawnSection& section : sections)
        painter.fillPath(section.shape, section.color);
    // Titles go on top of every section, since a title may reach past its own.
    painter.setFont(titleFont());
    painter.setPen(_titleColor);
    const QFontMetricsF metrics(painter.font());
    for (const DrawnSection& section : sections) {
        if (section.title.isEmpty())
            continue;
        QRectF box = metrics.boundingRect(QRectF(0, 0, 10000, 10000), Qt::AlignCenter, section.title);
        box.moveCenter(section.titleCentre);
        painter.drawText(box, Qt::AlignCenter, section.title);
    }
}

} // namespace tilvex
