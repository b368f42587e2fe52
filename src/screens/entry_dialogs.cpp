#include "entry_dialogs.h"

#include "amount_text.h"
#include "cash_book_home_state.h"
#include "colors.h"
#include "message_bar.h"
#include "modal_dialog.h"
#include "pickers.h"
#include "timestamp_text.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace tilvex {

// The texts of these free functions share the translation context "EntryDialogs".

namespace {

// The key of the value a field holds, as a refusal names it (ActionResult::field).
const char* const FieldKey = "fieldKey";

// A labelled text field; the label, in the installed language, names the field for screen
// readers too. The object name stays the untranslated `label`, so that code finds the field
// in any language.
QLineEdit* addField(ModalDialog* dialog, const char* label, const char* key, const QString& text = {})
{
    auto* caption = new QLabel(QCoreApplication::translate("EntryDialogs", label), dialog);
    auto* field = new QLineEdit(text, dialog);
    // A line edit cuts a paste beyond its 32,767 characters without a word; the
    // state refuses what it cannot take instead, with a message.
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setAccessibleName(caption->text());
    field->setObjectName(QString::fromLatin1(label));
    field->setProperty(FieldKey, QString::fromLatin1(key));
    caption->setBuddy(field);
    dialog->contentLayout()->addWidget(caption);
    dialog->contentLayout()->addWidget(field);
    return field;
}

// The form's title names the type in the installed language; the type stored stays the label itself.
QString typeTitle(const QString& type)
{
    if (type == type_labels::text(type_labels::CashIn))
        return QCoreApplication::translate("EntryDialogs", "Cash In");
    if (type == type_labels::text(type_labels::CashOut))
        return QCoreApplication::translate("EntryDialogs", "Cash Out");
    return type;
}

// The date picker, then the time picker; `picked` gets the moment to the minute. A
// cancel at either step keeps what was there (a day picked before is dropped too).
void pickMoment(ModalDialog* dialog, const QDateTime& initial, std::function<void(const QDateTime&)> picked)
{
    pickers::pickDate(dialog, initial.date(), pickers::FirstDay, pickers::LastEntryDay,
                      [dialog, initial, picked = std::move(picked)](std::optional<QDate> day) {
                          if (!day)
                              return;
                          pickers::pickTime(dialog, initial.time(), [picked, day](std::optional<QTime> time) {
                              if (time)
                                  picked(QDateTime(*day, QTime(time->hour(), time->minute()), Qt::LocalTime));
                          });
                      });
}

void showMessage(QWidget* host, const QString& text)
{
    MessageBar::of(host)->showMessage(text);
}

// A stored change closes the dialog; otherwise it stays open with what was typed, and a
// refusal about one field puts the cursor there (before the message, which a screen reader
// then speaks after the field).
void showOutcome(ModalDialog* dialog, const ActionResult& result)
{
    if (result) {
        dialog->finish(true);
        return;
    }
    const Refusal& refusal = result.error();
    if (!refusal.field.isEmpty()) {
        for (QWidget* field : dialog->findChildren<QWidget*>(QString(), Qt::FindChildrenRecursively)) {
            if (field->property(FieldKey).toString() == refusal.field && field->isEnabled()) {
                field->setFocus(Qt::OtherFocusReason);
                if (auto* edit = qobject_cast<QLineEdit*>(field))
                    edit->selectAll();
                break;
            }
        }
    }
    if (!refusal.message.isEmpty())
        showMessage(dialog, refusal.message);
}

} // namespace

