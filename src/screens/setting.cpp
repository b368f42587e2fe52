/*
 * Builds the settings page: three switch rows for theme, contrast and money format, then list rows
 * for export, import, profile deletion, backup restore and the two read-only pages. The work and
 * data sit in SettingState; the page only opens dialogs and shows results. Choices and
 * confirmations go through ModalDialog, whose answered signal carries an invalid QVariant when the
 * dialog closes without a button. A restore marks BusyClock; on its elapsed signal the rows turn
 * busy only if the restore is still running, and restoreEnded clears the busy state again.
 * Messages go to the window's MessageBar.
 */
#include "setting.h"

#include "aboutus.h"
#include "amount_display.h"
#include "arrow_keys.h"
#include "busy_clock.h"
#include "busy_indicator.h"
#include "icons.h"
#include "ledger_history.h"
#include "list_row.h"
#include "message_bar.h"
#include "modal_dialog.h"
#include "page_content.h"
#include "page_stack.h"
#include "privacy.h"
#include "setting_state.h"
#include "spreadsheet_export.h"
#include "toggle_switch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace tilvex {

namespace {

// A row of an icon, a name and a switch; only the switch reacts: a tap beside it does nothing.
QAbstractButton* addSwitchRow(QVBoxLayout* column, icons::Shape shape, const QString& name, const QString& objectName)
{
    // Only the toggle is a button: the icon and the label ignore clicks.
    auto* row = new QWidget(column->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 6, 10, 6);
    layout->setSpacing(24);
    layout->addWidget(new icons::IconLabel(shape, ListRow::IconSize, row));
    layout->addWidget(new QLabel(name, row), 1);
    auto* toggle = new ToggleSwitch(row);
    toggle->setObjectName(objectName);
    // The label is not a buddy, so the switch carries the visible name as its accessible name.
    toggle->setAccessibleName(name);
    layout->addWidget(toggle);
    column->addWidget(row);
    return toggle;
}

} // namespace

