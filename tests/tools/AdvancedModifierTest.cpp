// The advanced window's bulk modifier: the value typed for an item checked
// key by key, the item rules of the engine, and the Mod command over a
// small log with its questions.
#include "tools/advanced/modifier/ModifierEntry.h"
#include "tools/advanced/modifier/ModifierRules.h"

#include "../awards/ProgressLog.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/RunHeader.h"
#include "common/Options.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "reference/BandTable.h"
#include "reference/ItemAccess.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"
#include "tools/AdvancedFilter.h"
#include "tools/ModificationValue.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using AdvancedModifier::CheckModifierText;
// The common ending of the tooltips expected for typed values.
const QString kInAll = QStringLiteral(" in all QSOs in the Log Page Display");

// The items entered through lists marked for one test.
struct ComboFlags {
    // Set for the object's lifetime and cleared by its destructor, so a test left early by an
    // ASSERT does not pass the flags on to the next one.
    ComboFlags() { CorvelModule::SetFieldComboFlags(); }
    ~ComboFlags() { CorvelModule::ClearFieldComboFlags(); }
};

// Three outcomes are told apart: intervals such as +1d are kept as typed, a QSLSDATE is rewritten
// as 2021-03-04, and a callsign is trimmed and put in capitals. An interval of zero, without a
// number or with an unknown unit is refused.
TEST(ModifierEntryTest, TypedValuesAreAcceptedOrRefusedByTheItemsFamily) {
    // The dates are typed with English month names, so the locale is fixed for the test.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    CorvelModule::InitializeQSOTableDefinitions();
    // A refused case compares nothing but the refusal, so its value and tooltip are left empty.
    // Note the neighbouring cases that differ by item alone: an unfinished <current is refused for
    // QSO_End but is plain text for Name.
    struct Case {
        int item;
        QString text;
        bool accepted;
        QString value;
        QString toolTip; // empty: not looked at
    } const cases[] = {
        {Item::QSO_Begin, "+1d", true, "+1d", "Add 1 day to QSO_Begin" + kInAll},
        {Item::QSO_Begin, "-2h", true, "-2h", "Subtract 2 hours from QSO_Begin" + kInAll},
        {Item::QSO_Begin, "+1 D", true, "+1 D", "Add 1 day to QSO_Begin" + kInAll},
        {Item::QSO_Begin, "+-2d", true, "+-2d", "Add -2 day to QSO_Begin" + kInAll},
        {Item::QSO_End, "- SeConDs ", true, "- SeConDs ", "set seconds to 00 in QSO_End" + kInAll},
        {Item::QSO_End, "+seconds", false, "", ""},
        {Item::QSO_Begin, "+5", false, "", ""},
        {Item::QSO_Begin, "+0d", false, "", ""},
        {Item::QSO_Begin, "+xd", false, "", ""},
        {Item::QSO_Begin, "+1x", false, "", ""},
        {Item::QSO_End, "<current>", true, "<current>", "Set QSO_End to '<current>'" + kInAll},
        {Item::QSO_End, "<current", false, "", ""},
        {Item::Name, "<current", true, "<current", "Set Name to '<current'" + kInAll},
        {Item::QSLSDATE, "   ", true, "", "clear QSLSDATE" + kInAll},
        {Item::QSLSDATE, "4 Mar 2021", true, "2021-03-04", "Set QSLSDATE to '2021-03-04'" + kInAll},
        {Item::QSLSDATE, "2021-03-04", true, "2021-03-04", ""},
        {Item::QSLSDATE, "soon", false, "", ""},
        {Item::APP_Varnoke_ClubLogDate, "4 Mar 2021", true, "4 Mar 2021", ""},
        {Item::Call, "", false, "", ""},
        {Item::Call, " k1abc ", true, "K1ABC", "Set Call to 'K1ABC'" + kInAll},
        {Item::Call, " ", true, "", ""},
        {Item::Comment, "", true, "", "Set Comment to ''" + kInAll},
    };
    for (const Case& c : cases) {
        const AdvancedModifier::TextCheck check = CheckModifierText(c.item, CorvelModule::QSOFieldName(c.item), c.text);
        EXPECT_EQ(check.accepted, c.accepted) << c.text.toStdString();
        if (!c.accepted)
            continue;
        EXPECT_EQ(check.value, c.value) << c.text.toStdString() << " / " << check.value.toStdString();
        if (!c.toolTip.isEmpty())
            EXPECT_EQ(check.toolTip, c.toolTip) << c.text.toStdString() << " / " << check.toolTip.toStdString();
    }
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
}

