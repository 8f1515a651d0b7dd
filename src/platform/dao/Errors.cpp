/*
 * Turns an engine error number and an optional name or path into the text a user sees, and throws
 * the pair as platform::Error. The two functions form one path: raise() has description() build
 * the text and puts number and text into the exception, so callers choose only the number and the
 * argument. Nothing is kept between calls.
 */
#include "platform/dao/Errors.h"

namespace dao::err {

// The switch only picks a wording. Where the wording has a bar the argument takes its place, and
// where it has none the argument is dropped: 3078 with Log names 'Log' in its text, while 3021
// reads "No current record." whatever was passed.
QString description(int number, const QString& arg) {
    const char* text = nullptr;
    switch (number) {
    case InvalidArgument: text = "Invalid argument."; break;
    case NoIndex: text = "'|' isn't an index in this table."; break;
    case NoCurrentIndex: text = "Operation invalid without a current index."; break;
    case UpdateWithoutEdit: text = "Update or CancelUpdate without AddNew or Edit."; break;
    case NoCurrentRecord: text = "No current record."; break;
    case DuplicateKey:
        text = "The changes you requested to the table were not successful because they would create "
               "duplicate values in the index, primary key, or relationship.";
        break;
    case FileNotFound: text = "Could not find file '|'."; break;
    case ReadOnly: text = "Cannot update. Database or object is read-only."; break;
    case TableExists: text = "Table '|' already exists."; break;
    case DiskError: text = "Disk or network error."; break;
    case BadPath: text = "'|' isn't a valid path."; break;
    case FileInUse: text = "Could not use '|'; file already in use."; break;
    case OutOfResources: text = "The database engine ran out of resources (memory or disk space)."; break;
    case CannotOpen:
        text = "The database engine cannot open the file '|'. It is already opened exclusively by another "
               "user, or you need permission to view its data.";
        break;
    case TooFewParameters: text = "Too few parameters. Expected 1: '|' is not a field of the table."; break;
    case TableNotFound:
        text = "The database engine cannot find the input table or query '|'. Make sure it exists and that "
               "its name is spelled correctly.";
        break;
    case InvalidSql: text = "Invalid SQL statement; expected 'ALTER TABLE' or 'UPDATE'."; break;
    case UpdateSyntax: text = "Syntax error in UPDATE statement."; break;
    case InvalidBookmark: text = "Not a valid bookmark."; break;
    case FieldTooSmall:
        text = "The field is too small to accept the amount of data you attempted to add. Try inserting or "
               "pasting less data.";
        break;
    case DuplicateField: text = "Cannot define field '|' more than once."; break;
    case DatabaseExists: text = "Database already exists."; break;
    case TableLockedDdl:
        text = "The database engine could not lock table '|' because it is already in use by another person "
               "or process.";
        break;
    case ObjectNotSupported: text = "Operation is not supported for this type of object."; break;
    case RecordLocked: text = "Couldn't update; currently locked by another session."; break;
    case TableLocked: text = "Couldn't lock table '|'; currently in use by another person or process."; break;
    case ItemNotFound: text = "Item not found in this collection."; break;
    case FieldInIndex: text = "Can't delete a field that is part of an index or is needed by the system."; break;
    case IndexExists: text = "Index already exists."; break;
    case AlterSyntax: text = "Syntax error in ALTER TABLE statement."; break;
    case ZeroLength: text = "Field '|' cannot be a zero-length string."; break;
    case UnrecognizedFormat: text = "Unrecognized database format '|'."; break;
    case NumericOverflow: text = "Numeric field overflow."; break;
    case FieldExists: text = "Field '|' already exists in table."; break;
    case ObjectClosed: text = "Object invalid or no longer set."; break;
    case ConversionError: text = "Data type conversion error."; break;
    case CancelledByObject: text = "This action was cancelled by an associated object."; break;
    case RecordDeleted: text = "Record is deleted."; break;
    default: break;
    }
    // Numbers without a wording end here, among them 3070, 3075 and 3085 of the expression
    // translator. For these the argument is the whole message, so whoever raises one has to pass a
    // complete sentence; with an empty argument only the general text is left.
    if (!text)
        return arg.isEmpty() ? QStringLiteral("Database engine error.") : arg;
    QString s = QString::fromLatin1(text);
    // An empty argument still replaces the bar, so 3024 raised without a path reads "Could not
    // find file ''." A number whose wording has a bar should therefore be given its argument.
    s.replace(QLatin1Char('|'), arg);
    return s;
}

// It leaves only by the exception, which callers build on: they test a pointer or an index, raise,
// and use it on the next line without an else.
void raise(int number, const QString& arg) { throw platform::Error(number, description(number, arg)); }

} // namespace dao::err
