#pragma once

#include <QString>

// The copy of an ADIF file without its tags that carry binary data, which
// the file import then reads instead of the file.
namespace ADIF {

enum class StripResult { Copied, Aborted, Failed };

// Copies inputPath to outputPath (replacing it) tag by tag, leaving out every
// tag whose value holds a tab or another control byte (CR and LF end lines);
// accented and UTF-8 text stays. The file is read in blocks; Abort
// (RequestImportAbort) ends the copy at its next turn. Failed: the file could
// not be read or the copy written (failure tells why, the error log has it);
// the import goes on with what the copy holds.
StripResult StripBinary(const QString& inputPath, const QString& outputPath, QString* failure = nullptr);

// Where the copy goes: TemporaryBinaryImport.txt in the Databases folder.
QString TemporaryBinaryImportPath();

} // namespace ADIF
