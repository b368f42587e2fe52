#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace tilvex {

// The native dialog that asks where a file is to be saved, a seam that tests
// replace. Calls `done` with the chosen path, or with nothing when the user
// cancels. `suggestedName` is a file name alone; the dialog offers it in the
// documents folder. `filter` is in QFileDialog's form ("PDF files (*.pdf)").
class SaveFilePicker {
public:
    SaveFilePicker() = default;
    virtual ~SaveFilePicker() = default;
    Q_DISABLE_COPY_MOVE(SaveFilePicker)
    virtual void pickSaveFile(const QString& title, const QString& suggestedName, const QString& filter,
                              const std::function<void(std::optional<QString>)>& done) = 0;
};

} // namespace tilvex
