// The QSL configuration window's card, label and envelope layout options:
// the key filters of the geometry boxes, an emptied box, the unit switches
// and their tool tips, the corner texts' clear buttons, the return addresses
// and the envelope orientation, each stored as it changes and none while the
// stored values are loaded.
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/LocaleInfo.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/print/QSLPrintPages.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"
#include "support/TempDir.h"

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

QString lq(const char* text) { return QString::fromUtf8(text); }

class QSLLayoutOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::forms::destroyDefaultInstances();
        Common::Initialize(dir.file(lq("ErrorLog.txt")));
        clearSection();
    }
    void TearDown() override {
        platform::forms::destroyDefaultInstances();
        Common::SetDebug(false);
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    }
    static void clearSection() {
        platform::SettingsStore store;
        for (const QString& key : store.keys(lq("Varnoke"), lq("QSL")))
            store.deleteSetting(lq("Varnoke"), lq("QSL"), key);
    }
    static QSLSetup& window() {
        QSLSetup& w = qslSetup();
        w.printPages().InitializeQSLInfo();
        return w;
    }
    static QString stored(const char* key) {
        return platform::SettingsStore().getSetting(lq("Varnoke"), lq("QSL"), lq(key)).value_or(lq("<absent>"));
    }
    QString errorLog() {
        QFile log(dir.file(lq("ErrorLog.txt")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
    testsupport::TempDir dir;
};

TEST_F(QSLLayoutOptionsTest, EachBoxLetsThroughOnlyWhatItsFilterTakes) {
    QSLSetup& w = window();
    enum Kind { Decimal, Digit, Any };
    const struct {
        platform::forms::TextBox* box;
        Kind kind;
    } boxes[] = {
        {&w.printPages().QSLCardWidth, Decimal},          {&w.printPages().QSLCardSecondRowOffset, Decimal}, {&w.printPages().NarrowRowHeight, Decimal},
        {&w.printPages().WideColumnOffset[1], Decimal},   {&w.printPages().EnvelopeNarrowLabelWidth, Decimal}, {&w.printPages().EnvelopeTopMargin, Decimal},
        {&w.printPages().SingleLabelHeight, Decimal},     {&w.printPages().NarrowLabelsPerColumn, Digit},   {&w.printPages().EnvelopeWideLabelsPerColumn, Digit},
        {&w.printPages().NarrowLabelWidth, Any},          {&w.printPages().WideLabelWidth, Any},            {&w.printPages().WideLabelModel, Any},
        {&w.printPages().EnvelopeNarrowLabelModel, Any},
    };
    for (const char* locale : {"en_US", "de_DE"}) {
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QString::fromLatin1(locale))));
        const int mark = LocaleInfo::GetLocaleDecimalSeparator().at(0).unicode();
        const int other = mark == '.' ? ',' : '.';
        for (const auto& b : boxes) {
            auto passes = [&](int typed) {
                int key = typed;
                if (b.box->onKeyPress) // a box without a filter has no handler
                    b.box->onKeyPress(key);
                return key == typed;
            };
            for (int typed : {int('0'), int('7'), 8})
                EXPECT_TRUE(passes(typed)) << locale << " " << typed;
            for (int typed : {int('a'), int('-'), int(' '), int('/'), 22})
                EXPECT_EQ(passes(typed), b.kind == Any) << locale << " " << typed;
            EXPECT_EQ(passes(mark), b.kind != Digit) << locale << " the locale's mark";
            EXPECT_EQ(passes(other), b.kind == Any) << locale << " the other mark";
        }
    }
}

