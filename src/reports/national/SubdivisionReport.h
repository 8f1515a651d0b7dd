#pragma once

#include "reports/awardreports/AwardReportRunner.h"

#include <functional>
#include <memory>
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
    // The column comes before the code's (else after it).
    bool beforeCode = false;
};

struct SubdivisionReport {
    QString title; // the form's report title
    QString traceName, storeName;
    // The title of the box that tells a file left at the store's pathname
    // that cannot be deleted (see ReportDescriptor::staleStoreText); none:
    // the generator's title, the report title and " Report Generator".
    QString staleStoreTitle;
    // The progress caption before the QSO count (default "Generating " +
    // title + " Report (").
    QString progressCaption;
    // A line after the header's first two.
    QString headerLine;
    QStringList entities; // the DXCCID texts that count
    bool submission = false;
    bool lotwCounts = false, eqslCounts = false;
    bool skipMobile = false; // maritime and aeronautical calls left out
    std::optional<awardreports::ReportDescriptor::DateWindow> dates;
    // A further exclusion by call (as stored).
    std::function<bool(const QString& call)> excluded;
    // The QSO's code, normalised; nullopt skips the QSO.
    std::function<std::optional<QString>(const dao::Recordset&)> code;
    // The row's code for a key that holds more than the code (default: the
    // key itself), and the text the listing sorts on (default: the code).
    std::function<QString(const QString& key)> rowCode;
    std::function<QString(const awardreports::AwardRow&)> sortText;
    // Whether the QSO is invalid for its code (see ReportDescriptor); when
    // set, the body counts valid rows worked or confirmed, valid rows
    // confirmed and invalid rows (every row, whatever its letter), and lists
    // an "Invalid" column.
    std::function<bool(awardreports::AwardRun&, const dao::Recordset&, const QString& code)> invalid;
    QString workedLabel, confirmedLabel, invalidLabel;
    QString codeHeading = QStringLiteral("Code");
    int codeWidth = 16;
    bool lineAfterHeadings = true;
    std::vector<NameColumn> names; // progress form only
    // A name table missing from its subdivision database, or oblast numbers
    // missing from one, is told once per run (else the names stay empty
    // without a word).
    bool tellMissingTables = false;
    // The member's statement number, told by the error path (see
    // ReportDescriptor::state); the listing writes 83 (the sorted rows), 86
    // (a row's code), 97 (its QSO's columns) and 98 (the next row).
    std::shared_ptr<int> state;
};

void RunSubdivisionReport(const SubdivisionReport& report, QString& pathname);

// The date window from a first day (included) to 4000-01-01 (excluded); an
// unreadable begin counts as the given day.
awardreports::ReportDescriptor::DateWindow DatesFrom(int year, int month, int day, int unreadableYear = 4000);
// The date window from a first day (included) with no last day; an
// unreadable begin counts as 1900-01-01, so it is passed over.
awardreports::ReportDescriptor::DateWindow DatesSince(int year, int month, int day);

// The code item upper-cased, accepted when not empty (not trimmed).
std::optional<QString> UpperCode(const dao::Recordset& qso, int item);
// The same, accepted when not empty after trimming, kept untrimmed.
std::optional<QString> UpperCodeNotBlank(const dao::Recordset& qso, int item);

// The row's entity as a number (0 when blank).
int RowEntity(const awardreports::AwardRow& row);

} // namespace national
