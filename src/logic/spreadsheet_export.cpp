#include "spreadsheet_export.h"

#include "amount_text.h"
#include "database_helper.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>

#include <signal.h>
#include <stdio.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tilvex {

namespace spreadsheet_export {

namespace {

// Sheet names are limited to 31 characters. Counting UTF-16 units is never
// more lenient than the writer (code points) or spreadsheet programs.
constexpr qsizetype MaxSheetName = LXW_SHEETNAME_MAX;

const QString Reserved = QStringLiteral("History");

bool isForbiddenAt(const QString& name, qsizetype i)
{
    const QChar c = name.at(i);
    switch (c.unicode()) {
    case u'[':
    case u']':
    case u':':
    case u'*':
    case u'?':
    case u'/':
    case u'\\':
        return true;
    default:
        break;
    }
    // Control characters and non-characters cannot stand in the workbook's XML.
    if (c.category() == QChar::Other_Control || c.isNonCharacter())
        return true;
    if (c.isHighSurrogate())
        return i + 1 >= name.size() || !name.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !name.at(i - 1).isHighSurrogate();
    return false;
}

bool allowedAsIs(const QString& name)
{
    if (name.size() > MaxSheetName || name.trimmed().isEmpty())
        return false;
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        return false;
    if (name.compare(Reserved, Qt::CaseInsensitive) == 0)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (isForbiddenAt(name, i))
            return false;
    return true;
}

// The first `limit` UTF-16 units, never splitting a surrogate pair.
QString cut(const QString& text, qsizetype limit)
{
    QString out = text.left(limit);
    if (!out.isEmpty() && out.back().isHighSurrogate())
        out.chop(1);
    return out;
}

QString cleaned(const QString& name)
{
    QString out = name;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (isForbiddenAt(name, i))
            out[i] = u'_';
    if (out.trimmed().isEmpty())
        out = QStringLiteral("Unnamed");
    out = cut(out, MaxSheetName);
    if (out.startsWith(u'\''))
        out.front() = u'_';
    if (out.endsWith(u'\''))
        out.back() = u'_';
    return out;
}

} // namespace

QStringList sheetNamesFor(const QStringList& profileNames)
{
    const QString first = QString::fromUtf16(FirstSheet);
    // Spreadsheet programs compare sheet names without regard to letter case.
    QSet<QString> taken{first.toCaseFolded(), Reserved.toCaseFolded()};
    QStringList sheets(profileNames.size());
    QList<qsizetype> mapped;
    for (qsizetype i = 0; i < profileNames.size(); ++i) {
        const QString& name = profileNames[i];
        if (name == first) {
            sheets[i] = first;
        } else if (allowedAsIs(name) && !taken.contains(name.toCaseFolded())) {
            sheets[i] = name;
            taken.insert(name.toCaseFolded());
        } else {
            mapped.append(i);
        }
    }
    for (qsizetype i : mapped) {
        const QString base = cleaned(profileNames[i]);
        QString candidate = base;
        for (int n = 2; taken.contains(candidate.toCaseFolded()); ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            candidate = cut(base, MaxSheetName - suffix.size()) + suffix;
        }
        sheets[i] = candidate;
        taken.insert(candidate.toCaseFolded());
    }
    return sheets;
}

bool systemRename(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

namespace {
const QString DraftPrefix = QStringLiteral("tilvex-export-");
} // namespace

QString draftFolderTemplate()
{
    return QDir::tempPath() + u'/' + DraftPrefix + QString::number(QCoreApplication::applicationPid())
           + QStringLiteral("-XXXXXX");
}

void removeStaleDrafts()
{
    const QDir temp(QDir::tempPath());
    const qint64 ours = QCoreApplication::applicationPid();
    for (const QString& name : temp.entryList({DraftPrefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // "<pid>-XXXXXX"; a folder without a pid comes from a version that named
        // none, and may still be in use by it unless it has been left for a day.
        const QString rest = name.mid(DraftPrefix.size());
        bool numeric = false;
        const qint64 pid = rest.section(u'-', 0, 0).toLongLong(&numeric);
        if (numeric && rest.contains(u'-')) {
            if (pid == ours || ::kill(pid_t(pid), 0) == 0 || errno == EPERM)
                continue; // a run of this or another live process
        } else if (QFileInfo(temp.filePath(name)).lastModified().secsTo(QDateTime::currentDateTime()) < 24 * 60 * 60) {
            continue;
        }
        QDir(temp.filePath(name)).removeRecursively();
    }
}

} // namespace spreadsheet_export

using namespace spreadsheet_export;

namespace {

// A failed step; `reason` follows "Error exporting data: ".
struct Failure {
    QString reason;
};

QString writerError(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

constexpr std::array<const char*, 5> Header = {"ID", "Type", "Amount", "Notes", "Date"};
constexpr std::array<std::string_view, 5> Columns = {"id", "type", "amount", "notes", "date"};

// One sheet of the workbook and the row where its next block starts (0-based).
struct Sheet {
    lxw_worksheet* worksheet = nullptr;
    QString name;
    lxw_row_t nextRow = 0;
};

ExportOutcome failed(const QString& reason)
{
    return {ExportOutcome::Kind::Failed, QString::fromUtf16(ErrorPrefix) + reason, {}};
}

QString exceptionText(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

// The workbook being built, in a private temporary folder that goes away,
// with everything in it, when the draft is discarded or destroyed. Built on
// the worker thread, then placed from the window's thread once the worker has ended.
class WorkbookDraft {
public:
    WorkbookDraft(const std::atomic<bool>& cancelled, std::function<void(int)> progressed)
        : _cancelled(cancelled)
        , _progressed(std::move(progressed))
    {
    }
    ~WorkbookDraft() { discard(); }
    WorkbookDraft(const WorkbookDraft&) = delete;
    WorkbookDraft& operator=(const WorkbookDraft&) = delete;

    // The blank workbook with its empty "Sheet1", then every profile's block.
    // Reads one profile's entries at a time and lets them go once written.
    std::optional<Failure> build(DatabaseHelper& db, const RowList& profiles);
    // Encodes the workbook into the draft's file; the draft is complete after it.
    std::optional<Failure> encode();
    // Puts the encoded file at `path`, replacing an earlier file in one rename.
    std::optional<Failure> placeAt(const QString& path, const Rename& rename) const;
    void discard();
    // Text cells cut to MaxCellText.
    int cutCells() const { return _cutCells; }
    bool wasCancelled() const { return _cancelled; }

private:
    std::optional<Failure> _create();
    std::optional<Failure> _appendBlock(Sheet& sheet, const RowList& entries, int done, int total);
    std::optional<Failure> _write(Sheet& sheet, lxw_row_t row, lxw_col_t column, const ValueView& value);
    QString _filePath() const { return _dir ? _dir->filePath(QStringLiteral("workbook.xlsx")) : QString(); }

    const std::atomic<bool>& _cancelled;
    std::function<void(int)> _progressed;
    int _perMille = -1;
    std::unique_ptr<QTemporaryDir> _dir;
    QByteArray _tmpdir; // the writer keeps a pointer to it until the workbook is closed
    lxw_workbook* _workbook = nullptr;
    lxw_worksheet* _firstSheet = nullptr;
    std::string _text; // reused for every text cell: the writer wants NUL-terminated text
    int _cutCells = 0;
};
void WorkbookDraft::discard()
{
    if (_workbook) {
        // The writer has no way to drop a workbook with its temporary files
        // (lxw_workbook_free leaves them open), so it is closed into the draft folder.
        workbook_close(_workbook);
        _workbook = nullptr;
    }
    _dir.reset();
}

std::optional<Failure> WorkbookDraft::_create()
{
    removeStaleDrafts();
    _dir = std::make_unique<QTemporaryDir>(draftFolderTemplate());
    if (!_dir->isValid())
        return Failure{QStringLiteral("no temporary folder could be created: ") + _dir->errorString()};
    _tmpdir = QFile::encodeName(_dir->path());
    const QByteArray file = QFile::encodeName(_filePath());
    // constant_memory: each row goes to a temporary file as soon as the next
    // one starts, so the workbook never holds the entries a second time.
    // Rows must then be written in increasing order per sheet, as they are.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = _tmpdir.data();
    _workbook = workbook_new_opt(file.constData(), &options);
    if (!_workbook)
        return Failure{QStringLiteral("the spreadsheet writer could not start")};
    _firstSheet = workbook_add_worksheet(_workbook, nullptr);
    if (!_firstSheet)
        return Failure{QStringLiteral("the spreadsheet writer could not add the first sheet")};
    return std::nullopt;
}

std::optional<Failure> WorkbookDraft::build(DatabaseHelper& db, const RowList& profiles)
{
    if (auto failure = _create())
        return failure;

    // Every row is checked, and the distinct names are known, before any entry is read:
    // the sheet names depend on all of them.
    std::unordered_map<std::string, std::size_t> sheetOf; // exact name bytes → index
    QStringList names;
    for (RowView profile : profiles) {
        const ValueView id = profile["id"];
        const ValueView name = profile["name"];
        if (!id.isInteger())
            return Failure{QStringLiteral("a profile has no integer id")};
        if (!name.isText())
            return Failure{QStringLiteral("the profile with id %1 has no name text").arg(id.toInteger())};
        if (sheetOf.try_emplace(std::string(name.utf8()), std::size_t(names.size())).second)
            names.append(name.toString());
    }
    const QStringList sheetNames = sheetNamesFor(names);
    std::vector<Sheet> sheets(std::size_t(names.size()));

    int done = 0;
    for (RowView profile : profiles) {
        Sheet& sheet = sheets[sheetOf.at(std::string(profile["name"].utf8()))];
        if (!sheet.worksheet) {
            const std::size_t index = std::size_t(&sheet - sheets.data());
            sheet.name = sheetNames[qsizetype(index)];
            if (sheet.name == QStringView(FirstSheet)) {
                sheet.worksheet = _firstSheet;
            } else {
                sheet.worksheet = workbook_add_worksheet(_workbook, sheet.name.toUtf8().constData());
                if (!sheet.worksheet)
                    return Failure{QStringLiteral("the sheet %1 could not be added").arg(quoted(sheet.name))};
            }
        }
        // A failed read gives no entries (and a console line): the block is the header alone.
        const RowList entries = db.getTransactions(profile["id"].toInteger());
        if (auto failure = _appendBlock(sheet, entries, done++, int(profiles.size())))
            return failure;
    }
    return std::nullopt;
}

// `done` of `total` profiles are written before this block.
std::optional<Failure> WorkbookDraft::_appendBlock(Sheet& sheet, const RowList& entries, int done, int total)
{
    if (qint64(sheet.nextRow) + 1 + entries.size() > LXW_ROW_MAX)
        return Failure{
            QStringLiteral("the sheet %1 cannot hold more than %2 rows").arg(quoted(sheet.name)).arg(LXW_ROW_MAX)};
    for (lxw_col_t column = 0; column < Header.size(); ++column) {
        const lxw_error error = worksheet_write_string(sheet.worksheet, sheet.nextRow, column, Header[column], nullptr);
        if (error != LXW_NO_ERROR)
            return Failure{writerError(error)};
    }
    ++sheet.nextRow;

    std::array<int, Columns.size()> index{};
    for (std::size_t c = 0; c < Columns.size(); ++c)
        index[c] = entries.column(Columns[c]);
    qsizetype written = 0;
    for (RowView entry : entries) {
        // Checked every 1024 rows: often enough to stop at once, rarely enough to cost nothing.
        if ((written++ & 1023) == 0) {
            if (_cancelled)
                return Failure{QStringLiteral("cancelled")};
            const int perMille = int((done + double(written) / double(entries.size())) * 1000 / total);
            if (perMille != _perMille && _progressed)
                _progressed(_perMille = perMille);
        }
        for (std::size_t c = 0; c < Columns.size(); ++c) {
            if (index[c] < 0)
                continue; // a column the rows lack stays empty
            if (auto failure = _write(sheet, sheet.nextRow, lxw_col_t(c), entry.at(index[c])))
                return failure;
        }
        ++sheet.nextRow;
    }
    return std::nullopt;
}

std::optional<Failure> WorkbookDraft::_write(Sheet& sheet, lxw_row_t row, lxw_col_t column, const ValueView& value)
{
    lxw_error error = LXW_NO_ERROR;
    switch (value.kind()) {
    case ValueKind::Null:
        return std::nullopt;
    case ValueKind::Integer:
    case ValueKind::Real: {
        const double number = value.toDouble();
        if (std::isfinite(number)) {
            error = worksheet_write_number(sheet.worksheet, row, column, number, nullptr);
        } else {
            // A number cell cannot hold an infinity (SQLite stores one, e.g. 1e999): the
            // cell gets the amount's text instead of a file that spreadsheet programs refuse.
            _text = amountText(number).toStdString();
            error = worksheet_write_string(sheet.worksheet, row, column, _text.c_str(), nullptr);
        }
        break;
    }
    case ValueKind::Text: {
        const std::string_view utf8 = value.utf8();
        // The writer skips an empty text: the cell stays empty, as for a null value.
        if (utf8.empty())
            return std::nullopt;
        // Text written by other programs may not be UTF-8; the workbook's XML must be.
        // A cell holds at most MaxCellText characters: a longer text keeps its start.
        // Bytes are never fewer than UTF-16 units, so shorter byte counts need no look.
        const bool longer = qsizetype(utf8.size()) > MaxCellText;
        if (!longer && QByteArrayView(utf8.data(), qsizetype(utf8.size())).isValidUtf8()) {
            _text.assign(utf8);
        } else {
            const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
            if (text.size() > MaxCellText) {
                ++_cutCells;
                _text = cut(text, MaxCellText).toStdString();
            } else {
                _text = text.toStdString();
            }
        }
        error = worksheet_write_string(sheet.worksheet, row, column, _text.c_str(), nullptr);
        break;
    }
    }
    if (error == LXW_NO_ERROR)
        return std::nullopt;
    QString reason = writerError(error);
    if (reason.endsWith(u'.'))
        reason.chop(1);
    return Failure{
        QStringLiteral("%1 (sheet %2, cell %3%4)").arg(reason, quoted(sheet.name), QChar(u'A' + column)).arg(row + 1)};
}

std::optional<Failure> WorkbookDraft::encode()
{
    // A bad path or a full disk shows only here. The writer's own text does not
    // name a full disk ("Unknown error"); the system's error does.
    errno = 0;
    const lxw_error error = workbook_close(std::exchange(_workbook, nullptr));
    const int systemError = errno;
    if (error != LXW_NO_ERROR) {
        const bool noSpace = systemError == ENOSPC || systemError == EDQUOT;
        return Failure{QStringLiteral("the workbook could not be written: ")
                       + (noSpace ? QString::fromLocal8Bit(std::strerror(systemError)) : writerError(error))};
    }
    if (QFileInfo(_filePath()).size() <= 0)
        return Failure{QStringLiteral("the spreadsheet writer produced no data")};
    return std::nullopt;
}

std::optional<Failure> WorkbookDraft::placeAt(const QString& path, const Rename& rename) const
{
    QFile source(_filePath());
    if (!source.open(QIODevice::ReadOnly))
        return Failure{QStringLiteral("cannot read the finished workbook: ") + source.errorString()};
    // On the same file system the finished file is renamed into place in one
    // step, which replaces an earlier file atomically; its data reaches the disk first.
    if (::fsync(source.handle()) == 0 && rename(_filePath(), path))
        return std::nullopt;
    // QSaveFile writes a temporary file beside `path` and renames it over `path`
    // on commit; without a commit (any failure below) it removes that file.
    QSaveFile target(path);
    const auto cannotWrite = [&] {
        return Failure{QStringLiteral("cannot write %1: %2").arg(path, target.errorString())};
    };
    if (!target.open(QIODevice::WriteOnly))
        return cannotWrite();
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(buffer.data(), buffer.size());
        if (read < 0)
            return Failure{QStringLiteral("cannot read the finished workbook: ") + source.errorString()};
        if (read == 0)
            break;
        if (target.write(buffer.constData(), read) != read)
            return cannotWrite();
    }
    if (!target.commit())
        return cannotWrite();
    return std::nullopt;
}

ExportRun::ExportRun(DatabaseHelper& db, StoragePermission& permission, FolderPicker& picker, QObject* parent)
    : QObject(parent)
    , _db(db)
    , _permission(permission)
    , _picker(picker)
{
}

ExportRun::~ExportRun()
{
    _cancelled = true;
    if (_worker.joinable())
        _worker.join();
}

void ExportRun::start()
{
    _started = true;
    // A permission request that fails is not an export error: the run ends without a message.
    bool granted = false;
    try {
        granted = _permission.request();
    } catch (...) {
        _end({ExportOutcome::Kind::PermissionRequestFailed, {}, {}});
        return;
    }
    if (!granted) {
        _end({ExportOutcome::Kind::PermissionRefused,
              QStringLiteral("Storage permission is required to export data."),
              {}});
        return;
    }

    _draft = std::make_shared<WorkbookDraft>(_cancelled, [this](int perMille) {
        QMetaObject::invokeMethod(
            this, [this, perMille] { emit progressed(perMille); }, Qt::QueuedConnection);
    });
    const QString path = _db.filePath();
    const QString folder = path.isEmpty() ? QString() : QFileInfo(path).path();
    _worker = std::thread([this, folder] {
        // The worker's own read-only connection: the window's stays on its thread.
        DatabaseHelper reader([folder] { return folder; }, DatabaseHelper::Access::ReadOnly);
        const RowList profiles = reader.getProfiles();
        std::optional<Failure> failure;
        if (profiles.isEmpty()) {
            _buildOutcome = ExportOutcome{
                ExportOutcome::Kind::NoProfiles, QStringLiteral("No profiles or data to export!"), {}};
        } else {
            failure = _draft->build(reader, profiles);
            if (!failure)
                failure = _draft->encode();
        }
        if (failure) {
            _draft->discard();
            _buildOutcome = failed(failure->reason);
        }
        QMetaObject::invokeMethod(this, &ExportRun::_built, Qt::QueuedConnection);
    });
}

void ExportRun::_built()
{
    _worker.join();
    if (_cancelled) {
        _end({ExportOutcome::Kind::Cancelled, QStringLiteral("Export cancelled."), {}});
        return;
    }
    if (_buildOutcome) {
        _end(*_buildOutcome);
        return;
    }
    emit progressed(1000);
    try {
        _picker.pickFolder(QString::fromUtf16(FolderDialogTitle),
                           [this](std::optional<QString> folder) { _place(folder); });
    } catch (const std::exception& e) {
        _end(failed(exceptionText(e)));
    } catch (...) {
        _end(failed(QStringLiteral("unknown error")));
    }
}

void ExportRun::_place(std::optional<QString> folder)
{
    // An empty answer names no folder; joined, it would point at the file system's root.
    if (!folder || folder->isEmpty()) {
        _end({ExportOutcome::Kind::NoFolderChosen, QStringLiteral("No directory selected."), {}});
        return;
    }
    const QString path = *folder + u'/' + QString::fromUtf16(FileName);
    // Across file systems the file is copied, which takes a while: off the window's thread too.
    _worker = std::thread([this, path] {
        if (const auto failure = _draft->placeAt(path, _rename))
            _placeFailure = failure->reason;
        QMetaObject::invokeMethod(
            this, [this, path] { _placed(path); }, Qt::QueuedConnection);
    });
}

void ExportRun::_placed(const QString& path)
{
    _worker.join();
    if (_placeFailure) {
        _end(failed(*_placeFailure));
        return;
    }
    QString message = QString::fromUtf16(SuccessPrefix) + path;
    if (const int cut = _draft->cutCells(); cut > 0)
        message += QStringLiteral(" (%1 %2 cut to 32,767 characters)").arg(cut).arg(cut == 1 ? u"cell" : u"cells");
    _end({ExportOutcome::Kind::Exported, message, path});
}

void ExportRun::_end(const ExportOutcome& outcome)
{
    // Hands the outcome over once; anything later is ignored.
    if (std::exchange(_ended, true))
        return;
    if (_draft)
        _draft->discard();
    emit finished(outcome);
}

} // namespace tilvex
