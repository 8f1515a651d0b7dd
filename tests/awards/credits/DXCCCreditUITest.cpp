// The DXCC Credits window: its grid and caption, the panels following the
// current credit and QSO, the linkage display, the commands reaching the
// credit operations, the Log Page Display filters and Link/Unlink.
#include "../ProgressLog.h"
#include "CreditWindowDoubles.h"

#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardReportsLink.h"
#include "awards/credits/DXCCCreditLinking.h"
#include "awards/credits/DXCCCreditModule.h"
#include "awards/credits/DXCCCreditUI.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/schema/ProgressTables.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/ShellLink.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/RecordsetModel.h"
#include "support/DialogScript.h"

#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using namespace DXCCCreditModule;

// What the window asked of the credit operations, and whether it held the
// command lock meanwhile.
struct uiRecordingReports : AwardReportsLink {
    QStringList calls;
    bool lockedDuring = false;
    void note(const QString& call) {
        calls << call;
        lockedDuring = logSession().lock().commandInProgress() && dxccCreditUI().Busy();
    }
    bool DownloadDXCCCredit() override {
        note(QStringLiteral("download"));
        return true;
    }
    bool UpdateDXCCCredit(int kind) override {
        note(QStringLiteral("update %1").arg(kind));
        return true;
    }
    bool GenerateDXCCCreditReport() override {
        note(QStringLiteral("report"));
        return true;
    }
    bool RepairDXCCCredits(int which) override {
        note(QStringLiteral("repair %1").arg(which));
        return true;
    }
};

using uiItemBoxes = creditstest::ItemBoxes;
using uiCurrentQSO = creditstest::CurrentQSO;

using uiDisplayFilter = creditstest::DisplayFilter;

struct uiCredit {
    const char *call, *prefix, *code, *date, *band, *freq, *mode, *number;
    const char *loggedCall, *loggedTime, *dup, *loggedBand, *loggedMode;
    int link;
};

