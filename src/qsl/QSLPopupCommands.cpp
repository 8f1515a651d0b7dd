// The QSL text of a QSO for the clipboard, and one QSO's address printed.
#include "qsl/QSLPopupCommands.h"

#include "common/ErrorLog.h"
#include "common/Modes.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/address/QSLAddressPrinting.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueAdd.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/print/QSLTags.h"
#include "qsl/queue/QueueRowIds.h"

#include <QHash>
#include <QLocale>

#include <algorithm>

namespace DXQSLModule {

namespace {

// The frequency decimals of the configuration, held to 3-6 (3 for a text
// that is no whole number).
int clipboardDecimals() {
    bool ok = false;
    const int decimals = Options::FreqDecimals().trimmed().toInt(&ok);
    // "2" gives 3, "9" gives 6 and " 5 " gives 5; an empty text does not convert and gives 3.
    return ok ? std::clamp(decimals, 3, 6) : 3;
}

} // namespace

QString QSLClipboardText(const dao::Recordset& qsos) {
    const QString call = CorvelModule::GetQSOField(qsos, Item::Call).trimmed();
    if (call.isEmpty())
        return QString();
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("Callsign:  ") + call + crlf;
    bool ok = false;
    double frequency = CorvelModule::GetQSOField(qsos, Item::Freq).trimmed().toDouble(&ok);
    if (!ok)
        frequency = 0;
    QString shown = QString::number(frequency, 'f', clipboardDecimals());
    // QString::number writes a point in every locale, so the separator is exchanged afterwards:
    // 14.074 with four decimals is "14.0740" and becomes "14,0740" where the comma is used.
    shown.replace(u'.', QLocale().decimalPoint());
    text += QStringLiteral("Frequency: ") + shown + crlf;
    const QString mode = CorvelModule::GetQSOField(qsos, Item::Mode).trimmed();
    text += QStringLiteral("Mode:      ") + mode + crlf;
    QString date, time;
    // Read as a value, not as text, so that a missing begin can be told from a real one. With a
    // null, the date and time stay empty but their lines are still written, which keeps the layout
    // the same.
    const dao::Value begin = qsos.value(CorvelModule::QSOFieldName(Item::QSO_Begin));
    if (!begin.isNull()) {
        date = platform::ole::isoDate(begin.toDouble());
        // Skips the ten characters of the date and the separator: "2024-03-05 18:42:10" gives
        // "18:42:10".
        time = platform::ole::isoDateTime(begin.toDouble()).mid(11, 8);
    }
    text += QStringLiteral("Date:      ") + date + crlf;
    text += QStringLiteral("Time:      ") + time + QStringLiteral("Z") + crlf;
    const QString rst = CorvelModule::GetQSOField(qsos, Item::RST_Sent).trimmed();
    if (!rst.isEmpty())
        text += (Common::IsWeakSignalMode(mode) ? QStringLiteral("SNR:       ") : QStringLiteral("RST:       ")) + rst +
                crlf;
    const QString message = CorvelModule::GetQSOField(qsos, Item::QSLMsg).trimmed();
    if (!message.isEmpty())
        text += QStringLiteral("Notes:     ") + ExpandMainFieldboxCommands(message) + crlf;
    const QString station = CorvelModule::GetQSOField(qsos, Item::STATION_CALLSIGN).trimmed();
    if (!station.isEmpty())
        text += crlf + QStringLiteral("   73 de ") + station + crlf;
    return text;
}

namespace {

// The incidence and address marks of the entries of a callsign, which
// queueing another entry of the callsign may raise.
using Marks = QHash<qint64, QStringList>;
// The order matters: marksOf stores the texts in this order and restoreMarks writes them back by
// position. A field added here also needs the count of 3 in restoreMarks raised.
const int kMarkFields[] = {QueueField::INCIDENCE, QueueField::UNIQUE, QueueField::UNIQUE_ADDRESS};

// Takes a snapshot of the marks, keyed by row id, of all entries whose callsign matches without
// regard to case. It walks a recordset opened for this alone, so the queue's shared recordset is
// not moved.
Marks marksOf(const QString& call) {
    Marks marks;
    dao::Recordset rs = QueueDatabase().openRecordset(QStringLiteral("PrintQueue"), dao::RecordsetType::Table);
    if (rs.recordCount() > 0)
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (GetQueueField(rs, QueueField::CALL).compare(call, Qt::CaseInsensitive) != 0)
                continue;
            QStringList values;
            for (int f : kMarkFields)
                values << GetQueueField(rs, f);
            marks.insert(rs.bookmark().rowid, values);
        }
    rs.close();
    return marks;
}

// Puts back the marks that marksOf saved. Rows that are not in the snapshot, such as one queued
// since, are passed over, and so are rows deleted meanwhile, because the walk goes over the table
// and not over the snapshot.
void restoreMarks(const Marks& before) {
    if (before.isEmpty())
        return;
    dao::Recordset rs = QueueDatabase().openRecordset(QStringLiteral("PrintQueue"), dao::RecordsetType::Table);
    if (rs.recordCount() > 0)
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const auto it = before.find(rs.bookmark().rowid);
            if (it == before.end())
                continue;
            QStringList now;
            for (int f : kMarkFields)
                now << GetQueueField(rs, f);
            // Rows whose marks did not change are not written. If one mark differs, all three are
            // written back: an incidence raised from "1" to "2" returns to "1" and the other two
            // get their saved texts again.
            if (now == *it)
                continue;
            rs.edit();
            for (int i = 0; i < 3; ++i) {
                const QString& value = (*it)[i];
                // The snapshot holds texts only, so an empty one is stored as null.
                rs.setValue(QSLQueueField(kMarkFields[i]).FieldName,
                            value.isEmpty() ? dao::Value() : dao::Value(value));
            }
            rs.update();
        }
    rs.close();
}

