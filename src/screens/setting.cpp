#include "setting.h"

#include "aboutus.h"
#include "arrow_keys.h"
#include "icons.h"
#include "list_row.h"
#include "message_bar.h"
#include "modal_dialog.h"
#include "page_content.h"
#include "page_stack.h"
#include "privacy.h"
#include "spreadsheet_export.h"
#include "toggle_switch.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <optional>

namespace tilvex {

namespace {

QString exceptionText(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

SettingPage::SettingPage(DatabaseHelper& dbHelper, AppContext& context, QWidget* parent)
    : QWidget(parent)
    , dbHelper(dbHelper)
    , _context(context)
{
    QVBoxLayout* column = addScrollingColumn(this, QMargins(0, 8, 0, 8), 0);
    QWidget* content = column->parentWidget();

    // Only the switch reacts in the theme row: a tap beside it does nothing.
    auto* themeRow = new QWidget(content);
    auto* themeLayout = new QHBoxLayout(themeRow);
    themeLayout->setContentsMargins(16, 6, 10, 6);
    themeLayout->setSpacing(24);
    themeLayout->addWidget(new icons::IconLabel(icons::Shape::Moon, ListRow::IconSize, themeRow));
    themeLayout->addWidget(new QLabel(QStringLiteral("Dark Theme"), themeRow), 1);
    _themeSwitch = new ToggleSwitch(themeRow);
    _themeSwitch->setObjectName(QStringLiteral("darkThemeSwitch"));
    _themeSwitch->setAccessibleName(QStringLiteral("Dark Theme"));
    themeLayout->addWidget(_themeSwitch);
    column->addWidget(themeRow);

    auto* download = new ListRow(QStringLiteral("Download Data"), icons::Shape::Download, content);
    auto* remove = new ListRow(QStringLiteral("Delete Specific Profile"), icons::Shape::PersonRemove, content);
    auto* divider = new QFrame(content);
    divider->setObjectName(QStringLiteral("divider"));
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    auto* privacy = new ListRow(QStringLiteral("Privacy Policy"), icons::Shape::Shield, content);
    auto* about = new ListRow(QStringLiteral("About Us"), icons::Shape::Info, content);
    column->addWidget(download);
    column->addWidget(remove);
    column->addSpacing(8);
    column->addWidget(divider);
    column->addSpacing(8);
    column->addWidget(privacy);
    column->addWidget(about);
    column->addStretch(1);

    new ArrowKeys({_themeSwitch, download, remove, privacy, about}, this);

    _showTheme();
    connect(_themeSwitch, &QAbstractButton::clicked, this, [this] {
        // The switch's own idea of its value plays no part: every turn flips the flag.
        _context.theme.toggleTheme();
        _showTheme();
    });
    connect(&_context.theme, &ThemeNotifier::changed, this, &SettingPage::_showTheme);
    connect(download, &QAbstractButton::clicked, this, &SettingPage::_exportToExcel);
    connect(remove, &QAbstractButton::clicked, this, &SettingPage::_selectProfileToDelete);
    connect(privacy, &QAbstractButton::clicked, this,
            [this] { _openPage(new PrivacyPage, QStringLiteral("Privacy Policy")); });
    connect(about, &QAbstractButton::clicked, this,
            [this] { _openPage(new AboutUsPage(_context.linkOpener), QStringLiteral("About Us")); });
}

void SettingPage::_showTheme()
{
    _themeSwitch->setChecked(_context.theme.isDarkMode());
}

void SettingPage::_showMessage(const QString& text)
{
    MessageBar::of(this)->showMessage(text);
}

void SettingPage::_openPage(QWidget* page, const QString& title)
{
    if (PageStack* stack = PageStack::of(this))
        stack->push(page, title);
    else
        delete page;
}

void SettingPage::_exportToExcel()
{
    // The bar belongs to the window, which outlives this page and the run.
    QPointer<MessageBar> bar = MessageBar::of(this);
    exportToExcel(dbHelper, _context.storagePermission, _context.folderPicker, [bar](const ExportOutcome& outcome) {
        if (bar && !outcome.message.isEmpty())
            bar->showMessage(outcome.message);
    });
}

void SettingPage::_selectProfileToDelete()
{
    // Runs from a click: nothing may escape into the event loop.
    try {
        // A failed read gives an empty list: the dialog then shows its title alone.
        const RowList profiles = dbHelper.getProfiles();
        auto* dialog = new ModalDialog(this, QStringLiteral("Select Profile to Delete"));
        QList<QWidget*> rows;
        for (RowView profile : profiles) {
            const qint64 id = profile["id"].toInteger();
            auto* row = new ListRow(profile["name"].toString(), std::nullopt, dialog);
            connect(row, &QAbstractButton::clicked, dialog, [dialog, id] { dialog->finish(QVariant::fromValue(id)); });
            dialog->contentLayout()->addWidget(row);
            rows.append(row);
        }
        new ArrowKeys(rows, dialog);
        connect(dialog, &ModalDialog::finished, this, [this, profiles](const QVariant& answer) {
            if (!answer.isValid())
                return;
            // The name for the closing message is that of the first listed profile with the chosen id.
            const qint64 id = answer.toLongLong();
            QString name;
            for (RowView profile : profiles) {
                if (profile["id"].toInteger() == id) {
                    name = profile["name"].toString();
                    break;
                }
            }
            _deleteProfile(id, name);
        });
        dialog->open();
        if (!rows.isEmpty())
            rows.first()->setFocus(Qt::TabFocusReason);
    } catch (const std::exception& e) {
        _showMessage(QStringLiteral("Error deleting profile: ") + exceptionText(e));
    } catch (...) {
        _showMessage(QStringLiteral("Error deleting profile: unknown error"));
    }
}

void SettingPage::_deleteProfile(qint64 profileId, const QString& name)
{
    const auto failed = [this](const QString& reason) {
        _showMessage(QStringLiteral("Error deleting profile: ") + reason);
    };
    try {
        auto* dialog = new ModalDialog(this, QStringLiteral("Delete Profile"));
        auto* question = new QLabel(QStringLiteral("Are you sure you want to delete this profile?"), dialog);
        question->setWordWrap(true);
        dialog->contentLayout()->addWidget(question);
        QPushButton* cancel = dialog->addButton(QStringLiteral("Cancel"), ModalDialog::ButtonStyle::Flat);
        QPushButton* confirm = dialog->addButton(QStringLiteral("Delete"), ModalDialog::ButtonStyle::Flat);
        connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finish(false); });
        connect(confirm, &QPushButton::clicked, dialog, [dialog] { dialog->finish(true); });
        connect(dialog, &ModalDialog::finished, this, [this, profileId, name, failed](const QVariant& answer) {
            // Closing the dialog without a button is no answer, like "Cancel".
            if (!answer.isValid() || !answer.toBool())
                return;
            try {
                if (dbHelper.deleteProfile(profileId) == 0) {
                    // The ledger wrote the cause to the console; the user learns that nothing was deleted.
                    failed(QStringLiteral("the ledger could not be changed."));
                    return;
                }
                _showMessage(QStringLiteral("Profile deleted successfully!"));
                _showMessage(QStringLiteral("Please restart app now to complete \"") + name + QStringLiteral("\" deletion."));
                emit profileDeleted();
            } catch (const std::exception& e) {
                failed(exceptionText(e));
            } catch (...) {
                failed(QStringLiteral("unknown error"));
            }
        });
        dialog->open();
    } catch (const std::exception& e) {
        failed(exceptionText(e));
    } catch (...) {
        failed(QStringLiteral("unknown error"));
    }
}

} // namespace tilvex
