#pragma once

// The main window started on a new log with the shown Capture window, and the
// operator's typing into its items.
#include "QSORecordFixture.h"

#include "capture/Capture.h"
#include "capture/layout/CaptureSetup.h"

#include <QLineEdit>
#include <QTest>

class CaptureRoadTest : public QSORecordTest {
protected:
    // The Capture window shown, active, tall enough for every row.
    Capture& showCapture(CorvelMain& main) {
        main.ShowCaptureWindow();
        Capture& c = capture();
        c.setHeight(c.NonClientHeight + 120 + 360 * 18 + 345);
        CaptureSetup& layout = captureSetup();
        for (int row = 2; row <= 18; ++row)
            layout.CaptureRowEnable[row].setValue(1);
        c.Form_Resize();
        c.window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(c.window()));
        return c;
    }
    static QLineEdit* line(platform::forms::TextBox& box) { return box.lineEdit(); }
    // The operator's double-click: a click, then the second press.
    static void doubleClick(platform::forms::Control& control, Qt::KeyboardModifiers keys) {
        QWidget* w = control.widget();
        QTest::mouseClick(w, Qt::LeftButton, keys, w->rect().center());
        QTest::mouseDClick(w, Qt::LeftButton, keys, w->rect().center());
    }
    // The operator types a callsign and tabs on to RST sent.
    static void typeCallsign(Capture& c, const QString& call) {
        c.Callsign.setFocus();
        QTest::keyClicks(line(c.Callsign), call);
        QTest::keyClick(line(c.Callsign), Qt::Key_Tab);
    }
    static void typeFrequencyAndMode(Capture& c, const QString& mhz, const QString& mode) {
        c.Frequency.setFocus();
        QTest::keyClicks(line(c.Frequency), mhz);
        for (int i = 0; i < c.Mode.listCount(); ++i)
            if (c.Mode.list(i) == mode)
                c.Mode.setListIndex(i);
    }
};

