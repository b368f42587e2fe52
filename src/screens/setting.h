#pragma once

#include "action_result.h"
#include "app_context.h"

#include <QWidget>

#include <functional>

class QAbstractButton;

namespace tilvex {

struct BackupCopy;
class BusyArea;
class BusyClock;
class ExportRun;
class SettingState;

// The settings screen: the "Dark Theme", "High Contrast" and "Show Amounts as
// Money" switches, the workbook export, the deletion of one profile, the restore
// of a backup copy, and the privacy and about pages. It collects the user's
// choices and hands each to one action of its SettingState, then shows the
// result; the switches follow the ThemeNotifier and the MoneyFormat. It lives on
// a PageStack, which draws its "Settings" title bar, and pushes its two pages
// there. While a restore runs longer than BusyClock::DelayMs, a busy indicator
// stands in place of the rows.
class SettingPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingPage(AppContext& context, QWidget* parent = nullptr);

    // What the page's rows start; the window's commands start them too, once the page is in front.
    void exportToExcel();
    void selectProfileToDelete();
    void selectBackupToRestore();

signals:
    // The "Import Data" row was pressed; the window carries the import out.
    void importWanted();

private:
    void _showExportProgress(ExportRun* run);
    void _deleteProfile(qint64 profileId, const QString& name);
    void _restore(const BackupCopy& copy);
    void _restoreEnded(const ActionResult& result);
    // The rows, or the busy indicator while a restore runs.
    void _showBusy(bool busy);
    // A dialog listing `labels`; `picked` gets the index of the row chosen. A row
    // whose text in `unavailable` is not empty is disabled, with that text as its tooltip.
    void _choose(const QString& title, const QStringList& labels, std::function<void(int)> picked,
                 const QStringList& unavailable = {});
    // A question with "Cancel" and `confirm`, both flat; `confirmed` runs on `confirm` only.
    void _confirm(const QString& title, const QString& question, const QString& confirm,
                  std::function<void()> confirmed);
    void _openPage(QWidget* page, const QString& title);
    void _showMessages(const QStringList& texts);
    void _showTheme();

    AppContext& _context;
    SettingState* _state; // a child of the page
    QAbstractButton* _themeSwitch;
    QAbstractButton* _contrastSwitch;
    QAbstractButton* _moneySwitch;
    QAbstractButton* _restoreRow;
    BusyArea* _rowsArea;   // the rows, or the busy indicator in their place
    BusyClock* _busyClock; // a quick restore shows no busy indicator
};

} // namespace tilvex
