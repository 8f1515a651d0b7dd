/*
 * Stores the recordsets, source names and switches behind the display's and the myQTHs tab's data
 * controls. Each function here stores first and emits afterwards, so a directly connected slot
 * already reads the new value. Both bind functions go through rebind, which decides whether the
 * old recordset is closed.
 */
#include "logdb/session/DisplayRecordsets.h"

#include "logdb/logfile/LogFile.h"

namespace {

// A data control's recordset replaced; an unset one closes the one bound.
void rebind(dao::Recordset& bound, const dao::Recordset& rs) {
    // The close must come before the assignment, which overwrites the handle held here; binding an
    // equal recordset again closes nothing.
    if (!rs.isOpen() && !(bound == rs))
        CorvelModule::CloseQuietly(bound);
    bound = rs;
}

} // namespace

DisplayRecordsets::DisplayRecordsets(QObject* parent) : QObject(parent) {}

DisplayRecordsets::~DisplayRecordsets() = default;

void DisplayRecordsets::bindDisplay(const dao::Recordset& rs) {
    rebind(display_, rs);
    emit displayBound();
}

void DisplayRecordsets::nameDisplaySource(const QString& databaseName, const QString& recordSource) {
    displayDatabase_ = databaseName;
    displaySource_ = recordSource;
    emit displaySourceNamed();
}

void DisplayRecordsets::setValidityChecking(bool enabled) {
    validityChecking_ = enabled;
    emit validityCheckingChanged(enabled);
}

void DisplayRecordsets::bindMyQTHs(const dao::Recordset& rs) {
    rebind(myQTHs_, rs);
    emit myQTHsBound();
}

void DisplayRecordsets::nameMyQTHsSource(const QString& databaseName, const QString& recordSource) {
    myQTHsDatabase_ = databaseName;
    myQTHsSource_ = recordSource;
    emit myQTHsSourceNamed();
}

void DisplayRecordsets::setMyQTHFieldsEnabled(bool enabled) {
    myQTHFieldsEnabled_ = enabled;
    emit myQTHFieldsEnabledChanged(enabled);
}
