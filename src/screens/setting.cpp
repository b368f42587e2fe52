#include "setting.h"

#include "aboutus.h"
#include "icons.h"
#include "message_bar.h"
#include "modal_dialog.h"
#include "page_content.h"
#include "page_stack.h"
#include "privacy.h"
#include "setting_state.h"
#include "spreadsheet_export.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace tilvex {

namespace {

constexpr int IconSize = 24;

void drawFocusFrame(QWidget* widget, QPainter& painter, const QRect& rect)
{
    QStyleOptionFocusRect option;
    option.initFrom(widget);
    option.rect = rect;
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, widget);
}

// A button that Enter and Return press, as Space does.
class EnterPressedButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }
};

// A list row that reacts as a whole: an optional icon at its start, then its
// text. Activated by a click, Enter or Space.
class ListRow : public EnterPressedButton {
public:
    ListRow(const QString& text, std::optional<icons::Shape> shape, QWidget* parent) : EnterPressedButton(parent)
    {
        setText(text);
        setAccessibleName(text);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 12, 16, 12);
        row->setSpacing(24);
        if (shape)
            row->addWidget(new icons::IconLabel(*shape, IconSize, this));
        auto* label = new QLabel(text, this);
        // Profile names are the user's text: never read them as markup.
        label->setTextFormat(Qt::PlainText);
        row->addWidget(label, 1);
    }

    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor overlay = palette().color(QPalette::WindowText);
        const int alpha = isDown() ? 48 : underMouse() ? 24 : hasFocus() ? 16 : 0;
        if (alpha > 0) {
            overlay.setAlpha(alpha);
            painter.fillRect(rect(), overlay);
        }
        if (hasFocus())
            drawFocusFrame(this, painter, rect().adjusted(2, 2, -2, -2));
    }
};

// An on/off switch: a rounded track with a knob, on at the right.
class ToggleSwitch : public EnterPressedButton {
public:
    explicit ToggleSwitch(QWidget* parent) : EnterPressedButton(parent)
    {
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return {52, 32}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF track = QRectF(rect()).adjusted(6, 8, -6, -8);
        QColor trackColor = isChecked() ? palette().color(QPalette::Highlight) : palette().color(QPalette::WindowText);
        if (!isChecked())
            trackColor.setAlphaF(0.35f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(trackColor);
        painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);

        const qreal knob = track.height() + 6;
        const qreal x = isChecked() ? track.right() - knob + 3 : track.left() - 3;
        painter.setBrush(isChecked() ? QColor(Qt::white) : palette().color(QPalette::Button).lighter(130));
        painter.setPen(QPen(palette().color(QPalette::Shadow), 0.5));
        painter.drawEllipse(QRectF(x, track.center().y() - knob / 2, knob, knob));
        if (hasFocus())
            drawFocusFrame(this, painter, rect());
    }
};

