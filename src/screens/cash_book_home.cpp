#include "cash_book_home.h"

#include "amount_display.h"
#include "amount_text.h"
#include "announcer.h"
#include "app_commands.h"
#include "busy_indicator.h"
#include "colors.h"
#include "date_texts.h"
#include "entry_dialogs.h"
#include "entry_list.h"
#include "entry_order.h"
#include "fitted_label.h"
#include "floating_button.h"
#include "home_arrangement.h"
#include "icons.h"
#include "ledger_history.h"
#include "message_bar.h"
#include "modal_dialog.h"
#include "period_strip.h"
#include "pickers.h"
#include "profile_selector.h"
#include "selector.h"
#include "totals_table.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tilvex {

namespace {

const QString CashIn = type_labels::text(type_labels::CashIn);
const QString CashOut = type_labels::text(type_labels::CashOut);

// Between the bands of the page, in pixels; half that where the window is wide.
constexpr int BandSpacing = 10;
// Between the floating buttons and the page's edges.
constexpr int FloatingMargin = 16;

} // namespace

CashBookHome::CashBookHome(AppContext& context, const AppCommands& commands, QWidget* parent)
    : QWidget(parent)
    , _context(context)
    , _state(context)
{
    // Until the start has read the profiles, a busy indicator in the page's place.
    _page = _buildPage(commands);
    _connectCommands(commands);
    _pageArea = new BusyArea(_page, this);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(_pageArea);

    // The floating buttons stand above a showing message bar; the home lives in its window from construction on.
    _messageBar = MessageBar::of(this);
    _messageBar->installEventFilter(this);

    connect(&_state.shown(), &HomeProjection::filteredTransactionsChanged, _entries, [this](ListChange change) {
        _entries->apply(_state.shown().filteredTransactions(), change, _state.shown().balances());
    });
    connect(&_state, &CashBookHomeState::changed, this, &CashBookHome::_redraw);
    connect(&context.moneyFormat, &MoneyFormat::changed, this, [this] {
        _redraw();
        _entryList->viewport()->update();
    });
    connect(&_state, &CashBookHomeState::message, this,
            [this](const QString& text) { MessageBar::of(this)->showMessage(text); });
    _redraw();
    _state.initState();
}

