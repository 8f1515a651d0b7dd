// The Add Needed results: fixed columns under a heading, shown from the
// second award of a run, hidden by the operator's close.
#include "awards/unconfirmed/AddUnconfirmedResults.h"

#include "common/Options.h"
#include "common/WindowPlacement.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(AddUnconfirmedResults, LinesInFixedColumnsShownFromTheSecond) {
    AddUnconfirmedResults& w = addUnconfirmedResults();
    w.hide();
    w.Initialize();
    w.ReportQSLs(QStringLiteral("DXCC"), 12);
    EXPECT_FALSE(w.visible());
    w.ReportQSLs(QStringLiteral("WAZ"), 0);
    EXPECT_TRUE(w.visible());
    EXPECT_TRUE(w.topmost());
    const QString heading = QStringLiteral("Award") + QString(23, QLatin1Char(' ')) + QStringLiteral("  QSLs Added");
    const QString dxcc = QStringLiteral("DXCC") + QString(24, QLatin1Char(' ')) + QString(10, QLatin1Char(' ')) +
                         QStringLiteral("12");
    const QString waz = QStringLiteral("WAZ") + QString(25, QLatin1Char(' ')) + QString(11, QLatin1Char(' ')) +
                        QStringLiteral("0");
    EXPECT_EQ(w.Report.text(), heading + QStringLiteral("\n\n") + dxcc + QLatin1Char('\n') + waz);
    // A name past 28 columns is refused: no line, no count.
    w.ReportQSLs(QString(29, QLatin1Char('X')), 1);
    EXPECT_EQ(w.LineCount, 2);
    // The operator's close hides it, letting the events waiting run; a new
    // run starts over.
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    EXPECT_FALSE(w.unload(0));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(w.visible());
    w.Initialize();
    EXPECT_EQ(w.Report.text(), heading + QLatin1Char('\n'));
    w.unload(1);
}

TEST(AddUnconfirmedResults, TheCaptureWindowStaysAboveWhenItIsAlwaysOnTop) {
    platform::forms::Form capture(QStringLiteral("Capture"));
    capture.show();
    Common::MakeNormalZOrder(capture);
    AddUnconfirmedResults& w = addUnconfirmedResults();
    w.Initialize();
    w.ReportQSLs(QStringLiteral("DXCC"), 1);
    w.ReportQSLs(QStringLiteral("WAZ"), 1);
    EXPECT_FALSE(capture.topmost());
    Options::SetCaptureOnTopCheck(true);
    w.ReportQSLs(QStringLiteral("WAS"), 1);
    EXPECT_TRUE(capture.topmost());
    Options::resetNeutralStore();
    w.unload(1);
    capture.unload(1);
}

} // namespace