class DXCCCreditUITest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.path() + QStringLiteral("/credits.mdb");
        db = testsupport::makeProgressLog(path, {{"240", "VP8"}, {"339", "JA"}, {"245", "EI"}});
        testsupport::loadGeneratedModes();
        CorvelModule::CreateDXCCCreditTable(db);
        const uiCredit credits[] = {
            {"VP8ABC", "VP8", "240", "2019-03-04", "20M", "14.02", "CW", "123C", "VP8ABC", "2019-03-04 12:13:00", "N",
             "20M", "CW", 1},
            {"O'BRIEN", "EI", "245", "2020-06-01", "40M", "7", "PHONE", "456L", "", "", "Y", "", "", 0},
            {"JA1XYZ", "JA", "339", "2021-11-20", "15M", "21.074", "DATA", "789L", "", "", "N", "", "", 0},
        };
        dao::Recordset rs = db.openRecordset(QStringLiteral("DXCCCredit"));
        for (const uiCredit& c : credits) {
            rs.addNew();
            const char* texts[] = {c.call,   c.prefix, c.code,       c.date,       c.band, c.freq,       c.mode,
                                   c.number, c.loggedCall, c.loggedTime, c.dup, c.loggedBand, c.loggedMode};
            for (int i = 0; i < 13; ++i)
                rs.setValue(i, QString::fromLatin1(texts[i]));
            rs.setValue(LinkStatusField, c.link);
            rs.update();
        }
        rs.close();
        testsupport::addQSO(db, {{"Call", "VP8ABC"}, {"DXCCID", "240"}, {"Band", "20M"}, {"Mode", "CW"},
                                 {"APP_Varnoke_DXCCCreditNumber", "123C"}});
        testsupport::addQSO(db, {{"Call", "O'BRIEN"}, {"DXCCID", "245"}, {"Band", "40M"}, {"Mode", "USB"}});
        testsupport::addQSO(db, {{"Call", "OBRIEN"}, {"DXCCID", "245"}, {"Band", "40M"}, {"Mode", "USB"}});
        filter.db = &db;
        SetCurrentQSOItemSource([this](int item) { return boxes.boxes[item].text(); });
        CorvelModule::SetModified(false, QStringLiteral("test"));
        CorvelModule::InitializeDXCCCredit(path);
        DXCCCreditUI& ui = dxccCreditUI();
        ui.LinkOperationInProgress = false;
        ui.RepairShift = ui.ShowCreditShift = ui.CandidateShift = 0;
        ui.AutoQSOSelectCheck.setValue(0);
        ui.show();
        ui.VerificationAction = [](const QString&, const QString&, const QString&) { return 2; };
    }
    void TearDown() override {
        DXCCCreditUI& ui = dxccCreditUI();
        ui.hide();
        ui.VerificationAction = CorvelModule::DetermineVerificationAction;
        CorvelModule::SetModified(false, QStringLiteral("test"));
        SetCurrentQSOItemSource({});
        CorvelModule::LogDisplayRecordset() = dao::Recordset();
        CorvelModule::CloseDXCCCreditRecordset();
        testsupport::closeProgressLog();
    }
    void selectQSO(std::initializer_list<std::pair<int, const char*>> items) { creditstest::selectQSO(boxes, items); }
    // The current QSO as the Log Page Display's current row (a table of its
    // own, so that the log's QSOs stay as they are) and the item boxes.
    void showQSO(std::initializer_list<std::pair<int, const char*>> items) {
        if (!db.hasTable(QStringLiteral("ShownQSO"))) {
            dao::TableDef shown = db.createTableDef(QStringLiteral("ShownQSO"));
            for (int i = 0; i < CorvelModule::kQSOFieldCount; ++i)
                shown.appendField(CorvelModule::MakeField(CorvelModule::QSOTableDefinitions()[static_cast<size_t>(i)]));
            db.appendTableDef(shown);
        }
        dao::Recordset rs = db.openRecordset(QStringLiteral("ShownQSO"));
        while (!rs.isEmpty()) {
            rs.moveFirst();
            rs.deleteRow();
        }
        rs.addNew();
        for (const auto& [item, text] : items)
            rs.setValue(CorvelModule::QSOFieldName(item), QString::fromLatin1(text));
        rs.update();
        rs.close();
        CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("ShownQSO"), dao::RecordsetType::Dynaset);
        selectQSO(items);
    }
    void goToCredit(const char* number) { creditstest::goToCredit(number); }
    QString stored(const char* number, int field) { return creditstest::storedCredit(db, number, field); }
    static QString shownButtons() { return creditstest::shownCommands(); }

    testsupport::TempDir dir;
    QString path;
    dao::Database db;
    LogSession session;
    ScopedLogSession sessionLink{session};
    uiRecordingReports reports;
    ScopedLink<AwardReportsLink> reportsLink{reports};
    uiItemBoxes boxes;
    ScopedLink<ItemBoxesLink> boxesLink{boxes};
    uiCurrentQSO current{boxes};
    ScopedLink<CurrentQSOLink> currentLink{current};
    uiDisplayFilter filter;
    ScopedLink<LogDisplayFilterLink> filterLink{filter};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    ShellLink shell;
    ScopedLink<ShellLink> shellLink{shell};
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
};

