// The credit report: the credits the DXCC Credits window shows, one line of
// fixed-width cells each, beside the QSO each is linked to.
#include "reports/credits/DXCCCreditReports.h"

#include "awards/window/AwardProgressDisplays.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportFile.h"

#include <QTextStream>

namespace {

const QString kReportTrace = QStringLiteral("CorvelModule.DXCCCreditUpdateReportFilename");

// The columns: head and width. Every cell is left-aligned, cut to its width
// and filled with blanks, so every line is 178 characters.
struct CreditColumn {
    const char* head;
    int width;
};
constexpr CreditColumn kCreditColumns[] = {
    {"DXCC QSO#", 12}, {"Confirm", 10},     {"Dup", 10},      {"Prefix", 8},    {"Band", 10},
    {"Mode", 11},      {"Call", 16},        {"Date", 24},     {"Link Status", 16}, {"QSO Band", 10},
    {"QSO Mode", 11},  {"QSO Call", 16},    {"QSO Date", 24}};

QString text(dao::Recordset& rs, const char* field) {
    const dao::Value v = rs.value(QString::fromLatin1(field));
    return v.isNull() ? QString() : v.toString();
}

// A link status as the report names it; a value no link writes gives blanks.
QString linkStatusText(const dao::Value& v) {
    static const char* const names[] = {"unlinked", "exact", "minor", "major"};
    bool ok = false;
    const int status = v.isNull() ? -1 : v.toString().toInt(&ok);
    return ok && status >= 0 && status <= 3 ? QString::fromLatin1(names[status]) : QString();
}

// The cells of one credit: the number without its kind letter ("C" card,
// "L" LoTW), the kind, then the credit's and its linked QSO's fields. A
// number without a kind letter is printed whole, with the kind blank.
QStringList creditCells(dao::Recordset& rs) {
    QString number = text(rs, "ARRLQSONumber").trimmed();
    QString kind;
    if (number.endsWith(u'C', Qt::CaseInsensitive))
        kind = QStringLiteral("card");
    else if (number.endsWith(u'L', Qt::CaseInsensitive))
        kind = QStringLiteral("LotW");
    if (!kind.isEmpty())
        number.chop(1);
    return {number,
            kind,
            text(rs, "Dup") == QLatin1String("Y") ? QStringLiteral("Dup") : QString(),
            text(rs, "Prefix"),
            text(rs, "Band"),
            text(rs, "Mode"),
            text(rs, "Call"),
            text(rs, "Date"),
            linkStatusText(rs.value(QStringLiteral("LinkStatus"))),
            text(rs, "LoggedBand"),
            text(rs, "LoggedMode"),
            text(rs, "LoggedCallsign"),
            text(rs, "LoggedDateTime")};
}

void writeCells(CorvelModule::ReportFile& file, const QStringList& cells) {
    QTextStream& out = file.stream();
    int i = 0;
    for (const CreditColumn& column : kCreditColumns)
        Common::PrintLeftField(out, cells.value(i++), column.width);
    file.endLine();
}

} // namespace

namespace CorvelModule {

void RunDXCCCreditReport() {
    ReportFile& file = TheReportFile();
    try {
        dao::Recordset& display = DXCCCreditDisplay();
        if (!display.isOpen() || display.recordCount() == 0) {
            platform::Dialogs::current().msgBox(QStringLiteral("The DXCC Credit Display is empty"),
                                                platform::vbOKOnly, GetProgramName());
            return;
        }
        const double now = UTC::CurrentTime();
        const QString callsign = Options::MyCallsign();
        const QString pathname = DefaultReportPathname(callsign, QStringLiteral("DXCC Credits"), now,
                                                       QStringLiteral(".txt"));
        if (!OpenReportFileForOutput(pathname)) {
            Common::ReportError(platform::err::PathFileAccessError, kReportTrace);
            return;
        }
        ReportFileCloser closer;
        file.writeLine(callsign.toUpper() + QStringLiteral(" DXCC Credits ") + ReportDateFormat(now, QString()));
        file.writeLine(QString());
        file.writeLine(QStringLiteral("Log file:           ") + Options::LogPathname());
        file.writeLine(QString());
        file.writeLine(QStringLiteral("DXCC Account:       ") + Options::DXCCAccount());
        file.writeLine(QString());
        file.writeLine(QStringLiteral("DXCC Credit Filter: ") + GetDXCCCreditFilter());
        file.writeLine(QString());
        file.writeLine(QString());
        QStringList heads;
        for (const CreditColumn& column : kCreditColumns)
            heads << QString::fromLatin1(column.head);
        writeCells(file, heads);
        file.writeLine(QString());

        // The display's own rows: the window's current credit follows.
        display.moveFirst();
        while (!display.eof()) {
            writeCells(file, creditCells(display));
            platform::forms::doEvents();
            display.moveNext();
        }
        display.moveLast();
        file.close();
        Common::RunShellExecute(QStringLiteral("Open"), pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, kReportTrace);
    }
}

} // namespace CorvelModule
