/*
 * Checks the printing layer from its tables up to a page that went through a real CUPS queue.
 * Paper codes and quality levels are turned into Qt sizes and IPP values, the catalog says what a
 * printer offers, and cupsJobOptions puts a job's choices into the queue's words. Drawing goes to
 * a surface measured in inches, which may record the calls, paint an image or belong to a print
 * job. The last test joins these steps and reads the finished PDF back with outside tools.
 */
#include "platform/print/DrawSurface.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrinterCatalog.h"
#include "support/PrivateCups.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace platform::print;

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// The system catalog, counting the printers it reads.
class CountingCatalog : public PrinterCatalog {
public:
    int probes = 0;

protected:
    // Counts the call, then lets the base class do the real reading, so the test can tell a fresh
    // look-up from a remembered one.
    PrinterCapabilities probe(const QString& name) override {
        ++probes;
        return PrinterCatalog::probe(name);
    }
};

// Merges error output into the result, so that a tool's complaint appears in the failure message.
// It waits at most 15 seconds and does not report the exit code.
QString runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, arguments);
    process.waitForFinished(15000);
    return QString::fromUtf8(process.readAll());
}

} // namespace

TEST(PaperSizes, TheStandardNamesAndTheirQtSizes) {
    ASSERT_EQ(standardPaperSizes().size(), 42u);
    EXPECT_EQ(standardPaperName(1), s("Letter, 8 1/2 x 11 in"));
    EXPECT_EQ(standardPaperName(9), s("A4, 210 x 297 mm"));
    EXPECT_EQ(standardPaperName(41), s("German Legal Fanfold, 8 1/2 x 13 in"));
    EXPECT_EQ(standardPaperName(256), s("User-defined"));
    // Codes are not positions in the list: it has 42 entries, yet 42 names no paper, and the
    // user-defined size is 256.
    EXPECT_EQ(standardPaperName(42), QString());
    EXPECT_EQ(pageSizeForCode(1).id(), QPageSize::Letter);
    EXPECT_EQ(pageSizeForCode(9).id(), QPageSize::A4);
    EXPECT_EQ(pageSizeForCode(20).id(), QPageSize::Envelope10);
    // User-defined has no fixed size, so its code gives an invalid page size. The other way round,
    // a size that matches no standard paper gives 256.
    EXPECT_FALSE(pageSizeForCode(256).isValid());
    EXPECT_FALSE(pageSizeForCode(0).isValid());
    EXPECT_EQ(paperCodeOf(QPageSize(QPageSize::A4)), 9);
    EXPECT_EQ(paperCodeOf(QPageSize(QSizeF(3.1, 5.3), QPageSize::Inch)), 256);
}

TEST(PrintQuality, FourLevelsGoOutAsIppsThree) {
    // Pairs of level and IPP value. IPP knows only draft 3, normal 4 and high 5, so levels 2 and 3
    // both become 4; levels outside 1 to 4 give 0.
    const int expected[][2] = {{1, 3}, {2, 4}, {3, 4}, {4, 5}, {0, 0}, {5, 0}};
    for (const auto& [level, ipp] : expected)
        EXPECT_EQ(ippPrintQuality(level), ipp) << level;
}

