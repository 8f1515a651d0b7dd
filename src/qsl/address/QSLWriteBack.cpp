// The QSL address editor's write-back to a queue entry, its log QSO and the
// other entries of its callsign.
#include "qsl/address/QSLWriteBack.h"

#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "qsl/address/AddressEditor.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLCompletion.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueAdd.h"
#include "qsl/queue/QSLQueueFields.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/LookupResultLink.h"

#include <QLocale>

#include <algorithm>
#include <vector>

namespace DXQSLModule {

namespace {

const QString kQueue = QStringLiteral("PrintQueue");

// Queue columns are addressed by the name held in the queue's field table, so a QueueField number
// is enough for criteria, reads and writes alike.
QString fieldName(int field) { return QSLQueueField(field).FieldName; }

QString text(const dao::Recordset& rs, int field) { return GetQueueField(rs, field); }

// Empty text is stored as Null, so clearing a box in the editor clears the field instead of
// leaving a zero-length string in it.
dao::Value valueOrNull(const QString& value) { return value.isEmpty() ? dao::Value() : dao::Value(value); }

// The enabled entries that carry the address (criterion of equality, the
// address bound); with unique, only the one marked as the address's.
QString sameAddress(const QString& address, bool unique) {
    // Only enabled entries count: a disabled entry neither stands for an address nor can be handed
    // its mark.
    QString criteria = CorvelModule::CriteriaEquals(fieldName(QueueField::ADDRESS), address) + QStringLiteral(" AND ") +
                       CorvelModule::CriteriaEquals(fieldName(QueueField::ENABLED), QStringLiteral("Y"));
    if (unique)
        criteria += QStringLiteral(" AND ") +
                    CorvelModule::CriteriaEquals(fieldName(QueueField::UNIQUE_ADDRESS), QStringLiteral("Y"));
    return criteria;
}

// Whether an entry other than the one of row exceptRow meets the criterion.
bool anyEntry(dao::Database& db, const QString& criteria, qint64 exceptRow = 0) {
    dao::Recordset rs = db.openRecordset(kQueue, criteria);
    bool found = false;
    // The loop stops at the first row whose id differs from exceptRow. The count is tested first
    // because an empty recordset has no first row to move to.
    if (rs.recordCount() > 0)
        for (rs.moveFirst(); !rs.eof() && !found; rs.moveNext())
            found = rs.bookmark().rowid != exceptRow;
    rs.close();
    return found;
}

// An address that lost its marked entry hands the mark to the first enabled
// entry that still carries it.
void repairUnique(dao::Database& db, const QString& address, int state) {
    // The state serves the debug lines only: a call with 17 logs 17 here and 19 when it sets a
    // mark, a call with 21 logs 21 and 23.
    Common::DebugLog(QStringLiteral("   checking for unique, state = ") + QString::number(state));
    // An enabled entry that already has the mark ends the work here, so a call never adds a second
    // one. The callers must have stored their own row first, because this reads the table.
    if (anyEntry(db, sameAddress(address, true)))
        return;
    dao::Recordset rs = db.openRecordset(kQueue, sameAddress(address, false));
    // No enabled entry carries the address any more, so there is nothing to mark.
    if (rs.recordCount() == 0) {
        rs.close();
        return;
    }
    Common::DebugLog(QStringLiteral("   creating a unique, state = ") + QString::number(state + 2));
    rs.moveFirst();
    rs.edit();
    rs.setValue(fieldName(QueueField::UNIQUE_ADDRESS), dao::Value(QStringLiteral("Y")));
    rs.update();
    rs.close();
}

// Renders a QSO start for the operator's messages, with English month names whatever the system's
// language: 5 March 2024, 14:30 comes out as "05-Mar-2024 14:30". Text that does not parse as a
// date is returned unchanged.
QString moment(const QString& start) {
    double when = 0;
    if (!platform::ole::parse(start.trimmed(), when))
        return start;
    return QLocale(QLocale::English).toString(platform::ole::toQDateTime(when), QStringLiteral("dd-MMM-yyyy hh:mm"));
}

void tellEntryGone() {
    platform::Dialogs::current().msgBox(
        QStringLiteral("Unable to update QSL information -- the QSL queue entry no longer exists"), platform::vbOKOnly,
        QStringLiteral("Varnoke"));
}

// The sort keys of an entry sent to its manager or to the home callsign of
// a portable station: that callsign and its DXCC prefix.
void sortKeys(const QString& call, const QString& manager, QString& dxccSort, QString& destSort) {
    // The lookup leaves its result in the shared LookupResultLink, so the prefix has to be read
    // before another lookup runs. Both keys change together or not at all: a callsign without a
    // known prefix leaves the caller's values standing.
    auto resolve = [&](const QString& callsign) {
        CorvelModule::Lookup(callsign, false, QString(), true);
        const QString prefix = Link<LookupResultLink>::current().Text(LookupResultLink::DXCCPrefix);
        if (!prefix.isEmpty()) {
            dxccSort = prefix;
            destSort = callsign;
        }
    };
    // A manager decides alone. Text that is no callsign returns here with the keys unchanged, and
    // the home callsign is not tried as a substitute.
    if (!manager.isEmpty()) {
        if (Common::IsCallsign(manager))
            resolve(manager);
        return;
    }
    // Only a call that differs from its home call, ignoring case, is looked up again. If EA8/K1ABC
    // has the home call K1ABC, the entry sorts under K1ABC and that callsign's prefix instead of
    // the portable one.
    const QString home = GetHomeCall(call);
    if (home.toUpper() != call.toUpper() && Common::IsCallsign(home))
        resolve(home);
}

// The address editor's hourglass while the entries of the callsign are
// written; the default pointer again on every way out.
class EditorBusy {
public:
    EditorBusy() { set(true); }
    ~EditorBusy() { set(false); }
    // A copy would restore the pointer in its own destructor while the original is still meant to
    // show the hourglass.
    EditorBusy(const EditorBusy&) = delete;
    EditorBusy& operator=(const EditorBusy&) = delete;

private:
    static void set(bool busy) {
        // The destructor comes through here too, possibly while another exception is unwinding,
        // and an exception leaving it would end the program. A pointer that cannot be set is
        // therefore ignored.
        try {
            if (QWidget* window = addressEditor().window()) {
                if (busy)
                    window->setCursor(Qt::WaitCursor);
                else
                    window->unsetCursor();
            }
        } catch (const std::exception&) {
        }
    }
};

} // namespace

// Writes address, manager and sent-via of one QSO, found by call and start, into the log, and
// returns true only once the row is saved. With updateMessage false the QSO keeps its message and
// theQSLMessage is merely logged. Standard exceptions are reported here and become false, so
// UpdateQSLInfo can go on with the queue when the log part fails.
bool UpdateLogQSLInfo(const QString& theCall, const QString& theStart, const QString& theAddress,
                      const QString& theManager, bool updateMessage, const QString& theQSLMessage,
                      const QString& theSentVia) {
    Common::DebugLog(QStringLiteral("DXQSLModule.UpdateLogQSLInfo, theCall = ") + theCall +
                     QStringLiteral(", theStart = ") + theStart + QStringLiteral(", UpdateQSLMessage = ") +
                     (updateMessage ? QStringLiteral("True") : QStringLiteral("False")) +
                     QStringLiteral(", theQSLMessage = ") + theQSLMessage + QStringLiteral(", theSentVia = ") +
                     theSentVia);
    const QString unable = QStringLiteral("Unable to update QSO information for ") + theCall + QStringLiteral(" @ ") +
                           moment(theStart);
    const auto tell = [&unable](const char* ending) {
        platform::Dialogs::current().msgBox(unable + QLatin1String(ending), platform::vbOKOnly,
                                            QStringLiteral("Varnoke"));
    };
    // Declared outside the try so that the handler at the end can still close it.
    dao::Recordset qso;
    // Each log update that reached the log shows it: the Log Page Display
    // read again and the caption rebuilt, failures of these ignored.
    const auto showLog = [] {
        try {
            Link<LogDisplayFilterLink>::current().RefreshLogPosition();
            CorvelModule::UpdateCaption(QString());
        } catch (const std::exception&) {
        }
    };
    try {
        // The displayed log is tested before the QSO table itself. Both tests end with the same
        // message, and neither refreshes the display since nothing was written.
        const dao::Recordset& shown = CorvelModule::LogDisplayRecordset();
        if (!shown.isOpen() || shown.isEmpty()) {
            Common::DebugLog(QStringLiteral("   Log Page Display is empty; terminating"));
            tell(" - log contains no unfiltered entries");
            return false;
        }
        if (!CorvelModule::GetLogDatabase().hasRows(QStringLiteral("QSOs"), QString())) {
            Common::DebugLog(QStringLiteral("   Log is empty; terminating"));
            tell(" - log contains no unfiltered entries");
            return false;
        }
        // A start that does not parse leaves qso unopened, so it ends in the same "can't find QSO"
        // branch as a search without a match.
        double begin = 0;
        if (platform::ole::parse(theStart.trimmed(), begin))
            qso = FindEntryQSO(EntryQSOCriteria(theCall, begin, QString(), QString(), false));
        if (!qso.isOpen()) {
            Common::DebugLog(QStringLiteral("   QSO not found in log"));
            tell(" - can't find QSO in log");
            showLog();
            Common::DebugLog(QStringLiteral("DXQSLModule.UpdateLogQSLInfo complete"));
            return false;
        }
        Common::DebugLog(QStringLiteral("   updating QSO"));
        qso.edit();
        try {
            qso.setValue(CorvelModule::QSOFieldName(Item::ADDRESS), valueOrNull(theAddress.trimmed()));
            qso.setValue(CorvelModule::QSOFieldName(Item::QSL_Via), valueOrNull(theManager.trimmed()));
            qso.setValue(CorvelModule::QSOFieldName(Item::QSL_SENT_VIA), valueOrNull(theSentVia.trimmed()));
            if (updateMessage)
                qso.setValue(CorvelModule::QSOFieldName(Item::QSLMsg), valueOrNull(theQSLMessage.trimmed()));
            Common::DebugLog(QStringLiteral("DXQSLModule.UpdateLogQSLInfo: updating QSO's Address and Manager"));
            SaveQSORow(qso);
        } catch (...) {
            // Nothing half set stays pending.
            try {
                // A failure to cancel is swallowed so that the rethrow below still carries the
                // exception that stopped the save.
                qso.cancelUpdate();
            } catch (const std::exception&) {
            }
            throw;
        }
        qso.close();
        showLog();
        Common::DebugLog(QStringLiteral("DXQSLModule.UpdateLogQSLInfo complete"));
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.UpdateLogQSLInfo"));
        CorvelModule::CloseQuietly(qso);
        showLog();
        return false;
    }
}

// Stores the editor's values in the queue entry, then in its log QSO, then, if the operator
// agrees, in the callsign's other entries and their QSOs, keeping the unique-address marks in
// step. False means that nothing was written: the entry is gone or the manager is too long. A
// later failure is reported, and the display is still refreshed.
bool UpdateQSLInfo(const dao::Bookmark& entry, const QString& theAddress, const QString& theManager,
                   const QString& theSentVia, const QString& theQSLMessage) {
    // Marks the step reached, so that the error report at the end can say where an exception
    // struck. It steers nothing.
    int state = 0;
    Common::DebugLog(QStringLiteral("DXQSLModule.UpdateQSLInfo start"));
    dao::Recordset display = GetQSLRecordset();
    QString call, swl;
    try {
        display.setBookmark(entry);
        // A row deleted behind the display stays in it until it reads again.
        if (!display.rowStored())
            throw std::runtime_error("the entry is gone");
        call = text(display, QueueField::CALL);
        swl = text(display, QueueField::SWL_CALLSIGN).trimmed();
    } catch (const std::exception&) {
        tellEntryGone();
        return false;
    }
    Common::DebugLog(QStringLiteral("   theCall = ") + call + QStringLiteral(", theManager = ") + theManager +
                     QStringLiteral(", SWL = ") + swl + QStringLiteral(", theSentVia = ") + theSentVia);
    // Tested before the first write, so a refused manager leaves both queue and log as they were.
    if (theManager.size() > QSLQueueField(QueueField::VIA).FieldSize) {
        Common::DebugLog(QStringLiteral("   Manager callsign is too long"));
        platform::Dialogs::current().msgBox(QStringLiteral("Manager callsign is too long: ") + theManager,
                                            platform::vbOKOnly, QStringLiteral("Varnoke QSL Update"));
        return false;
    }
    dao::Database db = QueueDatabase();
    try {
        state = 1;
        // These are read before the edit overwrites them: the start finds the log QSO, and the old
        // address is needed at the end to repair its mark.
        const QString start = text(display, QueueField::QSO_BEGIN);
        const QString oldAddress = text(display, QueueField::ADDRESS);
        QString unique = text(display, QueueField::UNIQUE_ADDRESS);
        state = 2;
        const bool addressChanged = theAddress != oldAddress;
        // If an entry moves from address A to B, it gets "N" when another enabled entry carries B
        // and "Y" otherwise. Its own row is left out because the stored address can equal the
        // trimmed new one when the two differ only in outer blanks. An unchanged address keeps its
        // mark.
        if (addressChanged) {
            state = 4;
            // Another enabled entry with the new address stands for it already?
            unique = anyEntry(db, sameAddress(theAddress.trimmed(), false), entry.rowid) ? QStringLiteral("N")
                                                                                           : QStringLiteral("Y");
            Common::DebugLog(QStringLiteral("   UniqueAddress = ") + unique);
        }
        state = 5;
        // Starting values for sortKeys, which replaces them only when a manager or home callsign
        // resolves.
        QString dxccSort = text(display, QueueField::DXCC);
        QString destSort = call;
        if (swl.isEmpty()) {
            state = 7;
            sortKeys(call, theManager.trimmed(), dxccSort, destSort);
            Common::DebugLog(QStringLiteral("   theDXCCSort = ") + dxccSort + QStringLiteral(", theDestSort = ") +
                             destSort);
        }
        display.edit();
        try {
            display.setValue(fieldName(QueueField::ADDRESS), valueOrNull(theAddress.trimmed()));
            display.setValue(fieldName(QueueField::VIA), valueOrNull(theManager.trimmed()));
            display.setValue(fieldName(QueueField::QSL_SENT_VIA), valueOrNull(theSentVia));
            display.setValue(fieldName(QueueField::NOTES), valueOrNull(theQSLMessage));
            display.setValue(fieldName(QueueField::UNIQUE_ADDRESS), valueOrNull(unique));
            // An entry with an SWL callsign keeps the sort keys it has.
            if (swl.isEmpty()) {
                display.setValue(fieldName(QueueField::DXCC_SORT), valueOrNull(dxccSort));
                display.setValue(fieldName(QueueField::DEST_SORT), valueOrNull(destSort));
            }
            state = 11;
            // The row must be stored before the steps below, since repairUnique searches the table
            // for the addresses as they now stand.
            display.update();
        } catch (...) {
            try {
                display.cancelUpdate();
            } catch (const std::exception&) {
            }
            throw;
        }
        Common::DebugLog(QStringLiteral("   QSL Queue entry updated"));
        state = 12;
        // The result is not used: a QSO missing from the log has already been told to the operator
        // and does not hold up the other queue entries.
        UpdateLogQSLInfo(call, start, theAddress, theManager, true, theQSLMessage, theSentVia);

        // The other entries of the callsign.
        state = 13;
        dao::Recordset namesakes =
            db.openRecordset(kQueue, CorvelModule::CriteriaEquals(fieldName(QueueField::CALL), call));
        // The recordset includes the edited entry itself, so three rows mean two others. The
        // maximum keeps the count from going below zero.
        const int others = std::max(0, namesakes.recordCount() - 1);
        Common::DebugLog(QStringLiteral("   UpdateRecordset.RecordCount = ") + QString::number(others + 1));
        bool yes = false;
        if (others >= 1) {
            const QString question =
                others == 1 ? QStringLiteral("there is one other QSO with ") + call +
                                  QStringLiteral(" in the QSL queue; update its QSO information?")
                            : QStringLiteral("there are ") + QString::number(others) +
                                  QStringLiteral(" other QSOs with ") + call +
                                  QStringLiteral(" in the QSL queue; update their QSO information?");
            yes = platform::Dialogs::current().msgBox(question, platform::vbYesNo, QStringLiteral("Varnoke")) ==
                  platform::vbYes;
        }
        if (yes) {
            state = 14;
            // Named, so that it lives to the end of this block; an unnamed temporary would drop
            // the hourglass at once.
            const EditorBusy busy;
            platform::forms::TimeSlicedYield yield;
            // The namesakes' rows are committed together.
            dao::WriteBatch batch(db);
            {
                for (namesakes.moveFirst(); !namesakes.eof(); namesakes.moveNext()) {
                    yield.yield();
                    if (namesakes.bookmark().rowid == entry.rowid)
                        continue;
                    state = 15;
                    // The log QSO is found by call and start, so an entry with the same start
                    // leads to the QSO already written above. Such an entry is passed over, its
                    // queue row included.
                    const QString theirStart = text(namesakes, QueueField::QSO_BEGIN);
                    if (theirStart == start)
                        continue;
                    state = 16;
                    Common::DebugLog(QStringLiteral("   updating ") + theirStart +
                                     QStringLiteral(" QSO also in QSL Queue"));
                    // Read before the row is overwritten, because repairUnique needs the address
                    // this entry is leaving.
                    const QString theirOldAddress = text(namesakes, QueueField::ADDRESS);
                    // False keeps each namesake's own message in the log; in the same way its
                    // queue notes are not set below.
                    UpdateLogQSLInfo(call, theirStart, theAddress, theManager, false, QString(), theSentVia);
                    namesakes.edit();
                    namesakes.setValue(fieldName(QueueField::ADDRESS), valueOrNull(theAddress.trimmed()));
                    namesakes.setValue(fieldName(QueueField::VIA), valueOrNull(theManager.trimmed()));
                    namesakes.setValue(fieldName(QueueField::QSL_SENT_VIA), valueOrNull(theSentVia));
                    namesakes.setValue(fieldName(QueueField::DXCC_SORT), valueOrNull(dxccSort));
                    namesakes.setValue(fieldName(QueueField::DEST_SORT), valueOrNull(destSort));
                    // The mark for the new address was settled with the edited entry, so namesakes
                    // give theirs up.
                    namesakes.setValue(fieldName(QueueField::UNIQUE_ADDRESS), dao::Value(QStringLiteral("N")));
                    namesakes.update();
                    // The address it carried keeps one marked entry.
                    state = 17;
                    // If entries 1, 2 and 3 carry A and 1 is the edited one, moving 2 may hand A's
                    // mark to 3; moving 3 then clears it and finds no holder left. If a namesake
                    // already carried the new address with its mark, this call passes that mark to
                    // the first enabled entry carrying it.
                    repairUnique(db, theirOldAddress, 17);
                }
            }
            batch.end();
        }
        namesakes.close();
        state = 20;
        // The edited entry may have been the marked one of its old address. By now the namesakes
        // have moved as well, so the mark goes to an entry that really stays there.
        if (addressChanged)
            repairUnique(db, oldAddress, 21);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.UpdateQSLInfo, State = ") + QString::number(state));
    }
    state = 24;
    // The queue display reads its rows again, back on the edited entry.
    try {
        const qint64 rowid = entry.rowid;
        RefreshQueueDisplay(false);
        dao::Recordset shown = GetQSLRecordset();
        if (shown.isOpen() && shown.recordCount() > 0) {
            // The bookmark is taken from the recordset just read and only its row id is replaced,
            // so the rest of it belongs to the new reading and not to the one before the refresh.
            dao::Bookmark back = shown.bookmark();
            back.rowid = rowid;
            shown.setBookmark(back);
        }
    } catch (const std::exception&) {
        // The entry is gone from the display's order: it stays on its first row.
    }
    Common::DebugLog(QStringLiteral("DXQSLModule.UpdateQSLInfo complete"));
    return true;
}

} // namespace DXQSLModule
