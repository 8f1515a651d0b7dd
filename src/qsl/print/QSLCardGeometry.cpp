/*
 * Works out the measures that cards are drawn by and puts the card fonts on the output.
 * JobPrinterPage gives the paper and margins in inches; EstablishCardDimensions has SetPrinterPage
 * convert them to the job's unit, adds the card's own sizes and line positions, and checks that
 * the card fits. The results stay in the output's print state, where the card drawing reads them.
 * Line positions build on one another from the top down, and each depends on the font that
 * SetCardFont put on last, so the order of the steps matters.
 */
#include "qsl/print/QSLCardLayout.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogSession.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/ui/Dialogs.h"
#include "logdb/qso/QSOEditState.h"
#include "qsl/queue/DXQSLModule.h"

#include <QPageSize>

#include <cmath>

namespace DXQSLModule {

namespace {

// Going through float and seven digits hides the tail of a double, so 0.1 + 0.2 is shown as 0.3.
QString cardGeneralNumber(double value) { return QString::number(float(value), 'g', 7); }

void geometryDebug(const QString& text) { Common::DebugLog(QStringLiteral("DXQSLModule.EstablishCardDimensions: ") + text); }

} // namespace

// The page as the job will use it, in inches whatever the job's unit. A paper code without a valid
// size falls back to Letter. When margins are ignored they stay 0 and the catalog is not asked.
PrinterPage JobPrinterPage(const QString& printer, const platform::print::JobOptions& options, bool ignoreMargins) {
    PrinterPage page;
    QPageSize size = platform::print::pageSizeForCode(options.paperCode);
    if (!size.isValid())
        size = QPageSize(QPageSize::Letter);
    page.pageInches = size.size(QPageSize::Inch);
    QMarginsF margins;
    if (!ignoreMargins) {
        const QMarginsF points = platform::print::PrinterCatalog::current().capabilities(printer).minimumMargins;
        // The catalog's margins are in points, 72 to the inch: 18 points become 0.25.
        margins = QMarginsF(points.left() / 72, points.top() / 72, points.right() / 72, points.bottom() / 72);
    }
    // Size and margins have to turn together. Margins of left 0.25, top 0.125, right 0.25 and
    // bottom 0.5 become left 0.5, top 0.25, right 0.125 and bottom 0.25.
    if (options.landscape) {
        page.pageInches.transpose();
        // The paper turned a quarter: its left edge was the bottom.
        margins = QMarginsF(margins.bottom(), margins.left(), margins.top(), margins.right());
    }
    page.marginsInches = margins;
    return page;
}

// Stores the page in the job's unit. Letter with margins of 0.25 all round gives a PrintableX of 8
// inches or 203.2 millimetres; margin plus printable size is the far edge of the printable area.
void SetPrinterPage(QSLPrintState& s, const PrinterPage& page, bool millimetres) {
    const double perInch = millimetres ? 25.4 : 1;
    const QMarginsF& m = page.marginsInches;
    s.PageWidth = page.pageInches.width() * perInch;
    s.PageHeight = page.pageInches.height() * perInch;
    s.PrintableX = (page.pageInches.width() - m.left() - m.right()) * perInch;
    s.PrintableY = (page.pageInches.height() - m.top() - m.bottom()) * perInch;
    s.PrinterXMargin = m.left() * perInch;
    s.PrinterYMargin = m.top() * perInch;
}

// Puts the font of a card part on the output: 0 to 3 the corners, 4 the callsign, 5 the
// confirmation line, 6 the headings. Any other number leaves the font as it was. The corners of
// reply cards and the headings are fixed at Arial 8, whatever is configured. The state number
// serves the error report, telling which branch was reached.
void SetCardFont(PrintOutput& out, int item) {
    int state = 0;
    try {
        const QslJobSettings& job = out.state().job;
        if (job.replyCards() && item >= 0 && item <= 3) {
            state = 2;
            out.setFont(PrintFont{QStringLiteral("arial"), 8, false, false});
            return;
        }
        if (item == 6) {
            state = 10;
            out.setFont(PrintFont{QStringLiteral("arial"), 8, true, false});
            return;
        }
        if (item < 0 || item > 5)
            return;
        const PrintFont& configured = job.cardFonts[size_t(item)];
        // The two flags lead to log lines and nothing else; the font is passed on as the settings
        // hold it.
        if (configured.nameMissing)
            Common::DebugLog(QStringLiteral("DXQSLModule.SetCardFont: Font Name not specified; using Arial"));
        if (configured.sizeMissing)
            Common::DebugLog(QStringLiteral("DXQSLModule.SetCardFont: Font Size not specified; using 10"));
        if (!out.setFont(configured))
            Common::DebugLog(QStringLiteral("DXQSLModule.SetCardFont: Font Name not specified; using Arial"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.SetCardFont, Item = ") + QString::number(item) +
                                   QStringLiteral(", theState = ") + QString::number(state));
    }
}

// Fills the print state for a job and checks the result against the page. It has to run before
// cards are drawn, and again when the page or the output changes between preview and printer.
CardGeometryResult EstablishCardDimensions(PrintOutput& out, const PrinterPage& page, bool previewing) {
    CardGeometryResult result;
    try {
        QSLPrintState& s = out.state();
        const QslJobSettings& job = s.job;
        geometryDebug(previewing ? QStringLiteral("print preview") : QStringLiteral("printer = ") + job.printer);
        const bool mm = job.millimetres;
        out.setMillimetres(mm);
        const QString unitName = mm ? QStringLiteral("millimeters") : QStringLiteral("inches");
        geometryDebug(mm ? QStringLiteral("units are millimeters") : QStringLiteral("units are inches"));
        // The defaults go in first, so a setting that ReadMeasure does not accept leaves a usable
        // size behind.
        s.CardWidth = mm ? 135 : 5.5;
        s.CardHeight = mm ? 90 : 3.5;
        s.CardTopBorder = mm ? 7 : 0.25;
        s.CardSideBorder = mm ? 3.5 : 0.25;
        SetPrinterPage(s, page, mm);
        double value = 0;
        if (ReadMeasure(job.cardWidth, value))
            s.CardWidth = value;
        if (ReadMeasure(job.cardHeight, value))
            s.CardHeight = value;
        if (ReadMeasure(job.cardSideBorder, value))
            s.CardSideBorder = value;
        if (ReadMeasure(job.cardTopBorder, value))
            s.CardTopBorder = value;
        // A four-card sheet has two columns and two rows, so the same number serves the width and
        // the height check.
        const int across = job.layout == CardLayout::FourCards ? 2 : 1;
        geometryDebug(QStringLiteral("card width = ") + cardGeneralNumber(s.CardWidth));
        geometryDebug(QStringLiteral("card height = ") + cardGeneralNumber(s.CardHeight));
        geometryDebug(QStringLiteral("printable X = ") + cardGeneralNumber(s.PrintableX));
        geometryDebug(QStringLiteral("printable Y = ") + cardGeneralNumber(s.PrintableY));
        geometryDebug(QStringLiteral("printer X margin = ") + cardGeneralNumber(s.PrinterXMargin));
        geometryDebug(QStringLiteral("printer Y margin = ") + cardGeneralNumber(s.PrinterYMargin));
        geometryDebug(QStringLiteral("card side border = ") + cardGeneralNumber(s.CardSideBorder));
        geometryDebug(QStringLiteral("card top border = ") + cardGeneralNumber(s.CardTopBorder));
        // The side border is taken off twice but the top border once: 5.5 by 3.5 with borders of
        // 0.25 leaves 5.0 by 3.25.
        s.CardInternalWidth = s.CardWidth - 2 * s.CardSideBorder;
        s.CardInternalHeight = s.CardHeight - s.CardTopBorder;
        geometryDebug(QStringLiteral("card internal width = ") + cardGeneralNumber(s.CardInternalWidth));
        geometryDebug(QStringLiteral("card internal height = ") + cardGeneralNumber(s.CardInternalHeight));

        // A dropped callsign starts five corner lines down, which clears the four upper lines that
        // SetupCard begins half a line from the top.
        if (job.dropCallsign && !job.replyCards()) {
            SetCardFont(out, 0);
            s.CallsignY = 5 * out.heightA();
        } else {
            s.CallsignY = 0;
        }
        // With no callsign shown and all eight upper lines blank, the confirmation line can move
        // up into their place.
        bool upper = job.showStationCallsign;
        for (int i = 0; i < 4; ++i)
            upper = upper || !job.upperLeft[size_t(i)].trimmed().isEmpty() || !job.upperRight[size_t(i)].trimmed().isEmpty();
        if (upper) {
            SetCardFont(out, 4);
            s.ConfirmationY = s.CallsignY + 0.9 * out.heightA();
        } else {
            s.ConfirmationY = s.CallsignY;
        }
        // Each distance uses the height of the line above it, so the font is changed between the
        // steps: confirmation font for the heading's position, heading font for the first row's.
        SetCardFont(out, 5);
        s.HeadingY = s.ConfirmationY + 1.2 * out.heightA();
        SetCardFont(out, 6);
        s.FirstRowY = s.HeadingY + 1.1 * out.heightA();
        // The samples stand for the columns before the notes: date, time, frequency or band, mode,
        // report and QSL. The heading font is still on the output at this point.
        SetColumnEdges(out, 0,
                       {QStringLiteral(" 30-MMM-00 "), QStringLiteral(" 4444Z  "), QStringLiteral(" 444.444  "),
                        QStringLiteral(" DOMINO "), QStringLiteral(" RST  "), QStringLiteral(" please!  ")});

        int problems = 0;
        // A failed check is told and counted but does not stop the rest, so the operator hears of
        // all problems in one go.
        auto check = [&problems](bool failed, const QString& message) {
            if (failed) {
                TellPrintJob(SeeQSLSetupTab(message, QStringLiteral("Cards")));
                ++problems;
            }
        };
        check(s.PrinterXMargin > s.CardSideBorder, QStringLiteral("Specified QSL side borders are less than printer's left border (") +
                                                       cardGeneralNumber(s.PrinterXMargin) + QLatin1Char(' ') + unitName + QLatin1Char(')'));
        // The top border matters just where a card lies at the top of the sheet; the other two
        // layouts place it lower.
        if (job.layout == CardLayout::FourCards || job.layout == CardLayout::LeftFeed)
            check(s.PrinterYMargin > s.CardTopBorder, QStringLiteral("Specified QSL top border is less than printer's top border (") +
                                                          cardGeneralNumber(s.PrinterYMargin) + QLatin1Char(' ') + unitName + QLatin1Char(')'));
        // The outer side border may reach into the printer's margin, as nothing is printed there.
        // Two cards of 5.5 with borders of 0.25 need 10.75, which an 11 inch sheet with margins of
        // 0.25 just offers. Comparing as float keeps a rounding tail from refusing such an exact
        // fit.
        check(float(across * s.CardWidth - s.CardSideBorder) > float(s.PrinterXMargin + s.PrintableX),
              QStringLiteral("Specified QSL card width is too large (maximum is ") +
                  cardGeneralNumber((s.PrinterXMargin + s.PrintableX + s.CardSideBorder) / across) + QLatin1Char(' ') + unitName +
                  QLatin1Char(')'));
        check(across * s.CardHeight > s.PrinterYMargin + s.PrintableY,
              QStringLiteral("Specified QSL card height is too large (maximum is ") +
                  cardGeneralNumber((s.PrinterYMargin + s.PrintableY) / across) + QLatin1Char(' ') + unitName + QLatin1Char(')'));
        // The notes column must have room for at least ten letters "A".
        check(s.CardInternalWidth - s.NotesLeft < 10 * out.textWidth(QStringLiteral("A")),
              QStringLiteral("Specified QSL card width is too small"));
        const double th = out.heightA();
        const bool lowerEmpty = job.lowerLeft.trimmed().isEmpty() && job.lowerRight.trimmed().isEmpty() && !job.replyCards();
        // Three lines are kept free for the lower corners, or one when they are empty. With an
        // inner height of 3.25, lines of 0.125 and a first row at 1.0, that leaves 1.875, which
        // divided by 0.1375 gives 13 rows, or 15 with empty corners.
        const double rows = std::floor((s.CardInternalHeight - (lowerEmpty ? 1 : 3) * th - s.FirstRowY) / (1.1 * th));
        // The limits of a 16-bit number are applied before the conversion, since a double too
        // large for int must not be converted.
        s.QSORowsPerCard = rows > 32767 ? 32767 : rows < -32768 ? -32768 : int(rows);
        // Reported apart from ok, so a caller can tell a card without rows from the other
        // problems.
        result.noRows = s.QSORowsPerCard < 1;
        check(result.noRows, QStringLiteral("Specified QSL card height is too small"));
        s.Previewing = previewing;
        // The preview draws from the sheet's corner and the printer from its printable area, so
        // the margin is subtracted in print alone.
        s.OriginOffsetX = previewing ? 0 : s.PrinterXMargin;
        s.OriginOffsetY = previewing ? 0 : s.PrinterYMargin;
        result.ok = problems == 0;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.EstablishCardDimensions"));
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        result.ok = false;
    }
    return result;
}

} // namespace DXQSLModule
