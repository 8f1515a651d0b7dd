// The QSL card job on a queue filled from the log, printed to the "PDF file"
// printer: the sheets and quadrants it deals, the pages and texts of the
// document, and the tag errors of its entries told for each entry.
#include "FillFixture.h"

#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "platform/print/PrintJob.h"
#include "qsl/print/PrintPreview.h"
#include "qsl/print/QSLPrinting.h"
#include "qsl/queue/QSLQueueFill.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace qsltest;

namespace {

class CardJobTest : public FillTest {
protected:
    void SetUp() override {
        FillTest::SetUp();
        Options::SetPrinterName(platform::print::kPdfPrinter);
        Options::SetPaperSizeCombo(s("Letter, 8 1/2 x 11 in"));
        Options::SetCardsPerPage(1);
        // The window's defaults: the station callsign printed, several QSOs per card.
        Options::SetQSLPrintOpCallsignCheck(true);
        Options::SetMultiQSOQSLCheck(true);
        for (int i = 0; i < 6; ++i) {
            Options::SetCardFontName(i, s("Arial"));
            Options::SetCardFontSize(i, i == 4 ? s("24") : i == 5 ? s("12") : s("8"));
        }
        for (int via : tab.IncludeViaCheck.indexes())
            tab.IncludeViaCheck[via].setValue(1);
    }
    void TearDown() override {
        Options::SetPrinterName(QString());
        Options::SetPaperSizeCombo(QString());
        Options::SetCardsPerPage(-1);
        Options::SetQSLPrintOpCallsignCheck(false);
        Options::SetMultiQSOQSLCheck(false);
        for (int i = 0; i < 6; ++i) {
            Options::SetCardFontName(i, QString());
            Options::SetCardFontSize(i, QString());
        }
        tab.QSLPrintPreviewCheck.setValue(0);
        Message::instance().hide();
        FillTest::TearDown();
    }
    // Five stations' QSOs, queued with Add All.
    void fiveStations() {
        int day = 1;
        for (const char* call : {"DL1ABC", "DL2XYZ", "F5AAA", "G4BBB", "JA1ABC"})
            addQSO(QString::asprintf("2023-01-%02d 10:00:00", day++), {{Item::Call, s(call)}});
        Link<QSLTabLink>::current().qslMode = 0;
        showLog();
        dialogs.answerMsgBox(platform::vbYes);
        DXQSLModule::GenerateLogPageDisplayQSLs();
    }
    void setNotes(const char* call, const char* notes) {
        dao::Recordset rs = db.openRecordset(s("PrintQueue"), CorvelModule::CriteriaEquals(s("CALL"), s(call)));
        rs.edit();
        rs.setValue(s("NOTES"), dao::Value(s(notes)));
        rs.update();
        rs.close();
    }
    // The document the PDF file printer wrote, as the message window names it.
    QString printedFile() {
        const QString told = Message::instance().Display.text().trimmed();
        const QString prefix = s("QSL cards were printed to the file ");
        EXPECT_TRUE(told.startsWith(prefix)) << told.toStdString();
        return told.mid(prefix.size());
    }
};

TEST_F(CardJobTest, FiveCardsDealtOverTwoSheetsAndPrintedWhereTheLayoutPutsThem) {
    fiveStations();
    ASSERT_EQ(queue({s("CALL")}).size(), 5);
    // A stray "<" in two entries' notes: a box for each of them.
    setNotes("DL2XYZ", "tnx <nosuchtag");
    setNotes("G4BBB", "pse <qsl");
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    DXQSLModule::SetQSLMode(0);
    EXPECT_EQ(DXQSLModule::PrintQSLCards(), 5);
    QStringList told;
    for (const auto& call : dialogs.calls())
        if (call.text.startsWith(s("Error in QSL command ")))
            told << call.text;
    EXPECT_EQ(told.size(), 2) << told.join(s("|")).toStdString();
    EXPECT_TRUE(told.contains(s("Error in QSL command pse <qsl: < without matching >")));
    EXPECT_EQ(queue({s("CALL"), s("PRINT_PAGE"), s("PRINT_QUAD")}, s("QSO_BEGIN")),
              (QStringList{s("DL1ABC|0001|1"), s("DL2XYZ|0002|1"), s("F5AAA|0001|2"), s("G4BBB|0002|2"),
                           s("JA1ABC|0001|3")}));
    const QString pdf = printedFile();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page>") + bytes.count("/Type /Page/") +
                  bytes.count("/Type /Page "),
              2)
        << "two sheets";
    const auto media = QRegularExpression(s(R"re(/MediaBox \[([^\]]*)\])re")).match(QString::fromLatin1(bytes));
    ASSERT_TRUE(media.hasMatch());
    const QStringList box = media.captured(1).simplified().split(QLatin1Char(' '));
    ASSERT_EQ(box.size(), 4);
    EXPECT_NEAR(box[2].toDouble(), 792, 0.5) << "landscape Letter";
    EXPECT_NEAR(box[3].toDouble(), 612, 0.5);
    const QString pdftotext = QStandardPaths::findExecutable(s("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "poppler-utils is missing (scripts/setup.sh installs it)";
    QProcess text;
    text.start(pdftotext, {s("-bbox"), pdf, s("-")});
    ASSERT_TRUE(text.waitForFinished(15000));
    const QString boxes = QString::fromUtf8(text.readAllStandardOutput());
    // Each word with its box in points: F5AAA's card is quadrant 2 of sheet
    // 1, its confirmation line centred on the right half of the sheet, in
    // the card's top half inch.
    const QRegularExpression word(s(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    bool found = false;
    for (auto m = word.globalMatch(boxes); m.hasNext();) {
        const auto w = m.next();
        if (w.captured(5) != s("F5AAA"))
            continue;
        const double xMin = w.captured(1).toDouble(), yMin = w.captured(2).toDouble();
        if (yMin > 72)
            continue;
        found = true;
        EXPECT_GT(xMin, 5.5 * 72);
        EXPECT_LT(xMin, 11 * 72);
    }
    EXPECT_TRUE(found) << boxes.left(3000).toStdString();
    EXPECT_TRUE(boxes.contains(s(">Confirming</word>")));
    QFile::remove(pdf);
}

TEST_F(CardJobTest, APreviewStampsNothingAndCardsWithoutRowsArePreviewedButNotPrinted) {
    fiveStations();
    tab.QSLPrintPreviewCheck.setValue(1);
    DXQSLModule::SetQSLMode(0);
    EXPECT_EQ(DXQSLModule::PrintQSLCards(), 0);
    PrintPreview& preview = printPreview();
    ASSERT_TRUE(preview.visible());
    EXPECT_EQ(preview.PageCount.caption(), s("2"));
    EXPECT_EQ(queue({s("QSL_DATE")}).count(s("4000-01-01")), 5);
    // Closed before printing: nothing stamped, the usual order back.
    preview.NextCmd.click();
    preview.NextCmd.click();
    EXPECT_FALSE(preview.visible());
    EXPECT_EQ(queue({s("QSL_DATE")}).count(s("4000-01-01")), 5);
    // A card too low for one row: told, and previewed all the same; its
    // print, from the preview or straight, is refused with the same word.
    Options::SetQSLCardHeight(s("1"));
    const QString tooLow = s("Specified QSL card height is too small; see the \"Cards\" tab of the QSL Configuration window");
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(DXQSLModule::PrintQSLCards(), 0);
    EXPECT_EQ(dialogs.calls().back().text, tooLow);
    ASSERT_TRUE(preview.visible());
    EXPECT_EQ(preview.CurrentSheet(), 1);
    EXPECT_EQ(preview.PageCount.caption(), s("2"));
    const qsizetype told = dialogs.calls().size();
    dialogs.answerMsgBox(platform::vbOK);
    preview.PrintCmd.click();
    ASSERT_EQ(dialogs.calls().size(), told + 1);
    EXPECT_EQ(dialogs.calls().back().text, tooLow);
    EXPECT_TRUE(preview.visible());
    EXPECT_EQ(queue({s("QSL_DATE")}).count(s("4000-01-01")), 5);
    preview.window()->close();
    EXPECT_FALSE(preview.visible());
    tab.QSLPrintPreviewCheck.setValue(0);
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(DXQSLModule::PrintQSLCards(), 0);
    EXPECT_EQ(dialogs.calls().back().text, tooLow);
    EXPECT_EQ(queue({s("QSL_DATE")}).count(s("4000-01-01")), 5);
    Options::SetQSLCardHeight(QString());
}

// A preview job readies the preview window before it measures the cards: a
// minimised preview comes back and its sheet counter goes, even when the job
// then finds nothing to print.
TEST_F(CardJobTest, APreviewJobReadiesThePreviewBeforeItFindsNothingToPrint) {
    tab.QSLPrintPreviewCheck.setValue(1);
    DXQSLModule::SetQSLMode(0);
    PrintPreview& preview = printPreview();
    preview.SheetFrame.setVisible(true);
    preview.setWindowState(1);
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(DXQSLModule::PrintQSLCards(), 0);
    EXPECT_EQ(dialogs.calls().back().text, s("No QSOs enabled for printing"));
    EXPECT_EQ(preview.windowState(), 0);
    EXPECT_FALSE(preview.SheetFrame.visible());
    EXPECT_FALSE(preview.visible());
}

// A background picture whose file is missing is told at every preview sheet,
// which is then not drawn: on the first sheet Next and Print stay disabled.
TEST_F(CardJobTest, APreviewSheetWithoutItsPictureIsToldAndNotDrawn) {
    fiveStations();
    const QString picture = dir.file(s("front.png"));
    Options::SetBackgroundImageEnabledCheck(true);
    Options::SetBackgroundImagePathname(picture);
    tab.QSLPrintPreviewCheck.setValue(1);
    DXQSLModule::SetQSLMode(0);
    PrintPreview& preview = printPreview();
    const QString missing = s("The specified background image file ") + picture +
                            s(" does not exist; see the \"Cards\" tab of the QSL Configuration window");
    QFile::remove(Common::ErrorLogPathname());
    Common::SetDebug(true);
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(DXQSLModule::PrintQSLCards(), 0);
    ASSERT_TRUE(preview.visible());
    EXPECT_EQ(dialogs.calls().back().text, missing);
    // No file, no picture sizes in the debug log.
    const QString sizes = s("DXQSLModule.PreviewCards, BackgroundImage = ") + picture + s(", resolution (pixels) = ");
    EXPECT_FALSE(errorLog().contains(sizes));
    EXPECT_EQ(dialogs.calls().back().title, s("Varnoke QSL Card printer"));
    EXPECT_EQ(preview.CurrentSheet(), 0);
    EXPECT_FALSE(preview.NextCmd.enabled());
    EXPECT_FALSE(preview.PrintCmd.enabled());
    EXPECT_EQ(logSession().lock().mousePointer(), CommandLock::kDefaultPointer);
    preview.window()->close();
    // The picture there for sheet 1, gone for sheet 2: told again, sheet 2
    // drawn once it is back.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    ASSERT_TRUE(image.save(picture));
    EXPECT_EQ(DXQSLModule::PrintQSLCards(), 0);
    ASSERT_EQ(preview.CurrentSheet(), 1);
    EXPECT_TRUE(errorLog().contains(sizes));
    Common::SetDebug(false);
    ASSERT_TRUE(QFile::remove(picture));
    const qsizetype before = dialogs.calls().size();
    dialogs.answerMsgBox(platform::vbOK);
    preview.NextCmd.click();
    ASSERT_EQ(dialogs.calls().size(), before + 1);
    EXPECT_EQ(dialogs.calls().back().text, missing);
    EXPECT_EQ(preview.CurrentSheet(), 1);
    EXPECT_TRUE(preview.NextCmd.enabled());
    EXPECT_TRUE(preview.PrintCmd.enabled());
    ASSERT_TRUE(image.save(picture));
    preview.NextCmd.click();
    EXPECT_EQ(preview.CurrentSheet(), 2);
    EXPECT_EQ(dialogs.calls().size(), before + 1);
    preview.window()->close();
    Options::SetBackgroundImageEnabledCheck(false);
    Options::SetBackgroundImagePathname(QString());
}

// The preview draws its first sheet as soon as it opens, and tells the
// background picture's size while a card with one is shown, hiding it for
// cards without.
TEST_F(CardJobTest, ThePreviewDrawsItsFirstSheetAndShowsTheBackgroundPicturesSize) {
    fiveStations();
    const QString picture = dir.file(s("front.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    ASSERT_TRUE(image.save(picture));
    tab.QSLPrintPreviewCheck.setValue(1);
    DXQSLModule::SetQSLMode(0);
    PrintPreview& preview = printPreview();
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        Options::SetBackgroundImagePathname(picture);
        Options::SetBackgroundImageEnabledCheck(enabled);
        EXPECT_EQ(DXQSLModule::PrintQSLCards(), 0);
        ASSERT_TRUE(preview.visible());
        // The first sheet's cards are drawn (and tell of their picture).
        ASSERT_EQ(preview.CurrentSheet(), 1);
        EXPECT_EQ(preview.CardImageDimensions.widget()->isVisibleTo(preview.window()), enabled);
        if (enabled)
            EXPECT_TRUE(QRegularExpression(s("^Background image dimensions \\(pixels\\): [1-9][0-9]* X [1-9][0-9]*$"))
                            .match(preview.CardImageDimensions.caption())
                            .hasMatch())
                << preview.CardImageDimensions.caption().toStdString();
        for (int sheet = 0; sheet < 5 && preview.visible(); ++sheet)
            preview.NextCmd.click();
    }
    Options::SetBackgroundImageEnabledCheck(false);
    Options::SetBackgroundImagePathname(QString());
}

TEST_F(CardJobTest, TheBackgroundPictureIsPrintedOrItsFileToldAndNothingPrinted) {
    fiveStations();
    DXQSLModule::SetQSLMode(0);
    Options::SetBackgroundImageEnabledCheck(true);
    // Enabled without a pathname: no picture and no word of it.
    Options::SetBackgroundImagePathname(s("  "));
    EXPECT_EQ(DXQSLModule::PrintQSLCards(), 5);
    QFile::remove(printedFile());
    // A file that is not there: told, and no card printed or stamped.
    const QString missing = dir.file(s("nosuch.bmp"));
    Options::SetBackgroundImagePathname(missing);
    const qsizetype before = dialogs.calls().size();
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(DXQSLModule::PrintQSLCards(), 0);
    ASSERT_EQ(dialogs.calls().size(), before + 1);
    EXPECT_EQ(dialogs.calls().back().text, s("The specified background image file ") + missing +
                                               s(" does not exist; see the \"Cards\" tab of the QSL Configuration window"));
    EXPECT_EQ(dialogs.calls().back().title, s("Varnoke QSL Card printer"));
    EXPECT_EQ(logSession().lock().mousePointer(), CommandLock::kDefaultPointer);
    // Reply cards never carry the picture, so its file is not asked for.
    DXQSLModule::SetQSLMode(8);
    EXPECT_EQ(DXQSLModule::PrintQSLCards(), 5);
    EXPECT_EQ(dialogs.calls().size(), before + 1);
    QFile::remove(Message::instance().Display.text().trimmed().section(s(" to the file "), 1));
    // A picture that loads is drawn on every card.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    const QString bitmap = dir.file(s("front.bmp"));
    ASSERT_TRUE(picture.save(bitmap, "BMP"));
    Options::SetBackgroundImagePathname(bitmap);
    DXQSLModule::SetQSLMode(0);
    EXPECT_EQ(DXQSLModule::PrintQSLCards(), 5);
    EXPECT_EQ(dialogs.calls().size(), before + 1);
    const QString pdf = printedFile();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("/Subtype /Image"));
    file.close();
    QFile::remove(pdf);
    Options::SetBackgroundImageEnabledCheck(false);
    Options::SetBackgroundImagePathname(QString());
}

} // namespace
