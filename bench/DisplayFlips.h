#pragma once

// The display options an operator flips while the Log Page Display shows an
// open log, each clicked or typed on the configuration window as the
// operator does, the median time of 9 flips with the events each posts run;
// and a watch on the display's recordset, which such a format change must
// neither reopen nor requery.
#include "config/setup/CorvelSetup.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "platform/dao/RecordsetListener.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace displayflips {

// The median time of 9 flips of a display option, each with the events it
// posts run.
inline double medianFlipMs(const std::function<void(int)>& flip, int flips = 9) {
    std::vector<double> times;
    for (int i = 0; i < flips; ++i) {
        QElapsedTimer t;
        t.start();
        flip(i);
        QCoreApplication::processEvents();
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The Log Page Display page's frequency or power decimals typed (4 and 3 in
// turn, 1 and 0 for the power), the Start-up page's seconds box and the
// Contest panel's box clicked.
inline void typeFrequencyDecimals(int i) {
    CorvelSetup& setup = corvelSetup();
    setup.FreqDecimals.setText(i % 2 == 0 ? QStringLiteral("4") : QStringLiteral("3"));
    int key = i % 2 == 0 ? '4' : '3';
    setup.FreqDecimals.onKeyUp(key, 0);
}
inline void typePowerDecimals(int i) {
    CorvelSetup& setup = corvelSetup();
    setup.PowerDecimals.setText(i % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    int key = i % 2 == 0 ? '1' : '0';
    setup.PowerDecimals.onKeyUp(key, 0);
}
inline void clickSeconds(int) {
    CorvelSetup& setup = corvelSetup();
    setup.DisplaySecondsCheckbox.setValue(setup.DisplaySecondsCheckbox.value() == 1 ? 0 : 1);
}
inline void clickContestPanel(int) {
    CorvelSetup& setup = corvelSetup();
    setup.LogFrameVisible[4].setValue(setup.LogFrameVisible[4].value() == 1 ? 0 : 1);
}

// Counts what happens to the rows of the display's recordset while it is
// alive: a requery or a re-sort (rows reset), a close, and whether another
// recordset was bound in its place.
class RecordsetWatch final : public dao::RecordsetListener {
public:
    RecordsetWatch() : bound_(logPageDisplay().LogPosition.recordset()) {
        logPageDisplay().LogPosition.addListener(this);
    }
    ~RecordsetWatch() override { logPageDisplay().LogPosition.removeListener(this); }
    RecordsetWatch(const RecordsetWatch&) = delete;
    RecordsetWatch& operator=(const RecordsetWatch&) = delete;

    void rowsReset(dao::Recordset&) override { ++resets_; }
    void closed(dao::Recordset&) override { ++closes_; }

    // Requeries, re-sorts, closes and rebinds seen.
    int changes() const { return resets_ + closes_ + (logPageDisplay().LogPosition.recordset() == bound_ ? 0 : 1); }

private:
    dao::Recordset bound_;
    int resets_ = 0;
    int closes_ = 0;
};

} // namespace displayflips
