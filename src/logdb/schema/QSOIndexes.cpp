#include "logdb/schema/QSOIndexes.h"

#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "common/ErrorLog.h"
#include "platform/dao/Database.h"

namespace CorvelModule {

const std::vector<dao::IndexInfo>& QSOTableIndexes() {
    static const std::vector<dao::IndexInfo> indexes = [] {
        auto field = [](int item) { return QSOFieldName(item); };
        if (QSOFieldName(Item::Band).isEmpty())
            InitializeQSOTableDefinitions();
        return std::vector<dao::IndexInfo>{
            {QStringLiteral("Timestamp"), {field(Item::QSO_Begin)}, false, false},
            {QStringLiteral("Callsign"), {field(Item::Call)}, false, false},
            {QStringLiteral("Entity"), {field(Item::DXCCID)}, false, false},
            {QStringLiteral("QSONumber"), {field(Item::APP_Varnoke_QSO_NUMBER)}, false, false},
            {QStringLiteral("CallsignBehindPrefix"), {field(Item::Call)}, false, false, dao::IndexKey::AfterLastSlash},
            {QStringLiteral("CallsignBetweenSlashes"), {field(Item::Call)}, false, false,
             dao::IndexKey::BetweenSlashes},
            // An entity's QSOs in a mode (the Call box's need colour).
            {QStringLiteral("EntityMode"), {field(Item::DXCCID), field(Item::Mode)}, false, false},
            // An entity's QSOs with every column its progress rebuild reads,
            // so that the rebuild's grouped count reads this index alone.
            {QStringLiteral("EntityProgress"),
             {field(Item::DXCCID), field(Item::Band), field(Item::Mode), field(Item::QSL_Rcvd), field(Item::QSL_Sent),
              field(Item::APP_Varnoke_LotW_QSL_RCVD), field(Item::APP_Varnoke_EQSL_QSL_RCVD), field(Item::SAT_NAME),
              field(Item::PROP_MODE), field(Item::TX_Power), field(Item::QSO_Begin), field(Item::Call)},
             false,
             false},
            // A station's QSOs on a band and mode around a time (the
            // duplicate check of an import).
            {QStringLiteral("CallBandModeBegin"),
             {field(Item::Call), field(Item::Band), field(Item::Mode), field(Item::QSO_Begin)},
             false,
             false},
            // The QSOs of an award's entry (the award tabs' cells shown in
            // the Log Page Display): a DXCC prefix or a CQ zone (each with
            // the items its cells and their order read, so that an entity's
            // or a zone's QSOs are listed from the index alone, not from
            // rows all over the log), a WPX prefix, an IOTA group, a state,
            // and a grid square in any of the four grid items.
            {QStringLiteral("DXCCPrefix"),
             {field(Item::DXCCPrefix), field(Item::Band), field(Item::Mode), field(Item::QSO_Begin), field(Item::Call),
              field(Item::QSL_Rcvd), field(Item::APP_Varnoke_LotW_QSL_RCVD)},
             false,
             false},
            // A zone's, with every other item its rebuild reads: the items
            // its QSOs are grouped by, then the begin and the call, so that
            // the rebuild reads this index alone and walks from group to
            // group (and from date span to span) one seek at a time.
            {QStringLiteral("CQZoneProgress"),
             {field(Item::CQZ), field(Item::Band), field(Item::Mode), field(Item::WAZVerified), field(Item::QSL_Rcvd),
              field(Item::QSL_Sent), field(Item::APP_Varnoke_EQSL_QSL_RCVD), field(Item::APP_Varnoke_EQSL_MEMBER),
              field(Item::APP_Varnoke_LotW_QSL_RCVD), field(Item::APP_Varnoke_LotWConfirmation), field(Item::SAT_NAME),
              field(Item::PROP_MODE), field(Item::QSO_Begin), field(Item::Call)},
             false,
             false},
            {QStringLiteral("WPXPrefix"), {field(Item::PFX)}, false, false},
            {QStringLiteral("IOTAGroup"), {field(Item::IOTA)}, false, false},
            {QStringLiteral("State"), {field(Item::State)}, false, false},
            {QStringLiteral("GridSquare"), {field(Item::GRIDSQUARE), field(Item::QSO_Begin)}, false, false},
            {QStringLiteral("Grid2"), {field(Item::APP_Varnoke_Grid2)}, false, false},
            {QStringLiteral("Grid3"), {field(Item::APP_Varnoke_Grid3)}, false, false},
            {QStringLiteral("Grid4"), {field(Item::APP_Varnoke_Grid4)}, false, false},
            // The Capture window's label filters on the county, the ITU
            // zone and the frequency (the zone's and the grid square's with
            // the begin, so that their QSOs come in the display's order from
            // the index alone, not from rows all over the log).
            {QStringLiteral("County"), {field(Item::CNTY)}, false, false},
            {QStringLiteral("ITUZone"), {field(Item::ITUZ), field(Item::QSO_Begin)}, false, false},
            {QStringLiteral("Frequency"), {field(Item::Freq)}, false, false},
            // A QSO found by the identifier the QRZ logbook gave it (the
            // logbook's synchronisation).
            {QStringLiteral("QRZLogID"), {field(Item::APP_Varnoke_QRZcom_LogID)}, false, false},
            // The rows of entries a crash interrupted (found at every open
            // without reading the log's rows).
            {QStringLiteral("UnsavedEntry"), {field(Item::BROKEN)}, false, false, dao::IndexKey::Value,
             kUnsavedEntryMark},
            // The QSO linked to a DXCC credit (the credits' links and repair).
            {QStringLiteral("DXCCCreditNumber"), {field(Item::APP_Varnoke_DXCCCreditNumber)}, false, false},
            // An entity's QSOs newest first (the DXCC submission's walk).
            {QStringLiteral("EntityBegin"), {field(Item::DXCCID), field(Item::QSO_Begin)}, false, false},
            // The QSOs in a pending DXCC submission by card and by LoTW (the
            // planning report, the record sheets and the card ADIF).
            {QStringLiteral("CardSubmitted"), {field(Item::QSL_Rcvd)}, false, false, dao::IndexKey::Value,
             QStringLiteral("S")},
            {QStringLiteral("LotWSubmitted"), {field(Item::APP_Varnoke_LotW_QSL_RCVD)}, false, false,
             dao::IndexKey::Value, QStringLiteral("S")},
            // A callsign's QSOs by day (the DXCC Credits window's candidate QSOs).
            {QStringLiteral("CallsignBegin"), {field(Item::Call), field(Item::QSO_Begin)}, false, false},
        };
    }();
    return indexes;
}

void AddMissingAwardKeyIndexes(dao::Database& db) {
    // The Marathon's table has no index: its codes may repeat (a CQ region
    // of an entity that does not count it apart has its entity's code), and
    // its few hundred rows are found by bookmark once found.
    static const char* const keys[][2] = {{"Progress", "CountryCode"}, {"WAZProgress", "ZONE"},
                                          {"IOTAProgress", "GROUP"},   {"VUCCProgress", "GRID"},
                                          {"WASProgress", "STATE"},    {"WPXProgress", "PREFIX"}};
    for (const auto& [table, key] : keys) {
        const QString name = QString::fromLatin1(table), field = QString::fromLatin1(key);
        try {
            if (!db.hasTable(name))
                continue;
            dao::TableDef def = db.tableDef(name);
            bool keyed = false;
            for (const dao::IndexInfo& have : def.indexes())
                keyed = keyed || (have.fields.size() == 1 && have.fields[0].compare(field, Qt::CaseInsensitive) == 0);
            if (!keyed && def.field(field))
                def.appendIndex({field, {field}, false, true});
        } catch (const std::exception& e) {
            // Entries that repeat a key, say: the table is searched without the index.
            Common::ReportError(e, QStringLiteral("CorvelModule.AddMissingAwardKeyIndexes, Table = ") + name);
        }
    }
}

namespace {

bool sameFields(const QStringList& a, const QStringList& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// Creates each wanted index the table lacks, and makes anew one an earlier
// release made on other fields; true when it has them all afterwards.
bool addMissingIndexes(dao::TableDef& table, const std::vector<dao::IndexInfo>& wantedIndexes) {
    for (const dao::IndexInfo& wanted : wantedIndexes) {
        const dao::IndexInfo* present = nullptr;
        for (const dao::IndexInfo& have : table.indexes())
            if (have.name.compare(wanted.name, Qt::CaseInsensitive) == 0)
                present = &have;
        if (present && !sameFields(present->fields, wanted.fields)) {
            table.deleteIndex(wanted.name);
            present = nullptr;
        }
        if (!present)
            table.appendIndex(wanted);
    }
    return table.indexes().size() >= wantedIndexes.size();
}

} // namespace

bool AddMissingQSOIndexes(dao::Database& db) {
    dao::TableDef qsos = db.tableDef(QStringLiteral("QSOs"));
    return addMissingIndexes(qsos, QSOTableIndexes());
}

const std::vector<dao::IndexInfo>& DXCCCreditTableIndexes() {
    static const std::vector<dao::IndexInfo> indexes{
        // A credit found again by the number the ARRL gave it (a download's
        // credits matched to those already held).
        {QStringLiteral("ARRLQSONumber"), {QStringLiteral("ARRLQSONumber")}, false, false},
        // A credit found by its contents (a download's credit without a
        // number held, a QSO's credit looked up).
        {QStringLiteral("CreditQSO"),
         {QStringLiteral("Call"), QStringLiteral("CountryCode"), QStringLiteral("Date"), QStringLiteral("Band"),
          QStringLiteral("Mode")},
         false,
         false},
    };
    return indexes;
}

void AddMissingDXCCCreditIndexes(dao::Database& db) {
    try {
        if (!db.hasTable(QStringLiteral("DXCCCredit")))
            return;
        dao::TableDef credits = db.tableDef(QStringLiteral("DXCCCredit"));
        addMissingIndexes(credits, DXCCCreditTableIndexes());
    } catch (const std::exception& e) {
        // The credits are searched without the index.
        Common::ReportError(e, QStringLiteral("CorvelModule.AddMissingDXCCCreditIndexes"));
    }
}

} // namespace CorvelModule