QWidget* CashBookHome::_buildPage(const AppCommands& commands)
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* title = new QLabel(QStringLiteral("Tilvex"), page);
    title->setObjectName(QStringLiteral("pageTitle"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(22);
    title->setFont(titleFont);

    auto* body = _body = new QVBoxLayout();
    body->setContentsMargins(12, 4, 12, 0);
    body->setSpacing(BandSpacing);

    // The profile controls.
    auto* controls = new QWidget(page);
    auto* profileLine = new QHBoxLayout(controls);
    profileLine->setContentsMargins(0, 0, 0, 0);
    _profileSelector = new Selector(controls);
    // A label that is never shown: a screen reader reads a selector's label and then its
    // value (its name is its value on some platforms), and the line has no room for one.
    auto* profileLabel = new QLabel(tr("Profile"), controls);
    profileLabel->setBuddy(_profileSelector);
    profileLabel->hide();
    _profileSelector->setAccessibleName(tr("Select Profile"));
    _profileSelector->setPlaceholderText(tr("Select Profile"));
    _profileSelector->setMinimumWidth(160);
    connect(_profileSelector, &QComboBox::activated, this,
            [this](int index) { _state.selectProfile(_profileSelector->itemData(index).toLongLong()); });
    auto* createProfile = new QPushButton(tr("Create Profile"), controls);
    connect(createProfile, &QPushButton::clicked, commands.createProfile, &QAction::trigger);
    auto* searchButton = new QToolButton(controls);
    icons::keepIcon(searchButton, icons::Shape::Magnifier);
    searchButton->setAccessibleName(tr("Search"));
    searchButton->setToolTip(
        tr("Search (%1)").arg(QKeySequence(QKeySequence::Find).toString(QKeySequence::NativeText)));
    searchButton->setFocusPolicy(Qt::StrongFocus);
    connect(searchButton, &QToolButton::clicked, commands.find, &QAction::trigger);
    // The order of the list, at the end of the controls: in a narrow window, where the period
    // strip has a line of its own, beside it it would push "Yearly" out.
    _sortSelector = new Selector(controls);
    _sortSelector->setAccessibleName(tr("Sort"));
    _sortSelector->setToolTip(tr("Sort"));
    for (const EntryOrder order : entry_order::InOrder)
        _sortSelector->addItem(entry_order::label(order), int(order));
    connect(_sortSelector, &QComboBox::activated, this,
            [this](int index) { _state.shown().setOrder(EntryOrder(_sortSelector->itemData(index).toInt())); });
    profileLine->addWidget(_profileSelector);
    profileLine->addSpacing(10);
    profileLine->addWidget(createProfile);
    profileLine->addWidget(searchButton);
    profileLine->addSpacing(10);
    profileLine->addWidget(_sortSelector);

    // Search: hidden until asked for; the list and the totals follow what is typed.
    _searchField = new QLineEdit(page);
    _searchField->setAccessibleName(tr("Search"));
    _searchField->setPlaceholderText(tr("Search notes and amounts"));
    _searchField->setClearButtonEnabled(true);
    _searchField->hide();
    _searchField->installEventFilter(this);
    connect(_searchField, &QLineEdit::textChanged, this, [this](const QString& text) {
        _state.shown().search(text);
        if (text.isEmpty() && !_searchField->hasFocus())
            _searchField->hide();
    });

    _periodStrip = new PeriodStrip(
        commands.periods, [this] { return _state.shown().chosenPreset(); }, page);

    // Date period line, for the periods that span days.
    _datePeriodLine = new QWidget(page);
    auto* dateLine = new QHBoxLayout(_datePeriodLine);
    dateLine->setContentsMargins(0, 0, 0, 0);
    _datePeriodButton = new QPushButton(_datePeriodLine);
    connect(_datePeriodButton, &QPushButton::clicked, commands.customRange, &QAction::trigger);
    // The label names the button for a screen reader; the caption, the two days, is its name.
    auto* dateLabel = new QLabel(tr("Date Period: "), _datePeriodLine);
    dateLabel->setBuddy(_datePeriodButton);
    dateLine->addStretch(1);
    dateLine->addWidget(dateLabel);
    dateLine->addWidget(_datePeriodButton);
    dateLine->addStretch(1);

    _totals = new TotalsTable(page);
    _arrangement = std::make_unique<HomeArrangement>(
        HomeArrangement::Pieces{title, controls, _searchField, _periodStrip, _datePeriodLine, _totals}, column, body);
    column->addLayout(body, 1);

    auto* rule = new QFrame(page);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    body->addWidget(rule);

    _entries = new EntryListModel(this);
    _entryList = new EntryListView(page);
    _entryList->setModel(_entries);
    connect(_entryList->cardDelegate(), &EntryCardDelegate::editRequested, this,
            [this](const QModelIndex& index) { _showEditTransactionForm(_entries->entryAt(index.row())); });
    connect(_entryList->cardDelegate(), &EntryCardDelegate::deleteRequested, this,
            [this](const QModelIndex& index) { _showDeleteWarning(_entries->entryAt(index.row()).id()); });
    connect(_entryList->cardDelegate(), &EntryCardDelegate::duplicateRequested, this,
            [this](const QModelIndex& index) { _showDuplicateForm(_entries->entryAt(index.row())); });
    // A long read shows a busy indicator in the list's place.
    _listArea = new BusyArea(_entryList, page);
    body->addWidget(_listArea, 1);
    _entryList->installEventFilter(this); // the floating buttons keep its end clear

    // Their keys, and undo, redo and search, belong to the window's menu.
    _cashInButton = new FloatingButton(colors::Accent::Green, icons::Shape::ArrowDown, tr("Add Cash In"),
                                       commands.newCashIn->shortcut(), page);
    _cashOutButton = new FloatingButton(colors::Accent::Red, icons::Shape::ArrowUp, tr("Add Cash Out"),
                                        commands.newCashOut->shortcut(), page);
    connect(_cashInButton, &QToolButton::clicked, commands.newCashIn, &QAction::trigger);
    connect(_cashOutButton, &QToolButton::clicked, commands.newCashOut, &QAction::trigger);
    _newEntryKeys = commands.newCashIn->shortcut().toString(QKeySequence::NativeText);

    // Tab runs top to bottom: the controls, the list, the two entry buttons (then the navigation bar).
    QList<QWidget*> order{_profileSelector, createProfile, searchButton, _sortSelector, _searchField};
    for (QPushButton* button : _periodStrip->buttons())
        order.append(button);
    order << _datePeriodButton;
    for (QWidget* figure : _totals->figureCells())
        order << figure;
    order << _entryList << _cashInButton << _cashOutButton;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    return page;
}

void CashBookHome::setNavigationBar(QWidget* bar)
{
    _navigationBar = bar;
    bar->setParent(_page);
    static_cast<QVBoxLayout*>(_page->layout())->addWidget(bar);
    bar->installEventFilter(this);
    // Tab runs on from the entry buttons into the bar.
    QWidget* last = _cashOutButton;
    for (QWidget* item : bar->findChildren<QWidget*>()) {
        if (item->focusPolicy() & Qt::TabFocus) {
            QWidget::setTabOrder(last, item);
            last = item;
        }
    }
    _placeFloatingButtons();
}

void CashBookHome::_redraw()
{
    const HomeProjection& shown = _state.shown();
    _pageArea->setBusy(_state.isLoading());
    if (_announceWhenRead && !shown.isReadingEntries())
        _announceTotals();
    _listArea->setBusy(shown.showsBusyIndicator());

    showProfiles(_profileSelector, _state.profiles(), _state.selectedProfileId());
    _sortSelector->setCurrentIndex(_sortSelector->findData(int(shown.order())));

    _periodStrip->showChosen();

    _datePeriodLine->setVisible(shown.showsDatePeriod());
    _datePeriodButton->setText(en_us::dayMonthYear(shown.startDate().date()) + QStringLiteral(" - ")
                               + en_us::dayMonthYear(shown.endDate().date()));

    // NaN is not below zero, so it shows green.
    _totals->showFigures(_totalFigures(), shown.netBalance() < 0);
    _entryList->setEmptyText(_emptyListText());
}

QString CashBookHome::_emptyListText() const
{
    const HomeProjection& shown = _state.shown();
    if (_state.isLoading() || shown.isReadingEntries())
        return {};
    if (!shown.searchText().isEmpty())
        return tr("No entries match \"%1\"").arg(shown.searchText());
    if (shown.transactions().isEmpty())
        return tr("No entries yet. Add one with %1 or the buttons below.").arg(_newEntryKeys);
    return tr("No entries in this period.");
}

void CashBookHome::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && _cashInButton) {
        _cashInButton->showShade();
        _cashOutButton->showShade();
    }
}

