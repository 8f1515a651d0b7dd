// The QSL configuration window's font and colour pickers (one at a time, the
// flag cleared on every way out), the size the font dialog opens at, the
// return address in its font, and the unit switches' tool tips.
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/RunHeader.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/print/QSLPrintPages.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QFile>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString fq(const char* text) { return QString::fromUtf8(text); }

class QSLFontOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::forms::destroyDefaultInstances();
        Common::Initialize(dir.file(fq("ErrorLog.txt")));
        platform::SettingsStore store;
        for (const QString& key : store.keys(fq("Varnoke"), fq("QSL")))
            store.deleteSetting(fq("Varnoke"), fq("QSL"), key);
    }
    void TearDown() override {
        platform::forms::destroyDefaultInstances();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    }
    static QSLSetup& window() {
        QSLSetup& w = qslSetup();
        w.printPages().InitializeQSLInfo();
        return w;
    }
    testsupport::TempDir dir;
};

TEST_F(QSLFontOptionsTest, TheDialogOpensAtTheSizeBoxsNumberRoundedHalfToEvenOrAtTheDefault) {
    struct Case {
        const char* size;
        double defaultSize;
        double expected;
    } cases[] = {{"10.5", 8, 10}, {"11.5", 8, 12}, {"12", 8, 12}, {"abc", 8, 8}, {"", 14, 14}, {"-3", 10, 10}};
    for (const Case& c : cases) {
        const platform::FontChoice choice =
            QSLSetupFonts::InitialFontChoice(fq("Courier"), fq(c.size), true, false, c.defaultSize);
        EXPECT_DOUBLE_EQ(choice.size, c.expected) << c.size;
        EXPECT_EQ(choice.name, fq("Courier"));
        EXPECT_TRUE(choice.bold);
        EXPECT_FALSE(choice.italic);
    }
}

TEST_F(QSLFontOptionsTest, AChosenFontGoesIntoTheBlocksBoxesACancelChangesNothingAndTheFlagIsAlwaysCleared) {
    testsupport::DialogScript dialogs;
    QSLSetup& w = window();
    platform::FontChoice chosen;
    chosen.name = fq("Courier New");
    chosen.size = 10.5;
    chosen.bold = true;
    chosen.italic = true;
    dialogs.answerFont(chosen);
    w.printPages().CardFontName[2].onDblClick();
    EXPECT_EQ(w.printPages().CardFontName[2].text(), fq("Courier New"));
    EXPECT_EQ(w.printPages().CardFontSize[2].text(), fq("10.5"));
    EXPECT_EQ(w.printPages().CardFontBold[2].value(), 1);
    EXPECT_EQ(w.printPages().CardFontItalic[2].value(), 1);
    EXPECT_TRUE(w.printPages().CardFontName[2].fontBold()) << "the name box shows its font";
    EXPECT_FALSE(w.printPages().FontDialogInProgress);

    dialogs.cancelFont();
    w.printPages().EnvelopeFontSize[0].onDblClick();
    EXPECT_EQ(w.printPages().EnvelopeFontName[0].text(), fq("Arial"));
    EXPECT_FALSE(w.printPages().FontDialogInProgress);

    // A picker already under way: no second dialog (the script would fail on one).
    w.printPages().FontDialogInProgress = true;
    w.printPages().CardFontName[0].onDblClick();
    w.printPages().CardFontColor[0].onDblClick();
    w.printPages().EnvelopeFontForeColor[1].onDblClick();
    w.printPages().FontDialogInProgress = false;
    EXPECT_EQ(w.printPages().CardFontName[0].text(), fq("Arial"));
}

