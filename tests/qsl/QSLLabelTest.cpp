// QSL labels: their measures and faces on a recording surface (fixed
// metrics), the positions after the used labels, and the label job on a
// queue filled from the log, printed to the "PDF file" printer.
#include "FillFixture.h"

#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "platform/core/Error.h"
#include "platform/print/DrawSurface.h"
#include "platform/print/PrintJob.h"
#include "qsl/print/PrintPreview.h"
#include "qsl/print/QSLPrintJob.h"
#include "qsl/print/QSLLabelLayout.h"
#include "qsl/print/QSLPrinting.h"
#include "qsl/queue/QSLQueueFill.h"
#include "qsl/queue/QSLQueueUploads.h"

#include "support/DialogScript.h"
#include "support/Golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>
#include <functional>
#include <map>

using namespace qsltest;
using namespace DXQSLModule;

namespace {

// Both label grids are filled in, so one job serves either kind and the mode alone picks which set
// is used. The narrow one is 3 columns of 10 labels, 30 to a sheet, from 0.5 to 10.5 inches down;
// the wide one is 2 columns of 6 labels 1.5 inches high.
QslJobSettings labelSettings(qint16 mode) {
    QslJobSettings job;
    job.mode = mode;
    job.includeVia.fill(true);
    job.narrowColumnOffset = {s("0"), s("2.75"), s("5.5")};
    job.narrowTopOffset = s("0.5");
    job.narrowLabelWidth = s("2.5");
    job.narrowRowHeight = s("1");
    job.narrowLabelsPerColumn = s("10");
    job.wideColumnOffset = {s("0"), s("4.25")};
    job.wideTopOffset = s("0.5");
    job.wideLabelWidth = s("4");
    job.wideRowHeight = s("1.5");
    job.wideLabelsPerColumn = s("6");
    // The size is given twice, as a number in the font and as the text of its box. The tests below
    // empty only the text to make a size unusable.
    for (int i = 0; i < 4; ++i) {
        job.labelFonts[size_t(i)] = PrintFont{s("Arial"), 8, false, false};
        job.labelFontSizeText[size_t(i)] = s("8");
    }
    return job;
}

// An empty error log where the last log opened in this process put it (its
// folder made again when that log's folder is gone).
void freshErrorLog() {
    QFile::remove(Common::ErrorLogPathname());
    // Does nothing when the folder is there. Without the folder a later error could not be
    // written, and the tests that look for it would find nothing.
    QDir().mkpath(QFileInfo(Common::ErrorLogPathname()).absolutePath());
}

// Gives an empty string when the log cannot be opened, so a check that a line is present then
// fails, while a check that a line is absent passes.
QString errorLogText() {
    QFile log(Common::ErrorLogPathname());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// Builds a queue entry from field and text pairs. Fields not named keep the entry's initial value,
// and a field named twice keeps the last text.
QueueEntry labelEntry(std::initializer_list<std::pair<int, const char*>> fields) {
    QueueEntry e;
    for (const auto& [field, text] : fields)
        e[size_t(field)] = QString::fromUtf8(text);
    return e;
}

// Draws single labels without a printer or a queue. The print state is shared by the whole
// process, so it is reset before and after each test; the tests change it through PrintState() and
// the output works from those changes.
class LabelLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetQSLPrintState();
        // US English is fixed here so that sizes such as "2.75" are read the same way whatever the
        // machine's own locale is.
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    }
    void TearDown() override { ResetQSLPrintState(); }
    // The texts drawn by the face of the entry.
    QStringList face(const QslJobSettings& job, const QueueEntry& entry) {
        // The job must be in the state before the measures are taken, and the measures taken
        // before the face is drawn, since each step builds on the one before.
        PrintState().job = job;
        SetupLabelParameters(out);
        // The surface keeps the lines of earlier faces, so only those added from here on are read.
        // A line is "text", x, y and the words; taking everything from the fourth part on keeps
        // blanks inside the words and one in front of them.
        const qsizetype before = surface.lines().size();
        SetupLabel(out, 1, entry);
        QStringList texts;
        for (qsizetype i = before; i < surface.lines().size(); ++i)
            if (surface.lines()[i].startsWith(s("text ")))
                texts << surface.lines()[i].section(QLatin1Char(' '), 3);
        return texts;
    }
    // A Letter sheet in inches. It is declared before the output, which is built on it, and
    // members are constructed in that order.
    platform::print::RecordingSurface surface{QSizeF(8.5, 11)};
    PrintOutput out{surface, PrintState(), false};
};

