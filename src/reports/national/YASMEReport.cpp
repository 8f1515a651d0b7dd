/*
 * Builds a progress report of the QSOs made with operations listed in the YASME database, by
 * filling a report descriptor with callbacks and handing it to the shared award runner. One
 * YASMEOperations object is shared by several of those callbacks: it loads the database, narrows
 * the QSOs by call, decides on each by date and supplies the last-update text that heads the
 * report. The load has to come before the other uses, because they read the tables it fills. The
 * object also remembers the last call it searched for, so its answers rely on operations that stay
 * unchanged after the load.
 */
#include "reports/national/NationalReports.h"

#include "awards/window/AwardCellFilters.h"
#include "awards/QSLConfirmationLetters.h"
#include "common/Link.h"
#include "common/TextHelpers.h"
#include "logdb/links/NotificationLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Collation.h"
#include "platform/dao/Database.h"
#include "platform/ui/Dialogs.h"
#include "reference/YASMEDatabase.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/AwardReportRunner.h"

#include <QDate>
#include <QFileInfo>
#include <QMultiHash>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace CorvelModule {

namespace {

using awardreports::AwardRow;
using awardreports::AwardRun;
using awardreports::AwardStatus;

// One operation of the YASME database: its call and its days, the end day
// included. A bound that is not a date keeps its text.
struct Operation {
    // The texts are kept as read so that a bad date can be quoted in the message to the user.
    QString call, startText, endText;
    // Day numbers at midnight. An empty bound is not missing here: it gets a far-off default, and
    // nullopt stands for a text that is not a date.
    std::optional<double> start, end;
};

// The YASME database as one run reads it, once: its last update and its
// operations by call (case folded), in the table's order.
class YASMEOperations {
public:
    // Reads the database read-only; an absent or unreadable one is told once
    // and leaves no operations.
    void load() {
        const QString path = GetYASMEDatabasePathname();
        // Tested before opening so that the message can name the folder the database belongs in; a
        // folder of the same name fails the test too.
        if (!QFileInfo(path).isFile()) {
            tell(QStringLiteral("The YASME database ") + path +
                 QStringLiteral(" is missing: the report lists no operations. YASME.mdb goes in the folder ") +
                 QFileInfo(path).absolutePath());
            return;
        }
        try {
            dao::Database db = dao::Engine::instance().openDatabase(path, dao::Access::ReadOnly);
            if (db.hasTable(QStringLiteral("Settings"))) {
                dao::Recordset settings = db.openRecordset(QStringLiteral("Settings"));
                // Looks at the first row alone. With another Name there, or with no row, the last
                // update stays empty and the report's first line ends after its caption.
                if (!settings.eof() && settings.value(QStringLiteral("Name")).toString() == QLatin1String("LastUpdate")) {
                    const dao::Value value = settings.value(QStringLiteral("Value"));
                    lastUpdate_ = value.isNull() ? QString() : value.toString();
                }
                settings.close();
            }
            if (!db.hasTable(QStringLiteral("Callsigns"))) {
                tell(QStringLiteral("The YASME database ") + path +
                     QStringLiteral(" has no Callsigns table: the report lists no operations"));
            } else {
                // Taken once, in UTC, before the loop, so that operations marked PRESENT share one
                // day even when the load runs past midnight.
                const QString today = platform::Clock::current().nowUtc().date().toString(Qt::ISODate);
                dao::Recordset rows = db.openRecordset(QStringLiteral("Callsigns"));
                for (; !rows.eof(); rows.moveNext()) {
                    Operation op;
                    op.call = rows.value(QStringLiteral("Callsign")).toString();
                    op.startText = text(rows.value(QStringLiteral("StartDate")));
                    op.endText = text(rows.value(QStringLiteral("EndDate")));
                    // An empty start becomes 1900-01-01 and an empty end 4001-01-01, so an open
                    // bound excludes no ordinary QSO. PRESENT means today in either column.
                    op.start = day(op.startText, QStringLiteral("1900-01-01"), today);
                    op.end = day(op.endText, QStringLiteral("4001-01-01"), today);
                    operations_.push_back(std::move(op));
                }
                rows.close();
                // Inserted last first, so that values() gives the table's order.
                for (int i = static_cast<int>(operations_.size()) - 1; i >= 0; --i)
                    byCall_.insert(dao::foldText(operations_[static_cast<size_t>(i)].call), i);
            }
            db.close();
        } catch (const std::exception& e) {
            tell(QStringLiteral("The YASME database ") + path + QStringLiteral(" cannot be read (") +
                 QString::fromUtf8(e.what()) + QStringLiteral("): the report lists no operations"));
            // Rows read before the failure are dropped with their index, so the report does not
            // rest on part of the table and no index points past the vector.
            operations_.clear();
            byCall_.clear();
        }
    }

