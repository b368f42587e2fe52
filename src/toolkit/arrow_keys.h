#pragma once

#include <QList>
#include <QObject>

class QWidget;

namespace tilvex {

// Up and Down move the focus along a column of rows, as Tab and Backtab do.
// It watches the widgets of `column` for as long as it lives; give it a parent
// that lives no longer than they do.
class ArrowKeys : public QObject {
    Q_OBJECT
public:
    ArrowKeys(QList<QWidget*> column, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> _column;
};

} // namespace tilvex
