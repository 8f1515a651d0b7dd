#pragma once

// The display's filter link of a main window for the submission commands'
// tests: the display is the log's QSOs under the filter, read anew on every
// restore (so a restored row was found again), and each filter applied is
// kept.
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "platform/dao/Database.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

class SubmissionDisplayLink final : public LogDisplayFilterLink {
public:
    struct Applied {
        QString filter, caption;
        bool combine = false;
    };
    explicit SubmissionDisplayLink(dao::Database& db) : db_(db) {}
    void show(const QString& filter, const QString& caption) {
        displayFilter = filter;
        displayFilterCaption = caption;
        dao::Recordset table = db_.openRecordset(QStringLiteral("QSOs"));
        table.setFilter(filter);
        CorvelModule::LogDisplayRecordset() = table.openRecordset();
    }
    bool FilterDisplay(const QString& filter, const QString& caption, bool combine) override {
        applied.push_back({filter, caption, combine});
        show(filter, caption);
        return true;
    }
    QString GetLogFilter() override {
        failing("filter");
        return LogDisplayFilterLink::GetLogFilter();
    }
    void RestoreDisplay(const QString& filter, const QString& caption, bool keepCurrent) override {
        failing("restore");
        ++restores;
        show(filter, filter.isEmpty() ? QStringLiteral("Filter: None") : QStringLiteral("Filter: ") + caption);
        if (!keepCurrent)
            RestoreLogPosition();
    }
    void FilterClear(bool suppress) override {
        failing("clear");
        LogDisplayFilterLink::FilterClear(suppress);
        show(QString(), QStringLiteral("Filter: None"));
    }
    bool MoveLogDisplayToRow(qint64 rowid) override {
        dao::Recordset& display = CorvelModule::LogDisplayRecordset();
        for (display.moveFirst(); !display.eof(); display.moveNext())
            if (display.bookmark().rowid == rowid)
                return true;
        return false;
    }
    std::vector<Applied> applied;
    int restores = 0;
    // The call that fails ("filter", "clear" or "restore"), once; null for none.
    const char* failIn = nullptr;

private:
    void failing(const char* call) {
        if (failIn && std::string(failIn) == call) {
            failIn = nullptr;
            throw std::runtime_error(call);
        }
    }
    dao::Database& db_;
};

} // namespace testsupport
