/*
 * Keeps the IDs of the log's myQTHs in an array whose index equals the row position in the sorted
 * view, and reads or writes single items of a myQTH row. InitializeQTHList fills the array by
 * walking the view; FindMyQTH and ListsMyQTHID then search it without reading rows, so it has to
 * be rebuilt after rows are added, removed, renamed or re-sorted. Items are addressed by their
 * index in QTHTableDefinitions, through either the sorted view or QTHRecordset. A new row goes
 * through NewQTHRecord, SetQTHField and UpdateQTHRecordset in that order.
 */
#include "reference/myqth/MyQTHRecords.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <array>

namespace {

struct MyQTHRecordsState {
    // Slot i holds the ID of row i. Slots past the last row may keep IDs of an earlier, longer
    // list, so searches stop at the view's row count.
    std::array<QString, CorvelModule::kMaxMyQTHs> QTHIDList;
};
MyQTHRecordsState myQTHRecords;

constexpr int kANTItem = 22;

// A bad index, a closed recordset, a null item and a failed read all give an empty string, so a
// caller cannot tell them apart.
QString itemText(dao::Recordset& rs, int item) {
    try {
        if (item < 0 || item >= static_cast<int>(CorvelModule::QTHTableDefinitions().size()) || !rs.isOpen())
            return QString();
        const dao::Value v = rs.value(CorvelModule::QTHTableDefinitions()[item].FieldName);
        return v.isNull() ? QString() : v.toString();
    } catch (const std::exception&) {
        return QString();
    }
}

// The sorted view: the recordset of the my QTHs tab's data control.
dao::Recordset sortedView() { return logSession().display().myQTHsRecordset(); }

} // namespace

namespace CorvelModule {

void InitializeQTHList() {
    try {
        dao::Recordset view = sortedView();
        if (!view.isOpen())
            return;
        const int n = view.recordCount();
        // The tab goes on showing the myQTH it showed: the callers (the delete
        // command, the re-sort) have placed the view and opened its row for
        // editing, which a walk left on the last row would undo.
        const int shown = n > 0 ? view.absolutePosition() : -1;
        // The destructor puts the row back after a normal end and after a throw inside the walk
        // alike. It swallows its own failures because an exception leaving a destructor would end
        // the program.
        struct Restore {
            dao::Recordset& view;
            int shown;
            ~Restore() {
                try {
                    if (shown >= 0)
                        view.setAbsolutePosition(shown);
                } catch (const std::exception&) {
                }
            }
        } restore{view, shown};
        for (int i = 0; i < n; ++i) {
            // With 4097 rows the first 4096 IDs are stored, then the error is reported and the row
            // is still restored.
            if (i >= kMaxMyQTHs)
                throw platform::Error(9, QStringLiteral("Subscript out of range"));
            view.setAbsolutePosition(i);
            myQTHRecords.QTHIDList[i] = itemText(view, 0);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeQTHList"));
    }
}

QString QTHIDListEntry(int i) { return i >= 0 && i < kMaxMyQTHs ? myQTHRecords.QTHIDList[i] : QString(); }

bool FindMyQTH(const QString& myQTHID) {
    try {
        if (myQTHID.isEmpty())
            return false;
        dao::Recordset view = sortedView();
        if (!view.isOpen())
            return false;
        const QString key = myQTHID.toLower();
        const int n = view.recordCount();
        for (int i = 0; i < n; ++i) {
            if (i >= kMaxMyQTHs)
                throw platform::Error(9, QStringLiteral("Subscript out of range"));
            const QString& entry = myQTHRecords.QTHIDList[i];
            // Comparing lengths first spares lower-casing entries of another length.
            if (entry.size() == key.size() && entry.toLower() == key) {
                // The list index serves directly as the row number: an ID found in slot 2 makes
                // the third row current.
                view.setAbsolutePosition(i);
                return true;
            }
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.FindMyQTH"));
    }
    return false;
}

bool ListsMyQTHID(const QString& myQTHID) {
    const QString key = myQTHID.trimmed().toUpper();
    if (key.isEmpty())
        return true;
    try {
        dao::Recordset view = sortedView();
        if (!view.isOpen())
            return false;
        // Capped instead of throwing, as rows past 4096 have no slot to compare.
        const int n = std::min(view.recordCount(), kMaxMyQTHs);
        for (int i = 0; i < n; ++i)
            if (myQTHRecords.QTHIDList[i].toUpper() == key)
                return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ListsMyQTHID"));
    }
    return false;
}

QString GetFoundMyQTHField(int item) {
    dao::Recordset view = sortedView();
    return itemText(view, item);
}

QString GetQTHField(int item) { return itemText(QTHRecordset(), item); }

void SetQTHField(int item, const QString& value) {
    try {
        // A negative item turns into a huge index, so at() throws for it as for one past the end,
        // and the row stays untouched.
        const FieldDefinition& d = QTHTableDefinitions().at(static_cast<size_t>(item));
        QTHRecordset().setValue(d.FieldName, d.FieldSize > 0 ? value.left(d.FieldSize) : value);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.SetQTHField"));
    }
}

QString NewQTHRecord() {
    try {
        dao::Recordset& rs = QTHRecordset();
        // A row beyond this limit would have no slot in the ID list.
        if (rs.recordCount() >= kMaxMyQTHs)
            return QStringLiteral("can't create new QTH - exceeded maximum number of QTHs");
        rs.addNew();
        return QString();
    } catch (const std::exception& e) {
        // A failure is no new row: the caller must not go on as if it were.
        Common::ReportError(e, QStringLiteral("CorvelModule.NewQTHRecord"));
        return QStringLiteral("can't create new QTH - ") + Common::ErrorDescription(e);
    }
}

QString UpdateQTHRecordset() {
    try {
        dao::Recordset& rs = QTHRecordset();
        // A null ANT reads as empty here too, so it also becomes a blank.
        if (itemText(rs, kANTItem).isEmpty())
            rs.setValue(QTHTableDefinitions()[kANTItem].FieldName, QStringLiteral(" "));
        rs.update();
        return QString();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateQTHRecordset"));
        try {
            // Drops the pending row or edit; a failure here is swallowed so that the first error
            // is the one returned.
            QTHRecordset().cancelUpdate();
        } catch (const std::exception&) {
        }
        return QStringLiteral("can't save new QTH - ") + Common::ErrorDescription(e);
    }
}

void SetQTHFieldEnable(bool enabled) {
    try {
        logSession().display().setMyQTHFieldsEnabled(enabled);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.SetQTHFieldEnable"));
    }
}

void ResetMyQTHRecordsState() { myQTHRecords = MyQTHRecordsState(); }

} // namespace CorvelModule