TEST_F(DXCCCreditUITest, TheGridShowsTheCreditsSortedWithItsColumnsAndTheCaptionCountsEveryCredit) {
    DXCCCreditUI& ui = dxccCreditUI();
    platform::forms::DataGrid& grid = ui.DXCCCreditGrid;
    EXPECT_EQ(ui.caption(), QStringLiteral("DXCC Credits Granted: 3"));
    for (int hidden : {CountryCodeField, NumberField, LinkStatusField})
        EXPECT_FALSE(grid.columnVisible(hidden)) << hidden;
    // Left to right, with their captions and alignments.
    const struct {
        int field;
        const char* caption;
        bool right;
    } columns[] = {{PrefixField, "Prefix", false},       {BandField, "Band", true},
                   {FreqField, "Freq", true},            {ModeField, "Mode", false},
                   {CallField, "Callsign", false},       {DateField, "Begin time", false},
                   {LoggedBandField, "QSO band", true},  {LoggedModeField, "QSO mode", false},
                   {LoggedCallsignField, "QSO callsign", false}, {LoggedDateTimeField, "QSO begin time", false},
                   {DupField, "Dup", false}};
    for (int position = 0; position < 11; ++position) {
        const auto& c = columns[position];
        EXPECT_EQ(grid.columnPosition(c.field), position) << c.caption;
        EXPECT_EQ(grid.columnCaption(c.field), QString::fromLatin1(c.caption));
        EXPECT_EQ(bool(grid.columnAlignment(c.field) & Qt::AlignRight), c.right) << c.caption;
    }
    // Sorted by prefix: EI, JA, VP8; frequencies with three decimals; Dup a check box.
    EXPECT_EQ(grid.cellText(0, PrefixField), QStringLiteral("EI"));
    EXPECT_EQ(grid.cellText(2, PrefixField), QStringLiteral("VP8"));
    EXPECT_EQ(grid.cellText(0, FreqField), QStringLiteral("7.000"));
    EXPECT_EQ(grid.cellText(2, FreqField), QStringLiteral("14.020"));
    QAbstractItemModel* model = grid.tableView()->model();
    EXPECT_EQ(model->data(model->index(0, DupField), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model->data(model->index(1, DupField), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(grid.cellTipDelay(), 100) << "cell tips float after 100 ms";

    // Each credit box starts under its column and is 50 narrower; formatting
    // again changes nothing.
    const auto boxLeft = [&](int field) {
        QTableView* view = grid.tableView();
        const QPoint at = view->viewport()->mapToGlobal(QPoint(view->horizontalHeader()->sectionViewportPosition(field), 0));
        return platform::forms::pixelsToTwipsX(ui.CreditFrame.widget()->mapFromGlobal(at).x());
    };
    const double before = ui.DXCCCreditField[CallField].left();
    CorvelModule::FormatDXCCCreditGrid();
    EXPECT_EQ(ui.DXCCCreditField[CallField].left(), before);
    for (int field : {PrefixField, BandField, ModeField, CallField, DateField, LoggedBandField})
        EXPECT_NEAR(ui.DXCCCreditField[field].left(), boxLeft(field), 15) << field;
    EXPECT_NEAR(ui.DXCCCreditFormatField.left(), boxLeft(FreqField), 15);
    EXPECT_NEAR(ui.DXCCCreditField[CallField].width(), grid.columnWidth(CallField) - 50, 15);
    EXPECT_EQ(ui.SelectedQSOField[8].left(), ui.DXCCCreditField[CallField].left());

    // A filter hiding every credit: still formatted, the caption counts all.
    CorvelModule::FilterDXCCCredit(QStringLiteral("FALSE"));
    EXPECT_EQ(ui.DXCCCreditPosition.recordset().recordCount(), 0);
    EXPECT_EQ(ui.caption(), QStringLiteral("DXCC Credits Granted: 3"));
    // A re-sort keeps the filter in force.
    CorvelModule::FilterDXCCCredit(QStringLiteral("(Band<>'15M')"));
    CorvelModule::SortDXCCCredits();
    EXPECT_EQ(ui.DXCCCreditPosition.recordset().recordCount(), 2);
    EXPECT_EQ(ui.DXCCCreditField[PrefixField].text(), QStringLiteral("EI"));
    EXPECT_TRUE(ui.CreditFilterFrame.caption().endsWith(QStringLiteral("[credits displayed: 2]")))
        << ui.CreditFilterFrame.caption().toStdString();

    // With the log's credits closed a re-sort is an error and changes nothing.
    Common::Initialize(dir.path() + QStringLiteral("/ErrorLog.txt"));
    CorvelModule::CloseDXCCCreditRecordset();
    CorvelModule::SortDXCCCredits();
    QFile log(Common::ErrorLogPathname());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("program error 91 in module CorvelModule.SortDXCCCredits")));
    EXPECT_EQ(ui.caption(), QStringLiteral("DXCC Credits Granted: 3"));
    Common::Initialize();
}

TEST_F(DXCCCreditUITest, ThePanelsFollowTheCurrentCreditAndQSO) {
    DXCCCreditUI& ui = dxccCreditUI();
    goToCredit("123C");
    EXPECT_EQ(ui.DXCCCreditField[CallField].text(), QStringLiteral("VP8ABC"));
    EXPECT_EQ(ui.DXCCCreditFormatField.text(), QStringLiteral("14.020"));
    EXPECT_EQ(ui.DXCCCreditDupCheck.value(), 0);
    goToCredit("456L");
    EXPECT_EQ(ui.DXCCCreditFormatField.text(), QStringLiteral("7.000"));
    EXPECT_EQ(ui.DXCCCreditDupCheck.value(), 1);
    selectQSO({{Item::Call, "O'BRIEN"}, {Item::Band, "40M"}, {Item::QSL_Rcvd, "Y"}});
    EXPECT_EQ(ui.SelectedQSOField[8].text(), QStringLiteral("O'BRIEN"));
    EXPECT_EQ(ui.SelectedQSOField[0].text(), QStringLiteral("Y"));
    // The panels take no typing.
    int key = 'X';
    ui.SelectedQSOField[8].onKeyPress(key);
    ui.DXCCCreditField[CallField].onKeyPress(key);
    EXPECT_EQ(key, 0);

    // Past the last credit no credit is current: the credit's buttons go,
    // the Dup box is not usable.
    dao::Recordset& shown = ui.DXCCCreditPosition.recordset();
    shown.moveLast();
    shown.moveNext();
    EXPECT_TRUE(shown.eof());
    ui.UpdateLinkageStatus();
    EXPECT_EQ(shownButtons(), QString());
    EXPECT_FALSE(ui.DXCCCreditDupCheck.enabled());
    EXPECT_EQ(ui.CreditFrame.caption(), QStringLiteral("Selected DXCC Credit"));
}

TEST_F(DXCCCreditUITest, TheLinkageDisplayShowsTheButtonsTheCreditAndQSOAllow) {
    DXCCCreditUI& ui = dxccCreditUI();
    const struct {
        const char* credit;
        std::initializer_list<std::pair<int, const char*>> qso;
        const char* buttons;
        const char* qsoCaption;
        const char* creditCaption;
    } cases[] = {
        // Unlinked credit (a duplicate: no Create QSO), a QSO of its entity: Link.
        {"456L",
         {{Item::Call, "O'BRIEN"}, {Item::DXCCID, "245"}, {Item::DXCCPrefix, "EI"}, {Item::Band, "40M"},
          {Item::Mode, "USB"}},
         "Link,Show QSO(s),Show Credit",
         "Selected QSO: not linked to any DXCC Credit",
         "Selected DXCC Credit (LotW): not linked to any QSO"},
        // The same QSO on another band can still be linked (the band is marked).
        {"456L",
         {{Item::Call, "O'BRIEN"}, {Item::DXCCID, "245"}, {Item::DXCCPrefix, "EI"}, {Item::Band, "20M"},
          {Item::Mode, "USB"}},
         "Link,Show QSO(s),Show Credit",
         "Selected QSO: not linked to any DXCC Credit",
         "Selected DXCC Credit (LotW): not linked to any QSO"},
        // The credit's own QSO: Unlink.
        {"123C",
         {{Item::Call, "VP8ABC"}, {Item::DXCCID, "240"}, {Item::Band, "20M"}, {Item::Mode, "CW"},
          {Item::APP_Varnoke_DXCCCreditNumber, "123C"}},
         "Unlink,Show Credit",
         "Selected QSO: linked to the selected DXCC Credit",
         "Selected DXCC Credit (card): linked to the selected QSO"},
        // A linked credit and a QSO linked to another: both selections.
        {"123C",
         {{Item::Call, "JA1XYZ"}, {Item::APP_Varnoke_DXCCCreditNumber, "789L"}},
         "Select Credit,Select QSO,Show Credit",
         "Selected QSO: linked, but not to the selected DXCC Credit",
         "Selected DXCC Credit (card): linked, but not to the selected QSO"},
    };
    for (const auto& c : cases) {
        goToCredit(c.credit);
        showQSO(c.qso);
        ui.UpdateLinkageStatus();
        EXPECT_EQ(shownButtons(), QString::fromLatin1(c.buttons)) << c.credit << " " << c.qsoCaption;
        EXPECT_EQ(ui.SelectedQSOFrame.caption(), QString::fromLatin1(c.qsoCaption));
        EXPECT_EQ(ui.CreditFrame.caption(), QString::fromLatin1(c.creditCaption));
    }
    // The differing band's labels are red, the others black.
    EXPECT_EQ(ui.SelectedQSOLabel[8].foreColor(), 0);
    goToCredit("456L");
    showQSO({{Item::Call, "O'BRIEN"}, {Item::DXCCID, "245"}, {Item::DXCCPrefix, "EI"}, {Item::Band, "20M"},
             {Item::Mode, "USB"}, {Item::QSO_Begin, "2020-06-01 10:00:00"}});
    ui.UpdateLinkageStatus();
    EXPECT_EQ(ui.DXCCCreditFieldLabel[BandField].foreColor(), 255);
    EXPECT_EQ(ui.SelectedQSOLabel[4].foreColor(), 255);
    EXPECT_EQ(ui.SelectedQSOLabel[8].foreColor(), 0);

    // A QSO naming an unlinked credit loses that link (unless a credit-only
    // QSO is being made).
    goToCredit("789L");
    showQSO({{Item::Call, "JA1XYZ"}, {Item::APP_Varnoke_DXCCCreditNumber, "789L"}});
    CorvelModule::SetCreatingCreditOnlyQSO(true);
    ui.UpdateLinkageStatus();
    CorvelModule::SetCreatingCreditOnlyQSO(false);
    EXPECT_TRUE(current.saved.isEmpty());
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        ui.UpdateLinkageStatus();
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_TRUE(dialogs.calls()[0].text.startsWith(QStringLiteral("The selected QSO is linked to the selected DXCC credit, but")));
    }
    EXPECT_EQ(current.saved, QStringList{QString()});
    EXPECT_EQ(ui.SelectedQSOFrame.caption(), QStringLiteral("Selected QSO: not linked to any DXCC Credit"));
}

