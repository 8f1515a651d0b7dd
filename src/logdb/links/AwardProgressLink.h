#pragma once

#include "common/Link.h"
#include "logdb/schema/AwardTables.h"
#include "platform/dao/Database.h"

#include <QString>

// What the log's opening and closing ask of the award tracking beyond the
// award tables (logdb/schema/AwardTables.h) and the session's signals (the award
// displays bound, the status filters restored, the mode filter refilled:
// logdb/logfile/LogSession.h): the recordsets of the DXCC credits window. The award
// tracking installs its own; until then the neutral bodies open nothing.
class AwardProgressLink {
public:
    virtual ~AwardProgressLink() = default;

    // The awards in the award tracking's order.
    using Award = AwardTables::Award;
    using enum AwardTables::Award;
    static constexpr int kAwardCount = AwardTables::kAwardCount;

    // Opens the log's DXCCCredit table for the DXCC credits window, and
    // closes it again.
    virtual void InitializeDXCCCredit(const QString& pathname) { (void)pathname; }
    virtual void CloseDXCCCreditRecordset() {}
    // Adds the rows of a new MarathonProgress table in the database: the
    // tracked year's countries (which the award tracking knows with its
    // CQ-WAE regions) and the 40 zones. The neutral body adds none.
    virtual void SeedMarathonProgress(dao::Database& db) { (void)db; }
};
