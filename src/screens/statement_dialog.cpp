/*
 * Builds the "Statement" dialog's form, progress row and buttons, and keeps them in step with a
 * StatementState. Each edit of the profile or the days goes to the state, and each `changed`
 * signal from the state comes back through _refresh, which rewrites the fields and enables or
 * hides the controls by two things: whether a run exists and whether the state reports a problem.
 * "Preview…", "Print…" and "Save as PDF…" each record a Task and then start the state with a
 * writer; preview starts it with an empty one. The state's `finished` reaches _ended, which uses
 * that Task to word the outcome or to open Qt's print preview.
 */
#include "statement_dialog.h"

#include "announcer.h"
#include "message_bar.h"
#include "save_file_picker.h"
#include "statement_layout.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace tilvex {

namespace {

// A day: the arrow keys move between its day, month and year, and Tab leaves it,
// as it leaves every other field of the dialog.
class DayField final : public QDateEdit {
    Q_OBJECT
public:
    using QDateEdit::QDateEdit;

protected:
    // This skips QDateEdit's own override and goes straight to QWidget's, so Tab moves along the
    // dialog's focus chain instead of to the next section of the date.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// The format shows the day, the abbreviated month and a four-digit year. The fixed US English
// locale keeps the month names in English whatever the system's locale is.
QDateEdit* dayField(QWidget* parent, const QString& name)
{
    auto* field = new DayField(parent);
    field->setAccessibleName(name);
    field->setDisplayFormat(QStringLiteral("d MMM yyyy"));
    field->setCalendarPopup(true);
    field->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    return field;
}

// The paper of the machine's place (Letter in the United States), which the print dialog may change.
std::shared_ptr<QPrinter> newPrinter()
{
    // Every call builds a fresh printer, so what the user chose in one print dialog does not carry
    // over to the next print or to a preview. The margins are 15 mm on each side.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(statement::paperFor(QLocale::system())));
    printer->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    return printer;
}

} // namespace

// The combo box is filled before any connection exists, so adding its first item sends no
// selectProfile to the state. The _refresh call at the end then copies the state's values into the
// fields. The state is a child of the dialog and is deleted with it.
StatementDialog::StatementDialog(QWidget* host, DatabaseHelper& db, SaveFilePicker& picker, const RowList& profiles,
                                 std::optional<qint64> selectedProfileId,
                                 const std::optional<StatementState::Days>& days, QDate today)
    : ModalDialog(host, tr("Statement"))
    , _picker(picker)
    , _state(new StatementState(db, profiles, selectedProfileId, days, today, this))
    , _profile(new QComboBox(this))
    , _from(dayField(this, tr("From")))
    , _to(dayField(this, tr("To")))
    , _problem(new QLabel(this))
    , _progress(new QProgressBar(this))
    , _cancel(new QPushButton(tr("Cancel"), this))
    , _outcome(new QLabel(this))
{
    auto* form = new QFormLayout;
    _profile->setAccessibleName(tr("Profile"));
    // Profiles are added in the state's order, so a combo index and the state's profileIndex()
    // name the same profile.
    for (RowView profile : _state->profiles())
        _profile->addItem(profile["name"].toString());
    form->addRow(tr("Profile"), _profile);
    form->addRow(tr("From"), _from);
    form->addRow(tr("To"), _to);
    contentLayout()->addLayout(form);
    _problem->setWordWrap(true);
    contentLayout()->addWidget(_problem);
    auto* working = new QHBoxLayout;
    _progress->setRange(0, 1000);
    _progress->setTextVisible(false);
    _progress->setAccessibleName(tr("Statement progress"));
    working->addWidget(_progress, 1);
    working->addWidget(_cancel);
    contentLayout()->addLayout(working);
    _outcome->setWordWrap(true);
    // The path of a saved file can be copied from here.
    _outcome->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _outcome->hide();
    contentLayout()->addWidget(_outcome);

    _previewButton = addButton(tr("Preview…"), ButtonStyle::Flat);
    _printButton = addButton(tr("Print…"), ButtonStyle::Flat);
    _saveButton = addButton(tr("Save as PDF…"), ButtonStyle::Raised);
    QPushButton* close = addButton(tr("Close"), ButtonStyle::Flat);
    setDefaultButton(_saveButton);

    // A change of profile or of either day goes straight to the state. The answer comes back as
    // `changed`, which runs _refresh.
    connect(_profile, &QComboBox::currentIndexChanged, _state, &StatementState::selectProfile);
    connect(_from, &QDateEdit::dateChanged, _state, &StatementState::setFrom);
    connect(_to, &QDateEdit::dateChanged, _state, &StatementState::setTo);
    connect(_previewButton, &QPushButton::clicked, this, &StatementDialog::preview);
    connect(_printButton, &QPushButton::clicked, this, &StatementDialog::print);
    connect(_saveButton, &QPushButton::clicked, this, &StatementDialog::saveAsPdf);
    // Cancel only asks the run to stop. The outcome arrives later through `finished`, and _ended
    // then reports the cancellation.
    connect(_cancel, &QPushButton::clicked, this, [this] {
        if (StatementRun* run = _state->run())
            run->cancel();
    });
    connect(close, &QPushButton::clicked, this, [this] { finish(); });
    connect(_state, &StatementState::changed, this, &StatementDialog::_refresh);
    connect(_state, &StatementState::finished, this, &StatementDialog::_ended);
    _refresh();
}

void StatementDialog::_refresh()
{
    // Writing the state's values into the fields must not echo back as selectProfile, setFrom or
    // setTo calls. Each such call could change the state again while it is being shown.
    const QSignalBlocker profileBlock(_profile);
    const QSignalBlocker fromBlock(_from);
    const QSignalBlocker toBlock(_to);
    _profile->setCurrentIndex(_state->profileIndex());
    _from->setDate(_state->from());
    _to->setDate(_state->to());
    const bool running = _state->run() != nullptr;
    const QString problem = _state->problem();
    // A new reason why nothing can be written is said too: the buttons went dim without a sound.
    if (problem != _problem->text() && !problem.isEmpty() && !_state->isReadingDays() && isVisible())
        Announcer::say(this, problem);
    _problem->setText(problem);
    _problem->setVisible(!problem.isEmpty());
    _progress->setVisible(running);
    _cancel->setVisible(running);
    // Another profile may be chosen while the days of one are read; the days wait for them.
    _profile->setEnabled(!running);
    // The days stay disabled while the state is still reading them, as well as during a run.
    _from->setEnabled(!running && !_state->isReadingDays());
    _to->setEnabled(!running && !_state->isReadingDays());
    // This is the same condition that preview(), print() and saveAsPdf() check, so a button is
    // enabled exactly when its action would start.
    for (QPushButton* button : {_previewButton, _printButton, _saveButton})
        button->setEnabled(!running && problem.isEmpty());
    if (running)
        connect(_state->run(), &StatementRun::progressed, _progress, &QProgressBar::setValue, Qt::UniqueConnection);
    else
        _progress->reset();
    // The focus goes with the work: to "Cancel" while it runs, then back to the button that started it.
    if (running != _wasRunning && isVisible()) {
        // _task is still the task that started, or just ended, the run. A run started through the
        // public methods therefore also returns the focus to the matching button.
        QPushButton* started = _task == Task::Preview ? _previewButton
                               : _task == Task::Print ? _printButton
                                                      : _saveButton;
        (running ? _cancel : started)->setFocus(Qt::OtherFocusReason);
    }
    // Remembering the last state means the focus moves only when a run starts or ends, not on the
    // refreshes in between.
    _wasRunning = running;
}

void StatementDialog::open()
{
    // The focus is set after the base class opens the dialog.
    ModalDialog::open();
    _profile->setFocus(Qt::TabFocusReason);
}

// The outcome line stays visible from then on. The same text also goes to the window's message bar
// when one is found.
void StatementDialog::_say(const QString& text)
{
    _outcome->setText(text);
    _outcome->show();
    if (MessageBar* bar = MessageBar::of(this))
        bar->showMessage(text);
}

void StatementDialog::saveAsPdf()
{
    // This repeats the buttons' enabled condition for callers that bypass the buttons, so no
    // second run starts over one already under way.
    if (!_state->problem().isEmpty() || _state->run())
        return;
    // The picker may answer after the dialog is gone.
    QPointer<StatementDialog> alive(this);
    _picker.pickSaveFile(tr("Save Statement as PDF"), _state->suggestedFileName(), tr("PDF files (*.pdf)"),
                         [alive](const std::optional<QString>& chosen) {
                             // A closed dialog, a cancelled picker or an empty path all start
                             // nothing.
                             if (!alive || !chosen || chosen->isEmpty())
                                 return;
                             QString path = *chosen;
                             // ".pdf" is added only when the name has no suffix at all. For
                             // example, "march" becomes "march.pdf", while "march.report" is kept
                             // as it is.
                             if (QFileInfo(path).suffix().isEmpty())
                                 path += QStringLiteral(".pdf");
                             // The task and path are stored before the run starts, so that _ended
                             // can word "Statement saved to …" with this path.
                             alive->_task = Task::Save;
                             alive->_savedPath = path;
                             // The PDF gets the same paper that newPrinter chooses for this
                             // machine's locale.
                             alive->_state->start(
                                 StatementRun::pdfWriter(path, statement::paperFor(QLocale::system())));
                         });
}

void StatementDialog::print()
{
    if (!_state->problem().isEmpty() || _state->run())
        return;
    const std::shared_ptr<QPrinter> printer = newPrinter();
    QPrintDialog dialog(printer.get(), this);
    dialog.setWindowTitle(tr("Print Statement"));
    // The print dialog runs modally. If it is cancelled, nothing starts and _task keeps its old
    // value.
    if (dialog.exec() != QDialog::Accepted)
        return;
    _task = Task::Print;
    _state->start(printerWriter(printer));
}

StatementRun::Writer StatementDialog::printerWriter(std::shared_ptr<QPrinter> printer)
{
    // The lambda holds the shared printer, so the printer lives as long as the writer does.
    return [printer = std::move(printer)](const StatementContent& content, const std::stop_token& stop,
                                          const std::function<void(int)>& progress) -> std::optional<QString> {
        // The last argument is called on cancellation and aborts the print job on the printer.
        const StatementLayout::Drawn drawn = StatementLayout::drawAll(content, *printer, stop, progress,
                                                                      [&] { printer->abort(); });
        // A returned text names the failure; nullopt means the statement was drawn.
        if (drawn == StatementLayout::Drawn::Failed)
            return tr("the printer did not take it");
        return std::nullopt;
    };
}

void StatementDialog::preview()
{
    if (!_state->problem().isEmpty() || _state->run())
        return;
    _task = Task::Preview;
    // The run gets no writer. Its content is drawn only later, by the preview dialog that _ended
    // opens.
    _state->start({});
}

void StatementDialog::_ended(const StatementOutcome& outcome)
{
    // Cancelled and failed runs are reported the same way whatever the task was. Only a successful
    // run is worded by _task.
    if (outcome.kind == StatementOutcome::Kind::Cancelled) {
        _say(tr("Statement cancelled."));
        return;
    }
    if (outcome.kind == StatementOutcome::Kind::Failed) {
        _say(tr("The statement could not be written: %1").arg(outcome.reason));
        return;
    }
    switch (_task) {
    case Task::Save:
        _say(tr("Statement saved to %1").arg(_savedPath));
        break;
    case Task::Print:
        _say(tr("Statement sent to the printer."));
        break;
    case Task::Preview: {
        // Qt's preview asks for every page at once, on this thread, as it opens:
        // a long statement takes a while, which the cursor shows.
        const std::shared_ptr<QPrinter> printer = newPrinter();
        // The preview deletes itself when closed and is a child of this dialog. It is opened
        // without blocking, unlike the print dialog.
        auto* preview = new QPrintPreviewDialog(printer.get(), this);
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->setWindowTitle(tr("Statement Preview"));
        connect(preview, &QPrintPreviewDialog::paintRequested, preview,
                // `printer` is the preview's: it lives as long as this connection.
                [printer, content = outcome.content](QPrinter* target) {
                    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
                    // Here the content is drawn onto the preview's own printer, with no stop token
                    // and no progress callback.
                    StatementLayout::drawAll(*content, *target);
                    QGuiApplication::restoreOverrideCursor();
                });
        preview->open();
        break;
    }
    }
}

} // namespace tilvex

#include "statement_dialog.moc"