// The queue's entry of the QSO (callsign, band, mode and begin), 0 when
// none holds it.
qint64 queuedEntryOf(const dao::Recordset& qsos) {
    const QSORecord qso = QSORecord::fromRow(qsos);
    qint64 found = 0;
    dao::Recordset rs = QueueDatabase().openRecordset(QStringLiteral("PrintQueue"), dao::RecordsetType::Table);
    if (rs.recordCount() > 0)
        for (rs.moveFirst(); !rs.eof() && found == 0; rs.moveNext()) {
            // The callsign is matched without regard to case, band and mode exactly. The begins
            // are compared as formatted text, so that tiny differences between the two stored
            // doubles do not hide a match.
            if (GetQueueField(rs, QueueField::CALL).compare(qso[Item::Call], Qt::CaseInsensitive) == 0 &&
                GetQueueField(rs, QueueField::BAND) == qso[Item::Band] &&
                GetQueueField(rs, QueueField::MODE) == qso[Item::Mode] &&
                platform::ole::isoDateTime(rs.value(QSLQueueField(QueueField::QSO_BEGIN).FieldName).toDouble()) ==
                    platform::ole::isoDateTime(qsos.value(CorvelModule::QSOFieldName(Item::QSO_Begin)).toDouble()))
                found = rs.bookmark().rowid;
        }
    rs.close();
    return found;
}

} // namespace

// Address printing works on a queue entry, so the QSO is queued, printed and removed again. The
// order is fixed: the marks and row ids have to be taken before AddToQSL changes the queue, and
// the added rows are known only by comparison with those ids.
void PrintQSOAddress(const dao::Recordset& qsos, int medium) {
    try {
        if (!GetQSLQueueOpen())
            return;
        const QString call = CorvelModule::GetQSOField(qsos, Item::Call);
        const Marks marks = marksOf(call);
        const QSet<qint64> before = QueueRowIds();
        AddToQSL(qsos, false, false);
        const QList<qint64> added = QueueRowsAddedSince(before);
        // A QSO that was queued already is printed through its own entry,
        // which stays.
        const qint64 entry = added.isEmpty() ? queuedEntryOf(qsos) : added.first();
        if (entry != 0) {
            // For any other medium nothing is printed, yet the steps after this still run and take
            // the added entry out again.
            if (medium == 0)
                PrintAddressEnvelopes(entry);
            else if (medium == 3)
                PrintAddressLabels(3, entry);
        }
        // Holds only rows that were not there before. When the QSO was queued already the list is
        // empty, and the entry just printed stays.
        DeleteQueueRows(added);
        restoreMarks(marks);
        RefreshQueueDisplay(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.PrintQSOAddress"));
    }
}

} // namespace DXQSLModule