    // Whether the QSO's call was an operation at its begin: the call's rows
    // in the table's order; a row whose start (or, once the QSO is not
    // before the start, end) is not a date is told for the QSO and ends the
    // search unmatched.
    bool matches(const QString& call, double begin) {
        // The walk comes in call order: a call's rows are found once for
        // its run of QSOs.
        if (!lastCall_ || call != *lastCall_) {
            // The optional tells "no search yet" from an empty call, so a first QSO without a call
            // still gets its lookup.
            lastCall_ = call;
            lastRows_.clear();
            const QString folded = dao::foldText(call);
            // Equal keys lie next to each other in the hash, the latest inserted first, so the
            // walk can stop at the first other key.
            for (auto it = byCall_.constFind(folded); it != byCall_.constEnd() && it.key() == folded; ++it)
                lastRows_.push_back(*it);
        }
        // The first row that covers the QSO decides. Rows that ended earlier or start later are
        // passed over, so a call may have several operations.
        for (const int i : lastRows_) {
            Operation& op = operations_[static_cast<size_t>(i)];
            if (!op.start) {
                badDate("start", call, op.startText);
                return false;
            }
            if (begin < *op.start)
                continue;
            if (!op.end) {
                badDate("end", call, op.endText);
                return false;
            }
            // The end is midnight at the start of the last day, so one day is added to include it.
            // With an end of 2001-03-07 (36957), a QSO at 36957.99 matches and one at 36958.0 does
            // not.
            if (begin < *op.end + 1)
                return true;
        }
        return false;
    }

    const QString& lastUpdate() const { return lastUpdate_; }

    // The QSOs that can match, as conditions on their call (the collation's
    // equality is that of the folds), a few hundred calls each, in the
    // collation's order: none, for every QSO, when there is no operation or
    // one has no call.
    QStringList callFilters() const {
        // Keeps a single condition from growing with the table: 1200 calls give three filters, of
        // 500, 500 and 200 calls.
        constexpr qsizetype kCallsPerFilter = 500;
        QStringList calls = byCall_.uniqueKeys();
        // A null QString compares equal to an empty one, so this finds an empty call as well. Such
        // a row can match QSOs without a call, which a list of calls might miss.
        if (calls.isEmpty() || calls.contains(QString()))
            return {};
        // The hash gives its keys in no set order. Sorting by the collation makes the filters
        // follow one another as separate ranges of calls.
        std::sort(calls.begin(), calls.end(),
                  [](const QString& a, const QString& b) { return dao::compareText(a, b) < 0; });
        QStringList filters;
        for (qsizetype from = 0; from < calls.size(); from += kCallsPerFilter) {
            QStringList quoted;
            for (const QString& call : calls.mid(from, kCallsPerFilter))
                quoted << AwardCellFilters::Quoted(call);
            filters << CorvelModule::QSOFieldName(Item::Call) + QStringLiteral(" In (") + quoted.join(QLatin1Char(',')) +
                           QLatin1Char(')');
        }
        return filters;
    }

private:
    // Null and empty become the same text here, so day() has one case for a bound that is not
    // given.
    static QString text(const dao::Value& value) { return value.isNull() ? QString() : value.toString(); }

