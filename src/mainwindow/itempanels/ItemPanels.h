#pragma once

#include <QString>
#include <QtGlobal>

// The QSO item panels' module procedures: hidden items, the per-item
// modification marks and which online services an item concerns, the values
// carried into the next new QSO and the selector lists that depend on options.
namespace CorvelModule {

// True for the items never shown in the panels: 32 BROKEN, 55
// APP_Varnoke_Needed, 97 PrimaryInvalid and 98 SecondaryInvalid.
bool HiddenField(int item);
// Start-up's hook for the item boxes; the labels have their captions from
// the panels' build, so there is nothing left to do.
void InitializeFields();
// The caption an item's label is built with ("tx band", "usr-d 0"); empty
// outside 0-125.
QString ItemLabelCaption(int item);

// Which online services a change of the item must reach again.
struct QSLServiceImpact {
    bool ClubLog = false;
    bool eQSL = false;
    bool LoTW = false;
    bool QRZ = false;
};
QSLServiceImpact FieldImpactsQSLService(qint16 item);
// The item was changed through the panels since the QSO was last saved,
// reverted or created (False outside 0-125, reported).
bool FieldIsModified(qint16 item);
// The current QSO stops counting as modified: every item's mark and the four
// resubmit warnings cleared, then the frequency edit state of the main window.
void ClearFieldModifiedMarks();
// The resubmit warnings may be given again (another row became current).
void CleareQSLLoTWClublogQRZChangeWarnings();

// The values carried into the next new QSO: reset and loaded from section
// "Configuration" ("PrevFieldValue" + item) when a log is opened; written
// back when it is closed.
void InitializePrevFieldValues();
void InitializePrevFieldValue(int item, const QString& defaultValue);
void SavePrevFieldValues();
// Whether the item is one of the twenty carried over and saved.
bool PrevFieldValueCarried(int item);
// Forgets which items carry their values over (as at start).
void ResetPrevFieldValuesState();
// Forgets a carried-over myQTH ID naming a myQTH just deleted (in memory and
// in the settings), ignoring letter case.
void ClearDeletedMyQTHPrevFieldValue(const QString& myQTHID);

// Refills the QSL received selector (item 8): "", R, Y, S, V, I, X, and with
// partial DXCC credit E, B, M, whose key labels show only then.
void InitializeQSLRcvdCombo();

} // namespace CorvelModule