TEST_F(LabelLayoutTest, MeasuresRowsAndCellOrigins) {
    QslJobSettings job = labelSettings(1);
    PrintState().job = job;
    PrintState().NarrowLabelColumns = 3;
    SetupLabelParameters(out);
    // A reference, not a copy: after the job is changed and measured again, it shows the new
    // values.
    const QSLPrintState& st = PrintState();
    // "A" is 0.15 inch high and 0.1 wide in 8 points.
    EXPECT_NEAR(st.ConfirmationY, 0.075, 1e-9);
    // 0.225 is the confirmation's 0.075 plus one text height of 0.15; 0.165 is that height with a
    // tenth added. The first row therefore starts 0.39 inch down.
    EXPECT_NEAR(st.FirstRowY, 0.225 + 0.165, 1e-9);
    EXPECT_NEAR(st.LabelLeftMargin, 0.1, 1e-9);
    // The time column starts ten character widths of 0.1 inch after the margin.
    EXPECT_NEAR(st.TimeLeft, 0.1 + 1.0, 1e-9);
    // (1 - 0.39) / 0.165 rows; down to the bottom line with it.
    EXPECT_EQ(st.QSORowsPerLabel, 3);
    // The state holds its own copy of the job, so the changed job has to be stored and measured
    // again. The 3.7 rows that fit in the label shrink to 2 once the bottom line takes its share.
    job.narrowBottomLine = true;
    PrintState().job = job;
    SetupLabelParameters(out);
    EXPECT_EQ(PrintState().QSORowsPerLabel, 2);
    // Position 4 of three columns: column 1, row 2.
    EXPECT_DOUBLE_EQ(out.QuadX(4), 0);
    // Row 2 starts one row height of 1 inch below the top offset of 0.5.
    EXPECT_DOUBLE_EQ(out.QuadY(4), 1.5);
    EXPECT_DOUBLE_EQ(out.QuadX(6), 5.5);
    PrintState().job.mode = 7;
    // A single label has no columns: position 9, which would be the third column of a 3-column
    // sheet, lies at the origin offset alone.
    PrintState().OriginOffsetX = 0.25;
    EXPECT_DOUBLE_EQ(out.QuadX(9), 0.25);
    // No label column: an error each, and the sheet's corner.
    freshErrorLog();
    PrintState().job.mode = 1;
    // The column of a position cannot be worked out with no columns. The result is then a plain 0,
    // although OriginOffsetX is still 0.25 from the step before.
    PrintState().NarrowLabelColumns = 0;
    EXPECT_DOUBLE_EQ(out.QuadX(4), 0);
    EXPECT_DOUBLE_EQ(out.QuadY(4), 0);
    EXPECT_TRUE(errorLogText().contains(s("in module DXQSLModule.QuadX: ")));
    EXPECT_TRUE(errorLogText().contains(s("in module DXQSLModule.QuadY: ")));
}

// A size box that holds no number stops the headings, a row or the bottom
// line where its size is first given, with an error line each; so does a row
// whose start is no date (its place moved only while debug logging is off).
TEST_F(LabelLayoutTest, SizesAndDatesThatAreNoneStopTheDrawing) {
    // Lines left by earlier tests would satisfy the checks for errors below, so the log has to
    // start empty.
    freshErrorLog();
    // The entry is complete, so whatever stops the drawing below comes from the one size or date
    // that a step takes away.
    const QueueEntry entry = labelEntry({{QueueField::STATION_CALLSIGN, "W1AW"}, {QueueField::CALL, "DL1ABC"},
                                         {QueueField::INCIDENCE, "1"}, {QueueField::QSO_BEGIN, "2023-05-01 10:00:00"},
                                         {QueueField::MODE, "CW"}, {QueueField::QSL_RCVD, "Y"}});
    QslJobSettings job = labelSettings(1);
    job.narrowBottomLine = true;
    job.labelFontSizeText[1].clear();
    // The confirmation uses the first size, which is still good, so it is drawn; the headings need
    // the second and are missing.
    EXPECT_EQ(face(job, entry), QStringList{s("W1AW cfms a 2X QSO with DL1ABC")});
    EXPECT_TRUE(errorLogText().contains(s("in module DXQSLModule.SetupLabel: ")));
    // Counts all that a step records, not only texts, so 0 means that not even a line or a box was
    // drawn.
    auto drawn = [this](const std::function<void()>& step) {
        const qsizetype before = surface.lines().size();
        step();
        return surface.lines().size() - before;
    };
    job = labelSettings(1);
    job.narrowBottomLine = true;
    // The third size belongs to the rows and the fourth to the bottom line. One is empty and the
    // other a blank, and neither passes for a number.
    job.labelFontSizeText[2].clear();
    job.labelFontSizeText[3] = s(" ");
    PrintState().job = job;
    // A value no row can have, so that the check after the call proves that AddToLabel set the
    // row's place before it stopped.
    PrintState().RowY = -1;
    EXPECT_EQ(drawn([&] { AddToLabel(out, 1, 1, entry); }), 0);
    EXPECT_DOUBLE_EQ(PrintState().RowY, PrintState().FirstRowY);
    EXPECT_TRUE(PrintState().LabelBottomMessage.isEmpty()) << "the row stopped before its message";
    EXPECT_TRUE(errorLogText().contains(s("in module DXQSLModule.AddToLabel: ")));
    // Gives the bottom line something to show, so that drawing nothing can only come from its
    // size.
    PrintState().LabelViaText = s("via DL5XYZ");
    EXPECT_EQ(drawn([&] { ShowLabelBottomLine(out, 1); }), 0);
    EXPECT_TRUE(errorLogText().contains(s("in module DXQSLModule.ShowLabelBottomLine: ")));

    // All sizes are good again; from here only the missing date can stop a row.
    PrintState().job = labelSettings(1);
    QueueEntry undated = entry;
    undated[QueueField::QSO_BEGIN].clear();
    EXPECT_EQ(drawn([&] { AddToLabel(out, 1, 2, undated); }), 0);
    // Row 2 lies one line height below the first: its place was moved although nothing was drawn.
    EXPECT_DOUBLE_EQ(PrintState().RowY, PrintState().FirstRowY + PrintState().QSOInfoLineHeight);
    Common::SetDebug(true);
    EXPECT_EQ(drawn([&] { AddToLabel(out, 1, 3, undated); }), 0);
    Common::SetDebug(false);
    // Row 3 would lie two line heights below the first row, but the place is still that of row 2,
    // because with debug logging on the undated row stopped before moving it.
    EXPECT_DOUBLE_EQ(PrintState().RowY, PrintState().FirstRowY + PrintState().QSOInfoLineHeight);
    // With a date the row is drawn.
    EXPECT_GT(drawn([&] { AddToLabel(out, 1, 3, entry); }), 0);
}