    // Turns a bound into a day number: the default for an empty text, today for PRESENT in either
    // letter case, otherwise the text itself. An impossible day such as 2001-02-30 gives nullopt.
    static std::optional<double> day(const QString& text, const QString& empty, const QString& today) {
        const QString iso = text.isEmpty()                                    ? empty
                            : text.toUpper() == QLatin1String("PRESENT") ? today
                                                                              : text;
        const QDate date = QDate::fromString(iso, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            return std::nullopt;
        return platform::ole::fromParts(date.year(), date.month(), date.day());
    }

    // A date of the QSO's operation that is not a date, told for each QSO
    // whose search reaches it.
    static void badDate(const char* which, const QString& call, const QString& text) {
        // Shows a message box, unlike tell(), because the trouble belongs to one operation and
        // quotes its call and text.
        platform::Dialogs::current().msgBox(QStringLiteral("invalid ") + QLatin1String(which) +
                                                QStringLiteral(" date in YASME database for ") + call +
                                                QStringLiteral(" : ") + text,
                                            platform::vbOKOnly, QStringLiteral("Generate YASME Progress Report"));
    }

    // For troubles of the whole database, met while loading; the run goes on afterwards with no
    // operations.
    static void tell(const QString& message) {
        Link<NotificationLink>::current().NotifyUser(GetProgramName(), message);
    }

    // As stored in the Settings table, without checking that it is a date.
    QString lastUpdate_;
    // In the table's order. byCall_ and lastRows_ hold positions in it, so it must not be
    // reordered or shortened once they are filled.
    std::vector<Operation> operations_;
    // Folded call to position in operations_; a call with several operations has several entries.
    QMultiHash<QString, int> byCall_;
    // The call of the latest search, as given and not folded; lastRows_ belongs to it and both
    // change together.
    std::optional<QString> lastCall_;
    std::vector<int> lastRows_;
};

// Writes the counts, the column headings and then one numbered line for each row of the run's
// table.
void writeBody(AwardRun& run, const YASMEOperations& operations) {
    ReportFile& file = *run.file;
    file.writeLine(QStringLiteral("YASME Database:                       ") + operations.lastUpdate());
    file.writeLine(QStringLiteral("YASME Operations worked or confirmed: ") + QString::number(run.table.workedCount()));
    file.writeLine(QStringLiteral("YASME Operations confirmed:           ") + QString::number(run.table.confirmedCount()));
    file.writeLine(QString());
    file.writeLine(QString());
    // The fields go straight to the file's own stream, so each row needs endLine() to finish it.
    QTextStream& out = file.stream();
    Common::PrintLeftField(out, QStringLiteral("#"), 8);
    Common::PrintLeftField(out, QStringLiteral("Callsign"), 16);
    Common::PrintLeftField(out, QStringLiteral("Date & Time"), 20);
    // The rows below print the number, LotW and eQSL themselves and leave the columns between to
    // PrintQSOColumns, so these headings and widths have to agree with what it prints.
    for (const char* heading : {"Band", "Mode", "Card", "LotW", "eQSL"})
        Common::PrintLeftField(out, QLatin1String(heading), 8);
    file.endLine();
    int number = 0;
    for (const AwardRow& row : run.table.rows()) {
        Common::PrintLeftField(out, QString::number(++number), 8);
        awardreports::PrintQSOColumns(out, row);
        Common::PrintLeftField(out, row.lotw, 8);
        Common::PrintLeftField(out, row.eqsl, 8);
        file.endLine();
        run.yield();
    }
}

} // namespace

void GenerateYASMEReport(QString& pathname) {
    awardreports::ReportDescriptor r;
    r.reportName = QStringLiteral("Worked All YASME Operations");
    r.traceName = QStringLiteral("CorvelModule.GenerateYASMEReport");
    r.progressCaption = QStringLiteral("Generating YASME Progress Report (");
    r.progressToolTip = QStringLiteral("Progress of ") + r.reportName + QStringLiteral(" Report generation");
    r.storeName = QStringLiteral("YASMEProgress.mdb");
    r.createFailureText = QStringLiteral("Unable to create a YASMEProgressReport database in ");
    r.staleStoreText = QStringLiteral("unable to delete existing YASMEProgressReport database");
    r.staleStoreTitle = QStringLiteral("Generate YASME Progress Report");
    // Sorting by call brings the QSOs of one call together, which is what makes the remembered
    // lookup in matches() pay.
    r.sourceSort = QSOFieldName(Item::Call);
    r.skipMobile = false;
    r.addUnlistedCodes = true;
    // The callbacks copy the pointer, not the object, so what the first one loads is what the
    // others see.
    auto operations = std::make_shared<YASMEOperations>();
    // Supplies no codes of its own: it loads the operations and returns true even when the
    // database could not be read, so the report is still produced. Rows get their content from the
    // unlisted callback.
    r.codeList = [operations](AwardRun&, QString&) {
        operations->load();
        return true;
    };
    r.listFilter = [operations](const AwardRun&) { return operations->callFilters(); };
    r.selector = [operations](const dao::Recordset& qso) {
        return operations->matches(GetQSOField(qso, Item::Call), qso.value(QSOFieldName(Item::QSO_Begin)).toDouble());
    };
    // The code is the call alone, so two operations that used the same call share one code.
    r.code = [](const dao::Recordset& qso) -> std::optional<QString> { return GetQSOField(qso, Item::Call); };
    r.status = [](const AwardRun&, const dao::Recordset& qso) -> std::optional<AwardStatus> {
        return awardreports::FrameStatus(qso, true, true, GetQSOField(qso, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper(),
                                         eQSLStatus(qso));
    };
    r.details = [](const AwardRun&, AwardRow& row, const dao::Recordset& qso, AwardStatus) {
        awardreports::FrameDetails(row, qso, eQSLStatus(qso));
    };
    // Makes a row for a call from the QSO itself, since there is no list of codes to take the
    // entity and prefix from.
    r.unlisted = [](const QString& key, const dao::Recordset& qso) {
        AwardRow row;
        row.code = key;
        row.dxccid = GetQSOField(qso, Item::DXCCID);
        row.prefix = GetQSOField(qso, Item::DXCCPrefix).toUpper();
        return row;
    };
    r.body = [operations](AwardRun& run) { writeBody(run, *operations); };
    QStringList fields = awardreports::FrameReadFields();
    // The unlisted callback reads the prefix, so it is added to the fields fetched for a QSO.
    fields << QSOFieldName(Item::DXCCPrefix);
    r.readFields = fields;
    awardreports::RunAwardReport(r, pathname);
}

} // namespace CorvelModule
