/*
 * Produces the three Japanese area reports from one function, which sets what differs by area
 * (titles, the rule that accepts a code, the wording) and then what they share, before handing the
 * description to the subdivision runner. The codes come from the QSO's CNTY item, and a code rule
 * that returns nothing rejects the QSO's code. The callbacks share their state, the deleted-area
 * notice and the gun report's statement number, through shared pointers.
 */
#include "reports/national/NationalReports.h"

#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/ui/Dialogs.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reference/subdivisions/SubdivisionNames.h"
#include "reports/national/SubdivisionReport.h"


#include <memory>

namespace CorvelModule {

namespace {

// The areas deleted at a QSO's date, from IsInvalidSecondarySubdivision
// (entity 339 whatever the QSO's entity); without a table of deleted areas
// every area is current, and the operator is told so once per run.
class DeletedAreas {
public:
    // The lookup has three outcomes: 1 means the area was deleted at that date, -1 that there is
    // no table to ask, and anything else that the area is current. Only the first makes the code
    // invalid.
    bool invalid(const QString& code, const QString& begin) {
        const qint16 found = IsInvalidSecondarySubdivision(339, code, begin);
        if (found == -1 && !told_) {
            // Set before the box is shown, so later codes pass without another message.
            told_ = true;
            platform::Dialogs::current().msgBox(
                QStringLiteral("Your Secondary Subdivision Database does not contain a table of deleted cities, "
                               "so this report assumes that all cities are current"),
                platform::vbOKOnly, GetProgramName());
        }
        return found == 1;
    }

private:
    bool told_ = false;
};

enum class JapanArea { Cities, Guns, All };

// The order matters at two points: the switch must set the wording before the labels are built
// from it, and the description must be complete before the run at the end.
void runJapanReport(JapanArea area, QString& pathname) {
    national::SubdivisionReport r;
    const char* what = "";
    // The gun report keeps a statement number for its error line.
    std::shared_ptr<int> state;
    // Does nothing on a null pointer, so the name callbacks below can call it for every area
    // although only the gun report allocates a number.
    const auto at = [](const std::shared_ptr<int>& kept, int number) {
        if (kept)
            *kept = number;
    };
    switch (area) {
    case JapanArea::Cities:
        r.title = QStringLiteral("Japan Century Cities");
        r.traceName = QStringLiteral("CorvelModule.GenerateJCCReport");
        r.staleStoreTitle = QStringLiteral("Generate JCC Report");
        r.progressCaption = QStringLiteral("Generating Japanese Century Cities Progress Report (");
        what = "Japanese Cities";
        // Four characters, or one of the six-digit codes 100101-100123 whole.
        r.code = [](const dao::Recordset& qso) -> std::optional<QString> {
            QString code = GetQSOField(qso, Item::CNTY).toUpper().trimmed();
            if (code.size() == 6) {
                // Text that isn't a number converts to 0, falls below the range and is cut as
                // well. So 100105 stays whole, 120203 becomes 1202, and a code of five characters
                // is refused by the length test that follows.
                const int number = code.toInt();
                if (number < 100101 || number > 100123)
                    code.truncate(4);
            }
            if (code.size() != 4 && code.size() != 6)
                return std::nullopt;
            return code;
        };
        break;
    case JapanArea::Guns:
        r.title = QStringLiteral("Japan Century Guns");
        r.traceName = QStringLiteral("CorvelModule.GenerateJCGReport");
        r.staleStoreTitle = QStringLiteral("Generate JCG Report");
        r.progressCaption = QStringLiteral("Generating Japanese Century Guns Progress Report (");
        what = "Japanese Guns";
        // The description and the callbacks hold the same integer, so a number set in a callback
        // is visible through r.state.
        state = std::make_shared<int>(0);
        r.state = state;
        r.code = [state, at](const dao::Recordset& qso) -> std::optional<QString> {
            // Set ahead of the step it stands for, so that if the step throws, the number kept is
            // that of the failing step.
            at(state, 54);
            const QString code = GetQSOField(qso, Item::CNTY).toUpper();
            at(state, 55);
            if (code.trimmed().size() != 5)
                return std::nullopt;
            return code;
        };
        break;
    case JapanArea::All:
        r.title = QStringLiteral("All Japan");
        r.traceName = QStringLiteral("CorvelModule.GenerateAJAReport");
        r.staleStoreTitle = QStringLiteral("Generate CQ DX Report");
        r.progressCaption = QStringLiteral("Generating All Japan Progress Report (");
        what = "Japanese Cities, Guns, and Ku";
        // Takes codes from four characters up, which admits the lengths of both cities and guns. A
        // six-character code is not shortened here as it is for the cities report.
        r.code = [](const dao::Recordset& qso) -> std::optional<QString> {
            const QString code = GetQSOField(qso, Item::CNTY).toUpper();
            if (code.trimmed().size() <= 3)
                return std::nullopt;
            return code;
        };
        break;
    }
    r.storeName = QStringLiteral("JCCJCGReport.mdb");
    r.entities = {QStringLiteral("339"), QStringLiteral("177"), QStringLiteral("192")};
    r.lotwCounts = true;
    r.eqslCounts = true;
    r.skipMobile = true;
    r.headerLine = QStringLiteral("Secondary Subdivision Database version ") + GetSecondarySubdivisionDatabaseVersion();
    // Created once per run and held by pointer, because a std::function may be copied and the
    // copies must share one told_ flag; otherwise the notice could appear again.
    auto deleted = std::make_shared<DeletedAreas>();
    r.invalid = [deleted](awardreports::AwardRun&, const dao::Recordset& qso, const QString& code) {
        return deleted->invalid(code, GetQSOField(qso, Item::QSO_Begin));
    };
    const QString name = QLatin1String(what);
    // The blanks at the ends of the three labels make them equally long whatever the name, so the
    // counts line up.
    r.workedLabel = QStringLiteral("Valid ") + name + QStringLiteral(" worked or confirmed:   ");
    r.confirmedLabel = QStringLiteral("Valid ") + name + QStringLiteral(" confirmed:             ");
    r.invalidLabel = QStringLiteral("Invalid ") + name + QStringLiteral(" worked or confirmed: ");
    r.lineAfterHeadings = false;
    r.tellMissingTables = true;
    const QString heading = area == JapanArea::Cities ? QStringLiteral("City")
                            : area == JapanArea::Guns ? QStringLiteral("Gun")
                                                      : QStringLiteral("City, Gun, Ku");
    // Both names derive from one code: for 1202 the prefecture is looked up as 12 and the area as
    // #1202, with the # put before the full code.
    r.names = {{QStringLiteral("Prefecture"), 16,
                [state, at](SubdivisionNames& names, const awardreports::AwardRow& row) {
                    at(state, 90);
                    return names.primaryName(national::RowEntity(row), row.code.left(2));
                }},
               {heading, 32, [state, at](SubdivisionNames& names, const awardreports::AwardRow& row) {
                    at(state, 91);
                    return names.secondaryName(national::RowEntity(row), QLatin1Char('#') + row.code);
                }}};
    // Must stay a named local declared before the run: it lives until the function returns,
    // whereas a temporary would be gone before the run began.
    const DeletedSecondaryScope deletedOnce;
    national::RunSubdivisionReport(r, pathname);
}

} // namespace

void GenerateJCCReport(QString& pathname) { runJapanReport(JapanArea::Cities, pathname); }
void GenerateJCGReport(QString& pathname) { runJapanReport(JapanArea::Guns, pathname); }
void GenerateAJAReport(QString& pathname) { runJapanReport(JapanArea::All, pathname); }

} // namespace CorvelModule