// Checks the confirmation's wording for a station with a manager and for a listener's report, on
// wide labels, which carry it all in one line, and on narrow ones, which move the manager to the
// bottom line.
TEST_F(LabelLayoutTest, TheConfirmationOfEachKind) {
    // The fields are untidy on purpose: the "!" before the call is dropped from the label, the
    // lower-case "b" still counts as the bureau, and "ja" is shown as JA.
    const QueueEntry managed = labelEntry({{QueueField::STATION_CALLSIGN, "S1AA"}, {QueueField::CALL, "!C1AA"},
                                           {QueueField::INCIDENCE, "1"}, {QueueField::VIA, "M1AA"},
                                           {QueueField::QSL_SENT_VIA, "b"}, {QueueField::DXCC_SORT, "ja"}});
    const QueueEntry listener = labelEntry({{QueueField::STATION_CALLSIGN, "S1AA"}, {QueueField::CALL, "C1AA"},
                                            {QueueField::SWL_CALLSIGN, "l1aa"}, {QueueField::VIA, "M1AA"}});
    QslJobSettings wide = labelSettings(2);
    wide.wideIncludeManager = wide.wideIncludeBuro = true;
    EXPECT_TRUE(face(wide, managed).contains(s("S1AA cfms a 2X QSO with C1AA via M1AA [JA buro]")));
    wide.wideIncludeBuro = false;
    EXPECT_TRUE(face(wide, listener).contains(s("S1AA cfms report of my QSO with C1AA by L1AA via M1AA")));
    QslJobSettings narrow = labelSettings(1);
    narrow.narrowBottomLine = narrow.narrowIncludeBuro = true;
    const QStringList texts = face(narrow, managed);
    EXPECT_TRUE(texts.contains(s("S1AA cfms a 2X QSO with C1AA")));
    // Has to be read before the listener's face below is drawn, which sets the state up for
    // another entry.
    EXPECT_EQ(PrintState().LabelViaText, s("via M1AA [JA buro]"));
    // With a bottom line the request or thanks goes there, so the rows have no QSL column and no
    // heading for one.
    EXPECT_FALSE(texts.contains(s(" QSL?")));
    EXPECT_TRUE(face(narrow, listener).contains(s("S1AA cfms L1AA's rprt of my C1AA QSO")));
    // The rows decide the bottom line's message: a request wins.
    PrintState().job = narrow;
    // The face drawn last was the listener's, so the managed label is set up again before its rows
    // are added.
    SetupLabel(out, 1, managed);
    // The first row holds a received QSL and the second a needed one; the message left after both
    // is the request.
    AddToLabel(out, 1, 1, labelEntry({{QueueField::QSO_BEGIN, "2023-05-01 10:00:00"}, {QueueField::QSL_RCVD, "Y"}}));
    AddToLabel(out, 1, 2, labelEntry({{QueueField::QSO_BEGIN, "2023-05-01 10:05:00"}, {QueueField::NEEDED, "Y"}}));
    EXPECT_EQ(PrintState().LabelBottomMessage, s("pse QSL!"));
    ShowLabelBottomLine(out, 1);
    EXPECT_TRUE(surface.lines().last().endsWith(s(" pse QSL!")));
}

// Compares all that is drawn for two labels, grid lines included, with a stored file. A change of
// order, position or wording shows as a difference, so the file has to follow an intended change
// of the layout.
TEST_F(LabelLayoutTest, ThreeColumnLabelsWithTheirBottomLinesAsDrawn) {
    // The date format is an option shared by the whole process; it is set so that the dates in the
    // stored file are fixed, and put back to -1 at the end.
    Options::SetQSLDateFormatButton(2);
    QslJobSettings job = labelSettings(1);
    job.narrowBottomLine = job.narrowIncludeBuro = job.labelGridLines = true;
    PrintState().job = job;
    // The column count is not part of the job settings. Left at 0, the cell origins would log an
    // error and fall to the sheet's corner.
    PrintState().NarrowLabelColumns = 3;
    SetupLabelParameters(out);
    const QueueEntry first = labelEntry({{QueueField::STATION_CALLSIGN, "W1AW"}, {QueueField::CALL, "DL1ABC"},
                                         {QueueField::INCIDENCE, "2"}, {QueueField::VIA, "DL5XYZ"},
                                         {QueueField::QSL_SENT_VIA, "B"}, {QueueField::DXCC_SORT, "DL"},
                                         {QueueField::QSO_BEGIN, "2023-05-01 10:00:00"}, {QueueField::FREQ, "14.025"},
                                         {QueueField::MODE, "CW"}, {QueueField::RST_SENT, "599"}, {QueueField::QSL_RCVD, "Y"}});
    // The same station's second contact: a frequency with four decimals, and a QSL that is needed
    // instead of received, so that the rows of one label differ.
    QueueEntry second = first;
    second[QueueField::FREQ] = s("7.0255");
    second[QueueField::QSL_RCVD].clear();
    second[QueueField::NEEDED] = s("Y");
    SetupLabel(out, 1, first);
    AddToLabel(out, 1, 1, first);
    AddToLabel(out, 1, 2, second);
    ShowLabelBottomLine(out, 1);
    const QueueEntry alone = labelEntry({{QueueField::STATION_CALLSIGN, "W1AW"}, {QueueField::CALL, "JA1XYZ"},
                                         {QueueField::INCIDENCE, "1"}, {QueueField::QSL_RCVD, "E"},
                                         {QueueField::QSO_BEGIN, "2023-05-02 11:30:00"}});
    // Position 5 is the second column of the second row, 2.75 inches across and 1.5 inches down,
    // so the stored file also covers a label away from the corner.
    SetupLabel(out, 5, alone);
    AddToLabel(out, 5, 1, alone);
    ShowLabelBottomLine(out, 5);
    testsupport::expectGolden(surface.lines().join(s("\n")).toUtf8() + "\n", s("qsl"), s("labels-3-column.txt"));
    Options::SetQSLDateFormatButton(-1);
}

