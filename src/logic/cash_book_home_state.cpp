/*
 * Implements the home screen's state. The constructors turn the ledger's busy notices, the
 * history's refusals and ledger changes, and the projection's changes into this object's signals.
 * initState defers the first profile load to the event loop, and every profile load rereads the
 * profiles before the projection loads the selected one. Each action checks its input, writes
 * through the DatabaseHelper, and records an undo and a redo step, each a ledger step paired with
 * a display update. A failed write returns a refusal and records nothing.
 */
#include "cash_book_home_state.h"

#include "app_context.h"
#include "entry_rules.h"
#include "ledger_backups.h"

#include <QTimer>

#include <algorithm>

namespace tilvex {

// Passes no preference store, so the projection gets a null one.
CashBookHomeState::CashBookHomeState(DatabaseHelper& dbHelper, const Clock& clock, LedgerHistory& history, Reads reads,
                                     QObject* parent)
    : CashBookHomeState(dbHelper, clock, history, reads, nullptr, parent)
{
}

CashBookHomeState::CashBookHomeState(const AppContext& context, QObject* parent)
    : CashBookHomeState(context.dbHelper, context.clock, context.history, Reads::InBackground, &context.preferences,
                        parent)
{
    // Backups are optional in the context; without them no failure of the daily copy is reported.
    if (context.backups)
        connect(context.backups, &LedgerBackups::failedAgain, this,
                [this](const QString& reason) { emit message(tr("Error backing up the ledger: %1").arg(reason)); });
}

CashBookHomeState::CashBookHomeState(DatabaseHelper& dbHelper, const Clock& clock, LedgerHistory& history, Reads reads,
                                     PreferenceStore* preferences, QObject* parent)
    : QObject(parent)
    , _dbHelper(dbHelper)
    , _history(history)
    , _shown(dbHelper, clock, reads, preferences)
{
    // Another program's lock is told in the message bar, once each time it starts to refuse.
    _busyListener = dbHelper.addBusyListener([this] { emit message(tr("The ledger is in use by another program.")); });
    // The history's refusals reach the user through the same message signal as the state's own.
    connect(&_history, &LedgerHistory::refused, this, &CashBookHomeState::message);
    // A ledger changed by an undo or redo rereads the profiles and selects Default again.
    connect(&_history, &LedgerHistory::ledgerChanged, this, &CashBookHomeState::loadProfiles);
    connect(&_shown, &HomeProjection::changed, this, &CashBookHomeState::changed);
}

CashBookHomeState::~CashBookHomeState() = default;

void CashBookHomeState::initState()
{
    // Zero delay with this object as receiver: it runs once control is back in the event loop, and
    // not at all if the state is destroyed first.
    QTimer::singleShot(0, this, &CashBookHomeState::_initializeApp);
}

void CashBookHomeState::_initializeApp()
{
    loadProfiles();
    _isLoading = false;
    emit changed();
    // An unreadable ledger must not look like an empty one.
    if (const auto& failure = _dbHelper.openingFailure()) {
        // The failure's step picks the message: initializing versus creating tables.
        emit message(failure->step == DatabaseHelper::OpeningFailure::Step::Initializing
                         ? tr("Error initializing database: %1").arg(failure->reason)
                         : tr("Error creating tables: %1").arg(failure->reason));
    }
}

void CashBookHomeState::loadProfiles()
{
    _loadProfiles(std::nullopt);
}

void CashBookHomeState::reloadProfiles()
{
    _loadProfiles(_selectedProfileId);
}

void CashBookHomeState::_loadProfiles(std::optional<qint64> keep)
{
    _dbHelper.getDefaultProfile(); // only makes sure "Default" exists
    _profiles = _dbHelper.getProfiles();
    const QList<Profile> listed = Profile::listOf(_profiles);
    // `keep` survives only while it is still listed: keep=5 with profiles 1 and 5 stays 5; once 5
    // is gone, or with no `keep`, Default is selected.
    if (!keep || std::none_of(listed.begin(), listed.end(), [&](const Profile& p) { return p.id == *keep; })) {
        const std::optional<Profile> defaultProfile = Profile::of(_dbHelper.getDefaultProfile());
        // If Default cannot be read back, nothing is selected.
        _selectedProfileId = defaultProfile ? std::optional(defaultProfile->id) : std::nullopt;
    }
    _isLoading = false;
    emit changed();
    // The projection reads the entries after the page has seen the new selection; with no
    // selection it is given nullopt.
    _shown.load(_selectedProfileId);
}

void CashBookHomeState::selectProfile(qint64 profileId)
{
    // Loads again even when this id is already selected.
    _selectedProfileId = profileId;
    emit changed();
    _shown.load(_selectedProfileId);
}

ActionResult CashBookHomeState::addEntry(const QString& type, const QString& amount, const QString& notes,
                                         const QDateTime& when)
{
    const auto fields = entry_rules::newEntry(type, amount, notes, when);
    if (!fields)
        return Unexpected(fields.error());
    // With no profile selected, the row gets a null profile id.
    const QVariant profileId = _selectedProfileId ? QVariant::fromValue(*_selectedProfileId) : QVariant();
    // The writes read the entry's fields by name; the id they are given apart.
    const Expected<qint64> id = _dbHelper.insertTransaction(entry_rules::row(0, *fields, profileId));
    if (!id)
        return refused(tr("Could not save the entry.")); // the form keeps what was typed
    // The same fields with the id the insert returned, so the list, undo and redo all hold the row
    // as stored.
    const Row stored = entry_rules::row(*id, *fields, profileId);
    _shown.showStored(stored);
    // Undo removes that exact row and drops it from the list; redo puts it back with the same id.
    _history.remember(tr("Add Entry"),
                      {[this, stored] { return ledger_steps::removeEntry(_dbHelper, stored); },
                       [this, id = *id] { _shown.showRemoved(id); }},
                      {[this, stored] { return ledger_steps::putBackEntry(_dbHelper, stored); },
                       [this, stored] { _shown.showStored(stored); }});
    return done();
}

ActionResult CashBookHomeState::updateEntry(const Entry& entry, const QString& type, const QString& amount,
                                            const QString& notes, const QString& date)
{
    const auto fields = entry_rules::editedEntry(type, amount, notes, date);
    if (!fields)
        return Unexpected(fields.error());
    const qint64 id = entry.id();
    const QVariant profileId = entry.profileId(); // an edit never moves an entry
    const Row stored = entry_rules::row(id, *fields, profileId);
    // The projection changes only after the ledger accepted the update.
    if (!_dbHelper.updateTransaction(id, stored))
        return refused(tr("Could not update the entry.")); // the form keeps what was typed
    _shown.showReplaced(stored);
    // The entry as it was, with every column as the file holds it; NULL notes stay NULL.
    const Row was = entry.notesAreNull()
                        ? entry.row()
                        : entry_rules::row(id, {entry.type(), entry.amount(), entry.notes(), entry.date()}, profileId);
    // Undo's ledger step is given both rows and then shows `was`; redo's gets them swapped and
    // shows `stored`.
    _history.remember(tr("Edit Entry"),
                      {[this, stored, was] { return ledger_steps::replaceEntry(_dbHelper, stored, was); },
                       [this, was] { _shown.showReplaced(was); }},
                      {[this, stored, was] { return ledger_steps::replaceEntry(_dbHelper, was, stored); },
                       [this, stored] { _shown.showReplaced(stored); }});
    return done();
}

ActionResult CashBookHomeState::deleteTransaction(qint64 id)
{
    // The entry as listed, to be put back by an undo.
    const Row entry = _shown.listedEntry(id);
    if (!_dbHelper.deleteTransaction(id)) {
        _shown.load(_selectedProfileId); // the entry stays listed as the file holds it
        return refused(tr("Could not delete the entry."));
    }
    _shown.showRemoved(id);
    // An entry that was not listed comes back empty, leaving nothing to put back, so the delete is
    // not recorded.
    if (entry.isEmpty())
        return done();
    _history.remember(tr("Delete Entry"),
                      {[this, entry] { return ledger_steps::putBackEntry(_dbHelper, entry); },
                       [this, entry] { _shown.showStored(entry); }},
                      {[this, entry] { return ledger_steps::removeEntry(_dbHelper, entry); },
                       [this, id] { _shown.showRemoved(id); }});
    return done();
}

ActionResult CashBookHomeState::createProfile(const QString& name)
{
    if (name.isEmpty())
        return refused({}, QStringLiteral("name")); // names are stored as typed, but an empty one is no name
    const Expected<qint64> id = _dbHelper.createProfile(name);
    // Rereads whether or not the create succeeded, so the list matches the file and Default is
    // selected.
    loadProfiles();
    if (!id)
        return refused(tr("Could not create the profile."));
    // Undo goes through removeEmptyProfile with the id and name; redo puts the profile back under
    // the same id; both reread the profiles.
    _history.remember(tr("Create Profile"),
                      {[this, id = *id, name] { return ledger_steps::removeEmptyProfile(_dbHelper, id, name); },
                       [this] { loadProfiles(); }},
                      {[this, id = *id, name] { return ledger_steps::putBackProfile(_dbHelper, id, name); },
                       [this] { loadProfiles(); }});
    return done();
}

} // namespace tilvex
