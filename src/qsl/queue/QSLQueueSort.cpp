/*
 * Sorts the QSL queue and keeps the sort direction of each grid column, reads queue fields,
 * switches all entries on or off, and derives sort and home-call texts from callsigns. A heading
 * double-click reaches SortByColumn, which flips the column's flag and passes an expression to
 * SortQSL; SortQueueOrThrow then opens a newly ordered recordset and puts it in place of the
 * displayed one. ResetColumnSort should run before the first sort so that each column starts
 * ascending. Most functions report a failure themselves and return a neutral value, while
 * SortQueueOrThrow leaves it to its caller.
 */
#include "common/ErrorLog.h"
#include "platform/core/Error.h"
#include "platform/dao/Errors.h"
#include "platform/forms/EventLoop.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/QSLTab.h"

#include <algorithm>
#include <array>

namespace DXQSLModule {

namespace {

// One flag per queue field, 0 until ResetColumnSort has run. A 1 means that the next sort by this
// column is ascending, a 0 that it is descending.
std::array<int, kQSLQueueFieldCount>& columnSort() {
    static std::array<int, kQSLQueueFieldCount> flags{};
    return flags;
}

// Raised for a column index outside the queue's fields.
void checkColumn(int column) {
    if (column < 0 || column >= kQSLQueueFieldCount)
        throw platform::Error(platform::err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

void setEveryEnabled(const QString& letter, const char* trace) {
    try {
        dao::Recordset rs = GetQSLRecordset();
        if (!rs.isOpen() || rs.recordCount() == 0)
            return;
        rs.moveFirst();
        while (!rs.eof()) {
            // Pending events are handled between rows so that the window stays responsive in a
            // long queue. One of them may close the recordset or move it off its rows, hence the
            // second test before the row is read.
            platform::forms::doEvents();
            if (!rs.isOpen() || rs.eof())
                return;
            // Entries that already hold the letter are not rewritten. The comparison ignores case,
            // so a lower-case y is left as it is when Y is wanted.
            if (rs.value(QStringLiteral("ENABLED")).toString().toUpper() != letter) {
                rs.edit();
                rs.setValue(QStringLiteral("ENABLED"), dao::Value(letter));
                rs.update();
            }
            rs.moveNext();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QString::fromLatin1(trace));
    }
}

// Only the ten ASCII digits count; QChar::isDigit would also accept the digits of other scripts.
bool isCallDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The row the tab's data control stands on, field by field, to the error log.
void logCurrentEntry() {
    Common::WriteErrorLog(QStringLiteral("DXQSLModule.SortQSL"));
    QSLTab* tab = QueueTab();
    for (int i = 0; i < kQSLQueueFieldCount; ++i) {
        const QString name = QSLQueueField(i).FieldName;
        // Without a tab the field names are still logged, each with an empty value.
        Common::WriteErrorLog(QStringLiteral("   ") + name + QStringLiteral(" = ") +
                              (tab ? tab->QSLPosition.boundText(name) : QString()));
    }
}

} // namespace

void ResetColumnSort() {
    try {
        // The grid's columns, one per field; without the tab every field's.
        QSLTab* tab = QueueTab();
        const int columns = tab ? tab->QSLGrid.columnCount() : kQSLQueueFieldCount;
        for (int column = 0; column < columns; ++column) {
            checkColumn(column);
            // The flag is flipped before it is used, so starting at 1 makes the first sort by a
            // column ascending.
            columnSort()[static_cast<size_t>(column)] = 1;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.ResetColumnSort"));
    }
}

int GetQSLSort(int column) {
    try {
        checkColumn(column);
        return columnSort()[static_cast<size_t>(column)];
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.GetQSLSort"));
        return 0;
    }
}

void SortByColumn(int column) {
    try {
        checkColumn(column);
        int& flag = columnSort()[static_cast<size_t>(column)];
        // After a reset the first call turns 1 into 0 and sorts by the plain field name; the
        // second turns 0 into 1 and adds DESC.
        flag = 1 - flag;
        QSLTab* tab = QueueTab();
        if (!tab)
            return;
        const QString field = tab->QSLGrid.columnField(column);
        if (field.isEmpty())
            return;
        SortQSL(flag != 0 ? field + QStringLiteral(" DESC") : field);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.SortByColumn"));
    }
}

// The inverse of the grid's columnPosition: it looks for the field whose column now stands at the
// given position, and gives -1 when there is none or no tab exists.
int FindField(int position) {
    try {
        QSLTab* tab = QueueTab();
        if (!tab)
            return -1;
        // Every field has its column; a grid short of columns is a fault
        // that is logged once its last column has been looked at.
        for (int column = 0; column < kQSLQueueFieldCount; ++column) {
            if (column >= tab->QSLGrid.columnCount())
                throw platform::Error(platform::err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
            if (tab->QSLGrid.columnPosition(column) == position)
                return column;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLodule.FindField"));
    }
    return -1;
}

QString QueueHeadingTip(int column) {
    QSLTab* tab = QueueTab();
    // The range is tested before GetQSLSort is called, because that function would log an error
    // for a bad column and a tooltip should not.
    if (!tab || column < 0 || column >= kQSLQueueFieldCount)
        return QString();
    return QStringLiteral("double-click to sort ") + tab->QSLGrid.columnCaption(column) +
           (GetQSLSort(column) != 0 ? QStringLiteral(" in ascending order") : QStringLiteral(" in descending order"));
}

QString GetQueueField(const dao::Recordset& rs, int field) {
    try {
        if (field < 0 || field >= kQSLQueueFieldCount || !rs.isOpen() || rs.eof() || rs.bof())
            return QString();
        return rs.value(QSLQueueField(field).FieldName).toString();
    } catch (const std::exception&) {
        // Failures are silent here, unlike in the rest of the namespace; callers see only an empty
        // text.
        return QString();
    }
}

void EnableAllQSLs() { setEveryEnabled(QStringLiteral("Y"), "DXQSLModule.EnableAllQSLs"); }
void DisableAllQSLs() { setEveryEnabled(QStringLiteral("N"), "DXQSLModule.DisableAllQSLs"); }

// The sort is set on the base recordset and takes effect in the recordset opened from it. The old
// display set is fetched before it is replaced and closed only after the tab has been bound to the
// new one, so the grid is not left on a closed recordset.
void SortQueueOrThrow(const QString& expression) {
    dao::Recordset queue = GetQSLBaseRecordset();
    queue.setSort(expression);
    dao::Recordset previous = GetQSLRecordset();
    dao::Recordset display = queue.openRecordset();
    SetQSLDisplayRecordset(display);
    if (QSLTab* tab = QueueTab())
        tab->QSLPosition.setRecordset(display);
    try {
        // The old set is closed only if it is not the one now displayed. A failure to close it is
        // ignored, since the new order is already in place and the grid still has to be formatted.
        if (previous.isOpen() && !(previous == display))
            previous.close();
    } catch (const std::exception&) {
    }
    FormatQSLGrid();
}

void SortQSL(const QString& expression) {
    try {
        SortQueueOrThrow(expression);
    } catch (const std::exception& e) {
        // When the operation was cancelled by an object, the row the data control stands on is
        // logged first, to show which entry was involved.
        if (Common::ErrorNumber(e) == dao::err::CancelledByObject)
            logCurrentEntry();
        Common::ReportError(e, QStringLiteral("DXQSLModule.SortQSL"));
    }
}

QString GetDXCCSort(const QString& prefix, const QString& callsign) {
    try {
        // Only prefix K is divided further, by the first digit in the callsign: W1XX gives K1. For
        // the digit 4 its place matters: K4XX has it at index 1 and gives K4, while WA4XX has it
        // at index 2 and gives K44. A callsign without a digit keeps the plain prefix.
        if (prefix.toUpper() != QLatin1String("K"))
            return prefix;
        for (int i = 0; i < callsign.size(); ++i) {
            const QChar c = callsign[i];
            if (!isCallDigit(c))
                continue;
            if (c != QLatin1Char('4'))
                return QStringLiteral("K") + c;
            return i == 1 ? QStringLiteral("K4") : QStringLiteral("K44");
        }
        return prefix;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.GetDXCCSort"));
        return prefix;
    }
}

QString GetHomeCall(const QString& callsign) {
    try {
        // Text from the first dash on is left out of the search for slashes, but a callsign
        // without a slash before the dash is returned whole, dash included.
        const int dash = callsign.indexOf(QLatin1Char('-'));
        const QString head = dash >= 0 ? callsign.left(dash) : callsign;
        const int slash = head.indexOf(QLatin1Char('/'));
        if (slash < 0)
            return callsign;
        const QString left = head.left(slash);
        const QString right = head.mid(slash + 1);
        const int further = right.indexOf(QLatin1Char('/'));
        // With two slashes the middle part is taken as the home call: VP9/W1XX/P gives W1XX.
        if (further >= 0)
            return right.left(further);
        const QString r = right.toUpper();
        if (right.size() == 1) {
            if (r == QLatin1String("B") || r == QLatin1String("P") || r == QLatin1String("M"))
                return left;
            if (isCallDigit(right[0]) && left.size() >= 3) {
                QString home = left;
                // A single digit after the slash replaces the last digit of the call, so W1XX/4
                // gives W4XX. The scan stops at index 1 and leaves a leading digit alone: 3D2XX/5
                // becomes 3D5XX.
                for (int i = home.size() - 1; i >= 1; --i)
                    if (isCallDigit(home[i])) {
                        home[i] = right[0];
                        break;
                    }
                return home;
            }
            return left;
        }
        if (r == QLatin1String("QRP") || r == QLatin1String("MM") || r == QLatin1String("MOBILE"))
            return left;
        // The longer part is taken as the home call, so VP9/W1XX and W1XX/VP9 both give W1XX.
        // Parts of equal length give the right one, and an empty right part gives the left.
        return left.size() > right.size() ? left : right;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.GetHomeCall"));
        return QString();
    }
}

} // namespace DXQSLModule
