#pragma once

#include "common/Link.h"

#include <QString>

// What the Capture window asks of the main window beyond the logdb links
// (the item boxes, the Log Page Display, the shell): the new QSO its Log
// command creates, fills and saves through the main window's own commands,
// the previous QSOs of its callsign and their harvest, the filter box, and
// the services of the main window's QSO initialisation it shares. The main
// window installs its own; until then no QSO can be created or saved (the
// Log command refuses as for a log that could not take a new row) and the
// other bodies do nothing or answer empty.
class CaptureMainLink {
public:
    virtual ~CaptureMainLink() = default;

    // ---- The new QSO of the Log command.
    // The main window's New: the current QSO settled, an empty numbered QSO
    // stored and made current in edit mode; true only when it is.
    virtual bool CreateNewQSO() { return false; }
    // Why the last CreateNewQSO stored nothing ("" when the current QSO's
    // own items stopped it, which the main window shows).
    virtual QString NewQSOFailure() { return QString(); }
    // The main window's New command as the operator gives it, under the
    // command flag the caller holds: the new QSO unlocked for entry, a
    // failure told to the operator; true when the QSO was created.
    virtual bool RunNewCommand() { return false; }
    // The main window's save of the current QSO with the Club Log and QRZ
    // uploads asked for; true when its row was written.
    virtual bool SaveQSO(bool uploadToClubLog, bool uploadToQRZ) {
        (void)uploadToClubLog;
        (void)uploadToQRZ;
        return false;
    }
    // The save comes from the Capture window (read and cleared by the
    // processing after the write).
    virtual void SetSaveViaCapture(bool viaCapture) { (void)viaCapture; }
    // The current QSO's upload status items, written to its row as a write
    // of their own, without the processing after a save.
    virtual void SaveUploadStatus() {}
    // Takes back the QSO that CreateNewQSO stored, while it is still the
    // current QSO and its row holds nothing of the Capture QSO's: its edits
    // dropped, its row removed, the display back on a stored QSO.
    virtual void DiscardNewQSO() {}
    // The position, azimuth and distance of the current QSO worked out from
    // its grid square, or its grid square, azimuth and distance from its
    // latitude and longitude.
    virtual void UpdateVectorFieldboxesFromGrid() {}
    virtual void UpdateVectorFieldboxesFromLatLon() {}
    // The main window shown in its normal state when it is minimised.
    virtual void RestoreMainWindow() {}
    virtual bool MainWindowMinimized() { return false; }
    // The main window's first tab ("Log QSOs") shown.
    virtual void ShowLogQSOsTab() {}

    // ---- The Log Page Display and the previous QSOs.
    virtual void SetFilterField(const QString& text) { (void)text; }
    // The display filtered to the entity of the callsign in the filter box.
    virtual void FilterDXCC() {}
    // The display filtered to the previous QSOs of the filter box's callsign,
    // their values harvested (or, with an empty box, unfiltered).
    virtual void ShowPrevQSOs(const QString& callsign, bool ddeRequest, int rowColFocusMode, bool ignoreContestMode) {
        (void)callsign;
        (void)ddeRequest;
        (void)rowColFocusMode;
        (void)ignoreContestMode;
    }
    virtual void IgnoreRowColChange(bool ignore) { ignoreRowColChange = ignore; }
    virtual bool GetIgnoreRowColChange() { return ignoreRowColChange; }
    virtual int GetRowColFocus() { return rowColFocus; }
    virtual void SetRowColFocus(int mode) { rowColFocus = mode; }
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
    // The comment with the special-callsign tags appended as the option asks.
    virtual QString AppendSpecialCallsignTags(const QString& comment, const QString& tags) {
        (void)tags;
        return comment.trimmed();
    }

    bool ignoreRowColChange = false;
    int rowColFocus = 1;
};
