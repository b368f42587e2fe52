#include "cash_book_home.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tilvex {

CashBookHome::CashBookHome(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , _context(context)
{
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Tilvex"), this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addStretch(1);
}

} // namespace tilvex
