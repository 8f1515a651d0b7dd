// The DXCC credit download run from its driver against a fake LoTW award
// account: the requests, the credit folder, the download report, the
// failures the site answers with, and the password kept to the requests.
#include "awards/window/AwardProgressDisplays.h"
#include "awards/AwardsLinks.h"
#include "awards/credits/DXCCCreditDownload.h"
#include "awards/credits/DXCCCreditUI.h"
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/LocaleInfo.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/ServiceAddresses.h"
#include "common/Settings.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/NewLog.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/ProgressTables.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/schema/LogTables.h"
#include "platform/core/Clock.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "reports/LogReportAbort.h"
#include "reports/LogReportLink.h"
#include "support/ReportFrameSpy.h"
#include "reports/credits/DXCCCreditReports.h"
#include "support/DialogScript.h"
#include "support/FakeLotwAccount.h"
#include "support/TempDir.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using CorvelModule::DXCCCreditFoldername;

QString dlS(const char* text) { return QString::fromUtf8(text); }
std::string dlStd(const QString& text) { return text.toStdString(); }

// The report frame's stand-in: it presses Abort once a caption it waits for
// is shown.
class DlFrame : public ReportFrameSpy {
public:
    void ShowReportProgress(const QString& caption, const QString& toolTip) override {
        ReportFrameSpy::ShowReportProgress(caption, toolTip);
        captions << caption;
        if (!abortOn.isEmpty() && caption.contains(abortOn))
            CorvelModule::SetAbortLogReport();
    }
    QString abortOn;
    QStringList captions;
};

class DXCCCreditDownloadReport : public ::testing::Test {
protected:
    void SetUp() override {
        InstallAwardsLinks();
        Options::installStore(nullptr);
        Options::resetNeutralStore();
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        Common::Initialize(dir.file(dlS("ErrorLog.txt")));
        Common::SetDebug(true);
        CorvelModule::InitializeQSOTableDefinitions();
        CorvelModule::InitializeQTHTableDefinitions();
        CorvelModule::InitializeSettingsTableDefinitions();
        ProgressTableDefinitions::Initialize();
        platform::forms::TimeSlicedYield::setDefaultSliceMs(0);
        const QString path = dir.file(dlS("Log.mdb"));
        ASSERT_TRUE(CorvelModule::CreateLog(path));
        db = dao::Engine::instance().openDatabase(path);
        CorvelModule::SetLogPathname(path);
        CorvelModule::SetLogDatabase(db);
        if (!db.hasTable(dlS("DXCCCredit")))
            CorvelModule::CreateDXCCCreditTable(db);
        CorvelModule::SettingsRecordset() = db.openRecordset(dlS("Settings"));
        CorvelModule::InitializeLogSetting(dlS("LastDXCCCreditDownload"), dlS("never"));
        CorvelModule::SetLogOpen(true);
        CorvelModule::InitializeDXCCCredit(path);

        Common::SaveSetting(dlS("Varnoke"), dlS("Services"), dlS("LoTWBaseURL"), lotw.baseURL());
        Options::SetLotWName(dlS(" ") + FakeLotwAccount::kLogin + dlS(" "));
        Options::SetLotWPassword(FakeLotwAccount::kPassword);
        Options::SetDXCCAccount(FakeLotwAccount::kAccount);
        Options::SetMyCallsign(dlS("W1TST/P"));
        QDir().mkpath(DXCCCreditFoldername());
        for (const char* stale : {"DXCC-OLD.htm", "Credit-9C.htm", "notes.txt"})
            write(DXCCCreditFoldername() + QLatin1Char('/') + QLatin1String(stale), "old");
        QDir(CorvelModule::ReportFolderName()).removeRecursively();
    }
    void TearDown() override {
        Common::SetDebug(false);
        Common::ResetServiceAddressNotices();
        Common::SaveSetting(dlS("Varnoke"), dlS("Services"), dlS("LoTWBaseURL"), QString());
        CorvelModule::CloseDXCCCreditRecordset();
        CorvelModule::CloseQuietly(CorvelModule::SettingsRecordset());
        CorvelModule::SetLogOpen(false);
        CorvelModule::CloseLogDatabase();
        db = dao::Database();
        QDir(DXCCCreditFoldername()).removeRecursively();
        platform::forms::TimeSlicedYield::setDefaultSliceMs(-1);
        platform::forms::destroyDefaultInstances();
        Options::resetNeutralStore();
    }

    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QString read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The report of a run that started today (UTC).
    static QString reportPath() {
        return CorvelModule::ReportFolderName() + dlS("/W1TST-P DXCC Credit Download Report") +
               platform::Clock::current().nowUtc().toString(dlS("yyyy-MM-dd")) + dlS(".txt");
    }
    static QStringList reportLines() {
        QString text = read(reportPath());
        if (text.endsWith(dlS("\r\n")))
            text.chop(2);
        return text.split(dlS("\r\n"));
    }
    static QString lastDownload() { return CorvelModule::GetLogSetting(dlS("LastDXCCCreditDownload")); }
    // The message window's text ("" while hidden).
    static QString message() {
        Message& window = Message::instance();
        return window.visible() ? window.Display.text().trimmed() : QString();
    }
    // A query value of a request as the site reads it ("+" a blank).
    static QString value(const FakeLotwAccount::Request& r, const char* key) {
        QString query = QString::fromLatin1(r.target.mid(r.target.indexOf('?') + 1));
        query.replace(QLatin1Char('+'), QLatin1Char(' '));
        return QUrlQuery(query).queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
    }
    QStringList detailRequests() const {
        QStringList out;
        for (const auto& r : lotw.service().requests())
            if (r.path != u"/lotwuser/accountcredits")
                out << r.path.mid(10) + QLatin1Char(' ') + value(r, r.path.endsWith(u"carddetail") ? "card" : "qso");
        return out;
    }
    // The texts where the password must not be: the report, the debug and
    // error log, the addresses handed to the desktop, the messages.
    void expectPasswordNowhereButInRequests() {
        const QString plain = FakeLotwAccount::kPassword;
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(plain));
        QStringList places{read(reportPath()), read(Common::ErrorLogPathname()), message()};
        for (const QUrl& url : catcher.urls)
            places << url.toString();
        for (const auto& call : dialogs.calls())
            places << call.text;
        for (const QString& place : places) {
            EXPECT_FALSE(place.contains(dlS("s3cr"))) << dlStd(place.left(300));
            EXPECT_FALSE(place.contains(encoded));
        }
        EXPECT_TRUE(read(Common::ErrorLogPathname()).contains(dlS("password=********")));
    }

    testsupport::TempDir dir;
    dao::Database db;
    FakeLotwAccount lotw;
    UrlCatcher catcher;
    testsupport::DialogScript dialogs;
    DlFrame frame;
    ScopedLink<LogReportLink> frameLink{frame};
};

