#include "amount_display.h"
#include "app_shell.h"
#include "cash_book_app.h"
#include "cash_book_home.h"
#include "entry_dialogs.h"
#include "fakes.h"
#include "fitted_label.h"
#include "modal_dialog.h"
#include "record.h"
#include "totals_table.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

// Answers for the program's own contexts with the source text in brackets, so that a
// translated text shows as such; Qt's own contexts stay untranslated.
class MarkingTranslator final : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        const QLatin1StringView name(context);
        if (name.startsWith("tilvex::"_L1) || name == "EntryDialogs"_L1 || name == "Pickers"_L1)
            return u'[' + QString::fromUtf8(source) + u']';
        return {};
    }
    bool isEmpty() const override { return false; }
};

// The letter after "&", lower case; none when the text has no access key.
QChar accessKey(const QString& text)
{
    const qsizetype at = text.indexOf(u'&');
    return at >= 0 && at + 1 < text.size() ? text[at + 1].toLower() : QChar();
}

// Each text whose access key another of `actions` has already.
QStringList clashes(const QList<QAction*>& actions)
{
    QStringList clashing;
    QMap<QChar, QString> taken;
    for (const QAction* action : actions) {
        const QChar key = accessKey(action->text());
        if (key.isNull())
            continue;
        if (taken.contains(key))
            clashing.append(taken[key] + u" / "_s + action->text());
        taken.insert(key, action->text());
    }
    return clashing;
}

void removeTranslators()
{
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

template<typename Button> QStringList texts(const QWidget& parent)
{
    QStringList shown;
    for (const Button* button : parent.findChildren<Button*>())
        shown.append(button->text());
    return shown;
}

} // namespace

// The screens take their texts through Qt's translation when they are built.
class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void screensShowTranslatedTexts();
    void dialogsOfFreeFunctionsShowTranslatedTexts();
    void noTranslationFileChangesNothing();
    void englishBeforeAnotherLanguageKeepsEnglish();
    void menusKeepDistinctAccessKeys_data();
    void menusKeepDistinctAccessKeys();
    // Last: it leaves the program's German in force until its end.
    void startsInTheSystemsLanguage();

private:
    MarkingTranslator _translator;
};

void TestTranslations::init()
{
    QVERIFY(QCoreApplication::installTranslator(&_translator));
}

void TestTranslations::cleanup()
{
    QCoreApplication::removeTranslator(&_translator);
}

void TestTranslations::screensShowTranslatedTexts()
{
    FakeEnvironment environment;
    CashBookApp app(environment.context);
    QVERIFY(texts<QPushButton>(*app.home()).contains(u"[Create Profile]"_s));
    QVERIFY(texts<QToolButton>(app).contains(u"[Home]"_s));
    QVERIFY(!texts<QPushButton>(*app.home()).contains(u"Create Profile"_s));
}

void TestTranslations::dialogsOfFreeFunctionsShowTranslatedTexts()
{
    FakeEnvironment environment;
    CashBookApp app(environment.context);
    ModalDialog* dialog = openCreateProfileDialog(app.home(), app.home()->state());
    QCOMPARE(dialog->title(), u"[Create Profile]"_s);
    // The field is named for a listener in the language shown, for code by its untranslated label.
    auto* field = dialog->findChild<QLineEdit*>(u"Profile Name"_s);
    QVERIFY(field);
    QCOMPARE(field->accessibleName(), u"[Profile Name]"_s);
}

void TestTranslations::noTranslationFileChangesNothing()
{
    cleanup();
    // No file of the program's nor Qt's exists for the C locale.
    QCOMPARE(installTranslations(QLocale::c()), QStringList());
    FakeEnvironment environment;
    CashBookApp app(environment.context);
    QVERIFY(texts<QPushButton>(*app.home()).contains(u"Create Profile"_s));
}

void TestTranslations::englishBeforeAnotherLanguageKeepsEnglish()
{
    cleanup();
    const QString folder = QStringLiteral(TILVEX_TRANSLATIONS_DIR);
    QCOMPARE(installTranslations(QLocale(QLocale::English, QLocale::UnitedKingdom), {folder}), QStringList());
    // Portuguese of Brazil finds its own files, and Qt's.
    const QStringList loaded = installTranslations(QLocale(QLocale::Portuguese, QLocale::Brazil), {folder});
    QCOMPARE(loaded.size(), 2);
    QVERIFY(loaded[0].endsWith(u"/qtbase_pt_BR.qm"_s));
    QVERIFY(loaded[1].endsWith(u"/tilvex_pt_BR.qm"_s));
    FakeEnvironment environment;
    CashBookApp app(environment.context);
    QVERIFY(texts<QPushButton>(*app.home()).contains(u"Criar perfil"_s));
    removeTranslators();
}

