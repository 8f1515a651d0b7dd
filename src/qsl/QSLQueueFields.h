#pragma once

#include "logdb/FieldDefinitions.h"
#include "platform/dao/Database.h"

#include <QString>

// The QSL queue table PrintQueue: its 87 fields, numbered 0-86, with each
// one's name, text width and type, and the power text a queue entry holds.
namespace DXQSLModule {

inline constexpr int kQSLQueueFieldCount = 87;

// Fills the field table (once at start-up; the accessors fill it when needed).
void InitializeQueueDefinitions();
// Field i's definition; an empty definition outside 0-86.
CorvelModule::FieldDefinition QSLQueueField(int index);
// Creates table PrintQueue with all 87 fields in the database.
void CreateQueueTable(dao::Database& db);

// The transmit power for the queue's TX_POWER (at most 4 characters): the
// power with trailing decimal zeros removed (a number without decimals as a
// whole number); a longer text loses its leading zeros and is cut to 4.
QString QSLPower(const QString& power);

} // namespace DXQSLModule
