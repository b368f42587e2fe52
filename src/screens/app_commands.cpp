#include "app_commands.h"

#include "ledger_history.h"
#include "period_filter.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QWidget>

namespace tilvex {

namespace {

// Redo takes Ctrl+Y too where the platform does not bind it already.
QList<QKeySequence> redoKeys()
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        keys.append(QKeySequence(Qt::CTRL | Qt::Key_Y));
    return keys;
}

QAction* withKeys(QAction* action, const QList<QKeySequence>& keys)
{
    action->setShortcuts(keys);
    return action;
}

QAction* command(QObject* owner, const QString& text, const QList<QKeySequence>& keys = {})
{
    return withKeys(new QAction(text, owner), keys);
}

// One key. Braces in the constructor's list below would hide the texts after them from lupdate.
QAction* command(QObject* owner, const QString& text, const QKeySequence& key)
{
    return command(owner, text, QList<QKeySequence>{key});
}

} // namespace

AppCommands::AppCommands(LedgerHistory& history, QWidget* window)
    : QObject(window)
    , importData(command(this, tr("&Import…"), {QKeySequence(Qt::CTRL | Qt::Key_I)}))
    , printStatement(command(this, tr("&Print Statement…"), QKeySequence::keyBindings(QKeySequence::Print)))
    , downloadData(command(this, tr("&Download Data…")))
    , restoreBackup(command(this, tr("&Restore from Backup…")))
    , quit(command(this, tr("&Quit"), QKeySequence::keyBindings(QKeySequence::Quit)))
    , undo(withKeys(history.createUndoAction(this, tr("&Undo")), QKeySequence::keyBindings(QKeySequence::Undo)))
    , redo(withKeys(history.createRedoAction(this, tr("&Redo")), redoKeys()))
    // The entry keys: New, and New with Shift; no other standard key.
    , newCashIn(command(this, tr("New Cash &In…"), QKeySequence(QKeySequence::New)))
    , newCashOut(command(this, tr("New Cash &Out…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)))
    // Enter in the list edits too; it is the list's key, not the window's, so it stays
    // with the buttons and fields that take Enter themselves.
    , editEntry(command(this, tr("&Edit Entry…")))
    , deleteEntry(command(this, tr("&Delete Entry…"), QKeySequence::keyBindings(QKeySequence::Delete)))
    // Not Ctrl+D: X11 desktops bind it to Delete.
    , duplicateEntry(command(this, tr("Dup&licate Entry…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)))
    , find(command(this, tr("&Find…"), QKeySequence::keyBindings(QKeySequence::Find)))
    , createProfile(command(this, tr("&Create Profile…")))
    , deleteProfile(command(this, tr("Delete &Profile…")))
    // The pages take Ctrl with their place in the navigation bar.
    , showHome(command(this, tr("&Home"), QKeySequence(Qt::CTRL | Qt::Key_1)))
    , showSettings(command(this, tr("&Settings"), QKeySequence(Qt::CTRL | Qt::Key_2)))
    , showReports(command(this, tr("&Reports"), QKeySequence(Qt::CTRL | Qt::Key_3)))
    , periods(new QActionGroup(this))
    , customRange(command(this, tr("&Custom Range…")))
    , darkTheme(command(this, tr("&Dark Theme")))
    , highContrast(command(this, tr("Hi&gh Contrast")))
    , moneyFormat(command(this, tr("Show Amounts as &Money")))
    , keyboardShortcuts(command(this, tr("&Keyboard Shortcuts"), QKeySequence::keyBindings(QKeySequence::HelpContents)))
    , privacyPolicy(command(this, tr("&Privacy Policy")))
    , about(command(this, tr("&About Tilvex")))
{
    quit->setMenuRole(QAction::QuitRole);
    about->setMenuRole(QAction::AboutRole);
    // The labels are the stored values; the menu shows them in the installed language.
    static const char* const PeriodTexts[] = {QT_TR_NOOP("All"), QT_TR_NOOP("Daily"), QT_TR_NOOP("Weekly"),
                                              QT_TR_NOOP("Monthly"), QT_TR_NOOP("Yearly")};
    static_assert(std::size(PeriodTexts) == 5);
    for (qsizetype i = 0; i < period_labels::InOrder.size(); ++i) {
        QAction* period = command(this, tr(PeriodTexts[i]));
        period->setData(period_labels::InOrder[i]);
        period->setCheckable(true);
        periods->addAction(period);
    }
    // None of them is checked while a range of days is in force, Custom Range instead.
    periods->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    customRange->setCheckable(true);
    darkTheme->setCheckable(true);
    highContrast->setCheckable(true);
    moneyFormat->setCheckable(true);
    // The keys work wherever the focus is in the window.
    if (window)
        window->addActions(findChildren<QAction*>(Qt::FindDirectChildrenOnly));
}

QList<QAction*> AppCommands::homeCommands() const
{
    return QList<QAction*>{newCashIn, newCashOut, find, createProfile, customRange} + periods->actions();
}

QList<QAction*> AppCommands::entryCommands() const
{
    return {editEntry, deleteEntry, duplicateEntry};
}

} // namespace tilvex
