/*
 * Adds a QSO to the open log and lets the caller write to the same row again. AddNewQSO takes a
 * number, fills a new row through a cloned cursor, stores it and moves the cursor onto it;
 * StoreAddedQSO later edits the row through that cursor. Both write the items with writeTyped
 * before StoreQSO, and both turn exceptions into a failed result with a description.
 */
#include "logdb/qso/QSOAdd.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSONumbers.h"
#include "logdb/schema/FieldDefinitions.h"
#include "logdb/schema/QSOTableDefinitions.h"

namespace CorvelModule {

namespace {

// Written by writeTyped: the store path only normalises (nothing is left to
// change), stores and checkpoints.
const StoreOptions kWritten{NormalizeFor::Boxes, false, true};

// The QSO's normalised items into the row as the main window's entry writes
// a new QSO: a text or memo item without a value holds the empty text, not
// Null.
void writeTyped(dao::Recordset& row, QSORecord& qso) {
    // Normalised before the copy, so that the record and the row hold the same texts.
    NormalizeQSO(qso, NormalizeFor::Boxes);
    qso.toRow(row);
    for (int item = 0; item < kQSOFieldCount; ++item) {
        const qint16 type = QSOFieldType(item);
        const QString name = QSOFieldName(item);
        if ((type == kTextType || type == kMemoType) && qso[item].isEmpty() && row.fieldIndex(name) >= 0)
            row.setValue(name, dao::Value(QString()));
    }
}

// Clean-up after a failed add. Its own exceptions are swallowed so that the first failure is the
// one the caller learns of.
void dropAdd(dao::Recordset& row) {
    try {
        if (row.isOpen() && row.editMode() != dao::EditMode::None)
            row.cancelUpdate();
        row.close();
    } catch (const std::exception&) {
    }
}

} // namespace

qint64 TakeNextQSONumber(const QString& traceName, QString* failure) {
    const QString counter = GetLogSetting(QStringLiteral("LastQSONumber"));
    bool read = false;
    const qint64 number = NextQSONumber(counter, &read);
    // An unreadable counter is logged but does not stop the call; the number returned is still
    // used unless it is negative.
    if (!read)
        Common::WriteErrorLog(traceName + QStringLiteral(": invalid LastQSONumber: ") + counter);
    if (number < 0) {
        if (failure)
            *failure = QStringLiteral("no QSO number is left");
        return -1;
    }
    // Stored with at least eight digits, so 123 becomes "00000123". The number is handed out only
    // after this write succeeds.
    if (!UpdateLogSetting(QStringLiteral("LastQSONumber"), QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0')),
                          failure))
        return -1;
    return number;
}

AddedQSO AddNewQSO(QSORecord& qso, QString* failure) {
    Common::ProcedureScope scope("CorvelModule");
    AddedQSO added;
    try {
        const dao::Recordset display = logSession().display().displayRecordset();
        if (!LogOpen() || !display.isOpen())
            throw std::runtime_error("no log is open");
        scope.step(1);
        QString why;
        const qint64 number = TakeNextQSONumber(QStringLiteral("CorvelModule.AddNewQSO"), &why);
        if (number < 0)
            throw std::runtime_error(("its QSO number could not be stored: " + why).toStdString());
        // Set before writeTyped so that it reaches the row. If a later step fails, the counter
        // stays advanced and the number is skipped.
        qso[Item::APP_Varnoke_QSO_NUMBER] = QString::number(number);
        scope.step(2);
        added.row = display.clone();
        added.row.addNew();
        writeTyped(added.row, qso);
        QString stored;
        if (!StoreQSO(added.row, qso, kWritten, &stored)) {
            dropAdd(added.row);
            if (failure)
                *failure = stored;
            return {};
        }
        scope.step(3);
        // Storing an added row does not make it the current one. Without this move the rowid, and
        // the later edit in StoreAddedQSO, would belong to another row.
        added.row.setBookmark(added.row.lastModified());
        added.rowid = added.row.bookmark().rowid;
        return added;
    } catch (const std::exception& e) {
        scope.report(e);
        dropAdd(added.row);
        if (failure)
            *failure = Common::ErrorDescription(e);
        return {};
    }
}

bool StoreAddedQSO(AddedQSO& added, QSORecord& qso, QString* failure) {
    try {
        added.row.edit();
        writeTyped(added.row, qso);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.StoreAddedQSO"));
        if (failure)
            *failure = Common::ErrorDescription(e);
        try {
            // edit() itself may have thrown, and then there is no edit to cancel.
            if (added.row.editMode() != dao::EditMode::None)
                added.row.cancelUpdate();
        } catch (const std::exception&) {
        }
        return false;
    }
    if (StoreQSO(added.row, qso, kWritten, failure))
        return true;
    // StoreQSO has already been given the failure text to fill, so an error while cancelling is
    // dropped. The cursor stays open.
    try {
        added.row.cancelUpdate();
    } catch (const std::exception&) {
    }
    return false;
}

} // namespace CorvelModule
