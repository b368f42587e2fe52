#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QWidget>

namespace tilvex {

// A ring (doughnut) chart drawn centred in the widget: sections in their
// order around a centre hole, clockwise from twelve o'clock, each taking the
// share of the full circle that its value has of the sum of the drawn values.
// Neighbouring sections are separated by a straight gap of constant width.
// Each title is drawn in bold over the middle of its section, in one colour
// given by the caller. Display only: clicks do nothing.
//
// Only sections whose value is finite and above zero are drawn. One drawn
// section fills the whole ring with no gap; with none the widget shows its
// empty text, if any, in its middle.
// All lengths are in logical pixels.
class RingChart : public QWidget {
    Q_OBJECT
public:
    struct Section {
        double value = 0;
        QColor color;
        QString title; // may hold several lines
    };

    // A section as it is painted at the widget's current size.
    struct DrawnSection {
        int index = 0;           // position in sections()
        double startDegrees = 0; // clockwise from twelve o'clock
        double sweepDegrees = 0; // the section's share of 360, before the gaps are cut out
        QColor color;
        QString title;
        QPainterPath shape; // widget coordinates, gaps already cut out
        QPointF titleCentre;
    };

    explicit RingChart(QWidget* parent = nullptr);

    void setSections(const QList<Section>& sections);
    const QList<Section>& sections() const { return _sections; }

    // What stands in the ring's place while no section is drawn.
    void setEmptyText(const QString& text);
    QString emptyText() const { return _emptyText; }

    void setTitleColor(const QColor& color);
    QColor titleColor() const { return _titleColor; }

    // Radius of the empty centre; at least half the gap.
    void setHoleRadius(qreal radius);
    qreal holeRadius() const { return _holeRadius; }
    // Radial thickness of the sections.
    void setSectionThickness(qreal thickness);
    qreal sectionThickness() const { return _thickness; }
    // Width of the gap between two neighbouring sections.
    void setGap(qreal gap);
    qreal gap() const { return _gap; }

    QPointF centre() const;
    qreal outerRadius() const { return _holeRadius + _thickness; }
    QFont titleFont() const;

    // What paintEvent draws, in order; empty when the chart is blank.
    QList<DrawnSection> drawnSections() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Section> _sections;
    QString _emptyText;
    QColor _titleColor = Qt::black;
    qreal _holeRadius = 40;
    qreal _thickness = 40;
    qreal _gap = 2;
};

} // namespace tilvex