// The cells of one row of a 2-column or single label, by where they are
// drawn: the report cut after its "+" or at four characters, the QSL column's
// thanks or request (exact upper-case letters, a listener always thanked),
// the frequency or band right-aligned against the mode, and the notes cut at
// the last character that fits.
TEST_F(LabelLayoutTest, TheRowsOfTwoColumnAndSingleLabels) {
    Options::SetQSLDateFormatButton(2);
    // The label is made 8 inches wide to leave room for the notes. The helper below holds this by
    // reference, so the change near the end of the test reaches its later calls.
    QString wideLabel = s("8");
    // Draws one row, without the label's confirmation and headings, and returns its texts by their
    // distance from the label's left edge. The measures are taken anew at each call, so `st`
    // afterwards describes the row just drawn.
    auto row = [this, &wideLabel](qint16 mode, const QueueEntry& entry, bool freqColumn = true) {
        QslJobSettings job = labelSettings(mode);
        job.labelFreqColumn = freqColumn;
        job.wideLabelWidth = wideLabel;
        PrintState().job = job;
        SetupLabelParameters(out);
        const qsizetype before = surface.lines().size();
        AddToLabel(out, 1, 1, entry);
        std::map<double, QString> cells; // x from the label's corner, text
        for (qsizetype i = before; i < surface.lines().size(); ++i)
            if (surface.lines()[i].startsWith(s("text ")))
                cells[surface.lines()[i].section(QLatin1Char(' '), 1, 1).toDouble() - out.QuadX(1)] =
                    surface.lines()[i].section(QLatin1Char(' '), 3);
        return cells;
    };
    const QSLPrintState& st = PrintState();
    // Positions are compared within a millionth of an inch, as they were written as text and read
    // back. When nothing was drawn at a place the answer is a marker and not an empty string,
    // since an empty cell is a result that the cases below expect.
    auto at = [](const std::map<double, QString>& cells, double x) {
        for (const auto& [left, text] : cells)
            if (std::abs(left - x) < 1e-6)
                return text;
        return s("<nothing at ") + QString::number(x) + QLatin1Char('>');
    };
    // Part of each entry below, because a row without a start date stops before its cells are
    // drawn.
    const std::pair<int, const char*> dated{QueueField::QSO_BEGIN, "2023-05-01 14:32:00"};

    // "59+20" is cut to "59+" and "5995X" to "5995". A received "Y" or "V" gives thanks, "R" or a
    // needed "Y" a request, and a lower-case "y" neither. With a listener's call the thanks win
    // even over "R" and a needed "Y".
    const struct {
        const char* rst;
        const char* rcvd;
        const char* needed;
        const char* swl;
        const char* report;
        const char* qsl;
    } qslCases[] = {
        {"59+20", "Y", "", "", " 59+", " tnx!"}, {"599", "R", "", "", " 599", " pse!"},
        {"5995X", "N", "N", "", " 5995", ""},    {"599", "y", "", "", " 599", ""},
        {"599", "", "Y", "", " 599", " pse!"},   {"599", "R", "Y", " l1aa ", " 599", " tnx!"},
        {"599", "V", "", "", " 599", " tnx!"},
    };
    // 2-column and single labels must give the same cells for the same entry.
    for (const qint16 mode : {qint16(2), qint16(7)}) {
        for (const auto& c : qslCases) {
            SCOPED_TRACE(std::string(c.rst) + "/" + c.rcvd + "/" + c.needed + "/" + c.swl + ", kind " +
                         std::to_string(mode));
            const auto cells = row(mode, labelEntry({dated, {QueueField::RST_SENT, c.rst}, {QueueField::QSL_RCVD, c.rcvd},
                                                     {QueueField::NEEDED, c.needed}, {QueueField::SWL_CALLSIGN, c.swl}}));
            EXPECT_EQ(at(cells, st.DateLeft), s(" 2023-05-01"));
            // The time is shown without its colon and seconds: 14:32:00 becomes 1432Z.
            EXPECT_EQ(at(cells, st.TimeLeft), s(" 1432Z"));
            EXPECT_EQ(at(cells, st.RSTLeft), s(c.report));
            EXPECT_EQ(at(cells, st.QSLLeft), s(c.qsl));
        }
    }

    // The frequency, else the band, ends two blanks before the mode column;
    // "Band" chosen starts the band at the column.
    const struct {
        // Trailing zeros go, so 10368.100 is shown as 10368.1. Zero, an empty text, letters, an
        // exponent or even a blank after the number give the band instead.
        const char* freq;
        bool freqColumn;
        const char* shown;
    } freqCases[] = {
        {"14.025", true, "14.025"}, {"10368.100", true, "10368.1"}, {"0", true, "20M"},
        {"", true, "20M"},          {"abc", true, "20M"},          {"14.025 ", true, "20M"},
        {"1e3", true, "20M"},       {"14.025", false, "20M"},
    };
    for (const auto& c : freqCases) {
        SCOPED_TRACE(std::string("FREQ \"") + c.freq + (c.freqColumn ? "\", Freq" : "\", Band"));
        const auto cells = row(2, labelEntry({dated, {QueueField::FREQ, c.freq}, {QueueField::BAND, "20M"},
                                              {QueueField::MODE, "CW"}}),
                               c.freqColumn);
        // At 0.1 inch a character, "14.025" and two blanks take 0.8 inch, so the text starts that
        // far left of the mode column. A text too long for its column starts at the column's edge
        // and not before it, hence the maximum with 0.
        const double x = c.freqColumn ? st.FreqLeft + std::max(0.0, st.ModeLeft - st.FreqLeft -
                                                                        out.textWidth(s(c.shown) + s("  ")))
                                      : st.FreqLeft;
        EXPECT_EQ(at(cells, x), s(" ") + s(c.shown));
        EXPECT_EQ(at(cells, st.ModeLeft), s(" CW"));
    }
    // A frequency of the number form that is no number stops the row.
    freshErrorLog();
    // "1-4" has only characters that a number may have, so the band does not replace it; reading
    // it as a number then fails, after the date and time have been drawn.
    EXPECT_EQ(row(2, labelEntry({dated, {QueueField::FREQ, "1-4"}, {QueueField::BAND, "20M"}})).size(), 2u)
        << "the date and time only";
    EXPECT_TRUE(errorLogText().contains(s("program error 13 in module DXQSLModule.AddToLabel: ")));

    // Notes cut at a character to the room after their column; none, or a
    // room narrower than one character, leave the blank alone.
    const QString notes = s("Thanks for the nice QSO on twenty metres, hope to meet again soon");
    // The temporary bytes live until the whole statement ends, and the entry takes its own copy of
    // the text before that.
    const auto cut = row(2, labelEntry({dated, {QueueField::NOTES, notes.toUtf8().constData()}}));
    // The notes' room ends one margin short of the label's right edge. It is worked out before the
    // next row is drawn, since that row renews the measures.
    const double room = st.LabelWidth - st.LabelLeftMargin - st.NotesLeft;
    // The small addition keeps a room of exactly n characters from being rounded down to n - 1 by
    // the floating-point division.
    const auto fits = static_cast<qsizetype>(std::floor(room / out.textWidth(s("x")) + 1e-9));
    // The notes must be longer than the room, or the next check would pass without a cut.
    ASSERT_LT(fits, notes.size());
    ASSERT_GT(fits, 3);
    EXPECT_EQ(at(cut, st.NotesLeft), s(" ") + notes.left(fits));
    EXPECT_EQ(at(row(7, labelEntry({dated})), st.NotesLeft), s(" "));
    // Sets the label's width so that half a character is left for the notes; the two assertions
    // after the draw confirm that the room is above 0 but under one character.
    wideLabel = QString::number(st.NotesLeft + st.LabelLeftMargin + out.textWidth(s("x")) / 2);
    const auto none = row(2, labelEntry({dated, {QueueField::NOTES, "Thanks"}}));
    ASSERT_LT(st.LabelWidth - st.LabelLeftMargin - st.NotesLeft, out.textWidth(s("T")));
    ASSERT_GT(st.LabelWidth - st.LabelLeftMargin - st.NotesLeft, 0);
    EXPECT_EQ(at(none, st.NotesLeft), s(" "));
    Options::SetQSLDateFormatButton(-1);
}

