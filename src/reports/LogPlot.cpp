/*
 * Sends the QSOs of the Log Page Display, one after another, through callbacks for the start, the
 * single records and the end of a plot. PlotLog drives the run: it may first narrow the display by
 * time, then walks a clone of it and hands each row to plotQSO, which gets the letters from
 * PlotConfirmation and the frequency text from PlotFrequency. Confirmation items become numeric
 * levels first, so that they can be compared by size before they are turned into letters. The
 * shared abort flag has to be cleared before the walk, since the loop polls it.
 */
#include "reports/LogPlot.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/Utc.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSORecord.h"
#include "platform/forms/EventLoop.h"
#include "reference/locations/Geography.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportProgressNotices.h"

#include <algorithm>

namespace logplot {

// Levels on the scale of the QSL status levels: -1 invalid, 0 not counted,
// 1 worked, 2 requested, 3 confirmed, 7 verified.
enum class Channel { Card, LoTW, EQSL };

// Blank, N and Q count as worked, because the QSO exists even without a confirmation. Any other
// item must be a single character: "YES" gives 0. The same letter can rank differently by channel,
// and cardSent matters only for the R of a card.
int level(const QString& item, Channel channel, const QString& cardSent) {
    const QString text = item.toUpper();
    if (text.isEmpty() || text == QStringLiteral(" ") || text == QStringLiteral("N") || text == QStringLiteral("Q"))
        return 1;
    if (text.size() != 1)
        return 0;
    switch (text.at(0).unicode()) {
    case 'I':
        return -1;
    // A card's request counts only once a card was sent: R with sent Y gives 2, R with sent N
    // stays at 1. LoTW and eQSL items never reach 2.
    case 'R':
        return channel == Channel::Card && cardSent.toUpper() == QStringLiteral("Y") ? 2 : 1;
    case 'U':
        return channel == Channel::Card ? 0 : 1;
    case 'Y':
        return 3;
    case 'S':
        return channel == Channel::EQSL ? 0 : 3;
    case 'V':
        return 7;
    // These letters verify a card only; in the other two channels they are not counted.
    case 'E':
    case 'B':
    case 'M':
        return channel == Channel::Card ? 7 : 0;
    default:
        return 0;
    }
}

QString letter(int level) {
    switch (level) {
    case 1:
        return QStringLiteral("W");
    case 2:
        return QStringLiteral("R");
    case 3:
        return QStringLiteral("C");
    case 7:
        return QStringLiteral("V");
    // Levels -1 and 0 both end here, so the receiver cannot tell an invalid item from an uncounted
    // one.
    default:
        return QString();
    }
}

// The time filter and caption of a kind; false for a kind that plots the
// display unchanged.
bool timeWindow(int kind, QString& filter, QString& caption) {
    double days = 0;
    if (kind == 2) {
        days = 1;
        caption = QStringLiteral("Last 24 hours");
    } else if (kind == 1) {
        days = 7;
        caption = QStringLiteral("Last 7 days");
    } else if (kind == 4) {
        days = 30;
        caption = QStringLiteral("Last 30 days");
    } else {
        // Combined modifiers, such as 3 for Shift with Ctrl, land here too and leave filter and
        // caption untouched.
        return false;
    }
    // The clock value counts in days, so the length of the window can be subtracted from it
    // directly.
    filter = QStringLiteral("QSO_BEGIN >= #") + Common::ISODateTime(UTC::CurrentTime() - days, QStringLiteral(" ")) +
             QLatin1Char('#');
    return true;
}

// A closed display counts as empty, which spares PlotLog a separate check.
int displayCount() {
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    return display.isOpen() ? display.recordCount() : 0;
}

// The messages of one QSO: its first square (sent even when empty or
// invalid), then each further valid square.
void plotQSO(const CorvelModule::PlotMessages& messages, const dao::Recordset& qso, bool eqslCounts) {
    using CorvelModule::GetQSOField;
    // The letters are worked out once per QSO and repeated with each of its squares.
    const CorvelModule::PlotLetters letters = CorvelModule::PlotConfirmation(
        GetQSOField(qso, Item::QSL_Rcvd), GetQSOField(qso, Item::QSL_Sent),
        GetQSOField(qso, Item::APP_Varnoke_LotW_QSL_RCVD), GetQSOField(qso, Item::APP_Varnoke_EQSL_QSL_RCVD),
        GetQSOField(qso, Item::APP_Varnoke_LotWConfirmation), eqslCounts);
    const QString call = GetQSOField(qso, Item::Call);
    const QString freq = CorvelModule::PlotFrequency(GetQSOField(qso, Item::Freq));
    const QString band = GetQSOField(qso, Item::Band);
    const QString mode = GetQSOField(qso, Item::Mode);
    const QString prefix = GetQSOField(qso, Item::DXCCPrefix);
    const QString first = GetQSOField(qso, Item::GRIDSQUARE);
    messages.qso(call, freq, band, mode, prefix, DXGridModule::IsGridSquare(first) ? first : QString(),
                 letters.progress, letters.gridProgress);
    for (const int item : {Item::APP_Varnoke_Grid2, Item::APP_Varnoke_Grid3, Item::APP_Varnoke_Grid4}) {
        const QString grid = GetQSOField(qso, item);
        if (DXGridModule::IsGridSquare(grid))
            messages.qso(call, freq, band, mode, prefix, grid, letters.progress, letters.gridProgress);
    }
}

} // namespace logplot

