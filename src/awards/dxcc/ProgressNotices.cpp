/*
 * Answers progress queries about a prefix and passes one progress row's field 0 and band-mode
 * string to the entity-lookup sibling. A lookup positions the recordset from GetProgressRecordset
 * with findFirst and tests noMatch before the row is read. The three senders differ in how they
 * choose the row and share sendCurrentRow.
 */
#include "awards/dxcc/ProgressNotices.h"

#include "awards/kit/SiblingProgressLink.h"
#include "common/ErrorLog.h"
#include "logdb/logfile/LogFile.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/ItemAccess.h"

namespace {

constexpr int kNoticeBandModesField = 18;

// The text of a Progress field named by an index text; "" when the text is
// no index 0-19 or the value is no text.
QString fieldByIndexText(const dao::Recordset& progress, const QString& indexText) {
    // Blanks around the number are allowed, so " 7 " reads field 7, while "", "x" and "20" give an
    // empty text.
    bool ok = false;
    const int index = indexText.trimmed().toInt(&ok);
    if (!ok || index < 0 || index > 19)
        return QString();
    try {
        const dao::Value v = progress.value(index);
        return v.isNull() ? QString() : v.toString();
    } catch (const std::exception&) {
        // A failed read counts as an empty field, so GetProgress answers "U" instead of ending in
        // its error path.
        return QString();
    }
}

// The match is case-sensitive: "f" is not confirmed, though it still counts as not empty.
bool confirmedLetter(const QString& v) { return v == QLatin1String("F") || v == QLatin1String("V"); }

void sendCurrentRow(const dao::Recordset& progress) {
    Link<SiblingProgressLink>::current().QuindleUpdateStatus(CorvelModule::GetProgressField(progress, 0),
                                                             CorvelModule::GetProgressField(progress, kNoticeBandModesField));
}

} // namespace

namespace CorvelModule {

QVariant GetProgress(const QString& prefix, const QString& firstField, const QString& secondField) {
    try {
        dao::Recordset progress = GetProgressRecordset();
        progress.findFirst(CriteriaEquals(QStringLiteral("Prefix"), prefix));
        if (progress.noMatch())
            return QStringLiteral("?");
        const QString a = fieldByIndexText(progress, firstField);
        const QString b = fieldByIndexText(progress, secondField);
        // This test must precede the next one, because confirmed letters are also not empty: "F"
        // and "V" give "F", "V" and "W" give "W", "V" and "" give "U".
        if (confirmedLetter(a) && confirmedLetter(b))
            return QStringLiteral("F");
        if (!a.isEmpty() && !b.isEmpty())
            return QStringLiteral("W");
        return QStringLiteral("U");
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetProgress"));
        // An error answers with an empty text, which stays distinct from the "?" of an unknown
        // prefix.
        return QString();
    }
}

void UpdateQuindleCurrentEntityProgress() {
    try {
        // No search is made here, so the recordset must already stand on the wanted row.
        sendCurrentRow(GetProgressRecordset());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateQuindleCurrentEntityProgress"));
    }
}

void UpdateQuindleEntityProgress(const QString& countryCode) {
    try {
        dao::Recordset progress = GetProgressRecordset();
        progress.findFirst(CriteriaEquals(QStringLiteral("CountryCode"), countryCode));
        if (!progress.noMatch())
            sendCurrentRow(progress);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateQuindleEntityProgress"));
    }
}

void UpdateQuindleProgress() {
    try {
        const QString code = GetQuindlePrefixID();
        if (code.isEmpty())
            return;
        dao::Recordset progress = GetProgressRecordset();
        progress.findFirst(CriteriaEquals(QStringLiteral("CountryCode"), code));
        if (!progress.noMatch())
            sendCurrentRow(progress);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateQuindleProgress"));
    }
}

} // namespace CorvelModule