TEST_F(QSLFontOptionsTest, ALabelFontsNameOrSizeBoxOpensThePickerForItsBlock) {
    testsupport::DialogScript dialogs;
    QSLSetup& w = window();
    platform::FontChoice chosen;
    chosen.name = fq("Courier New");
    chosen.size = 9;
    chosen.bold = true;
    dialogs.answerFont(chosen);
    w.printPages().QSLLabelFontSize[3].onDblClick();
    EXPECT_EQ(w.printPages().QSLLabelFontName[3].text(), fq("Courier New"));
    EXPECT_EQ(w.printPages().QSLLabelFontSize[3].text(), fq("9"));
    EXPECT_EQ(w.printPages().QSLLabelFontBold[3].value(), 1);
    EXPECT_EQ(w.printPages().QSLLabelFontName[0].text(), fq("Arial")) << "the other blocks keep theirs";
    EXPECT_FALSE(w.printPages().FontDialogInProgress);

    dialogs.cancelFont();
    w.printPages().QSLLabelFontName[1].onDblClick();
    EXPECT_EQ(w.printPages().QSLLabelFontName[1].text(), fq("Arial"));
    EXPECT_FALSE(w.printPages().FontDialogInProgress);

    dialogs.answerColor(255);
    w.printPages().QSLLabelFontBackColor[2].onDblClick();
    EXPECT_EQ(w.printPages().QSLLabelFontBackColor[2].text(), fq("255"));
    EXPECT_FALSE(w.printPages().FontDialogInProgress);

    // A picker already under way: no second dialog (the script would fail on one).
    w.printPages().FontDialogInProgress = true;
    w.printPages().QSLLabelFontName[0].onDblClick();
    w.printPages().QSLLabelFontForeColor[0].onDblClick();
    w.printPages().QSLLabelFontBackColor[1].onDblClick();
    w.printPages().FontDialogInProgress = false;
    EXPECT_EQ(w.printPages().QSLLabelFontName[0].text(), fq("Arial"));

    // In the window an operator's double-click (a click, then the double
    // click) on a colour box offers the colour dialog once, at black, not at
    // the box's colour; a click alone opens nothing.
    QWidget* heading = w.printPages().QSLLabelFontForeColor[1].widget();
    w.printPages().QSLLabelFontForeColor[1].setText(fq("255"));
    QTest::mouseClick(heading, Qt::LeftButton);
    EXPECT_EQ(dialogs.calls().size(), 3U) << "a click opens no dialog";
    dialogs.answerColor(65280);
    QTest::mouseDClick(heading, Qt::LeftButton);
    EXPECT_EQ(w.printPages().QSLLabelFontForeColor[1].text(), fq("65280"));
    ASSERT_EQ(dialogs.calls().size(), 4U) << "one dialog for the double-click";
    EXPECT_EQ(dialogs.calls().back().text, fq("0")) << "the dialog is not preset with the box's colour";
}