TEST_F(DXCCCreditDownloadReport, AFullRunReadsBothViewsOfEveryAwardThenEachCreditOnce) {
    // Two stored credits the account no longer shows.
    dao::Recordset stored = db.openRecordset(dlS("DXCCCredit"));
    for (const char* number : {"77C", "78L"}) {
        stored.addNew();
        stored.setValue(dlS("Call"), dlS("VP8ZZ"));
        stored.setValue(dlS("ARRLQSONumber"), QString::fromLatin1(number));
        stored.update();
    }
    stored.close();

    CorvelModule::RunDXCCCreditDownload();

    // 2 x 17 award pages, the pending view first, each with the whole query.
    const auto pages = lotw.requests(dlS("/lotwuser/accountcredits"));
    ASSERT_EQ(pages.size(), 34);
    for (int i = 0; i < 34; ++i) {
        const auto& r = pages[i];
        EXPECT_EQ(dlStd(value(r, "aw_id")), dlStd(FakeLotwAccount::awardIds()[i % 17]));
        EXPECT_EQ(dlStd(value(r, "ac_view")), i < 17 ? "pend" : "allc");
        EXPECT_EQ(dlStd(value(r, "password")), dlStd(FakeLotwAccount::kPassword)) << "encoded so the site reads it back";
        EXPECT_EQ(dlStd(value(r, "login")), dlStd(FakeLotwAccount::kLogin)) << "trimmed";
        EXPECT_EQ(dlStd(value(r, "ac_acct")), "40001") << "an account above 16 bits kept";
    }
    EXPECT_TRUE(pages[0].target.startsWith("/lotwuser/accountcredits?awg_id=DXCC&login=W1TST&password="));
    EXPECT_TRUE(pages[0].target.endsWith("&ac_acct=40001&ac_view=pend&aw_id=DXCC-M&ac_order=1"));

    // The pending card first (pass 1), then the credits of pass 2 in page
    // order, each once; the pending QSO never; the links that are no
    // numbers never.
    EXPECT_EQ(detailRequests(), (QStringList{dlS("carddetail 1003"), dlS("carddetail 1001"), dlS("carddetail 1002"),
                                             dlS("qsodetail 2001"), dlS("qsodetail 2002")}));
    const auto first = lotw.requests(dlS("/lotwuser/carddetail")).value(0);
    EXPECT_TRUE(first.target.startsWith("/lotwuser/carddetail?login=W1TST&password="));
    EXPECT_TRUE(first.target.endsWith("&card=1003"));

    // The folder holds this run's pages only; what is not a page file stays.
    QStringList files = QDir(DXCCCreditFoldername()).entryList(QDir::Files);
    files.sort();
    QStringList expected{dlS("notes.txt")};
    for (const QString& id : FakeLotwAccount::awardIds())
        expected << id + dlS(".htm");
    for (const char* key : {"1001C", "1002C", "1003C", "2001L", "2002L"})
        expected << dlS("Credit-") + QLatin1String(key) + dlS(".htm");
    expected.sort();
    EXPECT_EQ(files, expected);

    // The report: head, notes, summary; opened for the operator.
    const QStringList lines = reportLines();
    ASSERT_GE(lines.size(), 26);
    EXPECT_TRUE(QRegularExpression(dlS("^DXCC Credit Download Results, \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d Z$"))
                    .match(lines[0])
                    .hasMatch())
        << dlStd(lines[0]);
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], QString());
    EXPECT_TRUE(lines.contains(dlS("Error: unable to collect card# ../x for DXCC-M")));
    EXPECT_TRUE(lines.contains(dlS("Error: unable to collect card# 12&a=b for DXCC-M")));
    const QStringList summary = lines.mid(lines.size() - 23);
    EXPECT_EQ(summary[7], dlS("Downloaded Card Credits").leftJustified(61) + dlS("     3"));
    EXPECT_EQ(summary[8], dlS("Downloaded LotW credits").leftJustified(61) + dlS("     2"));
    EXPECT_EQ(summary[9], dlS("Total downloaded Credits").leftJustified(71) + dlS("     5"));
    EXPECT_EQ(summary[5], dlS("Existing Credits").leftJustified(71) + dlS("     2"));
    EXPECT_TRUE(db.hasRows(dlS("DXCCCredit"), dlS("ARRLQSONumber='77C'"))) << "the download deletes no credit";
    EXPECT_EQ(catcher.paths(), QStringList{reportPath()});

    EXPECT_EQ(lastDownload(), platform::Clock::current().nowUtc().toString(dlS("yyyy-MM-dd")));
    EXPECT_FALSE(frame.reportProgressShown) << "the frame is hidden at the end";
    expectPasswordNowhereButInRequests();
}

