#pragma once

#include "logdb/qso/QSORecord.h"
#include "platform/dao/Recordset.h"
#include "qsl/queue/QSLQueueFields.h"

#include <QString>

#include <array>

// The tag language of QSL texts: "<tag>" replaced by a value of the QSO
// being confirmed, of the operator's station or of the program; "<<" for a
// literal "<"; "<n>" a control code (0-255, the character of that code);
// "<file: path>" a text file's lines, each ended by a carriage return; and
// "<userdefined_N>" user-defined item N. Tag names ignore letter case. A
// fatal error (malformed text, an unknown tag, a control code above 255)
// gives an empty text; its message is shown (gathered while a pass runs),
// or only logged for a sibling's QSO.
//
// "<file: path>" is read only in the operator's own texts (card and label
// texts, the return address); in a text that came with a QSO (its QSL
// message) it stays as it is written. Only a regular file of at most 64 KB
// is read, its path tried as typed and then in lower case.
namespace DXQSLModule {

// The values a text is expanded over: a tag's value (false when there is no
// such tag), a user-defined item (0-7). Failures raise.
class TagValues {
public:
    virtual ~TagValues() = default;
    virtual bool value(const QString& tag, QString& out) = 0;
    virtual QString userDefined(int n) = 0;
};

struct TagExpansion {
    // The trace name of the expansion's failures ("DXQSLModule.ExpandQSLQueueCommands").
    QString trace;
    // The text is the operator's own: "<file: >" tags are read.
    bool operatorText = true;
};

QString ExpandTags(const QString& text, TagValues& values, const TagExpansion& how);

// The text over the queue entry the recordset stands on (the queue display's
// current entry for the first form).
QString ExpandQSLQueueCommands(const QString& text, bool operatorText = true);
QString ExpandQueueEntryCommands(const dao::Recordset& queue, const QString& text, bool operatorText);
// The same over a queue entry read as values (QueuePass.h's QueueEntry).
QString ExpandQueueEntryText(const std::array<QString, kQSLQueueFieldCount>& entry, const QString& text,
                             bool operatorText = true);

// The QSO's QSL message (or another item) expanded over the QSO's own items
// and its myQTH: the main window's current QSO, a QSO row, a QSO record.
QString ExpandMainFieldboxCommands(const QString& text);
QString ExpandQSORecordSetCommands(const dao::Recordset& qsos, int item);
QString ExpandQSORecordCommands(const QSORecord& qso, int item);

// "Error in QSL command " + text + ": " + reason, in a box (gathered while a
// pass runs).
void ExpandError(const QString& text, const QString& reason);

// A field of a myQTH by ID (letter case ignored); "" when none has the ID.
QString GetMyQTHField(const QString& myQTHID, int field);

// The QSL date formats of the QSL configuration: 0 "dd-mmm-yy" in the
// system's month names, 1 in English, 2 ISO 8601; none selected gives "".
QString QSLDateFormat(double date);
QString QSLDateTimeFormat(double date);

} // namespace DXQSLModule
