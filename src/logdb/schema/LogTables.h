#pragma once

#include "logdb/schema/FieldDefinitions.h"
#include "platform/dao/Database.h"

#include <QString>
#include <array>
#include <vector>

// The myQTH table QTHs and the per-log settings table Settings, their
// definition tables, and the fixed lists of US state and continent
// abbreviations.
namespace CorvelModule {

inline constexpr int kQTHFieldCount = 29;
inline constexpr int kSettingsFieldCount = 2;
// The positions of a myQTH's latitude and longitude in QTHs.
inline constexpr int kQTHLatitudeIndex = 6;
inline constexpr int kQTHLongitudeIndex = 7;

std::array<FieldDefinition, kQTHFieldCount>& QTHTableDefinitions();
std::array<FieldDefinition, kSettingsFieldCount>& SettingsTableDefinitions();

// Entries 1-50 (AK to WY, no DC) and 1-6 (AF AS EU NA OC SA); "" outside them.
QString StateAbbreviation(int index);
QString ContinentAbbreviation(int index);
inline constexpr int kStateCount = 50;
inline constexpr int kContinentCount = 6;

// Definition builders, run once at start-up.
void InitializeQTHTableDefinitions();
void InitializeSettingsTableDefinitions();
void InitializeStateAbbrevArray();
void InitializeContAbbrevArray();

// Create the table in the given open database; failures are reported and
// leave no partial table.
void CreateQTHTable(dao::Database& db);
void CreateSettingsTable(dao::Database& db);

// On the module's open log database: true when the table is present or has
// been created; false (after a message box) when it cannot be opened.
bool CreateQTHTableIfMissing();
bool CreateSettingsTableIfMissing();

// The engine field for a definition entry: Text with its width, Text and
// Memo allowing the empty text, every field updatable (32).
dao::FieldInfo MakeField(const FieldDefinition& d);
// Creates a table from a definition table, with the given indexes,
// appending it in one piece.
void CreateTableFromDefinitions(dao::Database& db, const QString& table, const std::vector<FieldDefinition>& defs,
                                const std::vector<dao::IndexInfo>& indexes = {});

// "Cannot open <what> in log <log>\r\n\r\n due to \r\n\r\n<description>" in a box titled "Varnoke Log Update".
void ShowTableOpenFailure(const QString& what, const QString& logName, const QString& description,
                          const QString& title = QStringLiteral("Varnoke Log Update"));

} // namespace CorvelModule
