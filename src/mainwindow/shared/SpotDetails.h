#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// Spot frequencies and split notes from a QSO's frequencies, and the
// frequency that stands for a band.
namespace CorvelModule {

struct SpotDetails {
    QString Frequency; // kHz, general number form; "" when the inputs are no numbers
    QString Notes;     // "up 2", "dn 1.2", "QSX 14200" or ""
};

// From the QSO's frequency and receive frequency (MHz texts): the spot's
// frequency in kHz and, with "Spot split frequency" checked and the two
// apart by 0.3 kHz or more, the split notes; a split spot sits on the
// receive frequency.
SpotDetails GetSpotDetails(const QString& frequency, const QString& rxFrequency);
// The row's Freq, or when that is 0 the lower edge of its Band (upper-cased); 0 when neither.
double GetFrequencyOrBandFrequency(const dao::Recordset& qso);

} // namespace CorvelModule
