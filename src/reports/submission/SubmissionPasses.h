#pragma once

#include "reports/submission/SubmissionCommandFrame.h"

#include <QString>
#include <QStringList>

// Verify and Reset: the submitted marks of the displayed QSOs made verified,
// or taken back, with the awards' progress and the spot collector's notices
// following each saved QSO.
//
// Both run as the body of their submission command frame: they ask their
// questions (a No or a refusal ends the command early, the display restored
// only when rows were already stored), walk the display's marked rows on a
// cursor of their own and store each row by itself. A row whose save fails
// keeps its mark and gets neither progress update nor notice; such rows are
// listed in one message at the end. The caller's frame restores the display.
class DXCCSubmission;

namespace CorvelModule {

struct SubmissionPassResult {
    int changed = 0;
    // The QSOs whose save failed, as "CALL yyyy-mm-dd hh:nn:ss".
    QStringList unsaved;
};

// `award` is the award's name as the window shows it (any case); a name
// that is no award changes nothing, and the display is refreshed. The
// sources are the boxes of `window` (the window's one instance when none is
// given) and, for DXCC, the configuration's DXCC submission options.
SubmissionPassResult VerifySubmission(SubmissionCommandFrame& frame, const QString& award,
                                      const DXCCSubmission* window = nullptr);
SubmissionPassResult ResetSubmission(SubmissionCommandFrame& frame, const QString& award,
                                     const DXCCSubmission* window = nullptr);
// The sources named in the passes' questions, in the order the award names
// them: WAZ and WAS "QSL card", "LoTW", "eQSL" joined by " and "; with
// eqslBeforeLotw (WPX, and VUCC with one source) "QSL card", "eQSL", "LoTW",
// where LoTW named alone reads "LotW".
QString SubmissionSourcesPhrase(bool cards, bool lotw, bool eqsl, bool eqslBeforeLotw);

} // namespace CorvelModule