// Places 60 labels after 4 used ones on sheets of 30. Position and sheet follow from the used
// labels plus the label's index: index 25 gives 29, the last cell of sheet 1, and index 26 gives
// 30, the first of sheet 2.
TEST(LabelPositions, RunOnFromTheUsedLabelsOverTheSheets) {
    std::vector<PrintEntry> labels(60);
    for (int i = 0; i < 60; ++i) {
        labels[size_t(i)].selected = true;
        labels[size_t(i)].card = i + 1;
    }
    AssignLabelPositions(labels, 4, 30);
    EXPECT_EQ(labels[0].page, 1);
    EXPECT_EQ(labels[0].quad, 5);
    EXPECT_EQ(labels[25].quad, 30);
    EXPECT_EQ(labels[26].page, 2);
    EXPECT_EQ(labels[26].quad, 1);
    EXPECT_EQ(labels[59].page, 3);
    // 4 + 59 is 63, two full sheets and 3 more, hence the fourth cell of sheet 3.
    EXPECT_EQ(labels[59].quad, 4);
}

// Once the printer has the document, a failure of the label print is told
// as a printer error and written with the step it stopped at.
TEST(LabelPrint, AFailureWhileTheLabelsAreDrawnIsAPrinterError) {
    testsupport::DialogScript dialogs;
    ResetQSLPrintState();
    freshErrorLog();
    // The PDF printer lets a real document be started without any device.
    PrintState().job.printer = platform::print::kPdfPrinter;
    SheetJob job;
    job.kind = s("QSL labels");
    job.what = s("labels");
    job.trace = s("DXQSLModule.PrintLabels");
    // Together with debug logging, switched on below, this has the failure written to the log with
    // the step it stopped at.
    job.traced = true;
    job.reorderAfterPrinterError = false;
    job.sheets = 1;
    // The drawing keeps the step it is at where the print names it.
    job.draw = [&job](PrintOutput&, int) {
        // PrintJobSheets points the job at its own step counter before it draws; the drawing
        // writes its progress there, and that number appears as the State in the log.
        ASSERT_NE(job.step, nullptr);
        *job.step = 24;
        throw platform::Error(482, s("the printer is out of paper"));
    };
    // Answers are queued before the call that opens the box, since the call does not return until
    // the box is answered.
    dialogs.answerMsgBox(platform::vbOK);
    Common::SetDebug(true);
    // -1 tells a failed print from one that printed nothing.
    EXPECT_EQ(PrintJobSheets(job), -1);
    Common::SetDebug(false);
    // Asking for the last of no boxes would be undefined, so the test ends here if none was shown.
    ASSERT_FALSE(dialogs.calls().empty());
    EXPECT_EQ(dialogs.calls().back().text, s("Printer error while printing labels: the printer is out of paper"));
    EXPECT_TRUE(errorLogText().contains(
        s("DXQSLModule.PrintLabels, State = 24, Printer error while printing labels: the printer is out of paper")))
        << errorLogText().toStdString();
    EXPECT_EQ(job.step, nullptr) << "forgotten when the print ends";
    // A printer's failure must not also be logged as a fault of the program.
    EXPECT_FALSE(errorLogText().contains(s("program error")));
    ResetQSLPrintState();
}