// Even with the list flags set, State and CNTY are expected to be typed as plain text, like Name.
TEST(ModifierEntryTest, EachItemGetsItsEntryControl) {
    const ComboFlags flags;
    using AdvancedModifier::EntryControl;
    EXPECT_EQ(AdvancedModifier::EntryControlFor(Item::Band), EntryControl::ValueList);
    EXPECT_EQ(AdvancedModifier::EntryControlFor(Item::Mode), EntryControl::ValueList);
    EXPECT_EQ(AdvancedModifier::EntryControlFor(Item::SAT_NAME), EntryControl::EditableList);
    EXPECT_EQ(AdvancedModifier::EntryControlFor(Item::QSLMsg), EntryControl::EditableList);
    EXPECT_EQ(AdvancedModifier::EntryControlFor(Item::State), EntryControl::Text);
    EXPECT_EQ(AdvancedModifier::EntryControlFor(Item::CNTY), EntryControl::Text);
    EXPECT_EQ(AdvancedModifier::EntryControlFor(Item::Name), EntryControl::Text);
}

// The main window's selectors of Band and Mode.
class TwoSelectors : public ItemBoxesLink {
public:
    TwoSelectors() {
        // The casts make the braced list one of plain integers, which the array uses as its
        // indexes.
        for (int item : {int(Item::Band), int(Item::Mode), int(Item::MYQTHID)})
            combos.add(item, &parent, platform::forms::ComboBox::DropDownList);
        combos[Item::MYQTHID].addItem(QString());
        combos[Item::MYQTHID].addItem(QStringLiteral("Home"));
        combos[Item::Band].addItem(QStringLiteral("20M"));
        combos[Item::Band].addItem(QStringLiteral("40M"));
        combos[Item::Mode].addItem(QStringLiteral("CW"));
        combos[Item::Mode].addItem(QStringLiteral("SSB"));
    }
    // The boxes are handed out by reference, so entries a test adds later are visible to the panel
    // the next time it reads them.
    platform::forms::ControlArray<platform::forms::ComboBox>& Fieldcombo() override { return combos; }
    // Declared before combos, so it is built first and is still there while the boxes made under
    // it are destroyed.
    QWidget parent;
    platform::forms::ControlArray<platform::forms::ComboBox> combos;
};

// The window's frame: the entry control follows the item, a refused value
// disables Mod until a list value is chosen, Ctrl+A selects all.
TEST(ModifierEntryTest, TheFrameFollowsTheItemAndTheValue) {
    CorvelModule::InitializeQSOTableDefinitions();
    const ComboFlags flags;
    TwoSelectors selectors;
    // The link stands between the selectors and the window: the window is destroyed first, then
    // the link, and the selectors it points to last.
    ScopedLink<ItemBoxesLink> selectorsLink{selectors};
    AdvancedFilter window;
    ModifierPanel& m = window.modifier;
    // The item list is filled by hand, each entry carrying its item number as data next to the
    // field name shown.
    for (int item : {int(Item::Band), int(Item::Mode), int(Item::SAT_NAME), int(Item::Name), int(Item::QSO_Begin),
                     int(Item::MYQTHID)}) {
        m.ModifierFieldCombo.addItem(CorvelModule::QSOFieldName(item));
        m.ModifierFieldCombo.setItemData(m.ModifierFieldCombo.newIndex(), item);
    }
    const auto choose = [&](int item) { m.ModifierFieldCombo.setText(CorvelModule::QSOFieldName(item)); };
    choose(Item::Band);
    // Band offers the selector's two bands and <compute> after them; Mode below has only its two
    // modes.
    ASSERT_EQ(m.ModifierDataCombo.listCount(), 3);
    EXPECT_EQ(m.ModifierDataCombo.list(2), QStringLiteral("<compute>"));
    choose(Item::Mode);
    ASSERT_EQ(m.ModifierDataCombo.listCount(), 2);
    EXPECT_EQ(m.ModifierDataCombo.list(1), QStringLiteral("SSB"));
    choose(Item::SAT_NAME);
    choose(Item::Name);
    // The window is never shown, so isVisible would be false for each control. isVisibleTo asks
    // whether the control would show if the frame did.
    EXPECT_TRUE(m.ModifierDataText.widget()->isVisibleTo(m.ModifyFrame.widget()));
    EXPECT_FALSE(m.ModifierDataCombo.widget()->isVisibleTo(m.ModifyFrame.widget()));
    EXPECT_FALSE(m.ModifierDataOptions.widget()->isVisibleTo(m.ModifyFrame.widget()));

    // An interval of zero is refused, which must disable the command and colour the label.
    choose(Item::QSO_Begin);
    m.ModifierDataText.setText(QStringLiteral("+0d"));
    EXPECT_FALSE(m.ModifyCmd.enabled());
    EXPECT_EQ(m.FieldValueLabel.foreColor(), 255);
    // Changing the item does not by itself lift the refusal: the command stays disabled until a
    // value is picked from the list.
    choose(Item::Mode);
    EXPECT_FALSE(m.ModifyCmd.enabled());
    // Index 1 is SSB. The pick must reach the template, the command and its tooltip together.
    m.ModifierDataCombo.setListIndex(1);
    EXPECT_TRUE(m.ModifyCmd.enabled());
    EXPECT_EQ(m.NewFieldValue, m.ModifierDataCombo.list(1));
    EXPECT_EQ(m.ModifyCmd.toolTipText(),
              "For all records in Log Page Display, set Mode to '" + m.ModifierDataCombo.list(1) + "'");

    // New myQTH IDs reach the value list only while MYQTHID is chosen.
    selectors.combos[Item::Mode].addItem(QStringLiteral("FT8"));
    // The Mode selector now has three entries, but the list stays at two because another item than
    // MYQTHID is chosen.
    m.SyncMyQTHCombo();
    EXPECT_EQ(m.ModifierDataCombo.listCount(), 2);
    choose(Item::MYQTHID);
    // The selector began with an empty entry and Home, so Portable becomes the third, at index 2.
    selectors.combos[Item::MYQTHID].addItem(QStringLiteral("Portable"));
    m.SyncMyQTHCombo();
    ASSERT_EQ(m.ModifierDataCombo.listCount(), 3);
    EXPECT_EQ(m.ModifierDataCombo.list(2), QStringLiteral("Portable"));

    choose(Item::Name);
    m.ModifierDataText.setText(QStringLiteral("Ann"));
    int key = 65;
    // The caret is put behind the last letter with nothing selected, so the selection length shows
    // whether a key combination acted.
    m.ModifierDataText.setSelStart(3);
    m.ModifierDataText.onKeyDown(key, 3); // Ctrl+Shift+A
    EXPECT_EQ(m.ModifierDataText.selLength(), 0);
    // With Ctrl alone the three letters of Ann are selected.
    m.ModifierDataText.onKeyDown(key, 2);
    EXPECT_EQ(m.ModifierDataText.selLength(), 3);
}