TEST_F(QSLLayoutOptionsTest, AnEmptiedBoxShowsZeroExceptTheModelsAndMarginsAndEachChangeStoresItsGroup) {
    QSLSetup& w = window();
    const struct {
        platform::forms::TextBox* box;
        const char *key, *shown;
    } cases[] = {
        {&w.printPages().QSLCardWidth, "QSLCardWidth", "0"},
        {&w.printPages().QSLCardSecondRowOffset, "QSLCardSecondRowOffset", "0"},
        {&w.printPages().WideTopOffset, "WideTopOffset", "0"},
        {&w.printPages().WideLabelModel, "WideLabelModel", ""},
        {&w.printPages().EnvelopeTopMargin, "EnvelopeTopMargin", ""},
        {&w.printPages().EnvelopeTopOffset[0], "EnvelopeTopOffset", "0"},
        {&w.printPages().EnvelopeNarrowLabelModel, "EnvelopeNarrowLabelModel", ""},
        {&w.printPages().EnvelopeWideLabelsPerColumn, "EnvelopeWideLabelsPerColumn", "0"},
    };
    for (const auto& c : cases) {
        c.box->setText(lq("12"));
        c.box->setText(QString());
        EXPECT_EQ(c.box->text(), lq(c.shown)) << c.key;
        EXPECT_EQ(stored(c.key), lq(c.shown)) << c.key;
    }
    // One change rewrites the whole group from the boxes.
    w.printPages().EnvelopeLeftOffset[1].setText(lq("3"));
    EXPECT_EQ(stored("SelfEnvelopeLeftOffset"), lq("3"));
    EXPECT_EQ(stored("EnvelopeLeftOffset"), lq("1"));
    w.printPages().EnvelopeOrientation[1].setValue(true);
    EXPECT_EQ(stored("EnvelopeOrientation"), lq("1"));
    w.printPages().EnvelopeOrientation[0].setValue(true);
    EXPECT_EQ(stored("EnvelopeOrientation"), lq("0"));
    w.printPages().ReturnAddress[2].setText(lq("Box 12"));
    EXPECT_EQ(stored("EnvelopeReturnAddress2"), lq("Box 12"));
    w.printPages().LabelReturnAddress[0].setText(lq("K1ABC"));
    EXPECT_EQ(stored("LabelReturnAddress0"), lq("K1ABC"));
    EXPECT_EQ(w.printPages().ReturnAddress[4].toolTipText(), lq("Fifth line of return address"));
    EXPECT_EQ(w.printPages().LabelReturnAddress[1].toolTipText(), lq("Second line of return address"));
}

TEST_F(QSLLayoutOptionsTest, UnitSwitchesKeepTheNumbersAndRewriteTheirToolTips) {
    QSLSetup& w = window();
    EXPECT_EQ(w.printPages().QSLCardWidth.toolTipText(), lq("Width of each QSL card, in inches"));
    EXPECT_EQ(w.printPages().WideLabelWidth.toolTipText(), lq("Width of each label, in inches"));
    const QString cardWidth = w.printPages().QSLCardWidth.text();
    const QString labelWidth = w.printPages().WideLabelWidth.text();
    w.printPages().QSLCardUnits[1].setValue(true);
    w.printPages().QSLLabelUnits[1].setValue(true);
    EXPECT_EQ(w.printPages().QSLCardWidth.text(), cardWidth);
    EXPECT_EQ(w.printPages().WideLabelWidth.text(), labelWidth);
    EXPECT_EQ(stored("QSLCardUnits"), lq("1"));
    EXPECT_EQ(stored("QSLLabelUnits"), lq("1"));
    const struct {
        platform::forms::Control* box;
        const char* tip;
    } tips[] = {
        {&w.printPages().QSLCardWidth, "Width of each QSL card, in millimeters"},
        {&w.printPages().QSLCardHeight, "Height of each QSL card, in millimeters"},
        {&w.printPages().QSLCardSideBorders, "Width of each QSL card's left and right side borders, in millimeters"},
        {&w.printPages().QSLCardTopBorder, "Width of each QSL card's top border, in millimeters"},
        {&w.printPages().QSLCardSecondRowOffset, "offset for second row of cards"},
        {&w.printPages().QSLCardUnits[0], "specify QSLcard dimensions in inches"},
        {&w.printPages().NarrowTopOffset, "Vertical offset of the topmost label, in millimeters"},
        {&w.printPages().WideRowHeight, "Vertical height of each label row, in millimeters"},
        {&w.printPages().NarrowColumnOffset[2], "Horizontal offset of the third column of labels, in millimeters"},
        {&w.printPages().WideColumnOffset[1], "Horizontal offset of the second column of labels, in millimeters"},
        {&w.printPages().WideLabelWidth, "Width of each label, in millimeters"},
        {&w.printPages().SingleLabelHeight, "Height of label, in millimeters"},
        {&w.printPages().SingleLabelWidth, "Width of label, in millimeters"},
    };
    for (const auto& t : tips)
        EXPECT_EQ(t.box->toolTipText(), lq(t.tip)) << t.tip;
    w.printPages().QSLCardUnits[0].setValue(true);
    EXPECT_EQ(w.printPages().QSLCardHeight.toolTipText(), lq("Height of each QSL card, in inches"));
}

