/*
 * Keeps an error mark and an original value for each item from 0 to 125, and judges the QSO by the
 * marks. SetFieldError sets a mark and shows it on the item's label, and ValidFields fails on the
 * first mark it finds and starts the error timer. An original value of "~" means not captured yet,
 * so a reset must run before another QSO is edited.
 */
#include "mainwindow/CorvelMain.h"

#include "common/ErrorLog.h"
#include "logdb/LogFile.h"

void CorvelMain::buildQSORecord() { ErrorTimer.onTimer = [this] { ErrorTimer_Timer(); }; }

// An item out of range throws, but the exception is caught and reported here, so callers don't see
// it. The mark is stored even when the item has no label.
void CorvelMain::SetFieldError(int item, bool error) {
    try {
        if (item < 0 || item > 125)
            throw platform::Error(9, QStringLiteral("Subscript out of range"));
        FieldErrorMark[item] = error;
        if (fieldlabel.exists(item)) {
            fieldlabel[item].setForeColor(error ? 255 : 0);
            // A marked item's label is enabled so that the error shows. Clearing the mark doesn't
            // disable it again.
            if (error)
                fieldlabel[item].setEnabled(true);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.SetFieldError"));
    }
}

bool CorvelMain::FieldError(int item) const { return item >= 0 && item <= 125 && FieldErrorMark[item]; }

void CorvelMain::ClearFieldErrors() {
    // Goes through SetFieldError so that the labels lose their error colour together with the
    // marks.
    for (int item = 0; item <= 125; ++item)
        SetFieldError(item, false);
}

void CorvelMain::ResetOriginalValues() {
    for (QString& value : OriginalValues)
        value = QStringLiteral("~");
}

QString CorvelMain::OriginalValue(int item) const {
    return item >= 0 && item <= 125 ? OriginalValues[item] : QString();
}

// The item rules come with the QSO record's validation: until then nothing
// marks an item invalid.
bool CorvelMain::ValidFields(bool seriousErrorsOnly) {
    Q_UNUSED(seriousErrorsOnly);
    try {
        // With checking off, the program ending or no log open, the QSO counts as valid, so
        // callers are not held up.
        if (!ValidityCheckingEnabled || Terminating() || !CorvelModule::LogOpen())
            return true;
        for (bool error : FieldErrorMark)
            if (error) {
                ErrorTimer.setEnabled(true);
                return false;
            }
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ValidFields"));
        // A check that fails itself counts as invalid, so a caller such as FilterClearCmd_Click
        // stops.
        return false;
    }
}

void CorvelMain::SetValidityCheckingEnabled(bool enabled) { ValidityCheckingEnabled = enabled; }

void CorvelMain::ClearDeleteQSOLists() {
    DeletedEntityPrefixes.clear();
    DeletedIOTAList.clear();
    DeletedGridList.clear();
    DeletedWPXList.clear();
}

void CorvelMain::ResetQSORecordState() {
    SetValidityCheckingEnabled(true);
    ResetOriginalValues();
    ClearDeleteQSOLists();
    for (bool& error : FieldErrorMark)
        error = false;
}

// The flashing of invalid items' labels comes with the item error marks.
void CorvelMain::ErrorTimer_Timer() {
    if (Terminating())
        return;
}
