#pragma once

#include "record.h"
#include "statement.h"
#include "statement_run.h"

#include <QDate>
#include <QObject>
#include <QPointer>

#include <optional>
#include <utility>

namespace tilvex {

class DatabaseHelper;
class HomeProjection;

// The statement dialog: which profile, from which day to which, and the one
// run that writes it. No widgets. While the days follow the profile's entries
// (the home page shows "All"), the first and the last entry's day are read on
// a worker each time another profile is chosen; until they are known, the days
// stand at today and nothing can be written.
class StatementState : public QObject {
    Q_OBJECT
public:
    using Days = std::pair<QDate, QDate>; // first and last, both included

    // `db` must outlive the state. `days` are the home page's (daysShown);
    // nothing makes them follow the entries. `today` stands for both days of a
    // profile without entries.
    StatementState(DatabaseHelper& db, const RowList& profiles, std::optional<qint64> selectedProfileId,
                   const std::optional<Days>& days, QDate today, QObject* parent = nullptr);
    ~StatementState() override;

    // The days of the period the home page shows: for a preset its first and
    // last day, for a range of days those days; nothing for "All".
    static std::optional<Days> daysShown(const HomeProjection& shown);

    const RowList& profiles() const { return _profiles; }
    // 0-based in profiles(), -1 without profiles.
    int profileIndex() const { return _profileIndex; }
    QDate from() const { return _from; }
    QDate to() const { return _to; }
    bool isReadingDays() const { return _daysReader.isRunning(); }
    // The run under way, or null.
    StatementRun* run() const { return _run; }

    // Why nothing can be written now ("“From” is after “To”."), or an empty text.
    QString problem() const;
    StatementRequest request() const;
    QString suggestedFileName() const;

    void selectProfile(int index);
    void setFrom(QDate day);
    void setTo(QDate day);
    // Starts a run with `writer` (none: only read, for a preview); null while
    // another one runs or problem() is not empty. The state owns the run.
    StatementRun* start(StatementRun::Writer writer);

signals:
    void changed();
    // The run started last ended.
    void finished(const tilvex::StatementOutcome& outcome);

private:
    void _readDays();

    DatabaseHelper& _db;
    RowList _profiles;
    int _profileIndex = -1;
    bool _followsEntries;
    QDate _today;
    QDate _from;
    QDate _to;
    QPointer<StatementRun> _run;
    BackgroundTask _daysReader; // goes first: stopped and joined before the rest
};

} // namespace tilvex
