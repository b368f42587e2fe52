#pragma once

#include "app_context.h"

#include <QWidget>

namespace tilvex {

// The home screen: the ledger of the selected profile.
class CashBookHome : public QWidget {
    Q_OBJECT
public:
    explicit CashBookHome(AppContext& context, QWidget* parent = nullptr);

private:
    AppContext& _context;
};

} // namespace tilvex