TEST_F(QSLFontOptionsTest, TheReturnAddressTakesItsFontAndColourAndTheSelfAddressedColourTouchesOnlyItsBox) {
    testsupport::DialogScript dialogs;
    QSLSetup& w = window();
    dialogs.answerColor(255);
    w.printPages().EnvelopeFontForeColor[1].onDblClick();
    EXPECT_EQ(w.printPages().EnvelopeFontForeColor[1].text(), fq("255"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w.printPages().ReturnAddress[i].foreColor(), 255) << i;
    platform::FontChoice chosen;
    chosen.name = fq("Courier New");
    chosen.size = 12;
    dialogs.answerFont(chosen);
    w.printPages().EnvelopeFontName[1].onDblClick();
    EXPECT_DOUBLE_EQ(w.printPages().ReturnAddress[4].fontSize(), 12);

    dialogs.answerColor(65280);
    w.printPages().EnvelopeFontForeColor[2].onDblClick();
    EXPECT_EQ(w.printPages().EnvelopeFontForeColor[2].text(), fq("65280"));
    EXPECT_EQ(w.printPages().ReturnAddress[0].foreColor(), 255);
}

TEST_F(QSLFontOptionsTest, AUnitSwitchKeepsTheNumbersStoresItsIndexAndRewritesTheToolTips) {
    QSLSetup& w = window();
    EXPECT_EQ(w.printPages().EnvelopeWideLabelWidth.toolTipText(), fq("Width of each label, in inches"));
    EXPECT_EQ(w.printPages().EnvelopeTopOffset[1].toolTipText(), fq("distance from top of envelope to address, in inches"));
    const QString width = w.printPages().EnvelopeSingleLabelWidth.text();
    w.printPages().AddressLabelUnits[1].setValue(true);
    EXPECT_EQ(w.printPages().EnvelopeSingleLabelWidth.text(), width);
    EXPECT_EQ(w.printPages().EnvelopeSingleLabelWidth.toolTipText(), fq("Width of each label, in millimeters"));
    EXPECT_EQ(w.printPages().EnvelopeNarrowColumnOffset[2].toolTipText(),
              fq("Horizontal offset of the third column of labels, in millimeters"));
    EXPECT_EQ(w.printPages().EnvelopeSingleLabelHeight.toolTipText(), fq("Height of each label, in millimeters"));
    EXPECT_EQ(platform::SettingsStore().getSetting(fq("Varnoke"), fq("QSL"), fq("AddressLabelUnits")).value_or(QString()),
              fq("1"));
    w.printPages().EnvelopeUnits[1].setValue(true);
    EXPECT_EQ(w.printPages().EnvelopeLeftMargin.toolTipText(), fq("envelope left margin, in millimeters"));
    EXPECT_EQ(w.printPages().EnvelopeLeftOffset[0].toolTipText(), fq("distance from left side of envelope to address, in millimeters"));
    EXPECT_EQ(w.printPages().AddressLabelUnits[0].toolTipText(), fq("specify address label parameters in inches"));
    EXPECT_EQ(w.printPages().AddressLabelUnits[1].toolTipText(), fq("specify address label parameters in millimeters"));
    EXPECT_EQ(w.printPages().EnvelopeUnits[0].toolTipText(), fq("specify envelope parameters in inches"));
    EXPECT_EQ(w.printPages().EnvelopeUnits[1].toolTipText(), fq("specify envelope parameters in millimeters"));
}

TEST_F(QSLFontOptionsTest, TheSampleDXAddressLinesFollowTheDXFontAndAFaultySizeStopsAtTheFirstLine) {
    testsupport::DialogScript dialogs;
    QSLSetup& w = window();
    for (int i = 57; i <= 61; ++i)
        EXPECT_EQ(w.printPages().QSLConfigLabel[i].caption(), fq("DX address line %1").arg(i - 56));
    dialogs.answerColor(255);
    w.printPages().EnvelopeFontForeColor[0].onDblClick();
    platform::FontChoice chosen;
    chosen.name = fq("Courier New");
    chosen.size = 16;
    chosen.bold = true;
    dialogs.answerFont(chosen);
    w.printPages().EnvelopeFontSize[0].onDblClick();
    for (int i = 57; i <= 61; ++i) {
        EXPECT_EQ(w.printPages().QSLConfigLabel[i].foreColor(), 255) << i;
        EXPECT_DOUBLE_EQ(w.printPages().QSLConfigLabel[i].fontSize(), 16) << i;
        EXPECT_TRUE(w.printPages().QSLConfigLabel[i].fontBold()) << i;
    }
    EXPECT_NE(w.printPages().ReturnAddress[0].fontSize(), 16) << "the return address keeps its own font";

    // Letters in the size box: each key release reports line 57 at the size
    // step, after the face was taken; nothing else changes.
    w.printPages().EnvelopeFontName[0].setText(fq("Arial"));
    w.printPages().EnvelopeFontSize[0].setText(fq("big"));
    int key = 'g';
    w.printPages().EnvelopeFontSize[0].onKeyUp(key, 0);
    EXPECT_EQ(w.printPages().QSLConfigLabel[57].fontName(), w.printPages().EnvelopeFontName[0].fontName());
    EXPECT_NE(w.printPages().QSLConfigLabel[58].fontName(), w.printPages().QSLConfigLabel[57].fontName());
    EXPECT_DOUBLE_EQ(w.printPages().QSLConfigLabel[57].fontSize(), 16);
    QFile log(dir.file(fq("ErrorLog.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(fq("QSLSetup.UpdateDXAddressFont, I = 57, State = 2")));
}

} // namespace
