#include "app_shell.h"
#include "cash_book_app.h"
#include "cash_book_home.h"
#include "entry_dialogs.h"
#include "fakes.h"
#include "modal_dialog.h"

#include <QLineEdit>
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

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
