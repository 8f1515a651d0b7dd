#include "tools/ScriptPaths.h"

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

namespace {

void replaceTag(QString& text, const QString& tag, const QString& with) {
    for (qsizetype p = text.indexOf(tag, 0, Qt::CaseInsensitive); p >= 0;
         p = text.indexOf(tag, p + with.size(), Qt::CaseInsensitive))
        text.replace(p, tag.size(), with);
}

} // namespace

QString ScriptSubstitution(const QString& text, double reportDate) {
    QString out = text;
    const QDate date = platform::ole::toQDateTime(reportDate).date();
    replaceTag(out, QStringLiteral("<date>"), QLocale().toString(date, QStringLiteral("dd-MMM-yyyy")));
    replaceTag(out, QStringLiteral("<ISOdate>"), date.toString(QStringLiteral("yyyy-MM-dd")));
    replaceTag(out, QStringLiteral("<operator>"), Common::Safefilename(Options::OperatorCallsign()));
    replaceTag(out, QStringLiteral("<stationcallsign>"), Common::Safefilename(Options::MyCallsign()));
    replaceTag(out, QStringLiteral("<ownercallsign>"), Common::Safefilename(Options::OwnerCallsign()));
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (out.contains(QLatin1String("<ReportsFolder>"), Qt::CaseInsensitive))
        replaceTag(out, QStringLiteral("<ReportsFolder>"), ReportFolderName() + QLatin1Char('/'));
    return out;
}

bool ScriptTargetAllowed(const QString& pathname, const QStringList& protectedFiles, QString* reason) {
    QStringList refused = protectedFiles;
    refused << platform::SettingsStore().keyFilePath();
    return ReportPathAllowed(pathname, reason, refused);
}

QStringList ScriptPatternFiles(const QString& folder, const QString& pattern) {
    QString expression;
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
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries)
        if (entry.isFile() && !entry.isSymLink() && match.match(entry.fileName()).hasMatch())
            files << entry.absoluteFilePath();
    return files;
}

} // namespace CorvelModule