TEST_F(QSLLayoutOptionsTest, TheClearButtonsEmptyEveryLineOfTheirCornerAndStoreEach) {
    QSLSetup& w = window();
    const struct {
        platform::forms::CommandButton* clear;
        std::vector<platform::forms::TextBox*> lines;
        std::vector<const char*> keys;
        const char* tip;
    } corners[] = {
        {&w.printPages().ClearUpperLeftCmd,
         {&w.printPages().QSLInfoUpperLeft[0], &w.printPages().QSLInfoUpperLeft[1], &w.printPages().QSLInfoUpperLeft[2], &w.printPages().QSLInfoUpperLeft[3]},
         {"QSLInfoUpperLeft0", "QSLInfoUpperLeft1", "QSLInfoUpperLeft2", "QSLInfoUpperLeft3"},
         "Clear the Upper Left text"},
        {&w.printPages().ClearUpperRightCmd,
         {&w.printPages().QSLInfoUpperRight[0], &w.printPages().QSLInfoUpperRight[1], &w.printPages().QSLInfoUpperRight[2], &w.printPages().QSLInfoUpperRight[3]},
         {"QSLInfoUpperRight0", "QSLInfoUpperRight1", "QSLInfoUpperRight2", "QSLInfoUpperRight3"},
         "Clear the Upper Right text"},
        {&w.printPages().ClearLowerLeftCmd, {&w.printPages().QSLInfoLowerLeft}, {"QSLInfoLowerLeft"}, "clear the Lower Left text"},
        {&w.printPages().ClearLowerRightCmd, {&w.printPages().QSLInfoLowerRight}, {"QSLInfoLowerRight"}, "clear the Lower Right text"},
    };
    for (const auto& c : corners) {
        for (platform::forms::TextBox* line : c.lines)
            line->setText(lq("<CALL> 73"));
        EXPECT_EQ(stored(c.keys.back()), lq("<CALL> 73"));
        EXPECT_EQ(c.clear->caption(), lq("X"));
        EXPECT_EQ(c.clear->toolTipText(), lq(c.tip));
        c.clear->onClick();
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(c.lines[i]->text(), QString()) << c.keys[i];
            EXPECT_EQ(stored(c.keys[i]), QString()) << c.keys[i];
        }
    }
    EXPECT_EQ(w.printPages().QSLInfoUpperRight[2].toolTipText(), lq("text to appear in the upper right corner of each QSL card"));
    EXPECT_EQ(w.printPages().QSLCardIncludeBuroCheck.toolTipText(),
              lq("When checked, [buro] will be appended to the Confirmation  line if the QSO is marked for delivery "
                 "via the QSL bureau"));
    EXPECT_EQ(w.printPages().QSLCardIncludeViaCheck.toolTipText(),
              lq("When checked, the contents of the QSO's Via item will be appended to the Confirmation  line if its "
                 "a valid callsign"));
}

// The card's unit is written as the load selects its button, the other card
// options are not; a stored unit that no button takes stays as it is.
TEST_F(QSLLayoutOptionsTest, TheFirstLoadWritesTheCardUnitItSelects) {
    window();
    EXPECT_EQ(stored("QSLCardUnits"), lq("0"));
    EXPECT_EQ(stored("QSLCardWidth"), lq("<absent>"));
    EXPECT_EQ(stored("QSLSeparationLines"), lq("<absent>"));

    platform::forms::destroyDefaultInstances();
    clearSection();
    platform::SettingsStore().saveSetting(lq("Varnoke"), lq("QSL"), lq("QSLCardUnits"), lq("7"));
    QSLSetup& w = window();
    EXPECT_EQ(stored("QSLCardUnits"), lq("7"));
    EXPECT_EQ(w.printPages().QSLCardWidth.toolTipText(), lq("Width of each QSL card, in inches"));
}

TEST_F(QSLLayoutOptionsTest, LoadingStoresNothingAndTheLabelGeometryWritesItsDebugLines) {
    QSLSetup& w = window();
    clearSection();
    w.printPages().InitializeQSLInfo();
    for (const char* key : {"QSLCardWidth", "QSLInfoUpperLeft0", "EnvelopeReturnAddress0", "WideTopOffset",
                            "EnvelopeTopOffset", "QSLCardUnits", "QSLSeparationLines"})
        EXPECT_EQ(stored(key), lq("<absent>")) << key;

    Common::SetDebug(true);
    w.printPages().NarrowColumnOffset[1].setText(lq("2.5"));
    w.printPages().LabelIncludeViaCheck.setValue(0);
    w.printPages().EnvelopeWideLabelsPerColumn.setText(lq("8"));
    w.printPages().EnvelopeNarrowLabelsPerColumn.setText(lq("9"));
    const QString log = errorLog();
    for (const char* line : {"QSLSetup.NarrowColumnOffset_Change", "QSLSetup.LabelIncludeViaCheck_Click",
                             "QSLSetup.EnvelopeWideLabelsPerColumn_Change"})
        EXPECT_TRUE(log.contains(lq(line))) << line;
    EXPECT_FALSE(log.contains(lq("EnvelopeNarrowLabelsPerColumn_Change")));
    EXPECT_EQ(stored("NarrowColumnOffset2"), lq("2.5"));
}

} // namespace
