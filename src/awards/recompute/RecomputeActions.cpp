#include "awards/recompute/RecomputeActions.h"

#include "awards/AwardModules.h"
#include "common/Cp1252.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "logdb/Items.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/ItemAccess.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <array>
#include <memory>

namespace {

struct RecomputeActionsState {
    QString pathname;
    std::unique_ptr<QFile> file;
    bool headerWritten = false;
    // The entities named so far in the run, by DXCCID.
    QHash<QString, QString> entityNames;
    // The columns before the action of the line written last and the items
    // they show: the next line of the same QSO (most QSOs have two or three)
    // takes them as they are.
    std::array<dao::Value, 5> lineItems;
    QByteArray lineColumns; // (in the report's code page; empty: none yet)
    // The lines not yet handed to the file: a run writes a line or more for
    // most QSOs, and the file takes them a block at a time.
    QByteArray pending;
};

constexpr qsizetype kPendingBlock = 1 << 16;

void flushLines(RecomputeActionsState& s) {
    if (s.file && !s.pending.isEmpty())
        s.file->write(s.pending);
    s.pending.clear();
}

RecomputeActionsState& actions() {
    static RecomputeActionsState s;
    return s;
}

// The text in the report's code page.
char* putText(char* out, QStringView text) {
    for (const QChar c : text)
        *out++ = static_cast<char>(c.unicode() < 0x80 ? c.unicode() : Common::Cp1252::byteOf(c));
    return out;
}

// The line (its columns, already in the report's code page, then the rest).
void writeLineAfter(QByteArrayView columns, QStringView rest) {
    RecomputeActionsState& s = actions();
    if (!s.file)
        return;
    const qsizetype start = s.pending.size();
    s.pending.resize(start + columns.size() + rest.size() + 2);
    char* out = s.pending.data() + start;
    if (!columns.isEmpty())
        out = std::copy(columns.begin(), columns.end(), out);
    out = putText(out, rest);
    *out++ = '\r';
    *out = '\n';
    if (s.pending.size() >= kPendingBlock)
        flushLines(s);
}

// The line in the report's code page.
void writeLine(QStringView text) { writeLineAfter({}, text); }

QString pad(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' ')); }

// Appends the text in the report's code page, then blanks up to the width
// (a longer text whole).
void appendPadded(QByteArray& line, QStringView text, int width) {
    const qsizetype start = line.size();
    line.resize(start + text.size());
    putText(line.data() + start, text);
    if (text.size() < width)
        line.append(width - text.size(), ' ');
}

void appendTwoDigits(QByteArray& line, int n) {
    line += static_cast<char>('0' + n / 10 % 10);
    line += static_cast<char>('0' + n % 10);
}

double localToday() {
    return platform::ole::fromQDateTime(platform::Clock::current().nowUtc().toLocalTime());
}

// The report's columns before the action for the QSO's items (as
// GetQSOValue gives them: call, begin, band, mode, DXCCID), in the report's
// code page.
QByteArray lineColumns(RecomputeActionsState& s, const std::array<dao::Value, 5>& items) {
    const QString id = items[4].toString();
    auto known = s.entityNames.find(id);
    if (known == s.entityNames.end())
        known = s.entityNames.insert(id, CorvelModule::GetDXCCEntity(id).left(32).trimmed());
    QByteArray line;
    line.reserve(128);
    appendPadded(line, items[0].toString(), 18);
    double begin = 0;
    if (Common::LocaleTextToDate(items[1].toString().trimmed(), begin)) {
        const platform::ole::DateParts p = platform::ole::toParts(begin);
        appendPadded(line, platform::ole::isoDate(begin), 0);
        line += ' ';
        appendTwoDigits(line, p.hour);
        appendTwoDigits(line, p.minute);
    } else {
        line += "    -  -       ";
    }
    line += "   ";
    appendPadded(line, items[2].toString(), 6);
    line += "   ";
    appendPadded(line, items[3].toString(), 9);
    line += "   ";
    appendPadded(line, id, 6);
    line += "   ";
    appendPadded(line, *known, 32);
    line += "   ";
    return line;
}

