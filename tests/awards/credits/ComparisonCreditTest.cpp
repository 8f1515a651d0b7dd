// The DXCC Credits window's comparison of the selected credit with the Log
// Page Display's current QSO (captions, colours, commands, marks, the two
// one-sided repairs) and the candidate search of "Show QSO(s)".
#include "../ProgressLog.h"
#include "CreditWindowDoubles.h"

#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/credits/DXCCCreditCommand.h"
#include "awards/credits/DXCCCreditModule.h"
#include "awards/credits/DXCCCreditUI.h"
#include "common/ErrorLog.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/schema/ProgressTables.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/links/ShellLink.h"
#include "platform/forms/VbColor.h"
#include "support/DialogScript.h"

#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace DXCCCreditModule;
using Linkage = DXCCCreditUI::DXCCCreditLinkage;
using Item::APP_Varnoke_DXCCCreditNumber;

// The main window's save: the credit-number box written into the display's
// current row, as storing the current QSO does; a refused save leaves the
// QSO modified and the row as it was.
struct cmpCurrentQSO : CurrentQSOLink {
    explicit cmpCurrentQSO(creditstest::ItemBoxes& b) : boxes(b) {}
    creditstest::ItemBoxes& boxes;
    bool refuseSave = false;
    // The main window's save moves the display to the saved row, which runs
    // the credits window's comparison again.
    bool compareAfterSave = false;
    int saves = 0;
    bool ValidFields(bool) override { return true; }
    void SaveCmd_Click(int index) override {
        EXPECT_EQ(index, 1);
        ++saves;
        if (refuseSave) {
            CorvelModule::SetModified(true, QStringLiteral("test"));
            return;
        }
        dao::Recordset& row = CorvelModule::LogDisplayRecordset();
        const QString number = boxes.boxes[APP_Varnoke_DXCCCreditNumber].text();
        row.edit();
        row.setValue(QStringLiteral("APP_Varnoke_DXCCCreditNumber"), number.isEmpty() ? dao::Value::null() : dao::Value(number));
        row.update();
        CorvelModule::SetModified(false, QStringLiteral("test"));
        if (compareAfterSave)
            dxccCreditUI().UpdateLinkageStatus();
    }
};

// Field texts of a credit in table order; the last is LinkStatus.
using cmpCreditRow = std::array<const char*, kDXCCCreditFieldCount>;
const cmpCreditRow kCmpCredits[] = {
    // Call, Prefix, CountryCode, Date, Band, Freq, Mode, ARRLQSONumber,
    // LoggedCallsign, LoggedDateTime, Dup, LoggedBand, LoggedMode, LinkStatus
    {"VP8ABC", "VP8", "240", "2019-03-04", "20M", "14.02", "CW", "100C", "VP8ABC", "2019-03-04 12:13:00", "N", "20M",
     "PCW", "1"},
    {"VP8XYZ", "VP8", "240", "2019-05-06 07:08:09", "15M", "21.1", "DATA", "200L", "VP8XY", "2019-05-06 07:08:09",
     "N", "20M", "FT8", "2"},
    {"O'BRIEN", "EI", "245", "2020-06-01", "40M", "7.1", "PHONE", "300L", "", "", "N", "", "", "0"},
    {"EI9Z", "EI", "245", "2020-07-01", "20M", "14.2", "PHONE", "400X", "", "", "Y", "", "", "0"},
};

using cmpItems = std::initializer_list<std::pair<const char*, const char*>>;

void cmpClearQSOs(dao::Database& db) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    while (!rs.isEmpty()) {
        rs.moveFirst();
        rs.deleteRow();
    }
}

class ComparisonCreditTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.path() + QStringLiteral("/compare.mdb");
        db = testsupport::makeProgressLog(path, {{"240", "VP8"}, {"245", "EI"}});
        testsupport::loadGeneratedModes();
        CorvelModule::CreateDXCCCreditTable(db);
        dao::Recordset rs = db.openRecordset(QStringLiteral("DXCCCredit"));
        for (const cmpCreditRow& c : kCmpCredits) {
            rs.addNew();
            for (int i = 0; i < kDXCCCreditFieldCount; ++i)
                rs.setValue(i, QString::fromLatin1(c[static_cast<size_t>(i)]));
            rs.update();
        }
        rs.close();
        display.db = &db;
        SetCurrentQSOItemSource([](int item) { return CorvelModule::GetQSOField(CorvelModule::LogDisplayRecordset(), item); });
        CorvelModule::SetModified(false, QStringLiteral("test"));
        CorvelModule::InitializeDXCCCredit(path);
        DXCCCreditUI& ui = dxccCreditUI();
        ui.LinkOperationInProgress = false;
        ui.CandidateShift = 0;
        ui.AutoQSOSelectCheck.setValue(0);
        ui.show();
    }
    void TearDown() override {
        dxccCreditUI().hide();
        CorvelModule::SetModified(false, QStringLiteral("test"));
        CorvelModule::SetCreatingCreditOnlyQSO(false);
        SetCurrentQSOItemSource({});
        CorvelModule::LogDisplayRecordset() = dao::Recordset();
        CorvelModule::CloseDXCCCreditRecordset();
        testsupport::closeProgressLog();
    }
    // The log holds just this QSO, the display shows it (none: an empty
    // log and display).
    void onlyQSO(cmpItems items) {
        cmpClearQSOs(db);
        if (items.size() > 0)
            testsupport::addQSO(db, items);
        display.FilterDisplay(QString(), QString(), false);
        display.captions.clear();
        CorvelModule::LogDisplayRecordset().isEmpty() ? dxccCreditUI().ClearSelectedQSO()
                                                      : dxccCreditUI().UpdateSelectedQSO();
    }
    void goToCredit(const char* number) { creditstest::goToCredit(number); }
    QString storedCredit(const char* number, int f) { return creditstest::storedCredit(db, number, f); }
    QString storedQSONumber() {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        return rs.isEmpty() ? QStringLiteral("<none>") : rs.value(QStringLiteral("APP_Varnoke_DXCCCreditNumber")).toString();
    }
    static QString shownButtons() { return creditstest::shownCommands(); }
    // The marked items, "item:R" (red) or "item:B" (blue); both labels of an
    // item must agree.
    static QString marks() {
        DXCCCreditUI& ui = dxccCreditUI();
        const struct {
            const char* name;
            int qso, credit;
        } items[] = {{"call", 8, CallField}, {"entity", 1, PrefixField}, {"begin", 9, DateField},
                     {"mode", 6, ModeField}, {"band", 4, BandField}};
        QStringList shown;
        for (const auto& i : items) {
            const long q = ui.SelectedQSOLabel[i.qso].foreColor(), c = ui.DXCCCreditFieldLabel[i.credit].foreColor();
            if (q != c)
                shown << QString::fromLatin1(i.name) + QStringLiteral(":mismatch");
            else if (q == platform::forms::rgb(255, 0, 0))
                shown << QString::fromLatin1(i.name) + QStringLiteral(":R");
            else if (q == platform::forms::rgb(0, 0, 255))
                shown << QString::fromLatin1(i.name) + QStringLiteral(":B");
        }
        return shown.join(QLatin1Char(' '));
    }
    static QString errorLog() {
        QFile f(Common::ErrorLogPathname());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    testsupport::TempDir dir;
    QString path;
    dao::Database db;
    LogSession session;
    ScopedLogSession sessionLink{session};
    creditstest::ItemBoxes boxes;
    ScopedLink<ItemBoxesLink> boxesLink{boxes};
    cmpCurrentQSO current{boxes};
    ScopedLink<CurrentQSOLink> currentLink{current};
    creditstest::DisplayFilter display;
    ScopedLink<LogDisplayFilterLink> displayLink{display};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    ShellLink shell;
    ScopedLink<ShellLink> shellLink{shell};
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
};

const char* const kCmpQSONotLinked = "Selected QSO: not linked to any DXCC Credit";
const char* const kCmpQSOElsewhere = "Selected QSO: linked, but not to the selected DXCC Credit";
const char* const kCmpQSOLinked = "Selected QSO: linked to the selected DXCC Credit";

} // namespace

