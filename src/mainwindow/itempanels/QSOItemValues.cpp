// Item initialisation of the current QSO: a value goes into an item only
// while the item is still empty, cut to the item's size, so that defaults
// and lookups never overwrite what the operator entered.
#include "mainwindow/itempanels/QSOItemValues.h"

#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/ProcedureScope.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/PrevQSOFields.h"
#include "platform/core/Error.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/OleDate.h"

#include <QHeaderView>
#include <QTableView>
#include <cmath>

namespace {

// These are DAO's field type numbers, as compared with QSOFieldType.
constexpr qint16 kTypeLong = 4;
constexpr qint16 kTypeSingle = 6;
constexpr qint16 kTypeDouble = 7;
constexpr qint16 kTypeDate = 8;
constexpr qint16 kTypeText = 10;
constexpr qint16 kTypeMemo = 12;

void checkItemNumber(qint16 item) {
    if (item < 0 || item >= Item::Count)
        throw platform::Error(platform::err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

// Empty by the item's field type (InitializeField).
bool emptyByType(qint16 type, const QString& text) {
    double value = 0;
    switch (type) {
    case kTypeDouble:
        // Text that cannot be read as a number does not count as empty, so it is left in place.
        return Common::LocaleTextToNumber(text, value) && value == 0;
    case kTypeSingle:
        return Common::LocaleTextToNumber(text, value) && static_cast<float>(value) == 0.0f;
    case kTypeLong:
        // Lets through only what rounds into a 32-bit integer. The empty mark of this type is -1,
        // the value DefaultFieldValue gives it, so a 0 counts as entered.
        if (!Common::LocaleTextToNumber(text, value) || value < -2147483648.5 || value >= 2147483647.5)
            return false;
        return std::nearbyint(value) == -1;
    case kTypeText:
    case kTypeMemo:
        return text.trimmed().isEmpty();
    // Dates and other types never count as empty, so InitializeField does not fill them.
    default:
        return false;
    }
}

} // namespace

namespace CorvelModule {

// Only text items are cut; memo items pass whole. With a size of 6, ABCDEFGH becomes ABCDEF. After
// an error the result is an empty string.
QString TrimField(qint16 item, const QString& value) {
    Common::ProcedureScope scope("CorvelModule");
    try {
        checkItemNumber(item);
        if (QSOFieldType(item) == kTypeText && value.size() > QSOFieldSize(item))
            return value.left(QSOFieldSize(item));
        return value;
    } catch (const std::exception& e) {
        scope.report(e);
        return QString();
    }
}

void InitializeField(qint16 item, const QString& value) {
    try {
        if (item < 0 || item >= Item::Count)
            return;
        QSOItemPanels& items = qsoItemPanels();
        // No ignore flag is raised, so Fieldbox_Change reacts to the filled value.
        if (emptyByType(QSOFieldType(item), items.Fieldbox[item].text()))
            items.Fieldbox[item].setText(TrimField(item, value));
    } catch (const std::exception&) {
        // The item stays as it was; the caller goes on.
    }
}

// Stricter than InitializeField: only a box without any text is filled, so a 0, a -1 or a single
// space blocks the carry-over whatever the item's type.
void InitializeFromPrevQSO(qint16 item) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        checkItemNumber(item);
        const QString value = GetPrevQSOField(item);
        QSOItemPanels& items = qsoItemPanels();
        if (!items.Fieldbox[item].text().isEmpty())
            return;
        items.Fieldbox[item].setText(TrimField(item, value));
    });
}

// Turns a column position as shown in the grid into the item number, which is the header's logical
// index. If column 3 has been dragged to the front, position 0 gives 3. A position without an item
// gives -1.
qint16 FindField(qint16 position) {
    Common::ProcedureScope scope("CorvelModule");
    try {
        const QHeaderView* header = logPageDisplay().LogGrid.tableView()->horizontalHeader();
        for (int i = 0; i < kQSOFieldCount; ++i) {
            if (i >= header->count())
                return -1;
            if (header->visualIndex(i) == position)
                return static_cast<qint16>(i);
        }
        return -1;
    } catch (const std::exception& e) {
        scope.report(e);
        return -1;
    }
}

// The begin and end times get an empty string whatever their type. For the numeric types the
// result is the very value that emptyByType takes as empty, so an item holding its default can
// still be filled by InitializeField.
QString DefaultFieldValue(qint16 item) {
    if (item == Item::QSO_Begin || item == Item::QSO_End || item < 0 || item >= Item::Count)
        return QString();
    qint16 type = 0;
    try {
        type = QSOFieldType(item);
    } catch (const std::exception&) {
        return QString();
    }
    switch (type) {
    case kTypeDate:
        return platform::ole::kNoDateText;
    case kTypeDouble:
    case kTypeSingle:
        return QStringLiteral("0");
    case kTypeLong:
        return QStringLiteral("-1");
    default:
        return QString();
    }
}

} // namespace CorvelModule
