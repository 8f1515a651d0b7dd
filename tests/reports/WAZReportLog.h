#pragma once

#include "support/Golden.h"

// A small log opened as the program's log, its QSOs shown in the Log Page
// Display, for the WAZ report tests: the error log in the test's folder, a
// manual clock on 2026-12-28 12:00 UTC, the display's filter link kept
// here, every yield run at once.
#include "awards/ProgressLog.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "platform/core/Clock.h"
#include "platform/forms/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace wazreports {

using Items = std::initializer_list<std::pair<const char*, const char*>>;

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
}

// A report's lines, without their CR LF ends.
inline QStringList reportLines(const QByteArray& text) {
    QStringList out = QString::fromUtf8(text).split(QStringLiteral("\r\n"));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// The file against its golden copy; a differing one is kept in the temporary
// folder as <name>.actual for a look.
inline void expectGolden(const QByteArray& actual, const QString& name) {
    testsupport::expectGolden(actual, QStringLiteral("reports"), name);
}

class WAZReportLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        Options::resetNeutralStore();
        platform::forms::TimeSlicedYield::setDefaultSliceMs(0);
        db = testsupport::makeProgressLog(dir.file(QStringLiteral("waz.mdb")), {{"291", "K"}});
        filterLink.displayFilterCaption = QStringLiteral("Filter: None");
    }
    void TearDown() override {
        CorvelModule::LogDisplayRecordset().close();
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
        platform::forms::TimeSlicedYield::setDefaultSliceMs(-1);
    }
    void add(Items items) { testsupport::addQSO(db, items); }
    void showLog() { CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs")); }
    // An item of the first QSO with the callsign, as stored.
    QString itemOf(const char* call, const char* item) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("Call"), QString::fromLatin1(call)));
        return rs.noMatch() ? QStringLiteral("<none>") : rs.value(QString::fromLatin1(item)).toString();
    }

    testsupport::TempDir dir;
    dao::Database db;
    LogDisplayFilterLink filterLink;
    ScopedLink<LogDisplayFilterLink> filterInstalled{filterLink};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    platform::ManualClock clock{QDateTime(QDate(2026, 12, 28), QTime(12, 0), Qt::UTC)};
    struct ClockInstall {
        explicit ClockInstall(platform::Clock* c) { platform::Clock::install(c); }
        ~ClockInstall() { platform::Clock::install(nullptr); }
    } clockInstalled{&clock};
};

} // namespace wazreports
