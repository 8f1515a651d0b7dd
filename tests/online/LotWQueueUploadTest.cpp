// The LoTW upload of the QSL queue: the walk that writes or disables each
// entry, TQSL's options, and what the completion does with the queue.
#include "TQSLFixture.h"

#include "online/QSLQueueLink.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"

using namespace DXQSLModule;

namespace {

// The queue's text columns; the two date columns are added separately because they have another
// type.
const char* const kFields[] = {"CALL",      "RST_SENT", "RST_RCVD", "MODE",     "FREQ",    "BAND",
                               "VIA",       "NOTES",    "ENABLED",  "MYQTHID",  "BAND_RX", "FREQ_RX",
                               "PROP_MODE", "SAT_NAME", "SAT_MODE", "STATION_CALLSIGN", "SUBMODE"};

// A queue of its own in a small database, played to the uploads as the QSL
// area's queue.
class TestQueue final : public QSLQueueLink {
public:
    explicit TestQueue(const QString& file) {
        db = dao::Engine::instance().createDatabase(file);
        dao::TableDef t = db.createTableDef(QStringLiteral("PrintQueue"));
        for (const char* f : kFields)
            t.appendField(dao::FieldInfo::make(QLatin1String(f), dao::FieldType::Text, 64));
        t.appendField(dao::FieldInfo::make(QStringLiteral("QSO_BEGIN"), dao::FieldType::Date));
        t.appendField(dao::FieldInfo::make(QStringLiteral("QSL_DATE"), dao::FieldType::Date));
        db.appendTableDef(t);
        rs = db.openRecordset(QStringLiteral("PrintQueue"));
    }
    // The recordset is closed before the database it was opened from.
    ~TestQueue() override {
        rs.close();
        db.close();
    }
    qint64 add(const QMap<QString, QString>& values, const QString& begin) {
        rs.addNew();
        for (auto it = values.begin(); it != values.end(); ++it)
            rs.setValue(it.key(), dao::Value(it.value()));
        double when = 0;
        platform::ole::parse(begin, when);
        rs.setValue(QStringLiteral("QSO_BEGIN"), dao::Value::date(when));
        // A new entry starts with the "no date" value, which reads back with the year 4000. The
        // tests tell a stamped entry from an unstamped one by those four characters.
        rs.setValue(QStringLiteral("QSL_DATE"), dao::Value::date(platform::ole::kNoDate));
        rs.update();
        // The row id is taken after update(), once the new row has been stored; the tests hand it
        // to SetClearQueueOnCancel.
        return rs.lastModified().rowid;
    }
    // Reads one field of the first row with this callsign, so a test should give its entries
    // different callsigns. The search moves the current record of the same recordset the uploads
    // use.
    QString value(const QString& call, const char* field) {
        rs.findFirst(QStringLiteral("CALL = '") + call + u'\'');
        return rs.noMatch() ? QStringLiteral("<none>") : rs.value(QLatin1String(field)).toString();
    }
    dao::Recordset QueueRecordset() override { return rs; }
    // Notes the expression and reopens the table in that order. The member then holds a new
    // recordset, so the queue has to be fetched again through QueueRecordset() after a sort.
    void SortQSL(const QString& expression) override {
        sorts << expression;
        rs.close();
        rs = db.openRecordset(QStringLiteral("PrintQueue"), QString(), expression);
    }
    // Completion and removal are only noted and the rows stay in the table. That is why a test can
    // still read an entry after its upload, and can upload the same entry several times.
    void ProcessPrintedQSLs() override { ++completions; }
    void RemoveQueueEntries(const QList<qint64>& rowids) override { removed << rowids; }

    dao::Database db;
    dao::Recordset rs;
    QStringList sorts;
    int completions = 0;
    QList<qint64> removed;
};

class LotWQueueUploadTest : public TQSLTest {
protected:
    void SetUp() override {
        TQSLTest::SetUp();
        queue = std::make_unique<TestQueue>(dir.file(QStringLiteral("queue.db")));
        link = std::make_unique<ScopedLink<QSLQueueLink>>(*queue);
    }
    // Taken down in reverse order of SetUp: the link refers to the queue and so goes first, and
    // the queue closes its database before the base class takes its turn.
    void TearDown() override {
        link.reset();
        queue.reset();
        TQSLTest::TearDown();
    }
    // An enabled entry that passes the checks, with the station callsign the fixture has selected.
    // Each test changes the one or two fields it is about.
    QMap<QString, QString> entry(const QString& call) {
        return {{"CALL", call},          {"MODE", "CW"},  {"BAND", "20M"},     {"FREQ", "14.025"},
                {"RST_SENT", "599"},     {"RST_RCVD", "579"}, {"STATION_CALLSIGN", "K1ABC"}, {"ENABLED", "Y"}};
    }
    // Uploads the queue and follows TQSL to the completion.
    void upload(const QString& location = QString(), const QString& callsign = QString()) {
        // The command flag is raised by hand before sending, so that finding it lowered afterwards
        // shows that the upload ended the command.
        shell().SetCommandInProgress(true);
        SendLotWCards(location, callsign);
        waitIdle();
    }
    std::unique_ptr<TestQueue> queue;
    std::unique_ptr<ScopedLink<QSLQueueLink>> link;
};

} // namespace

