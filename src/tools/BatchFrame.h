#pragma once

#include "platform/dao/Recordset.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"

#include <QString>
#include <QStringList>

#include <optional>

// The frame of an operation that writes items in many QSOs of the Log Page
// Display. On entry it writes "<trace> start", checks that the command lock is
// held (the calling command holds it, through logdb/links/ShellLink.h's
// CommandInProgressScope or the main window's lock; the frame never takes it),
// completes and checks the current QSO, saves an unsaved edit and remembers the
// display's filter, the tail of its caption and the current QSO (by rowid).
// The walk goes over a recordset of its own, a clone of the display's (its
// filter and sort, which are never changed), inside one dao::WriteBatch that
// commits at each time-sliced yield. On every way out the walk is closed, the
// batch ended, the display read anew under the remembered filter and caption
// with the current QSO found again (unless the operation ends the display its
// own way), and "<trace> complete" written unless the operation failed.
namespace CorvelModule {

class BatchFrame {
public:
    enum class Ending {
        Restore, // the display put back as it was
        Own,     // the operation shows the display its own way
    };
    // procedure: the trace name's part after "CorvelModule."; operation: the
    // refusal's end ("this operation" gives the usual text).
    explicit BatchFrame(const QString& procedure, const QString& operation = QStringLiteral("this operation"),
                        Ending ending = Ending::Restore);
    ~BatchFrame();
    BatchFrame(const BatchFrame&) = delete;
    BatchFrame& operator=(const BatchFrame&) = delete;

    // False when the operation must not run: no log, no command lock, an
    // invalid current QSO (its refusal shown) or an edit that could not be saved.
    bool proceed() const { return proceed_; }
    // The walk: the display's rows in its order (or in the sort given, for
    // the walk alone), reading only the fields named (all when none).
    dao::Recordset& walk(const QStringList& readFields = {}, const QString& sort = {});
    // Stores the walk's current row, put into edit mode by the caller, with
    // the marks it set and nothing else (no other item of the row is
    // normalised): a failure is reported, the row keeps its items and the
    // walk goes on.
    bool store();
    // Pending events run once per time slice (the batch commits first).
    void yield() { yield_.yield(); }
    qint64 written() const { return written_; }
    const QString& traceName() const { return trace_; }
    const QString& rememberedFilter() const { return filter_; }
    const QString& captionTail() const { return tail_; }
    qint64 currentRowid() const { return rowid_; }
    // Reports a failure under the trace name; the frame still ends as it
    // would after a complete walk, but without its "complete" line.
    void fail(const std::exception& e);
    // The operation ends before its walk: no "complete" line either.
    void endBeforeWalk() { ended_ = true; }

private:
    void restoreDisplay();

    QString trace_;
    Ending ending_;
    bool proceed_ = false;
    bool ended_ = false; // failed or ended early: no "complete" line
    QString filter_;
    QString tail_;
    qint64 rowid_ = 0;
    qint64 written_ = 0;
    std::optional<dao::Recordset> walk_;
    std::optional<dao::WriteBatch> batch_;
    platform::forms::TimeSlicedYield yield_;
};

} // namespace CorvelModule
