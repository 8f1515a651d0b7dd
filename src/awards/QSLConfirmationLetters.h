#pragma once

#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

// One letter per confirmation service for the QSO at a recordset's current
// row: the received item upper-cased, "R" while a sent QSL awaits its answer,
// or empty. The row is only read.
namespace CorvelModule {

// Paper card: "R" only for a requested card that went out (QSL_Sent "Y");
// otherwise QSL_Rcvd.
QString QSLStatus(const dao::Recordset& qsos);
// eQSL: "R" for a requested or unanswered eQSL that went out; a request
// that did not go out is empty; otherwise the received letter.
QString eQSLStatus(const dao::Recordset& qsos);
// The eQSL letter of an Authenticity Guaranteed member only (member "A").
QString eQSLAGStatus(const dao::Recordset& qsos);
// LoTW: "R" for an unanswered upload; otherwise the received letter ("R"
// included, whatever was sent).
QString LotWStatus(const dao::Recordset& qsos);
// Club Log: its confirmation letter.
QString ClubLogStatus(const dao::Recordset& qsos);

// The place of the text's first letter in the alphabet (A 1 ... Z 26, any
// case); 0 for an empty text or a first character that is no letter A-Z.
qint16 LetterIndex(const QString& text);

} // namespace CorvelModule
