#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// The change analysis of a written QSO: from the values its tracked items
// had before the edit and have now, and from what the main window shows,
// whether the save can have taken away something the QSO gave each award
// tracked in real time (a confirmation withdrawn, a verification removed, a
// move to another entity, zone, band, mode, date, grid, prefix, state or
// region). An award so affected has its progress recomputed for the QSO's
// values before the edit; the others are only raised by the saved QSO.
namespace ChangeAnalysis {

// What the analysis reads. original and current are the 126 entries of the
// edit snapshot ("~" = not captured). Selector texts are what the item's
// selector shows for the current QSO.
struct Inputs {
    const QString* original = nullptr;
    const QString* current = nullptr;
    QString bandSelector;        // item 0
    QString modeSelector;        // item 5
    QString eqslRcvdSelector;    // item 42
    QString lotwRcvdSelector;    // item 46
    QString wazVerifiedSelector; // item 101
    QString iotaVerifiedSelector; // item 102
    QString vuccVerifiedSelector; // item 103
    QString wasVerifiedSelector; // item 113
    QString wpxVerifiedSelector; // item 114
    QString dxccIdBox;           // item 3's box
    QString stateBox;            // item 15's box
    // The written row's MarathonZoneRisk (115) and MarathonCountryRisk (116).
    QString writtenZoneRisk;
    QString writtenCountryRisk;
    // Options: checked when true.
    bool dxccQRP = false;
    bool counteQSL = false;
    bool wazRealtime = false;
    bool marathonRealtime = false;
    bool realtime[4] = {false, false, false, false}; // IOTA, VUCC, WAS, WPX
    bool wasQRP = false;
    QString maxPower; // the Marathon power limit's text
    qint32 pelvatchVersion = 0;
};

struct Findings {
    bool DXCCRecomputeRequired = false;
    bool WAZRecomputeRequired = false;
    bool MarathonRecomputeRequired = false;
    bool IOTARecomputeRequired = false;
    bool VUCCRecomputeRequired = false;
    bool WASRecomputeRequired = false;
    bool WPXRecomputeRequired = false;

    bool CallChanged = false;
    bool MyQTHChanged = false;
    bool BandChanged = false;
    bool ModeChanged = false;
    bool CardConfirmationLost = false;
    bool LotWConfirmationLost = false;
    bool ClubLogConfirmationLost = false;
    bool PelvatchRecomputeSupported = false;
    bool DXCCPrefixChanged = false;
    bool CQZoneChanged = false;
    bool MarathonRiskChecked = false;
    qint16 DXCCEntity = 0;

    bool anyRecomputeRequired() const {
        return DXCCRecomputeRequired || WAZRecomputeRequired || MarathonRecomputeRequired || IOTARecomputeRequired ||
               VUCCRecomputeRequired || WASRecomputeRequired || WPXRecomputeRequired;
    }
};

// Runs the analysis (DXCC, WAZ, Marathon, IOTA, VUCC, WAS, WPX in that
// order). enterState is told each state number as the analysis reaches it
// (6 to 79); what it throws ends the analysis.
Findings Analyse(const Inputs& in, const std::function<void(int state)>& enterState);

// The number at the start of a text, as the power rules read it (0 when
// the text starts with none).
double LeadingNumber(const QString& text);

} // namespace ChangeAnalysis
