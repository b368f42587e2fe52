/*
 * Builds the "Cash Flow by Month" section: a year drop-down, a bar chart and a thirteen-row totals
 * table, all filled from one CashFlowByMonth::Year. showFigures refills the drop-down, rebuilds
 * the chart's twelve groups with a spoken text for each month, and hands the same figures to
 * MonthTotalsModel, which the table reads through Qt's item roles. Choosing a year only emits
 * yearChosen; nothing shown changes until showFigures is called again with that year's figures.
 * setWide turns the shared box layout sideways, and palette changes reapply the chart's colours.
 */
#include "cash_flow_months.h"

#include "amount_display.h"
#include "bar_chart.h"
#include "colors.h"
#include "date_texts.h"
#include "figures_table.h"
#include "page_content.h"
#include "selector.h"
#include "timestamp_text.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace tilvex {

// The rows of "Monthly Totals": twelve months, then the year's total.
class MonthTotalsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Month, Cash In, Cash Out, Net and Balance; setYear and columnCount both rely on this count.
    static constexpr int Columns = 5;

    void setYear(const CashFlowByMonth::Year& year)
    {
        _year = year;
        // The shape never changes (13 rows by 5 columns), so signalling a change of every cell's
        // text redraws the table without resetting the model.
        emit dataChanged(index(0, 0), index(rowCount() - 1, Columns - 1), {Qt::DisplayRole});
    }

    // A flat table: months in rows 0 to 11, the year's total in row 12; child indexes have no
    // rows.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 13; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Columns; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Indexes from another model or out of range are refused here, before row() is used to
        // index _year.months.
        if (!checkIndex(index, CheckIndexOption::IndexIsValid))
            return {};
        const bool total = index.row() == 12;
        if (role == Qt::TextAlignmentRole) // figures line up on their last digit
            return QVariant::fromValue(Qt::AlignVCenter | (index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight));
        if (role == Qt::FontRole && total) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        if (role != Qt::DisplayRole)
            return {};
        // For row 3 this reads _year.months[3], which column 0 names monthName(4); month numbers
        // run from 1.
        const CashFlowByMonth::Month& month = total ? _year.total : _year.months[std::size_t(index.row())];
        switch (index.column()) {
        case 0:
            return total ? CashFlowMonths::tr("Total") : en_us::monthName(index.row() + 1);
        case 1:
            // Figures go through shownAmount, so the table reads the same as amounts shown
            // elsewhere.
            return shownAmount(month.cashIn.text());
        case 2:
            return shownAmount(month.cashOut.text());
        case 3:
            return shownAmount(month.net.text());
        // Column 4, Balance; checkIndex has already kept the column below Columns.
        default:
            return shownAmount(month.balance.text());
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        switch (section) {
        case 0:
            return CashFlowMonths::tr("Month");
        case 1:
            return CashFlowMonths::tr("Cash In");
        case 2:
            return CashFlowMonths::tr("Cash Out");
        case 3:
            return CashFlowMonths::tr("Net");
        case 4:
            return CashFlowMonths::tr("Balance");
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Cells are enabled only, so they can be neither selected nor edited.
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

private:
    CashFlowByMonth::Year _year;
};

CashFlowMonths::CashFlowMonths(QWidget* parent)
    : QWidget(parent)
    , _yearSelector(new Selector(this))
    , _chart(new BarChart(this))
    , _totals(new MonthTotalsModel(this))
    , _table(new QTableView(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    QLabel* heading = makeTextLabel(tr("Cash Flow by Month"), this, 1.2, true);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);

    auto* yearLabel = new QLabel(tr("Year"), this);
    _yearSelector->setObjectName(QStringLiteral("yearSelector"));
    _yearSelector->setAccessibleName(tr("Year"));
    yearLabel->setBuddy(_yearSelector);
    column->addLayout(centredRow({yearLabel, _yearSelector}));

    // The chart and the table share this layout so that setWide can turn it sideways; it starts
    // stacked.
    _chartAndTable = new QBoxLayout(QBoxLayout::TopToBottom);
    column->addLayout(_chartAndTable);
    _chart->setObjectName(QStringLiteral("monthsChart"));
    _chart->setAccessibleName(tr("Cash In and Cash Out by month"));
    // Tab reaches it, so that a screen reader reads its months in turn; a click does not focus it.
    _chart->setFocusPolicy(Qt::TabFocus);
    // Set once here; changeEvent repeats it whenever the palette changes.
    _applyShades();
    _chart->setFixedHeight(240);
    _chartAndTable->addWidget(_chart, 1, Qt::AlignTop);

    auto* totals = new QVBoxLayout();
    QLabel* totalsHeading = makeTextLabel(tr("Monthly Totals"), this, 1.1, true);
    totals->addWidget(totalsHeading);
    _table->setObjectName(QStringLiteral("monthlyTotalsTable"));
    _table->setAccessibleName(totalsHeading->text());
    _table->setModel(_totals);
    setUpFiguresTable(_table);
    // The four figures share the width; the month names take what they need.
    _table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // This must follow the general Stretch mode, which it overrides for column 0 alone; in the
    // other order the month names would stretch too.
    _table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    fitFiguresTable(_table);
    totals->addWidget(_table);
    totals->addStretch(1);
    _chartAndTable->addLayout(totals, 1);

    // activated fires only on the user's choice, not on the setCurrentIndex in showFigures, so
    // refilling the list never emits yearChosen; the item data holds the year as an int.
    connect(_yearSelector, &QComboBox::activated, this,
            [this](int index) { emit yearChosen(_yearSelector->itemData(index).toInt()); });
}

void CashFlowMonths::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // ApplicationPaletteChange covers a theme switch made for the whole application.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        _applyShades();
}

