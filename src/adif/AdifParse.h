#pragma once

#include "adif/ImportState.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

// The one ADIF reader of the program: the file import, the command imports
// and the online services' downloads all cut their text into tags and
// records here.
namespace ADIF {

// The record handler chosen at each end of record.
namespace ImportMode {
inline constexpr qint16 Record = 0;      // ADIF::ImportRecord: the record import
inline constexpr qint16 eQSL = 1;        // an eQSL inbox entry
inline constexpr qint16 LotWQSO = 2;     // a QSO LoTW accepted
inline constexpr qint16 LotWQSL = 3;     // a LoTW confirmation (also 4 and 5)
inline constexpr qint16 OQRS = 6;        // a Club Log OQRS request
inline constexpr qint16 Find = 7;        // ADIF::SelectImportedRecord: find a logged QSO
inline constexpr qint16 ClubLogQSL = 8;  // marks the operation only: no handler
inline constexpr qint16 QRZQSL = 9;      // a QRZ logbook confirmation
} // namespace ImportMode

// The arguments of one tokenizer call, which the tag handling and the record
// handlers receive.
struct ParseCall {
    // The text being read, consumed from its front.
    QString& buffer;
    dao::Recordset& rs;
    bool fromFile;
    bool checkDuplicates;
    qint16 importMode;
    bool external;
    // The import the record belongs to.
    ImportContext& ctx = runningImport();
    bool lotwQSLMode() const { return importMode >= 3 && importMode <= 5; }
};

// Consumes one unit of the buffer: one tag with its value
// (handed to the tag handling), one end-of-record mark (the record goes to
// the handler of the import mode and is then cleared), or the rest of the
// buffer when no further tag can be read there. When fromFile, a value longer
// than the buffer pulls further lines of importState().InputFile, joined by
// the line ends read. Every call makes progress: a tag that cannot be read is
// dropped (and reported when it fails unexpectedly).
//
// The declared length counts characters; a value written by a program that
// counted UTF-8 bytes is recognised when its byte count ends exactly where
// the next tag (or the line) begins.
void Parse(QString& buffer, dao::Recordset& rs, bool fromFile, bool checkDuplicates, qint16 importMode, bool external);


} // namespace ADIF