TEST_F(ComparisonCreditTest, EachCaseSetsCaptionsColoursCommandsAndMarks) {
    DXCCCreditUI& ui = dxccCreditUI();
    const long blue = platform::forms::rgb(0, 0, 255), green = platform::forms::rgb(0, 127, 0);
    const struct {
        const char* credit;
        cmpItems qso;
        bool creatingCreditOnly;
        Linkage linkage;
        const char* qsoCaption;
        const char* creditCaption;
        const char* buttons;
        long colour;
        bool dupEnabled;
        const char* marks;
        int messages;
        const char* qsoNumberAfter; // the stored QSO's number once the comparison ran
    } cases[] = {
        {"300L", {{"Call", "O'BRIEN"}, {"APP_Varnoke_DXCCCreditNumber", "999C"}}, false, Linkage::QSOLinkedToOther,
         kCmpQSOElsewhere, "Selected DXCC Credit (LotW): not linked to any QSO",
         "Select Credit,Show QSO(s),Create QSO,Show Credit", blue, true, "", 0, "999C"},
        {"100C", {{"Call", "VP8ABC"}, {"APP_Varnoke_DXCCCreditNumber", "999C"}}, false, Linkage::QSOLinkedToOther,
         kCmpQSOElsewhere, "Selected DXCC Credit (card): linked, but not to the selected QSO",
         "Select Credit,Select QSO,Show Credit", blue, false, "", 0, "999C"},
        // Linked exactly: green, no marks though nothing else matches.
        {"100C", {{"Call", "K1ABC"}, {"Band", "40M"}, {"APP_Varnoke_DXCCCreditNumber", "100c"}}, false, Linkage::Mutual,
         kCmpQSOLinked, "Selected DXCC Credit (card): linked to the selected QSO", "Unlink,Show Credit", green, false, "",
         0, "100c"},
        // A minor discrepancy: call and begin blue, mode and band red, the
        // entity not compared.
        {"200L",
         {{"Call", "VP8XY"}, {"DXCCID", "245"}, {"QSO_Begin", "2019-05-06 07:08:10"}, {"Band", "20M"}, {"Mode", "FT8"},
          {"APP_Varnoke_DXCCCreditNumber", "200L"}},
         false, Linkage::Mutual, kCmpQSOLinked, "Selected DXCC Credit (LotW): linked to the selected QSO (minor discrepancy)",
         "Unlink,Show Credit", green, false, "call:B begin:B band:R", 0, "200L"},
        // The QSO names the credit, which names no QSO: the QSO's link goes.
        {"300L", {{"Call", "O'BRIEN"}, {"APP_Varnoke_DXCCCreditNumber", "300L"}}, false, Linkage::QSOOneSided,
         kCmpQSONotLinked, "Selected DXCC Credit (LotW): not linked to any QSO", "Link,Show QSO(s),Show Credit", blue,
         true, "", 1, ""},
        // ... unless that QSO is a credit-only QSO being made.
        // (The commands it leaves stand as the run before set them.)
        {"300L", {{"Call", "O'BRIEN"}, {"APP_Varnoke_DXCCCreditNumber", "300L"}}, true, Linkage::QSOOneSided, nullptr,
         nullptr, "Link,Show QSO(s),Show Credit", blue, true, "", 0, "300L"},
        {"100C", {{"Call", "VP8ABC"}, {"QSO_Begin", "2019-03-04 12:14:00"}, {"Band", "20M"}, {"Mode", "CW"}}, false,
         Linkage::CreditLinkedToOther, kCmpQSONotLinked, "Selected DXCC Credit (card): linked, but not to the selected QSO",
         "Select QSO,Show Credit", blue, false, "", 0, ""},
        // Unlinked, same entity: Link, with the differing band and mode red.
        {"300L",
         {{"Call", "O'BRIEN"}, {"DXCCID", "245"}, {"DXCCPrefix", "ei"}, {"QSO_Begin", "2020-06-01 23:59:30"},
          {"Band", "20M"}, {"Mode", "CW"}},
         false, Linkage::Unlinked, kCmpQSONotLinked, "Selected DXCC Credit (LotW): not linked to any QSO",
         "Link,Show QSO(s),Create QSO,Show Credit", blue, true, "mode:R band:R", 0, ""},
        // Another entity: no Link.
        {"300L",
         {{"Call", "O'BRIEN"}, {"DXCCID", "240"}, {"DXCCPrefix", "EI"}, {"QSO_Begin", "2020-06-01 10:00:00"},
          {"Band", "40M"}, {"Mode", "USB"}},
         false, Linkage::Unlinked, kCmpQSONotLinked, "Selected DXCC Credit (LotW): not linked to any QSO",
         "Show QSO(s),Create QSO,Show Credit", blue, true, "entity:R", 0, ""},
        // No QSO at all, a duplicate credit of no known kind: all red, no
        // Create QSO.
        {"400X", {}, false, Linkage::Unlinked, kCmpQSONotLinked, "Selected DXCC Credit (error): not linked to any QSO",
         "Show QSO(s),Show Credit", blue, true, "call:R entity:R begin:R mode:R band:R", 0, "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.credit) + " " + (c.qsoCaption ? c.qsoCaption : "-") + " " + c.buttons);
        goToCredit(c.credit);
        onlyQSO(c.qso);
        CorvelModule::SetCreatingCreditOnlyQSO(c.creatingCreditOnly);
        ui.SelectedQSOFrame.setCaption(QStringLiteral("before"));
        ui.CreditFrame.setCaption(QStringLiteral("before"));
        EXPECT_EQ(DXCCCreditUI::DecideLinkage(ui.SelectedPair()), c.linkage);
        const qsizetype errorsBefore = errorLog().size();
        {
            testsupport::DialogScript dialogs;
            for (int i = 0; i < c.messages; ++i)
                dialogs.answerMsgBox(platform::vbOK);
            ui.UpdateLinkageStatus();
            ASSERT_EQ(dialogs.calls().size(), size_t(c.messages));
            if (c.messages)
                EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Varnoke DXCC Credits"));
        }
        CorvelModule::SetCreatingCreditOnlyQSO(false);
        EXPECT_EQ(ui.SelectedQSOFrame.caption().toStdString(), c.qsoCaption ? c.qsoCaption : "before");
        EXPECT_EQ(ui.CreditFrame.caption().toStdString(), c.creditCaption ? c.creditCaption : "before");
        EXPECT_EQ(shownButtons().toStdString(), c.buttons);
        EXPECT_EQ(ui.SelectedQSOFrame.foreColor(), c.colour);
        EXPECT_EQ(ui.CreditFrame.foreColor(), c.colour);
        EXPECT_EQ(ui.DXCCCreditDupCheck.enabled(), c.dupEnabled);
        EXPECT_EQ(marks().toStdString(), c.marks);
        EXPECT_EQ(storedQSONumber().toStdString(), c.qsoNumberAfter);
        EXPECT_EQ(errorLog().mid(errorsBefore).count(QStringLiteral("DXCCCreditUI.UpdateLinkageStatus, invalid Credit: 400X")),
                  QString::fromLatin1(c.credit) == u"400X" ? 1 : 0);
        EXPECT_EQ(ui.ComparisonDepth, 0);
    }
    // The commands' enabled state is never the comparison's.
    for (platform::forms::CommandButton* b : {&ui.LinkCmd, &ui.UnlinkCmd, &ui.SelectQSOCmd, &ui.CandidateQSOsCmd})
        EXPECT_TRUE(b->enabled()) << b->caption().toStdString();

    // No credit shown: all seven commands hidden, the Dup box disabled, the
    // plain caption; the QSO frame keeps its caption.
    CorvelModule::FilterDXCCCredit(QStringLiteral("FALSE"));
    ui.SelectedQSOFrame.setCaption(QStringLiteral("before"));
    ui.UpdateLinkageStatus();
    EXPECT_EQ(shownButtons(), QString());
    EXPECT_FALSE(ui.DXCCCreditDupCheck.enabled());
    EXPECT_EQ(ui.CreditFrame.caption(), QStringLiteral("Selected DXCC Credit"));
    EXPECT_EQ(ui.SelectedQSOFrame.caption(), QStringLiteral("before"));
    // Hidden, or while a link command works, nothing is compared.
    CorvelModule::FilterDXCCCredit(QString());
    goToCredit("300L");
    ui.CreditFrame.setCaption(QStringLiteral("before"));
    ui.LinkOperationInProgress = true;
    ui.UpdateLinkageStatus();
    EXPECT_EQ(ui.CreditFrame.caption(), QStringLiteral("before"));
    ui.LinkOperationInProgress = false;
}

TEST_F(ComparisonCreditTest, RepairsOfOneSidedLinks) {
    DXCCCreditUI& ui = dxccCreditUI();
    // A credit whose snapshot is this QSO, which names no credit: the
    // credit's link goes, the display shows its candidates, and the pair is
    // then unlinked.
    goToCredit("100C");
    onlyQSO({{"Call", "VP8ABC"}, {"DXCCID", "240"}, {"DXCCPrefix", "VP8"}, {"QSO_Begin", "2019-03-04 12:13:00"},
             {"Band", "20M"}, {"Mode", "PCW"}});
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        ui.UpdateLinkageStatus();
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_TRUE(dialogs.calls()[0].text.startsWith(
            QStringLiteral("The selected DXCC credit is linked to the selected QSO, but the selected QSO is not")));
    }
    EXPECT_EQ(storedCredit("100C", LinkStatusField), QStringLiteral("0"));
    for (int f : {LoggedCallsignField, LoggedDateTimeField, LoggedBandField, LoggedModeField})
        EXPECT_EQ(storedCredit("100C", f), QString()) << f;
    EXPECT_EQ(display.captions, QStringList{QStringLiteral("Filter: VP8 and VP8ABC and 2019-03-04 and 20M and CW")});
    EXPECT_EQ(shellNotices().shownTab(), 0);
    EXPECT_EQ(ui.SelectedQSOField[8].text(), QStringLiteral("VP8ABC"));
    EXPECT_EQ(ui.CreditFrame.caption(), QStringLiteral("Selected DXCC Credit (card): not linked to any QSO"));
    EXPECT_EQ(shownButtons(), QStringLiteral("Link,Show QSO(s),Create QSO,Show Credit"));

    // A refused save of the emptied link: the QSO keeps it, the box gets it
    // back, and the next comparison asks again.
    goToCredit("300L");
    onlyQSO({{"Call", "O'BRIEN"}, {"APP_Varnoke_DXCCCreditNumber", "300L"}});
    boxes.boxes[APP_Varnoke_DXCCCreditNumber].setText(QStringLiteral("300L"));
    current.refuseSave = true;
    ui.SelectedQSOFrame.setCaption(QStringLiteral("before"));
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        ui.UpdateLinkageStatus();
    }
    EXPECT_EQ(storedQSONumber(), QStringLiteral("300L"));
    EXPECT_EQ(boxes.boxes[APP_Varnoke_DXCCCreditNumber].text(), QStringLiteral("300L"));
    EXPECT_EQ(ui.SelectedQSOFrame.caption(), QStringLiteral("before"));
    EXPECT_EQ(shownButtons(), QStringLiteral("Link,Show QSO(s),Show Credit"));
    current.refuseSave = false;
    CorvelModule::SetModified(false, QStringLiteral("test"));
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        ui.UpdateLinkageStatus();
    }
    EXPECT_EQ(storedQSONumber(), QString());

    // The save of the emptied link moves the display, and the comparison run
    // from there inside the repair finds the pair unlinked and marks where it
    // differs; the repair then shows its own captions and commands.
    goToCredit("300L");
    onlyQSO({{"Call", "O'BRIEN"}, {"DXCCID", "245"}, {"DXCCPrefix", "EI"}, {"QSO_Begin", "2020-06-01 10:00:00"},
             {"Band", "20M"}, {"Mode", "USB"}, {"APP_Varnoke_DXCCCreditNumber", "300L"}});
    boxes.boxes[APP_Varnoke_DXCCCreditNumber].setText(QStringLiteral("300L"));
    current.compareAfterSave = true;
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        ui.UpdateLinkageStatus();
        EXPECT_EQ(dialogs.calls().size(), 1u) << "the nested run repairs nothing";
    }
    current.compareAfterSave = false;
    EXPECT_EQ(storedQSONumber(), QString());
    EXPECT_EQ(marks(), QStringLiteral("band:R")) << "the nested run's marks stay";
    EXPECT_EQ(ui.SelectedQSOFrame.caption(), QStringLiteral("Selected QSO: not linked to any DXCC Credit"));
    EXPECT_EQ(ui.ComparisonDepth, 0);
}