void CashFlowMonths::_applyShades()
{
    // The theme's green and red, which follow its contrast; applyTheme sets them before the palette.
    _chart->setSeriesColors({colors::shades().green, colors::shades().red});
}

void CashFlowMonths::setWide(bool wide)
{
    _chartAndTable->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void CashFlowMonths::showFigures(const QList<int>& years, int year, const CashFlowByMonth::Year& figures)
{
    // clear and setCurrentIndex emit no activated, so this refill asks for no year.
    _yearSelector->clear();
    for (const int offered : years)
        _yearSelector->addItem(QString::number(offered), offered);
    // If `year` is not among `years`, indexOf gives -1 and the drop-down shows no year.
    _yearSelector->setCurrentIndex(int(years.indexOf(year)));

    QList<BarChart::Group> months;
    QStringList spoken;
    // Exactly twelve groups, from figures.months[0] to [11]; the total row belongs to the table
    // alone.
    for (int m = 0; m < 12; ++m) {
        const CashFlowByMonth::Month& month = figures.months[std::size_t(m)];
        const QString said = tr("%1: Cash In %2, Cash Out %3, Net %4, Balance %5",
                                "a month's name, then its figures as amount texts")
                                 .arg(en_us::monthName(m + 1), shownAmount(month.cashIn.text()),
                                      shownAmount(month.cashOut.text()), shownAmount(month.net.text()),
                                      shownAmount(month.balance.text()));
        const std::string_view shortName = en_us::shortMonthName(m + 1);
        // The string_view is converted with its explicit length, so it need not end in a null
        // character.
        months.append({QString::fromLatin1(shortName.data(), qsizetype(shortName.size())),
                       {month.cashIn.value(), month.cashOut.value()},
                       said});
        spoken.append(said);
    }
    _chart->setGroups(months);
    // For example "2025. January: Cash In …, …; February: …", which the screen reader hears for
    // the whole chart.
    _chart->setAccessibleDescription(tr("%1. %2", "the year, then every month's figures")
                                         .arg(QString::number(year), spoken.join(QStringLiteral("; "))));
    _totals->setYear(figures);
}

} // namespace tilvex

#include "cash_flow_months.moc"