QStringList CashBookHome::_totalFigures() const
{
    // Shown only once exact: while the first screen of a profile shows, the rest is still being read.
    if (_state.shown().totalsPending()) {
        const QString counting = tr("…", "a total still being counted");
        return {counting, counting, counting};
    }
    const HomeProjection& shown = _state.shown();
    return {shownAmount(shown.totalCashInText()), shownAmount(shown.totalCashOutText()),
            shownAmount(shown.netBalanceText())};
}

void CashBookHome::_announceTotals()
{
    // A change made while the entries are read shows, and is told, once they are in.
    if (_state.shown().isReadingEntries()) {
        _announceWhenRead = true;
        return;
    }
    _announceWhenRead = false;
    const QStringList figures = _totalFigures();
    Announcer::say(this, tr("%1, %2, %3", "the three totals")
                             .arg(TotalsTable::spokenTotal(0, figures[0]), TotalsTable::spokenTotal(1, figures[1]),
                                  TotalsTable::spokenTotal(2, figures[2])));
}

bool CashBookHome::eventFilter(QObject* watched, QEvent* event)
{
    // Escape in the search field ends the search and lists the period again.
    if (watched == _searchField && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        _searchField->clear();
        _searchField->hide();
        _entryList->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // The floating buttons stand above the navigation bar wherever layout puts it,
    // and above the message bar while it shows; the list makes room for them.
    const bool placed = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    const bool shown = event->type() == QEvent::Show || event->type() == QEvent::Hide;
    if ((watched == _navigationBar && _navigationBar && placed) || (watched == _messageBar && (placed || shown))
        || (watched == _entryList && placed))
        _placeFloatingButtons();
    return QWidget::eventFilter(watched, event);
}

void CashBookHome::_connectCommands(const AppCommands& commands)
{
    connect(commands.newCashIn, &QAction::triggered, this, [this] { _showTransactionForm(CashIn); });
    connect(commands.newCashOut, &QAction::triggered, this, [this] { _showTransactionForm(CashOut); });
    connect(commands.editEntry, &QAction::triggered, this, [this] {
        if (const auto entry = currentEntry())
            _showEditTransactionForm(*entry);
    });
    connect(commands.deleteEntry, &QAction::triggered, this, [this] {
        if (const auto entry = currentEntry())
            _showDeleteWarning(entry->id());
    });
    connect(commands.duplicateEntry, &QAction::triggered, this, [this] {
        if (const auto entry = currentEntry())
            _showDuplicateForm(*entry);
    });
    connect(commands.find, &QAction::triggered, this, &CashBookHome::_startSearch);
    connect(commands.createProfile, &QAction::triggered, this, &CashBookHome::_showCreateProfileDialog);
    connect(commands.customRange, &QAction::triggered, this, &CashBookHome::_selectCustomDatePeriod);
    connect(commands.periods, &QActionGroup::triggered, this,
            [this](QAction* period) { _state.shown().applyFilter(period->data().toString()); });
}

std::optional<Entry> CashBookHome::currentEntry() const
{
    const QModelIndex current = _entryList->currentIndex();
    if (!current.isValid() || current.row() >= _entries->rowCount())
        return std::nullopt;
    return _entries->entryAt(current.row());
}

bool CashBookHome::isWide() const
{
    // Screen pixels: a window scaled up keeps the register while the screen has the room.
    return width() * devicePixelRatioF() >= RegisterWidth;
}

void CashBookHome::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool wide = isWide();
    const int side = 12 + std::max(0, (width() - MaximumBodyWidth) / 2);
    _arrangement->arrange(wide, width() - 2 * side);
    _totals->setCompact(wide);
    _body->setSpacing(wide ? BandSpacing / 2 : BandSpacing);
    _entryList->setEntryLayout(wide ? EntryListView::Layout::Register : EntryListView::Layout::Cards);
    _body->setContentsMargins(side, 4, side, 0);
    // Wide, the floating buttons stand in a gutter right of the list, beside every row at any
    // scroll position; a page margin wide enough is gutter enough.
    const int gutter = FloatingButton::Size + FloatingMargin + FloatingMargin / 2 - side;
    _listArea->setContentsMargins(0, 0, wide ? std::max(0, gutter) : 0, 0);
    // The page was laid out for the old arrangement just before this: lay it out again now, not later.
    _page->layout()->activate();
    _placeFloatingButtons();
}

