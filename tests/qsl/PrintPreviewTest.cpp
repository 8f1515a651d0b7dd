// The print preview window: sheets drawn on its canvas one at a time, the
// grey strips over the canvas, Next after the last sheet, Print's outcome,
// and the clipboard's copy without the strips.
#include "common/Settings.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"
#include "qsl/print/PrintPreview.h"

#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>

#include <memory>

namespace {

QString p(const char* text) { return QString::fromUtf8(text); }

struct Calls {
    QStringList drawn;
    int printed = 0;
    int closed = 0;
    bool printWorks = false;
    // Sheets that cannot be drawn (their job told why), each once.
    QList<int> refused;
};

PrintPreview::Job job(Calls& calls, int sheets) {
    PrintPreview::Job j;
    j.kind = p("QSL cards");
    j.sheets = sheets;
    j.pageInches = QSizeF(5.5, 3.5);
    j.leftMargin = 0.25;
    j.topMargin = 0.5;
    j.rightMargin = 0.5;
    j.bottomMargin = 0.25;
    j.drawSheet = [&calls](platform::print::DrawSurface& surface, int sheet) {
        if (calls.refused.removeOne(sheet)) {
            calls.drawn << p("refused %1").arg(sheet);
            return false;
        }
        calls.drawn << p("sheet %1").arg(sheet);
        surface.setFont(QFont(p("Liberation Sans"), 24));
        surface.drawText(QPointF(1, 1), p("W1AW"));
        return true;
    };
    j.print = [&calls] {
        ++calls.printed;
        return calls.printWorks;
    };
    j.closed = [&calls] { ++calls.closed; };
    return j;
}

bool blank(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

} // namespace

TEST(PrintPreviewTest, SheetsAreDrawnOneAtATimeAndNextAfterTheLastHidesTheWindow) {
    Calls calls;
    PrintPreview& w = printPreview();
    w.Start(job(calls, 2));
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(calls.drawn, QStringList{p("sheet 1")});
    EXPECT_EQ(w.CurrentPage.caption(), p("1"));
    EXPECT_EQ(w.PageCount.caption(), p("2"));
    // The lengths as "##.0##" writes them.
    EXPECT_EQ(w.LeftMargin.caption(), p(".25"));
    EXPECT_EQ(w.TopMargin.caption(), p(".5"));
    // The printable area between the four margins.
    EXPECT_EQ(w.PaperWidth.caption(), p("4.75"));
    EXPECT_EQ(w.PaperHeight.caption(), p("2.75"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.Units[i].caption(), p("in")) << "the unit beside length " << i;
    EXPECT_TRUE(w.NextCmd.enabled());
    // The strips shade the margins, each side its own; they lie over the
    // canvas, not in it.
    EXPECT_EQ(w.Border(0)->geometry(), QRect(0, 48, 24, 264));
    EXPECT_EQ(w.Border(1)->geometry(), QRect(0, 0, 528, 48));
    EXPECT_EQ(w.Border(2)->geometry(), QRect(480, 48, 48, 264));
    EXPECT_EQ(w.Border(3)->geometry(), QRect(0, 312, 528, 24));
    EXPECT_FALSE(w.Border(0)->isHidden());
    EXPECT_EQ(w.Canvas().pixel(2, 2), qRgb(255, 255, 255));
    w.ClipCmd.click();
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), w.Canvas().size());
    EXPECT_EQ(copied.pixel(2, 2), qRgb(255, 255, 255)) << "no grey strip in the copy";
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), w.Canvas().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(w.FocusTrap.hasFocus()) << "the copy leaves no button with the focus";
    EXPECT_TRUE(w.PrintCmd.widget()->geometry().contains(w.FocusTrap.widget()->geometry())) << "the trap lies behind Print";

    w.NextCmd.click();
    EXPECT_EQ(calls.drawn, (QStringList{p("sheet 1"), p("sheet 2")}));
    EXPECT_FALSE(w.NextCmd.enabled());
    EXPECT_TRUE(w.PrintCmd.enabled());
    EXPECT_TRUE(w.PreviewComplete());
    w.NextCmd.setEnabled(true);
    w.NextCmd.click();
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(calls.closed, 1);
    platform::forms::destroyDefaultInstances();
}

TEST(PrintPreviewTest, PrintHidesTheWindowOnlyWhenTheJobPrinted) {
    Calls calls;
    PrintPreview& w = printPreview();
    w.Start(job(calls, 3));
    w.PrintCmd.click();
    EXPECT_EQ(calls.printed, 1);
    EXPECT_TRUE(w.visible());
    EXPECT_TRUE(w.NextCmd.enabled());
    EXPECT_TRUE(w.PrintCmd.enabled());
    calls.printWorks = true;
    w.PrintCmd.click();
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(calls.closed, 1);
    // Closed by the operator: hidden, not unloaded, and the job told; a
    // minimised window comes back to show the next job.
    w.setWindowState(1);
    w.Start(job(calls, 1));
    EXPECT_EQ(w.windowState(), 0);
    w.window()->close();
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(calls.closed, 2);
    platform::forms::destroyDefaultInstances();
}