TEST(ModifierRulesTest, ValuesAreCheckedByTheItemsKind) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    CorvelModule::InitializeQSOTableDefinitions();
    using CorvelModule::CheckModifierValue;
    struct Case {
        int item;
        QString value;
        bool ok;
        QString result; // the value to store, or the message
    } const cases[] = {
        {Item::QSLSDATE, " ", true, "4000-01-01"},
        {Item::TX_Power, "", true, "0"},
        {Item::ANT_AZ, "", true, "-1"},
        {Item::Freq, "", true, "0"},
        {Item::QSO_Begin, "", false, "QSO_Begin and QSO_End items cannot be cleared"},
        {Item::Freq, "abc", false, "\"abc\" is not an appropriate value for Freq"},
        {Item::Freq, "/0", false, "can't divide by 0"},
        {Item::Freq, "+", false, "\"\" is not a valid number"},
        {Item::Freq, " + 2", true, "+ 2"},
        {Item::Freq, "*1000", true, "*1000"},
        {Item::GRIDSQUARE, "FN42abcde", false, "FN42abcde is too large for GRIDSQUARE, whose width is 8"},
        {Item::GRIDSQUARE, "<ShortGrid>", true, "<ShortGrid>"},
        {Item::QSLSDATE, "1929-12-31", false,
         "\"1929-12-31\" is not a date later than 1930-01-01 as required by QSLSDATE"},
        {Item::QSLSDATE, "soon", false, "\"soon\" is not a date as required by QSLSDATE"},
        {Item::TX_Power, "lots", false, "\"lots\" is not an appropriate value for TX_Power"},
        {Item::Comment, "anything at all", true, "anything at all"},
    };
    for (const Case& c : cases) {
        const CorvelModule::ModifierValue checked = CheckModifierValue(c.item, c.value);
        EXPECT_EQ(checked.ok, c.ok) << c.value.toStdString();
        // An accepted case compares the value to store, a refused one the message.
        EXPECT_EQ(c.ok ? checked.value : checked.message, c.result) << c.value.toStdString();
    }
    // The short reason is kept apart from the message, which words the same refusal as can't
    // divide by 0.
    EXPECT_EQ(CheckModifierValue(Item::Freq, QStringLiteral("/0")).error, QStringLiteral("divide by 0"));
    QLocale::setDefault(QLocale::c());
}