TEST(PrinterCatalogTest, ThePdfPrinterComesFirstAndOffersItsOwn) {
    PrinterCatalog catalog;
    EXPECT_EQ(catalog.printers().value(0), kPdfPrinter);
    // Printer names are matched without regard to case.
    const PrinterCapabilities& pdf = catalog.capabilities(s("pdf FILE"));
    EXPECT_TRUE(pdf.found);
    EXPECT_EQ(pdf.papers.size(), 42u);
    ASSERT_EQ(pdf.bins.size(), 2u);
    EXPECT_EQ(pdf.bins[0].name, s("Upper"));
    EXPECT_EQ(pdf.bins[1].number, 2);
    // Compares addresses: bin() returns a pointer to the entry inside `bins`, not to a copy, so it
    // is good only as long as that vector is.
    EXPECT_EQ(pdf.bin(s("manual")), &pdf.bins[1]);
    EXPECT_EQ(pdf.qualities, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(pdf.dotsPerInch, 600);
    // An unknown printer still gets an answer, with `found` false, instead of an exception.
    EXPECT_FALSE(catalog.capabilities(s("No Such Printer 9")).found);
    QString error;
    EXPECT_FALSE(PrintJob::available(s("No Such Printer 9"), error));
    EXPECT_EQ(error, s("unable to select specified printer"));
    EXPECT_FALSE(PrintJob::available(QString(), error));
    EXPECT_EQ(error, s("no printer selected"));
}

TEST(PrinterCatalogTest, AJobsOptionsAreTheQueuesOwnWords) {
    JobOptions options;
    options.paperCode = 1;
    options.landscape = true;
    options.bin = s("Manual");
    options.quality = 3;
    // With a paper code set, the two size arguments are not needed and stay 0. Landscape goes out
    // as 4 and quality level 3 as 4. The one bin produces two options, the queue's InputSlot and
    // the general media-source.
    const auto pairs = cupsJobOptions(kPdfPrinter, options, 0, 0);
    QStringList shown;
    for (const auto& [name, value] : pairs)
        shown << QString::fromUtf8(name + '=' + value);
    EXPECT_EQ(shown, (QStringList{s("media=Letter"), s("orientation-requested=4"), s("InputSlot=Manual"),
                                  s("media-source=manual"), s("print-quality=4"), s("print-color-mode=color")}));
    JobOptions plain;
    plain.color = false;
    shown.clear();
    // No paper code is set here, so the size in inches goes out as a custom medium. Bin and
    // quality were not chosen and are left out altogether.
    for (const auto& [name, value] : cupsJobOptions(kPdfPrinter, plain, 9.5, 4.125))
        shown << QString::fromUtf8(name + '=' + value);
    EXPECT_EQ(shown, (QStringList{s("media=Custom.9.5x4.125in"), s("orientation-requested=3"),
                                  s("print-color-mode=monochrome")}));
}

TEST(DrawSurfaces, TheRecordingListsEachCallAndTheCanvasKeepsWhatWasDrawn) {
    RecordingSurface recording(QSizeF(5.5, 3.5));
    QFont font(s("Liberation Sans"), 12);
    font.setBold(true);
    recording.setFont(font);
    recording.drawText(QPointF(0.25, 0.5), s("W1AW"));
    recording.drawRect(QRectF(0, 0, 5.5, 3.5), Qt::black);
    // The recording surface counts every character as half the font size wide: four characters at
    // 12 points make 24 points, a third of an inch, whatever fonts are installed. Measuring adds
    // no line to the recording.
    EXPECT_DOUBLE_EQ(recording.textWidth(s("W1AW")), 4 * 12 * 0.5 / 72);
    EXPECT_TRUE(recording.newPage());
    EXPECT_EQ(recording.lines(), (QStringList{s("font Liberation Sans 12 bold"), s("text 0.250 0.500 W1AW"),
                                              s("rect 0.000 0.000 5.500 3.500 #000000"), s("page")}));

    CanvasSurface canvas(QSizeF(2, 1), 96);
    // 2 by 1 inches at 96 dots per inch.
    EXPECT_EQ(canvas.image().size(), QSize(192, 96));
    canvas.setFont(QFont(s("Liberation Sans"), 20));
    canvas.drawText(QPointF(0.1, 0.1), s("W1AW"));
    int dark = 0;
    // Counts dark pixels instead of comparing pictures, because the exact glyph shapes depend on
    // the font the machine finds.
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 192; ++x)
            dark += qGray(canvas.image().pixel(x, y)) < 128;
    EXPECT_GT(dark, 20);
    canvas.newPage();
    // A new page starts white again, without the text drawn before.
    EXPECT_EQ(canvas.image().pixel(20, 20), qRgb(255, 255, 255));
}

