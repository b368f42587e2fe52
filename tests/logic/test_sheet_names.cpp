/*
 * Checks sheetNamesFor, which maps profile names in order to workbook sheet names, using one table
 * row per rule. An allowed name is kept exactly. Longer names are cut to 31 UTF-16 units without
 * splitting a surrogate pair. Forbidden and control characters, and apostrophes left at either
 * end, become underscores. Blank names become "Unnamed". Names that collide with a kept name,
 * compared without regard to case, or with the reserved History or the first sheet's Sheet1, get a
 * " (n)" suffix.
 */
#include "sheet_names.h"

#include <QTest>

using namespace tilvex::spreadsheet_export;
using namespace Qt::StringLiterals;

// How profile names become sheet names; the export test reads them back from a written workbook.
class TestSheetNames : public QObject {
    Q_OBJECT

private slots:
    void sheetNames_data();
    void sheetNames();
};

void TestSheetNames::sheetNames_data()
{
    QTest::addColumn<QStringList>("profiles");
    QTest::addColumn<QStringList>("sheets");
    const auto list = [](std::initializer_list<QString> names) { return QStringList(names); };
    // 30 units, so a character appended after them straddles the 31-unit limit.
    const QString a30(30, u'a');

    QTest::newRow("allowed names stay exactly") << list({u"Default"_s, u"it's mine"_s, u"Ünïcödé 😀"_s, u" padded "_s})
                                                << list({u"Default"_s, u"it's mine"_s, u"Ünïcödé 😀"_s, u" padded "_s});
    // 31 units is the longest name kept whole.
    QTest::newRow("31 characters stay, 32 are cut")
        << list({QString(31, u'x'), QString(32, u'y')}) << list({QString(31, u'x'), QString(31, u'y')});
    QTest::newRow("forbidden characters") << list({u"[a]:b*c?d/e\\f"_s}) << list({u"_a__b_c_d_e_f"_s});
    QTest::newRow("control characters") << list({u"a\tb\nc"_s}) << list({u"a_b_c"_s});
    QTest::newRow("edge apostrophes") << list({u"'a'"_s}) << list({u"_a_"_s});
    // A name of spaces only counts as blank, and the second blank is numbered (2).
    QTest::newRow("blank names") << list({QString(), u"   "_s}) << list({u"Unnamed"_s, u"Unnamed (2)"_s});
    // HISTORY takes (3) because (2) is already used by History, comparing without regard to case.
    QTest::newRow("History is reserved in any case")
        << list({u"History"_s, u"HISTORY"_s}) << list({u"History (2)"_s, u"HISTORY (3)"_s});
    QTest::newRow("names equal apart from case") << list({u"Shop"_s, u"SHOP"_s}) << list({u"Shop"_s, u"SHOP (2)"_s});
    // The name allowed as written keeps it even though it comes later, and the mapped name is
    // numbered instead.
    QTest::newRow("a mapped name never takes an allowed one")
        << list({u"a/b"_s, u"a_b"_s}) << list({u"a_b (2)"_s, u"a_b"_s});
    // Only the exact spelling Sheet1 goes to the first sheet. Other spellings are numbered as a
    // clash.
    QTest::newRow("Sheet1 is the first sheet, sheet1 is not")
        << list({u"sheet1"_s, u"Sheet1"_s}) << list({u"sheet1 (2)"_s, u"Sheet1"_s});
    // Both names cut to 31 'z's and collide. The suffix " (2)" takes 4 units, so the stem is cut
    // to 27: 27 + 4 = 31.
    QTest::newRow("long names that agree in 31 characters")
        << list({QString(40, u'z'), QString(35, u'z')}) << list({QString(31, u'z'), QString(27, u'z') + u" (2)"_s});
    // The emoji is a surrogate pair at units 31 and 32. Cutting at 31 would split it, so both
    // units go and 30 remain.
    QTest::newRow("a cut never splits a character") << list({a30 + u"😀b"_s}) << list({a30});
    // Cut to 31 units, the name ends in an apostrophe, which then becomes an underscore.
    QTest::newRow("a cut that ends in an apostrophe") << list({a30 + u"'xyz"_s}) << list({a30 + u'_'});
}

void TestSheetNames::sheetNames()
{
    QFETCH(QStringList, profiles);
    QFETCH(QStringList, sheets);
    QCOMPARE(sheetNamesFor(profiles), sheets);
}

QTEST_GUILESS_MAIN(TestSheetNames)
#include "test_sheet_names.moc"
