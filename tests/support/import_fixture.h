#pragma once

#include "action_result.h"
#include "fakes.h"
#include "import_preview.h"
#include "ledger_history.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// What the import's tests share: files written for them, a fresh ledger to
// preview and import them into, and the ledger read back as texts.
namespace tilvex::testing {

// How long a read, write or export may take before a test gives up, in milliseconds.
inline constexpr int ImportWaitMs = 20000;

// A file of `bytes` named `name` in `dir`; its path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);
// The entries of a profile as "type|amount|notes|date", in id order.
QStringList entriesOf(DatabaseHelper& db, qint64 profileId);
// The preview's rows as "new", "duplicate" or the reason a line cannot be read.
QStringList statesOf(const ImportPreview& preview);
// Exports every profile of `db` to "TilvexData.xlsx" in `folder`, as Download Data does; its path.
QString exportTo(DatabaseHelper& db, const QString& folder);

// Files previewed and imported on a fresh ledger with a "Default" profile.
struct ImportBench : FakeEnvironment {
    ImportBench();
    // Previews `path` into "Default" and waits for the whole file.
    std::unique_ptr<ImportPreview> preview(const QString& path);
    // Waits until `state` has read the whole file (or failed).
    static bool waitFor(const ImportPreview& state);
    // Imports what `state` previews: the result's message, or why not.
    ActionResult write(const ImportPreview& state);

    QTemporaryDir files;
    qint64 defaultId = 0;
    LedgerHistory::ChangeId change = 0; // the last write's change in the history
};

} // namespace tilvex::testing
