#pragma once

#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <map>
#include <vector>

// QSOs written straight into a closed log file, for tests that open the log
// afterwards.
using ItemValues = std::map<int, dao::Value>;

// Adds complete QSOs in the order given: a K1ABC contact with a US station on
// 20M CW (14.025 MHz) that ends when it begins, over which each QSO sets its
// own items. The i-th QSO begins i days after `firstBegin` unless it sets
// QSO_Begin; QSO_End follows QSO_Begin. With `numbered`, the QSOs get the
// numbers 1, 2, ...
inline void addLoggedQSOs(const QString& file, const std::vector<ItemValues>& qsos, double firstBegin,
                          bool numbered = false) {
    dao::Database db = dao::Engine::instance().openDatabase(file);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    for (size_t i = 0; i < qsos.size(); ++i) {
        ItemValues values{{Item::DXCCID, QStringLiteral("291")},   {Item::DXCCPrefix, QStringLiteral("K")},
                          {Item::Band, QStringLiteral("20M")},     {Item::Mode, QStringLiteral("CW")},
                          {Item::Freq, 14.025},                    {Item::STATION_CALLSIGN, QStringLiteral("K1ABC")},
                          {Item::QSO_Begin, dao::Value::date(firstBegin + static_cast<double>(i))}};
        if (numbered)
            values[Item::APP_Varnoke_QSO_NUMBER] = static_cast<int>(i) + 1;
        for (const auto& [item, value] : qsos[i])
            values[item] = value;
        if (qsos[i].count(Item::QSO_End) == 0)
            values[Item::QSO_End] = values[Item::QSO_Begin];
        rs.addNew();
        for (const auto& [item, value] : values)
            rs.setValue(CorvelModule::QSOFieldName(item), value);
        rs.update();
    }
    rs.close();
    db.close();
}
