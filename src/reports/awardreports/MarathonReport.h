#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// The CQ DX Marathon report of one year: the countries (DXCC entities and
// CQ-WAE regions) and CQ zones claimed by that year's QSOs of the Log Page
// Display, overall, per band and per mode, with their risk; in its
// submission form also the XML entry the operator sends to the award.
namespace MarathonModule {

// One row of "Marathon Driver.csv": the countries in report order.
struct DriverRow {
    qint16 code = 0;
    QString prefix;
    QString name;
};
// Reads the driver file: three items a row (code, prefix, name; an item in
// double quotes may hold commas), at most 1,001 rows, the code a number in
// 0-1000. A missing file or a bad row is told to the operator under "CQ DX
// Marathon Progress Report"; false then.
bool ReadMarathonDriver(const QString& pathname, std::vector<DriverRow>& rows);
// The driver file of the program: Databases/Marathon Driver.csv.
QString MarathonDriverPathname();

// "PHONE" for AM, FM, SSB and DIGVOICE (any case); the mode otherwise.
QString MarathonPhone(const QString& mode);
// "H", "L", "N" for "H", "L" and "" (exact); "" for anything else.
QString RiskCharacter(const QString& risk);

// The report run: the year, the submission form or the progress form,
// started from the award tracking window or not (its band, mode and status
// selectors then choose), the key mask of the click (1 Shift, 4 Alt: the
// callsigns are verified with the callbook), and the report's pathname (""
// for the default one, which is handed back). The XML entry of a submission
// has the report's base name and ".xml".
void GenerateMarathonReport(int year, bool submission, bool awardWindow, int verifyShift, QString& reportFilename);

// The pause after each callbook lookup of the verification when the
// callbook is reached through the QSL-route sibling (4,000 ms; tests set 0).
void SetVerifyPauseMs(int ms);

} // namespace MarathonModule