TEST_F(DXCCCreditDownloadReport, PagesNotFoundAreTriedFiveTimes) {
    // Two misses, then the page: the run goes on.
    lotw.script({FakeLotwAccount::notFound(), FakeLotwAccount::notFound()},
                FakeLotwAccount::on(dlS("/lotwuser/accountcredits"), dlS("aw_id"), dlS("DXCC-40")));
    // Five misses on a credit: that credit is an error, the run goes on.
    lotw.script(QList<FakeLotwAccount::Reply>(5, FakeLotwAccount::notFound()),
                FakeLotwAccount::on(dlS("/lotwuser/carddetail"), dlS("card"), dlS("1001")));
    CorvelModule::RunDXCCCreditDownload();

    int dxcc40 = 0;
    for (const auto& r : lotw.requests(dlS("/lotwuser/accountcredits")))
        dxcc40 += value(r, "aw_id") == u"DXCC-40";
    EXPECT_EQ(dxcc40, 2 + 2);
    EXPECT_EQ(detailRequests().count(dlS("carddetail 1001")), 5);
    EXPECT_EQ(detailRequests().size(), 5 + 4);
    EXPECT_TRUE(reportLines().contains(dlS("Error: unable to obtain details for DXCC credit# 1001C: resource not found")));
    EXPECT_EQ(catcher.paths(), QStringList{reportPath()});
    EXPECT_NE(lastDownload(), dlS("never"));
}

