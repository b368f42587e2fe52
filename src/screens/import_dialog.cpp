#include "import_dialog.h"

#include "announcer.h"
#include "entry_dialogs.h"
#include "import_preview.h"
#include "import_run.h"
#include "message_bar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include <array>

namespace tilvex {

namespace {

using import::DateFormat;
using import::DecimalSeparator;
using import_pipeline::PreviewRow;

// The date formats in the drop-down's order, with their names.
struct DateFormatName {
    DateFormat format;
    const char* name;
};
constexpr std::array<DateFormatName, 6> DateFormats{{
    {DateFormat::Iso, QT_TRANSLATE_NOOP("tilvex::ImportDialog", "YYYY-MM-DD (ISO 8601)")},
    {DateFormat::DayMonthYear, QT_TRANSLATE_NOOP("tilvex::ImportDialog", "Day first (DD.MM.YYYY, DD/MM/YYYY)")},
    {DateFormat::MonthDayYear, QT_TRANSLATE_NOOP("tilvex::ImportDialog", "Month first (MM/DD/YYYY)")},
    {DateFormat::YearMonthDay, QT_TRANSLATE_NOOP("tilvex::ImportDialog", "Year first (YYYY/MM/DD)")},
    {DateFormat::DayMonthNameYear, QT_TRANSLATE_NOOP("tilvex::ImportDialog", "Day, month name, year (5 Apr 2025)")},
    {DateFormat::Timestamp, QT_TRANSLATE_NOOP("tilvex::ImportDialog", "Tilvex timestamp")},
}};

// A column drop-down lists "(none)" first, then the header's columns: column -1 is "(none)".
int choiceOf(int column)
{
    return column + 1;
}

int columnOf(const QComboBox* choice)
{
    return choice->currentIndex() - 1;
}

} // namespace

ImportDialog::ImportDialog(QWidget* host, DatabaseHelper& ledger, LedgerHistory& history,
                           std::optional<qint64> selectedProfile, std::function<void()> shown)
    : ModalDialog(host, tr("Import Entries"))
    , _ledger(ledger)
    , _history(history)
    , _shown(std::move(shown))
    , _state(new ImportPreview(ledger, selectedProfile, this))
{
    setObjectName(QStringLiteral("importDialog"));
    // Room for nine drop-downs and a table of five columns; a smaller window scrolls it.
    setPanelMinimumSize(QSize(900, 600));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    contentLayout()->addLayout(grid);
    int row = 0;
    const auto place = [&](QComboBox* choice) {
        auto* caption = new QLabel(choice->accessibleName(), this);
        caption->setBuddy(choice);
        grid->addWidget(caption, row / 3 * 2, row % 3);
        grid->addWidget(choice, row / 3 * 2 + 1, row % 3);
        ++row;
    };
    place(_date = _addChoice(tr("Date column")));
    place(_notes = _addChoice(tr("Notes column")));
    // A second column of notes, joined to the first with " — " (a payee and a memo).
    place(_moreNotes = _addChoice(tr("More notes column")));
    place(_amount = _addChoice(tr("Amount column")));
    place(_cashIn = _addChoice(tr("Cash In column")));
    place(_cashOut = _addChoice(tr("Cash Out column")));
    place(_type = _addChoice(tr("Type column")));
    place(_decimal = _addChoice(tr("Decimal separator")));
    place(_dateFormat = _addChoice(tr("Date format")));
    place(_profile = _addChoice(tr("Profile")));

    _decimal->addItem(QStringLiteral("."), int(DecimalSeparator::Point));
    _decimal->addItem(QStringLiteral(","), int(DecimalSeparator::Comma));
    for (const DateFormatName& format : DateFormats)
        _dateFormat->addItem(tr(format.name), int(format.format));

    _table = new QTableWidget(0, 5, this);
    _table->setObjectName(QStringLiteral("importTable"));
    _table->setAccessibleName(tr("Rows to import"));
    _table->setHorizontalHeaderLabels({tr("Type"), tr("Amount"), tr("Notes"), tr("Date"), tr("State")});
    _table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The notes and the states take what the type, amount and date leave.
    for (const int fitted : {0, 1, 3})
        _table->horizontalHeader()->setSectionResizeMode(fitted, QHeaderView::ResizeToContents);
    for (const int stretched : {2, 4})
        _table->horizontalHeader()->setSectionResizeMode(stretched, QHeaderView::Stretch);
    _table->verticalHeader()->setVisible(false);
    _table->setWordWrap(false);
    // Tab goes on to the summary and the buttons; the arrows move through the rows.
    _table->setTabKeyNavigation(false);
    _table->setMinimumHeight(160);
    contentLayout()->addWidget(_table, 1);

    _summary = new QLabel(this);
    _summary->setObjectName(QStringLiteral("importSummary"));
    _summary->setWordWrap(true);
    // Reachable with Tab, so that a screen reader reads the counts on demand too.
    _summary->setFocusPolicy(Qt::TabFocus);
    _summary->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    contentLayout()->addWidget(_summary);

    _progress = new QProgressBar(this);
    _progress->setObjectName(QStringLiteral("importProgress"));
    _progress->setAccessibleName(tr("Importing"));
    _progress->setRange(0, 1000);
    _progress->setTextVisible(false);
    _progress->hide();
    contentLayout()->addWidget(_progress);

    _cancel = addButton(tr("Cancel"), ButtonStyle::Flat);
    _importButton = addButton(tr("Import"), ButtonStyle::Raised);
    setDefaultButton(_importButton);
    connect(_cancel, &QPushButton::clicked, this, [this] {
        if (_run && _run->isRunning())
            _run->cancel();
        else
            finish();
    });
    connect(_importButton, &QPushButton::clicked, this, &ImportDialog::_import);

    for (QComboBox* column : {_date, _notes, _moreNotes, _amount, _cashIn, _cashOut, _type})
        connect(column, &QComboBox::currentIndexChanged, this, &ImportDialog::_readColumns);
    connect(_decimal, &QComboBox::currentIndexChanged, this, [this] {
        if (!_drawing)
            _state->setDecimalSeparator(DecimalSeparator(_decimal->currentData().toInt()));
    });
    connect(_dateFormat, &QComboBox::currentIndexChanged, this, [this] {
        if (!_drawing)
            _state->setDateFormat(DateFormat(_dateFormat->currentData().toInt()));
    });
    connect(_profile, &QComboBox::currentIndexChanged, this, &ImportDialog::_pickProfile);
    connect(_state, &ImportPreview::changed, this, &ImportDialog::_redraw);
    _redraw();
}

QComboBox* ImportDialog::_addChoice(const QString& label)
{
    auto* choice = new QComboBox(this);
    choice->setAccessibleName(label);
    choice->setObjectName(label);
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice->setMinimumContentsLength(12);
    return choice;
}

void ImportDialog::preview(const QString& path)
{
    open();
    _state->open(path);
}

void ImportDialog::_showColumns()
{
    const QStringList header = _state->header();
    const import::ColumnMapping& mapping = _state->mapping();
    const std::array<std::pair<QComboBox*, int>, 7> columns{{{_date, mapping.date},
                                                             {_notes, mapping.notes.value(0, -1)},
                                                             {_moreNotes, mapping.notes.value(1, -1)},
                                                             {_amount, mapping.amount},
                                                             {_cashIn, mapping.cashIn},
                                                             {_cashOut, mapping.cashOut},
                                                             {_type, mapping.type}}};
    for (const auto& [choice, column] : columns) {
        if (choice->count() != header.size() + 1) {
            choice->clear();
            choice->addItem(tr("(none)"));
            choice->addItems(header);
        }
        choice->setCurrentIndex(choiceOf(column));
    }
}

void ImportDialog::_readColumns()
{
    if (_drawing)
        return;
    import::ColumnMapping mapping = _state->mapping();
    mapping.date = columnOf(_date);
    mapping.notes.clear();
    for (QComboBox* notes : {_notes, _moreNotes})
        if (const int column = columnOf(notes); column >= 0 && !mapping.notes.contains(column))
            mapping.notes.append(column);
    mapping.amount = columnOf(_amount);
    mapping.cashIn = columnOf(_cashIn);
    mapping.cashOut = columnOf(_cashOut);
    mapping.type = columnOf(_type);
    _state->setMapping(mapping);
}

void ImportDialog::_pickProfile(int index)
{
    if (_drawing)
        return;
    if (_profile->itemData(index).isValid()) {
        _state->chooseProfile(_profile->itemData(index).toLongLong());
        return;
    }
    if (index == _profile->count() - 1)
        _askNewProfile();
}

void ImportDialog::_askNewProfile()
{
    ModalDialog* ask = openProfileNameDialog(this, tr("New Profile"),
                                             [this](const QString& name) { return _state->chooseNewProfile(name); });
    // Without a new name the drop-down shows the choice in force again.
    connect(ask, &ModalDialog::answered, this, [this](const QVariant& answer) {
        if (!answer.isValid())
            _redraw();
    });
}

void ImportDialog::_redraw()
{
    _drawing = true;
    const ImportPreview& state = *_state;
    _showColumns();
    _decimal->setCurrentIndex(_decimal->findData(int(state.decimalSeparator())));
    _dateFormat->setCurrentIndex(_dateFormat->findData(int(state.dateFormat())));

    _profile->clear();
    for (const Profile& profile : state.profiles())
        _profile->addItem(profile.name, profile.id);
    if (!state.newProfileName().isEmpty())
        _profile->addItem(state.newProfileName() + tr(" (new)"));
    _profile->addItem(tr("New profile…"));
    _profile->setCurrentIndex(state.chosenProfile() ? _profile->findData(*state.chosenProfile())
                                                    : _profile->count() - 2);
    // Our own workbook names its profiles itself; its columns are ours.
    const bool own = state.isOwnWorkbook();
    const bool opened = state.phase() != ImportPreview::Phase::Opening && state.phase() != ImportPreview::Phase::Failed;
    // While Import writes, the file is the writer's alone: no choice reads it again.
    const bool choosing = opened && !own && !_run;
    const bool firstOpened = choosing && !_date->isEnabled();
    for (QComboBox* choice : {_date, _notes, _moreNotes, _amount, _cashIn, _cashOut, _type, _decimal, _dateFormat})
        choice->setEnabled(choosing);
    // Opening had nothing to choose yet: the choices start once the file is open.
    if (firstOpened && (!focusWidget() || focusWidget() == _table))
        _date->setFocus(Qt::OtherFocusReason);
    _profile->setEnabled(opened && !own && !_run);

    const QList<PreviewRow>& rows = state.rows();
    _table->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const PreviewRow& row = rows[i];
        const bool read = row.state != PreviewRow::State::Unreadable;
        // Whether a row is in the ledger already is known once the whole file is read.
        QString status = state.phase() == ImportPreview::Phase::Reading ? tr("Checking…") : tr("new");
        if (row.state == PreviewRow::State::Duplicate)
            status = tr("Already in the ledger");
        else if (!read)
            status = row.reason;
        if (own && read)
            status += tr(" (into \"%1\")").arg(row.profile);
        const QStringList cells{read ? row.fields.type : QString(),
                                read ? QString::number(row.fields.amount, 'f', 2) : QString(),
                                read ? row.fields.notes : QString(), read ? row.fields.date : QString(), status};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = _table->item(i, column);
            if (!item) {
                item = new QTableWidgetItem;
                _table->setItem(i, column, item);
            }
            item->setText(cells[column]);
            item->setToolTip(cells[column]); // a long reason or note is cut in its cell
            // A line that cannot be read has only its reason: its other cells say so when reached.
            item->setData(Qt::AccessibleTextRole, cells[column].isEmpty() ? tr("none") : QVariant());
        }
    }
    const QString summary = state.summary();
    const bool changedSummary = summary != _summary->text();
    _summary->setText(summary);
    _summary->setAccessibleName(summary);
    _table->setAccessibleDescription(summary);
    _importButton->setEnabled(state.canImport() && !_run);
    _drawing = false;
    // The counts are said once final, and so is why a file cannot be read.
    if (changedSummary && state.phase() != ImportPreview::Phase::Opening
        && state.phase() != ImportPreview::Phase::Reading)
        Announcer::say(this, summary);
}

void ImportDialog::_import()
{
    std::optional<ImportPreview::Job> job = _state->job();
    if (!job || _run)
        return;
    _run = new ImportRun(_ledger, _history, std::move(*job), _shown, this);
    _progress->setValue(0);
    _progress->show();
    _redraw();
    connect(_run, &ImportRun::progressed, _progress, &QProgressBar::setValue);
    connect(_run, &ImportRun::finished, this, [this](const ActionResult& result) {
        if (result) {
            // Told once the dialog has closed and the focus is back, so that a screen
            // reader says the message after where the focus landed, not under it.
            connect(this, &ModalDialog::answered, this,
                    [this, message = *result, change = _run->change()] { emit imported(message, change); });
            finish(true);
            return;
        }
        // Nothing was written: the preview stays, to try again or close.
        _progress->hide();
        _run->deleteLater();
        _run = nullptr;
        _redraw();
        MessageBar::of(this)->showMessage(result.error().message);
    });
    _run->start();
}

} // namespace tilvex
