#pragma once

#include <QString>

// The ADIF field encoder of the program's ADIF writers and the text one eQSL
// upload carries.
namespace DXQSLModule {

// "<" name ":" length ">" value " ", the value with every "<" removed; ""
// when nothing of the value is left.
QString ADIFField(const QString& name, const QString& value);
// The text of one eQSL upload: the header lines and one record, lines
// ended by CR alone. The QTH nickname is the myQTH ID unless the option to
// use it is unchecked, then the configured nickname.
QString MakeEQSL(const QString& call, const QString& qsoBegin, const QString& mode, const QString& submode,
                 const QString& band, const QString& freq, const QString& rstSent, const QString& qslMessage,
                 const QString& propMode, const QString& myQTHID, const QString& satName, const QString& satMode);
// The text without its CR and LF characters.
QString StripCRLF(const QString& text);
// The callsign trimmed and without one leading "!".
QString RemoveLeadingExclamation(const QString& callsign);
// The current UTC time as the header lines of the upload files write it:
// the report date format, " hh:nn:ss" and " UTC".
QString UploadHeaderTime();

} // namespace DXQSLModule
