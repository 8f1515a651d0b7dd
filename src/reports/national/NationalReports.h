#pragma once

#include <QString>

// The subdivision award reports: provinces, districts, counties and
// prefectures of one country, each on the award report frame
// (AwardReportRunner) through SubdivisionReport. Each takes the pathname by
// reference, empty for an interactive run (the default pathname is stored
// back into it); the two-form reports take the form first.
namespace CorvelModule {

// Worked All Belgian Provinces (entity 209), cards only.
void GenerateWABPReport(bool submissionForm, QString& pathname);
// Worked All Russian Districts (entities 15, 54, 61, 126, 151; CNTY of five
// characters), cards and LoTW.
void GenerateRDAReport(bool submissionForm, QString& pathname);
// Korean District Award (entity 137, no HL9 calls), cards only.
void GenerateKDNReport(bool submissionForm, QString& pathname);
// Worked All Hungarian Counties (entity 239), cards only, with the MARZ code.
void GenerateWAHUCReport(QString& pathname);
// Worked All Italian Provinces (entities 248 and 225), cards and LoTW.
void GenerateWAIPReport(QString& pathname);
// Worked All Japanese Prefectures (entities 339, 177, 192), cards, LoTW and
// eQSL.
void GenerateWAJAReport(QString& pathname);

// The Japanese area reports (entities 339, 177, 192; CNTY), cards, LoTW and
// eQSL, with the areas deleted at a QSO's date counted apart: Japan Century
// Cities, Japan Century Guns and All Japan (cities, guns and ku).
void GenerateJCCReport(QString& pathname);
void GenerateJCGReport(QString& pathname);
void GenerateAJAReport(QString& pathname);
// Worked All Britain (the British entities' region codes), Holyland (entity
// 336's regions from 1992 on) and Worked All French Departments (entities 227
// and 214, State), cards only.
void GenerateWABReport(QString& pathname);
void GenerateHolylandReport(QString& pathname);
void GenerateDDFMReport(QString& pathname);
// Worked All YASME Operations: the QSOs made with an operation of the YASME
// database (by call and period), cards, LoTW and eQSL.
void GenerateYASMEReport(QString& pathname);

// The MARZ code of a Hungarian county code: nine codes differ (exact,
// case-sensitive, applied once); every other text comes back unchanged.
QString MarzCode(const QString& countyCode);

} // namespace CorvelModule
