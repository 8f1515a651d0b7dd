#pragma once

// A Club Log test over a real log (the LoTW synchronisation tests' log and
// neutral links) with the fake Club Log.
#include "online/clublog/ClubLogFixture.h"

#include "online/lotwsync/LoTWSyncLog.h"
#include "reports/LogReportAbort.h"

#include <QRegularExpression>

namespace clublogtest {

// The reply Club Log gives to an upload file it accepts.
inline const QByteArray kAccepted = "ClubLogUpload.ADI: 3 QSOs processed";

class ClubLogLogTest : public lotwsynctest::LoTWSyncLogTest, public ClubLogAccount {
protected:
    void SetUp() override {
        lotwsynctest::LoTWSyncLogTest::SetUp();
        ClubLogAccount::setUp();
        fake.answer(s("/putlogs.php"), kAccepted);
        CorvelModule::ClearAbortLogReport();
    }
    void TearDown() override {
        ClubLogAccount::tearDown();
        CorvelModule::ClearAbortLogReport();
        lotwsynctest::LoTWSyncLogTest::TearDown();
    }

    // A QSO of the station on 20 m CW, a minute after the last.
    void add(const char* call, const char* sent = "", const char* station = "K1ABC", const char* received = "") {
        const QString begin = platform::ole::isoDateTime(platform::ole::fromParts(2024, 2, 1, 10, 0, 0) + minutes++ / 1440.0);
        const QByteArray beginText = begin.toLatin1();
        addQSO({{Item::Call, call},
                {Item::STATION_CALLSIGN, station},
                {Item::Band, "20m"},
                {Item::Mode, "CW"},
                {Item::QSO_Begin, beginText.constData()},
                {Item::APP_Varnoke_ClubLog, sent},
                {Item::APP_Varnoke_ClubLog_QSL_Rcvd, received}});
    }
    // The upload files Club Log received: the file part of each request.
    QList<QByteArray> files() const {
        QList<QByteArray> out;
        for (const FakeClubLog::Request& r : fake.requests(s("/putlogs.php"))) {
            const QByteArray head = "name=\"file\"; filename=\"ClubLogUpload.ADI\"\r\nContent-Type: application/octet-stream\r\n\r\n";
            const qsizetype from = r.body.indexOf(head) + head.size();
            out << r.body.mid(from, r.body.indexOf("\r\n--", from) - from);
        }
        return out;
    }
    // The calls of an upload file, in order.
    static QStringList callsOf(const QByteArray& file) {
        QStringList calls;
        static const QRegularExpression call(s("<CALL:\\d+>(\\S+) "));
        for (const QRegularExpressionMatch& m : call.globalMatch(QString::fromLatin1(file)))
            calls << m.captured(1);
        return calls;
    }
    QString sentMark(const char* call) { return item(call, Item::APP_Varnoke_ClubLog); }

    int minutes = 0;
};

} // namespace clublogtest
