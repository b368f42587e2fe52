#pragma once

#include "app_context.h"

#include <QWidget>

namespace tilvex {

// The report screen: a day's cash flow and the largest entries of a profile.
class ReportPage : public QWidget {
    Q_OBJECT
public:
    explicit ReportPage(AppContext& context, QWidget* parent = nullptr);

private:
    AppContext& _context;
};

} // namespace tilvex
