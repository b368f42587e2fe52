#include "fuzz_inputs.h"

#include <QDirIterator>
#include <QTest>

using namespace tilvex;

// The fuzzers' corpora, the inputs that once crashed a reader among them, replayed
// through the readers in this build (and so under AddressSanitizer in build-asan).
class TestFuzzCorpus : public QObject {
    Q_OBJECT

private slots:
    void replays_data();
    void replays();
};

void TestFuzzCorpus::replays_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("minimum"); // files the corpus must have
    QTest::newRow("csv_reader") << QStringLiteral("csv_reader") << 20;
    QTest::newRow("value_readers") << QStringLiteral("value_readers") << 20;
    QTest::newRow("xlsx_reader") << QStringLiteral("xlsx_reader") << 5;
}

void TestFuzzCorpus::replays()
{
    QFETCH(QString, target);
    QFETCH(int, minimum);
    using Input = void (*)(const std::uint8_t*, std::size_t);
    const Input input = target == u"csv_reader"      ? fuzz::readCsvInput
                        : target == u"value_readers" ? fuzz::readValueInput
                                                     : fuzz::readXlsxInput;
    int files = 0;
    QDirIterator it(QStringLiteral(TILVEX_FUZZ_CORPUS "/") + target, QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        input(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
        ++files;
    }
    QVERIFY2(files >= minimum, qPrintable(QStringLiteral("%1 files in the corpus").arg(files)));
}

QTEST_GUILESS_MAIN(TestFuzzCorpus)
#include "test_fuzz_corpus.moc"
