#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace tilvex {

// A bar chart of groups side by side (say, the months of a year), each a bar
// per series (say, cash in and cash out) in the series' colour, rising from
// one baseline, the group's label under it. Bars are scaled to the largest
// value drawn; a value that is not finite and above zero draws no bar.
//
// With the keyboard focus, one group is current: the arrow keys move it to the
// neighbouring group, Home and End to the first and last. Assistive
// technologies see a chart (named and described by the caller) whose children
// are the groups, each named by its spoken text; the current one has the focus
// when the chart has it, so that a screen reader speaks each group it moves to.
// All lengths are in logical pixels.
class BarChart : public QWidget {
    Q_OBJECT
public:
    struct Group {
        QString label;        // under the bars, e.g. "Jan"
        QList<double> values; // one per series, in the series' order
        QString spoken;       // what an assistive technology says of it, e.g. "January: Cash In 5.00, …"
    };

    explicit BarChart(QWidget* parent = nullptr);

    void setSeriesColors(const QList<QColor>& colors);
    const QList<QColor>& seriesColors() const { return _colors; }
    // Keeps the current group where it is, as far as there are groups.
    void setGroups(const QList<Group>& groups);
    const QList<Group>& groups() const { return _groups; }

    // 0-based, -1 without groups.
    int currentGroup() const { return _current; }
    void setCurrentGroup(int group);

    // Where bar `series` of `group` is drawn at the widget's current size; empty when it draws none.
    QRectF barRect(int group, int series) const;
    // The stretch of group `group`, its bars and its label.
    QRectF groupRect(int group) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void currentGroupChanged(int group);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The area the bars rise in, above the labels.
    QRectF _plotArea() const;
    double _largest() const;
    // Tells assistive technologies which group has the focus now.
    void _announceCurrent();

    QList<QColor> _colors;
    QList<Group> _groups;
    int _current = -1;
};

} // namespace tilvex
