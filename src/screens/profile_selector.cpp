/*
 * Fills a combo box with profile rows while all its signals are blocked, so neither the rebuild
 * nor the new index is reported to listeners.
 */
#include "profile_selector.h"

#include "entry.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace tilvex {

void showProfiles(QComboBox* selector, const RowList& rows, std::optional<qint64> selected)
{
    const QSignalBlocker quiet(selector);
    const QList<Profile> profiles = Profile::listOf(rows);
    // The items are compared one by one, and an unchanged list keeps its existing items.
    bool same = selector->count() == profiles.size();
    for (int i = 0; same && i < selector->count(); ++i)
        same = selector->itemData(i).toLongLong() == profiles[i].id && selector->itemText(i) == profiles[i].name;
    if (!same) {
        selector->clear();
        for (const Profile& profile : profiles)
            selector->addItem(profile.name, QVariant::fromValue(profile.id));
    }
    // findData gives -1 for an id that no item holds, and that clears the choice.
    selector->setCurrentIndex(selected ? selector->findData(QVariant::fromValue(*selected)) : -1);
}

} // namespace tilvex
