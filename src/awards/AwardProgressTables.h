#pragma once

#include "platform/dao/Database.h"

// The progress tables of the WAZ award and the CQ DX Marathon that a new log
// gets while their realtime progress is on.
namespace WAZModule {

// Creates WAZProgress in the database (replacing an existing one) with its
// index ZONE, and one row per CQ zone 1-40 while WAZ realtime progress is on.
// Errors are reported, not passed on.
void CreateWAZProgressTable(dao::Database& db);

} // namespace WAZModule

namespace MarathonModule {

// Creates MarathonProgress in the database (replacing an existing one) and,
// while Marathon realtime progress is on, seeds it with one row per valid
// DXCC entity of the DXCC progress recordset and one row per CQ zone.
// Errors are reported, not passed on.
void CreateMarathonProgressTable(dao::Database& db);

} // namespace MarathonModule
