#pragma once

#include <QString>

// Files and folders the program makes for the user alone: the ledger, its
// copies and their drafts, the settings. Only what does not exist yet is made
// private; an existing file or folder keeps the mode its owner gave it.
namespace tilvex::private_file {

// Creates `path` as an empty file that only its owner may read and write
// (0600), unless something is there already. SQLite gives a journal the mode
// of its database, so a ledger made here keeps its journals private too.
// False, with errno set, when it could not be created.
bool createIfMissing(const QString& path);

// Creates `folder` for its owner alone (0700), with any missing parents as
// QDir::mkpath makes them, unless it exists. False when it does not exist afterwards.
bool makeFolder(const QString& folder);

} // namespace tilvex::private_file
