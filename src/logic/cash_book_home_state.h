#pragma once

#include "action_result.h"
#include "database_helper.h"
#include "entry.h"
#include "home_projection.h"
#include "ledger_history.h"
#include "platform.h"
#include "record.h"

#include <QDateTime>
#include <QObject>

#include <optional>

namespace tilvex {

struct AppContext;

// The home screen: the profiles, the selected one, and the actions that change
// the ledger from there. What it shows of the selected profile, the list and
// the totals over the chosen period, search and order, is its projection,
// shown(). No widgets: the page draws from it after each `changed()`, and tests
// drive it directly.
//
// Every change of the ledger that the home screen makes goes through its
// actions, which check the input (entry_rules), store, tell the projection, and
// put the change into the undo history, which undoes and redoes it in order for
// the rest of the run. A change the ledger refuses is told in the result; what
// the user typed stays in the form.
class CashBookHomeState : public QObject {
    Q_OBJECT
public:
    using Reads = HomeProjection::Reads;

    // All three must outlive the state. The history's refusals become messages,
    // and a ledger changed under the screens is read again.
    CashBookHomeState(DatabaseHelper& dbHelper, const Clock& clock, LedgerHistory& history, Reads reads = Reads::Waited,
                      QObject* parent = nullptr);
    // Reads in the background. Also tells the user when the day's copy of the
    // ledger failed again, and keeps the list's order as the preference "sortOrder".
    explicit CashBookHomeState(const AppContext& context, QObject* parent = nullptr);
    ~CashBookHomeState() override;

    std::optional<qint64> selectedProfileId() const { return _selectedProfileId; }
    const RowList& profiles() const { return _profiles; }
    // What the home screen shows of the selected profile; the page chooses the period, search and order there.
    HomeProjection& shown() { return _shown; }
    const HomeProjection& shown() const { return _shown; }
    // The changes of this run, to be undone and redone; screens trigger it only.
    LedgerHistory& history() { return _history; }
    bool isLoading() const { return _isLoading; }

    // Starts the start sequence once control returns to the event loop, so
    // that the loading view is drawn first.
    void initState();

    // The entry form's Save of a new entry of the selected profile, read and
    // checked as entry_rules::newEntry reads it.
    ActionResult addEntry(const QString& type, const QString& amount, const QString& notes, const QDateTime& when);
    // The edit form's Update of `entry` (one of the lists'): every field but the
    // profile, as typed, read and checked as entry_rules::editedEntry reads it.
    ActionResult updateEntry(const Entry& entry, const QString& type, const QString& amount, const QString& notes,
                             const QString& date);
    // Deletes entry `id`; after a failure the entry shows as the file holds it.
    ActionResult deleteTransaction(qint64 id);
    // Stores a profile named exactly `name` and selects "Default" again. An
    // empty name is refused without a message.
    ActionResult createProfile(const QString& name);
    // Lists all entries of the profile `profileId`, also when it is already selected.
    void selectProfile(qint64 profileId);
    // Makes sure "Default" exists, reads the profiles again (also after another
    // screen changed them) and selects "Default".
    void loadProfiles();
    // As loadProfiles, but the selected profile stays selected while it exists:
    // its entries are read again once.
    void reloadProfiles();

signals:
    // The profiles, the selection or what shown() holds changed.
    void changed();
    // A message for the user, shown in a message bar.
    void message(const QString& text);

private:
    CashBookHomeState(DatabaseHelper& dbHelper, const Clock& clock, LedgerHistory& history, Reads reads,
                      PreferenceStore* preferences, QObject* parent);
    void _initializeApp();
    void _loadProfiles(std::optional<qint64> keep);

    DatabaseHelper& _dbHelper;
    std::optional<qint64> _selectedProfileId;
    RowList _profiles;
    bool _isLoading = true;
    LedgerHistory& _history;
    HomeProjection _shown;
    DatabaseHelper::Listening _busyListener;
};

} // namespace tilvex
