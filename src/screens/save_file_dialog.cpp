/*
 * Opens a modal save dialog in the writable documents folder, prefilled with the suggested name,
 * then calls done with the chosen path, or with nullopt when the dialog returns an empty path.
 */
#include "save_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace tilvex {

void SaveFileDialog::pickSaveFile(const QString& title, const QString& suggestedName, const QString& filter,
                                  const std::function<void(std::optional<QString>)>& done)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(_parent, title, QDir(folder).filePath(suggestedName), filter);
    done(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
}

} // namespace tilvex