// Runs the whole label job: contacts are logged, queued, placed, previewed or printed, with the
// settings taken from the options and the tab instead of a job built by hand.
class LabelJobTest : public FillTest {
protected:
    void SetUp() override {
        FillTest::SetUp();
        Options::SetLabelPrinterName(platform::print::kPdfPrinter);
        Options::SetLabelSizeCombo(s("Letter, 8 1/2 x 11 in"));
        Options::SetNarrowTopOffset(s("0.5"));
        // Columns at 0, 2.75 and 5.5 inches; with 10 labels in each, a sheet holds 30.
        for (int i = 0; i < 3; ++i)
            Options::SetNarrowColumnOffset(i, QString::number(i * 2.75));
        Options::SetNarrowLabelsPerColumn(s("10"));
        Options::SetNarrowRowHeight(s("1"));
        Options::SetNarrowLabelWidth(s("2.5"));
        for (int i = 0; i < 4; ++i) {
            Options::SetQSLLabelFontName(i, s("Arial"));
            Options::SetQSLLabelFontSize(i, s("8"));
        }
        for (int via : tab.IncludeViaCheck.indexes())
            tab.IncludeViaCheck[via].setValue(1);
    }
    // The options and the message window outlive the test, so they are put back before the base
    // class takes down the rest.
    void TearDown() override {
        Options::SetLabelPrinterName(QString());
        Options::SetLabelSizeCombo(QString());
        tab.QSLPrintPreviewCheck.setValue(0);
        tab.MissingLabels.setText(s("0"));
        Message::instance().hide();
        FillTest::TearDown();
    }
    // Logs one contact a day in January with DL0ABC, DL1ABC and so on, then fills the queue from
    // them. The calls differ, so each contact gets a label of its own; the day is built from the
    // count, which therefore may not pass 31.
    void stations(int n) {
        for (int i = 0; i < n; ++i)
            addQSO(QString::asprintf("2023-01-%02d 10:00:00", i + 1), {{Item::Call, QString::asprintf("DL%dABC", i)}});
        Link<QSLTabLink>::current().qslMode = 1;
        showLog();
        // The fill asks for a confirmation, so the answer must be waiting before it starts.
        dialogs.answerMsgBox(platform::vbYes);
        DXQSLModule::GenerateLogPageDisplayQSLs();
    }
};

