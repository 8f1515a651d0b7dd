#pragma once

#include <QString>

// The transceiver's values carried into the QSO being entered. The
// transceiver items of the hidden DDEClient window start these on their
// changes; each writes the main window's new QSO while it is active and
// realtime entry is on, and the Capture window's QSO while it is active.
// GetMainQSOActive, the Capture flag and the band and mode last applied are
// kept in logdb/qso/QSOEditState.h.
namespace CorvelModule {

// Freq, FREQ_RX, Band and BAND_RX from the transceiver's frequency (kHz),
// or its TX and RX frequencies while split ("1"); nothing for another
// split state, with neither QSO active or without the transceiver link.
void UpdateXcvrFreqs();
// Mode from the transceiver's mode (one trailing CR LF removed).
void UpdateXcvrMode();
// SAT_NAME (and PROP_MODE "SAT") or SAT_MODE from the transceiver's
// satellite settings; an empty name is not written into the main QSO.
void UpdateXcvrSatName(const QString& satName);
void UpdateXcvrSatMode(const QString& satMode);
// The band of the transceiver's TX or RX frequency; "" when it is not
// linked, has no frequency or the frequency is in no band.
QString GetTXBand();
QString GetRXBand();

// A number in the general form: at most 15 significant digits, no
// trailing zeros, no grouping, the locale's decimal separator.
QString GeneralNumberText(double value);

} // namespace CorvelModule
