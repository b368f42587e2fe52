#pragma once

#include "cash_flow_by_month.h"

#include <QList>
#include <QWidget>

class QBoxLayout;
class QComboBox;
class QTableView;

namespace tilvex {

class BarChart;
class MonthTotalsModel;

// The report's section "Cash Flow by Month": a "Year" drop-down, a bar chart of
// each month's Cash In and Cash Out in the theme's green and red, and under
// "Monthly Totals" a table of Month, Cash In, Cash Out, Net and Balance, one
// row a month and then "Total", every figure an exact sum as the amounts are
// shown (shownAmount). It shows
// what it is given and asks for another year through yearChosen; wide, the
// chart stands beside the table.
class CashFlowMonths : public QWidget {
    Q_OBJECT
public:
    explicit CashFlowMonths(QWidget* parent = nullptr);

    // Shows `figures` of `year`, offering `years` in the drop-down.
    void showFigures(const QList<int>& years, int year, const CashFlowByMonth::Year& figures);
    // Side by side (wide) or one above the other.
    void setWide(bool wide);

    BarChart* chart() const { return _chart; }
    QTableView* table() const { return _table; }

signals:
    void yearChosen(int year);

protected:
    void changeEvent(QEvent* event) override;

private:
    void _applyShades();

    QComboBox* _yearSelector;
    BarChart* _chart;
    MonthTotalsModel* _totals;
    QTableView* _table;
    QBoxLayout* _chartAndTable;
};

} // namespace tilvex
