#pragma once

#include "platform/dao/Value.h"

#include <QString>
#include <QStringList>

// The QSL aging report: the card requests still outstanding (QSL_Sent "Y",
// QSL_Rcvd "R") among the QSOs of the Log Page Display that an award still
// needs, oldest QSO first, with the weeks since each card was sent and the
// awards it would confirm, under the count of requested progress cells per
// tracked award (reports/QSLAgingSummary.h). Every listed QSO is selected
// (APP_Varnoke_SELECT "Y"). With an expiration age set and the operator's
// consent, a request older than that age is marked expired (QSL_Rcvd "X",
// the LoTW and eQSL letters "X" unless they confirm) and, with automatic
// recompute on, the award progress it touched is brought in line with the
// log; each QSO's mark and its recompute stand together or not at all.
namespace CorvelModule {

// The Check Progress tab's Card Aging: writes "<Reports>/<call> QSL Aging
// yyyy-mm-dd.txt" and opens it for the operator (also after an abort). Ends
// at once on an empty display; "There are no needed QSLs outstanding" when
// nothing is outstanding. Errors end the run (logged with the state reached
// and the QSO being handled), the file left on disk unopened.
void GenerateQSLAgingReport();

// A QSO's QSL sent date against now: the date in the report date format
// (empty without a readable date and for the empty-date value), the Weeks
// text ("  ?" without an age: no readable date, or one not before now) and
// the age in weeks capped at 999 (-1 without one).
struct AgingAge {
    QString dateText;
    QString weeksText = QStringLiteral("  ?");
    int weeks = -1;
};
AgingAge AgingOfSentDate(const dao::Value& sentDate, double nowUtc);

// The optional report item: the item whose name equals the text in any case
// (-1 for none, also for an empty text), its heading (the text as given, or a
// user-defined item's caption) and its column width (at least 16).
struct AgingOptionalItem {
    int item = -1;
    QString heading;
    int width = 0;
};
AgingOptionalItem FindAgingOptionalItem(const QString& comboText);

// The report's columns for the tracked awards: the heading row when texts is
// empty, else one QSO's row of the texts in column order (Call, Band, Mode,
// QSO Date, DXCC, [IOTA], [Grid1-4], [State], [CQ], [WPX], QSL Date, Weeks,
// Expired, [optional item]), then the need text.
struct AgingColumns {
    bool iota = false, vucc = false, was = false, waz = false, wpx = false;
    AgingOptionalItem optional;
};
QString AgingRow(const AgingColumns& columns, const QStringList& texts, const QString& need);

} // namespace CorvelModule