void TestTranslations::menusKeepDistinctAccessKeys_data()
{
    QTest::addColumn<QString>("language");
    for (const char* language : {"en_US", "de", "fr", "es", "pt_BR"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// Alt with a letter reaches one menu, and in a menu one item.
void TestTranslations::menusKeepDistinctAccessKeys()
{
    QFETCH(QString, language);
    cleanup();
    const QStringList loaded = installTranslations(QLocale(language), {QStringLiteral(TILVEX_TRANSLATIONS_DIR)});
    QCOMPARE(loaded.size(), language == u"en_US" ? 0 : 2);
    FakeEnvironment environment;
    CashBookApp app(environment.context);
    const QList<QAction*> menus = app.menuBar()->actions();
    QStringList clashing = clashes(menus);
    for (const QAction* menu : menus)
        clashing += clashes(menu->menu()->actions());
    removeTranslators();
    QVERIFY2(clashing.isEmpty(), qPrintable(clashing.join(u", "_s)));
}

// The test runs under LANG=de_DE.UTF-8 (tests/CMakeLists.txt), as the program would start.
void TestTranslations::startsInTheSystemsLanguage()
{
    cleanup();
    QCOMPARE(QLocale::system().name(), u"de_DE"_s);
    const QStringList loaded = installTranslations(QLocale::system(), {QStringLiteral(TILVEX_TRANSLATIONS_DIR)});
    QCOMPARE(loaded.size(), 2);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // as the program does

    FakeEnvironment environment;
    CashBookApp app(environment.context);
    QStringList menus;
    for (const QAction* menu : app.menuBar()->actions())
        menus.append(menu->text());
    QCOMPARE(menus, (QStringList{u"&Datei"_s, u"&Bearbeiten"_s, u"&Ansicht"_s, u"&Hilfe"_s}));
    QVERIFY(texts<QToolButton>(app).contains(u"Einstellungen"_s));
    QVERIFY(texts<QPushButton>(*app.home()).contains(u"Wöchentlich"_s));

    // Qt's own dialogs speak German too.
    QFileDialog picker(&app);
    picker.setOption(QFileDialog::DontUseNativeDialog);
    picker.setFileMode(QFileDialog::Directory);
    auto* buttons = picker.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), u"Abbrechen"_s);

    // What is stored stays as the ledger holds it: the type label, "No notes", the English timestamp.
    QVERIFY(QTest::qWaitFor([&] { return !app.home()->state().isLoading(); }));
    // A period button shows its label in German and chooses the period by its stored label.
    QPushButton* weekly = nullptr;
    for (QPushButton* button : app.home()->findChildren<QPushButton*>())
        if (button->text() == u"Wöchentlich"_s)
            weekly = button;
    QVERIFY(weekly);
    QTest::mouseClick(weekly, Qt::LeftButton);
    QCOMPARE(app.home()->state().shown().chosenPreset(), u"Weekly"_s);
    QVERIFY(weekly->isChecked());
    QVERIFY(app.home()->state().addEntry(type_labels::text(type_labels::CashIn), u"12"_s, QString(),
                                         QDateTime(QDate(2025, 4, 5), QTime(21, 7))));
    const RowList stored = environment.ledger.db().getTransactions();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0]["type"].toString(), u"Cash In"_s);
    QCOMPARE(stored[0]["notes"].toString(), u"No notes"_s);
    QCOMPARE(stored[0]["date"].toString(), u"Sat, 5 Apr 2025 09:07 PM"_s);

    // Money shows in the German form; the dates keep theirs.
    environment.moneyFormat.setOn(true);
    QCOMPARE(shownAmount(1262040.95), u"1.262.040,95"_s);
    QCOMPARE(shownAmount(-45.0), u"-45,00"_s);
    auto* totals = app.home()->findChild<TotalsTable*>();
    QTRY_COMPARE(totals->figureCells()[0]->accessibleName(), u"Summe Einnahmen 12,00"_s);

    // The report's headings name the month in German too.
    environment.clock.moment = QDateTime(QDate(2025, 3, 5), QTime(9, 0));
    app.showPage(CashBookApp::ReportsItem);
    QStringList headings;
    QTRY_VERIFY((headings = texts<QLabel>(app)).contains(u"März: die 3 größten Einnahmen"_s));
    QVERIFY(headings.contains(u"März: die 3 größten Ausgaben"_s));
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
