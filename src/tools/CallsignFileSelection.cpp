#include "tools/CallsignFileSelection.h"

#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/LineReader.h"
#include "platform/ui/Dialogs.h"

#include <QHash>

#include <vector>

namespace CorvelModule {

namespace {

constexpr int kSpacedCommitMs = 2000;
constexpr int kCheckpointSpacingMs = 8000;

} // namespace

// Blanks only: a tab stays, so that it can still separate.
QString TrimBlanks(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

QString CallsignFileToken(const QString& line) {
    const QString text = TrimBlanks(line);
    for (const QChar separator : {QLatin1Char(','), QLatin1Char(' '), QLatin1Char('|'), QLatin1Char(';'),
                                  QLatin1Char('\t')}) {
        const qsizetype at = text.indexOf(separator);
        if (at >= 0)
            return text.left(at);
    }
    return text;
}

QString CallsignFileResults(const CallsignFileCounts& counts) {
    return QString::number(counts.callsigns) +
           (counts.callsigns == 1 ? QStringLiteral(" callsign") : QStringLiteral(" callsigns")) +
           QStringLiteral(" processed\r\n\r\nthe Select item was set to Y in ") + QString::number(counts.qsos) +
           (counts.qsos == 1 ? QStringLiteral(" QSO") : QStringLiteral(" QSOs"));
}

CallsignFileCounts SelectFromCallsignFile(const QString& pathname, const CallsignFileWindow& window) {
    CallsignFileCounts counts;
    const auto show = [&window](const QString& caption) {
        if (window.count)
            window.count(caption);
    };
    try {
        show(QString::number(counts.callsigns) + QStringLiteral(" QSOs"));
        platform::sys::LineReader reader;
        reader.open(pathname);
        dao::Recordset display = LogDisplayRecordset().clone();
        const QString call = QSOFieldName(Item::Call);
        const QString select = QSOFieldName(Item::APP_Varnoke_SELECT);
        platform::forms::TimeSlicedYield yield;
        // The file first: each accepted callsign (letter case aside, as the
        // log compares them) and how often it is listed. Then one walk of
        // the display sets the QSOs of the callsigns read, however long the
        // file and the log; an Abort or a read error keeps what was read.
        QHash<QString, int> listed;
        for (;;) {
            yield.yield();
            if ((window.aborted && window.aborted()) || reader.atEnd())
                break;
            ++counts.lines;
            QString line;
            try {
                if (!reader.readLine(line))
                    break;
            } catch (const std::exception& e) {
                platform::Dialogs::current().msgBox(QStringLiteral("Error while reading line ") +
                                                        QString::number(counts.lines) + QStringLiteral(" - ") +
                                                        QString::fromUtf8(e.what()),
                                                    platform::vbOKOnly, QStringLiteral("Varnoke: Set Select operation"));
                break;
            }
            const QString token = CallsignFileToken(line);
            if (token.isEmpty() || !Common::IsCallsign(token))
                continue;
            ++counts.callsigns;
            ++listed[token.toUpper()];
            show(QString::number(counts.callsigns) + QStringLiteral(" Callsigns"));
        }
        // The walk only reads (the two fields, many rows a statement); the
        // rows to set are written afterwards, in rowid order, so that each
        // page of the log is written once.
        std::vector<qint64> toSet;
        if (!listed.isEmpty() && !display.isEmpty()) {
            display.setReadFields({call, select});
            for (display.moveFirst(); !display.eof(); display.moveNext()) {
                yield.yield();
                const auto times = listed.constFind(display.value(call).toString().toUpper());
                if (times == listed.constEnd())
                    continue;
                counts.qsos += *times;
                if (display.value(select).toString() != QStringLiteral("Y"))
                    toSet.push_back(display.bookmark().rowid);
            }
        }
        // Half the log's rows may change: commits and folds into the main
        // file are spaced as an import's, the last fold left for when the
        // program is idle.
        dao::WriteBatch batch(GetLogDatabase(), kSpacedCommitMs, kCheckpointSpacingMs);
        batch.leaveFinalFoldToCaller();
        GetLogDatabase().setFieldWhereRowidIn(display.name(), toSet, select, dao::Value(QStringLiteral("Y")),
                                              [&yield] {
                                                  yield.yield();
                                                  return true;
                                              });
        batch.end();
        CheckpointLog();
        reader.close();
        display.close();
        platform::Dialogs::current().msgBox(CallsignFileResults(counts), platform::vbOKOnly,
                                            QStringLiteral("Varnoke: Set Select operation results"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.SelectFromCallsignFile"));
    }
    return counts;
}

} // namespace CorvelModule
