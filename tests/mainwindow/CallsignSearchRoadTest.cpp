// A sibling's callsign search on the shown main window and its log: the
// zones and the ARRL section from the callbook's state and county, what the
// previous QSO gives, and the need code that colours the Capture window's
// callsign; a sibling's clearing of the Capture window and the filter.
#include "QSORecordFixture.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "capture/Capture.h"
#include "common/Options.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/dde/DDEServer.h"
#include "interop/siblings/LogPageColors.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "support/FakeDdePeer.h"

namespace {

const QString kSearchTopic = QStringLiteral("Varnoke|DDEServer");

void chooseSearchCaptureMode(const QString& mode) {
    Capture& cap = capture();
    if (cap.Mode.listCount() == 0)
        cap.Mode.addItem(mode);
    for (int i = 0; i < cap.Mode.listCount(); ++i)
        if (cap.Mode.list(i) == mode)
            cap.Mode.setListIndex(i);
}

class CallsignSearchRoadTest : public QSORecordTest {
protected:
    void SetUp() override {
        QSORecordTest::SetUp();
        // The QTH definitions beside the program, as an installation has them.
        QFile::copy(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/QTH.txt"),
                    databases() + QStringLiteral("/QTH.txt"));
    }
    void TearDown() override {
        CallbookAccess::SetLookupSource({});
        QSORecordTest::TearDown();
    }

    // The sibling's search, run at the queue's next tick; its completion mark.
    QString search(FakeDdePeer& sibling, const QString& call) {
        EXPECT_EQ(sibling.execute(kSearchTopic, QStringLiteral("006searchcallbook") + call), 0);
        clock.advance(250);
        return ddeServer().SearchComplete.text();
    }
    // The Capture window's callsign shows the need colour of the entry.
    static void expectColour(int entry, bool bold) {
        EXPECT_EQ(capture().Callsign.foreColor(), DDEClientModule::LogPageColorDisplayColor(entry)) << entry;
        EXPECT_EQ(capture().Callsign.fontBold(), bold) << entry;
    }
};

} // namespace

