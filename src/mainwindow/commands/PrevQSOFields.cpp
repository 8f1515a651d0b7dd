/*
 * Keeps the item values gathered from previous QSOs with a station, one text per item, in a single
 * record shared by the whole program. A lookup clears the record and then fills it item by item,
 * an empty text meaning that nothing has been found yet. Whether the record counts as valid is
 * held outside it, through SetPrevQSOValid.
 */
#include "mainwindow/shared/PrevQSOFields.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/itempanels/ItemValueChecks.h"
#include "platform/core/Error.h"

namespace {

struct PrevQSOFieldsRecord {
    QString values[CorvelModule::kQSOFieldCount];
    bool gridConfirmed = false;
};

PrevQSOFieldsRecord prevQSOFields;

bool prevQSOItem(qint16 item) { return item >= 0 && item < CorvelModule::kQSOFieldCount; }

} // namespace

namespace CorvelModule {

void ClearPrevQSOValid() { SetPrevQSOValid(false); }
bool GetPrevQSOGridConfirmed() { return prevQSOFields.gridConfirmed; }
void SetPrevQSOGridConfirmed(bool confirmed) { prevQSOFields.gridConfirmed = confirmed; }

// An item out of range throws inside the guard, whose fallback is an empty text; the setter below
// ignores such an item silently.
QString GetPrevQSOField(qint16 item) {
    return Common::ProcedureScope("CorvelModule").guard([&]() -> QString {
        if (!prevQSOItem(item))
            throw platform::Error{platform::err::SubscriptOutOfRange,
                                  QStringLiteral("Subscript out of range (item ") + QString::number(item) +
                                      QLatin1Char(')')};
        return prevQSOFields.values[item];
    }, QString());
}

void SetPrevQSOField(qint16 item, const QString& value) {
    if (prevQSOItem(item))
        prevQSOFields.values[item] = value;
}

// Leaves the valid mark and the grid's confirmation alone; ClearPrevQSOFields resets those as
// well.
void ClearPrevQSOFieldValues() {
    for (QString& value : prevQSOFields.values)
        value.clear();
}

void ClearPrevQSOFields() {
    ClearPrevQSOFieldValues();
    SetPrevQSOValid(false);
    prevQSOFields.gridConfirmed = false;
}

// Compares names without regard to case and stops at the first match.
qint16 FieldIndex(const dao::Recordset& rs, const QString& name) {
    const Common::ProcedureScope scope("CorvelModule");
    // A name no field has gives 0, as the first field does.
    qint16 found = 0;
    try {
        const QString wanted = name.toUpper();
        const int count = rs.fieldCount();
        for (int i = 0; i < count; ++i) {
            if (rs.field(i).name.toUpper() == wanted) {
                found = static_cast<qint16>(i);
                break;
            }
        }
    } catch (const std::exception& e) {
        scope.report(e);
    }
    return found;
}

// Unlike ClearPrevQSOFields, this does not touch the valid mark.
void ResetPrevQSOFieldsState() { prevQSOFields = PrevQSOFieldsRecord(); }

} // namespace CorvelModule
