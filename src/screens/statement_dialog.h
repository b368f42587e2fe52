#pragma once

#include "modal_dialog.h"
#include "statement_state.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;

namespace tilvex {

class SaveFilePicker;

// The dialog "Statement": the profile, the days from "From" to "To", and the
// buttons "Preview…", "Print…", "Save as PDF…" and "Close". What it shows and
// writes is its StatementState's; while a statement is written a progress bar
// and "Cancel" stand below the days, the outcome in the window's message bar
// and in a line of the dialog.
class StatementDialog : public ModalDialog {
    Q_OBJECT
public:
    // `db` and `picker` must outlive the dialog; the rest is as StatementState takes it.
    StatementDialog(QWidget* host, DatabaseHelper& db, SaveFilePicker& picker, const RowList& profiles,
                    std::optional<qint64> selectedProfileId, const std::optional<StatementState::Days>& days,
                    QDate today);

    StatementState& state() { return *_state; }
    // Opens with the focus on "Profile".
    void open() override;

    // Draws the statement onto `printer` on the run's worker, which alone paints
    // on it until the run ends; a cancelled run aborts the print job.
    static StatementRun::Writer printerWriter(std::shared_ptr<QPrinter> printer);

    // The buttons' work, also for tests.
    void preview();
    void print();
    void saveAsPdf();

private:
    void _refresh();
    void _ended(const StatementOutcome& outcome);
    void _say(const QString& text);

    SaveFilePicker& _picker;
    StatementState* _state;
    QComboBox* _profile;
    QDateEdit* _from;
    QDateEdit* _to;
    QLabel* _problem;
    QProgressBar* _progress;
    QPushButton* _cancel;
    QLabel* _outcome;
    QPushButton* _previewButton;
    QPushButton* _printButton;
    QPushButton* _saveButton;
    // What the run under way does, for the message that tells how it ended.
    enum class Task { Preview, Print, Save } _task = Task::Save;
    bool _wasRunning = false;
    QString _savedPath;
};

} // namespace tilvex
