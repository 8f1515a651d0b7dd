// The layout of QSL cards on a recording surface (fixed metrics: a character
// 0.1 x size / 8 inch wide, "A" 0.15 x size / 8 inch high): geometry, face,
// rows, guides, and the grouping and dealing of the queue's entries.
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "platform/print/DrawSurface.h"
#include "platform/ui/Dialogs.h"
#include "qsl/print/QSLPrintJob.h"
#include "qsl/print/QSLCardLayout.h"
#include "platform/core/Clock.h"
#include "support/DialogScript.h"
#include "support/Golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace DXQSLModule;

namespace {

QString t(const char* text) { return QString::fromUtf8(text); }

// A 7 x 3.5 inch card, one per sheet at its right feed, on landscape Letter
// without margins; fonts 4 and 5 at 40 and 14 points.
QslJobSettings cardSettings() {
    QslJobSettings job;
    job.mode = 0;
    job.cardWidth = t("7");
    job.layout = CardLayout::RightFeed;
    job.includeVia.fill(true);
    for (int i = 0; i < 6; ++i)
        job.cardFonts[size_t(i)] = PrintFont{t("Arial"), i == 4 ? 40.0 : i == 5 ? 14.0 : 8.0, false, false};
    for (QColor& c : job.cardColours)
        c = Qt::black;
    job.cardColours[5] = Qt::blue;
    return job;
}

// The margin applies to all four sides, so the printable area is 11 - 2 x margin by 8.5 - 2 x
// margin inches.
PrinterPage letterLandscape(double margin = 0) {
    return PrinterPage{QSizeF(11, 8.5), QMarginsF(margin, margin, margin, margin)};
}

// The tests share one global PrintState(): layout() puts the job there, EstablishCardDimensions
// adds the geometry, and the drawing calls then work from both through out. A job changed by hand
// in that state therefore takes effect on the next call, while the geometry stays as the last
// layout() left it.
class CardLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The state outlives a test, so it is reset at both ends. The US locale settles how
        // frequencies are read: "1,296.2" counts as a number only with the comma as group
        // separator.
        ResetQSLPrintState();
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    }
    void TearDown() override { ResetQSLPrintState(); }
    // The geometry, the boxes it is to show answered.
    CardGeometryResult layout(const QslJobSettings& job, const PrinterPage& page = letterLandscape(), bool preview = true,
                              int boxes = 0) {
        // Answers are queued first because the boxes come up inside EstablishCardDimensions. The
        // count has to match the messages that the job and page lead to.
        for (int i = 0; i < boxes; ++i)
            dialogs.answerMsgBox(platform::vbOK);
        PrintState().job = job;
        return EstablishCardDimensions(out, page, preview);
    }
    // The recorded lines that begin with the prefix.
    QStringList recorded(const char* prefix) const {
        // Looks through all that was drawn since the fixture was made, so a test with several
        // drawings has to remember a count and read on from there.
        QStringList found;
        for (const QString& line : surface.lines())
            if (line.startsWith(t(prefix)))
                found << line;
        return found;
    }
    // Declared before out, because members are constructed in this order and out is built on the
    // surface.
    platform::print::RecordingSurface surface{QSizeF(11, 8.5)};
    PrintOutput out{surface, PrintState(), false};
    testsupport::DialogScript dialogs;
};