ModalDialog* openEntryForm(QWidget* host, CashBookHomeState& state, const Clock& clock, const QString& type,
                           const QString& notesText, const QString& amountShown)
{
    auto* dialog = new ModalDialog(host, typeTitle(type));
    dialog->setTitleStyle(type == type_labels::text(type_labels::CashIn) ? colors::shades().green
                                                                         : colors::shades().red,
                          Qt::AlignCenter);
    QLineEdit* notes = addField(dialog, QT_TRANSLATE_NOOP("EntryDialogs", "Notes"), "notes", notesText);
    QLineEdit* amount = addField(dialog, QT_TRANSLATE_NOOP("EntryDialogs", "Amount"), "amount", amountShown);
    amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    // The chosen moment lives as long as the dialog; seconds are dropped when written.
    auto chosen = std::make_shared<QDateTime>(clock.now());
    auto* dateRow = new QHBoxLayout();
    // With a buddy, "&" marks a mnemonic: doubled, it shows as itself.
    auto* dateLabel = new QLabel(
        QCoreApplication::translate("EntryDialogs", "Date & Time:").replace(u'&', QStringLiteral("&&")), dialog);
    QFont bold = dateLabel->font();
    bold.setBold(true);
    dateLabel->setFont(bold);
    auto* dateButton = new QPushButton(timestamp_text::write(*chosen), dialog);
    dateButton->setObjectName(QStringLiteral("dateButton"));
    dateButton->setFlat(true);
    // A field of the form, not one of its answers: Enter saves, Space opens the pickers.
    dateButton->setAutoDefault(false);
    // The label names the button for a screen reader; the caption, the moment, is its name.
    dateLabel->setBuddy(dateButton);
    QPalette blue = dateButton->palette();
    blue.setColor(QPalette::ButtonText, colors::shades().blue);
    dateButton->setPalette(blue);
    dateRow->addWidget(dateLabel);
    dateRow->addStretch(1);
    dateRow->addWidget(dateButton);
    dialog->contentLayout()->addLayout(dateRow);

    QObject::connect(dateButton, &QPushButton::clicked, dialog, [dialog, dateButton, chosen] {
        pickMoment(dialog, *chosen, [dateButton, chosen](const QDateTime& moment) {
            *chosen = moment;
            dateButton->setText(timestamp_text::write(moment));
        });
    });

    QPushButton* cancel = dialog->addButton(QCoreApplication::translate("EntryDialogs", "Cancel"),
                                            ModalDialog::ButtonStyle::Flat);
    QPushButton* save = dialog->addButton(QCoreApplication::translate("EntryDialogs", "Save"),
                                          ModalDialog::ButtonStyle::Raised);
    dialog->setDefaultButton(save);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    QObject::connect(save, &QPushButton::clicked, dialog, [=, &state] {
        showOutcome(dialog, state.addEntry(type, amount->text(), notes->text(), *chosen));
    });
    dialog->open();
    return dialog;
}

