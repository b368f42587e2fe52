#include "profile_selector.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace tilvex {

void showProfiles(QComboBox* selector, const RowList& profiles, std::optional<qint64> selected)
{
    const QSignalBlocker quiet(selector);
    const int id = profiles.column("id");
    const int name = profiles.column("name");
    bool same = selector->count() == profiles.size();
    for (int i = 0; same && i < selector->count(); ++i) {
        const RowView profile = profiles.view(i);
        same = selector->itemData(i).toLongLong() == profile.at(id).toInteger()
               && selector->itemText(i) == profile.at(name).toString();
    }
    if (!same) {
        selector->clear();
        for (const RowView profile : profiles)
            selector->addItem(profile.at(name).toString(), QVariant::fromValue(profile.at(id).toInteger()));
    }
    selector->setCurrentIndex(selected ? selector->findData(QVariant::fromValue(*selected)) : -1);
}

} // namespace tilvex
