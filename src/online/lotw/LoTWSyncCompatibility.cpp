// Whether LoTW's value of an item means what the logged one means.
#include "online/lotw/LoTWSyncRecord.h"

#include "adif/import/ImportState.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"

#include <QStringList>

namespace ADIF {

namespace {

// The square LoTW's value gives a logged one it refines: four capitals, then
// the subsquare's two letters in small letters.
QString refinedSquare(const QString& lotw) {
    return lotw.left(4).toUpper() + lotw.mid(4, 2).toLower();
}

void writeGrid(dao::Recordset& rs, const QString& square) {
    rs.setValue(CorvelModule::QSOFieldName(Item::GRIDSQUARE), square);
}

bool gridsCompatible(dao::Recordset& rs, const QSORecord& record, const QString& r, const QString& l) {
    const qsizetype lr = r.size();
    const qsizetype ll = l.size();
    if (ll == 4 && lr >= 6) {
        if (r.left(4) != l)
            return false;
        writeGrid(rs, refinedSquare(record[Item::GRIDSQUARE]));
        return true;
    }
    if (ll == 6 && lr == 4)
        return l.left(4) == r;
    if (Options::IgnoreLotWSubsquareMismatchCheck() && r.left(4) == l.left(4)) {
        const QString lotw = record[Item::GRIDSQUARE];
        writeGrid(rs, lotw.size() >= 6 ? refinedSquare(lotw) : lotw.left(4).toUpper());
        return true;
    }
    return false;
}

bool zonesCompatible(const QString& r, const QString& l) {
    bool okR = false;
    bool okL = false;
    const short zr = r.trimmed().toShort(&okR);
    const short zl = l.trimmed().toShort(&okL);
    return okR && okL && zr == zl;
}

// A county "state,county" split in its state and county parts; a missing
// state part is the fallback.
void splitCounty(const QString& value, const QString& fallbackState, QString& state, QString& county) {
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    state.clear();
    county.clear();
    if (comma < 0) {
        county = value.trimmed();
        state = fallbackState;
        return;
    }
    if (comma == value.size() - 1)
        return; // its only comma ends it: no state, no county
    state = value.left(comma).trimmed();
    county = value.mid(comma + 1).trimmed();
    if (state.isEmpty())
        state = fallbackState;
}

bool countiesCompatible(dao::Recordset& rs, const QSORecord& rec, const QString& r, const QString& l) {
    bool ok = false;
    const short entity = CorvelModule::GetQSOField(rs, Item::DXCCID).trimmed().toShort(&ok);
    if (!ok || (entity != 6 && entity != 110 && entity != 291))
        return false;
    const QString recordState = ImportedFieldMissing(rec, Item::State) ? QString() : rec[Item::State].toUpper();
    QString rState, rCounty, lState, lCounty;
    splitCounty(r, recordState, rState, rCounty);
    splitCounty(l, CorvelModule::GetQSOField(rs, Item::State), lState, lCounty);
    return rState == lState && rCounty == lCounty;
}

int parkCount(const QString& list) {
    return list.trimmed().isEmpty() ? 0 : static_cast<int>(list.count(QLatin1Char(','))) + 1;
}

// The parks of a list; false when an entry before a comma is shorter than
// two characters or an entry is empty.
bool parkEntries(const QString& list, QStringList& parks) {
    const QStringList pieces = list.split(QLatin1Char(','));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i + 1 < pieces.size() && pieces[i].size() < 2)
            return false;
        const QString park = pieces[i].trimmed();
        if (park.isEmpty())
            return false;
        parks << park;
    }
    return true;
}

bool parksCompatible(const QString& r, const QString& l, LoTWRecord& rec) {
    const int reported = parkCount(r);
    const int logged = parkCount(l);
    if (reported == 1 && logged == 1)
        return r.trimmed() == l.trimmed();
    if (reported < logged)
        return false;
    QStringList loggedParks;
    if (!parkEntries(l, loggedParks))
        return false;
    for (const QString& park : loggedParks)
        if (!r.contains(park))
            return false;
    QStringList reportedParks;
    if (!parkEntries(r, reportedParks))
        return false;
    QStringList unlogged;
    for (const QString& park : reportedParks)
        if (!l.contains(park))
            unlogged << park;
    rec.UnloggedNPOTAParks = unlogged.join(QStringLiteral(", "));
    return true;
}

} // namespace

bool DataIsCompatible(dao::Recordset& rs, int item, LoTWRecord& rec) {
    try {
        rec.UnloggedNPOTAParks.clear();
        const QString r = rec.values()[static_cast<size_t>(item)].toUpper();
        const QString l = CorvelModule::GetQSOField(rs, item).toUpper();
        if (r == l)
            return true;
        switch (item) {
        case Item::GRIDSQUARE: return gridsCompatible(rs, rec.values(), r, l);
        case Item::CQZ:
        case Item::ITUZ: return zonesCompatible(r, l);
        case Item::CNTY: return countiesCompatible(rs, rec.values(), r, l);
        default: break;
        }
        if (item == NPOTAField())
            return parksCompatible(r, l, rec);
        return false;
    } catch (const std::exception& e) {
        // Compatible: the log keeps its value rather than have the mismatch
        // handling replace it on a failed comparison.
        Common::ProcedureScope("ADIF").report(e);
        return true;
    }
}

qint16 NPOTAField() {
    const qint16 item = CorvelModule::GetUserItemBinding(CorvelModule::NPOTABinding);
    return item >= Item::FirstUserDefined && item <= Item::LastUserDefined ? item : qint16(-1);
}

} // namespace ADIF
