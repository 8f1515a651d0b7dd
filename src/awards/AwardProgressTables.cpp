/*
 * Creates the progress tables of six awards and fills in starting rows. The Create functions,
 * generated by one macro, all go through CreateAwardProgressTable, which makes the empty table and
 * then runs the seed function of the award's descriptor, if it has one and the award's display is
 * on. The seeders for WAZ, Marathon and WAS add one row per zone, entity or state. Creating and
 * seeding fail separately: an error in seeding is reported without removing the table just made.
 */
#include "awards/AwardProgressTables.h"

#include "awards/AwardKit.h"
#include "awards/AwardProgressDisplays.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/AwardTables.h"
#include "logdb/LogFile.h"
#include "logdb/LogTables.h"
#include "logdb/ProgressTableDefinitions.h"

void WAZModule::SeedWAZProgressTable(dao::Database& db) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("WAZProgress"));
    for (int zone = 1; zone <= 40; ++zone) {
        rs.addNew();
        rs.setValue(QStringLiteral("ZONE"), QString::number(zone));
        rs.setValue(QStringLiteral("BandModes"), QString(88, QLatin1Char(' ')));
        rs.update();
    }
    rs.close();
}

void MarathonModule::SeedMarathonProgressTable(dao::Database& db) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("MarathonProgress"));
    auto add = [&](const QString& code, const QString& name) {
        rs.addNew();
        rs.setValue(QStringLiteral("CODE"), code);
        rs.setValue(QStringLiteral("NAME"), name);
        rs.setValue(QStringLiteral("SORTNAME"), name);
        rs.update();
    };
    // The entities come from the DXCC progress recordset, so that must be open and filled before
    // this runs. If it is closed or empty, the table gets just its 40 zone rows.
    dao::Recordset progress = CorvelModule::GetProgressRecordset();
    if (progress.isOpen() && progress.recordCount() > 0) {
        progress.moveFirst();
        while (!progress.eof()) {
            if (progress.value(QStringLiteral("Valid")).toBool())
                add(progress.value(QStringLiteral("CountryCode")).toString(),
                    progress.value(QStringLiteral("Prefix")).toString());
            progress.moveNext();
        }
    }
    // Zone 7 gets the code Z7 but the name Zone 07. The padding makes SORTNAME, a text, sort zone
    // 7 before zone 10.
    for (int zone = 1; zone <= 40; ++zone)
        add(QStringLiteral("Z") + QString::number(zone),
            QStringLiteral("Zone ") + QString::number(zone).rightJustified(2, QLatin1Char('0')));
    rs.close();
}

void WASModule::SeedWASProgressTable(dao::Database& db) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("WASProgress"));
    // States are numbered from 1, so kStateCount itself is still a valid number.
    for (int i = 1; i <= CorvelModule::kStateCount; ++i) {
        rs.addNew();
        rs.setValue(QStringLiteral("STATE"), CorvelModule::StateAbbreviation(i));
        rs.update();
    }
    rs.close();
}

void CreateAwardProgressTable(AwardDisplays::Award award, dao::Database& db) {
    const AwardKit::Descriptor& d = AwardKit::descriptor(award);
    const QString trace = d.module + QStringLiteral(".Create") + d.name + QStringLiteral("ProgressTable");
    try {
        AwardTables::CreateEmptyTable(award, db);
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
        // Without a table there is nothing to seed.
        return;
    }
    if (!d.seed || !AwardKit::displayOn(d))
        return;
    try {
        d.seed(db);
    } catch (const std::exception& e) {
        Common::ReportError(e, trace + QStringLiteral(", seeding"));
    }
}

// For WAZ this defines WAZModule::CreateWAZProgressTable, which passes AwardDisplays::WAZ.
// Namespace, function and enumerator must therefore share one spelling.
#define AWARD_CREATE_TABLE(X)                                                                                          \
    void X##Module::Create##X##ProgressTable(dao::Database& db) { CreateAwardProgressTable(AwardDisplays::X, db); }
AWARD_CREATE_TABLE(WAZ)
AWARD_CREATE_TABLE(Marathon)
AWARD_CREATE_TABLE(IOTA)
AWARD_CREATE_TABLE(VUCC)
AWARD_CREATE_TABLE(WAS)
AWARD_CREATE_TABLE(WPX)
#undef AWARD_CREATE_TABLE
