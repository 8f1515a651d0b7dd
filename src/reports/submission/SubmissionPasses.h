#pragma once

#include "reports/submission/SubmissionCommandFrame.h"

#include <QString>
#include <QStringList>

// Verify and Reset: the submitted marks of the displayed QSOs made verified,
// or taken back, with the awards' progress and the spot collector's notices
// following each saved QSO.
namespace CorvelModule {

struct SubmissionPassResult {
    int changed = 0;
    // The QSOs whose save failed, as "CALL yyyy-mm-dd hh:nn:ss".
    QStringList unsaved;
};

// `award` is the award's name as the window shows it.
SubmissionPassResult VerifySubmission(SubmissionCommandFrame& frame, const QString& award);
SubmissionPassResult ResetSubmission(SubmissionCommandFrame& frame, const QString& award);
// The sources named in the passes' questions ("cards, LoTW and eQSL").
QString SubmissionSourcesPhrase(bool cards, bool lotw, bool eqsl, bool verifyWording);

} // namespace CorvelModule
