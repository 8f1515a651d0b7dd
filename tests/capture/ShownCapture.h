#pragma once

// The Capture window loaded, shown, active and tall enough for every row, as
// the keyboard and item tests want it.
#include "capture/Capture.h"
#include "common/Settings.h"
#include "logdb/qso/QSOEditState.h"

#include <QTest>
#include <gtest/gtest.h>

inline void ShowCaptureWithEveryRow() {
    // Every row fits: no row choice of an earlier test is kept.
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("CaptureConfiguration"),
                        QStringLiteral("CaptureRowEnable"), QStringLiteral("False"));
    Capture& c = capture();
    c.load();
    c.show();
    c.setHeight(c.NonClientHeight + 120 + 360 * 18 + 345);
    // The first layout at that height: every row fits.
    CorvelModule::SetSetupLoaded(true);
    c.Form_Resize();
    c.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.window()));
}
