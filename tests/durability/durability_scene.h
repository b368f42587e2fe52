#pragma once

#include "database_helper.h"
#include "fakes.h"
#include "import_preview.h"
#include "ledger_backups.h"
#include "ledger_history.h"
#include "ledger_steps.h"
#include "workbook_draft.h"

#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tilvex::durability {

// Everything the program keeps on the disk, under one root: the ledger in
// "documents", its copies in "backups", exports and statements in "exports" and
// the export's drafts in "tmp" (the program's temporary folder while a scene lives). Holds
// the connections and objects the operations use, as one run of the program.
class Scene {
public:
    // A scene on the files `root` holds (made by makeTemplate, or left by another scene).
    explicit Scene(const QString& root);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Makes in `root` the ledger every operation starts from: profile "Default"
    // (id 1) with three entries and "Travel" (id 2) with two, ten daily copies
    // of an earlier day, an earlier export and an earlier statement.
    static void makeTemplate(const QString& root);

    QString root() const { return _root; }
    QString documents() const;
    QString backupsFolder() const;
    QString exports() const;
    QString temporary() const;

    DatabaseHelper& db() { return *_db; }
    // The copies, made at first use, as at a start of the program.
    LedgerBackups& backups();
    testing::FixedClock clock{QDateTime(QDate(2025, 4, 5), QTime(21, 7, 45))};
    testing::MemoryPreferenceStore preferences;
    testing::FakeStoragePermission permission;
    testing::FakeFolderPicker picker;

    // What an operation's preparation hands to its run.
    Row stored;
    Row replacement;
    qint64 profileId = 0;
    ledger_steps::ProfileAside aside;
    LedgerHistory history;
    // The import that a run stores, as the dialog's preview hands it over.
    std::optional<ImportPreview::Job> importJob;
    // How the export moves its finished workbook into place.
    spreadsheet_export::Rename rename = spreadsheet_export::systemRename;

private:
    QString _root;
    QByteArray _previousTemp;
    std::unique_ptr<DatabaseHelper> _db;
    std::unique_ptr<LedgerBackups> _backups;
};

// How an operation ended, as the user is told.
struct Told {
    bool success = false;
    QString message; // the reason or the message shown; empty when it tells nothing
};

// The files of a scene as a new start finds them: every ledger file (the ledger
// and its copies) by its path under the root, as its rows, or "damaged: " and why
// when it opens unsound; each export as "earlier workbook", "workbook …" (a
// complete zip) or "damaged: …"; each statement as "earlier statement", "statement …"
// (a complete PDF) or "damaged: …". Temporary files (.part, drafts, journals) are not listed.
using View = QMap<QString, QString>;
View viewOf(const QString& root);
inline const QString LedgerKey = QStringLiteral("documents/cashbook.db");
// The statement a scene's "exports" folder holds: one of an earlier day in the template.
inline const QString StatementName = QStringLiteral("statement.pdf");
// The files left that are neither listed in a view nor removed by the next start
// (nor the user's own files to import, in "imports").
QStringList strayFiles(const QString& root);

// One operation that writes. Adding one is a few lines in operations().
struct Operation {
    QString name;
    // Brings the scene from the template to the state before the operation.
    std::function<void(Scene&)> prepare;
    // Runs it as the program does and says what the user was told.
    std::function<Told(Scene&)> run;
    // The files whose state must be exactly before or exactly after (besides the ledger).
    QStringList exact = {};
};
const std::vector<Operation>& operations();
// The operation of that name, which must be one of them.
const Operation& operation(const QString& name);

} // namespace tilvex::durability