// Whether the Selected QSO panel's QSO could be linked to the current
// credit: its entity, and the band and mode class the credit's mode asks.
TEST_F(DXCCCreditUITest, ASelectedQSOIsLinkableByEntityBandAndModeClass) {
    {
        // A satellite credit and one of a mode the award does not name.
        dao::Recordset rs = db.openRecordset(QStringLiteral("DXCCCredit"));
        for (const auto& [mode, number] : {std::pair{"SATELLITE", "111L"}, std::pair{"UNKNOWN", "222C"}}) {
            rs.addNew();
            rs.setValue(CallField, QStringLiteral("VP8SAT"));
            rs.setValue(PrefixField, QStringLiteral("VP8"));
            rs.setValue(CountryCodeField, QStringLiteral("240"));
            rs.setValue(BandField, QStringLiteral("10M"));
            rs.setValue(ModeField, QString::fromLatin1(mode));
            rs.setValue(NumberField, QString::fromLatin1(number));
            rs.setValue(LinkStatusField, 0);
            rs.update();
        }
        rs.close();
        CorvelModule::SortDXCCCredits();
    }
    DXCCCreditUI& ui = dxccCreditUI();
    const struct {
        const char* credit;
        const char *entity, *band, *mode, *propagation;
        bool linkable;
    } cases[] = {
        // (PCW and PSK31: CW and digital modes of the fixture's mode table)
        {"123C", "240", "20M", "PCW", "", true},    // a linked credit is compared all the same
        {"123C", "245", "20M", "PCW", "", false},   // another entity
        {"123C", "240", "40M", "PCW", "", false},   // another band
        {"123C", "240", "20M", "USB", "", false},   // not a CW mode
        {"456L", "245", "40M", "USB", "", true},    // a phone mode
        {"456L", "245", "40M", "PCW", "", false},
        {"789L", "339", "15M", "PSK31", "", true},  // a digital mode
        {"789L", "339", "15M", "USB", "", false},
        {"111L", "240", "2M", "FM", "sat", true},   // by satellite, on any band
        {"111L", "240", "10M", "CW", "", false},
        {"222C", "240", "80M", "SSB", "", true},    // any QSO of the entity
        {"222C", "339", "10M", "SSB", "", false},
    };
    for (const auto& c : cases) {
        goToCredit(c.credit);
        selectQSO({{Item::DXCCID, c.entity}, {Item::Band, c.band}, {Item::Mode, c.mode}, {Item::PROP_MODE, c.propagation}});
        EXPECT_EQ(ui.Linkable(), c.linkable) << c.credit << " " << c.entity << " " << c.band << " " << c.mode;
    }
}