// The same values of the same types (a text and a number that read alike
// are told apart).
bool sameItems(const std::array<dao::Value, 5>& a, const std::array<dao::Value, 5>& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].type() != b[i].type() || !(a[i] == b[i]))
            return false;
    return true;
}

} // namespace

namespace CorvelModule {

void SetRecompute(bool value) {
    try {
        SetRecomputeInProgress(value);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.SetRecompute"));
    }
}

void StartRecomputeActionsReport() {
    RecomputeActionsState& s = actions();
    s.file.reset();
    s.pathname.clear();
    s.headerWritten = false;
    s.entityNames.clear();
    s.lineColumns.clear();
    s.pending.clear();
}

QString FinishRecomputeActionsReport() {
    RecomputeActionsState& s = actions();
    const QString path = s.headerWritten ? s.pathname : QString();
    flushLines(s);
    if (s.file)
        s.file->close();
    s.file.reset();
    s.headerWritten = false;
    return path;
}

void ResetRecomputeActionsState() {
    FinishRecomputeActionsReport();
    actions().pathname.clear();
}

void ReportRecomputeActionHeader() {
    try {
        RecomputeActionsState& s = actions();
        const QString call = Options::MyCallsign();
        const double today = localToday();
        s.pathname = ReportFolderName() + QLatin1Char('/') + Common::Safefilename(call) +
                     QStringLiteral(" Recompute Actions ") + platform::ole::isoDate(today) + QStringLiteral(".txt");
        flushLines(s);
        s.file = std::make_unique<QFile>(s.pathname);
        if (!s.file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            s.file.reset();
            throw std::runtime_error("cannot create the recompute actions report");
        }
        writeLine(call.toUpper() + QStringLiteral(" Recompute Actions Report ") + ReportDateFormat(today, QString()));
        writeLine(QString());
        writeLine(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ReportRecomputeActionHeader"));
    }
}

void ReportRecomputeAction(const QString& action, const dao::Recordset& qsos) {
    try {
        if (!RecomputeInProgress())
            return;
        RecomputeActionsState& s = actions();
        if (!s.headerWritten) {
            ReportRecomputeActionHeader();
            writeLine(pad(QStringLiteral("Call"), 18) + pad(QStringLiteral("Date"), 18) + pad(QStringLiteral("Band"), 9) +
                      pad(QStringLiteral("Mode"), 12) + pad(QStringLiteral("DXCC ID"), 9) +
                      pad(QStringLiteral("DXCC Entity"), 35) + QStringLiteral("Error, or Action"));
            writeLine(QString());
            s.headerWritten = true;
        }
        // Call, date and time, band, mode, DXCCID and entity in their
        // columns, then the action.
        const std::array<dao::Value, 5> items{GetQSOValue(qsos, Item::Call), GetQSOValue(qsos, Item::QSO_Begin),
                                              GetQSOValue(qsos, Item::Band), GetQSOValue(qsos, Item::Mode),
                                              GetQSOValue(qsos, Item::DXCCID)};
        if (s.lineColumns.isEmpty() || !sameItems(items, s.lineItems)) {
            s.lineColumns = lineColumns(s, items);
            s.lineItems = items;
        }
        writeLineAfter(s.lineColumns, action);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ReportRecomputeAction"));
    }
}

void ReportRecomputeDXCCCreditAction(const QString& line) {
    try {
        if (!RecomputeInProgress())
            return;
        RecomputeActionsState& s = actions();
        if (!s.headerWritten) {
            ReportRecomputeActionHeader();
            s.headerWritten = true;
        }
        writeLine(line);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ReportRecomputeDXCCCreditAction"));
    }
}

} // namespace CorvelModule
