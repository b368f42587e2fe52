#pragma once

#include "platform.h"

class QWidget;

namespace tilvex {

// The native directory dialog.
class DialogFolderPicker final : public FolderPicker {
public:
    explicit DialogFolderPicker(QWidget* parent = nullptr)
        : _parent(parent)
    {
    }
    void setParent(QWidget* parent) { _parent = parent; }
    void pickFolder(const QString& title, const std::function<void(std::optional<QString>)>& done) override;

private:
    QWidget* _parent;
};

// The native file dialog.
class DialogFilePicker final : public FilePicker {
public:
    explicit DialogFilePicker(QWidget* parent = nullptr)
        : _parent(parent)
    {
    }
    void setParent(QWidget* parent) { _parent = parent; }
    void pickFile(const QString& title, const QString& filter,
                  const std::function<void(std::optional<QString>)>& done) override;

private:
    QWidget* _parent;
};

// QDesktopServices; on Linux an address can be opened when xdg-open is installed
// (mail addresses also need a registered mail handler). Safe on a worker thread.
class DesktopLinkOpener final : public LinkOpener {
public:
    bool canOpen(const QUrl& url, const std::stop_token& stop) const override;
    void open(const QUrl& url) override;
};

} // namespace tilvex
