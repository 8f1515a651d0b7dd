// The Capture Layout window's saved layouts and the row map of the Capture
// window's labels.
#include "capture/Capture.h"
#include "capture/layout/CaptureSetup.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "platform/forms/DefaultInstance.h"
#include "support/DialogScript.h"

#include "CaptureTest.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class CaptureLayoutWindowTest : public CaptureTest {
protected:
    static QString stored(const QString& key) {
        return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("CaptureConfiguration"), key,
                                        QStringLiteral("<absent>"));
    }
};

} // namespace

TEST_F(CaptureLayoutWindowTest, LayoutsAreSavedAsMasksAndSelectedRowByRow) {
    Capture& c = capture();
    CaptureSetup& layout = captureSetup();
    layout.load();
    for (int k = 0; k <= 3; ++k)
        EXPECT_FALSE(layout.SelectLayoutCmd[k].enabled()) << k;

    // A line never saved takes the rows without a question.
    layout.EnableAllCmd_Click();
    layout.SaveLayoutCmd_Click(0);
    EXPECT_EQ(layout.LayoutMask[0], 524286);
    EXPECT_TRUE(layout.SelectLayoutCmd[0].enabled());
    layout.DisableAllCmd_Click();
    EXPECT_EQ(layout.CurrentLayoutMask(), 2) << "row 1 is never switched off";
    layout.SaveLayoutCmd_Click(1);
    EXPECT_EQ(layout.LayoutMask[1], 2);

    // A saved line asks first; No keeps the mask and says so.
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbNo);
        dialogs.answerMsgBox(platform::vbOK);
        layout.EnableAllCmd_Click();
        layout.SaveLayoutCmd_Click(1);
        EXPECT_EQ(layout.LayoutMask[1], 2);
        ASSERT_EQ(dialogs.calls().size(), 2u);
        EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Varnoke Capture window Layout"));
        EXPECT_EQ(dialogs.calls()[1].title, QStringLiteral("Layout not updated"));
    }

    // Selecting changes each differing row once, a row at a time.
    layout.LayoutMask[2] = 2 | (1 << 3) | (1 << 5) | (1 << 7);
    layout.SelectLayoutCmd[2].setEnabled(true);
    layout.DisableAllCmd_Click();
    const double height = c.height();
    layout.SelectLayoutCmd_Click(2);
    for (int row = 2; row <= 18; ++row)
        EXPECT_EQ(layout.CaptureRowEnable[row].value(), row == 3 || row == 5 || row == 7 ? 1 : 0) << row;
    EXPECT_EQ(stored(QStringLiteral("CaptureRowEnable5")), QStringLiteral("1"));
    EXPECT_NE(c.height(), height);
    const double selected = c.height();
    layout.SelectLayoutCmd_Click(2);
    EXPECT_EQ(c.height(), selected) << "the same layout again changes nothing";

    // The masks and notes reach the registry at the unload, and come back.
    layout.LayoutNotes[0].setText(QStringLiteral("contest"));
    EXPECT_EQ(stored(QStringLiteral("CaptureLayoutEnables0")), QStringLiteral("<absent>"));
    layout.unload();
    EXPECT_EQ(stored(QStringLiteral("CaptureLayoutEnables0")), QStringLiteral("524286"));
    EXPECT_EQ(stored(QStringLiteral("CaptureLayoutEnables3")), QStringLiteral("-1"));
    EXPECT_EQ(stored(QStringLiteral("CaptureLayoutNotes0")), QStringLiteral("contest"));
    platform::forms::destroyDefaultInstances();
    CaptureSetup& again = captureSetup();
    again.load();
    EXPECT_EQ(again.LayoutMask[1], 2);
    EXPECT_TRUE(again.SelectLayoutCmd[1].enabled());
    EXPECT_FALSE(again.SelectLayoutCmd[3].enabled());
    EXPECT_EQ(again.LayoutNotes[0].text(), QStringLiteral("contest"));
}