// A log of a few QSOs, shown whole in the Log Page Display.
class ModifyCommandTest : public ::testing::Test {
protected:
    // Options, band table and log are process-wide state, so each test sets them afresh and
    // TearDown puts them back.
    void SetUp() override {
        // The error log lies in the test's own folder, where the tests of failures and of debug
        // output read it back.
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // With this off, a run ends without the offer to recompute; the tests that expect that
        // offer turn it on themselves.
        Options::SetAutoProgressRecomputeCheck(false);
        Options::SetDistanceUnit(1);
        CorvelModule::SetFieldComboFlags();
        const QString bands = dir.file(QStringLiteral("Bands.txt"));
        // The limits decide the band expected after a change of frequency: 7.1 lies between 7 and
        // 7.3 and gives 40M.
        testsupport::writeFile(bands, "40M,7,7.3\n20M,14,14.35\n15M,21,21.45\n");
        CorvelModule::LoadBandTable(bands);
        logPath = dir.file(QStringLiteral("log.mdb"));
        db = testsupport::makeProgressLog(logPath, {{"291", "K"}, {"230", "DL"}});
        CorvelModule::SetLogPathname(logPath);
    }
    void TearDown() override {
        // The display reads from the log, so it is closed before the log is. The check covers a
        // test that left it closed.
        if (CorvelModule::LogDisplayRecordset().isOpen())
            CorvelModule::LogDisplayRecordset().close();
        testsupport::closeProgressLog();
        CorvelModule::ResetBandTableState();
        CorvelModule::ClearFieldComboFlags();
        // One test switches the unit to 0, so it is set back here even if that test stops early.
        Options::SetDistanceUnit(1);
        QLocale::setDefault(QLocale::c());
    }
    // QSOs of the given frequencies (0: none stored), then the display over them.
    void addQSOs(const QList<double>& frequencies) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        int i = 0;
        // QSO number i has the call KiAB, the comment ci and the day 1 + i of January 2024, at
        // 12:30:45. The band is 20M whatever the frequency, so a test can tell a band that was
        // worked out from the one first stored. QSL_Rcvd alternates, with Y for even numbers and S
        // for odd ones.
        for (double f : frequencies) {
            rs.addNew();
            rs.setValue(QStringLiteral("Call"), QStringLiteral("K%1AB").arg(i));
            rs.setValue(QStringLiteral("DXCCID"), QStringLiteral("291"));
            rs.setValue(QStringLiteral("Band"), QStringLiteral("20M"));
            // The field is left unset for 0, which gives a QSO whose band cannot be computed.
            if (f > 0)
                rs.setValue(QStringLiteral("Freq"), f);
            rs.setValue(QStringLiteral("Mode"), QStringLiteral("CW"));
            rs.setValue(QStringLiteral("Comment"), QStringLiteral("c%1").arg(i));
            rs.setValue(QStringLiteral("QSL_Rcvd"), i % 2 ? QStringLiteral("S") : QStringLiteral("Y"));
            rs.setValue(QStringLiteral("QSO_Begin"),
                        dao::Value::date(platform::ole::fromParts(2024, 1, 1 + i, 12, 30, 45)));
            rs.update();
            ++i;
        }
        rs.close();
        // The command works on this global recordset, which here shows all QSOs without a filter.
        CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    }
    // Reads the table through a recordset of its own, so the result is what was stored and the
    // display's position is left alone. A field without a value comes back as an empty text.
    QStringList column(const char* field) {
        QStringList values;
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        for (; !rs.eof(); rs.moveNext())
            values << rs.value(QString::fromLatin1(field)).toString();
        rs.close();
        return values;
    }
    // The Mod command with the item and template as the frame would hold them.
    void mod(int item, const QString& templ) {
        // The three settings stand for a choice made in the frame. The frame's check of typed text
        // is passed by, so the value reaches the rules of the command itself.
        window.modifier.ModifierItemIndex = static_cast<qint16>(item);
        window.modifier.NewFieldValue = templ;
        window.modifier.ModifyCmd.setToolTipText(AdvancedModifier::ListToolTip(CorvelModule::QSOFieldName(item), templ));
        window.modifier.ModifyCmd_Click();
    }

    testsupport::TempDir dir;
    QString logPath;
    dao::Database db;
    // Each object is declared before the scope that links it, and the window comes last.
    // Destruction runs the other way: the window goes while its links still stand, and no link
    // outlives its object.
    LogSession session;
    ScopedLogSession sessionLink{session};
    testsupport::DialogScript dialogs;
    LogDisplayFilterLink filter;
    ScopedLink<LogDisplayFilterLink> filterLink{filter};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    AdvancedFilter window;
};

// The references are expanded anew for each QSO, and the filter that was on the display before the
// run has to be there again after it, caption included.
TEST_F(ModifyCommandTest, EveryQSOGetsItsOwnExpandedValueAndTheDisplayComesBack) {
    addQSOs({14.025, 7.025, 21.0});
    filter.displayFilter = QStringLiteral("Mode = 'CW'");
    filter.displayFilterCaption = QStringLiteral("Filter: CW only");
    dialogs.answerMsgBox([](const platform::ScriptedDialogs::Call& call) {
        EXPECT_EQ(call.text, "For all records in Log Page Display, set Comment to '<call> <band>' ?");
        EXPECT_EQ(call.title, "Varnoke Modify QSOs");
        return platform::vbYes;
    });
    mod(Item::Comment, QStringLiteral("<call> <band>"));
    EXPECT_EQ(column("Comment"), QStringList({"K0AB 20M", "K1AB 20M", "K2AB 20M"}));
    EXPECT_EQ(filter.displayFilter, QStringLiteral("Mode = 'CW'"));
    EXPECT_EQ(filter.displayFilterCaption, QStringLiteral("Filter: CW only"));
    // While the run works, this field holds the text expanded for one QSO. The template must be
    // back at the end, or the next click would write the last QSO's text to all of them.
    EXPECT_EQ(window.modifier.NewFieldValue, QStringLiteral("<call> <band>"));
    EXPECT_FALSE(window.modifier.ModifyInProgress);
    EXPECT_FALSE(session.lock().commandInProgress());
}

