/*
 * Measures a QSL label and draws it: the confirmation line, the headings, the QSO rows with their
 * rules, and the bottom line. SetupLabelParameters turns the fonts and typed sizes into line
 * positions and a row capacity, while EstablishLabelDimensions sets the printer page and label
 * area and tells what does not fit. SetupLabel then opens a label, AddToLabel adds its rows and
 * ShowLabelBottomLine closes it. They share the print state: the measures must be there before
 * drawing starts, and the via text and bottom message are gathered there until the bottom line is
 * drawn. Exceptions are reported inside each of these functions and do not reach the caller.
 */
#include "qsl/print/QSLLabelLayout.h"

#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/logfile/LogSession.h"
#include "online/ADIFFields.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "qsl/print/QSLTags.h"

#include <algorithm>
#include <cmath>

namespace DXQSLModule {

namespace {

const QString& labelField(const QueueEntry& e, int index) { return e[size_t(index)]; }

// Goes through float and at most 7 significant digits, so that a sum such as 12.700000000000001 is
// shown as 12.7.
QString labelNumber(double value) { return QString::number(float(value), 'g', 7); }

// A label font slot on the output (a refused name gives Arial, a size that is
// no number 10), with the debug lines of slots 0-2.
void applyLabelFont(PrintOutput& out, int slot, const char* trace) {
    // Slot 3, the bottom line's font, has no caption; the test on the slot below keeps its null
    // entry from being read.
    static const char* const names[] = {"Confirmation font ", "Heading font ", "QSO Info font ", nullptr};
    const QslJobSettings& job = out.state().job;
    const PrintFont& f = job.labelFonts[size_t(slot)];
    // The font is set whether or not debugging is on; only the log lines depend on that.
    const bool refused = !out.setFont(f);
    if (slot < 3 && Common::GetDebug()) {
        const QString prefix = QString::fromLatin1(trace) + QStringLiteral(": ") + QString::fromLatin1(names[slot]) +
                               Options::QSLLabelFontName(slot);
        if (refused || f.nameMissing)
            Common::DebugLog(prefix + QStringLiteral(" is not available; using Arial"));
        if (f.sizeMissing)
            Common::DebugLog(prefix + QStringLiteral(" is not available in size ") + job.labelFontSizeText[size_t(slot)] +
                             QStringLiteral("; using 10-point"));
    }
}

// A label's headings, rows and bottom line are drawn in their font's size as
// typed: a size box that holds no number stops the drawing where the size is
// first given (the font itself falls back to 10 points).
void requireTypedSize(const PrintOutput& out, int slot) {
    double size = 0;
    // The cast is there because state() is called on a const output; the state is only read.
    if (!ReadMeasure(const_cast<PrintOutput&>(out).state().job.labelFontSizeText[size_t(slot)], size))
        throw platform::Error(13, QStringLiteral("Type mismatch"));
}

// The size in whole points, halves going to the even number: 8.5 gives 8 and 9.5 gives 10.
int labelFontSize(const PrintOutput& out, int slot) {
    return RoundHalfEven(const_cast<PrintOutput&>(out).state().job.labelFonts[size_t(slot)].size);
}

// The vertical rules of a label's table: the columns a kind shows and its right edge.
std::vector<double> labelRuleEdges(const QSLPrintState& s, double right) {
    // SetupLabel and AddToLabel both take their rules from here, so the lines through the headings
    // and through the rows meet. Mode 1 gets six rules, the other kinds eight, as they also show
    // the QSL and Notes columns.
    std::vector<double> xs = {s.DateLeft, s.TimeLeft, s.FreqLeft, s.ModeLeft, s.RSTLeft};
    if (s.job.mode != 1) {
        xs.push_back(s.QSLLeft);
        xs.push_back(s.NotesLeft);
    }
    xs.push_back(right);
    return xs;
}

// The sample texts of a label's columns (the date's with a trailing blank
// in a fixed-pitch font, for the geometry).
std::array<QString, 6> labelSamples(bool fixedPitchDate) {
    // In the order of the columns: date, time, frequency or band, mode, RST, QSL. The samples
    // start with a blank, as do the cells AddToLabel draws.
    return {fixedPitchDate ? QStringLiteral(" 30-MMM-00 ") : QStringLiteral(" 30-MMM-00"), QStringLiteral(" 4444Z "),
            QStringLiteral(" 444.444 "), QStringLiteral(" DOMINO "), QStringLiteral(" RSTX "), QStringLiteral(" QSL?X ")};
}

// The match is exact: a lower-case letter or an empty field does not count. R is not in the list,
// as AddToLabel takes it for a card still wanted.
bool confirmedLetter(const QString& rcvd) {
    static const QStringList letters = {QStringLiteral("Y"), QStringLiteral("S"), QStringLiteral("E"),
                                        QStringLiteral("B"), QStringLiteral("M"), QStringLiteral("V")};
    return letters.contains(rcvd);
}

} // namespace

namespace {
// The rows per label from the last measuring, kept apart from the print state. It is 0 until a
// label has been measured, and a measuring that stops early leaves the older value.
int labelQSOCapacity = 0;
} // namespace

int LabelQSOCapacity() { return labelQSOCapacity; }

// Heights and widths depend on the font set on the output at that moment, so each font is applied
// just before the measures taken from it. Vertical places count from the label's top edge.
// Failures are reported and not returned, so the caller sees them only through the measures left
// in the state.
void SetupLabelParameters(PrintOutput& out) {
    try {
        Common::DebugLog(QStringLiteral("DXQSLModule.SetupLabelParameters"));
        QSLPrintState& s = out.state();
        const QslJobSettings& job = s.job;
        out.setMillimetres(job.labelMillimetres);
        double width = 0, height = 0;
        bool sized = true;
        // Each kind has its own pair of boxes; a mode without boxes keeps the size already in the
        // state.
        switch (job.mode) {
        case 1: sized = ReadMeasure(job.narrowLabelWidth, width) && ReadMeasure(job.narrowRowHeight, height); break;
        case 2: sized = ReadMeasure(job.wideLabelWidth, width) && ReadMeasure(job.wideRowHeight, height); break;
        case 7: sized = ReadMeasure(job.singleLabelWidth, width) && ReadMeasure(job.singleLabelHeight, height); break;
        default: width = s.LabelWidth; height = s.LabelHeight; break;
        }
        // With a size that is no number the label's measures in the state all stay as they were,
        // the row capacity included.
        if (!sized) {
            Common::ReportError(13, QStringLiteral("DXQSLModule.SetupLabelParameters"));
            return;
        }
        s.LabelWidth = width;
        s.LabelHeight = height;
        applyLabelFont(out, 0, "DXQSLModule.SetupLabelParameters");
        // With an A 10 units high the confirmation line starts at 5 and the headings at 15.
        s.ConfirmationY = 0.5 * out.heightA();
        s.HeadingY = 1.5 * out.heightA();
        applyLabelFont(out, 1, "DXQSLModule.SetupLabelParameters");
        s.HeadingLineHeight = 1.1 * out.heightA();
        s.HeadingGap = 0.1 * out.heightA();
        // Continuing with a heading font 8 units high: the headings' line is 8.8 high, so the
        // first row starts at 15 + 8.8 = 23.8.
        s.FirstRowY = s.HeadingY + s.HeadingLineHeight;
        applyLabelFont(out, 2, "DXQSLModule.SetupLabelParameters");
        // A row is 1.1 letter heights, and its text is drawn the 0.1 gap below the row's top,
        // which keeps it off the rule above.
        s.QSOInfoLineHeight = 1.1 * out.heightA();
        s.QSOInfoGap = 0.1 * out.heightA();
        // The width of an A in the QSO Info font, which is the font now set. It has to be known
        // before the column edges, which start from it.
        s.LabelLeftMargin = out.textWidth(QStringLiteral("A"));
        SetColumnEdges(out, s.LabelLeftMargin, labelSamples(false));
        if (Common::GetDebug()) {
            const std::pair<const char*, double> lines[] = {
                {"   LabelLeftMargin = ", s.LabelLeftMargin}, {"   DateLeft        = ", s.DateLeft},
                {"   TimeLeft        = ", s.TimeLeft},        {"   FreqLeft        = ", s.FreqLeft},
                {"   ModeLeft        = ", s.ModeLeft},        {"   RSTLeft         = ", s.RSTLeft},
                {"   QSLLeft         = ", s.QSLLeft},         {"   NotesLeft       = ", s.NotesLeft}};
            for (const auto& [caption, value] : lines)
                Common::DebugLog(QString::fromLatin1(caption) + QString::number(value));
        }
        applyLabelFont(out, 3, "DXQSLModule.SetupLabelParameters");
        // The bottom line starts one and a half heights of its own font above the label's lower
        // edge.
        s.BottomLineY = s.LabelHeight - 1.5 * out.heightA();
        if (job.mode == 1 || job.mode == 2 || job.mode == 7) {
            // Rows may fill the label down to its edge, except on a narrow label with a bottom
            // line, where they end above that line.
            const double bottom = job.mode == 1 && job.narrowBottomLine ? s.BottomLineY : s.LabelHeight;
            // Only whole rows count: from 23.8 to 60 with rows 5 high is 36.2 / 5 = 7.24, so 7.
            // The result is negative when the headings already reach past the bottom;
            // PrintQSLLabelJob refuses less than 1.
            const double rows = std::floor((bottom - s.FirstRowY) / s.QSOInfoLineHeight);
            // Limited while still a double, because converting a value outside int's range is
            // undefined; a very small row height could give one.
            s.QSORowsPerLabel = rows > 32767 ? 32767 : rows < -32768 ? -32768 : int(rows);
            labelQSOCapacity = s.QSORowsPerLabel;
        }
        Common::DebugLog(QStringLiteral("DXQSLModule.SetupLabelParameters: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.SetupLabelParameters"));
    }
}

// True means that no problem was found. The state is filled in even when some were, which lets a
// preview go on. Apart from the log, previewing affects just the Previewing flag and the origin
// offsets, so a print from the preview has to run this again for the printer.
bool EstablishLabelDimensions(PrintOutput& out, const PrinterPage& page, bool previewing) {
    try {
        QSLPrintState& s = out.state();
        const QslJobSettings& job = s.job;
        auto debug = [](const QString& text) { Common::DebugLog(QStringLiteral("DXQSLModule.EstablishLabelDimensions: ") + text); };
        debug(previewing ? QStringLiteral("print preview") : QStringLiteral("printer = ") + job.printer);
        const bool mm = job.labelMillimetres;
        debug(mm ? QStringLiteral("units are millimeters") : QStringLiteral("units are inches"));
        const QString unit = mm ? QStringLiteral("millimeters") : QStringLiteral("inches");
        out.setMillimetres(mm);
        SetPrinterPage(s, page, mm);
        debug(QStringLiteral("printable X = ") + labelNumber(s.PrintableX));
        debug(QStringLiteral("printable Y = ") + labelNumber(s.PrintableY));
        debug(QStringLiteral("printer X margin = ") + labelNumber(s.PrinterXMargin));
        debug(QStringLiteral("printer Y margin = ") + labelNumber(s.PrinterYMargin));
        // The columns are placed from the label's very edge here. SetupLabelParameters has to run
        // afterwards to bring back the left margin that the drawing uses.
        s.LabelLeftMargin = 0;
        applyLabelFont(out, 2, "DXQSLModule.EstablishLabelDimensions");
        SetColumnEdges(out, s.LabelLeftMargin, labelSamples(FixedFont(out.font().name)));

        int columns = 0;
        double v = 0, w = 0;
        // Text that is no number leaves the target alone, so that side of the label area keeps its
        // earlier value.
        auto read = [&v](const QString& text, double& target) {
            if (ReadMeasure(text, v))
                target = v;
        };
        if (job.mode == 7) {
            columns = 1;
            read(job.singleLabelWidth, s.LabelAreaRight);
            read(job.singleLabelHeight, s.LabelAreaBottom);
            s.LabelAreaLeft = s.PrinterXMargin;
            double height = 0;
            // The top is the part of the label's height beyond the printable height, but at least
            // the printer's margin. With 10.5 printable and a margin of 0.25, a height of 11 gives
            // 0.5 and a height of 5.5 gives 0.25.
            if (ReadMeasure(job.singleLabelHeight, height))
                s.LabelAreaTop = std::max(height - s.PrintableY, s.PrinterYMargin);
        } else if (job.mode == 1 || job.mode == 2) {
            const bool narrow = job.mode == 1;
            // The most columns the kind has, not the number in use; the checks below name this
            // column in their message.
            columns = narrow ? 3 : 2;
            read(narrow ? job.narrowColumnOffset[0] : job.wideColumnOffset[0], s.LabelAreaLeft);
            read(narrow ? job.narrowTopOffset : job.wideTopOffset, s.LabelAreaTop);
            if (!ReadMeasure(narrow ? job.narrowLabelWidth : job.wideLabelWidth, w))
                w = 0;
            double last = 0;
            // The right edge of the last column: an offset of 5.5 and a label width of 2.5 give 8.
            if (ReadMeasure(narrow ? job.narrowColumnOffset[2] : job.wideColumnOffset[1], last))
                s.LabelAreaRight = last + w;
            double height = 0, perColumn = 0;
            // Ten rows of 1 below a top offset of 0.5 end at 10.5. Both numbers have to be
            // readable, or the bottom stays as it was.
            if (ReadMeasure(narrow ? job.narrowRowHeight : job.wideRowHeight, height) &&
                ReadMeasure(narrow ? job.narrowLabelsPerColumn : job.wideLabelsPerColumn, perColumn))
                s.LabelAreaBottom = height * perColumn + s.LabelAreaTop;
        }
        int problems = 0;
        // A failed check does not end the function, so that one run tells the user of all the
        // problems it finds.
        auto check = [&problems, &debug](bool failed, const QString& message) {
            if (!failed)
                return;
            TellPrintJob(SeeQSLSetupTab(message, QStringLiteral("QSL Labels")));
            debug(message);
            ++problems;
        };
        // The column offsets are measured from the paper's edge, so one smaller than the printer's
        // margin would begin in the strip the printer cannot reach.
        check(s.PrinterXMargin > s.LabelAreaLeft, QStringLiteral("Specified column 1 offset is less than printer's left border (") +
                                                      labelNumber(s.PrinterXMargin) + QLatin1Char(' ') + unit + QLatin1Char(')'));
        check(s.PrinterYMargin > s.LabelAreaTop, QStringLiteral("Specified row 1 offset is less than printer's top border (") +
                                                     labelNumber(s.PrinterYMargin) + QLatin1Char(' ') + unit + QLatin1Char(')'));
        // Compared as float, so that an area that fits exactly is not refused over the last digits
        // of a double.
        if (float(s.LabelAreaRight - s.LabelAreaLeft) > float(s.PrinterXMargin + s.PrintableX)) {
            if (columns <= 1)
                check(true, QStringLiteral("Specified label width ") + labelNumber(s.LabelWidth) + QLatin1Char(' ') + unit +
                                QStringLiteral(" is too large; maximum label width is ") +
                                labelNumber(2 * s.PrinterXMargin + s.PrintableX) + QLatin1Char(' ') + unit);
            else
                check(true, QStringLiteral("Specified column ") + QString::number(columns) +
                                QStringLiteral(" offset is too large (maximum is ") + labelNumber(s.PrintableX - s.LabelWidth) +
                                QLatin1Char(' ') + unit + QLatin1Char(')'));
        }
        // The same comparison for the height, from the first row's top to the last row's bottom.
        check(float(s.LabelAreaBottom - s.LabelAreaTop) > float(s.PrinterYMargin + s.PrintableY),
              QStringLiteral("Bottom label row exceeds page height (maximum is ") + labelNumber(s.PrintableY) + QLatin1Char(' ') +
                  unit + QLatin1Char(')'));
        s.Previewing = previewing;
        // Sheets of labels take the printer's margins as offsets on the printer and 0 in the
        // preview; the single label has it the other way round. Any other mode takes the margins
        // in both.
        if (job.mode == 1 || job.mode == 2) {
            s.OriginOffsetX = previewing ? 0 : s.PrinterXMargin;
            s.OriginOffsetY = previewing ? 0 : s.PrinterYMargin;
        } else if (job.mode == 7) {
            s.OriginOffsetX = previewing ? s.PrinterXMargin : 0;
            s.OriginOffsetY = previewing ? s.PrinterYMargin : 0;
        } else {
            s.OriginOffsetX = s.PrinterXMargin;
            s.OriginOffsetY = s.PrinterYMargin;
        }
        return problems == 0;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.EstablishLabelDimensions"));
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        return false;
    }
}

// Opens the label at this position with the data of its first entry, and must run before the
// label's rows: it clears the texts they add to. A failure is reported here, and the caller goes
// on to the rows.
void SetupLabel(PrintOutput& out, int position, const QueueEntry& entry) {
    try {
        QSLPrintState& s = out.state();
        const QslJobSettings& job = s.job;
        // Cleared first, so that a label without a manager or bureau does not show the last
        // label's route.
        s.LabelViaText.clear();
        const QString op = labelField(entry, QueueField::STATION_CALLSIGN);
        const QString swl = labelField(entry, QueueField::SWL_CALLSIGN).trimmed();
        const QString route = labelField(entry, QueueField::QSL_SENT_VIA);
        Common::DebugLog(QStringLiteral("DXQSLModule.SetupLabel, theOp = ") + op + QStringLiteral(", SWLCall = ") + swl +
                         QStringLiteral(", SentVia = ") + route);
        const QString via = labelField(entry, QueueField::VIA);
        // The trim covers the part after the bracket, so an entry without a DXCC_SORT gives "
        // [buro]" and one with k gives " [K buro]".
        const QString buro = QStringLiteral(" [") + (labelField(entry, QueueField::DXCC_SORT).toUpper() + QStringLiteral(" buro]")).trimmed();
        const bool bureau = route.toUpper() == QLatin1String("B");
        if (job.mode == 2 || job.mode == 7) {
            const bool manager = job.mode == 2 ? job.wideIncludeManager : job.singleIncludeManager;
            const bool tag = job.mode == 2 ? job.wideIncludeBuro : job.singleIncludeBuro;
            // In these kinds the route ends the confirmation line, hence the leading blank. The
            // bureau tag is added whether or not a manager was found.
            if (manager && Common::IsCallsign(via))
                s.LabelViaText = QStringLiteral(" via ") + via.trimmed();
            if (tag && bureau)
                s.LabelViaText += buro;
        } else if (job.mode == 1) {
            // AddToLabel fills this message from the rows, so it has to be empty before the first
            // of them.
            s.LabelBottomMessage.clear();
            if (job.narrowBottomLine) {
                // A narrow label shows the route at the start of its bottom line, so there is no
                // leading blank, and without a bottom line no route is made up.
                if (Common::IsCallsign(via))
                    s.LabelViaText = QStringLiteral("via ") + via.trimmed();
                if (job.narrowIncludeBuro && bureau)
                    s.LabelViaText += buro;
            }
        }
        const QString shown = RemoveLeadingExclamation(labelField(entry, QueueField::CALL).trimmed());
        const QString incidenceText = labelField(entry, QueueField::INCIDENCE).trimmed();
        int digits = 0;
        // Only the leading digits count. A field without them reads as 0 and takes the plural
        // wording, as does any number other than 1.
        while (digits < incidenceText.size() && incidenceText[digits].isDigit())
            ++digits;
        const bool single = incidenceText.left(digits).toInt() == 1;
        QString confirmation;
        // The narrow label's line leaves the route out, because ShowLabelBottomLine draws it.
        if (job.mode == 1) {
            if (!swl.isEmpty())
                confirmation = op + QStringLiteral(" cfms ") + swl.toUpper() + QStringLiteral("'s rprt of my ") + shown + QStringLiteral(" QSO");
            else
                confirmation = op + (single ? QStringLiteral(" cfms a 2X QSO with ") : QStringLiteral(" cfms 2X QSOs with ")) + shown;
        } else if (!swl.isEmpty()) {
            confirmation = op + QStringLiteral(" cfms report of my QSO with ") + shown + QStringLiteral(" by ") + swl.toUpper() +
                           s.LabelViaText;
        } else {
            confirmation = op + (single ? QStringLiteral(" cfms a 2X QSO with ") : QStringLiteral(" cfms 2X QSOs with ")) + shown +
                           s.LabelViaText;
        }
        // The font has to be set before the text's width is taken, or the line would not be
        // centred: on a label 100 wide, a text 60 wide starts at 20.
        applyLabelFont(out, 0, "DXQSLModule.SetupLabel");
        out.PrintText(position, confirmation, (s.LabelWidth - out.textWidth(confirmation)) / 2, s.ConfirmationY, out.font().name,
                      RoundHalfEven(out.font().size), job.labelColours[0]);
        PrintFont plain = out.font();
        plain.bold = plain.italic = false;
        out.setFont(plain);

        const double y = s.HeadingY + s.HeadingGap;
        applyLabelFont(out, 1, "DXQSLModule.SetupLabel");
        // Without a number for the size the function ends here: the confirmation line is drawn
        // already, but the headings and rules are not.
        requireTypedSize(out, 1);
        const QString name = job.labelFonts[1].name;
        const int size = labelFontSize(out, 1);
        const QColor colour = job.labelColours[1];
        out.PrintText(position, QStringLiteral(" Date"), s.DateLeft, y, name, size, colour);
        out.PrintText(position, QStringLiteral(" Time"), s.TimeLeft, y, name, size, colour);
        // Date and Time are drawn before bold and italic are taken off the output's font, the
        // other headings after.
        plain = out.font();
        plain.bold = plain.italic = false;
        out.setFont(plain);
        if (job.labelFreqColumn) {
            // Moves the heading to the right of its column, two blanks short of the next: a column
            // 20 wide and a text 12 wide give a shift of 8. AddToLabel does the same for the
            // values; the shift is never negative, so a wide text starts at the column's edge.
            const double d = std::max(0.0, s.ModeLeft - s.FreqLeft - out.textWidth(QStringLiteral("Freq  ")));
            out.PrintText(position, QStringLiteral("Freq"), s.FreqLeft + d, y, name, size, colour);
        } else {
            out.PrintText(position, QStringLiteral(" Band"), s.FreqLeft, y, name, size, colour);
        }
        out.PrintText(position, QStringLiteral(" Mode"), s.ModeLeft, y, name, size, colour);
        out.PrintText(position, QStringLiteral(" RST"), s.RSTLeft, y, name, size, colour);
        if (job.mode != 1) {
            out.PrintText(position, QStringLiteral(" QSL?"), s.QSLLeft, y, name, size, colour);
            out.PrintText(position, QStringLiteral(" Notes"), s.NotesLeft, y, name, size, colour);
        }
        if (job.labelGridLines) {
            const double right = s.LabelWidth - s.LabelLeftMargin;
            out.setLineWidth(1);
            out.PrintLine(position, s.DateLeft, s.HeadingY, right, s.HeadingY, Qt::black);
            // The rule between headings and rows is the heavier one. The width then goes back to
            // 1, which the rows' rules rely on, as AddToLabel sets none.
            out.setLineWidth(2);
            out.PrintLine(position, s.DateLeft, s.FirstRowY, right, s.FirstRowY, Qt::black);
            out.setLineWidth(1);
            for (double x : labelRuleEdges(s, right))
                out.PrintLine(position, x, s.HeadingY, x, s.FirstRowY, Qt::black);
        }
        Common::DebugLog(QStringLiteral("DXQSLModule.SetupLabel complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.SetupLabel"));
    }
}

// Draws one entry as a row, counted from 1, and gathers the bottom message of a narrow label on
// the way. An exception is reported here, so a bad entry costs its own row and the rows after it
// are still drawn.
void AddToLabel(PrintOutput& out, int position, int row, const QueueEntry& entry) {
    try {
        QSLPrintState& s = out.state();
        const QslJobSettings& job = s.job;
        double begin = 0;
        // A start that is no date stops the row: before its debug line (the
        // row's place then not moved), else at its first cell.
        const bool dated = platform::ole::parse(labelField(entry, QueueField::QSO_BEGIN), begin);
        if (Common::GetDebug()) {
            if (!dated)
                throw platform::Error(13, QStringLiteral("Type mismatch"));
            Common::WriteErrorLog(QStringLiteral("DXQSLModule.AddToLabel ") + QSLDateFormat(begin) + QLatin1Char(' ') +
                                  TimeOfDayText(begin) + QStringLiteral("Z ") + labelField(entry, QueueField::FREQ) +
                                  QLatin1Char(' ') + labelField(entry, QueueField::MODE));
        }
        // Worked out from the row number, not from the row before, so a row that failed does not
        // shift the next. With the first row at 23.8 and rows 5 high, row 3 starts at 33.8.
        s.RowY = s.FirstRowY + (row - 1) * s.QSOInfoLineHeight;
        const double bottom = s.RowY + s.QSOInfoLineHeight;
        const double y = s.RowY + s.QSOInfoGap;
        const double right = s.LabelWidth - s.LabelLeftMargin;
        applyLabelFont(out, 2, "DXQSLModule.AddToLabel");
        requireTypedSize(out, 2);
        if (!dated)
            throw platform::Error(13, QStringLiteral("Type mismatch"));
        const QString name = job.labelFonts[2].name;
        const int size = labelFontSize(out, 2);
        const QColor colour = job.labelColours[2];
        auto cell = [&](const QString& text, double x) { out.PrintText(position, text, x, y, name, size, colour); };
        cell(QLatin1Char(' ') + QSLDateFormat(begin), s.DateLeft);
        cell(QLatin1Char(' ') + TimeOfDayText(begin) + QLatin1Char('Z'), s.TimeLeft);
        if (job.labelFreqColumn) {
            double freq = 0;
            QString value;
            // A readable frequency is cut to seven characters, so 10368.100 becomes 10368.1 while
            // 14.025 stays whole. An entry without one shows its band instead.
            if (ReadRowFrequency(labelField(entry, QueueField::FREQ), freq))
                value = FixedThreeDecimals(freq).left(7);
            else
                value = labelField(entry, QueueField::BAND);
            // Set to the right with two blanks kept free, as the heading is; the value's own width
            // decides the shift.
            const double shift = std::max(0.0, s.ModeLeft - s.FreqLeft - out.textWidth(value + QStringLiteral("  ")));
            cell(QLatin1Char(' ') + value, s.FreqLeft + shift);
        } else {
            cell(QLatin1Char(' ') + labelField(entry, QueueField::BAND), s.FreqLeft);
        }
        cell(QLatin1Char(' ') + labelField(entry, QueueField::MODE), s.ModeLeft);
        const QString rst = labelField(entry, QueueField::RST_SENT);
        const QString rcvd = labelField(entry, QueueField::QSL_RCVD);
        // Either sign is enough: the entry marked as needed, or a received status of R.
        const bool needed = labelField(entry, QueueField::NEEDED) == QLatin1String("Y") || rcvd == QLatin1String("R");
        if (job.mode == 1) {
            cell(QLatin1Char(' ') + rst, s.RSTLeft);
            // One message serves the whole label, and the request wins over the thanks: it
            // replaces thanks from an earlier row, and thanks are set only while the message is
            // empty. Rows with Y and R give "pse QSL!" in either order.
            if (needed)
                s.LabelBottomMessage = QStringLiteral("pse QSL!");
            else if (confirmedLetter(rcvd) && s.LabelBottomMessage.isEmpty())
                s.LabelBottomMessage = QStringLiteral("tnx QSL!");
        } else {
            // A report with a plus in third place is cut after it, so 59+20 becomes 59+; others
            // keep up to four characters.
            cell(QLatin1Char(' ') + (rst.mid(2, 1) == QLatin1String("+") ? rst.left(3) : rst.left(4)), s.RSTLeft);
            QString qsl;
            // Here thanks come before the request, unlike on the narrow label: an entry marked as
            // needed whose received status is Y shows "tnx!".
            if (!labelField(entry, QueueField::SWL_CALLSIGN).trimmed().isEmpty() || confirmedLetter(rcvd))
                qsl = QStringLiteral(" tnx!");
            else if (needed)
                qsl = QStringLiteral(" pse!");
            cell(qsl, s.QSLLeft);
            QString notes = ExpandQueueEntryText(entry, labelField(entry, QueueField::NOTES)).trimmed();
            const double room = s.LabelWidth - s.LabelLeftMargin - s.NotesLeft;
            // Notes too wide for their column are cut to the longest beginning that fits, measured
            // letter by letter in the row's font. When there is no room at all, nothing is left of
            // them.
            if (out.textWidth(notes) > room) {
                int taken = 0;
                while (taken < notes.size() && out.textWidth(notes.left(taken + 1)) <= room)
                    ++taken;
                notes = notes.left(taken);
            }
            cell(QLatin1Char(' ') + notes, s.NotesLeft);
        }
        if (job.labelGridLines) {
            // Only the lower rule is drawn: the upper one is the previous row's, or for row 1 the
            // heavy line under the headings.
            out.PrintLine(position, s.DateLeft, bottom, right, bottom, Qt::black);
            for (double x : labelRuleEdges(s, right))
                out.PrintLine(position, x, s.RowY, x, bottom, Qt::black);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.AddToLabel"));
    }
}

// Closes a label and so has to come after its last row, when the message is final, and before
// SetupLabel clears the texts for the next one. It does nothing unless the narrow label's bottom
// line is switched on.
void ShowLabelBottomLine(PrintOutput& out, int position) {
    try {
        QSLPrintState& s = out.state();
        const QslJobSettings& job = s.job;
        if (!job.narrowBottomLine)
            return;
        // Checked before anything is drawn, so without a number for the size the whole line is
        // left out.
        requireTypedSize(out, 3);
        out.setFont(job.labelFonts[3]);
        const QString name = job.labelFonts[3].name;
        const int size = labelFontSize(out, 3);
        const QColor colour = job.labelColours[3];
        double x = 0;
        if (!s.LabelViaText.isEmpty()) {
            out.PrintText(position, s.LabelViaText, s.LabelLeftMargin, s.BottomLineY, name, size, colour);
            // With a route at the left the message goes to the right, and the width of an extra M
            // keeps it off the edge: on a label 100 wide, a message measuring 30 with its M starts
            // at 70. Without a route it is centred and starts at 35.
            x = s.LabelWidth - out.textWidth(s.LabelBottomMessage + QLatin1Char('M'));
        } else {
            x = (s.LabelWidth - out.textWidth(s.LabelBottomMessage + QLatin1Char('M'))) / 2;
        }
        out.PrintText(position, s.LabelBottomMessage, x, s.BottomLineY, name, size, colour);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.ShowLabelBottomLine"));
    }
}

} // namespace DXQSLModule