TEST_F(CallsignSearchRoadTest, ZonesSectionAndNeedOnTheLog) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    Options::SetMaintainARRLSectionCheck(true);
    FakeDdePeer sibling(QStringLiteral("Tirrolet"));
    // The log: K1ABC in Connecticut on 20m CW, not confirmed, then another
    // station (the QSO shown); the 40m band is tracked.
    Options::SetAwardCheck(CorvelModule::BandProgressField(QStringLiteral("40M")), true);
    ASSERT_EQ(sibling.execute(kSearchTopic, QStringLiteral("006log<call:5>K1ABC<qso_date:8>20261201<time_on:6>120000"
                                                           "<band:3>20m<mode:2>CW<freq:6>14.025<state:2>CT<name:2>Al<eor>")),
              0);
    ASSERT_EQ(sibling.execute(kSearchTopic, QStringLiteral("006log<call:5>W9AAA<qso_date:8>20261201<time_on:6>121000"
                                                           "<band:3>20m<mode:2>CW<freq:6>14.030<eor>")),
              0);
    clock.advance(250);
    ASSERT_EQ(rows().size(), 2u);
    // The callbook knows W1XYZ, with his state and county.
    CallbookAccess::SetCallbook(4);
    CallbookAccess::SetLookupSource([](qint16, const QString& call) {
        CallbookAccess::CallbookRecord r;
        r.Callsign = call;
        if (call == u"W1XYZ") {
            r.FirstName = QStringLiteral("Bo");
            r.QTH = QStringLiteral("Newington");
            r.State = QStringLiteral("CT");
            r.County = QStringLiteral("Hartford");
        } else {
            r.ErrorNumber = 1101;
            r.ErrorText = call + QStringLiteral(" not found");
        }
        return r;
    });
    DDEServer& dde = ddeServer();
    Capture& cap = capture();
    chooseSearchCaptureMode(QStringLiteral("CW"));
    cap.SetCaptureBand(QStringLiteral("20M"));

    // A new station of an entity worked on this band and mode: its zones and
    // section from the callbook's state and county; needed as unconfirmed.
    cap.Callsign.setText(QStringLiteral("W1XYZ"));
    ASSERT_EQ(search(sibling, QStringLiteral("W1XYZ")), QStringLiteral("S"));
    EXPECT_EQ(dde.LookupCallsign.text(), QStringLiteral("W1XYZ"));
    EXPECT_EQ(dde.DXCCID.text(), QStringLiteral("291"));
    EXPECT_EQ(dde.Cont.text(), QStringLiteral("NA"));
    EXPECT_EQ(dde.CQ.text(), QStringLiteral("5"));
    EXPECT_EQ(dde.ITU.text(), QStringLiteral("8"));
    EXPECT_EQ(dde.CallbookState.text(), QStringLiteral("CT"));
    EXPECT_EQ(dde.ARRLSection.text(), QStringLiteral("CT"));
    EXPECT_EQ(dde.LookupResults.text(), QStringLiteral("<call:5>W1XYZ <name:2>Bo <QTH:9>Newington "));
    EXPECT_EQ(dde.Needed.text(), QStringLiteral("2"));
    expectColour(DDEClientModule::LogPageDisplayFontColorUnconfirmed, true);

    // The station worked before: the previous QSO's name and state stand;
    // the count of its QSOs.
    cap.Callsign.setText(QStringLiteral("K1ABC"));
    ASSERT_EQ(search(sibling, QStringLiteral("K1ABC")), QStringLiteral("S"));
    EXPECT_EQ(dde.CallbookName.text(), QStringLiteral("Al"));
    EXPECT_EQ(dde.CallbookState.text(), QStringLiteral("CT"));
    EXPECT_EQ(dde.ARRLSection.text(), QStringLiteral("CT"));
    EXPECT_EQ(dde.CQ.text(), QStringLiteral("5"));
    EXPECT_EQ(dde.LastQSOCount.text(), QStringLiteral("1"));
    EXPECT_EQ(dde.LastQSOBand.text(), QStringLiteral("20M"));
    EXPECT_TRUE(dde.LookupResults.text().contains(QStringLiteral("<LastQCount:1>1 "))) << dde.LookupResults.text().toStdString();
    // The label counts the station's previous QSOs, which the Log Page
    // Display shows alone.
    EXPECT_EQ(cap.CallsignLabel.caption(), QStringLiteral("call (1)"));

    // An entity never worked: unworked, in its zones.
    cap.Callsign.setText(QStringLiteral("TF3XYZ"));
    ASSERT_EQ(search(sibling, QStringLiteral("TF3XYZ")), QStringLiteral("S"));
    EXPECT_EQ(dde.DXCCID.text(), QStringLiteral("242"));
    EXPECT_EQ(dde.Cont.text(), QStringLiteral("EU"));
    EXPECT_EQ(dde.CQ.text(), QStringLiteral("40"));
    EXPECT_EQ(dde.ITU.text(), QStringLiteral("17"));
    EXPECT_TRUE(dde.ARRLSection.text().isEmpty());
    EXPECT_EQ(dde.Needed.text(), QStringLiteral("0"));
    expectColour(DDEClientModule::LogPageDisplayFontColorUnworked, true);

    // The worked entity on a band the log lacks it on.
    cap.SetCaptureBand(QStringLiteral("40M"));
    // The Capture window's callsign matches whatever its letter case.
    cap.Callsign.setText(QStringLiteral("w1xyz"));
    ASSERT_EQ(search(sibling, QStringLiteral("W1XYZ")), QStringLiteral("S"));
    EXPECT_EQ(dde.Needed.text(), QStringLiteral("1"));
    expectColour(DDEClientModule::LogPageDisplayFontColorBandModeUnworked, true);

    // A trailing blank in the request is no match: the trimmed callsign is
    // searched and published, but no need is computed.
    ASSERT_EQ(search(sibling, QStringLiteral("W1XYZ ")), QStringLiteral("S"));
    EXPECT_EQ(dde.LookupCallsign.text(), QStringLiteral("W1XYZ"));
    EXPECT_TRUE(dde.LookupResults.text().startsWith(QStringLiteral("<call:5>W1XYZ "))) << dde.LookupResults.text().toStdString();
    EXPECT_TRUE(dde.Needed.text().isEmpty());

    // A search for another callsign than the Capture window's leaves the
    // need and the colour alone.
    cap.Callsign.setText(QStringLiteral("K9ZZZ"));
    ASSERT_EQ(search(sibling, QStringLiteral("TF3XYZ")), QStringLiteral("S"));
    EXPECT_TRUE(dde.Needed.text().isEmpty());
    expectColour(DDEClientModule::LogPageDisplayFontColorBandModeUnworked, true);
}