// Up and Down move the focus along a column of rows, as Tab and Backtab do.
class ArrowKeys : public QObject {
public:
    ArrowKeys(QList<QWidget*> column, QObject* parent) : QObject(parent), _column(std::move(column))
    {
        for (QWidget* widget : _column)
            widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            return false;
        const qsizetype at = _column.indexOf(static_cast<QWidget*>(watched));
        const qsizetype to = at + (key == Qt::Key_Down ? 1 : -1);
        if (at >= 0 && to >= 0 && to < _column.size())
            _column[to]->setFocus(key == Qt::Key_Down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

private:
    QList<QWidget*> _column;
};

} // namespace

SettingPage::SettingPage(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , _context(context)
    , _state(new SettingState(context, this))
{
    QVBoxLayout* column = addScrollingColumn(this, QMargins(0, 8, 0, 8), 0);
    QWidget* content = column->parentWidget();

    // Only the switch reacts in the theme row: a tap beside it does nothing.
    auto* themeRow = new QWidget(content);
    auto* themeLayout = new QHBoxLayout(themeRow);
    themeLayout->setContentsMargins(16, 6, 10, 6);
    themeLayout->setSpacing(24);
    themeLayout->addWidget(new icons::IconLabel(icons::Shape::Moon, IconSize, themeRow));
    themeLayout->addWidget(new QLabel(QStringLiteral("Dark Theme"), themeRow), 1);
    _themeSwitch = new ToggleSwitch(themeRow);
    _themeSwitch->setObjectName(QStringLiteral("darkThemeSwitch"));
    _themeSwitch->setAccessibleName(QStringLiteral("Dark Theme"));
    themeLayout->addWidget(_themeSwitch);
    column->addWidget(themeRow);

    auto* download = new ListRow(QStringLiteral("Download Data"), icons::Shape::Download, content);
    auto* remove = new ListRow(QStringLiteral("Delete Specific Profile"), icons::Shape::PersonRemove, content);
    // The arrow of going back: the ledger goes back to an earlier day.
    auto* restore = new ListRow(QStringLiteral("Restore from Backup"), icons::Shape::Back, content);
    auto* divider = new QFrame(content);
    divider->setObjectName(QStringLiteral("divider"));
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    auto* privacy = new ListRow(QStringLiteral("Privacy Policy"), icons::Shape::Shield, content);
    auto* about = new ListRow(QStringLiteral("About Us"), icons::Shape::Info, content);
    column->addWidget(download);
    column->addWidget(remove);
    column->addWidget(restore);
    column->addSpacing(8);
    column->addWidget(divider);
    column->addSpacing(8);
    column->addWidget(privacy);
    column->addWidget(about);
    column->addStretch(1);

    new ArrowKeys({_themeSwitch, download, remove, restore, privacy, about}, this);

    _showTheme();
    connect(_themeSwitch, &QAbstractButton::clicked, this, [this] {
        // The switch's own idea of its value plays no part: every turn flips the flag.
        _context.theme.toggleTheme();
        _showTheme();
    });
    connect(&_context.theme, &ThemeNotifier::changed, this, &SettingPage::_showTheme);
    connect(_state, &SettingState::ledgerChanged, this, &SettingPage::profileDeleted);
    connect(download, &QAbstractButton::clicked, this, &SettingPage::_exportToExcel);
    connect(remove, &QAbstractButton::clicked, this, &SettingPage::_selectProfileToDelete);
    connect(restore, &QAbstractButton::clicked, this, &SettingPage::_selectBackupToRestore);
    connect(privacy, &QAbstractButton::clicked, this,
            [this] { _openPage(new PrivacyPage, QStringLiteral("Privacy Policy")); });
    connect(about, &QAbstractButton::clicked, this,
            [this] { _openPage(new AboutUsPage(_context.linkOpener), QStringLiteral("About Us")); });
}

void SettingPage::_showTheme()
{
    _themeSwitch->setChecked(_context.theme.isDarkMode());
}

void SettingPage::_showMessages(const QStringList& texts)
{
    for (const QString& text : texts)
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
    ExportRun* run = _state->newExport();
    connect(run, &ExportRun::finished, run, [bar](const ExportOutcome& outcome) {
        if (bar && !outcome.message.isEmpty())
            bar->showMessage(outcome.message);
    });
    // A small ledger is done before anything would show; a large one gets a progress bar.
    auto* wait = new QTimer(run);
    wait->setSingleShot(true);
    connect(wait, &QTimer::timeout, this, [this, run] { _showExportProgress(run); });
    connect(run, &ExportRun::progressed, wait, [wait](int perMille) {
        if (perMille >= 1000)
            wait->stop();
    });
    wait->start(500);
    run->start();
}

void SettingPage::_showExportProgress(ExportRun* run)
{
    if (!run->isRunning())
        return;
    auto* dialog = new ModalDialog(this, QStringLiteral("Exporting Data"));
    auto* bar = new QProgressBar(dialog);
    bar->setRange(0, 1000);
    bar->setTextVisible(false);
    bar->setAccessibleName(QStringLiteral("Export progress"));
    dialog->contentLayout()->addWidget(bar);
    QPushButton* cancel = dialog->addButton(QStringLiteral("Cancel"), ModalDialog::ButtonStyle::Flat);
    connect(run, &ExportRun::progressed, bar, [bar, dialog](int perMille) {
        bar->setValue(perMille);
        // Built: the folder dialog comes next.
        if (perMille >= 1000)
            dialog->finish(true);
    });
    connect(run, &ExportRun::finished, dialog, [dialog] { dialog->finish(true); });
    connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    // "Cancel", a click beside the dialog or Escape: the run stops and writes nothing.
    connect(dialog, &ModalDialog::finished, run, [run](const QVariant& answer) {
        if (!answer.isValid())
            run->cancel();
    });
    dialog->open();
    cancel->setFocus(Qt::TabFocusReason);
}

void SettingPage::_choose(const QString& title, const QStringList& labels, std::function<void(int)> picked)
{
    auto* dialog = new ModalDialog(this, title);
    QList<QWidget*> rows;
    for (int i = 0; i < labels.size(); ++i) {
        auto* row = new ListRow(labels[i], std::nullopt, dialog);
        connect(row, &QAbstractButton::clicked, dialog, [dialog, i] { dialog->finish(i); });
        dialog->contentLayout()->addWidget(row);
        rows.append(row);
    }
    new ArrowKeys(rows, dialog);
    connect(dialog, &ModalDialog::finished, this, [picked = std::move(picked)](const QVariant& answer) {
        if (answer.isValid())
            picked(answer.toInt());
    });
    dialog->open();
    if (!rows.isEmpty())
        rows.first()->setFocus(Qt::TabFocusReason);
}

void SettingPage::_confirm(const QString& title, const QString& question, const QString& confirm,
                           std::function<void()> confirmed)
{
    auto* dialog = new ModalDialog(this, title);
    auto* text = new QLabel(question, dialog);
    text->setWordWrap(true);
    dialog->contentLayout()->addWidget(text);
    QPushButton* no = dialog->addButton(QStringLiteral("Cancel"), ModalDialog::ButtonStyle::Flat);
    QPushButton* yes = dialog->addButton(confirm, ModalDialog::ButtonStyle::Flat);
    connect(no, &QPushButton::clicked, dialog, [dialog] { dialog->finish(false); });
    connect(yes, &QPushButton::clicked, dialog, [dialog] { dialog->finish(true); });
    connect(dialog, &ModalDialog::finished, this, [confirmed = std::move(confirmed)](const QVariant& answer) {
        // Closing the dialog without a button is no answer, like "Cancel".
        if (answer.isValid() && answer.toBool())
            confirmed();
    });
    dialog->open();
}

void SettingPage::_selectProfileToDelete()
{
    // A failed read gives an empty list: the dialog then shows its title alone.
    const RowList profiles = _state->profiles();
    QStringList names;
    for (RowView profile : profiles)
        names.append(profile["name"].toString());
    _choose(QStringLiteral("Select Profile to Delete"), names, [this, profiles](int index) {
        // The name for the closing message is that of the first listed profile with the chosen id.
        const qint64 id = profiles[index]["id"].toInteger();
        for (RowView profile : profiles) {
            if (profile["id"].toInteger() == id) {
                _deleteProfile(id, profile["name"].toString());
                return;
            }
        }
    });
}

void SettingPage::_deleteProfile(qint64 profileId, const QString& name)
{
    _confirm(QStringLiteral("Delete Profile"), QStringLiteral("Are you sure you want to delete this profile?"),
             QStringLiteral("Delete"),
             [this, profileId, name] { _showMessages(_state->deleteProfile(profileId, name).messages); });
}

void SettingPage::_selectBackupToRestore()
{
    _state->listBackupCopies([this](const QList<BackupCopy>& copies) {
        if (copies.isEmpty()) {
            _showMessages({QStringLiteral("No backups yet.")});
            return;
        }
        QStringList labels;
        for (const BackupCopy& copy : copies)
            labels.append(copy.label());
        _choose(QStringLiteral("Restore from Backup"), labels, [this, copies](int index) { _restore(copies[index]); });
    });
}

void SettingPage::_restore(const BackupCopy& copy)
{
    _confirm(QStringLiteral("Restore from Backup"), SettingState::restoreQuestion(copy), QStringLiteral("Restore"),
             [this, copy] { _showMessages(_state->restore(copy).messages); });
}

} // namespace tilvex