TEST_F(CardLayoutTest, TheGeometryOfACardFromItsFontsAndColumns) {
    ASSERT_TRUE(layout(cardSettings()).ok);
    const QSLPrintState& s = PrintState();
    // 7 less a side border of 0.25 on both sides is 6.5; the height 3.5 loses the top border once,
    // giving 3.25.
    EXPECT_DOUBLE_EQ(s.CardInternalWidth, 6.5);
    EXPECT_DOUBLE_EQ(s.CardInternalHeight, 3.25);
    // The callsign line in 40 points, the confirmation in 14, the headings in 8.
    EXPECT_NEAR(s.ConfirmationY, 0.675, 1e-9);
    // A line is 0.15 high at 8 points, 0.2625 at 14 and 0.75 at 40. The confirmation at 0.675 is
    // 0.9 x 0.75, the headings come 1.2 x 0.2625 = 0.315 lower, and the first row another 1.1 x
    // 0.15 = 0.165 lower.
    EXPECT_NEAR(s.HeadingY, 0.99, 1e-9);
    EXPECT_NEAR(s.FirstRowY, 1.155, 1e-9);
    const double columns[] = {s.DateLeft, s.TimeLeft, s.FreqLeft, s.ModeLeft, s.RSTLeft, s.QSLLeft, s.NotesLeft};
    // The steps are 11, 8, 10, 8, 6 and 10 characters of 0.1 inch at 8 points; a date such as "
    // 2021-03-05" with its leading blank fills the 11.
    const double expected[] = {0, 1.1, 1.9, 2.9, 3.7, 4.3, 5.3};
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(columns[i], expected[i], 1e-9) << i;
    // (3.25 - 0.15 - 1.155) / 0.165 rows; with lower texts three lines go.
    EXPECT_EQ(s.QSORowsPerCard, 11);
    QslJobSettings lower = cardSettings();
    lower.lowerLeft = t("73");
    layout(lower);
    // Without lower texts 1.945 / 0.165 = 11.79 is cut to 11. Three lines of 0.15 leave 1.495, and
    // 1.495 / 0.165 = 9.06 gives 9; three of 0.165 would give only 8.
    EXPECT_EQ(PrintState().QSORowsPerCard, 9);
    EXPECT_EQ(PrintState().OriginOffsetX, 0);
}

TEST_F(CardLayoutTest, TheDefaultsOfEachUnitAndTheProblemsTold) {
    // Sizes and borders are expected in the job's own unit, so the second case is in millimetres
    // throughout and nothing is converted to inches in these fields.
    struct Case {
        bool mm;
        double width, height, side, top;
    } cases[] = {{false, 5.5, 3.5, 0.25, 0.25}, {true, 135, 90, 3.5, 7}};
    for (const Case& c : cases) {
        QslJobSettings job = cardSettings();
        // An empty width asks for the default. Height and borders were not set by cardSettings()
        // to begin with. The inside is then 5.5 - 0.5 = 5.0 inches, or 135 - 7 = 128 mm (5.04
        // inches), while the notes column begins at 5.3 inches: hence the one box.
        job.cardWidth.clear();
        job.millimetres = c.mm;
        // The fixed metrics' columns are wider than a card of the defaults.
        layout(job, letterLandscape(), true, 1);
        const QSLPrintState& s = PrintState();
        EXPECT_DOUBLE_EQ(s.CardWidth, c.width);
        EXPECT_DOUBLE_EQ(s.CardHeight, c.height);
        EXPECT_DOUBLE_EQ(s.CardSideBorder, c.side);
        EXPECT_DOUBLE_EQ(s.CardTopBorder, c.top);
    }
    // A card too small both ways: both messages, and no card at all.
    QslJobSettings tiny = cardSettings();
    // Inside, 3 - 0.5 = 2.5 inches is less than the 5.3 where the notes begin, and 1 - 0.25 = 0.75
    // is less than the 1.155 of the first row, so no row fits.
    tiny.cardWidth = t("3");
    tiny.cardHeight = t("1");
    const CardGeometryResult refused = layout(tiny, letterLandscape(), true, 2);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.noRows);
    // The dialogs of the loop above are still in the list, so the new ones are read from its end.
    // This has to be an ASSERT: with fewer than two calls the unsigned size() - 2 would wrap
    // round.
    ASSERT_GE(dialogs.calls().size(), 2u);
    // Each refusal names the tab to put it right on.
    const QString onCards = t("; see the \"Cards\" tab of the QSL Configuration window");
    EXPECT_EQ(dialogs.calls()[dialogs.calls().size() - 2].text, t("Specified QSL card width is too small") + onCards);
    EXPECT_EQ(dialogs.calls().back().text, t("Specified QSL card height is too small") + onCards);
    // Four cards against a printer with half-inch margins: borders and sizes.
    QslJobSettings four = cardSettings();
    four.layout = CardLayout::FourCards;
    four.cardWidth = t("5.5");
    // Everything from this index on belongs to the next layout, which lets the messages be
    // compared as a complete list and in their order.
    const size_t before = dialogs.calls().size();
    layout(four, letterLandscape(0.5), false, 4);
    QStringList told;
    for (size_t i = before; i < dialogs.calls().size(); ++i)
        told << dialogs.calls()[i].text;
    // The default borders of 0.25 are below the 0.5 margin. The maximum fits the right printable
    // edge: 2 x 5.375 less a border of 0.25 is 10.5 = 11 - 0.5. The width of 5.5 is over that
    // maximum and still too small for the columns, so both messages come.
    EXPECT_EQ(told, (QStringList{t("Specified QSL side borders are less than printer's left border (0.5 inches)") + onCards,
                                 t("Specified QSL top border is less than printer's top border (0.5 inches)") + onCards,
                                 t("Specified QSL card width is too large (maximum is 5.375 inches)") + onCards,
                                 t("Specified QSL card width is too small") + onCards}));
    EXPECT_DOUBLE_EQ(PrintState().OriginOffsetX, 0.5);
}

