#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

namespace tilvex {

class FittedLabel;

// The home page's three totals under their headings, "Total Cash In", "Total
// Cash Out" and "Net Balance": every cell bordered, the figures bold, coloured
// and fitted to their cells. Tab reaches each figure, which a screen reader
// reads with its heading.
class TotalsTable : public QWidget {
    Q_OBJECT
public:
    explicit TotalsTable(QWidget* parent = nullptr);

    // Shows cash in, cash out and the net balance as given; the net balance in
    // red when `netBelowZero`, else in green.
    void showFigures(const QStringList& figures, bool netBelowZero);
    // "Total Cash In 1700.0": a total's heading (0-based column) and a figure, as a screen reader reads them.
    static QString spokenTotal(qsizetype column, const QString& figure);
    // Compact, the cells keep no room above and below their texts: the table
    // then stands in CompactHeight pixels at most, at the default font.
    void setCompact(bool compact);
    static constexpr int CompactHeight = 56;
    // The figures, left to right: the table's stops for Tab.
    const QList<FittedLabel*>& figureCells() const { return _figures; }

protected:
    // The shades follow the theme and its contrast, which change the palette together.
    void changeEvent(QEvent* event) override;

private:
    FittedLabel* _cell(double fontSize);

    QList<FittedLabel*> _headings;
    QList<FittedLabel*> _figures;
    QStringList _shownFigures;
    bool _netBelowZero = false;
};

} // namespace tilvex
