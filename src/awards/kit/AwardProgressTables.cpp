/*
 * Generates the create operations of five award modules from one macro, each handing its own table
 * definition to the shared AwardTables::CreateProgressTable.
 */
#include "awards/kit/AwardProgressTables.h"

#include "logdb/schema/AwardTables.h"

#define AWARD_CREATE_TABLE(X)                                                                                          \
    void X##Module::Create##X##ProgressTable(dao::Database& db) { AwardTables::CreateProgressTable(AwardTables::X, db); }
AWARD_CREATE_TABLE(WAZ)
AWARD_CREATE_TABLE(Marathon)
AWARD_CREATE_TABLE(VUCC)
AWARD_CREATE_TABLE(WAS)
AWARD_CREATE_TABLE(WPX)
#undef AWARD_CREATE_TABLE
