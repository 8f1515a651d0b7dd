/*
 * Turns the path a script names into a real one, rules on which files a script may touch, and
 * expands file patterns. ScriptSubstitution passes the text through ScriptReplace once per tag,
 * each pass working on the result of the one before, so a later tag also acts on text an earlier
 * one put in. Tags must be replaced before the permission check, since ScriptTargetAllowed passes
 * its pathname on as given.
 */
#include "tools/ScriptPaths.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "platform/core/OleDate.h"
#include "platform/settings/SettingsStore.h"
#include "reports/ReportFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace CorvelModule {

QString ScriptReplace(const QString& text, const QString& placeholder, const QString& replacement) {
    try {
        // Each search goes on after the text put in, so that a replacement
        // holding its own placeholder cannot make it endless.
        QString out = text;
        for (qsizetype p = out.indexOf(placeholder, 0, Qt::CaseInsensitive); p >= 0;
             p = out.indexOf(placeholder, p + replacement.size(), Qt::CaseInsensitive))
            out.replace(p, placeholder.size(), replacement);
        return out;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.ScriptReplace"));
        return QString();
    }
}

QString ScriptSubstitution(const QString& text, double reportDate) {
    try {
        const QDate date = platform::ole::toQDateTime(reportDate).date();
        // ScriptReplace reports its own failure and returns an empty text, which the later steps
        // leave empty, so a half-replaced path never comes back.
        QString out = ScriptReplace(text, QStringLiteral("<date>"),
                                    QLocale().toString(date, QStringLiteral("dd-MMM-yyyy")));
        out = ScriptReplace(out, QStringLiteral("<ISOdate>"), date.toString(QStringLiteral("yyyy-MM-dd")));
        out = ScriptReplace(out, QStringLiteral("<operator>"), Common::Safefilename(Options::OperatorCallsign()));
        out = ScriptReplace(out, QStringLiteral("<stationcallsign>"), Common::Safefilename(Options::MyCallsign()));
        out = ScriptReplace(out, QStringLiteral("<ownercallsign>"), Common::Safefilename(Options::OwnerCallsign()));
        out.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The report folder is asked for only when it is named.
        if (!out.contains(QLatin1String("<ReportsFolder>"), Qt::CaseInsensitive))
            return out;
        // Added after the "\" step, so the folder's own text goes in unchanged. The tag brings its
        // "/" along: if the folder is D:/Reports, "<ReportsFolder>log.txt" gives
        // D:/Reports/log.txt.
        return ScriptReplace(out, QStringLiteral("<ReportsFolder>"), ReportFolderName() + QLatin1Char('/'));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.ScriptSubstitution"));
        return QString();
    }
}

bool ScriptTargetAllowed(const QString& pathname, const QStringList& protectedFiles, QString* reason) {
    // A copy, so that adding the key file leaves the caller's list as it was.
    QStringList refused = protectedFiles;
    refused << platform::SettingsStore().keyFilePath();
    return ReportPathAllowed(pathname, reason, refused);
}

QStringList ScriptPatternFiles(const QString& folder, const QString& pattern) {
    QString expression;
    // Characters other than the two wildcards are escaped and stand for themselves: "log*.t?t"
    // becomes log.*\.t.t, which, anchored at both ends, takes log1.txt but not mylog.txt or
    // log1.txt.bak.
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            expression += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    const QRegularExpression match(QRegularExpression::anchoredPattern(expression));
    QStringList files;
    // On Unix QDir::System also lets in pipes, sockets and devices; the isFile test below drops
    // them.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries)
        if (entry.isFile() && !entry.isSymLink() && match.match(entry.fileName()).hasMatch())
            files << entry.absoluteFilePath();
    return files;
}

} // namespace CorvelModule