TEST_F(LotWQueueUploadTest, EntriesThatFailACheckAreDisabledAndReported) {
    scenario("stderr=Final Status: Success (0)\n");
    queue->add(entry("W1AW"), "2024-03-05 07:03:09");
    auto sat = entry("K2SAT");
    // Lower case on purpose: the report still treats it as SAT and misses the satellite name. The
    // next entry is the reverse case, a name without the mode.
    sat["PROP_MODE"] = "sat";
    queue->add(sat, "2024-03-05 08:00:00");
    auto named = entry("K3SAT");
    named["SAT_NAME"] = "AO-91";
    queue->add(named, "2024-03-05 08:10:00");
    auto rx = entry("AA1AA");
    rx["FREQ_RX"] = "0.5";
    // The "<" would look like the start of an ADIF field and is dropped. The length is counted
    // after that: "tnx <b>" has 7 characters, "tnx b>" has 6, hence QSLMSG:6 below.
    rx["NOTES"] = "tnx <b>";
    queue->add(rx, "2024-03-06 09:00:00");
    auto badRX = entry("N1BAD");
    badRX["FREQ_RX"] = "abc";
    queue->add(badRX, "2024-03-06 09:30:00");
    auto other = entry("N2OTH");
    other["STATION_CALLSIGN"] = "W9XYZ";
    queue->add(other, "2024-03-06 10:00:00");
    auto off = entry("N3OFF");
    // An entry already switched off, in lower case too, is passed over without a check, so the
    // report does not name it.
    off["ENABLED"] = "n";
    queue->add(off, "2024-03-06 11:00:00");

    upload();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(queue->sorts, QStringList{"CALL, QSO_BEGIN"});
    // Written in callsign order; RST, the message (without its "<") and RX frequency alone.
    const QStringList lines = fileText(LotWADIFUploadFilename()).split("\r\n");
    ASSERT_GE(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith("ADIF QSL records generated by Varnoke "));
    EXPECT_EQ(lines[4], "<CALL:5>AA1AA <TIME_ON:6>090000 <QSO_DATE:8>20240306 <MODE:2>CW <BAND:3>20M <FREQ:6>14.025 "
                        "<RST_SENT:3>599 <RST_RCVD:3>579 <QSLMSG:6>tnx b> <FREQ_RX:3>0.5 <EOR> ");
    EXPECT_TRUE(lines[5].startsWith("<CALL:4>W1AW "));
    EXPECT_EQ(lines[6], "");
    const QString report = fileText(LotWUploadReportFilename());
    EXPECT_TRUE(report.contains("Disabled QSL Queue entry for K2SAT on 2024-03-05 at 08:00:00 - propagation mode is SAT, "
                                "but no satellite name specified\r\n"));
    EXPECT_TRUE(report.contains("K3SAT on 2024-03-05 at 08:10:00 - satellite name AO-91 specified, but propagation mode is not SAT"));
    EXPECT_TRUE(report.contains("N1BAD on 2024-03-06 at 09:30:00 - invalid RX frequency item: abc"));
    EXPECT_TRUE(report.contains("N2OTH on 2024-03-06 at 10:00:00 - QSO's station callsign W9XYZ doesn't match selected "
                                "station callsign K1ABC"));
    EXPECT_FALSE(report.contains("N3OFF"));
    // The entry is also switched off in the queue itself, not just reported.
    EXPECT_EQ(queue->value("K2SAT", "ENABLED"), "N");
    EXPECT_TRUE(desktop.urls.contains(QUrl::fromLocalFile(LotWUploadReportFilename())));
    // TQSL's run, and the completion: the enabled entries stamped, then completed.
    EXPECT_EQ(runs().last(), (QStringList{"-d", "-l", "Home", "-a", "abort", "-u", LotWADIFUploadFilename(), "-x"}));
    EXPECT_NE(queue->value("W1AW", "QSL_DATE").left(4), "4000");
    EXPECT_EQ(queue->value("N3OFF", "QSL_DATE").left(4), "4000");
    EXPECT_EQ(queue->completions, 1);
    EXPECT_FALSE(shell().commandInProgress);
    EXPECT_TRUE(lotWUploadForm().SyncQSOsMessage.visible());
}

