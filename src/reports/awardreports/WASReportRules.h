#pragma once

// What the WAS reports share: the levels a QSO gives, the tests every report
// applies before it counts a QSO, and the QSOs passed over for a QSO_Begin
// that is no date.
#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace WASModule::wasreports {

// The WAS columns the reports name.
inline constexpr int kMixed = 1, kNoBand = 2, kSat = 16, kNoMode = 18, kRTTY = 21, kDigital = 22, kFT8 = 24, kFT4 = 25;

// The text is one of the letters.
inline bool OneOf(const QString& text, const char* letters) {
    return text.size() == 1 && QString::fromLatin1(letters).contains(text);
}

// The levels of the WAS scale (0 unworked ... 5 verified) that a QSO gives
// its Mixed and band cells and its mode cell.
struct Levels {
    qint16 mixedBand = 1;
    qint16 mode = 1;
};

// WASVerified "V" 5, "S" 3 or (not countSubmitted) 4, "I" 0; else the best of
// the card (Y S V E B M 3, R after a card sent 2), LoTW (Y S V with "S" in
// the confirmation: 3, an RTTY mode without "M" 1 for the mode) and, with
// eqsl, the eQSL (Y S V 3); I and X give 0 and never lower another source.
Levels ConfirmationLevels(const dao::Recordset& qso, bool countSubmitted, bool eqsl);

// " WRCSV"'s letter of a level; "" outside 0-5. The names "Worked" ... "Verified".
QString StatusCharacter(int level);
QString StatusName(int level);

// The callsign is neither ignored ("!"), maritime nor aeronautical mobile.
bool CountedCall(const QString& call);
// The DXCCID text is "6", "110" or "291".
bool USEntity(const QString& dxccId);
// The state's index 1-50 (DC read as MD), 0 for no state.
qint16 StateIndex(const QString& state);

// The QSO_Begin of the row as a date; false for a Null or a text that is no date.
bool ReadBegin(const dao::Recordset& qso, double& begin);

// The Log Page Display shows a QSO; else, for a report started without a
// pathname (not by a script), "No QSOs match the current filter" is told
// under "<name> Report Generator".
bool DisplayShowsQSOs(const QString& pathname, const QString& name);
// The report file opened on the pathname (appending under the append flag);
// a failure is told.
bool OpenReportOrTell(const QString& pathname);

// The QSOs a report passed over for a QSO_Begin that is no date, listed at
// the report's end.
class SkippedQSOs {
public:
    void add(const dao::Recordset& qso);
    // Nothing when none was passed over; else an empty line, a heading and
    // one line per QSO.
    void write() const;

private:
    QStringList lines_;
};

} // namespace WASModule::wasreports
