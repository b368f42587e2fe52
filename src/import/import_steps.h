#pragma once

#include "database_helper.h"
#include "import_pipeline.h"

#include <QList>

#include <utility>

namespace tilvex {

// The steps that take an import back and make it again, in the manner of
// ledger_steps: each runs in one transaction on the program's own connection
// and first checks that the file holds what the step expects; otherwise it
// writes nothing and gives Changed.
namespace import_steps {

using Outcome = DatabaseHelper::CheckedWrite;

// What an import taken back keeps in the connection's temporary storage (not in
// the file), so that it can be made again as it was, ids included.
struct ImportAside {
    qint64 key = 0; // names what is kept aside; 0 for nothing
};

// Deletes the entries `parts` stored, and the profiles the import created, and
// keeps them aside. Changed unless the ledger holds exactly those entries under
// their ids (none edited or deleted meanwhile) and a created profile holds no
// other entry and keeps its name.
std::pair<Outcome, ImportAside> takeBack(DatabaseHelper& ledger, const QList<import_pipeline::WrittenPart>& parts);
// Stores what `aside` keeps again and lets go of it; Changed when an id is taken meanwhile.
Outcome putBack(DatabaseHelper& ledger, ImportAside aside);
// Lets go of what `aside` keeps, if anything.
void forget(DatabaseHelper& ledger, ImportAside aside);

} // namespace import_steps

} // namespace tilvex