TEST_F(LabelJobTest, LabelsAfterTheUsedOnesStampedOnlyWhenPrinted) {
    stations(3);
    DXQSLModule::SetQSLMode(1);
    // Used labels outside 0-59 (two sheets less one) are refused.
    for (const char* used : {"-1", "60"}) {
        tab.MissingLabels.setText(s(used));
        // Two boxes appear on this path, and the refusal is the last of them.
        dialogs.answerMsgBox(platform::vbOK);
        dialogs.answerMsgBox(platform::vbOK);
        EXPECT_EQ(DXQSLModule::PrintQSLLabels(), 0);
        EXPECT_EQ(dialogs.calls().back().text, s("The number of missing labels must be from 0 to 59")) << used;
    }
    // A whole sheet used: the labels start on sheet 2, sheet 1 shown empty.
    tab.MissingLabels.setText(s("30"));
    tab.QSLPrintPreviewCheck.setValue(1);
    dialogs.answerMsgBox(platform::vbOK);
    // A preview returns 0, since nothing was printed.
    EXPECT_EQ(DXQSLModule::PrintQSLLabels(), 0);
    ASSERT_TRUE(printPreview().visible());
    // 30 used and 3 new labels end in cell 33, the third of sheet 2.
    EXPECT_EQ(printPreview().PageCount.caption(), s("2"));
    EXPECT_EQ(printPreview().CurrentSheet(), 1);
    EXPECT_TRUE(printPreview().SheetFrame.widget()->isVisibleTo(printPreview().window()));
    // On a canvas of 24 inches square, shaded right of and below the page.
    EXPECT_EQ(printPreview().Canvas().width(), printPreview().Canvas().height());
    EXPECT_GT(printPreview().Border(2)->width(), printPreview().Canvas().width() / 2);
    // The page and cell are written to the queue by a preview too, not only by a print.
    EXPECT_EQ(queue({s("PRINT_PAGE"), s("PRINT_QUAD")}, s("QSO_BEGIN")),
              (QStringList{s("0002|01"), s("0002|02"), s("0002|03")}));
    printPreview().window()->close();
    // Nothing to print: the preview, shown while the labels were counted,
    // stays open and empty until it is closed.
    auto enableAll = [this](const char* enabled) {
        dao::Recordset rs = db.openRecordset(s("PrintQueue"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            // A record can be changed only between edit and update; without the update the new
            // value would be lost on moving to the next record.
            rs.edit();
            rs.setValue(s("ENABLED"), dao::Value(s(enabled)));
            rs.update();
        }
        rs.close();
    };
    // A lower-case "n" is enough to keep an entry from being printed.
    enableAll("n");
    dialogs.answerMsgBox(platform::vbOK);
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(DXQSLModule::PrintQSLLabels(), 0);
    EXPECT_EQ(dialogs.calls().back().text, s("No QSOs enabled for printing"));
    PrintPreview& preview = printPreview();
    ASSERT_TRUE(preview.visible());
    EXPECT_FALSE(preview.SheetFrame.widget()->isVisibleTo(preview.window()));
    EXPECT_FALSE(preview.NextCmd.enabled());
    EXPECT_FALSE(preview.PrintCmd.enabled());
    // The job ended early, yet the mouse pointer must be back to normal.
    EXPECT_EQ(logSession().lock().mousePointer(), CommandLock::kDefaultPointer);
    preview.window()->close();
    EXPECT_FALSE(preview.visible());
    enableAll("Y");
    // A preview stamps nothing, and Update Log then marks nothing sent.
    tab.MissingLabels.setText(s("4"));
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(DXQSLModule::PrintQSLLabels(), 0);
    ASSERT_TRUE(printPreview().visible());
    EXPECT_EQ(printPreview().PageCount.caption(), s("1"));
    // Four used labels put the three new ones in cells 5 to 7. QSL_DATE keeps 4000-01-01, which
    // the real print further down replaces by 2024-03-05.
    EXPECT_EQ(queue({s("PRINT_PAGE"), s("PRINT_QUAD"), s("QSL_DATE")}, s("QSO_BEGIN")),
              (QStringList{s("0001|05|4000-01-01"), s("0001|06|4000-01-01"), s("0001|07|4000-01-01")}));
    // Next on the last sheet closes the preview.
    printPreview().NextCmd.click();
    EXPECT_FALSE(printPreview().visible());
    tab.QSLPrintPreviewCheck.setValue(0);
    // Printed: the first label in cell 5, the second column of the second row.
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(DXQSLModule::PrintQSLLabels(), 3);
    EXPECT_EQ(queue({s("QSL_DATE")}).count(s("2024-03-05")), 3);
    const QString told = Message::instance().Display.text().trimmed();
    const QString prefix = s("QSL labels were printed to the file ");
    ASSERT_TRUE(told.startsWith(prefix)) << told.toStdString();
    // The message is the only place that names the file, so its path is cut from there.
    const QString pdf = told.mid(prefix.size());
    const QString pdftotext = QStandardPaths::findExecutable(s("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "poppler-utils is missing (scripts/setup.sh installs it)";
    QProcess text;
    // With -bbox the tool lists each word with its box in points, 72 to the inch, measured from
    // the page's top left corner.
    text.start(pdftotext, {s("-bbox"), pdf, s("-")});
    ASSERT_TRUE(text.waitForFinished(15000));
    const QString boxes = QString::fromUtf8(text.readAllStandardOutput());
    const auto first = QRegularExpression(s(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>DL0ABC</word>)re")).match(boxes);
    ASSERT_TRUE(first.hasMatch()) << boxes.left(2000).toStdString();
    // Cell 5: x from 2.75 inches, y from 0.5 + 1 inch.
    EXPECT_GT(first.captured(1).toDouble(), 2.75 * 72);
    // The cell's right edge is 2.75 + 2.5 = 5.25 inches, or 378 points; its lower edge below is
    // 1.5 + 1 = 2.5 inches, or 180 points.
    EXPECT_LT(first.captured(1).toDouble(), 5.25 * 72);
    EXPECT_GT(first.captured(2).toDouble(), 1.5 * 72);
    EXPECT_LT(first.captured(2).toDouble(), 2.5 * 72);
    QFile::remove(pdf);
}

// Runs a refused job, a preview, a print and a failed print one after the other and reads their
// traces from one log. The order matters, because some lines tell what the job before has left in
// the print state.
TEST_F(LabelJobTest, TheDebugLogFollowsTheLabelPagesAndThePreview) {
    stations(3);
    DXQSLModule::SetQSLMode(1);
    // The counts and lists at the end cover the whole log, so nothing older may be in it.
    QFile::remove(Common::ErrorLogPathname());
    Common::SetDebug(true);
    // A stop writes its own words, without the tab the box names.
    Options::SetNarrowLabelWidth(s("0.5"));
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(DXQSLModule::PrintQSLLabels(), 0);
    Options::SetNarrowLabelWidth(s("2.5"));
    // 29 of 30 used: the first label takes the last place of sheet 1, the others sheet 2.
    tab.MissingLabels.setText(s("29"));
    tab.QSLPrintPreviewCheck.setValue(1);
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(DXQSLModule::PrintQSLLabels(), 0);
    ASSERT_TRUE(printPreview().visible());
    EXPECT_EQ(queue({s("PRINT_PAGE"), s("PRINT_QUAD")}, s("QSO_BEGIN")),
              (QStringList{s("0001|30"), s("0002|01"), s("0002|02")}));
    // The first click shows sheet 2 and the second closes the preview.
    printPreview().NextCmd.click();
    printPreview().NextCmd.click();
    // A card job between two label jobs: the second still finds the first's kind.
    Options::SetPrinterName(platform::print::kPdfPrinter);
    Options::SetPaperSizeCombo(s("Letter, 8 1/2 x 11 in"));
    DXQSLModule::SetQSLMode(0);
    // The preview box is still checked, so the cards are only shown and the result is 0.
    EXPECT_EQ(DXQSLModule::PrintQSLCards(), 0);
    // The limit of five clicks keeps a preview that does not close from hanging the test.
    for (int i = 0; i < 5 && printPreview().visible(); ++i)
        printPreview().NextCmd.click();
    EXPECT_FALSE(printPreview().visible());
    Options::SetPrinterName(QString());
    Options::SetPaperSizeCombo(QString());
    DXQSLModule::SetQSLMode(1);
    tab.QSLPrintPreviewCheck.setValue(0);
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(DXQSLModule::PrintQSLLabels(), 3);
    QFile::remove(Message::instance().Display.text().trimmed().mid(s("QSL labels were printed to the file ").size()));
    // A printer that fails at the end of the document: the step it stopped at.
    platform::print::PrintJob::failNextEnd = true;
    dialogs.answerMsgBox(platform::vbOK);
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(DXQSLModule::PrintQSLLabels(), 0);
    platform::print::PrintJob::failNextEnd = false;
    Common::SetDebug(false);
    const QString told = dialogs.calls().back().text;
    const QString prefix = s("Printer error while printing labels: ");
    const QString tail = s("; no QSL in the QSL Queue has been marked as printed");
    ASSERT_TRUE(told.startsWith(prefix) && told.endsWith(tail)) << told.toStdString();
    // The printer's own words stand between the known start and end of the box. They are cut out,
    // not written down here, and then expected in the log line as well.
    const QString failure = told.mid(prefix.size(), told.size() - prefix.size() - tail.size());
    QStringList steps, kinds, stops;
    int completed = 0;
    for (const QString& line : errorLog().split(QLatin1Char('\n'))) {
        // Drops what stands before the first " > " of a log line; a later " > " in the text itself
        // is kept.
        const QString text = line.section(s(" > "), 1).trimmed();
        if (text.startsWith(s("PrintQSLLabels: specified")))
            stops << text;
        if (text == s("DXQSLModule.PrintQSLLabels complete"))
            ++completed;
        if (text.startsWith(s("PrintQSLLabels, QSLLabelWidth = ")))
            kinds << text.section(s(" = "), 1);
        if (text.startsWith(s("DXQSLModule.PrintLabels")) || text.startsWith(s("DXQSLModule.PreviewLabels")) ||
            text.startsWith(s("PrintQSLLabels: updating")))
            steps << text;
    }
    const QString updating = s("PrintQSLLabels: updating 3 QSOs in QSL Queue");
    const QString start = s("DXQSLModule.PrintLabels");
    const QString newPage = s("DXQSLModule.PrintLabels: sending NewPage directive");
    const QString endDoc = s("DXQSLModule.PrintLabels: sending EndDoc directive");
    // The preview traces one line for each of its two sheets. A print has one page break for two
    // sheets, then the end of the document; the last job stops there, so its error line takes the
    // place of "complete".
    EXPECT_EQ(steps, (QStringList{updating, s("DXQSLModule.PreviewLabels"), s("DXQSLModule.PreviewLabels"), updating, start,
                                  newPage, endDoc, s("DXQSLModule.PrintLabels: complete"), updating, start, newPage, endDoc,
                                  s("DXQSLModule.PrintLabels, State = 28, Printer error while printing labels: ") + failure}));
    // The kind of the label job before, across the card job.
    EXPECT_EQ(kinds.mid(1), (QStringList{s("1"), s("1"), s("1")}));
    // The card job's geometry outlives the label jobs after it.
    EXPECT_DOUBLE_EQ(DXQSLModule::PrintState().CardWidth, 5.5);
    EXPECT_DOUBLE_EQ(DXQSLModule::PrintState().CardHeight, 3.5);
    EXPECT_EQ(stops, QStringList{s("PrintQSLLabels: specified QSL label width and/or row height are too small")});
    // The preview's job, the printed one and the one its printer failed.
    EXPECT_EQ(completed, 3);
}

} // namespace
