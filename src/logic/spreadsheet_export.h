#pragma once

#include "database_helper.h"
#include "platform.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tilvex {

// How one export run ended. `message` is the text of the message bar that
// tells the user; it is empty only for PermissionRequestFailed, which ends
// the run without a message.
struct ExportOutcome {
    enum class Kind {
        PermissionRefused, // "Storage permission is required to export data."
        NoProfiles,        // "No profiles or data to export!"
        NoFolderChosen,    // "No directory selected."
        Exported,          // "Data exported successfully to " + the file's path
        Failed,            // "Error exporting data: " + the reason
        PermissionRequestFailed,
    };
    Kind kind;
    QString message;
    QString path; // the written file, for Exported; empty otherwise
};

namespace spreadsheet_export {

inline constexpr char16_t FileName[] = u"TilvexData.xlsx";
inline constexpr char16_t FolderDialogTitle[] = u"Select Directory to Save the File";
// The empty sheet that every workbook starts with.
inline constexpr char16_t FirstSheet[] = u"Sheet1";
inline constexpr char16_t SuccessPrefix[] = u"Data exported successfully to ";
inline constexpr char16_t ErrorPrefix[] = u"Error exporting data: ";

// The sheet that each distinct profile name (in order of first occurrence)
// is written to. A name that the workbook format accepts as a sheet name is
// kept exactly; "Sheet1" is the first sheet. Any other name is mapped, the
// same way on every run: each forbidden character ([ ] : * ? / \ and control
// characters) becomes "_", an apostrophe at either end becomes "_", a blank
// name becomes "Unnamed", the result is cut to 31 characters, and " (2)",
// " (3)", ... is added until it differs, ignoring letter case, from every
// other sheet name and from the reserved "History". The names kept exactly
// are settled first, so a mapped name never takes an allowed one's place.
QStringList sheetNamesFor(const QStringList& profileNames);

} // namespace spreadsheet_export

// Writes every profile's entries to "TilvexData.xlsx" in a folder that the
// user picks, one sheet per distinct profile name after the empty "Sheet1".
//
// The workbook is built and encoded in a private temporary folder before the
// folder dialog opens, reading one profile's entries at a time. Once a folder
// is chosen the file is copied there under a temporary name and renamed over
// "TilvexData.xlsx", so an earlier file is replaced only by a complete one,
// and a failed or cancelled run leaves no temporary file anywhere.
//
// `done` is called exactly once, when the run has ended; that can be before
// this function returns (the desktop folder dialog answers at once). Nothing
// is thrown: every failure, including one thrown by a seam, is an outcome.
void exportToExcel(DatabaseHelper& db, StoragePermission& permission, FolderPicker& picker,
                   std::function<void(const ExportOutcome&)> done);

} // namespace tilvex
