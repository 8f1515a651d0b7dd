#pragma once

// The WAS report tests' log: the WAZ report tests' log with US QSOs made in
// one line, the operator "k9/W1aw", no myQTH and every report flag cleared
// after each test.
#include "WAZReportLog.h"

#include "awards/unconfirmed/AddUnconfirmed.h"
#include "reference/myqth/MyQTHModule.h"
#include "reports/LogReportAbort.h"
#include "reports/LogReportLink.h"
#include "support/ReportFrameSpy.h"
#include "reports/ReportFile.h"
#include "support/UrlCatcher.h"

namespace wasreports {

// Aborts the run when its bar reaches the given share.
class AbortingWASFrame final : public ReportFrameSpy {
public:
    void SetLogReportProgress(int permille) override {
        if (permille >= abortAt)
            CorvelModule::SetAbortLogReport();
    }
    int abortAt = 300;
};

class WASReportLogTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        Options::SetMyCallsign(QStringLiteral("k9/W1aw"));
        MyQTHModule::ClearCache();
    }
    void TearDown() override {
        WAZReportLogTest::TearDown();
        CorvelModule::SetReportAppendFlag(false);
        CorvelModule::ResetAddUnconfirmedState();
        MyQTHModule::ClearCache();
    }
    // A US QSO with the state and further items (an empty one stays Null).
    void us(const char* call, const char* state, const char* band, const char* mode, const char* begin,
            wazreports::Items more = {}) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), QString::fromLatin1(call));
        rs.setValue(QStringLiteral("DXCCID"), QStringLiteral("291"));
        rs.setValue(QStringLiteral("State"), QString::fromLatin1(state));
        rs.setValue(QStringLiteral("Band"), QString::fromLatin1(band));
        rs.setValue(QStringLiteral("Mode"), QString::fromLatin1(mode));
        if (*begin)
            rs.setValue(QStringLiteral("QSO_Begin"), QString::fromLatin1(begin));
        for (const auto& [name, value] : more)
            if (*value)
                rs.setValue(QString::fromLatin1(name), QString::fromLatin1(value));
        rs.update();
    }

    UrlCatcher desktop;
};

} // namespace wasreports
