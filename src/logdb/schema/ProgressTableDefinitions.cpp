/*
 * Holds the column definitions of the DXCC progress table and empties that table's open recordset.
 * Initialize fills the shared array at start-up; CreateProgressTable and InitializeProgressTable
 * read it later, after entry 17 may have been renamed to the log's digital mode.
 */
#include "logdb/schema/ProgressTableDefinitions.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogFile.h"
#include "platform/forms/EventLoop.h"

namespace ProgressTableDefinitions {

namespace {
std::array<CorvelModule::FieldDefinition, kProgressFieldCount> fields;
}

std::array<CorvelModule::FieldDefinition, kProgressFieldCount>& ProgressFields() { return fields; }

void Initialize() {
    using namespace CorvelModule;
    static const char* const statusFields[] = {"M160", "M80", "M40", "M30", "M20", "M17", "M15", "M12",
                                               "M10",  "M6",  "M2",  "PHONE", "CW", "RTTY", "PSK"};
    try {
        fields[0] = {QStringLiteral("CountryCode"), 3, kTextType};
        fields[1] = {QStringLiteral("Prefix"), 6, kTextType};
        fields[2] = {QStringLiteral("Valid"), 1, kBooleanType};
        // The 15 names fill entries 3 to 17: "M160" lands in 3 and "PSK", at i = 14, in 17, which
        // is kUserDigitalModeField.
        for (int i = 0; i < 15; ++i)
            fields[static_cast<size_t>(3 + i)] = {QString::fromLatin1(statusFields[i]), 1, kTextType};
        fields[18] = {QStringLiteral("BANDMODES"), 44, kTextType};
        fields[19] = {QStringLiteral("CountryStatus"), 1, kTextType};
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ProgressTableDefinitions.Initialize"));
    }
}

} // namespace ProgressTableDefinitions

namespace StatusString {
QString Initialize() { return QString(44, QLatin1Char(' ')); }
} // namespace StatusString

namespace CorvelModule {

void ClearProgress() {
    try {
        dao::Recordset rs = GetProgressRecordset();
        // An empty recordset has no first row to move to.
        if (rs.recordCount() == 0)
            return;
        rs.moveFirst();
        while (!rs.eof()) {
            // The deleted row stays current until the move, so moveNext must follow each delete.
            // Handlers run by doEvents can meet a half-emptied table.
            rs.deleteRow();
            rs.moveNext();
            platform::forms::doEvents();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ClearProgress"));
    }
}

} // namespace CorvelModule