namespace CorvelModule {

PlotLetters PlotConfirmation(const QString& card, const QString& cardSent, const QString& lotw, const QString& eqsl,
                             const QString& lotwConfirmation, bool eqslCounts) {
    using logplot::Channel;
    const int c = logplot::level(card, Channel::Card, cardSent);
    const int l = logplot::level(lotw, Channel::LoTW, cardSent);
    int p = 0;
    int g = 0;
    // An invalid card or LoTW item leaves both levels at 0, and the eQSL item is then not looked
    // at.
    if (c != -1 && l != -1) {
        // A card that outranks LoTW decides both letters. Otherwise LoTW decides the entity, but
        // the square only with a G: card Y (3) and LoTW V (7) give V and C without it, V and V
        // with it, as long as eQSL does not count.
        if (c > l) {
            p = g = c;
        } else {
            p = l;
            g = lotwConfirmation.toUpper().contains(QLatin1Char('G')) ? l : c;
        }
        if (eqslCounts) {
            const int e = logplot::level(eqsl, Channel::EQSL, cardSent);
            if (e == -1)
                p = g = 0;
            else
                p = g = std::max(p, e);
        }
    }
    return {logplot::letter(p), logplot::letter(g)};
}

QString PlotFrequency(const QString& frequency) {
    double value = 0;
    // A text that cannot be read is sent as a formatted zero, not as an empty field.
    if (!PanelFormat::ReadNumber(frequency, value))
        value = 0;
    return PanelFormat::FormatNumber(value, QStringLiteral("#,###,##0.000###"));
}

void PlotLog(int kind, const PlotMessages& messages) {
    LogSession& session = logSession();
    bool started = false;
    bool frameShown = false;
    dao::Recordset copy;
    // Every way out alike, a failure's too: the copy closed, the frame hidden
    // and the pointer back; the end message follows a start, but not a
    // failure (the sibling is left with the QSOs sent so far).
    const auto finish = [&] {
        if (copy.isOpen())
            copy.close();
        if (started)
            messages.complete();
        if (frameShown)
            reportProgressNotices().hide();
        session.lock().SetMousePointer(CommandLock::kDefaultPointer);
    };
    try {
        // Leaves before the pointer or the filter is touched, so there is nothing for finish to
        // undo.
        if (logplot::displayCount() == 0)
            return;
        session.lock().SetMousePointer(CommandLock::kHourglass);
        QString filter;
        QString caption;
        if (logplot::timeWindow(kind, filter, caption))
            Link<LogDisplayFilterLink>::current().FilterDisplay(filter, caption, false);
        const int count = logplot::displayCount();
        // The time filter may have emptied the display. No start was sent yet, so finish sends no
        // end message either.
        if (count == 0) {
            finish();
            return;
        }
        messages.start(Link<LogDisplayFilterLink>::current().GetLogFilter());
        started = true;
        // An abort left over from an earlier run would otherwise stop this one before its first
        // QSO.
        ClearAbortLogReport();
        reportProgressNotices().show(QStringLiteral("Plotting ") + QString::number(count) + QStringLiteral(" QSOs"),
                                 QStringLiteral("Progress of Logged QSO plotting"));
        frameShown = true;
        reportProgressNotices().setProgress(0);
        const bool eqslCounts = Options::CounteQSLCheck();
        // The clone has a position of its own, so the walk does not move the display's current
        // record.
        copy = LogDisplayRecordset().clone();
        if (copy.recordCount() > 0)
            copy.moveFirst();
        int plotted = 0;
        while (!copy.eof() && !GetAbortLogReport()) {
            logplot::plotQSO(messages, copy, eqslCounts);
            ++plotted;
            // The scale runs to 1000: 50 of 200 QSOs give 250. The count is read again for each
            // QSO because the display may change while events are handled; the bounds prevent a
            // division by zero and a value above 1000.
            reportProgressNotices().setProgress(std::min(1000, plotted * 1000 / std::max(1, logplot::displayCount())));
            copy.moveNext();
            // Gives a click on Abort the chance to be handled; the loop condition sees the flag
            // before the next QSO.
            platform::forms::doEvents();
        }
        finish();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.PlotLog"));
        // Cleared first so that finish leaves out the end message. The failure may have come from
        // finish itself, so this second call is guarded and a further failure is dropped.
        started = false;
        try {
            finish();
        } catch (...) {
        }
    }
}

} // namespace CorvelModule
