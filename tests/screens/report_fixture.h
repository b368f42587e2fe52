#pragma once

// The Reports page as its tests open it: in a window of its own over FakeEnvironment's seams.

#include "fakes.h"
#include "report.h"
#include "report_page_state.h"

#include <QSize>
#include <QTest>
#include <QWidget>

namespace tilvex::testing {

struct ReportFixture : FakeEnvironment {
    QWidget window;
    ReportPage* page = nullptr;

    // Opens the page at `size` and waits for its figures.
    ReportPage& open(QSize size = {520, 820})
    {
        page = new ReportPage(context, &window);
        window.resize(size);
        page->resize(size);
        window.show();
        settle();
        return *page;
    }
    // Waits until the figures the page asked for are in.
    void settle() const
    {
        auto* state = page->findChild<ReportPageState*>();
        QVERIFY(QTest::qWaitFor([state] { return !state->isReading(); }));
    }
};

} // namespace tilvex::testing