TEST_F(CardLayoutTest, CellOriginsPerLayout) {
    QslJobSettings job = cardSettings();
    job.layout = CardLayout::FourCards;
    job.cardWidth = t("5.5");
    job.secondRowOffset = t("0.25");
    layout(job, letterLandscape(), true, 1);
    // Cells 1 and 2 are the upper row, 3 and 4 the lower. The second column starts at 5.5 + 0.25 =
    // 5.75, the second row at 3.5 + 0.25 offset + 0.25 border = 4.0. Numbers outside 1 to 4 give
    // 0.
    const struct {
        int cell;
        double x, y;
    } four[] = {{1, 0.25, 0.25}, {2, 5.75, 0.25}, {3, 0.25, 4.0}, {4, 5.75, 4.0}, {0, 0, 0}, {5, 0, 0}};
    for (const auto& c : four) {
        EXPECT_DOUBLE_EQ(out.QuadX(c.cell), c.x) << c.cell;
        EXPECT_DOUBLE_EQ(out.QuadY(c.cell), c.y) << c.cell;
    }
    // One card: at the bottom of the printable area, in its middle, or a card width in.
    const struct {
        CardLayout layout;
        double x, y;
    } one[] = {{CardLayout::RightFeed, 0.25, 5.25}, {CardLayout::CenterFeed, 3.0, 2.75}, {CardLayout::LeftFeed, 5.75, 0.25}};
    // Right feed: y = 8.5 - 3.5 + 0.25 = 5.25. Center feed: x = (11 - 5.5) / 2 + 0.25 = 3.0 and y
    // = (8.5 - 3.5) / 2 + 0.25 = 2.75. Left feed: x = 5.5 + 0.25 = 5.75.
    for (const auto& c : one) {
        job.layout = c.layout;
        layout(job, letterLandscape(), true, 1);
        // Cell 3 would lie at (0.25, 4.0) on a four-card sheet; with one card the feed decides the
        // origin, and the second row's offset, still set in the job, does not enter.
        EXPECT_DOUBLE_EQ(out.QuadX(3), c.x);
        EXPECT_DOUBLE_EQ(out.QuadY(3), c.y);
    }
    // No new layout here: the geometry is still that of the left feed, where x was 5.75, so the 0
    // comes from the mode being looked at when QuadX is called.
    job.mode = 3;
    PrintState().job = job;
    EXPECT_EQ(out.QuadX(1), 0);
    // The font name is matched without regard to case but as a whole; a longer name that merely
    // begins with it does not count.
    EXPECT_TRUE(FixedFont(t("courier new")));
    EXPECT_FALSE(FixedFont(t("Courier New Bold")));
}

