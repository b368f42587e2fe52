#pragma once

#include "action_result.h"
#include "background_task.h"
#include "entry.h"
#include "import_pipeline.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tilvex {

class DatabaseHelper;

// The "Import Entries" dialog's state: a file opened for import, how its columns
// and values are read, the profile it goes into, and the preview of what an
// import would store. No widgets: the dialog draws from it after each changed().
//
// The file is opened and read on a worker thread with a read-only connection of
// its own to the ledger, so the window answers meanwhile. Each read comes in two
// runs: the first PreviewRows records (the table shows them at once, read in the
// formats those records suggest), then the whole file, after which the formats
// are those of every record and the counts are final. A change of a choice
// reads again; a read that a newer choice supersedes is stopped and dropped.
class ImportPreview : public QObject {
    Q_OBJECT
public:
    static constexpr int PreviewRows = 200;

    enum class Phase {
        Opening, // the file is being opened; nothing to show yet
        Reading, // the first rows show, each as new for now; the states and counts follow
        Ready,   // everything is read: rows, counts and formats are final
        // The columns chosen cannot give entries (no dates, no amounts): failure()
        // says what was looked for; another choice reads again.
        NeedsColumns,
        Failed, // the file cannot be imported: failure() says why
    };

    // `ledger` (the program's own connection) must outlive the state; its file's
    // folder is where the worker's connection reads. `selectedProfile` is chosen first.
    ImportPreview(DatabaseHelper& ledger, std::optional<qint64> selectedProfile, QObject* parent = nullptr);
    ~ImportPreview() override;

    // Opens `path` and reads it; the result comes through changed().
    void open(const QString& path);

    Phase phase() const { return _phase; }
    QString path() const { return _path; }
    // Why the file cannot be imported, for Failed and NeedsColumns; else empty.
    QString failure() const { return _failure; }
    // Our own workbook: each sheet goes into the profile of its name.
    bool isOwnWorkbook() const;
    // The header of the table the columns are chosen from; empty until opened.
    QStringList header() const;

    const import::ColumnMapping& mapping() const { return _mapping; }
    void setMapping(const import::ColumnMapping& mapping);
    // The formats in force: those chosen, else those detected.
    import::DecimalSeparator decimalSeparator() const;
    import::DateFormat dateFormat() const;
    void setDecimalSeparator(import::DecimalSeparator decimal);
    void setDateFormat(import::DateFormat format);
    // The dates read either day-first or month-first, and no format was chosen.
    bool datesAmbiguous() const;

    // The ledger's profiles, as they were when the dialog opened.
    const QList<Profile>& profiles() const { return _profiles; }
    // The profile chosen; nothing while a new one is (newProfileName()).
    std::optional<qint64> chosenProfile() const { return _profileId; }
    QString newProfileName() const { return _newProfile; }
    void chooseProfile(qint64 id);
    // A new profile named `name`; refused when the name is empty or taken.
    ActionResult chooseNewProfile(const QString& name);

    // The first PreviewRows rows of the file with their states.
    const QList<import_pipeline::PreviewRow>& rows() const { return _rows; }
    // "12 new entries, 3 already in the ledger, 1 line cannot be read", and what
    // else the user must know (ambiguous dates, profiles to be created); empty
    // while opening; "Reading…" as long as the counts are not final.
    QString summary() const;
    // How many entries an Import would store, once Ready.
    qint64 freshCount() const { return _fresh; }
    bool canImport() const { return _phase == Phase::Ready && _fresh > 0; }

    // What an Import stores, for ImportRun: the file (no read of this state uses
    // it afterwards), the plans and the preview's counts of the ledger.
    struct Job {
        std::shared_ptr<const import::ImportSource> source;
        QList<import_pipeline::TablePlan> plans;
        std::vector<import_pipeline::KeyCounts> known;
    };
    // Nothing unless canImport().
    std::optional<Job> job() const;

signals:
    void changed();

private:
    void _opened(Expected<std::shared_ptr<const import::ImportSource>> source);
    // Reads the file again under the current choices: its head first, then all of it.
    void _read();
    // Starts reading the head of the file, or the whole of it, for request _request.
    void _startRead(bool whole);
    struct ReadResult;
    void _showRead(quint64 request, bool whole, const ReadResult& result);
    QList<import_pipeline::TablePlan> _plans() const;
    void _fail(const QString& reason, Phase phase = Phase::Failed);

    DatabaseHelper& _ledger;
    QString _ledgerFolder;
    QString _path;
    Phase _phase = Phase::Opening;
    QString _failure;
    std::shared_ptr<const import::ImportSource> _source; // read by one worker at a time
    import::ColumnMapping _mapping;
    import::ValueFormats _detected;
    std::optional<import::DecimalSeparator> _chosenDecimal;
    std::optional<import::DateFormat> _chosenDate;
    QList<Profile> _profiles;
    std::optional<qint64> _profileId;
    QString _newProfile;
    QList<import_pipeline::PreviewRow> _rows;
    qint64 _fresh = 0;
    qint64 _duplicates = 0;
    qint64 _unreadable = 0;
    std::vector<import_pipeline::KeyCounts> _known;
    quint64 _request = 0;     // names the newest read; results of older ones are dropped
    bool _readWanted = false; // a read waits for the running one to end
    BackgroundTask _worker;   // goes first: stopped and joined before the rest
};

} // namespace tilvex
