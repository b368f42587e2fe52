#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QSettings>
#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <stop_token>

// Small seams between the program and the platform, so tests can replace each.
// Each stands for one service and is passed by reference: none is copied, which would slice it.
namespace tilvex {

class Clock {
public:
    Clock() = default;
    virtual ~Clock() = default;
    Q_DISABLE_COPY_MOVE(Clock)
    // The current local date and time.
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A persistent key/value store: the theme flag, the list's order as text, and the window's place as bytes.
class PreferenceStore {
public:
    PreferenceStore() = default;
    virtual ~PreferenceStore() = default;
    Q_DISABLE_COPY_MOVE(PreferenceStore)
    // The boolean under `key`; nothing when the key is missing or holds something else.
    virtual std::optional<bool> readBool(const QString& key) const = 0;
    virtual void writeBool(const QString& key, bool value) = 0;
    // The bytes under `key`; nothing when missing. A store that keeps only flags reads
    // nothing here and drops the write.
    virtual std::optional<QByteArray> readBytes(const QString&) const { return std::nullopt; }
    virtual void writeBytes(const QString&, const QByteArray&) {}
    // The text under `key`, as for bytes.
    virtual std::optional<QString> readText(const QString&) const { return std::nullopt; }
    virtual void writeText(const QString&, const QString&) {}
};

// A stored value as a boolean, read as QSettings gives it back: a bool, or the text
// "true"/"false" of the text-based formats; anything else is not a boolean.
std::optional<bool> settingsBool(const QVariant& value);

// QSettings in the user's configuration folder. The file is made for the user
// alone (0600) by the first write; a file that exists keeps its mode.
class SettingsPreferenceStore final : public PreferenceStore {
public:
    std::optional<bool> readBool(const QString& key) const override;
    void writeBool(const QString& key, bool value) override;
    std::optional<QByteArray> readBytes(const QString& key) const override;
    void writeBytes(const QString& key, const QByteArray& value) override;
    std::optional<QString> readText(const QString& key) const override;
    void writeText(const QString& key, const QString& value) override;

private:
    static void _write(const QString& key, const QVariant& value);
};

// The native folder chooser. Calls `done` with the chosen path, or with nothing when the user cancels.
class FolderPicker {
public:
    FolderPicker() = default;
    virtual ~FolderPicker() = default;
    Q_DISABLE_COPY_MOVE(FolderPicker)
    virtual void pickFolder(const QString& title, const std::function<void(std::optional<QString>)>& done) = 0;
};

// Hands web and mail addresses to the user's default applications. Both calls
// may take a while (the desktop is asked, a program started), so the program
// makes them on a worker thread, one at a time (LinkLauncher).
class LinkOpener {
public:
    LinkOpener() = default;
    virtual ~LinkOpener() = default;
    Q_DISABLE_COPY_MOVE(LinkOpener)
    // Whether something opens `url`; false once `stop` is requested, which it hears within a moment.
    virtual bool canOpen(const QUrl& url, const std::stop_token& stop) const = 0;
    virtual void open(const QUrl& url) = 0;
};

// The native file chooser, for a file to read. Calls `done` with the chosen path, or with
// nothing when the user cancels. `filter` is in QFileDialog's form ("Name (*.a *.b)").
class FilePicker {
public:
    FilePicker() = default;
    virtual ~FilePicker() = default;
    Q_DISABLE_COPY_MOVE(FilePicker)
    virtual void pickFile(const QString& title, const QString& filter,
                          const std::function<void(std::optional<QString>)>& done) = 0;
};

class StoragePermission {
public:
    StoragePermission() = default;
    virtual ~StoragePermission() = default;
    Q_DISABLE_COPY_MOVE(StoragePermission)
    virtual bool request() = 0; // true when granted
};

// A desktop grants storage access without asking.
class DesktopStoragePermission final : public StoragePermission {
public:
    bool request() override { return true; }
};

} // namespace tilvex
