#include "reports/submission/DXCCSubmissionRules.h"

namespace CorvelModule {

qint16 ARRLSubmissionBandIndex(const QSORecord&) { return -1; }
qint16 ARRLSubmissionModeIndex(const QSORecord&, bool) { return -1; }
bool ValidForSubmission(const QSORecord&) { return false; }
qint16 ARRLSubmissionBandIndex(const dao::Recordset&) { return -1; }
qint16 ARRLSubmissionModeIndex(const dao::Recordset&, bool) { return -1; }
bool ValidForSubmission(const dao::Recordset&) { return false; }
QString DXCCSubmissionFilter() { return QStringLiteral("FALSE"); }

} // namespace CorvelModule