TEST_F(DXCCCreditUITest, TheCommandsReachTheCreditOperationsUnderTheCommandLock) {
    DXCCCreditUI& ui = dxccCreditUI();
    Options::SetLotWName(QStringLiteral("k1abc"));
    Options::SetLotWPassword(QStringLiteral("secret"));
    ui.DownloadCmd.click();
    for (int i = 0; i < 3; ++i)
        ui.UpdateCmd[i].click();
    ui.ReportCmd.click();
    EXPECT_EQ(reports.calls, (QStringList{"download", "update 0", "update 1", "update 2", "report"}));
    EXPECT_TRUE(reports.lockedDuring);
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_FALSE(ui.Busy());
    EXPECT_EQ(filter.filterClears, 3) << "every QSO a candidate for the linking";

    // Repair by the key state of the press: Alt deletes, Ctrl unlinks, any
    // other state repairs; its context menu offers the same variants.
    reports.calls.clear();
    for (int shift : {0, 2, 4, 6, 1})
        ui.RepairCmd.clickWithShift(shift);
    EXPECT_EQ(reports.calls, (QStringList{"repair 0", "repair 1", "repair 2", "repair 0", "repair 0"}));
    reports.calls.clear();
    for (const auto& entry : ui.RepairCmd.shiftMenu())
        ui.RepairCmd.clickWithShift(entry.shift);
    EXPECT_EQ(reports.calls, (QStringList{"repair 0", "repair 1", "repair 2"}));

    // Refused while another command holds the lock.
    reports.calls.clear();
    logSession().lock().SetCommandInProgress(true);
    ui.DownloadCmd.click();
    ui.ReportCmd.click();
    ui.RepairCmd.clickWithShift(0);
    logSession().lock().SetCommandInProgress(false);
    EXPECT_TRUE(reports.calls.isEmpty());

    testsupport::DialogScript dialogs;
    // An invalid current QSO: the Log QSOs tab and a message.
    current.valid = false;
    shellNotices().showTab(2);
    dialogs.answerMsgBox(platform::vbOK);
    ui.UpdateCmd[1].click();
    EXPECT_EQ(shellNotices().shownTab(), 0);
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("The current QSO's invalid or missing essential items must be "
                                                          "corrected before another operation can be initiated"));
    current.valid = true;
    // A password of blanks is none.
    Options::SetLotWPassword(QStringLiteral("   "));
    dialogs.answerMsgBox(platform::vbOK);
    ui.DownloadCmd.click();
    EXPECT_EQ(dialogs.calls().back().text,
              QStringLiteral("Specify your LotW Password in the QSL Configuration window's LotW tab"));
    EXPECT_TRUE(reports.calls.isEmpty());
    // Ctrl on Show Credit: the credit's number without its kind.
    goToCredit("123C");
    dialogs.answerMsgBox(platform::vbOK);
    ui.ShowCreditCmd.clickWithShift(2);
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("The ARRL QSO# for this credit is 123"));
    EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("Varnoke DXCC Credits"));
    Options::SetLotWName(QString());
    Options::SetLotWPassword(QString());
}

