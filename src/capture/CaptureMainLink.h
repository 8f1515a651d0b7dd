#pragma once

#include "capture/CaptureNotices.h"
#include "common/Link.h"

#include <QString>

class QSORecord;

// What the Capture window asks of the main window beyond the logdb links
// (the item boxes, the Log Page Display, the shell): the current QSO settled
// before its Log command stores a QSO (the main window learns of the stored
// QSO from LogLifeCycle::qsoStored), the location items completed, the
// harvest of the previous QSOs of its callsign, and the services of the main
// window's QSO initialisation it shares (the first tab, the filter box, the
// previous QSOs shown and the row-and-column focus mode are told through
// capture/CaptureNotices.h). The main window installs its own; until then
// the bodies do nothing or answer neutrally.
class CaptureMainLink {
public:
    virtual ~CaptureMainLink() = default;

    // ---- The QSO of the Log command, which the Capture window stores itself.
    // The main window's current QSO settled so that the display can leave it
    // for the logged one: its edits stored (its items checked first) or
    // dropped; false when it stays current (its items invalid, or it could
    // not be stored). True while no main window answers.
    virtual bool SettleCurrentQSO() { return true; }
    // Why the last SettleCurrentQSO failed ("" when the current QSO's own
    // items stopped it, which the main window shows).
    virtual QString NewQSOFailure() { return QString(); }
    // The main window's New command as the operator gives it, under the
    // command flag the caller holds: the new QSO unlocked for entry, a
    // failure told to the operator; true when the QSO was created.
    virtual bool RunNewCommand() { return false; }
    // The QSO's location items completed as the main window completes its
    // own: from its latitude and longitude, or else its grid square, with the
    // azimuth and distance from the station.
    virtual void CompleteLocationItems(QSORecord& qso) { (void)qso; }
    // The main window shown in its normal state when it is minimised.
    virtual void RestoreMainWindow() {}
    virtual bool MainWindowMinimized() { return false; }

    // ---- The Log Page Display and the previous QSOs.
    // The display filtered to the entity of the callsign in the filter box.
    virtual void FilterDXCC() {}
    virtual void IgnoreRowColChange(bool ignore) { ignoreRowColChange = ignore; }
    virtual bool GetIgnoreRowColChange() { return ignoreRowColChange; }
    // The display's row-and-column focus mode; with no window, as last told.
    virtual int GetRowColFocus() { return captureNotices().rowColFocus(); }
    // The last-QSO summary of the last previous-QSO filter.
    virtual QString GetLastQSOInfo() { return QString(); }
    // The number of previous QSOs the last filter found; -1: the rows the
    // Log Page Display shows count.
    virtual int GetPrevQSOMatches() { return -1; }
    // The harvested values of the previous QSO with the callsign.
    virtual QString GetPrevQSOField(int item) {
        (void)item;
        return QString();
    }
    virtual void ClearPrevQSOValid() {}
    virtual bool GetPrevQSOGridConfirmed() { return false; }

    // ---- Shared services of the QSO initialisation.
    // "Contest mode" and "Increment TX Serial#": the TX serial number advanced.
    virtual void IncrementTXSerialNumber() {}
    // The spot frequency (kHz) and the split notes of two MHz texts.
    virtual void GetSpotDetails(const QString& frequency, const QString& rxFrequency, QString& spotFrequency,
                                QString& notes) {
        (void)rxFrequency;
        spotFrequency = frequency;
        notes.clear();
    }

    bool ignoreRowColChange = false;
};