// Three ways out before anything is written: the answer No, a display with no open recordset, and
// a reference the item does not allow.
TEST_F(ModifyCommandTest, AnsweringNoOrAnEmptyDisplayChangesNothing) {
    addQSOs({14.025});
    dialogs.answerMsgBox(platform::vbNo);
    mod(Item::Comment, QString());
    EXPECT_EQ(column("Comment"), QStringList({"c0"}));
    // A closed recordset is treated as an empty display, and the command reports it without asking
    // for confirmation.
    CorvelModule::LogDisplayRecordset().close();
    dialogs.answerMsgBox([](const platform::ScriptedDialogs::Call& call) {
        EXPECT_EQ(call.text, "The Log Page Display is currently empty");
        return platform::vbOK;
    });
    mod(Item::Comment, QStringLiteral("x"));
    // The refusal is the sole answer prepared, so <shortgrid> in a comment has to be turned down
    // before the confirming question.
    dialogs.answerMsgBox([](const platform::ScriptedDialogs::Call& call) {
        EXPECT_EQ(call.text, "<shortgrid> is not valid new value for Comment");
        return platform::vbOK;
    });
    // Opened again because the step before closed it; otherwise the empty display would be
    // reported once more.
    CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    mod(Item::Comment, QStringLiteral("<shortgrid>"));
    EXPECT_EQ(column("Comment"), QStringList({"c0"}));
}

// The item rules with their dependent items, each over the log's QSOs.
TEST_F(ModifyCommandTest, DependentItemsAreWrittenWithTheItem) {
    addQSOs({14.025, 7.1});
    dialogs.answerMsgBox(platform::vbYes);
    // The factor is applied to each QSO's own value: 14.025 becomes 14025 and 7.1 becomes 7100.
    mod(Item::Freq, QStringLiteral("*1000"));
    EXPECT_EQ(column("Freq"), QStringList({"14025", "7100"}));
    dialogs.answerMsgBox(platform::vbYes);
    // A plain frequency also sets the band. Both QSOs were stored with 20M, so 40M shows that it
    // was worked out from 7.1.
    mod(Item::Freq, QStringLiteral("7.1"));
    EXPECT_EQ(column("Freq"), QStringList({"7.1", "7.1"}));
    EXPECT_EQ(column("Band"), QStringList({"40M", "40M"}));

    dialogs.answerMsgBox(platform::vbYes);
    // The first QSO goes from Y to S, and its old Y is kept in the save item. The second already
    // had S, so nothing is saved for it.
    mod(Item::QSL_Rcvd, QStringLiteral("S"));
    EXPECT_EQ(column("QSL_Rcvd"), QStringList({"S", "S"}));
    EXPECT_EQ(column("APP_Varnoke_QSL_Rcvd_Save"), QStringList({"Y", ""}));

    // A QSL date keeps its day alone.
    dialogs.answerMsgBox(platform::vbYes);
    mod(Item::QSLSDATE, QStringLiteral("2021-03-04 13:45"));
    {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        // Compared as a number, because a time left behind would show as a fraction: 13:45 would
        // add about 0.57.
        EXPECT_EQ(rs.value(QStringLiteral("QSLSDATE")).toDouble(), platform::ole::fromParts(2021, 3, 4));
    }

    // With unit 0 the value is taken as miles but stored in kilometres: 100 times 1.609344 is
    // 160.93 after rounding.
    Options::SetDistanceUnit(0);
    dialogs.answerMsgBox(platform::vbYes);
    mod(Item::DISTANCE, QStringLiteral("100"));
    EXPECT_EQ(column("DISTANCE"), QStringList({"160.93", "160.93"}));

    dialogs.answerMsgBox(platform::vbYes);
    // The current call is put in for the reference, and the whole result is stored in capitals.
    mod(Item::Call, QStringLiteral("<current>/p"));
    EXPECT_EQ(column("Call"), QStringList({"K0AB/P", "K1AB/P"}));

    dialogs.answerMsgBox(platform::vbYes);
    // The QSO began at 12:30:45 on 1 January 2024. This step sets the seconds to 00 and leaves the
    // rest.
    mod(Item::QSO_Begin, QStringLiteral("-seconds"));
    dialogs.answerMsgBox(platform::vbYes);
    // The letter m counts months and not minutes, so the begin moves to 1 February at the same
    // time of day.
    mod(Item::QSO_Begin, QStringLiteral("+1m"));
    const QStringList begins = column("QSO_Begin");
    ASSERT_EQ(begins.size(), 2);
    double first = 0;
    // The column's text is in the format of the current locale, so it is read back by the matching
    // function before the comparison.
    ASSERT_TRUE(Common::LocaleTextToDate(begins[0], first));
    EXPECT_EQ(platform::ole::isoDateTime(first), QStringLiteral("2024-02-01 12:30:00"));
}

