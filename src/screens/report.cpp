#include "report.h"

namespace tilvex {

ReportPage::ReportPage(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , _context(context)
{
}

} // namespace tilvex
