#pragma once

#include "reports/awardreports/AwardReportRunner.h"

#include <functional>
#include <optional>
#include <vector>

namespace CorvelModule {
class SubdivisionNames;
}

// What the subdivision award reports share on the award report frame: rows
// made from the QSOs (no code list), an entity set, an optional date window,
// the entity and prefix kept per row, a progress and a submission form, and
// name columns filled by lookups in the subdivision tables.
namespace national {

struct NameColumn {
    QString heading;
    int width = 0;
    // The column's text for a row; the names are read once per run.
    std::function<QString(CorvelModule::SubdivisionNames&, const awardreports::AwardRow&)> lookup;
};

struct SubdivisionReport {
    QString title; // the form's report title
    QString traceName, storeName;
    QStringList entities; // the DXCCID texts that count
    bool submission = false;
    bool lotwCounts = false, eqslCounts = false;
    bool skipMobile = false; // maritime and aeronautical calls left out
    std::optional<awardreports::ReportDescriptor::DateWindow> dates;
    // A further exclusion by call (as stored).
    std::function<bool(const QString& call)> excluded;
    // The QSO's code, normalised; nullopt skips the QSO.
    std::function<std::optional<QString>(const dao::Recordset&)> code;
    QString workedLabel, confirmedLabel;
    int codeWidth = 16;
    bool lineAfterHeadings = true;
    std::vector<NameColumn> names; // progress form only
};

void RunSubdivisionReport(const SubdivisionReport& report, QString& pathname);

// The date window from a first day (included) to 4000-01-01 (excluded); an
// unreadable begin counts as the given day.
awardreports::ReportDescriptor::DateWindow DatesFrom(int year, int month, int day, int unreadableYear = 4000);

// The code item upper-cased, accepted when not empty (not trimmed).
std::optional<QString> UpperCode(const dao::Recordset& qso, int item);
// The same, accepted when not empty after trimming, kept untrimmed.
std::optional<QString> UpperCodeNotBlank(const dao::Recordset& qso, int item);

// The row's entity as a number (0 when blank).
int RowEntity(const awardreports::AwardRow& row);

} // namespace national
