// The progress report of a user-defined item: its distinct values as the
// codes of an award, over the QSOs the Log Page Display shows.
#include "config/useritems/UserDefinedFields.h"

#include "config/useritemawards/UserItemAwardsFrame.h"
#include "config/useritems/UserItemsTab.h"

#include "awards/QSLConfirmationLetters.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/ui/Dialogs.h"
#include "reference/ItemAccess.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/AwardReportFiles.h"
#include "reports/awardreports/AwardReportRunner.h"

#include <algorithm>

namespace UserDefinedFieldsModule {

// The number in the fallback label counts from 0, so the first item without a caption is shown as
// "User Item 0".
QString GetUDICaption(int index) {
    if (index < 0 || index > 7)
        return QString();
    const QString caption = userItemsTab().UDFCaption[index].text().trimmed();
    return caption.isEmpty() ? QStringLiteral("User Item ") + QString::number(index) : caption;
}

// Trimming comes before the substitution, so a tab at either end becomes a blank that stays in a
// plain value. In a comma list the second trim, done per piece, removes it.
QStringList UserItemReportValues(const QString& text, bool commaList) {
    QString value = text;
    // Only blanks are trimmed; quotes become grave accents and control
    // characters blanks.
    qsizetype start = 0, end = value.size();
    while (start < end && value.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && value.at(end - 1) == QLatin1Char(' '))
        --end;
    value = value.mid(start, end - start);
    for (QChar& c : value) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            c = QLatin1Char('`');
        else if (c.unicode() < 32)
            c = QLatin1Char(' ');
    }
    if (value.isEmpty())
        return {};
    if (!commaList)
        return {value};
    QStringList values;
    // For "A1, ,B2," the pieces are "A1", " ", "B2" and "", of which only A1 and B2 are kept. A
    // value repeated within one text is returned twice.
    for (const QString& piece : value.split(QLatin1Char(','))) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            values << trimmed;
    }
    return values;
}

// Fills a descriptor with texts, flags and four callbacks (codes, status, details and body), then
// hands it to RunAwardReport. A std::exception is reported here and does not reach the caller.
void GenerateUDIReport(int index, QString& pathname) {
    using namespace awardreports;
    const QString trace = QStringLiteral("UserDefinedFieldsModule.GenerateUDIReport");
    try {
        if (index < 0 || index > 7) {
            Common::ReportError(9, trace);
            return;
        }
        const QString label = GetUDICaption(index);
        const QString title = label + QStringLiteral(" Progress");
        const dao::Recordset& display = CorvelModule::LogDisplayRecordset();
        // This check precedes the making of the default pathname, so a run that ends here leaves
        // an empty pathname empty. Only an interactive run shows the message; a run with a
        // pathname given returns silently.
        if (!display.isOpen() || display.isEmpty()) {
            if (pathname.isEmpty())
                platform::Dialogs::current().msgBox(QStringLiteral("No QSOs match the current filter"),
                                                    platform::vbOKOnly,
                                                    title + QStringLiteral(" Report Generator"));
            return;
        }
        // pathname is the caller's own string, so the name made here is what the caller sees
        // afterwards. The label goes through Safefilename first because a caption is free text and
        // may hold characters a file name cannot.
        if (pathname.isEmpty())
            pathname = CorvelModule::DefaultReportPathname(
                Options::MyCallsign(), Common::Safefilename(label) + QStringLiteral(" Progress Report"),
                CorvelModule::ReportLocalNow(), QStringLiteral(".txt"));
        // User items follow one another from Item::FirstUserDefined, so the index is simply added.
        // The field name derived from this number serves both the source filter and the list of
        // fields to read.
        const int item = Item::FirstUserDefined + index;
        const QString field = CorvelModule::QSOFieldName(item);
        // This comparison is exact, case included. With any other style text the whole item text
        // counts as one value, commas and all.
        const bool commaList = userItemsTab().UDFStyle[index].text() == QLatin1String("Comma-delimited List");
        UserItemAwardsFrame& awards = userItemAwardsFrame();
        // The longest value met, for the width of the value column.
        auto longest = std::make_shared<qsizetype>(label.size());

        ReportDescriptor r;
        r.reportName = title;
        r.traceName = trace;
        r.progressCaption = QStringLiteral("Generating User Item Progress Report (");
        r.progressToolTip = QStringLiteral("Progress of User Item Report generation");
        r.storeName = QStringLiteral("UDIReport.mdb");
        r.createFailureText = QStringLiteral("Unable to create a UDIReport database in ");
        r.staleStoreText = QStringLiteral("unable to delete existing UDIReport database");
        r.staleStoreTitle = QStringLiteral("Generate UDI Report");
        // QSOs with an empty item are left out before the codes callback sees them. A text of
        // blanks alone may still pass the filter, but then UserItemReportValues returns no value
        // for it.
        r.sourceFilter = QStringLiteral("LEN(") + field + QStringLiteral(") > 0");
        // The codes callback reads this field from each QSO, so it has to be added to the frame's
        // own fields.
        r.readFields = FrameReadFields() << field;
        r.lotwCounts = UserItemAwardsFrame::Checked(awards.UDIAwardLoTW, index);
        r.eqslCounts = UserItemAwardsFrame::Checked(awards.UDIAwardeQSL, index);
        r.addUnlistedCodes = true;
        // The lambda holds copies of item, commaList and the shared pointer, so it does not depend
        // on this function's locals. The body callback holds the same pointer and sees every
        // length recorded here.
        r.codes = [item, commaList, longest](const dao::Recordset& qso) {
            const QStringList values = UserItemReportValues(CorvelModule::GetQSOField(qso, item), commaList);
            for (const QString& v : values)
                *longest = std::max(*longest, v.size());
            return values;
        };
        // The confirmation flags are taken from the run, so this callback needs no captures.
        r.status = [](const AwardRun& run, const dao::Recordset& qso) -> std::optional<AwardStatus> {
            const QString eqsl = CorvelModule::eQSLAGStatus(qso);
            return FrameStatus(qso, run.lotwCounts, run.eqslCounts, eqsl, eqsl);
        };
        r.details = [](const AwardRun&, AwardRow& row, const dao::Recordset& qso, AwardStatus) {
            FrameDetails(row, qso, CorvelModule::eQSLAGStatus(qso));
        };
        // The frame's body, its value column as wide as the longest value
        // met and the label (plus 2), no name column.
        r.body = [label, longest](AwardRun& run) {
            // A second descriptor carries only the headings and column widths that WriteFrameBody
            // is given; the outer one is not captured.
            ReportDescriptor body;
            body.workedLabel = label + QStringLiteral("s worked or confirmed: ");
            body.confirmedLabel = label + QStringLiteral("s confirmed:           ");
            body.codeHeading = label;
            // The width is right only once the codes of all QSOs have been gathered, so the body
            // must be written after them. The label's length is the starting value: label "Club"
            // (4) and longest value "Alpha12" (7) give 9, while shorter values would leave 6.
            body.codeWidth = static_cast<int>(*longest) + 2;
            body.nameWidth = 0;
            body.bandWidth = 9;
            body.modeWidth = 11;
            WriteFrameBody(run, body);
        };
        RunAwardReport(r, pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

} // namespace UserDefinedFieldsModule