TEST_F(CaptureLayoutWindowTest, ALabelsRowIsFoundByItsCaptionFirstMatchWinning) {
    Capture& c = capture();
    const std::pair<platform::forms::Label*, int> rows[] = {
        {&c.CallsignLabel, 1},   {&c.SatNameLabel, 18}, {&c.SatModeLabel, 18}, {&c.CaptureUDFLabel[3], 17},
        {&c.CaptureUDFLabel[7], 17}, {&c.DXCCLabel, 0}, {&c.ARRLSectionLabel, 0}, {&c.TXPowerLabel, 9},
        {&c.CountyLabel, 5},     {&c.AntPathLabel, 8}};
    for (const auto& [label, row] : rows)
        EXPECT_EQ(CaptureModule::GetCaptureWindowRow(*label), row) << label->caption().toStdString();
    // The operator's captions of the user-defined items come before the others.
    c.CaptureUDFLabel[1].setCaption(QStringLiteral("SKCC"));
    c.CaptureUDFLabel[4].setCaption(QStringLiteral("SKCC"));
    EXPECT_EQ(CaptureModule::GetCaptureWindowRow(c.CaptureUDFLabel[4]), 15);
    c.CaptureUDFLabel[0].setCaption(QStringLiteral("mode"));
    EXPECT_EQ(CaptureModule::GetCaptureWindowRow(c.ModeLabel), 14);
    // A changed caption of the window is still found; another window's label
    // with a Capture caption gets that row.
    c.CountyLabel.setCaption(QStringLiteral("2nd sub"));
    EXPECT_EQ(CaptureModule::GetCaptureWindowRow(c.CountyLabel), 5);
    platform::forms::Label other(nullptr, QStringLiteral("IOTA"));
    EXPECT_EQ(CaptureModule::GetCaptureWindowRow(other), 8);

    // The QSL editor's texts come back unchanged.
    CaptureModule::UpdateQSLInfo(QStringLiteral("PO Box 1"), QStringLiteral("w1aw"), QStringLiteral(" TNX "));
    EXPECT_EQ(c.QSLAddress.text(), QStringLiteral("PO Box 1"));
    EXPECT_EQ(c.QSLVia.text(), QStringLiteral("w1aw"));
    EXPECT_EQ(c.QSLMsg.text(), QStringLiteral(" TNX "));
}

// The panel's picture of the rows, in the window shown: each item's caption
// is a caption of its own, in the order of the Capture window's row (left
// part, then right part), with room between one and the next, so that row 7
// reads "use bureau", "grid 1", "CQ -- ITU", not "use bureau grid 1 CQ -- ITU".
TEST_F(CaptureLayoutWindowTest, ThePanelShowsEachItemsCaptionApartFromTheNext) {
    CaptureSetup& layout = captureSetup();
    layout.load();
    layout.show();
    QCoreApplication::processEvents();
    const struct {
        int row;
        std::vector<const char*> captions;
    } rows[] = {{6, {"QSL requested", "via", "cont"}},
                {7, {"use bureau", "grid 1", "CQ -- ITU"}},
                {8, {"LoTW member", "IOTA", "az -- path"}},
                {9, {"eQSL AG", "pwr", "myQTH ID"}},
                {11, {"contest mode", "ID", "tx# -- rx#"}},
                {12, {"grid 2", "grid 3"}}};
    const QList<QLabel*> labels = layout.Panel.widget()->findChildren<QLabel*>();
    for (const auto& r : rows) {
        const QLabel* before = nullptr;
        for (const char* caption : r.captions) {
            const QLabel* found = nullptr;
            for (const QLabel* label : labels)
                if (label->isVisible() && label->text() == QString::fromLatin1(caption) &&
                    std::abs(label->y() - layout.CaptureRowEnable[r.row].widget()->y() + layout.Panel.widget()->y()) < 10)
                    found = label;
            ASSERT_NE(found, nullptr) << "row " << r.row << ": " << caption;
            if (before) {
                const int textEnd = before->x() + before->fontMetrics().horizontalAdvance(before->text());
                EXPECT_GE(found->x() - textEnd, before->fontMetrics().horizontalAdvance(QStringLiteral("  ")))
                    << "row " << r.row << ": " << caption;
            }
            // Its caption shown whole.
            EXPECT_GE(found->width(), found->fontMetrics().horizontalAdvance(found->text())) << caption;
            before = found;
        }
    }
}
