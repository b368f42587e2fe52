#include "workbook_draft.h"

#include "amount_text.h"
#include "database_helper.h"
#include "durable_file.h"
#include "sheet_names.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <signal.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tilvex {

namespace spreadsheet_export {

bool systemRename(const QString& from, const QString& to)
{
    return durable_file::rename(from, to);
}

namespace {
constexpr QStringView DraftPrefix = u"tilvex-export-";
} // namespace

QString draftFolderTemplate()
{
    return QDir::tempPath() + u'/' + DraftPrefix.toString() + QString::number(QCoreApplication::applicationPid())
           + QStringLiteral("-XXXXXX");
}

void removeStaleDrafts()
{
    const QDir temp(QDir::tempPath());
    const qint64 ours = QCoreApplication::applicationPid();
    for (const QString& name :
         temp.entryList({DraftPrefix.toString() + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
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

static_assert(std::is_same_v<lxw_row_t, std::uint32_t> && std::is_same_v<lxw_col_t, std::uint16_t>);

namespace {

using Failure = WorkbookDraft::Failure;

QString writerError(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

constexpr std::array<std::string_view, 5> Columns = {"id", "type", "amount", "notes", "date"};

} // namespace

struct WorkbookDraft::Sheet {
    lxw_worksheet* worksheet = nullptr;
    QString name;
    lxw_row_t nextRow = 0; // 0-based
};

struct WorkbookDraft::Round {
    struct Block {
        qint64 profileId;
        Sheet* sheet;
        qsizetype written = 0; // entries, the header aside
    };
    std::vector<Block> blocks;
    std::unordered_map<qint64, std::size_t> byProfile; // profile id → index in `blocks`
};

WorkbookDraft::WorkbookDraft(std::function<void(int)> progressed)
    : _progressed(std::move(progressed))
{
}

WorkbookDraft::~WorkbookDraft()
{
    discard();
}

QString WorkbookDraft::_filePath() const
{
    return _dir ? _dir->filePath(QStringLiteral("workbook.xlsx")) : QString();
}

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

void WorkbookDraft::removeFolder(const QString& folder)
{
    if (folder.isEmpty())
        return;
    // A worker may make a file between the listing and the folder's removal; the
    // next round takes it. Once the folder is gone nothing can be made in it.
    for (int round = 0; round < 10 && QFileInfo::exists(folder); ++round)
        QDir(folder).removeRecursively();
}

std::optional<Failure> WorkbookDraft::create()
{
    removeStaleDrafts();
    _dir = std::make_unique<QTemporaryDir>(draftFolderTemplate());
    if (!_dir->isValid())
        return Failure{tr("no temporary folder could be created: %1").arg(_dir->errorString())};
    _folder = _dir->path();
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
        return Failure{tr("the spreadsheet writer could not start")};
    _firstSheet = workbook_add_worksheet(_workbook, nullptr);
    if (!_firstSheet)
        return Failure{tr("the spreadsheet writer could not add the first sheet")};
    return std::nullopt;
}

std::optional<Failure> WorkbookDraft::build(DatabaseHelper& db, const RowList& profiles, const std::stop_token& stop)
{
    if (!_workbook)
        return Failure{tr("the spreadsheet writer has not started")};

    // Every row is checked, and the distinct names are known, before any entry is read:
    // the sheet names depend on all of them.
    std::unordered_map<std::string, std::size_t> sheetOf; // exact name bytes → index
    QStringList names;
    for (RowView profile : profiles) {
        const ValueView id = profile["id"];
        const ValueView name = profile["name"];
        if (!id.isInteger())
            return Failure{tr("a profile has no integer id")};
        if (!name.isText())
            return Failure{tr("the profile with id %1 has no name text").arg(id.toInteger())};
        if (sheetOf.try_emplace(std::string(name.utf8()), std::size_t(names.size())).second)
            names.append(name.toString());
    }
    const QStringList sheetNames = sheetNamesFor(names);
    std::vector<Sheet> sheets(std::size_t(names.size()));

    // A sheet's k-th block goes to a read after that of its (k-1)-th; a profile listed
    // twice goes to a later read as well, so each read knows a profile's block by its id.
    std::vector<Round> rounds;
    std::vector<std::size_t> firstRoundOf(sheets.size(), 0); // per sheet: where its next block may go
    for (RowView profile : profiles) {
        const std::size_t index = sheetOf.at(std::string(profile["name"].utf8()));
        Sheet& sheet = sheets[index];
        if (!sheet.worksheet) {
            sheet.name = sheetNames[qsizetype(index)];
            if (sheet.name == QStringView(FirstSheet)) {
                sheet.worksheet = _firstSheet;
            } else {
                sheet.worksheet = workbook_add_worksheet(_workbook, sheet.name.toUtf8().constData());
                if (!sheet.worksheet)
                    return Failure{tr("the sheet %1 could not be added").arg(quoted(sheet.name))};
            }
        }
        const qint64 id = profile["id"].toInteger();
        std::size_t r = firstRoundOf[index];
        while (r < rounds.size() && rounds[r].byProfile.contains(id))
            ++r;
        if (r == rounds.size())
            rounds.emplace_back();
        rounds[r].byProfile.emplace(id, rounds[r].blocks.size());
        rounds[r].blocks.push_back({id, &sheet});
        firstRoundOf[index] = r + 1;
    }

    double done = 0; // profiles
    for (Round& round : rounds) {
        std::vector<qint64> ids;
        for (const Round::Block& block : round.blocks) {
            if (auto failure = _appendHeader(*block.sheet))
                return failure;
            ids.push_back(block.profileId);
        }
        std::optional<Failure> failure;
        const auto read = db.getTransactionsInParts(ids, [&](const RowList& entries, double at) {
            if (stop.stop_requested())
                return false;
            failure = _appendRows(round, entries, stop);
            _progress((done + at * double(round.blocks.size())) / double(profiles.size()));
            return !failure;
        });
        if (stop.stop_requested())
            return Failure{QStringLiteral("cancelled")}; // never shown: the run says "Export cancelled."
        if (failure)
            return failure;
        // A read that fails before a block has rows leaves it as the header alone (the
        // console has the line); one that fails on its way would leave a block cut short.
        if (read == DatabaseHelper::PartsRead::Failed) {
            for (const Round::Block& block : round.blocks) {
                if (block.written > 0)
                    return Failure{tr("the entries of the profile %1 could not be read to the end")
                                       .arg(quoted(block.sheet->name))};
            }
        }
        done += double(round.blocks.size());
    }
    return std::nullopt;
}

void WorkbookDraft::_progress(double done)
{
    // 1000 is the run's own, once the workbook is encoded.
    const int perMille = std::min(999, int(done * 1000));
    if (perMille != _perMille && _progressed)
        _progressed(_perMille = perMille);
}

std::optional<Failure> WorkbookDraft::_appendHeader(Sheet& sheet)
{
    if (qint64(sheet.nextRow) + 1 > LXW_ROW_MAX)
        return Failure{tr("the sheet %1 cannot hold more than %2 rows").arg(quoted(sheet.name)).arg(LXW_ROW_MAX)};
    using spreadsheet_export::Header;
    for (lxw_col_t column = 0; column < Header.size(); ++column) {
        const lxw_error error = worksheet_write_string(sheet.worksheet, sheet.nextRow, column, Header[column], nullptr);
        if (error != LXW_NO_ERROR)
            return Failure{writerError(error)};
    }
    ++sheet.nextRow;
    return std::nullopt;
}

std::optional<Failure> WorkbookDraft::_appendRows(Round& round, const RowList& entries, const std::stop_token& stop)
{
    std::array<int, Columns.size()> index{};
    for (std::size_t c = 0; c < Columns.size(); ++c)
        index[c] = entries.column(Columns[c]);
    const int owner = entries.column("profileId");
    if (owner < 0)
        return std::nullopt; // a part without entries may have no columns either
    qsizetype written = 0;
    for (RowView entry : entries) {
        // Checked every 1024 rows: often enough to stop at once, rarely enough to cost nothing.
        if ((++written & 1023) == 0 && stop.stop_requested())
            return Failure{QStringLiteral("cancelled")};
        // The read gives only entries whose profileId equals one of the round's ids, as
        // SQL compares: an integer, or a real of the same value.
        const ValueView profileId = entry.at(owner);
        const auto found = round.byProfile.find(profileId.isInteger() ? profileId.toInteger()
                                                                      : qint64(profileId.toDouble()));
        if (found == round.byProfile.end())
            continue;
        Round::Block& block = round.blocks[found->second];
        Sheet& sheet = *block.sheet;
        if (qint64(sheet.nextRow) + 1 > LXW_ROW_MAX)
            return Failure{tr("the sheet %1 cannot hold more than %2 rows").arg(quoted(sheet.name)).arg(LXW_ROW_MAX)};
        for (std::size_t c = 0; c < Columns.size(); ++c) {
            if (index[c] < 0)
                continue; // a column the rows lack stays empty
            if (auto failure = _write(sheet, sheet.nextRow, lxw_col_t(c), entry.at(index[c])))
                return failure;
        }
        ++sheet.nextRow;
        ++block.written;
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
                _text = cutText(text, MaxCellText).toStdString();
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
    return Failure{tr("%1 (sheet %2, cell %3%4)").arg(reason, quoted(sheet.name), QChar(u'A' + column)).arg(row + 1)};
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
        return Failure{tr("the workbook could not be written: %1")
                           .arg(noSpace ? QString::fromLocal8Bit(std::strerror(systemError)) : writerError(error))};
    }
    if (QFileInfo(_filePath()).size() <= 0)
        return Failure{tr("the spreadsheet writer produced no data")};
    return std::nullopt;
}

std::optional<Failure> WorkbookDraft::placeAt(const QString& path, const Rename& rename,
                                              const std::stop_token& stop) const
{
    QFile source(_filePath());
    if (!source.open(QIODevice::ReadOnly))
        return Failure{tr("cannot read the finished workbook: %1").arg(source.errorString())};
    // On the same file system the finished file is renamed into place in one
    // step, which replaces an earlier file atomically; its data reaches the disk first.
    if (stop.stop_requested())
        return Failure{QStringLiteral("cancelled")};
    if (durable_file::syncFile(_filePath()) && rename(_filePath(), path))
        return std::nullopt;
    // QSaveFile writes a temporary file beside `path` and renames it over `path`
    // on commit; without a commit (any failure below) it removes that file.
    QSaveFile target(path);
    const auto cannotWrite = [&] { return Failure{tr("cannot write %1: %2").arg(path, target.errorString())}; };
    if (!target.open(QIODevice::WriteOnly))
        return cannotWrite();
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        // Without a commit the copy goes, and the earlier file stays.
        if (stop.stop_requested())
            return Failure{QStringLiteral("cancelled")};
        const qint64 read = source.read(buffer.data(), buffer.size());
        if (read < 0)
            return Failure{tr("cannot read the finished workbook: %1").arg(source.errorString())};
        if (read == 0)
            break;
        if (target.write(buffer.constData(), read) != read)
            return cannotWrite();
    }
    if (durable_file::commit(target))
        return std::nullopt;
    if (target.error() != QFileDevice::NoError)
        return cannotWrite();
    return Failure{tr("cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)))};
}

} // namespace tilvex
