#pragma once

#include "awards/kit/AwardNeedCodes.h" // WAZStatusString
#include "awards/kit/AwardUpdates.h"   // the WAS and WPX band and mode columns

#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

// The columns of the award progress tables besides DXCC's (WAZProgress,
// MarathonProgress, IOTAProgress, VUCCProgress, WASProgress, WPXProgress) a
// QSO's band and mode fall in, and the readers of a row's cells by column.

namespace AwardProgress {
// A cell of the current row by its column (the table's field order) as text;
// "" when it cannot be read.
QString ProgressCell(const dao::Recordset& progress, int column);
} // namespace AwardProgress

namespace WAZModule {
QString GetWAZProgressField(const dao::Recordset& progress, int column);
} // namespace WAZModule
namespace MarathonModule {
QString GetMarathonProgressField(const dao::Recordset& progress, int column);
} // namespace MarathonModule
namespace IOTAModule {
QString GetIOTAProgressField(const dao::Recordset& progress, int column);
} // namespace IOTAModule
namespace VUCCModule {
QString GetVUCCProgressField(const dao::Recordset& progress, int column);
} // namespace VUCCModule
namespace WASModule {
QString GetWASProgressField(const dao::Recordset& progress, int column);
} // namespace WASModule
namespace WPXModule {
QString GetWPXProgressField(const dao::Recordset& progress, int column);
} // namespace WPXModule

namespace WAZProgressTableDefinitions {
// "SSB", "CW", "RTTY", "AM", "SSTV", "Digital" for the mode columns 15-20.
QString WAZModeFieldName(int column);
} // namespace WAZProgressTableDefinitions

namespace MarathonProgressTableDefinitions {
// 5-16 for 160m, 80m, 60m, 40m, 30m, 20m, 17m, 15m, 12m, 10m, 6m, 2m (any
// case) on or after the Marathon's start; else 4 (NOBAND).
qint16 MarathonBandIndex(const QString& band, double begin);
// 18 SSB (SSB, AM, FM, DIGVOICE, SSTV) and 19 CW whatever the date; 20
// DIGITAL (RTTY, the PSK modes, FT8, FT4, FT2 and the modes the mode table
// marks digital for WAZ) on or after the Marathon's start; else 17 (NOMODE).
qint16 MarathonModeIndex(const QString& mode, double begin);
// "SSB", "CW", "Digital" for 18-20; "".
QString MarathonModeFieldName(int column);
} // namespace MarathonProgressTableDefinitions

namespace IOTAProgressTableDefinitions {
// 4 (HF) for 160m to 10m, 5 (VHF) for 8m, 6m, 5m, 4m, 2m, 1.25m and 70cm;
// -1 for other bands.
qint16 IOTABandCategoryProgressField(const QString& band);
// "HF", "VHF" or "".
QString IOTABandCategoryName(const QString& band);
// 1 for the HF column (4), 2 for the VHF column (5), else -1.
int IOTABandCategoryIndex(int column);
} // namespace IOTAProgressTableDefinitions

