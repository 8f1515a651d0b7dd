/*
 * Answers questions about QSO items by number: whether an item is entered through a selector,
 * which style a user-defined item has, and what a progress field holds. FieldIsCombo takes one of
 * two paths: a user-defined item is judged by its style text, other items by the Selector flag in
 * the shared QSO item table. Those flags are right only after ClearFieldComboFlags and then
 * SetFieldComboFlags have run, as the second only turns flags on.
 */
#include "reference/ItemAccess.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Error.h"

namespace CorvelModule {

namespace {

// Must hold before an item indexes the QSO item table: a negative qint16 cast to size_t would
// become a huge index.
bool isQSOItem(qint16 item) { return item >= 0 && item < kQSOFieldCount; }

// Held inside a function so that it is built at first use, whatever the order in which other
// static objects start.
std::function<QString(int)>& styleSelectors() {
    static std::function<QString(int)> selectors;
    return selectors;
}

} // namespace

const QStringList& UserItemStyleNames() {
    static const QStringList names = {QStringLiteral("Integer"),          QStringLiteral("Positive Integer"),
                                      QStringLiteral("Number"),           QStringLiteral("Positive Number"),
                                      QStringLiteral("Alphanumeric"),     QStringLiteral("Lower Alphanumeric"),
                                      QStringLiteral("Upper Alphanumeric"), QStringLiteral("Alphabetic"),
                                      QStringLiteral("Lower Alphabetic"), QStringLiteral("Upper Alphabetic"),
                                      QStringLiteral("List"),             QStringLiteral("Comma-delimited List")};
    return names;
}

QString UserItemStyle(int index) { return LogOpen() ? StoredUserItemStyle(index) : QString(); }

void SetUserItemStyleSelectors(std::function<QString(int index)> selectors) {
    styleSelectors() = std::move(selectors);
}

QString StoredUserItemStyle(int index) {
    if (index < 0 || index > Item::LastUserDefined - Item::FirstUserDefined)
        return QString();
    const QString style = GetLogSetting(QStringLiteral("UDFStyle") + QString::number(index)).trimmed();
    bool numeric = false;
    const int styleIndex = style.toInt(&numeric);
    // Text that is no number, the empty text included, is returned as the style itself. A stored
    // "10" gives "List", and a stored "12" gives an empty string, as the names end at 11.
    if (!numeric)
        return style;
    return styleIndex >= 0 && styleIndex < UserItemStyleNames().size() ? UserItemStyleNames().at(styleIndex)
                                                                       : QString();
}

bool FieldIsCombo(qint16 item) {
    if (!isQSOItem(item)) {
        Common::ReportError(platform::err::SubscriptOutOfRange, QStringLiteral("CorvelModule.FieldIsCombo"));
        return false;
    }
    if (item >= Item::FirstUserDefined && item <= Item::LastUserDefined) {
        const int index = item - Item::FirstUserDefined;
        // An empty std::function tests false, so taking the selectors away again brings back the
        // style stored in the log.
        const QString style = styleSelectors() ? styleSelectors()(index) : UserItemStyle(index);
        return style == QLatin1String("List");
    }
    return QSOTableDefinitions()[static_cast<size_t>(item)].Selector;
}

void ClearFieldComboFlags() {
    for (QSOItemDefinition& d : QSOTableDefinitions())
        d.Selector = false;
}

void SetFieldComboFlags() {
    for (const qint16 item : kFieldComboItems)
        QSOTableDefinitions()[static_cast<size_t>(item)].Selector = true;
}

QString GetProgressField(const dao::Recordset& progressRecordset, int index) {
    if (index < 0 || index >= ProgressTableDefinitions::kProgressFieldCount)
        return QString();
    try {
        return progressRecordset.value(ProgressTableDefinitions::ProgressFields()[static_cast<size_t>(index)].FieldName)
            .toString();
    } catch (const std::exception&) {
        return QString();
    }
}

} // namespace CorvelModule
