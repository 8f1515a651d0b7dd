#pragma once

#include "adif/export/ExportWriters.h"
#include "platform/dao/Recordset.h"
#include "qsl/queue/QSLQueueFields.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace dao {
class WriteBatch;
}

// What the queue's long operations (the fill passes, the exports) share:
// the writer through which entries reach PrintQueue, the write batches of
// the log and the queue, the myQTHs and entity lookups read once, and the
// problems of single entries that completion gathers into one box at the end.
namespace DXQSLModule {

// One queue entry as it is built: the texts of its 87 fields (dates as
// "yyyy-mm-dd hh:nn:ss"; an empty text is stored as Null).
using QueueEntry = std::array<QString, kQSLQueueFieldCount>;

// The first field whose text is longer than its width (Memo fields 1024),
// passing over QSO_BEGIN, QSL_DATE, NOTES, ADDRESS, TX_POWER and QSO_END;
// -1 when every field fits.
int OverlongQueueField(const QueueEntry& entry);
// Adds the entry as a new row of the recordset over PrintQueue (ordinals:
// the recordset's field of each queue field, looked up when empty); a
// failure leaves no row and is raised.
void StoreQueueEntry(dao::Recordset& rs, const QueueEntry& entry, const std::vector<int>& ordinals = {});

// The queue's entries as far as adding to it needs them, and the cursor that
// adds and edits them (not the tab's data control: the grid is refreshed by
// the caller). With wholeQueue every entry is read at once in the queue's
// order (a pass); otherwise the entries of a callsign are read when first
// needed, through the queue's index on CALL.
//
// An entry's INCIDENCE is the size of its group: the entries of one
// callsign with the same destination signature (QSL route and the myQTH's
// postal address). The raises of a group's earlier entries are kept here and
// written by flush(), each entry once however many entries joined its group.
class QueueWriter {
public:
    explicit QueueWriter(bool wholeQueue);
    ~QueueWriter(); // flushes; a failure then is reported
    QueueWriter(const QueueWriter&) = delete;
    QueueWriter& operator=(const QueueWriter&) = delete;

    // An entry of the callsign (letter case ignored) for the same band and
    // mode (compared exactly) and begin: its NEEDED raised to "Y" when
    // needed (never lowered); true when there is one.
    bool mergeDuplicate(const QString& call, const QString& band, const QString& mode, double begin, bool needed);
    // The incidence a new entry with this signature gets (1 when no entry of
    // its group is queued); nothing changes.
    qint64 incidenceFor(const QString& call, const QString& signature);
    // An enabled entry holds the address (letter case ignored; an empty
    // address matches none).
    bool enabledAddress(const QString& address);
    // Stores the entry (built with incidenceFor's value) and raises the
    // incidence of its group's earlier entries.
    void insert(const QueueEntry& entry, const QString& signature);
    // An entry of the callsign, band and mode, whatever its begin.
    bool holdsBandMode(const QString& call, const QString& band, const QString& mode);
    // Writes the pending raises of INCIDENCE.
    void flush();

private:
    struct Stored;
    struct Group;
    void ensureCall(const QString& key);
    void load(int cursor);
    void remember(const QString& key, int index, const QString& band, const QString& mode,
                  std::optional<qint64> begin);
    dao::Recordset& positioned(const Stored& entry);
    int groupOf(const QString& key, const QString& signature, bool create);
    qint64 incidenceOf(const Stored& entry) const;

    bool wholeQueue_;
    // 0: the cursor that adds entries (the queue in its order for a whole
    // queue, else the table); then the entries of each callsign read.
    std::vector<dao::Recordset> cursors_;
    std::vector<int> ordinals_;
    std::vector<Stored> entries_;
    std::vector<Group> groups_;
    // The entries by callsign, band, mode and begin (the first of each), and
    // the callsign-band-mode pairs held.
    QHash<QString, int> duplicates_;
    QSet<QString> bandModes_;
    QHash<QString, int> groupIndex_;
    QHash<QString, bool> loadedCalls_;
    QHash<QString, int> enabledAddresses_;
    bool addressesLoaded_ = false;
};

class QueuePass {
public:
    // wholeQueue: the writer reads every entry at once (a pass over many QSOs).
    explicit QueuePass(bool wholeQueue = true);
    // Flushes the writer, commits the batches and shows the gathered messages.
    ~QueuePass();
    QueuePass(const QueuePass&) = delete;
    QueuePass& operator=(const QueuePass&) = delete;

    // The pass running, nullptr outside one.
    static QueuePass* current();

    QueueWriter& writer();
    // The myQTH of an ID (letter case ignored), nullptr when none has it.
    const std::array<QString, ADIF::kQTHItemCount>* myQTH(const QString& id);
    // The DXCC prefix the callsign resolves to ("" when none), each callsign
    // resolved once.
    QString entityPrefix(const QString& callsign);
    // The entity name of a DXCC code, as CorvelModule::GetDXCCEntity gives it.
    QString entityName(const QString& code);

    // A message for the box at the end (once however often it comes), with
    // a line in the error log.
    void gather(const QString& message, const QString& title = QString());
    QStringList gathered() const { return messages_; }
    // Ends the pass's work early (the batches committed, the writer flushed);
    // the destructor then only shows the messages.
    void finish();

private:
    QueuePass* previous_;
    bool wholeQueue_;
    std::unique_ptr<QueueWriter> writer_;
    std::unique_ptr<dao::WriteBatch> logBatch_;
    std::unique_ptr<dao::WriteBatch> queueBatch_;
    ADIF::MyQTHMap myQTHs_;
    bool myQTHsLoaded_ = false;
    QHash<QString, QString> prefixes_;
    QHash<QString, QString> entityNames_;
    // The first messages, each once, and how many came after them.
    static constexpr int kShownMessages = 20;
    QStringList messages_;
    qint64 moreMessages_ = 0;
    // The title of the first message, the box's when it is the only one.
    QString firstTitle_;
    bool finished_ = false;
};

// Shows the message in a box now, also while a pass runs: a fault met for
// each of several QSOs or entries is told for each of them.
void PassMessage(const QString& message, const QString& title = QString());

} // namespace DXQSLModule
