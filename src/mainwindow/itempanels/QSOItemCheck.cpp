// The item check and debug dump of the current QSO, run by the error
// handling of the store, save and creation of QSOs.
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/QSOEditWindow.h"

#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/ui/Dialogs.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <cmath>

namespace {

// What the last item-check message showed, and when the operator closed it.
struct QSOItemCheckState {
    QString lastReportedQSO;
    QString lastReportedErrors;
    // Zero lies far enough back that the repeat interval counts as over for the first report.
    double lastReportedTime = 0;
};

QSOItemCheckState qsoItemCheck;

// Whole clock minutes of an OLE date-time (seconds ignored).
qint64 clockMinutes(double date) { return static_cast<qint64>(std::floor(std::round(date * 86400.0) / 60.0)); }

// Runs one step of the check; a failing step loses its effect only.
template <class Step>
void quietly(Step&& step) {
    // The check runs while another error is being handled, so nothing may escape from it. What the
    // step had already added to the problems stays.
    try {
        step();
    } catch (...) {
    }
}

// Separates the problems by a blank line, with none before the first.
void addProblem(QString& problems, const QString& line) {
    if (!problems.isEmpty())
        problems += QStringLiteral("\r\n\r\n");
    problems += line;
}

} // namespace

namespace CorvelModule {

void ResetLogFieldBoxesMessage() { ResetQSOItemCheckState(); }

// Works in two passes. The call, band, mode and begin are judged first, as they also form the line
// naming the QSO; then every item is logged and the rest are judged by their type. All problems
// are gathered into one message, which is shown at the end unless it repeats the last one.
void LogCurrentFieldBoxes() {
    QString problems;
    QString callPart, bandPart, modePart, timePart;
    quietly([] { Common::DebugLog(QStringLiteral("CorvelModule.LogFieldBoxes")); });
    QSOItemPanels* panels = nullptr;
    // Getting the panels may itself fail; the pointer then stays null and there is nothing to
    // check.
    quietly([&] { panels = &qsoItemPanels(); });
    if (!panels)
        return;
    QSOItemPanels& items = *panels;
    auto head = [&](int item, const char* problem, QString& part) {
        quietly([&] {
            const QString text = items.Fieldbox[item].text();
            // A text exactly as long as the item's size passes. One that is longer becomes a
            // problem and leaves its part empty, so the overlong text does not appear in the line
            // naming the QSO.
            if (text.size() > QSOFieldSize(item))
                addProblem(problems, QString::fromLatin1(problem));
            else
                part = text;
        });
    };
    head(Item::Call, "callsign item specifies too many characters", callPart);
    head(Item::Band, "band item specifies too many characters", bandPart);
    head(Item::Mode, "mode item specifies too many characters", modePart);
    quietly([&] {
        const QString text = qsoItemPanels().Fieldbox[Item::QSO_Begin].text();
        double begin = 0;
        // Blank text is told apart from an unreadable date to give each its own message. The text
        // is read in the user's date forms but named in ISO form.
        if (text.trimmed().isEmpty())
            addProblem(problems, QStringLiteral("QSO Begin date and time item is missing"));
        else if (!Common::IsDate(text) || !Common::LocaleTextToDate(text, begin))
            addProblem(problems, QStringLiteral("QSO Begin item specifies an invalid date"));
        else
            timePart = Common::ISODateTime(begin, QStringLiteral(" "));
    });

    QString summary;
    for (const QString* part : {&callPart, &bandPart, &modePart, &timePart}) {
        // Missing parts are passed over, so without a band the line reads call, mode and time with
        // single blanks between.
        if (part->trimmed().isEmpty())
            continue;
        if (!summary.isEmpty())
            summary += QLatin1Char(' ');
        summary += *part;
    }

    for (int item = 0; item < kQSOFieldCount; ++item) {
        quietly([&] {
            const QString text = qsoItemPanels().Fieldbox[item].text();
            const QString name = QSOFieldName(item);
            // Has its own guard so that a failure to write the debug log does not cost the item
            // its check.
            quietly([&] {
                Common::DebugLog(QStringLiteral("   ") + name + QLatin1Char('(') + QString::number(text.size()) +
                                 QStringLiteral(") = ") + text);
            });
            // These four were judged above and would be reported twice; they are left out only
            // after their values have been logged.
            if (item == Item::Band || item == Item::Call || item == Item::Mode ||
                item == Item::QSO_Begin)
                return;
            auto fail = [&](const QString& line, const QString& debugLine) {
                addProblem(problems, line);
                quietly([&] { Common::DebugLog(QStringLiteral("   ") + debugLine); });
            };
            switch (QSOFieldType(item)) {
            // An item without a date holds 4000-01-01, so blank text is a problem here and not a
            // normal empty value.
            case kDateType:
                if (text.trimmed().isEmpty())
                    fail(name + QStringLiteral(" item  is missing"), QStringLiteral("*** missing date"));
                else if (!Common::IsDate(text))
                    fail(name + QStringLiteral(" item specifies an invalid date: ") + text,
                         QStringLiteral("*** invalid date"));
                break;
            case kDoubleType:
            case kSingleType:
                if (!Common::IsReal(text))
                    fail(name + QStringLiteral(" item specifies an invalid number: ") + text,
                         QStringLiteral("*** invalid real number"));
                break;
            case kIntegerType:
                if (!Common::IsInteger(text))
                    fail(name + QStringLiteral(" item specifies an invalid integer: ") + text,
                         QStringLiteral("*** invalid integer"));
                break;
            case kLongType:
                if (!Common::IsLong(text))
                    fail(name + QStringLiteral(" item specifies an invalid integer: ") + text,
                         QStringLiteral("*** invalid long integer"));
                break;
            case kTextType:
                if (text.size() > QSOFieldSize(item))
                    fail(name + QStringLiteral(" item specifies too many characters: ") + text,
                         QStringLiteral("*** exceeds max field width of ") + QString::number(QSOFieldSize(item)));
                break;
            default:
                break;
            }
        });
    }

    if (problems.isEmpty())
        return;
    quietly([&] {
        const double now = UTC::CurrentTime();
        // Compares clock minutes, not elapsed time, and needs more than 5. After a report at
        // 12:00:50 the same problem stays silent at 12:05:59, a difference of 5, and is shown
        // again from 12:06:00, a difference of 6.
        const bool repeatDue = clockMinutes(now) - clockMinutes(qsoItemCheck.lastReportedTime) > 5;
        // Another QSO or any change in the problem texts is shown at once, whatever the time.
        if (summary == qsoItemCheck.lastReportedQSO && problems == qsoItemCheck.lastReportedErrors && !repeatDue)
            return;
        platform::Dialogs::current().msgBox(QStringLiteral("QSO: ") + summary + QStringLiteral("\r\n\r\nError: ") +
                                                problems,
                                            platform::vbOKOnly, QStringLiteral("Varnoke: error in logged QSO"));
        // Recorded only after the message box has returned, and with the time read afresh, so the
        // minutes count from its closing. If showing it fails, nothing is recorded and the next
        // check tries again.
        qsoItemCheck.lastReportedQSO = summary;
        qsoItemCheck.lastReportedErrors = problems;
        qsoItemCheck.lastReportedTime = UTC::CurrentTime();
    });
}

// The next problem is then shown without delay, since its text cannot equal the emptied last one.
void ResetQSOItemCheckState() { qsoItemCheck = QSOItemCheckState(); }

} // namespace CorvelModule
