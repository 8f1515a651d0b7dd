// Writing the current QSO's row and the small services of the QSO being
// edited: its end time, per-item modified marks, carried-over values and the
// audible feedback.
#include "mainwindow/QSOEditState.h"
#include "mainwindow/QSOItemNumbers.h"

#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Utc.h"
#include "config/CorvelSetup.h"
#include "interop/DDEClient.h"
#include "logdb/QSOTableDefinitions.h"
#include "mainwindow/CorvelMain.h"
#include "platform/core/OleDate.h"
#include "platform/ui/Dialogs.h"
#include "reference/CallsignLookup.h"

#include <QApplication>

namespace {

bool fieldModified[126] = {};
QString prevFieldValue[126];
bool prevFieldPresent[126] = {};

} // namespace

namespace CorvelModule {

void SetFieldModified(int item, bool modified, bool warn) {
    Q_UNUSED(warn);
    if (item >= 0 && item < 126)
        fieldModified[item] = modified;
}

bool GetFieldModified(int item) { return item >= 0 && item < 126 && fieldModified[item]; }

void SetPrevFieldValue(int item, const QString& text) {
    if (item < 0 || item >= 126)
        return;
    prevFieldValue[item] = text;
    prevFieldPresent[item] = true;
}

QString GetPrevFieldValue(int item) {
    return item >= 0 && item < 126 && prevFieldPresent[item] ? prevFieldValue[item] : QString();
}

void ClearPrevFieldValues() {
    for (int item = 0; item < 126; ++item) {
        prevFieldValue[item].clear();
        prevFieldPresent[item] = false;
    }
}

} // namespace CorvelModule