void CashBookHome::_placeFloatingButtons()
{
    const int margin = FloatingMargin;
    const int x = _page->width() - FloatingButton::Size - margin;
    int outBottom = (_navigationBar ? _navigationBar->y() : _page->height()) - margin;
    if (_messageBar && _messageBar->isVisible()) {
        const QRect bar(_page->mapFrom(_messageBar->parentWidget(), _messageBar->pos()), _messageBar->size());
        if (bar.left() < x + FloatingButton::Size && bar.right() >= x)
            outBottom = std::min(outBottom, bar.top() - margin);
    }
    _cashOutButton->move(x, outBottom - FloatingButton::Size);
    _cashInButton->move(x, outBottom - 2 * FloatingButton::Size - 12);
    _cashInButton->raise();
    _cashOutButton->raise();
    // Where the buttons stand over the list, its end leaves room for them, so that
    // scrolled to the end no entry lies under them.
    const QRect list(_entryList->mapTo(_page, QPoint(0, 0)), _entryList->size());
    const QRect buttons = QRect(_cashInButton->pos(), _cashInButton->size()) | _cashOutButton->geometry();
    const bool over = list.intersects(buttons);
    _entryList->setEndRoom(over ? list.bottom() - buttons.top() + margin : 0);
}

ModalDialog* CashBookHome::_announcingTotals(ModalDialog* form)
{
    connect(form, &ModalDialog::answered, this, [this](const QVariant& answer) {
        if (answer.toBool())
            _announceTotals();
    });
    return form;
}

ModalDialog* CashBookHome::_showTransactionForm(const QString& type)
{
    return _announcingTotals(openEntryForm(this, _state, _context.clock, type));
}

ModalDialog* CashBookHome::_showEditTransactionForm(const Entry& entry)
{
    return _announcingTotals(openEditForm(this, _state, _context.clock, entry));
}

ModalDialog* CashBookHome::_showDuplicateForm(const Entry& entry)
{
    return _announcingTotals(
        openEntryForm(this, _state, _context.clock, entry.type(), entry.notes(), amountText(entry.amount())));
}

ModalDialog* CashBookHome::_showDeleteWarning(qint64 id)
{
    ModalDialog* dialog = openDeleteWarning(this);
    connect(dialog, &ModalDialog::answered, this, [this, id](const QVariant& answer) {
        if (!answer.toBool())
            return;
        if (const ActionResult deleted = _state.deleteTransaction(id); !deleted) {
            MessageBar::of(this)->showMessage(deleted.error().message);
            return;
        }
        // The deletion just made is the history's last change.
        const LedgerHistory::ChangeId deletion = _state.history().lastChange();
        MessageBar::of(this)->showMessage(tr("Entry deleted."), tr("Undo"),
                                          [this, deletion] { _state.history().undoIfLast(deletion); });
        _announceTotals();
    });
    return dialog;
}

void CashBookHome::_startSearch()
{
    _searchField->show();
    _searchField->setFocus(Qt::ShortcutFocusReason);
    _searchField->selectAll();
}

ModalDialog* CashBookHome::_showCreateProfileDialog()
{
    return openCreateProfileDialog(this, _state);
}

void CashBookHome::_selectCustomDatePeriod()
{
    pickers::pickDateRange(this, {_state.shown().startDate().date(), _state.shown().endDate().date()},
                           pickers::FirstDay, pickers::LastDay, [this](std::optional<pickers::DateRange> range) {
                               if (range)
                                   _state.shown().selectCustomDatePeriod(range->first, range->second);
                           });
}

} // namespace tilvex