TEST_F(DXCCCreditUITest, SelectQSOAndShowQSOsFilterTheLogPageDisplayWithBoundValues) {
    DXCCCreditUI& ui = dxccCreditUI();
    goToCredit("123C");
    ui.SelectQSOCmd_Click();
    EXPECT_EQ(filter.displayFilterCaption, QStringLiteral("Filter: DXCC Credit# = 123C"));
    EXPECT_EQ(CorvelModule::LogDisplayRecordset().recordCount(), 1);

    // A callsign with an apostrophe selects that QSO, and nothing more.
    goToCredit("456L");
    ui.CandidateQSOsCmd.clickWithShift(2);
    EXPECT_EQ(filter.displayFilterCaption, QStringLiteral("Filter: Call = O'BRIEN"));
    ASSERT_EQ(CorvelModule::LogDisplayRecordset().recordCount(), 1);
    EXPECT_EQ(CorvelModule::LogDisplayRecordset().value(QStringLiteral("Call")).toString(), QStringLiteral("O'BRIEN"));
    // Alt: every QSO of the entity; a plain click: callsign, entity, band and a phone mode.
    ui.CandidateQSOsCmd.clickWithShift(4);
    EXPECT_EQ(CorvelModule::LogDisplayRecordset().recordCount(), 2);
    ui.CandidateQSOsCmd.clickWithShift(0);
    EXPECT_EQ(CorvelModule::LogDisplayRecordset().recordCount(), 1);
    EXPECT_TRUE(filter.displayFilter.contains(QStringLiteral("(MODE in (")));

    // A linked credit whose QSO is gone loses its link and shows candidates.
    goToCredit("123C");
    db.execute(QStringLiteral("UPDATE QSOs SET APP_Varnoke_DXCCCreditNumber = NULL"));
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        ui.SelectQSOCmd_Click();
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_TRUE(dialogs.calls()[0].text.startsWith(QStringLiteral("The selected DXCC credit is linked to a QSO, but no QSO")));
    }
    EXPECT_EQ(stored("123C", LinkStatusField), QStringLiteral("0"));
    EXPECT_EQ(stored("123C", LoggedCallsignField), QString());
    EXPECT_EQ(filter.displayFilterCaption, QStringLiteral("Filter: VP8 and 20M and CW"));
    EXPECT_EQ(shellNotices().shownTab(), 0);
}