TEST_F(ComparisonCreditTest, TheItemComparisonsFollowTheCreditsMode) {
    DXCCCreditUI::LinkagePair base;
    base.credit = true;
    base.call = base.qsoCall = QStringLiteral("W1AW");
    base.countryCode = base.qsoDXCCID = QStringLiteral("291");
    base.prefix = base.qsoPrefix = QStringLiteral("K");
    base.band = base.qsoBand = QStringLiteral("2M");
    base.qsoBegin = QStringLiteral("2011-11-11 17:30:05");
    const struct {
        const char* mode;
        const char* date;
        const char* qsoMode;
        const char* qsoBand;
        const char* propMode;
        const char* countryCode;
        bool begin, mode_, band;
        bool entity;
    } cases[] = {
        {"CW", "2011-11-11", "PCW", "2M", "", "291", false, false, false, false},
        {"CW", "2011-11-11 17:30:05", "PCW", "2M", "", "291", false, false, false, false},
        {"CW", "2011-11-11 17:30:06", "PCW", "2M", "", "291", true, false, false, false},
        {"CW", "2011-11-12", "USB", "6M", "", "0291", true, true, true, true},
        {"PHONE", "2011-11-11", "USB", "2M", "", "291", false, false, false, false},
        {"DATA", "2011-11-11", "PCW", "2M", "", "291", false, true, false, false},
        {"SATELLITE", "2011-11-11", "FM", "70CM", "SAT", "291", false, false, false, false},
        {"SATELLITE", "2011-11-11", "FM", "2M", "", "291", false, true, false, false},
        {"RTTY", "2011-11-11", "RTTY", "2M", "", "291", false, true, false, false},
    };
    for (const auto& c : cases) {
        DXCCCreditUI::LinkagePair p = base;
        p.mode = QString::fromLatin1(c.mode);
        p.date = QString::fromLatin1(c.date);
        p.qsoMode = QString::fromLatin1(c.qsoMode);
        p.qsoBand = QString::fromLatin1(c.qsoBand);
        p.qsoPropMode = QString::fromLatin1(c.propMode);
        p.qsoDXCCID = QString::fromLatin1(c.countryCode);
        const DXCCCreditUI::LinkageDifferences d = DXCCCreditUI::CompareLinkage(p);
        EXPECT_EQ(d.begin, c.begin) << c.mode << " " << c.date;
        EXPECT_EQ(d.mode, c.mode_) << c.mode << " " << c.qsoMode;
        EXPECT_EQ(d.band, c.band) << c.mode << " " << c.qsoBand;
        EXPECT_EQ(d.entity, c.entity) << c.countryCode;
        EXPECT_FALSE(d.call);
    }
    // The linkage of numbers and statuses alone.
    const struct {
        const char* number;
        qint16 status;
        const char* qsoNumber;
        bool snapshot;
        Linkage linkage;
    } links[] = {
        {"1C", 0, "", false, Linkage::Unlinked},     {"1C", -1, "", true, Linkage::Unlinked},
        {"1C", 3, "1C", false, Linkage::Mutual},     {"1C", -2, "1C", false, Linkage::Mutual},
        {"1C", 0, "1C", false, Linkage::QSOOneSided}, {"1C", 0, "2C", false, Linkage::QSOLinkedToOther},
        {"1C", 1, "", true, Linkage::CreditOneSided}, {"1C", 1, "", false, Linkage::CreditLinkedToOther},
        // No number on either side is no link.
        {"", 0, "", false, Linkage::Unlinked},       {"", 1, "", false, Linkage::CreditLinkedToOther},
    };
    for (const auto& l : links) {
        DXCCCreditUI::LinkagePair p = base;
        p.number = QString::fromLatin1(l.number);
        p.linkStatus = l.status;
        p.qsoNumber = QString::fromLatin1(l.qsoNumber);
        p.loggedCall = l.snapshot ? p.qsoCall : QStringLiteral("W1AW/P");
        p.loggedBand = p.qsoBand;
        p.loggedBegin = p.qsoBegin;
        EXPECT_EQ(DXCCCreditUI::DecideLinkage(p), l.linkage) << l.number << " " << l.status << " " << l.qsoNumber;
    }
    EXPECT_EQ(DXCCCreditUI::DecideLinkage(DXCCCreditUI::LinkagePair{}), Linkage::NoCredit);
}

