#include "column_mapping.h"
#include "import_source.h"
#include "record_reading.h"
#include "value_reading.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tilvex;
using namespace tilvex::import;
using namespace Qt::StringLiterals;

namespace {

// Every record of table 0, read to the end.
QList<SourceRecord> readAll(const ImportSource& source)
{
    QList<SourceRecord> records;
    const auto read = source.read(0, [&](const SourceRecord& record) {
        records.append(record);
        return true;
    });
    if (!read)
        qWarning() << read.error();
    return records;
}

} // namespace

class TestCsvSource : public QObject {
    Q_OBJECT

private slots:
    void init();
    void readsSimpleCsv();

private:
    QString _write(const QByteArray& bytes, const QString& name = u"statement.csv"_s);
    std::unique_ptr<QTemporaryDir> _dir;
};

void TestCsvSource::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
}

QString TestCsvSource::_write(const QByteArray& bytes, const QString& name)
{
    const QString path = _dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file");
    return path;
}

void TestCsvSource::readsSimpleCsv()
{
    const QString path = _write("Date,Description,Amount\n"
                                "2025-04-05,Rent,-1200.00\n"
                                "2025-04-06,Salary,2500.50\n");
    auto source = ImportSource::open(path);
    QVERIFY2(source, qPrintable(source ? QString() : source.error()));
    QCOMPARE((*source)->kind(), ImportSource::Kind::Csv);
    QCOMPARE((*source)->encodingName(), u"UTF-8"_s);
    const QList<SourceTable> tables = (*source)->tables();
    QCOMPARE(tables.size(), 1);
    QCOMPARE(tables[0].header, (QStringList{u"Date"_s, u"Description"_s, u"Amount"_s}));
    QCOMPARE(tables[0].headerLine, 1);

    const QList<SourceRecord> records = readAll(**source);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].line, 2);
    QCOMPARE(records[1].line, 3);

    const ColumnMapping mapping = guessMapping(tables[0].header);
    QCOMPARE(mapping.date, 0);
    QCOMPARE(mapping.notes, QList<int>{1});
    QCOMPARE(mapping.amount, 2);
    QVERIFY(!missingColumns(mapping));

    FormatDetector detector(mapping);
    for (const SourceRecord& record : records)
        detector.add(record);
    const ReadSettings settings{mapping, detector.formats()};
    QCOMPARE(settings.formats.date, DateFormat::Iso);
    QCOMPARE(settings.formats.decimal, DecimalSeparator::Point);

    const auto rent = readEntry(records[0], settings, 3);
    QVERIFY2(rent, qPrintable(rent ? QString() : rent.error()));
    QCOMPARE(rent->type, u"Cash Out"_s);
    QCOMPARE(rent->amount, 1200.0);
    QCOMPARE(rent->notes, u"Rent"_s);
    QCOMPARE(rent->date, u"Sat, 5 Apr 2025 12:00 PM"_s);
    const auto salary = readEntry(records[1], settings, 3);
    QVERIFY(salary);
    QCOMPARE(salary->type, u"Cash In"_s);
    QCOMPARE(salary->amount, 2500.5);
}

QTEST_GUILESS_MAIN(TestCsvSource)
#include "test_csv_source.moc"
