// The QSL configuration window's card, label and envelope layout options:
// the key filters of the geometry boxes, an emptied box, the unit switches
// and their tool tips, the corner texts' clear buttons, the return addresses
// and the envelope orientation, each stored as it changes and none while the
// stored values are loaded.
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/LocaleInfo.h"
#include "config/QSLSetup.h"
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
        w.InitializeQSLInfo();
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
        {&w.QSLCardWidth, Decimal},          {&w.QSLCardSecondRowOffset, Decimal}, {&w.NarrowRowHeight, Decimal},
        {&w.WideColumnOffset[1], Decimal},   {&w.EnvelopeNarrowLabelWidth, Decimal}, {&w.EnvelopeTopMargin, Decimal},
        {&w.SingleLabelHeight, Decimal},     {&w.NarrowLabelsPerColumn, Digit},   {&w.EnvelopeWideLabelsPerColumn, Digit},
        {&w.NarrowLabelWidth, Any},          {&w.WideLabelWidth, Any},            {&w.WideLabelModel, Any},
        {&w.EnvelopeNarrowLabelModel, Any},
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
        {&w.QSLCardWidth, "QSLCardWidth", "0"},
        {&w.QSLCardSecondRowOffset, "QSLCardSecondRowOffset", "0"},
        {&w.WideTopOffset, "WideTopOffset", "0"},
        {&w.WideLabelModel, "WideLabelModel", ""},
        {&w.EnvelopeTopMargin, "EnvelopeTopMargin", ""},
        {&w.EnvelopeTopOffset[0], "EnvelopeTopOffset", "0"},
        {&w.EnvelopeNarrowLabelModel, "EnvelopeNarrowLabelModel", ""},
        {&w.EnvelopeWideLabelsPerColumn, "EnvelopeWideLabelsPerColumn", "0"},
    };
    for (const auto& c : cases) {
        c.box->setText(lq("12"));
        c.box->setText(QString());
        EXPECT_EQ(c.box->text(), lq(c.shown)) << c.key;
        EXPECT_EQ(stored(c.key), lq(c.shown)) << c.key;
    }
    // One change rewrites the whole group from the boxes.
    w.EnvelopeLeftOffset[1].setText(lq("3"));
    EXPECT_EQ(stored("SelfEnvelopeLeftOffset"), lq("3"));
    EXPECT_EQ(stored("EnvelopeLeftOffset"), lq("1"));
    w.EnvelopeOrientation[1].setValue(true);
    EXPECT_EQ(stored("EnvelopeOrientation"), lq("1"));
    w.EnvelopeOrientation[0].setValue(true);
    EXPECT_EQ(stored("EnvelopeOrientation"), lq("0"));
    w.ReturnAddress[2].setText(lq("Box 12"));
    EXPECT_EQ(stored("EnvelopeReturnAddress2"), lq("Box 12"));
    w.LabelReturnAddress[0].setText(lq("K1ABC"));
    EXPECT_EQ(stored("LabelReturnAddress0"), lq("K1ABC"));
    EXPECT_EQ(w.ReturnAddress[4].toolTipText(), lq("Fifth line of return address"));
    EXPECT_EQ(w.LabelReturnAddress[1].toolTipText(), lq("Second line of return address"));
}