ModalDialog* openEditForm(QWidget* host, CashBookHomeState& state, const Clock& clock, const Entry& entry)
{
    auto* dialog = new ModalDialog(host, QCoreApplication::translate("EntryDialogs", "Edit Transaction"));
    // The two types by their stored labels; a stored text of another kind stays a third choice,
    // kept unless the user picks another.
    auto* typeCaption = new QLabel(QCoreApplication::translate("EntryDialogs", "Type"), dialog);
    auto* type = new QComboBox(dialog);
    type->setObjectName(QStringLiteral("Type"));
    type->setAccessibleName(typeCaption->text());
    typeCaption->setBuddy(type);
    for (const std::string_view label : {type_labels::CashIn, type_labels::CashOut})
        type->addItem(typeTitle(type_labels::text(label)), type_labels::text(label));
    const QString storedType = entry.type();
    if (type->findData(storedType) < 0)
        type->addItem(storedType, storedType);
    type->setCurrentIndex(type->findData(storedType));
    dialog->contentLayout()->addWidget(typeCaption);
    dialog->contentLayout()->addWidget(type);
    QLineEdit* amount = addField(dialog, QT_TRANSLATE_NOOP("EntryDialogs", "Amount"), "amount",
                                 amountText(entry.amount()));
    amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QLineEdit* notes = addField(dialog, QT_TRANSLATE_NOOP("EntryDialogs", "Notes"), "notes", entry.notes());
    QLineEdit* date = addField(dialog, QT_TRANSLATE_NOOP("EntryDialogs", "Date"), "date", entry.date());
    // The pickers beside the field; the field still takes a typed timestamp text.
    auto* pickDate = new QPushButton(QCoreApplication::translate("EntryDialogs", "Pick…"), dialog);
    pickDate->setObjectName(QStringLiteral("pickDate"));
    pickDate->setAutoDefault(false); // as the entry form's date button
    pickDate->setAccessibleName(QCoreApplication::translate("EntryDialogs", "Pick the date and time"));
    pickDate->setToolTip(pickDate->accessibleName());
    dialog->contentLayout()->addWidget(pickDate);
    QObject::connect(pickDate, &QPushButton::clicked, dialog, [dialog, date, &clock] {
        const std::optional<CivilMinute> typed = timestamp_text::read(date->text());
        const QDateTime initial = typed ? typed->toLocalDateTime() : clock.now();
        pickMoment(dialog, initial, [date](const QDateTime& moment) { date->setText(timestamp_text::write(moment)); });
    });

    QPushButton* cancel = dialog->addButton(QCoreApplication::translate("EntryDialogs", "Cancel"),
                                            ModalDialog::ButtonStyle::Flat);
    QPushButton* update = dialog->addButton(QCoreApplication::translate("EntryDialogs", "Update"),
                                            ModalDialog::ButtonStyle::Raised);
    dialog->setDefaultButton(update);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    QObject::connect(update, &QPushButton::clicked, dialog, [=, &state] {
        showOutcome(dialog, state.updateEntry(entry, type->currentData().toString(), amount->text(), notes->text(),
                                              date->text()));
    });
    dialog->open();
    return dialog;
}

ModalDialog* openDeleteWarning(QWidget* host)
{
    auto* dialog = new ModalDialog(host, QCoreApplication::translate("EntryDialogs", "Delete Transaction"));
    auto* text = new QLabel(
        QCoreApplication::translate("EntryDialogs", "Are you sure you want to delete this transaction?"), dialog);
    text->setWordWrap(true);
    dialog->contentLayout()->addWidget(text);
    QPushButton* cancel = dialog->addButton(QCoreApplication::translate("EntryDialogs", "Cancel"),
                                            ModalDialog::ButtonStyle::Flat);
    QPushButton* remove = dialog->addButton(QCoreApplication::translate("EntryDialogs", "Delete"),
                                            ModalDialog::ButtonStyle::Raised);
    remove->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 4px;"
                                         " padding: 6px 16px; }")
                              .arg(colors::shades().red.name(), colors::shades().onShade.name()));
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finish(false); });
    QObject::connect(remove, &QPushButton::clicked, dialog, [dialog] { dialog->finish(true); });
    dialog->open();
    return dialog;
}

ModalDialog* openProfileNameDialog(QWidget* host, const QString& title,
                                   std::function<ActionResult(const QString&)> create)
{
    auto* dialog = new ModalDialog(host, title);
    QLineEdit* name = addField(dialog, QT_TRANSLATE_NOOP("EntryDialogs", "Profile Name"), "name");
    QPushButton* cancel = dialog->addButton(QCoreApplication::translate("EntryDialogs", "Cancel"),
                                            ModalDialog::ButtonStyle::Flat);
    QPushButton* createButton = dialog->addButton(QCoreApplication::translate("EntryDialogs", "Create"),
                                                  ModalDialog::ButtonStyle::Raised);
    dialog->setDefaultButton(createButton);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    QObject::connect(createButton, &QPushButton::clicked, dialog,
                     [dialog, name, create = std::move(create)] { showOutcome(dialog, create(name->text())); });
    dialog->open();
    return dialog;
}

ModalDialog* openCreateProfileDialog(QWidget* host, CashBookHomeState& state)
{
    return openProfileNameDialog(host, QCoreApplication::translate("EntryDialogs", "Create Profile"),
                                 [&state](const QString& name) { return state.createProfile(name); });
}

} // namespace tilvex