TEST_F(LotWQueueUploadTest, OptionsForDuplicatesAndForAPCWithoutInternet) {
    queue->add(entry("W1AW"), "2024-03-05 07:03:09");
    Options::SetLotWDuplicateEnableCheck(true);
    Options::SetManualQueryCheck(true);
    scenario("stderr=Final Status: Success (0)\nsigned_bytes=49\n");
    upload(QStringLiteral("Portable"), QStringLiteral("K1ABC/P"));
    // The duplicates option turns "abort" into "all" after -a, and the manual query option leaves
    // out -u, so TQSL signs the file without uploading it.
    EXPECT_EQ(runs().last(), (QStringList{"-d", "-l", "Portable", "-c", "K1ABC/P", "-a", "all", LotWADIFUploadFilename(), "-x"}));
    EXPECT_FALSE(Options::LotWDuplicateEnableCheck()); // for that one upload
    EXPECT_EQ(lotWUploadForm().Notification.caption(), "signed file not generated");
    EXPECT_EQ(lotWUploadForm().LotWResponse.caption(), "See " + LotWResultFilename());

    // Together with the 49 above this marks the boundary: a signed file of 49 bytes counts as not
    // generated, one of 50 is offered for upload.
    scenario("stderr=Final Status: Success (0)\nsigned_bytes=50\n");
    upload();
    // Index 4 is the value after -a; it is back to "abort" because the duplicates option was used
    // up by the previous upload.
    EXPECT_EQ(runs().last()[4], "abort");
    EXPECT_TRUE(lotWUploadForm().Notification.caption().startsWith("upload this signed file to LotW: "));
    EXPECT_NE(queue->value("W1AW", "QSL_DATE").left(4), "4000"); // stamped, but not completed
    EXPECT_EQ(queue->completions, 0);

    // The status is still a success, but this time no signed file is produced, and that alone
    // makes the result an error.
    scenario("stderr=Final Status: Success (0)\n");
    upload();
    EXPECT_EQ(lotWUploadForm().Notification.caption(), "One or more errors prevented QSO processing and uploading");
    EXPECT_FALSE(shell().commandInProgress);
}

TEST_F(LotWQueueUploadTest, AFailedUploadClearsOnlyQuickQSLsEntriesAndNotForARetry) {
    const qint64 added = queue->add(entry("W1AW"), "2024-03-05 07:03:09");
    scenario("stderr=Final Status: Nothing done (8)\n");
    // Must be set before the upload it is meant for; the row ids given here are the ones removed
    // if that upload fails.
    SetClearQueueOnCancel(true, {added});
    upload();
    EXPECT_EQ(queue->removed, QList<qint64>{added});
    EXPECT_EQ(queue->completions, 0);
    EXPECT_EQ(lotWUploadForm().Notification.caption(), "No QSOs were uploaded to LotW");

    queue->removed.clear();
    scenario("stderr=Final Status: Unable to connect (11)\n");
    // Set again because the first upload used up the choice. The empty list below is therefore due
    // to status 11, not to a choice that was missing.
    SetClearQueueOnCancel(true, {added});
    upload();
    EXPECT_TRUE(queue->removed.isEmpty()); // left for another attempt
    // The same status 8 that removed the entry at first, now without setting the choice again.
    scenario("stderr=Final Status: Nothing done (8)\n");
    upload();
    EXPECT_TRUE(queue->removed.isEmpty()); // the choice belonged to that one upload
}

TEST_F(LotWQueueUploadTest, NothingToUploadAndRefusals) {
    auto off = entry("N3OFF");
    off["ENABLED"] = "N";
    queue->add(off, "2024-03-06 11:00:00");
    // The queue's single entry is switched off, so the walk finds nothing to write and TQSL is not
    // run for an upload. The command flag must be lowered on this early way out too.
    upload();
    EXPECT_EQ(lotWUploadForm().Notification.caption(), "no QSL Queue entries to upload");
    EXPECT_EQ(lotWUploadForm().AbortCmd.caption(), "OK");
    EXPECT_FALSE(shell().commandInProgress);
    EXPECT_EQ(runs().size(), 1); // only the version was asked
    lotWUploadForm().AbortCmd.click();
    EXPECT_FALSE(LotWUploadFormShown());

    // A location without a station callsign is refused with a message box, and the command flag is
    // lowered here as well.
    Options::SetStationLocationCallsign(QStringLiteral("[NONE]"));
    expectBoxes(1);
    upload();
    EXPECT_TRUE(messages().last().contains("specifies a Station Callsign of [NONE]"));
    EXPECT_FALSE(shell().commandInProgress);
}