// The two QSOs are set up as a pair: the first has what each computation needs, the second lacks
// it.
TEST_F(ModifyCommandTest, ComputedItemsComeFromOtherItemsOfTheQSO) {
    addQSOs({14.025, 0});
    {
        // The first county has a state before its comma, in small letters; the second has nothing
        // there. Only the first grid can be turned into a position.
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.edit();
        rs.setValue(QStringLiteral("CNTY"), QStringLiteral("ma,Middlesex"));
        rs.setValue(QStringLiteral("GRIDSQUARE"), QStringLiteral("FN42ab"));
        rs.update();
        rs.moveNext();
        rs.edit();
        rs.setValue(QStringLiteral("CNTY"), QStringLiteral(",Middlesex"));
        rs.setValue(QStringLiteral("GRIDSQUARE"), QStringLiteral("nogrid"));
        rs.update();
        rs.close();
        // The display is opened anew after the edits, so the run starts from the values just
        // stored.
        CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    }
    dialogs.answerMsgBox(platform::vbYes);
    // The state is the part before the comma, put in capitals. For the second QSO that part is
    // empty, and an empty state is stored without any question.
    mod(Item::State, QStringLiteral("<compute>"));
    EXPECT_EQ(column("State"), QStringList({"MA", ""}));
    dialogs.answerMsgBox(platform::vbYes);
    // Computing the latitude stores the longitude too. A grid that is no grid leaves the latitude
    // empty and asks nothing, which is why one answer suffices.
    mod(Item::LAT, QStringLiteral("<compute>"));
    const QStringList latitudes = column("LAT");
    EXPECT_FALSE(latitudes[0].isEmpty());
    EXPECT_TRUE(latitudes[1].isEmpty());
    EXPECT_FALSE(column("LON")[0].isEmpty());

    // The second QSO has no frequency: its band cannot be worked out.
    dialogs.answerMsgBox(platform::vbYes).answerMsgBox([](const platform::ScriptedDialogs::Call& call) {
        EXPECT_TRUE(call.text.startsWith("Cannot update Band with <compute> - ")) << call.text.toStdString();
        EXPECT_TRUE(call.text.endsWith("; continue modifying QSOs?"));
        return platform::vbYes;
    });
    // 14.025 gives 20M for the first QSO. The second cannot be updated and keeps the 20M it was
    // stored with.
    mod(Item::Band, QStringLiteral("<compute>"));
    EXPECT_EQ(column("Band"), QStringList({"20M", "20M"}));
    dialogs.answerMsgBox(platform::vbYes);
    // The first four characters are kept whether or not they form a grid, as nogr shows.
    mod(Item::GRIDSQUARE, QStringLiteral("<shortgrid>"));
    EXPECT_EQ(column("GRIDSQUARE"), QStringList({"FN42", "nogr"}));
}

TEST_F(ModifyCommandTest, ARefusedValueStopsAndAValueErrorAsksToGoOn) {
    addQSOs({14.025, 7.025, 21.0});
    // A refused value is followed by no recompute offer.
    Options::SetAutoProgressRecomputeCheck(true);
    dialogs.answerMsgBox(platform::vbYes).answerMsgBox([](const platform::ScriptedDialogs::Call& call) {
        EXPECT_EQ(call.text, "\"abc\" is not an appropriate value for Freq");
        return platform::vbOK;
    });
    // The value is refused on the first QSO and the run stops there, so all three frequencies keep
    // their values.
    mod(Item::Freq, QStringLiteral("abc"));
    EXPECT_EQ(column("Freq"), QStringList({"14.025", "7.025", "21"}));
    // The confirmation and one refusal make two calls: the refusal is not repeated for the other
    // QSOs, and no recompute is offered although the option is on.
    EXPECT_EQ(dialogs.calls().size(), 2u);
    Options::SetAutoProgressRecomputeCheck(false);

    // The second QSO's comment would be too long: it stops at once.
    dialogs.answerMsgBox(platform::vbYes).answerMsgBox([](const platform::ScriptedDialogs::Call& call) {
        EXPECT_TRUE(call.text.startsWith("QSO_Begin and QSO_End items cannot be cleared"));
        return platform::vbOK;
    });
    // A blank means clearing the item, which is refused for the begin and the end of a QSO under
    // one shared message.
    mod(Item::QSO_End, QStringLiteral(" "));

    // An unknown prefix leaves the entity invalid: No ends the run there.
    dialogs.answerMsgBox(platform::vbYes).answerMsgBox([](const platform::ScriptedDialogs::Call& call) {
        EXPECT_EQ(call.text, "Cannot update DXCCPrefix with ZZZ because QSO's DXCC entity is invalid; continue "
                             "modifying QSOs?");
        return platform::vbNo;
    });
    // One question is prepared although there are three QSOs. If No did not end the run, the
    // second QSO would ask again.
    mod(Item::DXCCPrefix, QStringLiteral("ZZZ"));
    EXPECT_EQ(column("DXCCID"), QStringList({"291", "291", "291"}));
}

} // namespace

