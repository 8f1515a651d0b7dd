#pragma once

#include "logdb/schema/FieldDefinitions.h"
#include "platform/dao/Database.h"

#include <QString>

// The QSL queue table PrintQueue: its 87 fields, numbered 0-86, with each
// one's name, text width and type, and the power text a queue entry holds.
namespace DXQSLModule {

inline constexpr int kQSLQueueFieldCount = 87;

// The queue's fields by index (the index of QSLQueueField and of the
// grid's columns).
namespace QueueField {
enum : int {
    CALL, DXCC, QSO_BEGIN, RST_SENT, RST_RCVD, MODE, FREQ, BAND, VIA, OPERATOR, QSL_RCVD, INCIDENCE, NEEDED,
    QSL_DATE, PRINT_PAGE, PRINT_QUAD, NOTES, ENABLED, MYQTHID, CITY, COUNTY, STATE, COUNTRY, GRID, LATITUDE,
    LONGITUDE, CQZONE, ITUZONE, IOTA, ADDRESS, UNIQUE, STREETADDRESS, POSTALCODE, BAND_RX, FREQ_RX, PROP_MODE,
    SAT_NAME, SAT_MODE, DXCCID, NAME, TX_POWER, QTH, CONTEST_ID, ORIG_QSL_RCVD, ORIG_QSL_SENT, DXCC_SORT, SRX,
    STX, OPNAME, RIG, OPEMAIL, DEST_SORT, OWNER_CALLSIGN, STATION_CALLSIGN, STX_STRING, SRX_STRING, SFI,
    A_INDEX, K_INDEX, METEOR_SHOWER, QSL_SENT_VIA, QSL_DX, QSL_UDF0, QSL_UDF1, QSL_UDF2, QSL_UDF3, QSL_UDF4,
    QSL_UDF5, QSL_UDF6, QSL_UDF7, SWL_CALLSIGN, UNIQUE_ADDRESS, LOTW_MEMBER, EQSL_MEMBER, QTHSIG, QTHSIGINFO,
    ANT, PRISUB, SECSUB, REGION, DOK, QSOGRID, QSOIOTA, RX_PWR, SUBMODE, QSO_END, QSOSOTA
};
} // namespace QueueField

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
