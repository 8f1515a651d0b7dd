// The numeric option boxes of the Configuration and QSL Configuration
// windows: an edit that leaves a box holding no number ("5.55." on the way to
// "5.55.25", a pasted "3x") is refused, the box and its stored value keep the
// last number, and the operator is told which box of which tab and window
// takes a number; leaving a box on a lone decimal mark puts its number back.
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/LocaleInfo.h"
#include "common/Settings.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/adif/QSLADIFPage.h"
#include "config/qslsetup/print/QSLPrintPages.h"
#include "config/setup/CorvelSetup.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

QString n(const char* text) { return QString::fromUtf8(text); }

QString stored(const char* section, const char* key) {
    return platform::SettingsStore().getSetting(n("Varnoke"), n(section), n(key)).value_or(n("<absent>"));
}

class NumberBoxesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::forms::destroyDefaultInstances();
        QFile::remove(platform::SettingsStore().applicationFile(n("Varnoke")));
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        Common::Initialize(dir.file(n("ErrorLog.txt")));
    }
    void TearDown() override {
        platform::forms::destroyDefaultInstances();
        QFile::remove(platform::SettingsStore().applicationFile(n("Varnoke")));
    }
    // The operator replaces the box's text by typing.
    static void retype(platform::forms::TextBox& box, const QString& text) {
        QLineEdit* line = box.lineEdit();
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, text);
    }
    // The refusals told once the edits are over.
    void told() { QCoreApplication::processEvents(); }
    testsupport::TempDir dir;
    testsupport::DialogScript dialogs;
};

} // namespace

// The card width of the issue: typed "5.55" then a second decimal mark. The
// mark is refused, the box and the stored width stay 5.55, and the message
// names the box, its frame, its tab and its window.
TEST_F(NumberBoxesTest, ASecondDecimalMarkInTheCardWidthIsRefusedAndTold) {
    QSLSetup& w = qslSetup();
    w.printPages().InitializeQSLInfo();
    w.show();
    w.ConfigSetupTab.setTab(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window()));
    w.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));
    platform::forms::TextBox& width = w.printPages().QSLCardWidth;
    dialogs.answerMsgBox(platform::vbOK);
    retype(width, n("5.55."));
    told();
    EXPECT_EQ(width.text(), n("5.55"));
    EXPECT_EQ(stored("QSL", "QSLCardWidth"), n("5.55"));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, n("\"5.55.\" is not a number: the \"Width\" box of \"Card Dimensions\" on the "
                                         "\"Cards\" tab of the QSL Configuration window takes a number (it keeps 5.55)"));
    EXPECT_EQ(dialogs.calls()[0].title, n("Varnoke QSL Configuration"));

    // Left on a lone mark: the last number comes back, and the operator hears why.
    dialogs.answerMsgBox(platform::vbOK);
    retype(width, n("."));
    EXPECT_EQ(width.text(), n("."));
    // Its context menu (to paste a number) or another window taking the focus is no leaving.
    for (Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent away(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(width.lineEdit(), &away);
        told();
        EXPECT_EQ(width.text(), n(".")) << reason;
    }
    ASSERT_EQ(dialogs.calls().size(), 1u);
    width.lineEdit()->setFocus();
    w.printPages().QSLCardHeight.lineEdit()->setFocus();
    told();
    EXPECT_EQ(width.text(), n("5.55"));
    EXPECT_EQ(stored("QSL", "QSLCardWidth"), n("5.55"));
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_TRUE(dialogs.calls()[1].text.startsWith(n("\".\" is not a number: the \"Width\" box"))) << dialogs.calls()[1].text.toStdString();

    // A number typed whole is taken.
    retype(width, n("5.25"));
    told();
    EXPECT_EQ(stored("QSL", "QSLCardWidth"), n("5.25"));
    EXPECT_EQ(dialogs.calls().size(), 2u);
}

// Every kind of numeric box of both windows, a text pasted into it: refused,
// the box keeps its number, and the message names its tab and window.
TEST_F(NumberBoxesTest, EveryNumericBoxOfBothWindowsRefusesAPastedTextThatIsNoNumber) {
    QSLSetup& q = qslSetup();
    q.printPages().InitializeQSLInfo();
    CorvelSetup& c = corvelSetup();
    // Shown, so that the boxes of its page shown take their texts at once.
    q.show();
    struct Case {
        platform::forms::TextBox* box;
        const char* pasted;
        const char* where;
    };
    std::vector<Case> cases{
        {&q.printPages().QSLCardTopBorder, "0.2.5", "on the \"Cards\" tab of the QSL Configuration window"},
        {&q.printPages().NarrowLabelsPerColumn, "1O", "on the \"QSL Labels\" tab of the QSL Configuration window"},
        // A label width once took any character.
        {&q.printPages().WideLabelWidth, "4in", "on the \"QSL Labels\" tab of the QSL Configuration window"},
        {&q.printPages().EnvelopeLeftMargin, "1,2.5", "on the \"Envelopes\" tab of the QSL Configuration window"},
        {&q.printPages().EnvelopeWideRowHeight, "one", "on the \"Addr Labels\" tab of the QSL Configuration window"},
        {&q.printPages().CardFontSize[4], "big", "\"Station Callsign size\" box"},
        {&q.adifPage().QSLFilesFreqDecimals, "4.5", "on the \"ADIF & TDF\" tab of the QSL Configuration window"},
        {&c.TransmitPower, "100W", "of the Configuration window"},
        {&c.MaxPower, "1.5.0", "of the Configuration window"},
        {&c.QRZTimeout, "30s", "\"QRZ timeout (seconds)\" box"},
        {&c.TCPServiceBasePort, "52OO", "of the Configuration window"},
    };
    ASSERT_FALSE(c.DefaultTXPowerByBand.indexes().empty());
    cases.push_back({&c.DefaultTXPowerByBand[c.DefaultTXPowerByBand.indexes().front()], "5..0", "of the Configuration window"});
    for (const auto& k : cases) {
        k.box->setText(n("12"));
        dialogs.answerMsgBox(platform::vbOK);
        const size_t before = dialogs.calls().size();
        QLineEdit* line = k.box->lineEdit();
        line->selectAll();
        line->insert(n(k.pasted));
        told();
        EXPECT_EQ(k.box->text(), n("12")) << k.pasted;
        ASSERT_EQ(dialogs.calls().size(), before + 1) << k.pasted;
        const QString text = dialogs.calls().back().text;
        EXPECT_TRUE(text.startsWith(n("\"") + n(k.pasted) + n("\" is not a"))) << text.toStdString();
        EXPECT_TRUE(text.contains(n(k.where))) << text.toStdString();
    }
    // Digits, and one decimal mark where a number may have one, are taken.
    for (platform::forms::TextBox* box : {&q.printPages().QSLCardTopBorder, &c.TransmitPower}) {
        box->lineEdit()->selectAll();
        box->lineEdit()->insert(n("0.75"));
        EXPECT_EQ(box->text(), n("0.75"));
    }
    // Text written from code (a stored value) is taken as it is, and nothing told.
    const size_t before = dialogs.calls().size();
    q.ConfigSetupTab.setTab(1);
    ASSERT_TRUE(q.printPages().QSLCardWidth.widget()->isVisible());
    q.printPages().QSLCardWidth.setText(n("abc"));
    q.printPages().QSLCardTopBorder.setText(n("1.2.3"));
    told();
    EXPECT_EQ(q.printPages().QSLCardWidth.text(), n("abc"));
    EXPECT_EQ(q.printPages().QSLCardTopBorder.text(), n("1.2.3"));
    EXPECT_EQ(dialogs.calls().size(), before);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}
