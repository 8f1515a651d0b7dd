#pragma once

#include "common/Link.h"
#include "logdb/FieldDefinitions.h"
#include "platform/dao/Database.h"

#include <QString>
#include <vector>

// What the log's opening, closing and creation ask of the award tracking:
// the award progress tables of the log (beside the DXCC table Progress,
// which the log keeps itself), the award window's displays bound to them,
// and the DXCC credits. The award tracking installs its own; until then the
// neutral bodies know no award table and show nothing.
class AwardProgressLink {
public:
    virtual ~AwardProgressLink() = default;

    // The awards in the award tracking's order (AwardDisplays::Award).
    enum Award { DXCC = 0, WAZ, Marathon, IOTA, VUCC, WAS, WPX };
    static constexpr int kAwardCount = 7;

    // The award's table in the log ("WAZProgress", ...), the number of
    // fields of its current layout, and its name in messages ("WAZ", ...).
    virtual QString TableName(Award award) {
        (void)award;
        return QString();
    }
    virtual int CurrentFieldCount(Award award) {
        (void)award;
        return 0;
    }
    virtual QString Name(Award award) {
        (void)award;
        return QString();
    }
    // Whether the award's realtime display option is on (DXCC: always).
    virtual bool DisplayOptionOn(Award award) {
        (void)award;
        return false;
    }
    // The award's progress dynaset (for DXCC the log's DXCC progress recordset).
    virtual dao::Recordset ProgressRecordset(Award award) {
        (void)award;
        return dao::Recordset();
    }
    virtual void SetProgressRecordset(Award award, const dao::Recordset& rs) {
        (void)award;
        (void)rs;
    }
    // Creates the award's table in its current layout, replacing one there.
    virtual void CreateProgressTable(Award award, dao::Database& db) {
        (void)award;
        (void)db;
    }

    // The award window's displays of an opening log: the DXCC tab and every
    // award tab whose option is on are bound to their tables (states
    // 1016-1405 of the opening, set in state as they pass).
    virtual void BindAwardDisplays(const QString& pathname, qint16& state) {
        (void)pathname;
        (void)state;
    }
    // The status filter boxes of the award window from the registry.
    virtual void RestoreStatusFilters() {}
    // Refills the DXCC display's mode filter.
    virtual void InitializeDXCCProgressModeFilterCombo() {}

    // The DXCC credits: the definition of the log's DXCCCredit table, and
    // its recordset for the DXCC credits window.
    virtual std::vector<CorvelModule::FieldDefinition> DXCCCreditFields() { return {}; }
    virtual void InitializeDXCCCredit(const QString& pathname) { (void)pathname; }
    virtual void CloseDXCCCreditRecordset() {}
};