TEST_F(CardLayoutTest, SeparationGuidesAndThePicturesCorner) {
    QslJobSettings job = cardSettings();
    job.layout = CardLayout::FourCards;
    job.cardWidth = t("5.5");
    job.secondRowOffset = t("0.25");
    job.cutlines = true;
    // A printable area of 10.5 x 8 inches.
    layout(job, PrinterPage{QSizeF(11, 8.5), QMarginsF(0.25, 0.25, 0.25, 0.25)}, true, 1);
    PrintCutlines(out, Qt::black);
    // Cuts run across the printable area, 0.25 to 10.75 and 0.25 to 8.25. The gap between the rows
    // gets a line on both sides: 3.5 is the end of the upper cards, 3.75 the start of the lower
    // ones, 7.25 their end.
    EXPECT_EQ(recorded("line"), (QStringList{t("line 0.250 3.500 10.750 3.500 #000000 1"),
                                             t("line 0.250 3.750 10.750 3.750 #000000 1"),
                                             t("line 0.250 7.250 10.750 7.250 #000000 1"),
                                             t("line 5.500 0.250 5.500 8.250 #000000 1")}));
    // The last argument chooses between the corner inside the borders (5.5 + 0.25) and the corner
    // of the card itself (5.5).
    EXPECT_DOUBLE_EQ(ImageQuadX(PrintState(), 4, true), 5.75);
    EXPECT_DOUBLE_EQ(ImageQuadY(PrintState(), 4, true), 4.0);
    EXPECT_DOUBLE_EQ(ImageQuadX(PrintState(), 4, false), 5.5);
    // Only the job is replaced. Cutlines are still switched on in it, yet the left feed draws
    // none.
    job.layout = CardLayout::LeftFeed;
    PrintState().job = job;
    const int lines = int(surface.lines().size());
    PrintCutlines(out, Qt::black);
    EXPECT_EQ(surface.lines().size(), lines);
    EXPECT_DOUBLE_EQ(ImageQuadX(PrintState(), 3, false), 5.5);
}

// Fields not listed stay empty, which the drawing code treats as a case of its own in several
// places. The texts are copied, so the pointers need to last only for the call.
QueueEntry entryOf(std::initializer_list<std::pair<int, const char*>> fields) {
    QueueEntry e;
    for (const auto& [field, text] : fields)
        e[size_t(field)] = QString::fromUtf8(text);
    return e;
}

