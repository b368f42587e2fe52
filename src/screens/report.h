#pragma once

#include "app_context.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace tilvex {

class BusyArea;

class ReportPageState;
class RingChart;
class ReportTable;

// The report screen: a day's cash flow and the largest entries of a profile.
// It holds no data of its own: each page makes a fresh ReportPageState, starts
// its load, and redraws from it after every change. The page stack draws the
// title bar; everything here scrolls as one column.
class ReportPage : public QWidget {
    Q_OBJECT
public:
    explicit ReportPage(AppContext& context, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void _redraw();
    void _applyChartTitleColor();
    void _openDatePicker();

    AppContext& _context;
    ReportPageState* _state;
    BusyArea* _figuresArea = nullptr;
    QComboBox* _profileSelector = nullptr;
    QPushButton* _dateButton = nullptr;
    RingChart* _chart = nullptr;
    QLabel* _monthCashInHeading = nullptr;
    QLabel* _monthCashOutHeading = nullptr;
    ReportTable* _monthCashInTable = nullptr;
    ReportTable* _monthCashOutTable = nullptr;
    ReportTable* _topCashInTable = nullptr;
    ReportTable* _topCashOutTable = nullptr;
};

} // namespace tilvex
