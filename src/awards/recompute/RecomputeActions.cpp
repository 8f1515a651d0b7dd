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

#include <memory>

namespace {

struct RecomputeActionsState {
    QString pathname;
    std::unique_ptr<QFile> file;
    bool headerWritten = false;
    // The entities named so far in the run, by DXCCID.
    QHash<QString, QString> entityNames;
};

RecomputeActionsState& actions() {
    static RecomputeActionsState s;
    return s;
}

void writeLine(const QString& line) {
    RecomputeActionsState& s = actions();
    if (!s.file)
        return;
    QByteArray bytes(line.size() + 2, Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar c : line)
        *out++ = static_cast<char>(c.unicode() < 0x80 ? c.unicode() : Common::Cp1252::byteOf(c));
    *out++ = '\r';
    *out = '\n';
    s.file->write(bytes);
}

QString pad(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' ')); }

// Appends the text, then blanks up to the width (a longer text whole).
void appendPadded(QString& line, const QString& text, int width) {
    line += text;
    if (text.size() < width)
        line += QString(width - text.size(), QLatin1Char(' '));
}

void appendTwoDigits(QString& line, int n) {
    line += QLatin1Char(static_cast<char>('0' + n / 10 % 10));
    line += QLatin1Char(static_cast<char>('0' + n % 10));
}

double localToday() {
    return platform::ole::fromQDateTime(platform::Clock::current().nowUtc().toLocalTime());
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
}

QString FinishRecomputeActionsReport() {
    RecomputeActionsState& s = actions();
    const QString path = s.headerWritten ? s.pathname : QString();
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
        const QString id = GetQSOField(qsos, Item::DXCCID);
        auto known = s.entityNames.find(id);
        if (known == s.entityNames.end())
            known = s.entityNames.insert(id, GetDXCCEntity(id).left(32).trimmed());
        // Call, date and time, band, mode, DXCCID and entity in their
        // columns, then the action.
        QString line;
        line.reserve(120 + action.size());
        appendPadded(line, GetQSOField(qsos, Item::Call), 18);
        double begin = 0;
        if (Common::LocaleTextToDate(GetQSOField(qsos, Item::QSO_Begin).trimmed(), begin)) {
            const platform::ole::DateParts p = platform::ole::toParts(begin);
            line += platform::ole::isoDate(begin);
            line += QLatin1Char(' ');
            appendTwoDigits(line, p.hour);
            appendTwoDigits(line, p.minute);
        } else {
            line += QLatin1String("    -  -       ");
        }
        line += QLatin1String("   ");
        appendPadded(line, GetQSOField(qsos, Item::Band), 6);
        line += QLatin1String("   ");
        appendPadded(line, GetQSOField(qsos, Item::Mode), 9);
        line += QLatin1String("   ");
        appendPadded(line, id, 6);
        line += QLatin1String("   ");
        appendPadded(line, *known, 32);
        line += QLatin1String("   ");
        line += action;
        writeLine(line);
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