TEST_F(ComparisonCreditTest, TheCandidateSearchNarrowsInStages) {
    DXCCCreditUI& ui = dxccCreditUI();
    cmpClearQSOs(db);
    const cmpItems qsos[] = {
        {{"Call", "O'BRIEN"}, {"DXCCID", "245"}, {"QSO_Begin", "2020-06-01 23:59:30"}, {"Band", "40M"}, {"Mode", "USB"}},
        {{"Call", "O'BRIEN"}, {"DXCCID", "245"}, {"QSO_Begin", "2020-06-03 10:00:00"}, {"Band", "40M"}, {"Mode", "PCW"}},
        {{"Call", "EI5A"}, {"DXCCID", "245"}, {"QSO_Begin", "2020-06-01 10:00:00"}, {"Band", "40M"}, {"Mode", "LSB"}},
        {{"Call", "EI9Z"}, {"DXCCID", "245"}, {"QSO_Begin", "2020-07-01 10:00:00"}, {"Band", "2M"}, {"Mode", "FM"},
         {"PROP_MODE", "SAT"}},
        {{"Call", "VP8ABC"}, {"DXCCID", "240"}, {"QSO_Begin", "2019-03-04 12:13:00"}, {"Band", "20M"}, {"Mode", "CW"}},
    };
    for (const cmpItems& q : qsos)
        testsupport::addQSO(db, q);
    const auto setCredit = [&](const char* number, std::initializer_list<std::pair<int, const char*>> fields) {
        goToCredit(number);
        dao::Recordset& rs = ui.DXCCCreditPosition.recordset();
        rs.edit();
        for (const auto& [f, text] : fields)
            rs.setValue(f, QString::fromLatin1(text));
        rs.update();
        ui.DXCCCreditPosition.updateControls();
    };
    const struct {
        const char* number;
        std::initializer_list<std::pair<int, const char*>> fields;
        int shift;
        const char* caption;  // of the last filter applied
        int filters;          // how many filters were applied
        int shown;            // QSOs in the display at the end
        const char* selected; // the selected QSO's call
        const char* lacks;    // a text the last filter must not hold
    } cases[] = {
        // The day's bounds leave 23:59:30 to the callsign stage.
        {"300L", {}, 0, "Filter: EI and O'BRIEN and 40M and PHONE", 2, 1, "O'BRIEN", "QSO_Begin"},
        {"300L", {}, 1, "Filter: EI and O'BRIEN and 40M and PHONE", 2, 1, "O'BRIEN", nullptr},
        {"300L", {}, 6, "Filter: EI and O'BRIEN and 40M and PHONE", 2, 1, "O'BRIEN", nullptr},
        {"300L", {}, 4, "Filter: DXCC = EI", 1, 4, nullptr, "Call"},
        {"300L", {}, 2, "Filter: Call = O'BRIEN", 1, 2, nullptr, "DXCCID"},
        // Found on the day.
        {"300L", {{DateField, "2020-06-03"}, {ModeField, "CW"}}, 0, "Filter: EI and O'BRIEN and 2020-06-03 and 40M and CW",
         1, 1, "O'BRIEN", nullptr},
        // No band and no mode: the entity stage finds every EI QSO.
        {"300L", {{CallField, "EI0NE"}, {BandField, ""}, {ModeField, ""}}, 0, "Filter: EI", 3, 4, nullptr, "Band"},
        // A mode of no group is compared as it stands.
        {"300L", {{CallField, "EI0NE"}, {BandField, ""}, {ModeField, "lsb"}}, 0, "Filter: EI and LSB", 3, 1, "EI5A", "Band"},
        // SATELLITE: propagation mode SAT, no band criterion, the band piece stays.
        {"400X", {{BandField, "6M"}, {ModeField, "SATELLITE"}}, 0, "Filter: EI and EI9Z and 2020-07-01 and 6M and SATELLITE",
         1, 1, "EI9Z", "Band"},
        // A date that is none skips the day; no candidate: an empty display and panel.
        {"400X", {{DateField, "unknown"}, {ModeField, "CW"}}, 0, "Filter: EI and 6M and CW", 2, 0, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " shift " + std::to_string(c.shift) + " " + c.caption);
        if (c.fields.size() > 0)
            setCredit(c.number, c.fields);
        goToCredit(c.number);
        display.captions.clear();
        shellNotices().showTab(3);
        ui.CandidateShift = c.shift;
        ui.CandidateQSOsCmd_Click();
        ASSERT_EQ(display.captions.size(), qsizetype(c.filters)) << display.captions.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(display.captions.back().toStdString(), c.caption);
        EXPECT_EQ(CorvelModule::LogDisplayRecordset().recordCount(), c.shown);
        EXPECT_EQ(shellNotices().shownTab(), 0);
        if (c.selected)
            EXPECT_EQ(ui.SelectedQSOField[8].text().toStdString(), c.selected);
        if (c.lacks)
            EXPECT_FALSE(display.displayFilter.contains(QString::fromLatin1(c.lacks), Qt::CaseInsensitive))
                << display.displayFilter.toStdString();
    }

    // A band shown as "unknown" is none either.
    goToCredit("300L");
    ui.DXCCCreditField[BandField].setText(QStringLiteral("unknown"));
    ui.DXCCCreditField[ModeField].setText(QStringLiteral("unknown"));
    EXPECT_EQ(ui.CandidateStages(0).back().filter, QStringLiteral("([DXCCID]='245')"));
    EXPECT_EQ(ui.CandidateStages(0).back().caption, QStringLiteral("Filter: EI"));
    ui.DXCCCreditPosition.updateControls();
    goToCredit("400X");

    // A CW credit while no mode counts for CW: no mode criterion or piece.
    const QString cwModes = ui.CWModeList;
    ui.CWModeList.clear();
    const std::vector<DXCCCreditUI::CandidateStage> stages = ui.CandidateStages(0);
    ui.CWModeList = cwModes;
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[1].caption, QStringLiteral("Filter: EI and 6M"));
    EXPECT_EQ(stages[1].filter, QStringLiteral("([DXCCID]='245') and ([Band]='6M')"));

    // Select QSO on a linked credit no QSO names: the message, the link
    // removed, then the candidates by the last press's keys (Ctrl here).
    goToCredit("100C");
    ui.CandidateShift = DXCCCreditTexts::kCtrl;
    display.captions.clear();
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        ui.SelectQSOCmd_Click();
    }
    EXPECT_EQ(display.captions, (QStringList{QStringLiteral("Filter: DXCC Credit# = 100C"),
                                             QStringLiteral("Filter: Call = VP8ABC")}));
    EXPECT_EQ(storedCredit("100C", LinkStatusField), QStringLiteral("0"));
    // Select Credit goes to the QSO's credit; with no number it finds none
    // and the grid stays.
    ui.SelectedQSOField[7].setText(QStringLiteral("300L"));
    ui.SelectCreditCmd_Click();
    EXPECT_EQ(ui.DXCCCreditField[NumberField].text(), QStringLiteral("300L"));
    ui.SelectedQSOField[7].setText(QString());
    ui.SelectCreditCmd_Click();
    EXPECT_EQ(ui.DXCCCreditField[NumberField].text(), QStringLiteral("300L"));

    // Under a running command, or with no credit, nothing is filtered.
    display.captions.clear();
    logSession().lock().SetCommandInProgress(true);
    ui.CandidateQSOsCmd_Click();
    logSession().lock().SetCommandInProgress(false);
    CorvelModule::FilterDXCCCredit(QStringLiteral("FALSE"));
    ui.CandidateQSOsCmd_Click();
    EXPECT_TRUE(display.captions.isEmpty());
}
