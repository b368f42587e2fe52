#pragma once

#include "app_context.h"
#include "save_file_dialog.h"

#include <QObject>

class QAction;

namespace tilvex {

class CashBookApp;
class StatementDialog;

// Carries out the window's "Print Statement…": the dialog "Statement" over the
// window, for the home page's profile and period. Belongs to the window.
class StatementOpener : public QObject {
    Q_OBJECT
public:
    StatementOpener(CashBookApp& window, AppContext& context, QAction* command);

    // Where "Save as PDF…" asks for the file: the system's dialog unless
    // another is set here (`picker` must outlive the opener).
    void setFilePicker(SaveFilePicker& picker) { _picker = &picker; }
    StatementDialog* open();

private:
    CashBookApp& _window;
    AppContext& _context;
    SaveFileDialog _systemPicker;
    SaveFilePicker* _picker = &_systemPicker;
};

} // namespace tilvex