// The cases show what is tidied: a leading "!" is dropped, the manager trimmed, the bureau prefix
// and listener's call put in capitals. Only an incidence of "1" gives the singular; "x" or an
// empty one gives the plural. "DIRECT" is not printed as a manager, a listener's report leaves the
// manager out, and a reply card names STATION_CALLSIGN instead of CALL.
TEST_F(CardLayoutTest, TheConfirmationLineForEachKindOfCard) {
    const struct {
        bool reply, manager, buro;
        QueueEntry entry;
        const char* line;
    } cases[] = {
        {false, false, false, entryOf({{QueueField::CALL, "!DL1ABC"}, {QueueField::INCIDENCE, "1"}}), "Confirming a 2X QSO with DL1ABC"},
        {false, false, false, entryOf({{QueueField::CALL, "DL1ABC"}, {QueueField::INCIDENCE, "x"}}), "Confirming 2X QSOs with DL1ABC"},
        {false, true, true,
         entryOf({{QueueField::CALL, "DL1ABC"}, {QueueField::INCIDENCE, "2"}, {QueueField::VIA, " DL5XYZ "},
                  {QueueField::QSL_SENT_VIA, "b"}, {QueueField::DXCC_SORT, "dl"}}),
         "Confirming 2X QSOs with DL1ABC via DL5XYZ [DL buro]"},
        {false, true, true, entryOf({{QueueField::CALL, "DL1ABC"}, {QueueField::VIA, "DIRECT"}, {QueueField::QSL_SENT_VIA, "B"}}),
         "Confirming 2X QSOs with DL1ABC [buro]"},
        {false, true, true,
         entryOf({{QueueField::CALL, "DL1ABC"}, {QueueField::SWL_CALLSIGN, "de1xyz"}, {QueueField::VIA, "DL5XYZ"}}),
         "Confirming report of my QSO with DL1ABC by DE1XYZ"},
        {true, true, true,
         entryOf({{QueueField::CALL, "DL1ABC"}, {QueueField::INCIDENCE, "1"}, {QueueField::STATION_CALLSIGN, "W1AW"},
                  {QueueField::VIA, "DL5XYZ"}}),
         "Confirming a 2X QSO with W1AW"},
    };
    for (const auto& c : cases) {
        QslJobSettings job = cardSettings();
        job.mode = c.reply ? 8 : 0;
        job.includeManager = c.manager;
        job.includeBuro = c.buro;
        layout(job);
        // The surface keeps the cards of the earlier cases, so only the lines from here on are
        // looked at.
        const qsizetype before = surface.lines().size();
        SetupCard(out, 1, c.entry);
        QStringList texts;
        // A text is recorded as "text x y" and the string. Taking everything from the fourth field
        // on keeps blanks within the string and at its start, as in " QSL?".
        for (qsizetype i = before; i < surface.lines().size(); ++i)
            if (surface.lines()[i].startsWith(t("text ")))
                texts << surface.lines()[i].section(QLatin1Char(' '), 3);
        EXPECT_TRUE(texts.contains(t(c.line))) << c.line << "\n" << texts.join(t("\n")).toStdString();
        // A reply card: "Reply Card", the signature line, no QSL? column.
        EXPECT_EQ(texts.contains(t("Reply Card")), c.reply);
        EXPECT_EQ(texts.contains(t(" QSL?")), !c.reply);
        EXPECT_EQ(texts.contains(t("Signed: ") + QString(41, QLatin1Char('_'))), c.reply);
    }
}

