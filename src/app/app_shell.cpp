#include "app_shell.h"

#include "command_line.h"
#include "database_helper.h"
#include "single_instance.h"
#include "statement_command.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QSvgRenderer>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace tilvex {

namespace {

// The frame that the window manager puts around the window: the one it reported once the
// window is shown, else a title bar and thin borders as most window managers draw them.
QMargins frameOf(const QWidget& window)
{
    if (const QWindow* handle = window.windowHandle(); handle && window.isVisible()) {
        const QMargins reported = handle->frameMargins();
        if (!reported.isNull())
            return reported;
    }
    const int border = 4;
    const int title = std::max(28, window.style()->pixelMetric(QStyle::PM_TitleBarHeight));
    return {border, title + border, border, border};
}

void fitOnScreen(QWidget& window, bool placed)
{
    if (window.isMaximized() || window.isFullScreen())
        return;
    QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize minimum = window.minimumSizeHint().expandedTo(window.minimumSize());
    window.setGeometry(fitToScreen(window.geometry(), minimum, screen->availableGeometry(), frameOf(window), placed));
}

} // namespace

QRect fitToScreen(QRect wanted, QSize minimum, QRect available, QMargins frame, bool placed)
{
    const QSize size = wanted.size().boundedTo(available.size().shrunkBy(frame)).expandedTo(minimum);
    if (!placed) {
        const QSize outer = size.grownBy(frame);
        return {available.topLeft()
                    + QPoint((available.width() - outer.width()) / 2 + frame.left(),
                             (available.height() - outer.height()) / 2 + frame.top()),
                size};
    }
    const int left = available.left() + frame.left();
    const int top = available.top() + frame.top();
    return {QPoint(std::clamp(wanted.x(), left, std::max(left, available.right() + 1 - frame.right() - size.width())),
                   std::clamp(wanted.y(), top, std::max(top, available.bottom() + 1 - frame.bottom() - size.height()))),
            size};
}

AppShell::AppShell(PreferenceStore& preferences, DatabaseHelper& dbHelper)
    : _preferences(preferences)
    , _theme(preferences)
    , _moneyFormat(preferences)
    , _backups(dbHelper, preferences, _clock, &LedgerBackups::platformFolder)
    , _context{dbHelper,           _theme,   preferences,  _clock,    _folderPicker, _linkOpener,
               _storagePermission, _history, _moneyFormat, &_backups, &_filePicker}
{
    _theme.setDarkMode(ThemeNotifier::savedDarkMode(preferences));
    _theme.setHighContrast(ThemeNotifier::savedHighContrast(preferences));
    // Before the window's first load, so that the copy holds the ledger as the day found
    // it, unless a write comes first: the copy gives way to it and is taken after it.
    _backups.backUpToday();
    // The application's icon, so that dialogs and the folder picker show it too.
    QApplication::setWindowIcon(appIcon());
    _window = std::make_unique<CashBookApp>(_context);
    _folderPicker.setParent(_window.get());
    _filePicker.setParent(_window.get());
    const auto geometry = preferences.readBytes(QString::fromLatin1(GeometryKey));
    fitOnScreen(*_window, geometry && _window->restoreGeometry(*geometry));
}

AppShell::~AppShell()
{
    // An export's encoding, which the writer cannot stop, is waited for here, once
    // the window is gone; so is the day's copy, rather than lost for the day.
    _window.reset();
    _backups.waitForCopy();
}

void AppShell::showWindow()
{
    _window->show();
    // The window manager tells the frame's size only once the window is shown: should the
    // frame be larger than expected, fit the window again.
    QTimer::singleShot(FrameCheckMs, _window.get(), [this] {
        QScreen* screen = _window->screen();
        if (screen && !screen->availableGeometry().contains(_window->frameGeometry()))
            fitOnScreen(*_window, true);
    });
}

void AppShell::saveWindowGeometry()
{
    _preferences.writeBytes(QString::fromLatin1(GeometryKey), _window->saveGeometry());
}

