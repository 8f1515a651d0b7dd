/*
 * Holds the one table that defines the queue's fields by index, and creates the PrintQueue
 * database table from it. The constant rows are copied once into shared definitions, on the first
 * QSLQueueField call or by an earlier InitializeQueueDefinitions, and CreateQueueTable reads them
 * back through QSLQueueField. QSLPower fits a power value to the width of its field.
 */
#include "qsl/queue/QSLQueueFields.h"

#include "common/ErrorLog.h"
#include "common/PanelFormats.h"
#include "platform/dao/Schema.h"

#include <array>

namespace {

using CorvelModule::FieldDefinition;

// The queue's field table, filled once.
struct QueueFieldState {
    std::array<FieldDefinition, DXQSLModule::kQSLQueueFieldCount> fields;
    bool filled = false;
};

// Built on first use, so it does not depend on the order in which other files' statics are set up.
QueueFieldState& queueFields() {
    static QueueFieldState state;
    return state;
}

// The queue field that must hold a value (ENABLED).
constexpr int kQueueEnabledField = 17;

// Plain constant data; the name becomes a QString only when the definitions are filled.
struct QueueFieldRow {
    const char* name;
    qint16 size;
    qint16 type;
};

constexpr qint16 T = CorvelModule::kTextType, D = CorvelModule::kDateType, M = CorvelModule::kMemoType;

// A row's position is its field index: ENABLED stands in the eighteenth row and so has index 17.
// Inserting or moving a row shifts the indexes after it, and constants such as kQueueEnabledField
// must follow.
const QueueFieldRow kQueueRows[] = {
    {"CALL", 13, T},           {"DXCC", 6, T},          {"QSO_BEGIN", 0, D},      {"RST_SENT", 8, T},
    {"RST_RCVD", 8, T},        {"MODE", 16, T},         {"FREQ", 10, T},          {"BAND", 6, T},
    {"VIA", 1024, M},          {"OPERATOR", 13, T},     {"QSL_RCVD", 1, T},       {"INCIDENCE", 5, T},
    {"NEEDED", 1, T},          {"QSL_DATE", 0, D},      {"PRINT_PAGE", 5, T},     {"PRINT_QUAD", 3, T},
    {"NOTES", 1024, M},        {"ENABLED", 1, T},       {"MYQTHID", 64, T},       {"CITY", 32, T},
    {"COUNTY", 32, T},         {"STATE", 32, T},        {"COUNTRY", 32, T},       {"GRID", 6, T},
    {"LATITUDE", 16, T},       {"LONGITUDE", 16, T},    {"CQZONE", 2, T},         {"ITUZONE", 2, T},
    {"IOTA", 8, T},            {"ADDRESS", 1024, M},    {"UNIQUE", 1, T},         {"STREETADDRESS", 32, T},
    {"POSTALCODE", 32, T},     {"BAND_RX", 6, T},       {"FREQ_RX", 10, T},       {"PROP_MODE", 8, T},
    {"SAT_NAME", 32, T},       {"SAT_MODE", 8, T},      {"DXCCID", 3, T},         {"NAME", 1024, M},
    {"TX_POWER", 4, T},        {"QTH", 30, T},          {"CONTEST_ID", 32, T},    {"ORIG_QSL_RCVD", 1, T},
    {"ORIG_QSL_SENT", 1, T},   {"DXCC_SORT", 6, T},     {"SRX", 16, T},           {"STX", 16, T},
    {"OPNAME", 32, T},         {"RIG", 128, T},         {"OPEMAIL", 32, T},       {"DEST_SORT", 32, T},
    {"OWNER_CALLSIGN", 13, T}, {"STATION_CALLSIGN", 13, T}, {"STX_STRING", 32, T}, {"SRX_STRING", 32, T},
    {"SFI", 4, T},             {"A_INDEX", 4, T},       {"K_INDEX", 4, T},        {"METEOR_SHOWER", 32, T},
    {"QSL_SENT_VIA", 1, T},    {"QSL_DX", 8, T},        {"QSL_UDF0", 1024, M},    {"QSL_UDF1", 1024, M},
    {"QSL_UDF2", 1024, M},     {"QSL_UDF3", 1024, M},   {"QSL_UDF4", 1024, M},    {"QSL_UDF5", 1024, M},
    {"QSL_UDF6", 1024, M},     {"QSL_UDF7", 1024, M},   {"SWL_CALLSIGN", 32, T},  {"UNIQUE_ADDRESS", 1, T},
    {"LOTW_MEMBER", 1, T},     {"EQSL_MEMBER", 1, T},   {"QTHSIG", 1024, M},      {"QTHSIGINFO", 1024, M},
    {"ANT", 1024, M},          {"PRISUB", 32, T},       {"SECSUB", 40, T},        {"REGION", 8, T},
    {"DOK", 16, T},            {"QSOGRID", 8, T},       {"QSOIOTA", 7, T},        {"RX_PWR", 4, T},
    {"SUBMODE", 32, T},        {"QSO_END", 0, D},       {"QSOSOTA", 16, T},
};
// Catches a missing or extra row when compiling, but not two rows that changed places.
static_assert(std::size(kQueueRows) == DXQSLModule::kQSLQueueFieldCount);

} // namespace

namespace DXQSLModule {

void InitializeQueueDefinitions() {
    try {
        for (int i = 0; i < kQSLQueueFieldCount; ++i)
            queueFields().fields[static_cast<size_t>(i)] = {QString::fromLatin1(kQueueRows[i].name),
                                                            kQueueRows[i].size, kQueueRows[i].type};
        // Set last, so a failure during the loop leaves it false and the next QSLQueueField call
        // fills the table again.
        queueFields().filled = true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.InitializeQueueDefinitions"));
    }
}

FieldDefinition QSLQueueField(int index) {
    if (!queueFields().filled)
        InitializeQueueDefinitions();
    // An index outside 0-86 gives an empty definition instead of reading past the array.
    if (index < 0 || index >= kQSLQueueFieldCount)
        return {};
    return queueFields().fields[static_cast<size_t>(index)];
}

// There is no catch here: a failure goes to the caller.
void CreateQueueTable(dao::Database& db) {
    dao::TableDef def = db.createTableDef(QStringLiteral("PrintQueue"));
    for (int i = 0; i < kQSLQueueFieldCount; ++i) {
        const FieldDefinition f = QSLQueueField(i);
        // Only text fields pass on their size; the 1024 of a memo row is not used as a column
        // width.
        dao::FieldInfo field = dao::FieldInfo::make(f.FieldName, static_cast<dao::FieldType>(f.FieldType),
                                                    f.FieldType == CorvelModule::kTextType ? f.FieldSize : 0);
        // Text and memo fields accept a zero-length string, ENABLED alone excepted.
        field.allowZeroLength = f.FieldType != CorvelModule::kDateType && i != kQueueEnabledField;
        def.appendField(field);
    }
    // The fields are gathered in the definition first, and the table joins the database only with
    // this call, so it must come last.
    db.appendTableDef(def);
}

QString QSLPower(const QString& power) {
    try {
        // The item panels' form of the power, then cut to the field's width.
        QString text = PanelFormat::PowerText(power);
        // Text that fits is returned untouched, so "0.5" keeps its leading zero.
        if (text.size() <= 4)
            return text;
        // Leading zeros go before the cut to leave room for digits that count: "0.125" becomes
        // ".125" and loses nothing.
        while (text.startsWith(QLatin1Char('0')))
            text.remove(0, 1);
        // Cuts without rounding: "12.75" gives "12.7".
        return text.left(4);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.QSLPower"));
        return QString();
    }
}

} // namespace DXQSLModule