TEST(PrinterCatalogTest, APrivateQueueListsItsBinsAndTakesAPageWithItsOptions) {
    testsupport::PrivateCups cups;
    SKIP_WITHOUT_PRIVATE_CUPS(cups);
    CountingCatalog catalog;
    // The job below is given only the queue's name, so the catalog is installed for it globally.
    PrinterCatalog::install(&catalog);
    const QStringList printers = catalog.printers();
    EXPECT_EQ(printers.value(0), kPdfPrinter);
    EXPECT_TRUE(printers.contains(testsupport::PrivateCups::kQueue)) << printers.join(u',').toStdString();

    const PrinterCapabilities& caps = catalog.capabilities(testsupport::PrivateCups::kQueue);
    ASSERT_TRUE(caps.found);
    ASSERT_EQ(caps.bins.size(), 2u);
    EXPECT_EQ(caps.bins[0].name, s("Upper"));
    EXPECT_EQ(caps.bins[0].number, 1);
    EXPECT_EQ(caps.bins[1].name, s("Manual"));
    EXPECT_EQ(caps.bins[1].keyword, s("manual"));
    EXPECT_EQ(caps.qualities, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(caps.resolutions, (std::vector<int>{300, 600}));
    bool letter = false;
    for (const ReportedPaper& paper : caps.papers)
        letter = letter || paper.code == 1;
    EXPECT_TRUE(letter);
    // Read once, then kept.
    catalog.capabilities(testsupport::PrivateCups::kQueue.toLower());
    // The second look-up used the name in lower case and still found the remembered entry, so one
    // reading serves both spellings.
    EXPECT_EQ(catalog.probes, 1);

    testsupport::TempDir folder;
    PrintJob job(testsupport::PrivateCups::kQueue, s("QSL cards"), folder.path());
    JobOptions options;
    options.paperCode = 1;
    options.landscape = true;
    options.bin = s("Manual");
    options.quality = 4;
    job.setOptions(options);
    QString error;
    // The order matters: options first, then begin(), then drawing on the surface, and end() to
    // hand the page to the queue.
    ASSERT_TRUE(job.begin(error)) << error.toStdString();
    DrawSurface& page = job.surface();
    // Letter is 8.5 by 11 inches; landscape swaps the sides, so drawing code sees the turned page.
    EXPECT_NEAR(page.pageInches().width(), 11, 0.01);
    EXPECT_NEAR(page.pageInches().height(), 8.5, 0.01);
    page.setFont(QFont(s("Liberation Sans"), 12));
    page.drawText(QPointF(2, 1), s("W1AW"));
    ASSERT_TRUE(job.end(error)) << error.toStdString();
    // The catalog is a local object, so it is uninstalled before it goes out of scope.
    PrinterCatalog::install(nullptr);

    const auto jobs = cups.completedJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    const auto& done = jobs[0];
    EXPECT_EQ(done.queue, testsupport::PrivateCups::kQueue);
    EXPECT_EQ(done.options.value(s("InputSlot")), s("Manual"));
    // Quality level 4 became IPP 5, which the server reports as "high".
    EXPECT_EQ(done.options.value(s("print-quality")), s("high"));
    EXPECT_EQ(done.options.value(s("orientation-requested")), s("landscape"));

    const QString pdfinfo = QStandardPaths::findExecutable(s("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(s("pdftotext"));
    ASSERT_FALSE(pdfinfo.isEmpty() || pdftotext.isEmpty()) << "poppler-utils is missing (scripts/setup.sh installs it)";
    const QString info = runTool(pdfinfo, {s("-box"), done.document});
    // The page box in points, 72 to the inch: 11 x 72 = 792 wide and 8.5 x 72 = 612 high.
    EXPECT_TRUE(info.contains(QRegularExpression(s("MediaBox:\\s+0\\.00\\s+0\\.00\\s+792\\.00\\s+612\\.00"))))
        << info.toStdString() << done.document.toStdString() << " " << QFileInfo(done.document).size();
    const QString boxes = runTool(pdftotext, {s("-bbox"), done.document, s("-")});
    const QRegularExpressionMatch word =
        QRegularExpression(s("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>W1AW</word>")).match(boxes);
    ASSERT_TRUE(word.hasMatch()) << boxes.toStdString();
    // The text was drawn at 2 and 1 inches, which is 144 and 72 points from the top left. The
    // height gets more leeway because the top of the word's box depends on the font's metrics.
    EXPECT_NEAR(word.captured(1).toDouble(), 144, 2);
    EXPECT_NEAR(word.captured(2).toDouble(), 72, 4);
}
