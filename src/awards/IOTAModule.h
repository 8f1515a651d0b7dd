#pragma once

#include <QString>

// The IOTA award's side of its tab: the frame caption's filter description
// and the report. Columns are IOTAProgress field indexes (0 GROUP, 1 MIXED,
// 2 RSGB, 3 NAME, 4 HF, 5 VHF).
namespace IOTAModule {

QString GetIOTAFilterDescription();
void ResetIOTAFilterDescription();
void GenerateIOTAProgressTableReport();
// The IOTA report of a kind (0 progress; in add-unconfirmed mode as
// WASModule's); not written yet: it does nothing.
void GenerateIotaReport(int kind, const QString& pathname);

} // namespace IOTAModule
