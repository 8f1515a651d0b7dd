// The QSL configuration window's eQSL, LoTW and QRZ matching options: the
// tool tips of the three tabs' controls, the eQSL match window's key filter,
// and the per-log options stored as they change (unless the open log's
// values are being put into the window).
#include "config/qslsetup/QSLSetup.h"

#include "common/ProcedureScope.h"
#include "platform/forms/Keys.h"

#include <utility>

namespace {

// Gives the box's state as decimal text, the form in which the two click handlers below store it:
// a checked box becomes "1", an unchecked one "0".
QString checkValue(const platform::forms::CheckBox& box) { return QString::number(box.value()); }

// The common first half of the four mismatch tool tips. It ends in a comma and a blank because an
// entry of kMismatchTipEnds is appended directly.
const char* const kMismatchTipStart = "if the CQ, ITU, Iota, Grid, County, State, or Continent field of an LotW QSO "
                                      "contains a value different from the of the logged QSO, ";

// The texts the operator has always seen, typing slips and all.
constexpr const char* kMismatchTipEnds[4] = {
    "overwrite the logged data with the LotW data",
    "retain the logged data",
    "display a dialog box so the operator can choose whether or note to overwrite the log data with the LotW data",
    "retain the logged data, and describe each inconsistency in the report displayed when the operation completes"};

} // namespace

// Sets the tool tips and connects the controls to the handlers below. The option handlers write
// through store(), so a value is kept as soon as its control changes and needs no separate save
// when the window closes.
void QSLSetup::wireServiceOptions() {
    const std::pair<platform::forms::Control*, const char*> tips[] = {
        {&eQSLMatchMins, "maximum time difference in minutes for considering a downloaded QSO to match a logged QSO"},
        {&LotWOpCallsign, "limit Sync LoTW QSO, and Sync LoTW QSL operations to QSOs and QSLs bearing this station "
                          "callsign; if not specified, these operations ignore the station callsign"},
        {&ReportUnmatchedQSLs, "When checked, synchronizing QSOs will report downloaded QSOs that don't match any "
                               "logged QSO, and synchronizing QSLs will report downloaded QSLs that don't match any "
                               "logged QSO"},
        {&ExcludeOpCallsign, "When checked, consider a downloaded QSO or QSL to match a logged QSO if the callsign, "
                             "date/time, band, and mode are match; when unchecked, the station callsign must also "
                             "match"},
        {&TQSLStationLocation, "select the TQSL station location to be used in uploading QSOs to LoTW"},
        {&StationLocationUpdateCmd, "click to update the station location selector after station locations have been added, "
                         "modified, or deleted in TQSL"},
        {&StationLocationCallsign, "station callsign specified by the currently-selected station location"},
        {&TQSLRunCmd, "click to start TQSL"},
    };
    for (const auto& [control, tip] : tips)
        control->setToolTipText(QString::fromLatin1(tip));
    // The control's index also picks the ending, so LotWDetailMismatch may only hold indexes 0 to
    // 3 and must keep the order of kMismatchTipEnds. Index 1, for example, ends in "retain the
    // logged data".
    for (int i : LotWDetailMismatch.indexes())
        LotWDetailMismatch[i].setToolTipText(QString::fromLatin1(kMismatchTipStart) +
                                             QString::fromLatin1(kMismatchTipEnds[i]));

    // The key code is passed by reference all the way down, so the filter can change the key
    // before the box takes it.
    eQSLMatchMins.onKeyPress = [this](int& keyAscii) { eQSLMatchMins_KeyPress(keyAscii); };
    LotWOpCallsign.onChange = [this] { LotWOpCallsign_Change(); };
    ReportUnmatchedQSLs.onClick = [this] { ReportUnmatchedQSLs_Click(); };
    ExcludeOpCallsign.onClick = [this] { ExcludeOpCallsign_Click(); };
}

// Each reports its failure under its own name ("QSLSetup.ExcludeOpCallsign_Click").
void QSLSetup::eQSLMatchMins_KeyPress(int& keyAscii) {
    Common::ProcedureScope("QSLSetup").guard([&] { platform::forms::keys::keepDigits(keyAscii); });
}

// Stores the whole text at each change, not just a finished callsign. An emptied box stores an
// empty text, which by the box's tool tip means that the station callsign is ignored.
void QSLSetup::LotWOpCallsign_Change() {
    Common::ProcedureScope("QSLSetup").guard([&] { store(QStringLiteral("LotWOpCallsign"), LotWOpCallsign.text()); });
}

// The stored name differs from the control's name. Values already kept in logs lie under
// "LotWUnmatchedAreErrors", so renaming the control must not change that text.
void QSLSetup::ReportUnmatchedQSLs_Click() {
    Common::ProcedureScope("QSLSetup").guard(
        [&] { store(QStringLiteral("LotWUnmatchedAreErrors"), checkValue(ReportUnmatchedQSLs)); });
}

// "1" means that the station callsign is left out of the comparison, "0" that it must match too.
// The stored name again differs from the control's.
void QSLSetup::ExcludeOpCallsign_Click() {
    Common::ProcedureScope("QSLSetup").guard(
        [&] { store(QStringLiteral("LotWExcludeOpCall"), checkValue(ExcludeOpCallsign)); });
}
