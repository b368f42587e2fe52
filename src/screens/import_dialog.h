#pragma once

#include "modal_dialog.h"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace tilvex {

class DatabaseHelper;
class ImportPreview;
class ImportRun;
class LedgerHistory;

// The "Import Entries" dialog over a window: the file's columns and formats as
// drop-downs, the profile it goes into, a table of the first rows with their
// states, and a summary; "Import" writes with a progress bar and "Cancel". It
// draws from an ImportPreview and hands the write to an ImportRun, both its
// children: closing the dialog stops whatever they still do, and nothing is
// written then.
class ImportDialog : public ModalDialog {
    Q_OBJECT
public:
    // `shown` runs once the import is stored and after each undo and redo of it.
    ImportDialog(QWidget* host, DatabaseHelper& ledger, LedgerHistory& history, std::optional<qint64> selectedProfile,
                 std::function<void()> shown);

    // Opens `path` and previews it; the dialog shows at once.
    void preview(const QString& path);
    ImportPreview& state() const { return *_state; }

signals:
    // The import is stored: its message and the history's change that undoes it.
    void imported(const QString& message, quint64 change);

private:
    QComboBox* _addChoice(const QString& label);
    void _redraw();
    void _showColumns();
    void _readColumns();
    void _pickProfile(int index);
    void _askNewProfile();
    void _import();

    DatabaseHelper& _ledger;
    LedgerHistory& _history;
    std::function<void()> _shown;
    ImportPreview* _state;
    ImportRun* _run = nullptr;
    QComboBox* _date;
    QComboBox* _notes;
    QComboBox* _moreNotes;
    QComboBox* _amount;
    QComboBox* _cashIn;
    QComboBox* _cashOut;
    QComboBox* _type;
    QComboBox* _decimal;
    QComboBox* _dateFormat;
    QComboBox* _profile;
    QTableWidget* _table;
    QLabel* _summary;
    QProgressBar* _progress;
    QPushButton* _cancel;
    QPushButton* _importButton;
    bool _drawing = false; // the drop-downs are set from the state: their signals change nothing
};

} // namespace tilvex
