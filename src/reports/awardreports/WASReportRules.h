#pragma once

// What the WAS reports share: the tests every report applies before it counts
// a QSO, and the QSOs passed over for a QSO_Begin that is no date. The levels
// a QSO gives, the status letters and their names are the WAS engine's
// (awards/was/WASModule.h).
#include "awards/was/WASModule.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace WASModule::wasreports {

// The text is one of the letters.
inline bool OneOf(const QString& text, const char* letters) {
    return text.size() == 1 && QString::fromLatin1(letters).contains(text);
}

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
// the report's end: such a QSO would otherwise end the whole run with no more
// than an error-log line, the operator's report never opened and nothing
// said, and a run does not end without a word.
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
