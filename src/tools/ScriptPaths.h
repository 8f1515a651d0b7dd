#pragma once

#include <QString>
#include <QStringList>

// The pathnames a script names: their tags, and which files it may write,
// delete or open.
namespace CorvelModule {

// The text with each tag replaced wherever it stands, letters of any case:
// "<date>" by the report date as dd-MMM-yyyy (the locale's month), "<ISOdate>"
// as yyyy-mm-dd, "<operator>", "<stationcallsign>" and "<ownercallsign>" by
// the configured callsigns made safe for a file name, and "<ReportsFolder>"
// by the report folder and "/". A "\" reads as "/". Letter case is kept.
// A failure is reported and gives the empty text.
QString ScriptSubstitution(const QString& text, double reportDate);
// The text with every occurrence of the placeholder, letters of any case,
// replaced; a failure is reported and gives the empty text.
QString ScriptReplace(const QString& text, const QString& placeholder, const QString& replacement);

// Whether a script may write or delete the file: not a folder, the open log
// or any of its companion files, the error log, the settings or their key,
// a program file, nor any of the script's own files (protectedFiles). Links
// are followed first. reason says why not. Kept (b): a report, export or
// delete line naming one of these would destroy the log or the run's own
// record.
bool ScriptTargetAllowed(const QString& pathname, const QStringList& protectedFiles, QString* reason);

// The regular files of the folder whose names match the pattern ("*" any
// run of characters, "?" one character, letter case counting); symbolic links
// and folders are never listed.
QStringList ScriptPatternFiles(const QString& folder, const QString& pattern);

} // namespace CorvelModule