TEST_F(QSLLayoutOptionsTest, UnitSwitchesKeepTheNumbersAndRewriteTheirToolTips) {
    QSLSetup& w = window();
    EXPECT_EQ(w.QSLCardWidth.toolTipText(), lq("Width of each QSL card, in inches"));
    EXPECT_EQ(w.WideLabelWidth.toolTipText(), lq("Width of each label, in inches"));
    const QString cardWidth = w.QSLCardWidth.text();
    const QString labelWidth = w.WideLabelWidth.text();
    w.QSLCardUnits[1].setValue(true);
    w.QSLLabelUnits[1].setValue(true);
    EXPECT_EQ(w.QSLCardWidth.text(), cardWidth);
    EXPECT_EQ(w.WideLabelWidth.text(), labelWidth);
    EXPECT_EQ(stored("QSLCardUnits"), lq("1"));
    EXPECT_EQ(stored("QSLLabelUnits"), lq("1"));
    const struct {
        platform::forms::Control* box;
        const char* tip;
    } tips[] = {
        {&w.QSLCardWidth, "Width of each QSL card, in millimeters"},
        {&w.QSLCardHeight, "Height of each QSL card, in millimeters"},
        {&w.QSLCardSideBorders, "Width of each QSL card's left and right side borders, in millimeters"},
        {&w.QSLCardTopBorder, "Width of each QSL card's top border, in millimeters"},
        {&w.QSLCardSecondRowOffset, "offset for second row of cards"},
        {&w.QSLCardUnits[0], "specify QSLcard dimensions in inches"},
        {&w.NarrowTopOffset, "Vertical offset of the topmost label, in millimeters"},
        {&w.WideRowHeight, "Vertical height of each label row, in millimeters"},
        {&w.NarrowColumnOffset[2], "Horizontal offset of the third column of labels, in millimeters"},
        {&w.WideColumnOffset[1], "Horizontal offset of the second column of labels, in millimeters"},
        {&w.WideLabelWidth, "Width of each label, in millimeters"},
        {&w.SingleLabelHeight, "Height of label, in millimeters"},
        {&w.SingleLabelWidth, "Width of label, in millimeters"},
    };
    for (const auto& t : tips)
        EXPECT_EQ(t.box->toolTipText(), lq(t.tip)) << t.tip;
    w.QSLCardUnits[0].setValue(true);
    EXPECT_EQ(w.QSLCardHeight.toolTipText(), lq("Height of each QSL card, in inches"));
}

TEST_F(QSLLayoutOptionsTest, TheClearButtonsEmptyEveryLineOfTheirCornerAndStoreEach) {
    QSLSetup& w = window();
    const struct {
        platform::forms::CommandButton* clear;
        std::vector<platform::forms::TextBox*> lines;
        std::vector<const char*> keys;
        const char* tip;
    } corners[] = {
        {&w.ClearUpperLeftCmd,
         {&w.QSLInfoUpperLeft[0], &w.QSLInfoUpperLeft[1], &w.QSLInfoUpperLeft[2], &w.QSLInfoUpperLeft[3]},
         {"QSLInfoUpperLeft0", "QSLInfoUpperLeft1", "QSLInfoUpperLeft2", "QSLInfoUpperLeft3"},
         "Clear the Upper Left text"},
        {&w.ClearUpperRightCmd,
         {&w.QSLInfoUpperRight[0], &w.QSLInfoUpperRight[1], &w.QSLInfoUpperRight[2], &w.QSLInfoUpperRight[3]},
         {"QSLInfoUpperRight0", "QSLInfoUpperRight1", "QSLInfoUpperRight2", "QSLInfoUpperRight3"},
         "Clear the Upper Right text"},
        {&w.ClearLowerLeftCmd, {&w.QSLInfoLowerLeft}, {"QSLInfoLowerLeft"}, "clear the Lower Left text"},
        {&w.ClearLowerRightCmd, {&w.QSLInfoLowerRight}, {"QSLInfoLowerRight"}, "clear the Lower Right text"},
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
    EXPECT_EQ(w.QSLInfoUpperRight[2].toolTipText(), lq("text to appear in the upper right corner of each QSL card"));
}

TEST_F(QSLLayoutOptionsTest, LoadingStoresNothingAndTheLabelGeometryWritesItsDebugLines) {
    QSLSetup& w = window();
    clearSection();
    w.InitializeQSLInfo();
    for (const char* key : {"QSLCardWidth", "QSLInfoUpperLeft0", "EnvelopeReturnAddress0", "WideTopOffset",
                            "EnvelopeTopOffset", "QSLCardUnits", "QSLSeparationLines"})
        EXPECT_EQ(stored(key), lq("<absent>")) << key;

    Common::SetDebug(true);
    w.NarrowColumnOffset[1].setText(lq("2.5"));
    w.LabelIncludeViaCheck.setValue(0);
    w.EnvelopeWideLabelsPerColumn.setText(lq("8"));
    w.EnvelopeNarrowLabelsPerColumn.setText(lq("9"));
    const QString log = errorLog();
    for (const char* line : {"QSLSetup.NarrowColumnOffset_Change", "QSLSetup.LabelIncludeViaCheck_Click",
                             "QSLSetup.EnvelopeWideLabelsPerColumn_Change"})
        EXPECT_TRUE(log.contains(lq(line))) << line;
    EXPECT_FALSE(log.contains(lq("EnvelopeNarrowLabelsPerColumn_Change")));
    EXPECT_EQ(stored("NarrowColumnOffset2"), lq("2.5"));
}

} // namespace