TEST_F(DXCCCreditUITest, LinkAndUnlinkWriteTheQSOAndTheCredit) {
    DXCCCreditUI& ui = dxccCreditUI();
    // The link's status by what differs between credit and QSO.
    const struct {
        const char* call;
        const char* begin;
        const char* band;
        const char* mode;
        int status;
    } cases[] = {
        {"O'BRIEN", "2020-06-01 10:00:00", "40M", "USB", ExactLink},
        {"O'BRIEN/P", "2020-06-01 10:00:00", "40M", "USB", MinorDiscrepancy},
        {"O'BRIEN", "2020-06-02 10:00:00", "40M", "USB", MinorDiscrepancy},
        {"O'BRIEN", "2020-06-01 10:00:00", "20M", "USB", MajorDiscrepancy},
        {"O'BRIEN/P", "2020-06-01 10:00:00", "40M", "CW", MajorDiscrepancy},
    };
    for (const auto& c : cases) {
        goToCredit("456L");
        selectQSO({{Item::Call, c.call}, {Item::QSO_Begin, c.begin}, {Item::Band, c.band}, {Item::Mode, c.mode},
                   {Item::DXCCID, "245"}, {Item::QSL_Rcvd, "Y"}, {Item::APP_Varnoke_ClubLog, "Y"}});
        ui.LinkCmd_Click();
        EXPECT_EQ(stored("456L", LinkStatusField), QString::number(c.status)) << c.call << " " << c.band;
        EXPECT_EQ(boxes.boxes[Item::QSL_Rcvd].text(), QStringLiteral("V"));
        EXPECT_EQ(boxes.boxes[Item::APP_Varnoke_ClubLog].text(), QStringLiteral("M"));
        EXPECT_EQ(current.saved.back(), QStringLiteral("456L"));
        EXPECT_EQ(stored("456L", LoggedCallsignField), QString::fromLatin1(c.call));
        EXPECT_EQ(stored("456L", LoggedDateTimeField), QString::fromLatin1(c.begin));
        EXPECT_EQ(stored("456L", LoggedBandField), QString::fromLatin1(c.band));
    }
    // Unlink empties both sides.
    ui.UnlinkCmd_Click();
    EXPECT_EQ(current.saved.back(), QString());
    EXPECT_EQ(stored("456L", LinkStatusField), QStringLiteral("0"));
    EXPECT_EQ(stored("456L", LoggedCallsignField), QString());
    EXPECT_EQ(stored("456L", LoggedBandField), QString());

    // LoTW verified for an "ask" answered No; nothing for Cancel; and a
    // credit stays unlinked when the QSO's save is refused.
    ui.VerificationAction = [](const QString&, const QString&, const QString&) { return 1; };
    selectQSO({{Item::Call, "O'BRIEN"}, {Item::QSO_Begin, "2020-06-01 10:00:00"}, {Item::Band, "40M"},
               {Item::Mode, "USB"}, {Item::DXCCID, "245"}});
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbNo).answerMsgBox(platform::vbCancel);
        ui.LinkCmd_Click();
        EXPECT_EQ(boxes.boxes[Item::APP_Varnoke_LotW_QSL_RCVD].text(), QStringLiteral("V"));
        EXPECT_EQ(stored("456L", LinkStatusField), QStringLiteral("1"));
        ui.UnlinkCmd_Click();
        const qsizetype saves = current.saved.size();
        ui.LinkCmd_Click();
        EXPECT_EQ(current.saved.size(), saves);
    }
    ui.VerificationAction = [](const QString&, const QString&, const QString&) { return 3; };
    selectQSO({{Item::Call, "O'BRIEN"}, {Item::Band, "40M"}, {Item::Mode, "USB"}, {Item::DXCCID, "245"}});
    current.refuseSave = true;
    ui.LinkCmd_Click();
    EXPECT_EQ(stored("456L", LinkStatusField), QStringLiteral("0"));
    EXPECT_EQ(stored("456L", LoggedCallsignField), QString());
    EXPECT_EQ(boxes.boxes[Item::APP_Varnoke_DXCCCreditNumber].text(), QString()) << "the QSO's items put back";
    EXPECT_EQ(boxes.boxes[Item::APP_Varnoke_LotW_QSL_RCVD].text(), QString());
}

