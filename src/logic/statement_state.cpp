/*
 * Holds the choices for one statement: which profile, the first and last day, and at most one run
 * under way. When no days are given, the days follow the selected profile's entries, which a
 * background worker reads each time the profile changes. While that read is under way, problem()
 * reports it and start() refuses. Every change emits changed, and a run's outcome is passed on as
 * finished after the run is scheduled for deletion.
 */
#include "statement_state.h"

#include "database_helper.h"
#include "home_projection.h"

namespace tilvex {

StatementState::StatementState(DatabaseHelper& db, const RowList& profiles, std::optional<qint64> selectedProfileId,
                               const std::optional<Days>& days, QDate today, QObject* parent)
    : QObject(parent)
    , _db(db)
    , _profiles(profiles)
    , _followsEntries(!days)
    , _today(today)
    , _from(days ? days->first : today)
    , _to(days ? days->second : today)
{
    // The first profile whose id matches the selected one is chosen; otherwise the first profile
    // is, and with no profiles the index stays negative.
    for (qsizetype i = 0; i < _profiles.size() && _profileIndex < 0; ++i)
        if (_profiles.view(i)["id"].toInteger() == selectedProfileId)
            _profileIndex = int(i);
    if (_profileIndex < 0 && !_profiles.isEmpty())
        _profileIndex = 0;
    _readDays();
}

StatementState::~StatementState() = default;

std::optional<StatementState::Days> StatementState::daysShown(const HomeProjection& shown)
{
    if (shown.showsCustomDays())
        return Days{shown.startDate().date(), shown.endDate().date()};
    if (shown.selectedFilter() == period_labels::All)
        return std::nullopt;
    // A preset ends before its end: at a midnight, the day before it is its last.
    const QDateTime end = shown.endDate();
    // Example: a preset ending at midnight on 1 April gives 31 March, while an end that is not at
    // midnight keeps its own day; std::max keeps the last day no earlier than the start.
    const QDate last = end == end.date().startOfDay(Qt::LocalTime) ? end.date().addDays(-1) : end.date();
    return Days{shown.startDate().date(), std::max(last, shown.startDate().date())};
}

QString StatementState::problem() const
{
    if (_profileIndex < 0)
        return tr("There is no profile to write a statement of.");
    if (isReadingDays())
        return tr("Reading the entries' days…");
    if (_from > _to)
        return tr("“From” is after “To”.");
    return {};
}

StatementRequest StatementState::request() const
{
    // With no profile the id is 0 and the name empty; problem() keeps start() from using such a
    // request.
    if (_profileIndex < 0)
        return {0, {}, _from, _to};
    const RowView profile = _profiles.view(_profileIndex);
    return {profile["id"].toInteger(), profile["name"].toString(), _from, _to};
}

QString StatementState::suggestedFileName() const
{
    return statement::suggestedFileName(request().profileName, _from, _to);
}

void StatementState::selectProfile(int index)
{
    // An out-of-range or unchanged index is ignored, so it triggers no new read.
    if (index < 0 || index >= _profiles.size() || index == _profileIndex)
        return;
    _profileIndex = index;
    _readDays();
    emit changed();
}

void StatementState::setFrom(QDate day)
{
    // Invalid days are ignored. A From after To is accepted here and reported by problem().
    if (day == _from || !day.isValid())
        return;
    _from = day;
    emit changed();
}

void StatementState::setTo(QDate day)
{
    if (day == _to || !day.isValid())
        return;
    _to = day;
    emit changed();
}

void StatementState::_readDays()
{
    if (!_followsEntries || _profileIndex < 0)
        return;
    // An earlier profile's days are no longer wanted: that read is stopped and waited for.
    if (_daysReader.isRunning()) {
        _daysReader.requestStop();
        _daysReader.wait();
    }
    const QString folder = _db.folder();
    const qint64 profileId = request().profileId;
    _daysReader.start(
        [folder, profileId](const std::stop_token& stop) -> std::optional<std::optional<Days>> {
            DatabaseHelper reader = DatabaseHelper::readerOn(folder);
            const std::optional<RowList> entries = reader.getTransactions(profileId, stop);
            if (!entries)
                return std::nullopt;
            return statement::entryDays(*entries, stop);
        },
        [this](const std::optional<std::optional<Days>>& days) {
            if (!days) // stopped for another profile
                return;
            _from = *days ? (*days)->first : _today;
            _to = *days ? (*days)->second : _today;
            emit changed();
        });
    // Emitted at once, so the state shows that days are being read before the read ends.
    emit changed();
}

StatementRun* StatementState::start(StatementRun::Writer writer)
{
    // Only one run at a time, and none while problem() returns text.
    if (_run || !problem().isEmpty())
        return nullptr;
    _run = new StatementRun(_db, request(), std::move(writer), this);
    // The run is captured by pointer, so deleteLater still reaches it after _run is cleared.
    connect(_run, &StatementRun::finished, this, [this, run = _run.data()](const StatementOutcome& outcome) {
        run->deleteLater();
        _run = nullptr;
        emit finished(outcome);
        emit changed();
    });
    _run->start();
    emit changed();
    return _run;
}

} // namespace tilvex