TEST_F(CardLayoutTest, QSORowsTheirCellsAndCutOffs) {
    // The date format is a global option, not part of the print state that the fixture resets, so
    // the test puts it back to -1 itself.
    Options::SetQSLDateFormatButton(2);
    QslJobSettings job = cardSettings();
    layout(job);
    // AddToCard draws at RowY. No SetupCard runs here, so the first row is set by hand: 1.155 +
    // 0.015 = 1.17, which with the cell's 5.25 gives the 6.420 expected below.
    const double firstRow = PrintState().RowY = PrintState().FirstRowY + 0.015;
    // The converted notes are a temporary that lives until the end of this whole statement, long
    // enough for entryOf to copy them.
    const QueueEntry entry =
        entryOf({{QueueField::QSO_BEGIN, "2021-03-05 14:32:00"}, {QueueField::FREQ, "10368.1"}, {QueueField::BAND, "3CM"},
                 {QueueField::MODE, "CW"}, {QueueField::RST_SENT, "59+20"}, {QueueField::QSL_RCVD, "y"},
                 {QueueField::NEEDED, "Y"}, {QueueField::NOTES, QString(40, QLatin1Char('n')).toUtf8().constData()}});
    AddToCard(out, 1, entry);
    QStringList texts;
    for (const QString& line : recorded("text "))
        texts << line.section(QLatin1Char(' '), 1);
    // Cell origin (0.25, 5.25): the frequency cut to 8 characters and right
    // aligned (2.9 - 1.9 - 1.0 leaves no shift), the report cut at its "+",
    // "please!" for a lower-case y, the notes cut to the card.
    ASSERT_EQ(texts.size(), 7);
    EXPECT_EQ(texts[0].section(QLatin1Char(' '), 2), t(" 2021-03-05"));
    EXPECT_EQ(texts[1].section(QLatin1Char(' '), 2), t(" 1432Z"));
    EXPECT_EQ(texts[2], t("2.150 6.420  10368.10"));
    EXPECT_EQ(texts[4].section(QLatin1Char(' '), 2), t(" 59+"));
    EXPECT_EQ(texts[5].section(QLatin1Char(' '), 2), t(" please!"));
    // 6.5 - 5.3 - 0.1 = 1.1 inch: the blank and ten letters.
    EXPECT_EQ(texts[6].section(QLatin1Char(' '), 2), t(" ") + QString(10, QLatin1Char('n')));
    EXPECT_NEAR(PrintState().RowY - firstRow, 1.2 * 0.15, 1e-9);
    // A short frequency moves right, against the mode column.
    AddToCard(out, 1, entryOf({{QueueField::QSO_BEGIN, "2021-03-05 14:40:00"}, {QueueField::FREQ, "7.1"}, {QueueField::BAND, "40M"}}));
    // " 7.100" is 0.6 inch wide. The column's 1.0 less one character of 0.1 leaves a shift of 0.3,
    // so x = 0.25 + 1.9 + 0.3 = 2.45; y is one row of 0.18 below 6.420.
    EXPECT_TRUE(recorded("text ").contains(t("text 2.450 6.600  7.100"))) << recorded("text ").join(t("\n")).toStdString();
    // A start that is no date: nothing of the row, RowY kept, an error line.
    QFile::remove(Common::ErrorLogPathname());
    QDir().mkpath(QFileInfo(Common::ErrorLogPathname()).absolutePath());
    const qsizetype drawn = surface.lines().size();
    const double rowY = PrintState().RowY;
    AddToCard(out, 1, entryOf({{QueueField::FREQ, "7.1"}, {QueueField::BAND, "40M"}}));
    EXPECT_EQ(surface.lines().size(), drawn);
    EXPECT_DOUBLE_EQ(PrintState().RowY, rowY);
    QFile log(Common::ErrorLogPathname());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("in module DXQSLModule.AddToCard: "));
    log.close();

    // A frequency not in the locale's number form (or 0) gives the band; one
    // in that form that is still no number stops the row.
    const struct {
        const char* freq;
        const char* shown;
    } freqCases[] = {{"1,296.2", "1296.200"}, {"0", "40M"}, {"14.025 ", "40M"}, {"1e3", "40M"}, {"abc", "40M"}};
    for (const auto& c : freqCases) {
        SCOPED_TRACE(c.freq);
        const qsizetype before = recorded("text ").size();
        AddToCard(out, 1, entryOf({{QueueField::QSO_BEGIN, "2021-03-05 14:40:00"}, {QueueField::FREQ, c.freq},
                                   {QueueField::BAND, "40M"}}));
        // A row is drawn from left to right, so the third of the new texts, after date and time,
        // is the frequency.
        const QStringList drawnTexts = recorded("text ").mid(before);
        ASSERT_GE(drawnTexts.size(), 3);
        EXPECT_TRUE(drawnTexts[2].endsWith(t(" ") + t(c.shown))) << drawnTexts[2].toStdString();
    }
    // Cleared again, since the log already holds a line from AddToCard that would satisfy a check
    // for the module's name.
    QFile::remove(Common::ErrorLogPathname());
    const qsizetype before = recorded("text ").size();
    AddToCard(out, 1, entryOf({{QueueField::QSO_BEGIN, "2021-03-05 14:40:00"}, {QueueField::FREQ, "1-4"},
                               {QueueField::BAND, "40M"}}));
    // Unlike the missing date, which stops the row before anything is drawn, this frequency fails
    // after two cells, and those stay on the card.
    EXPECT_EQ(recorded("text ").size() - before, 2) << "the date and time only";
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("program error 13 in module DXQSLModule.AddToCard: "));
    Options::SetQSLDateFormatButton(-1);
}

