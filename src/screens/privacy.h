#pragma once

#include <QWidget>

namespace tilvex {

// The privacy policy as fixed text. Read-only.
class PrivacyPage : public QWidget {
    Q_OBJECT
public:
    explicit PrivacyPage(QWidget* parent = nullptr);
};

} // namespace tilvex