void AppShell::raiseWindow()
{
    _window->setWindowState((_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    _window->show();
    _window->raise();
    _window->activateWindow();
}

QIcon appIcon()
{
    QSvgRenderer renderer(QStringLiteral(":/icons/tilvex.svg"));
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QStringList translationFolders()
{
    const QString binaries = QCoreApplication::applicationDirPath();
    return {binaries + QStringLiteral("/../share/tilvex/translations"), binaries + QStringLiteral("/translations")};
}

QStringList installTranslations(const QLocale& locale, const QStringList& folders)
{
    // The user's languages in their order, up to the first English one: the texts are English.
    QList<QLocale> wanted;
    for (const QString& language : locale.uiLanguages()) {
        const QLocale one(language);
        if (one.language() == QLocale::English || one.language() == QLocale::C)
            break;
        wanted.append(one);
    }
    QStringList loaded;
    // A translator installed later is asked first; the two answer for different contexts anyway.
    const auto install = [&](const QString& name, const QStringList& places) {
        auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
        for (const QLocale& language : std::as_const(wanted)) {
            for (const QString& place : places) {
                if (translator->load(language, name, QStringLiteral("_"), place)) {
                    QCoreApplication::installTranslator(translator.get());
                    loaded.append(translator->filePath());
                    translator.release(); // the application owns it now
                    return;
                }
            }
        }
    };
    install(QStringLiteral("qtbase"), {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
    install(QStringLiteral("tilvex"), folders);
    return loaded;
}

int runTilvex(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Help and version are answered before Qt looks for a display.
    const CommandLine early = readCommandLine(arguments);
    if (early.action == CommandLine::Action::ShowHelp || early.action == CommandLine::Action::ShowVersion)
        return answerCommandLine(early);
    // A statement needs no display, and never goes to a window already running.
    if (early.action == CommandLine::Action::WriteStatement)
        return runStatementCommand(argc, argv, early.statement);
    if (!hasDisplay(QProcessEnvironment::systemEnvironment())) {
        if (early.action == CommandLine::Action::Fail)
            return answerCommandLine(early);
        std::fputs("tilvex: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "start it from a desktop session.\n",
                   stderr);
        return 1;
    }

    // A console line is its text alone, as each layer writes it; QT_MESSAGE_PATTERN still wins.
    qSetMessagePattern(QStringLiteral("%{message}"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tilvex"));
    QApplication::setOrganizationName(QStringLiteral("Tilvex"));
    QApplication::setApplicationVersion(QStringLiteral(TILVEX_VERSION));
    // Lets Wayland compositors match the window with its installed .desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.quorvane.tilvex"));
    // The texts follow the machine's language; the en-US default below leaves QLocale::system() as it is.
    installTranslations(QLocale::system());
    // Dates and numbers follow the en-US conventions whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    // QApplication took its own options (-platform, -style, ...) out of the arguments.
    const CommandLine line = readCommandLine(QApplication::arguments());
    if (line.action == CommandLine::Action::WriteStatement) // after Qt's own options
        return writeStatement(line.statement, DatabaseHelper::instance(), QLocale::system());
    if (line.action != CommandLine::Action::Run)
        return answerCommandLine(line);

    SingleInstance instance;
    if (instance.handOverToRunning(line.importFile))
        return 0;

    SettingsPreferenceStore preferences;
    AppShell shell(preferences, DatabaseHelper::instance());
    QObject::connect(&instance, &SingleInstance::raiseRequested, &app, [&shell] { shell.raiseWindow(); });
    QObject::connect(&instance, &SingleInstance::importRequested, &app,
                     [&shell](const QString& file) { shell.window().previewImport(file); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&shell] { shell.saveWindowGeometry(); });
    shell.showWindow();
    if (!line.importFile.isEmpty())
        shell.window().previewImport(line.importFile);
    return app.exec();
}

} // namespace tilvex