TEST_F(CardLayoutTest, AFourCardSheetAndAReplyCardAsDrawn) {
    platform::ManualClock clock(QDateTime(QDate(2024, 3, 5), QTime(12, 0), Qt::UTC));
    // A fixed time keeps anything drawn from platform::Clock the same on every run. The clock is a
    // local object, so it must be taken out again before the test returns.
    platform::Clock::install(&clock);
    Options::SetQSLDateFormatButton(2);
    QslJobSettings job = cardSettings();
    job.layout = CardLayout::FourCards;
    job.cardWidth = t("5.5");
    job.cutlines = true;
    job.cardGridLines = true;
    job.upperLeft = {t("W1AW"), t(""), t("Newington, CT"), t("")};
    job.lowerLeft = t("73");
    layout(job, PrinterPage{QSizeF(11, 8.5), QMarginsF(0.25, 0.25, 0.25, 0.25)}, true, 1);
    const QueueEntry first = entryOf({{QueueField::CALL, "DL1ABC"}, {QueueField::INCIDENCE, "2"},
                                      {QueueField::STATION_CALLSIGN, "W1AW"}, {QueueField::QSO_BEGIN, "2023-05-01 10:00:00"},
                                      {QueueField::FREQ, "14.025"}, {QueueField::MODE, "CW"}, {QueueField::RST_SENT, "599"},
                                      {QueueField::QSL_RCVD, "R"}});
    QueueEntry second = first;
    second[QueueField::QSO_BEGIN] = t("2023-05-02 11:30:00");
    // With the frequency cleared below, this row shows its band in the frequency column; the first
    // row has a frequency and no band.
    second[QueueField::BAND] = t("40M");
    second[QueueField::FREQ].clear();
    // There is a single RowY for all cells, so the rows of a card are added before the next card
    // is set up. The recording keeps the order of the calls, so moving one changes the golden
    // text.
    SetupCard(out, 1, first);
    AddToCard(out, 1, first);
    AddToCard(out, 1, second);
    SetupCard(out, 4, entryOf({{QueueField::CALL, "JA1XYZ"}, {QueueField::INCIDENCE, "1"}, {QueueField::STATION_CALLSIGN, "W1AW"}}));
    PrintCutlines(out, Qt::black);
    testsupport::expectGolden(surface.lines().join(t("\n")).toUtf8() + "\n", t("qsl"), t("card-sheet-4up.txt"));

    // A surface of its own keeps the four-card sheet out of the second golden text. The state is
    // still the shared one: laying out the reply card replaces the sheet's geometry, so nothing
    // more is drawn through out.
    platform::print::RecordingSurface replySurface{QSizeF(11, 8.5)};
    PrintOutput reply{replySurface, PrintState(), false};
    QslJobSettings replyJob = cardSettings();
    replyJob.mode = 8;
    PrintState().job = replyJob;
    EstablishCardDimensions(reply, letterLandscape(), true);
    const QueueEntry report = entryOf({{QueueField::CALL, "!K1ABC"}, {QueueField::INCIDENCE, "1"}, {QueueField::STATION_CALLSIGN, "W1AW"},
                                       {QueueField::QSO_BEGIN, "2023-05-01 10:00:00"}, {QueueField::BAND, "20M"},
                                       {QueueField::MODE, "SSB"}, {QueueField::RST_RCVD, "59"}, {QueueField::SECSUB, "Hartford"},
                                       {QueueField::QSOGRID, "FN31"}, {QueueField::DOK, "A01"}, {QueueField::DXCCID, "0"}});
    SetupCard(reply, 1, report);
    AddToCard(reply, 1, report);
    testsupport::expectGolden(replySurface.lines().join(t("\n")).toUtf8() + "\n", t("qsl"), t("reply-card.txt"));
    Options::SetQSLDateFormatButton(-1);
    platform::Clock::install(nullptr);
}

