#pragma once

#include "adif/import/ImportState.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <type_traits>

// The one ADIF reader of the program: the file import, the command imports
// and the online services' downloads all cut their text into tags and
// records here.
namespace ADIF {

// What the text being read is, which decides how some tags are read (the
// caller's record handler does the rest).
namespace ImportMode {
inline constexpr qint16 Record = 0;      // a QSO for the log (ADIF::ImportRecord)
inline constexpr qint16 eQSL = 1;        // an eQSL inbox entry
inline constexpr qint16 LotWQSO = 2;     // a QSO LoTW accepted
inline constexpr qint16 LotWQSL = 3;     // a LoTW confirmation (also 4 and 5)
inline constexpr qint16 OQRS = 6;        // a Club Log OQRS request
inline constexpr qint16 Find = 7;        // a logged QSO to find (ADIF::SelectImportedRecord)
inline constexpr qint16 ClubLogQSL = 8;  // marks the operation only
inline constexpr qint16 QRZQSL = 9;      // a QRZ logbook confirmation
} // namespace ImportMode

// What the caller does with each record the reader read to its end: called
// with the record and the recordset of the call. It refers to the caller's
// callable, which must outlive the Parse call it is given to (a lambda
// written in the call does).
class RecordHandler {
public:
    RecordHandler() = default;
    template <class Fn, class = std::enable_if_t<!std::is_same_v<std::decay_t<Fn>, RecordHandler>>>
    RecordHandler(Fn&& fn) // NOLINT(google-explicit-constructor): written in the call
        : target_(const_cast<void*>(static_cast<const void*>(std::addressof(fn)))),
          call_([](void* target, QSORecord& rec, dao::Recordset& rs) {
              (*static_cast<std::remove_reference_t<Fn>*>(target))(rec, rs);
          }) {}

    explicit operator bool() const { return call_ != nullptr; }
    void operator()(QSORecord& rec, dao::Recordset& rs) const { call_(target_, rec, rs); }

private:
    void* target_ = nullptr;
    void (*call_)(void*, QSORecord&, dao::Recordset&) = nullptr;
};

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
    ImportContext& ctx;
    // The award of the credit-list entry being handled, for the report of a
    // failure; null when the caller keeps none.
    QString* creditName = nullptr;
    bool lotwQSLMode() const { return importMode >= 3 && importMode <= 5; }
};

// Consumes one unit of the buffer into the record of the caller's import
// (ctx): one tag with its value (handed to the tag handling), one
// end-of-record mark (the record goes to the caller's handler, when one is
// given, and is then cleared), or the rest of the
// buffer when no further tag can be read there. When fromFile, a value longer
// than the buffer pulls further lines of importState().InputFile, joined by
// the line ends read. Every call makes progress: a tag that cannot be read is
// dropped (and reported when it fails unexpectedly).
//
// The declared length counts characters; a value written by a program that
// counted UTF-8 bytes is recognised when its byte count ends exactly where
// the next tag (or the line) begins.
void Parse(ImportContext& ctx, QString& buffer, dao::Recordset& rs, bool fromFile, bool checkDuplicates,
           qint16 importMode, bool external, RecordHandler onRecord);


} // namespace ADIF
