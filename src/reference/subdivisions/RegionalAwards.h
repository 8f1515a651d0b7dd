#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The regional awards whose reference is logged with each QSO: the DARC DOK
// of entities 230 and 81 (item APP_Varnoke_DOK), the CQ and DARC WAE regions
// of 206, 279, 248, 259, 390 and 296 and the Holyland regions of 336 (item
// APP_Varnoke_REGION). Their references come from the list files
// "Award<DXCCID>.txt" of the program's Databases folder: one "code,name" a
// line, split at the first comma. Each
// entity's code and name lists live in both regional award selector windows
// (a copy each), every entry carrying as item data the position of its
// partner in the other list.
namespace RegionalAwardModule {

// The award of an entity: "DARC DOK", "CQ, DARC WAE Region",
// "Holyland Region", or "" for an entity without one.
QString AwardName(qint16 dxccId);
// Which QSO item an entity's award is logged in.
bool IsDOKEntity(qint16 dxccId);    // 81, 230: the DOK item
bool IsRegionEntity(qint16 dxccId); // the seven region entities: the region item
bool HasRegionalAward(qint16 dxccId);

// The list file of an entity (it need not exist).
QString AwardListPathname(qint16 dxccId);

// Loads one entity's lists from its file into both windows' copies. False,
// with nothing changed, when the file is missing; False after a read error
// (reported), the lists keeping what was added so far.
bool LoadAwardCombos(qint16 dxccId);
// Load 230 then 81, and the seven region entities in table order. Every
// entity is attempted and the files that are missing are added to missing
// (when given). True only when every list of the group loaded (both DOK
// lists, all seven region lists); the lists that did load are kept.
bool InitializeDOK(QStringList* missing = nullptr);
bool InitializeCQWAE(QStringList* missing = nullptr);
// Whether the entity's list was loaded in this run (its "?" buttons may
// offer it).
bool AwardListLoaded(qint16 dxccId);

// Write a picked code into the main window's current QSO (its DOK or region
// item, marked modified; nothing while the QSO is locked behind its Edit button)
// or into the Capture window's DOK or region box. Nothing for an entity
// without a regional award.
void UpdateMainWindow(qint16 dxccId, const QString& code);
void UpdateCaptureWindow(qint16 dxccId, const QString& code);

} // namespace RegionalAwardModule
