#pragma once

#include "platform/core/Error.h"

#include <QString>

// Error numbers the database layer raises (as platform::Error), with the
// engine's familiar wording. Callers test the numbers, so they never change.
namespace dao::err {

enum : int {
    InvalidArgument = 3001,
    NoIndex = 3015,            // "'x' isn't an index in this table."
    NoCurrentIndex = 3019,
    UpdateWithoutEdit = 3020,
    NoCurrentRecord = 3021,
    DuplicateKey = 3022,
    FileNotFound = 3024,
    ReadOnly = 3027,
    TableExists = 3010,
    DiskError = 3043,
    BadPath = 3044,
    FileInUse = 3045,
    OutOfResources = 3049,
    CannotOpen = 3051,
    TooFewParameters = 3061,
    UnknownField = 3070,       // raised by the expression translator
    TableNotFound = 3078,
    SyntaxError = 3075,        // raised by the expression translator
    UnknownFunction = 3085,    // raised by the expression translator
    InvalidSql = 3129,
    UpdateSyntax = 3144,
    InvalidBookmark = 3159,
    FieldTooSmall = 3163,
    DuplicateField = 3191,
    DatabaseExists = 3204,
    TableLockedDdl = 3211,
    ObjectNotSupported = 3251,
    RecordLocked = 3260,
    TableLocked = 3262,
    ItemNotFound = 3265,
    FieldInIndex = 3280,
    IndexExists = 3284,
    AlterSyntax = 3293,
    ZeroLength = 3315,
    UnrecognizedFormat = 3343,
    NumericOverflow = 3349,
    FieldExists = 3380,
    ObjectClosed = 3420,
    ConversionError = 3421,
    CancelledByObject = 3426,
    RecordDeleted = 2167,
    EngineError = 3000,
};

// The description for a number; "|" in the wording is replaced by arg.
QString description(int number, const QString& arg = {});

// Throws platform::Error{number, description(number, arg)}.
[[noreturn]] void raise(int number, const QString& arg = {});

} // namespace dao::err
