/*
 * Keeps the import dialog's state and drives reads on the one worker. open() opens the file, then
 * _opened guesses a mapping from the first table's header and calls _read. Every later choice also
 * calls _read, which bumps _request and starts a head run; _showRead shows its rows and chains the
 * whole run, whose result makes the state Ready. A result whose request is no longer _request is
 * dropped, and _readWanted carries a read that had to wait for a stopped run to finish.
 */
#include "import_preview.h"

#include "database_helper.h"

namespace tilvex {

using import_pipeline::Preview;
using import_pipeline::TablePlan;

// What one run of the worker gives: the formats it read in, and the preview.
struct ImportPreview::ReadResult {
    import::ValueFormats formats;
    // Holds the reader's or the ledger's text when the run fails; `formats` then stays
    // default-built.
    Expected<Preview> preview;
};

ImportPreview::ImportPreview(DatabaseHelper& ledger, std::optional<qint64> selectedProfile, QObject* parent)
    : QObject(parent)
    , _ledger(ledger)
    , _profileId(selectedProfile)
{
    // As the home page makes sure of: a fresh ledger starts with "Default", which
    // an import that comes before the home page's first load goes into.
    const std::optional<Profile> defaultProfile = Profile::of(ledger.getDefaultProfile());
    // chooseNewProfile and _plans match names and ids against this list only.
    _profiles = Profile::listOf(ledger.getProfiles());
    // A given profile wins; with neither a selection nor a default, _profileId stays empty and
    // _plans names _newProfile instead.
    if (!_profileId && defaultProfile)
        _profileId = defaultProfile->id;
    // The worker gets this folder as a plain value and opens its own connection there, never
    // touching `_ledger` off this thread.
    _ledgerFolder = ledger.folder();
}

ImportPreview::~ImportPreview() = default;

void ImportPreview::open(const QString& path)
{
    _path = path;
    _phase = Phase::Opening;
    emit changed();
    // Any result still on its way from a read of the previous file now fails the request check in
    // _showRead.
    ++_request;
    _worker.requestStop();
    // Waits for the running task to end so the single worker can take the opening.
    _worker.wait();
    _worker.start([path] { return import::ImportSource::open(path); },
                  [this](Expected<std::unique_ptr<import::ImportSource>> source) {
                      // Made a shared pointer to const so the read runs and a Job can hold the
                      // same file.
                      if (!source)
                          _opened(Unexpected(source.error()));
                      else
                          _opened(std::shared_ptr<const import::ImportSource>(std::move(*source)));
                  });
}

void ImportPreview::_opened(Expected<std::shared_ptr<const import::ImportSource>> source)
{
    if (!source) {
        _fail(source.error());
        return;
    }
    _source = std::move(*source);
    // header() and _plans rely on a first table, and detection reads plans.constFirst().
    if (_source->tables().isEmpty()) {
        _fail(tr("This file holds no table to import."));
        return;
    }
    _mapping = import::guessMapping(header());
    _read();
}

bool ImportPreview::isOwnWorkbook() const
{
    return _source && _source->kind() == import::ImportSource::Kind::OwnWorkbook;
}

QStringList ImportPreview::header() const
{
    return _source && !_source->tables().isEmpty() ? _source->tables().constFirst().header : QStringList();
}

void ImportPreview::setMapping(const import::ColumnMapping& mapping)
{
    _mapping = mapping;
    // Formats detected under another mapping say nothing of these columns.
    _chosenDecimal.reset();
    _chosenDate.reset();
    _read();
}

import::DecimalSeparator ImportPreview::decimalSeparator() const {return _chosenDecimal.value_or(_detected.decimal);
} // namespace tilvex

import::DateFormat ImportPreview::dateFormat() const {return _chosenDate.value_or(_detected.date);
}

void ImportPreview::setDecimalSeparator(import::DecimalSeparator decimal)
{
    // Returns only when this value was already chosen; picking the detected value still records
    // it, which skips detection and ends datesAmbiguous().
    if (decimal == decimalSeparator() && _chosenDecimal)
        return;
    _chosenDecimal = decimal;
    _read();
}

void ImportPreview::setDateFormat(import::DateFormat format)
{
    // Choosing a date format, even the detected one, clears datesAmbiguous() for good.
    if (format == dateFormat() && _chosenDate)
        return;
    _chosenDate = format;
    _read();
}

bool ImportPreview::datesAmbiguous() const
{
    return !_chosenDate && _detected.datesAmbiguous;
}

void ImportPreview::chooseProfile(qint64 id)
{
    _profileId = id;
    // Clearing the name makes the chosen id the target again in _plans.
    _newProfile.clear();
    _read();
}

ActionResult ImportPreview::chooseNewProfile(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return refused(tr("Enter a name for the new profile."), QStringLiteral("name"));
    for (const Profile& profile : std::as_const(_profiles))
        if (profile.name == trimmed)
            return refused(tr("A profile named \"%1\" exists already.").arg(trimmed), QStringLiteral("name"));
    // With no id, _plans leaves profileId empty, so the store creates the profile and summary()
    // announces it.
    _profileId.reset();
    _newProfile = trimmed;
    _read();
    return done();
}

QList<TablePlan> ImportPreview::_plans() const
{
    QList<TablePlan> plans;
    if (!_source)
        return plans;
    const QList<import::SourceTable> tables = _source->tables();
    // Any other file is read from its first table only.
    const qsizetype count = isOwnWorkbook() ? tables.size() : std::min<qsizetype>(tables.size(), 1);
    for (int i = 0; i < count; ++i) {
        const import::SourceTable& table = tables[i];
        TablePlan plan;
        plan.table = i;
        plan.settings = {_mapping, {decimalSeparator(), dateFormat(), false}};
        plan.headerFields = int(table.header.size());
        if (isOwnWorkbook()) {
            // Our own sheets share one header: the columns chosen hold for each.
            plan.profileName = table.name;
            for (const Profile& profile : std::as_const(_profiles))
                if (profile.name == table.name) {
                    plan.profileId = profile.id;
                    break;
                }
        } else if (_profileId) {
            plan.profileId = _profileId;
            for (const Profile& profile : std::as_const(_profiles))
                if (profile.id == *_profileId)
                    plan.profileName = profile.name;
        } else {
            plan.profileName = _newProfile;
        }
        plans.append(plan);
    }
    return plans;
}

void ImportPreview::_read()
{
    if (!_source)
        return;
    // Marks every run already started as stale, even one that has finished but not yet been shown.
    ++_request;
    // Only a finished whole run fills _known again, so a Job never carries counts from older
    // choices.
    _known.clear();
    if (const std::optional<QString> missing = import::missingColumns(_mapping)) {
        _worker.requestStop();
        // _fail clears _readWanted, so the stopped run is not followed by another read.
        _fail(*missing, Phase::NeedsColumns);
        return;
    }
    _phase = Phase::Reading;
    _failure.clear();
    emit changed();
    // The stopped run still reaches _showRead with an old request, which then starts the head read
    // under the choices current by then.
    if (_worker.isRunning()) {
        // Its result is dropped; the newest choices are read once it has stopped.
        _readWanted = true;
        _worker.requestStop();
        return;
    }
    _startRead(false);
}

void ImportPreview::_startRead(bool whole)
{
    const quint64 request = _request;
    // Only formats the user chose are passed; an empty one tells the worker to detect it.
    std::optional<import::DecimalSeparator> decimal = _chosenDecimal;
    std::optional<import::DateFormat> date = _chosenDate;
    // The worker gets values and the file, which nothing here reads meanwhile.
    _worker.start(
        [source = _source, plans = _plans(), folder = _ledgerFolder, mapping = _mapping, decimal, date,
         whole](const std::stop_token& stop) mutable {
            ReadResult result{{}, Unexpected(QString())};
            if (!decimal || !date) {
                Expected<import::ValueFormats> detected = import_pipeline::detectFormats(
                    *source, plans.constFirst().table, mapping, stop, whole ? -1 : PreviewRows);
                if (!detected) {
                    result.preview = Unexpected(detected.error());
                    return result;
                }
                result.formats = *detected;
            }
            // Overrides field by field: with only the decimal chosen, the date format is still the
            // detected one.
            result.formats.decimal = decimal.value_or(result.formats.decimal);
            result.formats.date = date.value_or(result.formats.date);
            for (TablePlan& plan : plans)
                plan.settings.formats = {result.formats.decimal, result.formats.date, false};
            DatabaseHelper reader = DatabaseHelper::readerOn(folder);
            // The head run skips the ledger, so its rows all count as new until the whole run
            // replaces them.
            result.preview = import_pipeline::preview(*source, plans, reader.database(), PreviewRows, !whole, stop);
            return result;
        },
        [this, request, whole](const ReadResult& result) { _showRead(request, whole, result); });
}

void ImportPreview::_showRead(quint64 request, bool whole, const ReadResult& result)
{
    // A waiting read starts now that the worker is free, tagged with the current request.
    if (request != _request) {
        if (std::exchange(_readWanted, false))
            _startRead(false);
        return;
    }
    if (!result.preview) {
        _fail(result.preview.error());
        return;
    }
    _detected = result.formats;
    _rows = result.preview->rows;
    _fresh = result.preview->fresh;
    _duplicates = result.preview->duplicates;
    _unreadable = result.preview->unreadable;
    // Shows the head's rows while the phase stays Reading, then reads the whole file on the same
    // request.
    if (!whole) {
        emit changed();
        _startRead(true);
        return;
    }
    // Taken only from the whole run, the one that read the ledger.
    _known = result.preview->known;
    _phase = Phase::Ready;
    emit changed();
}

void ImportPreview::_fail(const QString& reason, Phase phase)
{
    _phase = phase;
    // Otherwise a later stale result would start a read that no choice asked for.
    _readWanted = false;
    _failure = reason;
    _rows.clear();
    _fresh = _duplicates = _unreadable = 0;
    emit changed();
}

QString ImportPreview::summary() const
{
    switch (_phase) {
    case Phase::Opening:
        return tr("Opening the file…");
    case Phase::Failed:
    case Phase::NeedsColumns:
        return _failure;
    case Phase::Reading:
        return tr("Reading the whole file…");
    case Phase::Ready:
        break;
    }
    // With 12, 3 and 1 this gives "12 new entries, 3 already in the ledger, 1 line cannot be
    // read."
    QString text = QStringList{_fresh == 1 ? tr("1 new entry") : tr("%1 new entries").arg(_fresh),
                               tr("%1 already in the ledger").arg(_duplicates),
                               _unreadable == 1 ? tr("1 line cannot be read")
                                                : tr("%1 lines cannot be read").arg(_unreadable)}
                       .join(QStringLiteral(", "));
    if (datesAmbiguous())
        text += tr("; the dates could be read either way");
    text += u'.';
    // A workbook of our own can name several profiles to create, one sentence each.
    for (const TablePlan& plan : _plans())
        if (!plan.profileId)
            text += u' ' + tr("The profile \"%1\" will be created.").arg(plan.profileName);
    return text;
}

std::optional<ImportPreview::Job> ImportPreview::job() const
{
    if (!canImport())
        return std::nullopt;
    // The Job shares the file pointer; `_known` holds the whole run's ledger counts, since
    // canImport() requires Ready.
    return Job{_source, _plans(), _known};
}

} // namespace tilvex