// Grouping and dealing get their settings as arguments and draw nothing, so the fixture is not
// needed.
TEST(CardJobPasses, EntriesGroupedIntoCardsAndDealtOverTheSheets) {
    QslJobSettings job;
    job.includeVia.fill(true);
    auto make = [](const char* call, const char* city, const char* enabled = "Y") {
        PrintEntry e;
        e.entry[QueueField::CALL] = QString::fromUtf8(call);
        e.entry[QueueField::CITY] = QString::fromUtf8(city);
        e.entry[QueueField::ENABLED] = QString::fromUtf8(enabled);
        return e;
    };
    std::vector<PrintEntry> entries = {make("DL1ABC", "Bonn"), make("DL1ABC", "BONN"), make("X", "", "n"),
                                       make("DL1ABC", "Bonn"), make("dl1abc", "Bonn"), make("DL2XYZ", "")};
    EXPECT_EQ(GroupIntoCards(entries, job, 2), 4);
    std::vector<int> cards;
    for (const PrintEntry& e : entries)
        cards.push_back(e.card);
    // Two rows fit on a card. "Bonn" and "BONN" share card 1, the disabled entry gets 0 without
    // breaking the group, and the fourth entry finds card 1 full and opens card 2. The call is
    // compared with its case, so "dl1abc" starts card 3.
    EXPECT_EQ(cards, (std::vector<int>{1, 1, 0, 2, 3, 4}));
    // No room for a row (a preview goes on with it): a group is never full.
    EXPECT_EQ(GroupIntoCards(entries, job, 0), 3);
    // Grouping again replaces the earlier numbers: this entry was on card 2 and now joins card 1.
    EXPECT_EQ(entries[3].card, 1);
    job.multipleQSOs = false;
    // One card for each of the five enabled entries.
    EXPECT_EQ(GroupIntoCards(entries, job, 2), 5);
    // Five cards four to a sheet.
    std::vector<PrintEntry> five(5);
    for (int i = 0; i < 5; ++i) {
        five[size_t(i)].selected = true;
        five[size_t(i)].card = i + 1;
    }
    DealCards(five, 2);
    std::vector<std::pair<int, int>> dealt;
    for (const PrintEntry& e : five)
        dealt.emplace_back(e.page, e.quad);
    // Cards go round the sheets before the next cell is used: with 2 sheets, card n lands on page
    // (n - 1) % 2 + 1 in cell (n - 1) / 2 + 1, so card 5 is on page 1 in cell 3. Stacked and cut,
    // each cell's pile is then in card order: 1, 2, then 3, 4, then 5.
    EXPECT_EQ(dealt, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}}));
    // The sent-via filter: a hidden or clear box keeps its letter out.
    const std::array<bool, 4> boxes = {false, true, true, false};
    EXPECT_FALSE(MatchesSentVia(QStringLiteral("b"), boxes));
    EXPECT_TRUE(MatchesSentVia(QStringLiteral("D"), boxes));
    EXPECT_FALSE(MatchesSentVia(QStringLiteral("R"), boxes));
    // An entry with no sent-via letter passes whatever the boxes say.
    EXPECT_TRUE(MatchesSentVia(QString(), boxes));
    QslJobSettings reply;
    reply.mode = 8;
    QueueEntry bureau;
    bureau[QueueField::QSL_SENT_VIA] = QStringLiteral("B");
    // In mode 8 the entry is selected though the test sets no via box and leaves ENABLED empty;
    // the same entry is refused below once the job is for cards with these boxes.
    EXPECT_TRUE(SelectedForPrinting(bureau, reply));
    QslJobSettings cardsOnly;
    cardsOnly.includeVia = boxes;
    EXPECT_FALSE(SelectedForPrinting(bureau, cardsOnly));
}

} // namespace