TEST(PrintPreviewTest, AClosedPreviewLetsItsJobGo) {
    Calls calls;
    PrintPreview& w = printPreview();
    // What a job's sheets are drawn from, held by its callbacks.
    for (const int close : {0, 1, 2}) {
        auto sheets = std::make_shared<int>(1);
        const std::weak_ptr<int> held = sheets;
        PrintPreview::Job j = job(calls, 1);
        j.drawSheet = [sheets, &calls](platform::print::DrawSurface&, int sheet) {
            calls.drawn << p("sheet %1").arg(sheet);
            return true;
        };
        w.Start(std::move(j));
        sheets.reset();
        EXPECT_FALSE(held.expired());
        calls.printWorks = true;
        if (close == 0) {
            w.NextCmd.setEnabled(true);
            w.NextCmd.click(); // after the last sheet
        }
        else if (close == 1)
            w.PrintCmd.click();
        else
            w.window()->close();
        EXPECT_FALSE(w.visible());
        EXPECT_TRUE(held.expired()) << "closed by " << close;
    }
    EXPECT_EQ(calls.closed, 3);
    platform::forms::destroyDefaultInstances();
}

// A sheet its job could not draw leaves the canvas empty: the first one
// leaves Next and Print disabled (closing is all that is left), a later one
// is asked for again by the next Next.
TEST(PrintPreviewTest, ASheetThatCannotBeDrawnIsAskedForAgain) {
    Calls calls;
    PrintPreview& w = printPreview();
    calls.refused = {1};
    w.Start(job(calls, 2));
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(calls.drawn, QStringList{p("refused 1")});
    EXPECT_EQ(w.CurrentSheet(), 0);
    EXPECT_EQ(w.CurrentPage.caption(), p("1"));
    EXPECT_FALSE(w.NextCmd.enabled());
    EXPECT_FALSE(w.PrintCmd.enabled());
    EXPECT_TRUE(blank(w.Canvas())) << "nothing drawn";
    w.window()->close();
    EXPECT_EQ(calls.closed, 1);

    calls.drawn.clear();
    calls.refused = {2};
    w.Start(job(calls, 2));
    w.NextCmd.click();
    EXPECT_EQ(calls.drawn, (QStringList{p("sheet 1"), p("refused 2")}));
    EXPECT_EQ(w.CurrentSheet(), 1);
    EXPECT_TRUE(w.NextCmd.enabled());
    EXPECT_TRUE(w.PrintCmd.enabled());
    EXPECT_TRUE(blank(w.Canvas()));
    w.NextCmd.click();
    EXPECT_EQ(calls.drawn.last(), p("sheet 2"));
    EXPECT_FALSE(blank(w.Canvas()));
    EXPECT_EQ(w.CurrentSheet(), 2);
    EXPECT_FALSE(w.NextCmd.enabled());
    platform::forms::destroyDefaultInstances();
}

// The window comes back where the operator left it when the program ended.
TEST(PrintPreviewTest, ThePlacementIsKeptFromOneRunToTheNext) {
    const QString app = p("Varnoke"), section = p("Windows");
    const char* const keys[] = {"Left", "Top", "Width", "Height", "WindowState"};
    for (const char* key : keys)
        platform::SettingsStore().deleteSetting(app, section, p("PrintPreview") + QLatin1String(key));
    Calls calls;
    printPreview().Start(job(calls, 1));
    printPreview().move(600, 900, 10500, 7500);
    printPreview().unload(); // as the program ends
    platform::forms::destroyDefaultInstances();
    EXPECT_EQ(Common::GetLongSetting(app, section, p("PrintPreviewLeft"), p("-1")), 600);
    EXPECT_EQ(Common::GetLongSetting(app, section, p("PrintPreviewWidth"), p("-1")), 10500);
    PrintPreview& again = printPreview();
    again.Start(job(calls, 1));
    EXPECT_EQ(qRound(again.left()), 600);
    EXPECT_EQ(qRound(again.width()), 10500);
    platform::forms::destroyDefaultInstances();
    for (const char* key : keys)
        platform::SettingsStore().deleteSetting(app, section, p("PrintPreview") + QLatin1String(key));
}

// Margins of 50 and 100 dots at 600 dots an inch, in millimetres.
TEST(PrintPreviewTest, MillimetreLengthsKeepThreeDecimals) {
    Calls calls;
    PrintPreview::Job j = job(calls, 1);
    j.millimetres = true;
    j.leftMargin = j.rightMargin = 50.0 / 600;
    j.topMargin = 100.0 / 600;
    PrintPreview& w = printPreview();
    w.Start(std::move(j));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.Units[i].caption(), p("mm"));
    EXPECT_EQ(w.LeftMargin.caption(), p("2.117"));
    EXPECT_EQ(w.TopMargin.caption(), p("4.233"));
    EXPECT_EQ(w.PaperWidth.caption(), p("135.467"));
    platform::forms::destroyDefaultInstances();
}