// A run that the site ends: the operator told, nothing downloaded after,
// no report opened, the date of the last download kept.
TEST_F(DXCCCreditDownloadReport, TheSiteEndsTheRun) {
    const QString shortNotice = dlS("Unable to download DXCC Credits; see the error message displayed in your web browser");
    const struct Case {
        const char* name;
        FakeLotwAccount::Reply reply;
        int replies;
        const char* path;
        const char* key;
        const char* value;
        const char* box;      // the message box, "" for none
        bool nonModal;        // the site's error page shown and the notice
        int awardPages;       // requested in all
        bool stopped = false; // the site does not answer at all
    } cases[] = {
        {"maintenance on an award page", FakeLotwAccount::maintenancePage(), 1, "/lotwuser/accountcredits", "aw_id",
         "DXCC-CW", "The ARRL web site is offline for maintenance", false, 17},
        {"maintenance on a detail page", FakeLotwAccount::maintenancePage(), 1, "/lotwuser/carddetail", "", "",
         "The ARRL web site is offline for maintenance", false, 34},
        {"rejection on an award page", FakeLotwAccount::rejectionPage(), 1, "/lotwuser/accountcredits", "aw_id",
         "DXCC-M", "The specified LoTW username/password combination has been rejected", false, 17},
        {"500 on an award page", FakeLotwAccount::serverError(), 1, "/lotwuser/accountcredits", "aw_id", "DXCC-PH",
         "", true, 3},
        {"five 404s on an award page", FakeLotwAccount::notFound(), 5, "/lotwuser/accountcredits", "aw_id", "DXCC-M",
         "*cannot download", false, 5},
        {"the site down", FakeLotwAccount::notFound(), 0, "", "", "", "*cannot download", false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeLotwAccount fresh;
        Common::SaveSetting(dlS("Varnoke"), dlS("Services"), dlS("LoTWBaseURL"), fresh.baseURL());
        fresh.script(QList<FakeLotwAccount::Reply>(c.replies, c.reply),
                     FakeLotwAccount::on(QLatin1String(c.path), QLatin1String(c.key), QLatin1String(c.value)));
        if (c.stopped)
            fresh.stop();
        catcher.urls.clear();
        Message::instance().hide();
        const QString box = QLatin1String(c.box);
        if (!box.isEmpty())
            dialogs.answerMsgBox(platform::vbOK);
        const int boxesBefore = static_cast<int>(dialogs.calls().size());

        CorvelModule::RunDXCCCreditDownload();

        EXPECT_EQ(fresh.attempts(dlS("/lotwuser/accountcredits")), c.awardPages);
        if (box.isEmpty()) {
            EXPECT_EQ(static_cast<int>(dialogs.calls().size()), boxesBefore);
        } else {
            ASSERT_EQ(static_cast<int>(dialogs.calls().size()), boxesBefore + 1);
            const auto& shown = dialogs.calls().back();
            if (box.startsWith(u'*')) {
                EXPECT_TRUE(shown.text.startsWith(dlS("Varnoke cannot download ") + fresh.baseURL() +
                                                  dlS("/lotwuser/accountcredits?awg_id=DXCC&login=W1TST&password=********&")))
                    << dlStd(shown.text);
                EXPECT_TRUE(shown.text.endsWith(dlS(" - operation aborted")));
            }
            else
                EXPECT_EQ(dlStd(shown.text), dlStd(box));
            EXPECT_EQ(dlStd(shown.title), "Download DXCC Award Credit");
        }
        if (c.nonModal) {
            EXPECT_EQ(dlStd(message()), dlStd(shortNotice));
            // The local copy of the site's page, never its address.
            ASSERT_EQ(catcher.urls.size(), 1);
            EXPECT_TRUE(catcher.urls[0].isLocalFile());
            EXPECT_TRUE(read(catcher.urls[0].toLocalFile()).contains(dlS("Internal Server Error")));
        } else {
            EXPECT_TRUE(catcher.urls.isEmpty()) << "no report opened";
        }
        EXPECT_EQ(lastDownload(), dlS("never"));
        EXPECT_FALSE(frame.reportProgressShown);
        expectPasswordNowhereButInRequests();
    }
}

TEST_F(DXCCCreditDownloadReport, AFailedCreditIsAnErrorAndTheRunGoesOn) {
    lotw.script({FakeLotwAccount::serverError()}, FakeLotwAccount::on(dlS("/lotwuser/qsodetail"), dlS("qso"), dlS("2001")));
    CorvelModule::RunDXCCCreditDownload();

    EXPECT_EQ(detailRequests().size(), 5);
    EXPECT_TRUE(reportLines().contains(dlS("Error: unable to obtain details for DXCC credit# 2001L: download failure")));
    EXPECT_EQ(dlStd(message()), "Error: unable to obtain details for DXCC credit# 2001L; see the error message "
                                "displayed in your web browser");
    // The site's page from its local copy, then the report.
    ASSERT_EQ(catcher.paths().size(), 2);
    EXPECT_EQ(catcher.paths()[0], DXCCCreditFoldername() + dlS("/Credit-2001L.htm"));
    EXPECT_EQ(catcher.paths()[1], reportPath());
    expectPasswordNowhereButInRequests();
}

TEST_F(DXCCCreditDownloadReport, AbortInTheDetailPhaseStillEndsTheRunInFull) {
    frame.abortOn = dlS("Downloading DXCC Credit (card) from");
    CorvelModule::RunDXCCCreditDownload();

    EXPECT_EQ(detailRequests(), QStringList{dlS("carddetail 1003")}) << "the credit under way finishes";
    const QStringList lines = reportLines();
    EXPECT_TRUE(lines.contains(dlS("Operation aborted before completion")));
    const QStringList summary = lines.mid(lines.size() - 23);
    EXPECT_EQ(summary[7], dlS("Downloaded Card Credits").leftJustified(61) + dlS("     1"));
    EXPECT_EQ(summary[8], dlS("Downloaded LotW credits").leftJustified(61) + dlS("     0"));
    EXPECT_EQ(catcher.paths(), QStringList{reportPath()}) << "the report of an aborted run is opened";
    const QString today = platform::Clock::current().nowUtc().toString(dlS("yyyy-MM-dd"));
    EXPECT_EQ(lastDownload(), today) << "the run reached its end";
    EXPECT_EQ(dxccCreditUI().LastUpdate.caption(), today);
    EXPECT_FALSE(frame.reportProgressShown);
}

// Each phase forgets an Abort pressed after the last test of the one before.
TEST_F(DXCCCreditDownloadReport, AnAbortAfterTheLastAwardPageIsForgottenByTheDetailPhase) {
    frame.abortOn = dlS("Pass 2 of 2, phase 2 of 3: extracting DXCC credits for DXCC-SAT");
    CorvelModule::RunDXCCCreditDownload();
    EXPECT_EQ(detailRequests().size(), 5);
    EXPECT_FALSE(reportLines().contains(dlS("Operation aborted before completion")));
    EXPECT_EQ(catcher.paths(), QStringList{reportPath()});
}

TEST_F(DXCCCreditDownloadReport, AbortWhileReadingAwardPagesWritesNoReport) {
    frame.abortOn = dlS("Pass 2 of 2, phase 1 of 3: downloading DXCC Award Credits for DXCC-CW");
    CorvelModule::RunDXCCCreditDownload();
    EXPECT_EQ(lotw.attempts(dlS("/lotwuser/accountcredits")), 17 + 2);
    EXPECT_TRUE(detailRequests().isEmpty());
    EXPECT_TRUE(catcher.urls.isEmpty());
    EXPECT_EQ(lastDownload(), dlS("never"));
}

// An award page the site is slow to send: the Abort pressed while it is
// awaited ends the wait at once, before the page arrives, and the run ends
// as an abort does.
TEST_F(DXCCCreditDownloadReport, AbortWhileTheSiteIsSlowEndsTheWaitForItsPage) {
    lotw.script({FakeLotwAccount::Reply{200, "<html>late</html>", 3000}});
    QTimer press;
    press.setInterval(20);
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (lotw.service().requestCount() == 0)
            return;
        press.stop();
        CorvelModule::SetAbortLogReport();
    });
    press.start();
    CorvelModule::RunDXCCCreditDownload();
    press.stop();
    EXPECT_EQ(lotw.attempts(dlS("/lotwuser/accountcredits")), 1);
    EXPECT_FALSE(QFile::exists(DXCCCreditFoldername() + QLatin1Char('/') + FakeLotwAccount::awardIds().first() +
                               dlS(".htm")))
        << "the wait went on after Abort";
    EXPECT_TRUE(catcher.urls.isEmpty());
    EXPECT_EQ(lastDownload(), dlS("never"));
}

} // namespace
