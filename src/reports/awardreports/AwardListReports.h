#pragma once

#include <QString>

// The award reports that list codes on the award report frame
// (AwardReportRunner): each takes the pathname by reference, empty for an
// interactive run (the default pathname is stored back into it).
namespace CorvelModule {

// Worked All DOKs: the DOKs of German QSOs (entities 230 and 81), listed
// against Databases/Award230.txt.
void GenerateDOKReport(QString& pathname);
// Worked All WAE Countries: every country of Databases/WAE Report Driver.csv
// by band, with the WAE band points.
void GenerateWAEReport(QString& pathname);
// Worked All CQ Countries: the CQ regions and the current DXCC entities;
// Add Needed runs it in add-unconfirmed mode as "CQ DX".
void GenerateCQDXReport(QString& pathname);
// The ARRL entities, progress or submission form; scripts only.
void GenerateARRLEntitiesReport(bool progressForm, QString& pathname);
// SRR Russian oblasts, progress or submission form.
void GenerateOblastReport(bool submissionForm, QString& pathname);

// Worked All Continents: the six continents of the award, each with the QSO
// that stands for it; a QSO without a continent gets its callsign's, as of
// the QSO's date, written into the log. Add Needed runs it in
// add-unconfirmed mode as "WAC".
void GenerateWACReport(QString& pathname);
// The DXCC log progress report, the plain form, the WIA form or the QRZ DX
// World form: entities worked, confirmed and verified by mode, band and
// source, one line per entity and two summary tables.
void GenerateLogProgressReport(bool wiaForm, bool dxWorldForm, QString& pathname);
// Worked All US Counties (USA-CA): the counties of the US QSOs by state,
// the unworked ones and counts per state; a county item naming another
// state goes to "<call> County Errors.txt". Add Needed runs it in
// add-unconfirmed mode as "USA-CA".
void GenerateCountiesReport(QString& pathname);

} // namespace CorvelModule