namespace {

// The window's own forms of the value language.
TEST(ModifierWindowExpansion, AppendudiCurrentAndTheMilesReferences) {
    CorvelModule::InitializeQSOTableDefinitions();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QHash<QString, int> names = CorvelModule::LowerCaseItemNames();
    // This table plays the QSO. Items missing from it read as empty, such as the user-defined item
    // with number 2.
    QHash<int, QString> row{{Item::Comment, QStringLiteral("A")},          {Item::FirstUserDefined, QStringLiteral("B")},
                            {Item::FirstUserDefined + 1, QStringLiteral("Q")}, {Item::DISTANCE, QStringLiteral("100")},
                            {Item::TX_Power, QStringLiteral("5")},         {Item::ANT_PATH, QStringLiteral("S")},
                            {Item::Call, QStringLiteral("K1ABC")}};
    // The lambda reads the table by reference, so the changes made to it further down take effect.
    // The flag selects the window's forms or the script's.
    const auto expand = [&](const QString& templ, bool window) {
        const CorvelModule::ModificationSource source{[&row](int i) { return row.value(i); },
                                                      QStringLiteral("2024-05-06"), window};
        return CorvelModule::ExpandModificationValue(templ, Item::Comment, source, names);
    };
    // Each template is expanded both ways. For the window, <appendudi 0,2> gives the comment A,
    // then B and an empty item, each after a comma; text around that reference is dropped, so the
    // x is gone. 100 kilometres are 62.1 miles, and 5 watts make 12.4 miles per watt. The date of
    // today is a script form, which the window leaves as it stands.
    struct Case {
        QString templ;
        QString window;
        QString script;
    } const cases[] = {
        {"<appendudi 0,2>", "A, B, ", "<appendudi 0,2>"},
        {"x <appendudi 9>", "A", "x <appendudi 9>"},
        {"\\<current>", "\\A", "<current>"},
        {"<distancemiles> mi", "62.1 mi", "<distancemiles> mi"},
        {"<milesperwatt>", "12.4", "<milesperwatt>"},
        {"<today>", "<today>", "2024-05-06"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(expand(c.templ, true), c.window) << c.templ.toStdString() << " / " << expand(c.templ, true).toStdString();
        EXPECT_EQ(expand(c.templ, false), c.script) << c.templ.toStdString();
    }
    // 170.51 km is 105.950002 miles: its tenth is rounded from the whole distance.
    row[Item::DISTANCE] = QStringLiteral("170.51");
    EXPECT_EQ(expand(QStringLiteral("<distancemiles>"), true), QStringLiteral("106.0"));
    row[Item::Comment].clear();
    // With an empty comment no comma comes first, so the item's Q stands alone.
    EXPECT_EQ(expand(QStringLiteral("x <appendudi 1>"), true), QStringLiteral("Q"));
    row[Item::ANT_PATH] = QStringLiteral("L");
    // Miles per watt had a value with the antenna path S; with L the result is empty.
    EXPECT_EQ(expand(QStringLiteral("<milesperwatt>"), true), QString());
    QLocale::setDefault(QLocale::c());
}

TEST_F(ModifyCommandTest, AnUnknownIntervalLetterIsAskedAboutForEachQSO) {
    addQSOs({14.025, 7.025});
    // Both QSOs are asked about: an answer left unused fails the test.
    dialogs.answerMsgBox(platform::vbYes);
    // Yes is answered both times, so the run goes on to the second QSO. The wrong letter is found
    // while a QSO is updated, not when the value is first checked.
    for (int i = 0; i < 2; ++i)
        dialogs.answerMsgBox([](const platform::ScriptedDialogs::Call& call) {
            EXPECT_EQ(call.text, "Cannot update QSO_Begin with +3w - w is an invalid interval selector; continue "
                                 "modifying QSOs?");
            return platform::vbYes;
        });
    mod(Item::QSO_Begin, QStringLiteral("+3w"));
}

} // namespace

namespace {

// Covers both sides of the command lock: a run does not start while another command holds it, and
// its own hold ends before the question about recomputing.
TEST_F(ModifyCommandTest, ItWaitsForOtherCommandsAndOffersARecomputeWithTheLockGivenBack) {
    addQSOs({14.025});
    session.lock().SetCommandInProgress(true);
    mod(Item::Freq, QStringLiteral("7.1")); // no question: another command runs
    // Given back by hand, because the refused run must not release a lock it did not take.
    session.lock().SetCommandInProgress(false);
    EXPECT_EQ(column("Freq"), QStringList({"14.025"}));

    Options::SetAutoProgressRecomputeCheck(true);
    dialogs.answerMsgBox(platform::vbYes).answerMsgBox([this](const platform::ScriptedDialogs::Call& call) {
        EXPECT_EQ(call.text, "This change just made may require recomputation of realtime award progress in Varnoke "
                             "and Pelvatch; do you want Varnoke to perform a recompute operation now?");
        // This runs while the click is still being handled, so it can see that the lock and the
        // progress mark are cleared before the question and not merely by the time the command
        // returns.
        EXPECT_FALSE(session.lock().commandInProgress());
        EXPECT_FALSE(window.modifier.ModifyInProgress);
        return platform::vbNo;
    });
    mod(Item::Freq, QStringLiteral("7.1"));
    EXPECT_EQ(column("Band"), QStringList({"40M"}));
    // A comment needs no recompute.
    dialogs.answerMsgBox([](const platform::ScriptedDialogs::Call& call) {
        EXPECT_EQ(call.text, "Append the contents of the specified user-defined items to the Comment item of each "
                             "qualifying QSO in the Log Page Display?");
        return platform::vbYes;
    });
    // The reference is recognised in capitals too and brings its own confirming question.
    // User-defined item 0 is empty here, so the comment gains just the comma and the blank. The
    // recompute option is still on, yet one answer is enough.
    mod(Item::Comment, QStringLiteral("<APPENDUDI 0>"));
    EXPECT_EQ(column("Comment"), QStringList({"c0, "}));
    Options::SetAutoProgressRecomputeCheck(false);
}

} // namespace

namespace {

// A display that remembers the rows it was moved to.
class RowsDisplay : public LogDisplayFilterLink {
public:
    // Reports success without moving anything, so a test can check which row was asked for.
    bool MoveLogDisplayToRow(qint64 rowid) override {
        movedTo << rowid;
        return true;
    }
    QList<qint64> movedTo;
};

// One whose first filtering fails, besides.
class FailingOnceDisplay : public RowsDisplay {
public:
    bool FilterDisplay(const QString& f, const QString& caption, bool combine) override {
        // The counter goes up on each call, not on failures alone. It therefore ends at 2 when one
        // call has thrown and a second one has gone through.
        if (failures++ == 0)
            throw std::runtime_error("the display could not be filtered");
        return LogDisplayFilterLink::FilterDisplay(f, caption, combine);
    }
    int failures = 0;
};

// The QSOs are written before the display is filtered again, so an exception at that point must
// not lose the changes, the old filter or the lock.
TEST_F(ModifyCommandTest, AFailureStillPutsTheDisplayBackAndLogsWhereTheRunWas) {
    addQSOs({14.025});
    FailingOnceDisplay failing;
    failing.displayFilter = QStringLiteral("Mode = 'CW'");
    failing.displayFilterCaption = QStringLiteral("Filter: CW only");
    // Takes the place of the fixture's display for this test.
    ScopedLink<LogDisplayFilterLink> link{failing};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    dialogs.answerMsgBox(platform::vbYes);
    mod(Item::Comment, QStringLiteral("<call>"));
    EXPECT_EQ(column("Comment"), QStringList({"K0AB"}));
    // The second call is the one that puts the filter back after the first has thrown.
    EXPECT_EQ(failing.failures, 2);
    EXPECT_EQ(failing.displayFilter, QStringLiteral("Mode = 'CW'"));
    EXPECT_FALSE(window.modifier.ModifyInProgress);
    // The template is restored on the failing path as well, although the trace below shows the
    // expanded K0AB that the field held when the exception came.
    EXPECT_EQ(window.modifier.NewFieldValue, QStringLiteral("<call>"));
    EXPECT_FALSE(session.lock().commandInProgress());
    // The trace names the step of the end that failed and the values of the last QSO.
    EXPECT_TRUE(testsupport::readFile(dir.file(QStringLiteral("ErrorLog.txt")))
                    .contains("in module AdvancedFilter.ModifyCmd_Click, State = 121, NewFieldValue = K0AB, "
                              "NewField = K0AB:"));
}

// The QSO last stored through the display, not the row it stands on, is the
// one it comes back to.
TEST_F(ModifyCommandTest, TheDisplayComesBackToTheQSOLastStoredThroughIt) {
    // Three QSOs let the row last stored, the row the display stands on and the first row all be
    // different ones.
    addQSOs({14.025, 7.025, 21.0});
    RowsDisplay rows;
    rows.displayFilter = QStringLiteral("Mode = 'CW'");
    ScopedLink<LogDisplayFilterLink> link{rows};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    // The second QSO, K1AB, is changed through the display itself. That store is what the command
    // has to remember.
    display.moveNext();
    display.edit();
    display.setValue(QStringLiteral("Comment"), QStringLiteral("typed"));
    display.update();
    const qint64 stored = display.bookmark().rowid;
    // Moves the display off the stored QSO; the check after it makes sure the two rows really
    // differ, since otherwise the test would prove nothing.
    display.moveLast();
    ASSERT_NE(display.bookmark().rowid, stored);
    dialogs.answerMsgBox(platform::vbYes);
    // Debug output is switched on just around the command, because the setting is shared by the
    // whole process.
    Common::SetDebug(true);
    mod(Item::Comment, QStringLiteral("<comment>!"));
    Common::SetDebug(false);
    // The run stores all three QSOs itself, and the new text of the second is built on the value
    // typed before.
    EXPECT_EQ(column("Comment"), QStringList({"c0!", "typed!", "c2!"}));
    // Exactly one move is expected, to the QSO stored before the run and not to the last one the
    // run wrote.
    EXPECT_EQ(rows.movedTo, QList<qint64>({stored}));
    // The debug log names the QSO it comes back to by its callsign and begin.
    EXPECT_TRUE(testsupport::readFile(Common::ErrorLogPathname())
                    .contains("AdvancedFilter.ModifyCmd current QSO = (Call = 'K1AB') and "
                              "(QSO_Begin = #2024-01-02 12:30:45#)"));
}

} // namespace