TEST_F(CallsignSearchRoadTest, ClearCaptureRemovesTheFilterUnlessASearchWaits) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    FakeDdePeer sibling(QStringLiteral("Tirrolet"));
    for (const char* call : {"K1ABC", "W9AAA"})
        ASSERT_EQ(sibling.execute(kSearchTopic, QStringLiteral("006log<call:5>%1<qso_date:8>20261201<time_on:6>120000"
                                                               "<band:3>20m<mode:2>CW<freq:6>14.025<eor>")
                                                    .arg(QLatin1String(call))),
                  0);
    clock.advance(250);
    ASSERT_EQ(rows().size(), 2u);
    CallbookAccess::SetCallbook(4);
    CallbookAccess::SetLookupSource([](qint16, const QString& call) {
        CallbookAccess::CallbookRecord r;
        r.Callsign = call;
        r.ErrorNumber = 1101;
        return r;
    });
    LogPageDisplay& lpd = main.logPageDisplay();
    auto filterOnK1ABC = [&] {
        ASSERT_TRUE(CorvelModule::FilterDisplay(QStringLiteral("Call = 'K1ABC'"), QStringLiteral("Filter: K1ABC"), false));
        lpd.FilterField.setText(QStringLiteral("K1ABC"));
        ASSERT_EQ(CorvelModule::LogDisplayRecordset().recordCount(), 1);
    };

    // A search queued after the clearing waits: the filter stays for it.
    ASSERT_NO_FATAL_FAILURE(filterOnK1ABC());
    ASSERT_EQ(sibling.execute(kSearchTopic, QStringLiteral("006clearcapture")), 0);
    ASSERT_EQ(sibling.execute(kSearchTopic, QStringLiteral("006searchcallbookK1ABC")), 0);
    clock.advance(250);
    EXPECT_EQ(ddeServer().SearchComplete.text(), QStringLiteral("S"));
    // (The search shows the station's previous QSOs itself.)
    EXPECT_EQ(lpd.FilterField.text(), QStringLiteral("K1ABC"));
    EXPECT_NE(lpd.FilterFrame.caption(), QStringLiteral("Filter: None "));
    EXPECT_EQ(CorvelModule::LogDisplayRecordset().recordCount(), 1);

    // Nothing waits: the whole log, the filter box emptied, the sort kept.
    const QString sort = lpd.SortFrame.caption();
    ASSERT_EQ(sibling.execute(kSearchTopic, QStringLiteral("006clearcapture")), 0);
    EXPECT_EQ(ddeServer().LastQSOCount.text(), QStringLiteral("0")) << "at once";
    clock.advance(250);
    EXPECT_EQ(lpd.FilterFrame.caption(), QStringLiteral("Filter: None "));
    EXPECT_TRUE(lpd.FilterField.text().isEmpty());
    EXPECT_EQ(lpd.SortFrame.caption(), sort);
    EXPECT_EQ(CorvelModule::LogDisplayRecordset().recordCount(), 2);
}
