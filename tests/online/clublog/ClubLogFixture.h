#pragma once

// A test of the Club Log client: options as plain values, the fake Club Log
// named by Services\ClubLogBaseURL, its application key set, the account
// entered, short waits and debug logging on.
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/ServiceAddresses.h"
#include "common/Settings.h"
#include "logdb/qso/QSORecord.h"
#include "online/OnlineModules.h"
#include "online/RequestChannel.h"
#include "online/clublog/ClubLogClient.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/net/InetControl.h"
#include "support/FakeClubLog.h"
#include "support/TempDir.h"

#include <QFile>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "online/lotwsync/QStringPrint.h"
#include "platform/core/OleDate.h"

namespace clublogtest {

inline QString s(const char* text) { return QString::fromUtf8(text); }

// The fake Club Log, its address and application key in the settings, the
// account entered, short waits; everything back as it was at the end.
struct ClubLogAccount {
    void setUp() {
        ResetRealtimeUploadState();
        ClubLogModule::InstallClubLogUploader();
        setService("ClubLogBaseURL", fake.baseURL());
        setService("ClubLogAPIKey", FakeClubLog::kApplicationKey);
        Options::SetClubLogEmailAddress(s(" op+log@example.org "));
        Options::SetClubLogPassword(s("pa ss&w=rd+"));
        Options::SetClubLogCallsign(s("K1ABC"));
        fake.answer(s("/realtime.php"), FakeClubLog::kOK);
        Online::RequestChannel::Timing quick;
        quick.startMs = quick.connectingMs = quick.transferMs = 2000;
        quick.retries = 1;
        quick.passMs = 1;
        ClubLogModule::ClubLogChannel().SetTiming(quick);
    }
    void tearDown() {
        ClubLogModule::StopClubLogTransfers();
        ClubLogModule::ClubLogChannel().SetTiming(ClubLogModule::ChannelTiming());
        setService("ClubLogBaseURL", QString());
        setService("ClubLogAPIKey", QString());
        Common::ResetServiceAddressNotices();
        ResetRealtimeUploadState();
    }
    static void setService(const char* key, const QString& value) {
        Common::SaveSetting(s("Varnoke"), s("Services"), QLatin1String(key), value);
    }
    // The text the message window shows ("" when it was not shown since the
    // last call); title gets its title.
    QString message() {
        Message& window = Message::instance();
        const QString text = window.visible() ? window.Display.text().trimmed() : QString();
        title = window.visible() ? window.caption() : QString();
        window.hide();
        return text;
    }
    // A form body's field, decoded.
    static QString field(const QByteArray& body, const char* name) {
        return QUrlQuery(QString::fromLatin1(body)).queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
    }

    FakeClubLog fake;
    QString title;
};

class ClubLogTest : public ::testing::Test, public ClubLogAccount {
protected:
    void SetUp() override {
        Options::resetNeutralStore();
        ClubLogAccount::setUp();
        Common::Initialize(dir.file(s("ErrorLog.txt")));
        Common::SetDebug(true);
    }
    void TearDown() override {
        Common::SetDebug(false);
        ClubLogAccount::tearDown();
        Options::resetNeutralStore();
        platform::forms::destroyDefaultInstances();
    }
    static QString errorLog() {
        QFile file(Common::ErrorLogPathname());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    testsupport::TempDir dir;
};

// A QSO of the station K1ABC with W1AW on 20 m CW.
inline QSORecord stationQSO(const char* call = "W1AW") {
    QSORecord qso;
    qso[Item::Call] = s(call);
    qso[Item::STATION_CALLSIGN] = s("K1ABC");
    qso[Item::Band] = s("20m");
    qso[Item::Mode] = s("CW");
    qso[Item::QSO_Begin] = s("2024-02-01 14:03:07");
    return qso;
}

} // namespace clublogtest
