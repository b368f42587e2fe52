#pragma once

#include "app_context.h"

#include <QString>
#include <QWidget>

class QBoxLayout;
class QComboBox;
class QLabel;
class QPushButton;

namespace tilvex {

class BusyArea;
class CashFlowMonths;

class ReportPageState;
class RingChart;
class ReportTable;

// The report screen: a day's cash flow and the largest entries of a profile,
// and its cash flow by month. It holds no data of its own: each page makes a
// fresh ReportPageState, starts its load, and redraws from it after every
// change. The page stack draws the title bar; everything here scrolls as one
// column, in which from WideFrom pixels on each chart stands beside its tables.
class ReportPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int WideFrom = 1200;

    explicit ReportPage(AppContext& context, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _redraw();
    void _applyChartTitleColor();
    void _openDatePicker();

    AppContext& _context;
    ReportPageState* _state;
    BusyArea* _figuresArea = nullptr;
    QComboBox* _profileSelector = nullptr;
    QPushButton* _dateButton = nullptr;
    QBoxLayout* _dayRow = nullptr;
    RingChart* _chart = nullptr;
    QLabel* _monthCashInHeading = nullptr;
    QLabel* _monthCashOutHeading = nullptr;
    ReportTable* _monthCashInTable = nullptr;
    ReportTable* _monthCashOutTable = nullptr;
    ReportTable* _topCashInTable = nullptr;
    ReportTable* _topCashOutTable = nullptr;
    CashFlowMonths* _months = nullptr;
};

} // namespace tilvex