TEST_F(DXCCCreditUITest, TheWindowsBoxesFollowTheOperator) {
    DXCCCreditUI& ui = dxccCreditUI();
    // The Dup box writes the credit; a credit the Dup filter no longer
    // passes leaves the display, with both Dup boxes it stays.
    goToCredit("789L");
    ui.DXCCCreditDupCheck.setValue(1);
    EXPECT_EQ(stored("789L", DupField), QStringLiteral("N")) << "set from the data, nothing is written";
    ui.DXCCCreditDupCheck_MouseUp();
    EXPECT_EQ(stored("789L", DupField), QStringLiteral("Y"));
    EXPECT_EQ(ui.DXCCCreditPosition.recordset().recordCount(), 3);
    ui.DXCCCreditDupFilterCheck[1].setValue(0);
    EXPECT_EQ(ui.DXCCCreditPosition.recordset().recordCount(), 1);
    goToCredit("123C");
    ui.DXCCCreditDupCheck.setValue(1);
    ui.DXCCCreditDupCheck_MouseUp();
    EXPECT_EQ(ui.DXCCCreditPosition.recordset().recordCount(), 0);
    // The callsign boxes type in upper case and filter on Enter.
    int key = 'k';
    ui.DXCCCreditCallsignFilter.onKeyPress(key);
    EXPECT_EQ(key, 'K');
    ui.DXCCCreditCallsignFilter.setText(QStringLiteral("O'BRIEN"));
    key = 13;
    ui.DXCCCreditCallsignFilter.onKeyPress(key);
    EXPECT_EQ(ui.DXCCCreditPosition.recordset().recordCount(), 0) << "O'BRIEN is no duplicate";
    // "All" shows every credit again.
    ui.ClearDXCCCreditFilterCmd.click();
    EXPECT_EQ(ui.DXCCCreditPosition.recordset().recordCount(), 3);
    EXPECT_EQ(ui.DXCCCreditDupFilterCheck[1].value(), 1);

    // Auto QSO Selection: a linked credit shows its QSO, an unlinked one
    // leaves the Log Page Display; hidden, the window follows nothing.
    ui.AutoQSOSelectCheck.setValue(1);
    EXPECT_EQ(GetAutoSelect(), 1);
    goToCredit("123C");
    EXPECT_EQ(filter.displayFilterCaption, QStringLiteral("Filter: DXCC Credit# = 123C"));
    filter.displayFilterCaption.clear();
    goToCredit("789L");
    EXPECT_EQ(filter.displayFilterCaption, QString());
    ui.hide();
    goToCredit("123C");
    EXPECT_EQ(filter.displayFilterCaption, QString());
    ui.AutoQSOSelectCheck.setValue(0);
    EXPECT_EQ(GetAutoSelect(), 0);

    // The operator's close hides the window and ends its open state.
    ui.OpenWindow();
    EXPECT_TRUE(WindowOpen());
    int cancel = 0;
    ui.onQueryUnload(cancel, 0);
    EXPECT_EQ(cancel, 1);
    EXPECT_FALSE(ui.visible());
    EXPECT_FALSE(WindowOpen());
    ui.show();

    // Cell tips over data cells only, and only with the explanations on.
    Options::SetTooltipsCheckbox(true);
    EXPECT_EQ(ui.DXCCCreditGrid_FetchCellTips(0, 1), QStringLiteral("DXCC Award Credit table: click to select an entry"));
    EXPECT_EQ(ui.DXCCCreditGrid_FetchCellTips(-1, 1), QString());
    Options::SetTooltipsCheckbox(false);
    EXPECT_EQ(ui.DXCCCreditGrid_FetchCellTips(0, 1), QString());

    // A credit-only QSO waits for the current QSO's serious errors to be
    // corrected.
    testsupport::DialogScript dialogs;
    current.valid = false;
    dialogs.answerMsgBox(platform::vbOK);
    ui.CreateQSOCmd_Click();
    current.valid = true;
    EXPECT_EQ(dialogs.calls().back().text,
              QStringLiteral("The current QSO must be corrected and saved before a Credit-only QSO can be created"));
    EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("Varnoke Create Credit-only QSOs"));
}

} // namespace
