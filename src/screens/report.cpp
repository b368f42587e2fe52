#include "report.h"

#include "amount_display.h"
#include "busy_indicator.h"
#include "cash_flow_months.h"
#include "colors.h"
#include "date_texts.h"
#include "entry.h"
#include "figures_table.h"
#include "page_content.h"
#include "pickers.h"
#include "profile_selector.h"
#include "report_page_state.h"
#include "ring_chart.h"
#include "selector.h"
#include "theme.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tilvex {

namespace {

// The two columns of a report table over a short list of entries:
// "Amount" as shown (shownAmount), "Notes" as stored (empty when there are none).
// Display only: items can be read but not selected or edited.
class EntryRowsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(const RowList& rows)
    {
        beginResetModel();
        _rows = rows;
        _columns = EntryColumns(rows);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
            return {};
        const Entry entry(_rows[index.row()], _columns);
        return index.column() == 0 ? shownAmount(entry.amount()) : entry.notes();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 1)
            return {};
        return section == 0 ? ReportPage::tr("Amount") : ReportPage::tr("Notes");
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

private:
    RowList _rows;
    EntryColumns _columns;
};

// A bold heading, a little larger than the text.
QLabel* heading(const QString& text, QWidget* parent, qreal scale = 1.1)
{
    return makeTextLabel(text, parent, scale, true);
}

void setTextColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// A table of entries with its header, or the text "No data available" in its
// place while the list is empty. The table is as tall as its rows: the page
// scrolls, not the table. Its texts are translated as the page's.
class ReportTable final : public QWidget {
    Q_OBJECT
public:
    explicit ReportTable(QWidget* parent)
        : QWidget(parent)
        , _model(new EntryRowsModel(this))
        , _view(new QTableView(this))
        , _empty(new QLabel(ReportPage::tr("No data available"), this))
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(_view);
        column->addWidget(_empty);
        _view->setModel(_model);
        setUpFiguresTable(_view);
        setRows({});
    }

    void setRows(const RowList& rows)
    {
        _model->setRows(rows);
        fitFiguresTable(_view);
        _view->setVisible(!rows.isEmpty());
        _empty->setVisible(rows.isEmpty());
    }

    void setTitle(const QString& title) { _view->setAccessibleName(title); }

private:
    EntryRowsModel* _model;
    QTableView* _view;
    QLabel* _empty;
};

namespace {

// Adds `title` and below it a table named `objectName` that a screen reader
// announces by the title's text (empty until it is set).
ReportTable* addTable(QBoxLayout* column, QLabel* title, const QString& objectName)
{
    column->addWidget(title);
    auto* table = new ReportTable(title->parentWidget());
    table->setObjectName(objectName);
    table->setTitle(title->text());
    column->addWidget(table);
    return table;
}

} // namespace

ReportPage::ReportPage(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , _context(context)
    , _state(new ReportPageState(context, this))
{
    setObjectName(QStringLiteral("reportPage"));
    QVBoxLayout* column = addScrollingColumn(this, QMargins(16, 16, 16, 16), 12);
    QWidget* body = column->parentWidget();

    QLabel* title = heading(tr("Cash Flow Report"), body, 1.5);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    auto* profileLabel = new QLabel(tr("Select Profile:"), body);
    _profileSelector = new Selector(body);
    _profileSelector->setObjectName(QStringLiteral("profileSelector"));
    _profileSelector->setAccessibleName(tr("Select Profile"));
    _profileSelector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    _profileSelector->setMinimumContentsLength(10);
    profileLabel->setBuddy(_profileSelector);
    column->addLayout(centredRow({profileLabel, _profileSelector}));

    auto* dateLabel = new QLabel(tr("Select Date:"), body);
    _dateButton = new QPushButton(body);
    _dateButton->setObjectName(QStringLiteral("dateButton"));
    // The label names the button; its caption, the day, is its name.
    dateLabel->setBuddy(_dateButton);
    column->addLayout(centredRow({dateLabel, _dateButton}));

    // The figures give way to a busy indicator while a long read runs.
    auto* figures = new QWidget(body);
    auto* figuresColumn = new QVBoxLayout(figures);
    figuresColumn->setContentsMargins(0, 0, 0, 0);
    figuresColumn->setSpacing(column->spacing());
    _figuresArea = new BusyArea(figures, body);
    column->addWidget(_figuresArea);

    // Wide, the day's chart stands beside its tables (see resizeEvent).
    _dayRow = new QBoxLayout(QBoxLayout::TopToBottom);
    figuresColumn->addLayout(_dayRow);
    _chart = new RingChart(figures);
    _chart->setObjectName(QStringLiteral("cashFlowChart"));
    _chart->setAccessibleName(tr("Cash flow of the selected day"));
    // Tab reaches it, so that a screen reader reads its figures in turn; a click does not focus it.
    _chart->setFocusPolicy(Qt::TabFocus);
    _chart->setHoleRadius(40);
    _chart->setSectionThickness(40);
    _chart->setGap(2);
    _chart->setFixedHeight(250);
    _dayRow->addWidget(_chart, 1, Qt::AlignTop);

    auto* tables = new QVBoxLayout();
    tables->setSpacing(column->spacing());
    _dayRow->addLayout(tables, 1);
    tables->addWidget(divider(figures));
    // The month headings are named at every redraw.
    _monthCashInHeading = heading({}, figures);
    _monthCashInTable = addTable(tables, _monthCashInHeading, QStringLiteral("monthCashInTable"));
    _monthCashOutHeading = heading({}, figures);
    _monthCashOutTable = addTable(tables, _monthCashOutHeading, QStringLiteral("monthCashOutTable"));

    tables->addWidget(divider(figures));
    _topCashInTable = addTable(tables, heading(tr("Top 3 Largest Cash In"), figures), QStringLiteral("topCashInTable"));
    _topCashOutTable = addTable(tables, heading(tr("Top 3 Largest Cash Out"), figures),
                                QStringLiteral("topCashOutTable"));

    figuresColumn->addWidget(divider(figures));
    _months = new CashFlowMonths(figures);
    _months->setObjectName(QStringLiteral("cashFlowMonths"));
    figuresColumn->addWidget(_months);

    column->addStretch(1);

    connect(_profileSelector, &QComboBox::activated, this, [this](int index) {
        const QVariant id = _profileSelector->itemData(index);
        _state->selectProfile(id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt);
    });
    connect(_dateButton, &QPushButton::clicked, this, &ReportPage::_openDatePicker);
    connect(_months, &CashFlowMonths::yearChosen, _state, &ReportPageState::selectYear);
    connect(&_context.theme, &ThemeNotifier::changed, this, &ReportPage::_applyChartTitleColor);
    connect(&_context.moneyFormat, &MoneyFormat::changed, this, &ReportPage::_redraw);
    connect(_state, &ReportPageState::changed, this, &ReportPage::_redraw);

    // The empty figures first, as the state starts; then the first load.
    _redraw();
    _state->initState();
}

void ReportPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool wide = width() >= WideFrom;
    _dayRow->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _months->setWide(wide);
}

void ReportPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        _applyChartTitleColor();
}

void ReportPage::_applyChartTitleColor()
{
    if (!_monthCashOutHeading)
        return; // a palette change while the page is still being built
    // With high contrast the titles take the colour drawn on the filled shades.
    _chart->setTitleColor(_context.theme.isHighContrast() ? colors::shades().onShade
                          : isDarkThemeActive()           ? colors::Yellow
                                                          : colors::Black);
    // The shades follow the theme and its contrast, which change the palette together.
    setTextColor(_monthCashInHeading, colors::shades().green);
    setTextColor(_monthCashOutHeading, colors::shades().red);
    QList<RingChart::Section> sections = _chart->sections();
    if (sections.size() == 2) {
        sections[0].color = colors::shades().green;
        sections[1].color = colors::shades().red;
        _chart->setSections(sections);
    }
}

void ReportPage::_redraw()
{
    const ReportPageState& state = *_state;
    _figuresArea->setBusy(state.showsBusyIndicator());

    // No item holds the id (no profiles at all): the selector shows no name.
    showProfiles(_profileSelector, state.profiles(), state.selectedProfileId());
    _profileSelector->setEnabled(_profileSelector->count() > 0);

    const QString day = en_us::dayMonthYear(state.selectedDate().date());
    _dateButton->setText(day);

    // The captions round the exact sums, not their nearest doubles.
    const QString cashIn = shownAmount(state.exactCashIn().fixedText(2));
    const QString cashOut = shownAmount(state.exactCashOut().fixedText(2));
    // Cash In, then Cash Out: _applyChartTitleColor below gives them their shades, as on a theme change.
    _chart->setSections({
        {state.totalCashIn(), {}, tr("Cash In\n%1").arg(cashIn)},
        {state.totalCashOut(), {}, tr("Cash Out\n%1").arg(cashOut)},
    });
    // What the ring shows, for a listener: both figures, also a zero one that draws no section.
    _chart->setAccessibleDescription(
        tr("%1: Cash In %2, Cash Out %3", "the day, then the two totals of that day").arg(day, cashIn, cashOut));
    const bool emptyDay = state.topCashInTransactions().isEmpty() && state.topCashOutTransactions().isEmpty();
    _chart->setEmptyText(emptyDay ? tr("No entries on this day.") : QString());
    _applyChartTitleColor();

    // The month of the headings is the clock's, read at every redraw; it does not follow the selected day.
    // Its name is in the language of the texts, whose translation names its locale; English keeps the en-US name.
    const int thisMonth = _context.clock.now().date().month();
    const QLocale language(tr("en_US", "the locale (language_COUNTRY) whose month names the headings show"));
    QString month = language.language() == QLocale::English ? en_us::monthName(thisMonth)
                                                            : language.standaloneMonthName(thisMonth);
    month[0] = month[0].toUpper(); // it starts the heading
    const QString monthCashIn = tr("%1 Top 3 Cash In", "%1 is the month's name").arg(month);
    const QString monthCashOut = tr("%1 Top 3 Cash Out", "%1 is the month's name").arg(month);
    _monthCashInHeading->setText(monthCashIn);
    _monthCashOutHeading->setText(monthCashOut);
    _monthCashInTable->setTitle(monthCashIn);
    _monthCashOutTable->setTitle(monthCashOut);

    _monthCashInTable->setRows(state.thisMonthCashInTransactions());
    _monthCashOutTable->setRows(state.thisMonthCashOutTransactions());
    _topCashInTable->setRows(state.topCashInTransactions());
    _topCashOutTable->setRows(state.topCashOutTransactions());
    _months->showFigures(state.cashFlowYears(), state.selectedYear(), state.cashFlowOfYear());
}

void ReportPage::_openDatePicker()
{
    // The page may be closed while the picker is open; then its answer goes nowhere.
    pickers::pickDate(this, _state->selectedDate().date(), pickers::FirstDay, pickers::LastDay,
                      [state = QPointer<ReportPageState>(_state)](std::optional<QDate> chosen) {
                          if (state)
                              state->selectDate(chosen);
                      });
}

} // namespace tilvex

#include "report.moc"
