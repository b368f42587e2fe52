#pragma once

#include "save_file_picker.h"

class QWidget;

namespace tilvex {

// QFileDialog's "save" dialog, opening in the documents folder.
class SaveFileDialog final : public SaveFilePicker {
public:
    explicit SaveFileDialog(QWidget* parent = nullptr)
        : _parent(parent)
    {
    }
    void pickSaveFile(const QString& title, const QString& suggestedName, const QString& filter,
                      const std::function<void(std::optional<QString>)>& done) override;

private:
    QWidget* _parent;
};

} // namespace tilvex