SettingPage::SettingPage(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , _context(context)
    , _state(new SettingState(context, this))
    , _busyClock(new BusyClock(this))
{
    auto* rows = new QWidget(this);
    // The indicator's name is what a screen reader announces while the rows are hidden behind it.
    _rowsArea = new BusyArea(rows, this);
    _rowsArea->indicator()->setAccessibleName(tr("Restoring the backup"));
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(_rowsArea);
    // A restore may have ended before elapsed fires; in that case isRestoring is false and
    // _showBusy(false) changes nothing.
    connect(_busyClock, &BusyClock::elapsed, this, [this] { _showBusy(_state->isRestoring()); });

    // Zero spacing lets the rows touch; only the top and bottom have margins.
    QVBoxLayout* column = addScrollingColumn(rows, QMargins(0, 8, 0, 8), 0);
    QWidget* content = column->parentWidget();

    _themeSwitch = addSwitchRow(column, icons::Shape::Moon, tr("Dark Theme"), QStringLiteral("darkThemeSwitch"));
    _contrastSwitch = addSwitchRow(column, icons::Shape::Contrast, tr("High Contrast"),
                                   QStringLiteral("highContrastSwitch"));
    _moneySwitch = addSwitchRow(column, icons::Shape::Money, tr("Show Amounts as Money"),
                                QStringLiteral("moneyFormatSwitch"));

    auto* download = new ListRow(tr("Download Data"), icons::Shape::Download, content);
    auto* import = new ListRow(tr("Import Data"), icons::Shape::Upload, content);
    auto* remove = new ListRow(tr("Delete Specific Profile"), icons::Shape::PersonRemove, content);
    // The arrow of going back: the ledger goes back to an earlier day.
    auto* restore = new ListRow(tr("Restore from Backup"), icons::Shape::History, content);
    // Kept so that _showBusy can return the focus to this row when the restore ends.
    _restoreRow = restore;
    auto* divider = new QFrame(content);
    divider->setObjectName(QStringLiteral("divider"));
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    // The Mid role gives the plain line its colour.
    divider->setForegroundRole(QPalette::Mid);
    auto* privacy = new ListRow(tr("Privacy Policy"), icons::Shape::Shield, content);
    auto* about = new ListRow(tr("About Us"), icons::Shape::Info, content);
    column->addWidget(download);
    column->addWidget(import);
    column->addWidget(remove);
    column->addWidget(restore);
    column->addSpacing(8);
    column->addWidget(divider);
    column->addSpacing(8);
    column->addWidget(privacy);
    column->addWidget(about);
    column->addStretch(1);

    // The rows are listed in their order on screen; the divider is left out.
    new ArrowKeys({_themeSwitch, _contrastSwitch, _moneySwitch, download, import, remove, restore, privacy, about},
                  this);

    // The switches take the current flags before their handlers are connected.
    _showTheme();
    connect(_themeSwitch, &QAbstractButton::clicked, this, [this] {
        // The switch's own idea of its value plays no part: every turn flips the flag.
        _context.theme.toggleTheme();
        _showTheme();
    });
    connect(_contrastSwitch, &QAbstractButton::clicked, this, [this] {
        _context.theme.toggleHighContrast();
        _showTheme();
    });
    // A theme change made elsewhere also resets both switches.
    connect(&_context.theme, &ThemeNotifier::changed, this, &SettingPage::_showTheme);
    // The money switch follows the same pattern: each click flips the stored flag, and the changed
    // signal sets the switch.
    _moneySwitch->setChecked(_context.moneyFormat.isOn());
    connect(_moneySwitch, &QAbstractButton::clicked, this,
            [this] { _context.moneyFormat.setOn(!_context.moneyFormat.isOn()); });
    connect(&_context.moneyFormat, &MoneyFormat::changed, this,
            [this] { _moneySwitch->setChecked(_context.moneyFormat.isOn()); });
    connect(_state, &SettingState::restoreEnded, this, &SettingPage::_restoreEnded);
    // Opened again (from the menu) while a restore runs.
    if (_state->isRestoring())
        _busyClock->note(true);
    connect(download, &QAbstractButton::clicked, this, &SettingPage::exportToExcel);
    connect(import, &QAbstractButton::clicked, this, &SettingPage::importWanted);
    connect(remove, &QAbstractButton::clicked, this, &SettingPage::selectProfileToDelete);
    connect(restore, &QAbstractButton::clicked, this, &SettingPage::selectBackupToRestore);
    // Each click builds a new page; _openPage takes ownership of it.
    connect(privacy, &QAbstractButton::clicked, this, [this] { _openPage(new PrivacyPage, tr("Privacy Policy")); });
    connect(about, &QAbstractButton::clicked, this,
            [this] { _openPage(new AboutUsPage(_context.linkOpener), tr("About Us")); });
}

void SettingPage::_showTheme()
{
    // The switches are read back from the notifier, so a click and an outside change both end in
    // the same state.
    _themeSwitch->setChecked(_context.theme.isDarkMode());
    _contrastSwitch->setChecked(_context.theme.isHighContrast());
}

void SettingPage::_showMessages(const QStringList& texts)
{
    // Each text becomes a separate message, shown in list order.
    for (const QString& text : texts)
        MessageBar::of(this)->showMessage(text);
}

void SettingPage::_openPage(QWidget* page, const QString& title)
{
    // When no stack is found, the page, which was made without a parent, is deleted here.
    if (PageStack* stack = PageStack::of(this))
        stack->push(page, title);
    else
        delete page;
}

void SettingPage::exportToExcel()
{
    // The bar belongs to the window, which outlives this page and owns the run.
    QPointer<MessageBar> bar = MessageBar::of(this);
    ExportRun* run = _state->newExport(window());
    // The run is the context, so this handler lives as long as the run does. A window that closes
    // first leaves the bar null, and an empty message shows nothing.
    connect(run, &ExportRun::finished, run, [bar](const ExportOutcome& outcome) {
        if (bar && !outcome.message.isEmpty())
            bar->showMessage(outcome.message);
    });
    // A small ledger is done before anything would show; a large one gets a progress bar.
    auto* wait = new QTimer(run);
    // The timer is a child of the run, so it goes away with the run.
    wait->setSingleShot(true);
    // The page is the context: once the page is gone, the timeout opens no dialog.
    connect(wait, &QTimer::timeout, this, [this, run] { _showExportProgress(run); });
    // A run that reaches 1000 per mille within 500 ms stops the timer, so no progress dialog ever
    // appears for it.
    connect(run, &ExportRun::progressed, wait, [wait](int perMille) {
        if (perMille >= 1000)
            wait->stop();
    });
    wait->start(500);
    // The run starts only after every connection is made, so no early signal is lost.
    run->start();
}

void SettingPage::_showExportProgress(ExportRun* run)
{
    // The run may have ended or been cancelled before the timer fired.
    if (!run->isRunning())
        return;
    auto* dialog = new ModalDialog(this, tr("Exporting Data"));
    auto* bar = new QProgressBar(dialog);
    // The range matches the per-mille progress values.
    bar->setRange(0, 1000);
    bar->setTextVisible(false);
    bar->setAccessibleName(tr("Export progress"));
    dialog->contentLayout()->addWidget(bar);
    QPushButton* cancel = dialog->addButton(tr("Cancel"), ModalDialog::ButtonStyle::Flat);
    connect(run, &ExportRun::progressed, bar, [bar, dialog](int perMille) {
        bar->setValue(perMille);
        // Built: the folder dialog comes next.
        if (perMille >= 1000)
            dialog->finish(true);
    });
    // A run that ends without reaching 1000, for example on failure, also closes the dialog.
    connect(run, &ExportRun::finished, dialog, [dialog] { dialog->finish(true); });
    connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    // "Cancel", a click beside the dialog or Escape: the run stops and writes nothing.
    connect(dialog, &ModalDialog::answered, run, [run](const QVariant& answer) {
        // finish(true), called on progress or at the end, is a valid answer, so it never cancels.
        if (!answer.isValid())
            run->cancel();
    });
    dialog->open();
    // Focus starts on Cancel, the dialog's only button.
    cancel->setFocus(Qt::TabFocusReason);
}

void SettingPage::_choose(const QString& title, const QStringList& labels, std::function<void(int)> picked,
                          const QStringList& unavailable)
{
    auto* dialog = new ModalDialog(this, title);
    QList<QWidget*> rows;
    // Row i answers with i, so picked receives the index into labels.
    for (int i = 0; i < labels.size(); ++i) {
        auto* row = new ListRow(labels[i], std::nullopt, dialog);
        connect(row, &QAbstractButton::clicked, dialog, [dialog, i] { dialog->finish(i); });
        dialog->contentLayout()->addWidget(row);
        // QStringList::value gives an empty string past the list's end, so a shorter or empty
        // unavailable list leaves the remaining rows enabled.
        if (const QString why = unavailable.value(i); !why.isEmpty()) {
            row->setEnabled(false);
            row->setToolTip(why);
            row->setAccessibleDescription(why);
            continue; // the arrows pass it by
        }
        rows.append(row);
    }
    // ArrowKeys receives only the enabled rows.
    new ArrowKeys(rows, dialog);
    connect(dialog, &ModalDialog::answered, this, [picked = std::move(picked)](const QVariant& answer) {
        if (answer.isValid())
            picked(answer.toInt());
    });
    dialog->open();
    // With no enabled row, the focus is left alone.
    if (!rows.isEmpty())
        rows.first()->setFocus(Qt::TabFocusReason);
}

void SettingPage::_confirm(const QString& title, const QString& question, const QString& confirm,
                           std::function<void()> confirmed)
{
    auto* dialog = new ModalDialog(this, title);
    auto* text = new QLabel(question, dialog);
    text->setWordWrap(true);
    dialog->contentLayout()->addWidget(text);
    QPushButton* no = dialog->addButton(tr("Cancel"), ModalDialog::ButtonStyle::Flat);
    QPushButton* yes = dialog->addButton(confirm, ModalDialog::ButtonStyle::Flat);
    // Cancel answers with a valid false; only true runs confirmed.
    connect(no, &QPushButton::clicked, dialog, [dialog] { dialog->finish(false); });
    connect(yes, &QPushButton::clicked, dialog, [dialog] { dialog->finish(true); });
    connect(dialog, &ModalDialog::answered, this, [confirmed = std::move(confirmed)](const QVariant& answer) {
        // Closing the dialog without a button is no answer, like "Cancel".
        if (answer.isValid() && answer.toBool())
            confirmed();
    });
    dialog->open();
}

void SettingPage::selectProfileToDelete()
{
    // A failed read gives an empty list: the dialog then shows its title alone.
    const QList<Profile> profiles = _state->profiles();
    QStringList names;
    for (const Profile& profile : profiles)
        names.append(profile.name);
    // names was built from profiles in the same order, so the index picks the matching profile.
    _choose(tr("Select Profile to Delete"), names, [this, profiles](int index) {
        // The name for the closing message is that of the first listed profile with the chosen id.
        const qint64 id = profiles[index].id;
        for (const Profile& profile : profiles) {
            if (profile.id == id) {
                _deleteProfile(id, profile.name);
                return;
            }
        }
    });
}

void SettingPage::_deleteProfile(qint64 profileId, const QString& name)
{
    _confirm(tr("Delete Profile"), tr("Are you sure you want to delete this profile?"), tr("Delete"),
             [this, profileId, name] {
                 // On success *result holds the message to show; on failure error().message does.
                 const ActionResult result = _state->deleteProfile(profileId, name);
                 if (!result) {
                     _showMessages({result.error().message});
                     return;
                 }
                 // The history outlives this page, and the message may outlast it too.
                 LedgerHistory& history = _context.history;
                 // lastChange is read right after the deletion, so it identifies this deletion
                 // when it is handed to undoIfLast.
                 const LedgerHistory::ChangeId deletion = history.lastChange();
                 MessageBar::of(this)->showMessage(*result, tr("Undo"),
                                                   [&history, deletion] { history.undoIfLast(deletion); });
             });
}

void SettingPage::selectBackupToRestore()
{
    // A second restore is refused while one runs, and the refusal is told to the user.
    if (_state->isRestoring()) {
        _showMessages({SettingState::restoringText()});
        return;
    }
    // One list at a time: the state drops a press that comes while the copies are
    // counted, and the open list disables the page beneath it.
    _state->listBackupCopies([this](const QList<BackupCopy>& copies) {
        // With no copies, a message is shown and no dialog opens.
        if (copies.isEmpty()) {
            _showMessages({tr("No backups yet.")});
            return;
        }
        QStringList labels;
        QStringList refusals;
        for (const BackupCopy& copy : copies) {
            labels.append(copy.label());
            // A refused copy gets its reason, which disables its row; an empty string keeps the
            // row enabled.
            refusals.append(copy.refused ? SettingState::cannotRestoreText(copy.refusal) : QString());
        }
        _choose(
            tr("Restore from Backup"), labels, [this, copies](int index) { _restore(copies[index]); }, refusals);
    });
}

void SettingPage::_restore(const BackupCopy& copy)
{
    _confirm(tr("Restore from Backup"), SettingState::restoreQuestion(copy), tr("Restore"), [this, copy] {
        // A false return shows the restoring text. A restore that is still running marks the
        // clock; one that has already finished leaves the clock untouched.
        if (!_state->restore(copy))
            _showMessages({SettingState::restoringText()});
        else if (_state->isRestoring())
            _busyClock->note(true);
    });
}

void SettingPage::_restoreEnded(const ActionResult& result)
{
    // The clock is cleared before the rows, so a late elapsed signal finds nothing to show.
    _busyClock->note(false);
    _showBusy(false);
    // The message is the success text or the error's text.
    _showMessages({result ? *result : result.error().message});
}

void SettingPage::_showBusy(bool busy)
{
    // Nothing happens when the state is unchanged, so repeated calls leave the focus where it is.
    if (busy == _rowsArea->isBusy())
        return;
    // The focus is read before setBusy, which hides either the rows or the indicator and could
    // move the focus.
    QWidget* focus = QApplication::focusWidget();
    const bool focusHere = focus && isAncestorOf(focus);
    _rowsArea->setBusy(busy);
    // The focus stays on the page: on the indicator, which a screen reader names,
    // then back on the row that started the restore.
    if (focusHere)
        (busy ? _rowsArea->indicator() : static_cast<QWidget*>(_restoreRow))->setFocus(Qt::OtherFocusReason);
}

} // namespace tilvex
