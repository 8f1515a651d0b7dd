#pragma once

#include "platform/dao/Database.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// The DXCC tab's Report button: the entities its filtered grid shows, as a
// numbered list of DXCC prefix and entity name, in prefix order or in
// entity-name order.
namespace CorvelModule {

// A listed entity: its DXCC prefix and entity name ("" when unknown).
using ProgressTableEntity = std::pair<QString, QString>;

// The captions of the ticked DXCC status boxes 0-4 (of their captions in
// index order) joined by " or "; "" when none is ticked.
QString ProgressStatusText(const std::vector<bool>& ticked, const QStringList& captions);

// The entity-name order's work database, made anew at the pathname with its
// one table EntityProgressTable of two Memo fields, Name and Prefix; an unset
// database and the engine's reason in notMade when it cannot be made.
dao::Database MakeEntityWorkStore(const QString& pathname, QString& notMade);
// Orders the entities by name through the work database: each added to its
// table in turn, then read back sorted by Name, case-blind; equal names (and
// so the unknown, empty ones, which come first) keep their order.
void SortByEntityName(dao::Database& work, std::vector<ProgressTableEntity>& entities);

// The report: the callsign and date, the filter's band, mode and statuses,
// and one numbered line per entity.
QStringList ProgressTableLines(const QString& callsign, double now, const QString& band, const QString& mode,
                               const QString& statuses, const std::vector<ProgressTableEntity>& entities);

// Writes the list in prefix order (as the grid shows it) and opens it.
void GenerateEntitySortedProgressTableReport();
// Writes the list in entity-name order and opens it.
void GenerateProgressTableReport();

} // namespace CorvelModule
