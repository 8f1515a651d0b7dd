/*
 * Ties each of four references to the user item whose caption carries its keyword.
 * UpdateReferenceField compares the eight caption boxes with a keyword table and passes the item
 * number found, or -1, to SetReferenceField. The bindings themselves are kept behind
 * GetUserItemBinding and SetUserItemBinding, so nothing is cached here and the queries read the
 * current value on each call. The table is indexed by the binding number, so its order and that of
 * the binding constants must change together.
 */
#include "config/useritems/UserItemBindings.h"

#include "common/ErrorLog.h"
#include "config/useritems/UserItemsTab.h"
#include "logdb/Items.h"

namespace CorvelModule {

namespace {

// The keywords must be in upper case, because captions are upper-cased before they are compared.
// otherKeyword is null for a reference with a single keyword.
struct ReferenceNames {
    const char* variable; // as the debug lines name it
    const char* keyword;
    const char* otherKeyword;
    const char* shown; // as the duplicate messages name it
};

// In the order of CorvelModule::UserItemBinding.
constexpr ReferenceNames kReferences[kUserItemBindingCount] = {
    {"NPOTA", "NPOTA", nullptr, "NPOTA"},
    {"My_SOTA_Ref", "MY_SOTA_REF", nullptr, "My_SOTA_REF"},
    {"POTA", "POTA", "POTA_REF", "POTA"},
    {"WWFF", "WWFF", nullptr, "WWFF"},
};

// No range check is made, so callers must pass a valid binding number or test it with valid()
// first.
const ReferenceNames& names(int which) { return kReferences[which]; }

bool valid(int which) { return which >= 0 && which < kUserItemBindingCount; }

QString variable(int which) { return QString::fromLatin1(names(which).variable) + QStringLiteral("Field"); }

} // namespace

bool ReferenceCaptionMatches(int which, const QString& caption, bool mainKeywordOnly) {
    if (!valid(which))
        return false;
    // Blanks around the caption do not count; other white space does.
    qsizetype first = 0, last = caption.size();
    while (first < last && caption.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && caption.at(last - 1) == QLatin1Char(' '))
        --last;
    // A caption " pota_ref " becomes "POTA_REF" and matches through the second keyword, unless
    // mainKeywordOnly is set.
    const QString c = caption.mid(first, last - first).toUpper();
    return c == QLatin1String(names(which).keyword) ||
           (!mainKeywordOnly && names(which).otherKeyword && c == QLatin1String(names(which).otherKeyword));
}

void SetReferenceField(int which, qint16 value) {
    if (!valid(which))
        return;
    Common::DebugLog(QStringLiteral("CorvelModule.Set") + variable(which) + QStringLiteral(": ") + variable(which) +
                     QStringLiteral(" = ") + QString::number(value));
    SetUserItemBinding(which, value);
}

qint16 GetReferenceField(int which) { return GetUserItemBinding(which); }

bool ReferenceActive(int which) { return GetUserItemBinding(which) > -1; }

// An unbound reference conflicts with nothing, and neither does one bound to theField itself. If
// it is bound to FirstUserDefined + 2, asking for FirstUserDefined + 5 gives true. The log text
// looks up the table, so which must be valid.
bool ReferenceConflict(int which, qint16 theField) {
    const qint16 bound = GetUserItemBinding(which);
    if (bound == -1 || bound == theField)
        return false;
    Common::DebugLog(QStringLiteral("CorvelModule.") + QString::fromLatin1(names(which).variable) +
                     QStringLiteral("Conflict: ") + variable(which) + QStringLiteral(" = ") + QString::number(bound) +
                     QStringLiteral(", theField = ") + QString::number(theField));
    return true;
}

void UpdateReferenceField(int which) {
    if (!valid(which))
        return;
    try {
        qint16 found = -1;
        UserItemsTab& tab = userItemsTab();
        // The loop ends at the first match: with "WWFF" in rows 2 and 5, row 2 is bound. Without a
        // match found stays -1, and storing that clears an earlier binding.
        for (int i = 0; i < 8 && found < 0; ++i)
            if (ReferenceCaptionMatches(which, tab.UDFCaption[i].text()))
                found = static_cast<qint16>(Item::FirstUserDefined + i);
        SetReferenceField(which, found);
        Common::DebugLog(QStringLiteral("CorvelModule.Update") + variable(which) + QStringLiteral(": ") +
                         variable(which) + QStringLiteral(" = ") + QString::number(found));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.Update") + variable(which));
    }
}

// which must be a valid binding number, as the table is read without a check.
QString DuplicateReferenceMessage(int which, bool loader) {
    const QString shown = QString::fromLatin1(names(which).shown);
    QString quoted = QLatin1Char('\'') + shown + QLatin1Char('\'');
    if (which == POTABinding)
        quoted += loader ? QStringLiteral(" or 'POTA_REF'") : QStringLiteral(" or 'POTA-REF'");
    return QStringLiteral("More than one User Item has its Caption set to ") + quoted +
           QStringLiteral(", a situation that will prevent accurate ") + shown +
           QStringLiteral(" tracking until it is corrected");
}

} // namespace CorvelModule
