#pragma once

// A small log for the repair, unlink and delete tests: QSOs with their
// indexes, DXCC progress rows of the USA (291) and Germany (230), the
// DXCCCredit table as a new log makes it, open as the credits' dynaset, and
// the modes CW, SSB and FT8.
#include "../ProgressLog.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/SiblingProgressLink.h"
#include "awards/credits/DXCCCreditRun.h"
#include "common/Options.h"
#include "logdb/schema/ProgressTables.h"
#include "reference/ModeTable.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace repairlog {

using Items = std::initializer_list<std::pair<const char*, const char*>>;

// A credit as the table holds it.
struct CreditRow {
    const char* number;
    const char* call;
    const char* country;
    const char* date;
    const char* band;
    const char* mode;
    // The snapshot of the linked QSO.
    const char* loggedCall;
    const char* loggedDate;
    const char* loggedBand;
    const char* loggedMode;
    int linkStatus = 1;
    const char* dup = "N";
};

// The spot collector's notifications, counted.
struct CountingSiblings : SiblingProgressLink {
    void StartPelvatchProgressUpdate() override { ++started; }
    void CompletePelvatchProgressUpdate() override { ++completed; }
    void PelvatchUpdateProgress(AwardDisplays::Award award, const ProgressNotice& n) override {
        if (award == AwardDisplays::DXCC)
            notices << n.call + QLatin1Char('|') + n.band + QLatin1Char('|') + n.mode;
    }
    int started = 0, completed = 0;
    QStringList notices;
};

class RepairLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::resetNeutralStore();
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/repair.mdb"), {{"291", "K"}, {"230", "DL"}});
        CorvelModule::CreateDXCCCreditTable(db);
        CorvelModule::DXCCCreditBase() = db.openRecordset(QStringLiteral("DXCCCredit"));
        CorvelModule::ResetModeTableState();
        CorvelModule::InitializeMode(QStringLiteral("CW"), true, QStringLiteral("DXCC_CW, WPX_CW"));
        CorvelModule::InitializeMode(QStringLiteral("SSB"), true, QStringLiteral("DXCC_Phone, WPX_Phone"));
        CorvelModule::InitializeMode(QStringLiteral("FT8"), false, QStringLiteral("DXCC_DIGI, WAZ_DIGITAL"));
    }
    void TearDown() override {
        CorvelModule::CloseDXCCCreditRecordset();
        testsupport::closeProgressLog();
        CorvelModule::ResetModeTableState();
        Options::resetNeutralStore();
    }

    void addQSO(Items items) { testsupport::addQSO(db, items); }
    void addCredit(const CreditRow& c) {
        dao::Recordset& rs = CorvelModule::DXCCCreditBase();
        rs.addNew();
        const std::pair<const char*, const char*> texts[] = {
            {"ARRLQSONumber", c.number}, {"Call", c.call},         {"CountryCode", c.country},
            {"Date", c.date},            {"Band", c.band},         {"Mode", c.mode},
            {"LoggedCallsign", c.loggedCall}, {"LoggedDateTime", c.loggedDate}, {"LoggedBand", c.loggedBand},
            {"LoggedMode", c.loggedMode}, {"Dup", c.dup},          {"Prefix", "K"}};
        for (const auto& [field, value] : texts)
            rs.setValue(QString::fromLatin1(field), QString::fromLatin1(value));
        rs.setValue(QStringLiteral("LinkStatus"), static_cast<qint16>(c.linkStatus));
        rs.update();
    }

    // A field of the credit with the number ("" when there is none).
    QString credit(const char* number, const char* field) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("DXCCCredit"),
                                             QStringLiteral("ARRLQSONumber = '") + QLatin1String(number) + "'");
        return rs.eof() ? QStringLiteral("<none>") : rs.value(QString::fromLatin1(field)).toString();
    }
    // An item of the QSO with the call at the begin.
    QString qso(const char* call, const char* begin, const char* field) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("Call = '") +
                                                                         QLatin1String(call) +
                                                                         QStringLiteral("' AND QSO_Begin = #") +
                                                                         QLatin1String(begin) + QLatin1Char('#'));
        return rs.eof() ? QStringLiteral("<none>") : rs.value(QString::fromLatin1(field)).toString();
    }
    int count(const char* table, const QString& filter) {
        return db.openRecordset(QString::fromLatin1(table), filter).recordCount();
    }

    testsupport::TempDir dir;
    dao::Database db;
};

} // namespace repairlog
