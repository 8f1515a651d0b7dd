// The update-or-replace rules of the callbook and entity-database queries of
// the current QSO: the status prepared before each lookup, the record of the
// items the callbook query changed, and the writers that apply looked-up
// values under them.
#include "logdb/Items.h"
#include "mainwindow/shared/CallbookQuery.h"

#include "awards/iota/IOTAModule.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/waz/WAZVerification.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/qso/ZoneText.h"
#include "reference/locations/Geography.h"
#include "reference/locations/LocationDatabases.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <cmath>

namespace {

// The two parts have separate lives: the status is rebuilt by PopulateCBAQSOStatus, while the
// marks stay until they are cleared, so they can carry from the callbook query over to a later
// entity-database query.
struct CallbookRulesState {
    CorvelModule::CBAQSOStatusRecord status;
    bool callbookUpdated[Item::Count] = {};
};

// One instance for the whole program, so the rules describe one QSO at a time.
CallbookRulesState callbookRules;

QString ruleBox(int item) { return qsoItemPanels().Fieldbox[item].text(); }


// An item counts as empty by its type: a Double or Single holding 0, a Long
// holding -1, a Text or Memo holding only blanks; a date never. A number
// that does not read is not empty.
bool itemEmpty(int item) {
    const QString text = ruleBox(item);
    double value = 0;
    switch (CorvelModule::QSOFieldType(item)) {
    case CorvelModule::kDoubleType:
        return Common::LocaleTextToNumber(text, value) && value == 0;
    case CorvelModule::kSingleType:
        // Narrowed to float first, so a value too small for a Single, such as 1e-50, counts as 0.
        return Common::LocaleTextToNumber(text, value) && static_cast<float>(value) == 0.0f;
    case CorvelModule::kLongType:
        // The limits lie half a unit outside the 32-bit range and let through what rounds into it.
        // -2147483648.5 rounds to the even -2147483648 and is kept, while 2147483647.5 would round
        // up out of range and is not.
        if (!Common::LocaleTextToNumber(text, value) || value < -2147483648.5 || value >= 2147483647.5)
            return false;
        // Under the default rounding, -1.4 counts as -1, but -1.5 goes to -2 and -0.5 to 0.
        return std::nearbyint(value) == -1;
    case CorvelModule::kTextType:
    case CorvelModule::kMemoType: return text.trimmed().isEmpty();
    // Dates and other types never count as empty, so a writer called with precedence does not
    // touch them.
    default: return false;
    }
}

// A value cut to a Text item's size; other items take it whole.
QString fitToItem(int item, const QString& value) {
    // With a size of 4, "ABCDEF" is stored as "ABCD".
    return CorvelModule::QSOFieldType(item) == CorvelModule::kTextType ? value.left(CorvelModule::QSOFieldSize(item))
                                                                        : value;
}

void checkRuleItem(int item) {
    // The later steps index callbookUpdated without a test of their own, so both writers call this
    // first and give up when it throws.
    if (item < 0 || item >= Item::Count)
        throw platform::Error(9, QStringLiteral("Subscript out of range"));
}

// The values index the table of report prefixes in updateOrReplace, so the order here and there
// must agree.
enum class Writer { Callbook, RDA, DXCC };

void updateOrReplace(Writer writer, int item, const QString& value, bool precedence, const char* trace) {
    try {
        checkRuleItem(item);
        // A blank value means that the source knows nothing; it does not clear an item.
        if (value.trimmed().isEmpty())
            return;
    } catch (const std::exception& e) {
        Common::ReportError(e, QString::fromLatin1(trace));
        return;
    }
    // From here on a failing step is skipped and the next one runs.
    bool empty = false;
    try {
        empty = itemEmpty(item);
    } catch (const std::exception&) {
    }
    // With precedence, only an empty item is written, whoever writes. Without it, the callbook and
    // RDA writers replace freely, while the DXCC writer leaves items the callbook has marked. If
    // the emptiness test failed, empty is still false and precedence keeps the item.
    const bool allowed = precedence ? empty : (writer != Writer::DXCC || !callbookRules.callbookUpdated[item]);
    QString held;
    try {
        held = ruleBox(item);
    } catch (const std::exception&) {
    }
    // Blanks at the ends are ignored: "ON " against a held "ON" is no change, so nothing is
    // written, reported or marked.
    if (value.trimmed() == held.trimmed() || !allowed)
        return;
    static const char* const prefixes[][2] = {{"CBA Callbook Query set ", "CBA Callbook Query changed "},
                                              {"CBA RDA Database Query set ", "CBA RDA Database Query changed "},
                                              {"CBA DXCC Query set ", "CBA DXCC Query changed "}};
    const auto& p = prefixes[static_cast<int>(writer)];
    try {
        const QString name = CorvelModule::QSOFieldName(item);
        CorvelModule::ReportCallbookQueryAction(empty ? QString::fromLatin1(p[0]) + name + QStringLiteral(" to ") + value
                                                      : QString::fromLatin1(p[1]) + name + QStringLiteral(" from ") +
                                                            held + QStringLiteral(" to ") + value);
    } catch (const std::exception&) {
    }
    try {
        qsoItemPanels().Fieldbox[item].setText(fitToItem(item, value));
    } catch (const std::exception&) {
    }
    // Only the callbook leaves a mark. Values from the RDA database can therefore still be
    // replaced by the DXCC writer.
    if (writer == Writer::Callbook)
        callbookRules.callbookUpdated[item] = true;
}

// The position of a Canadian province or territory abbreviation (capitals
// only), 0 for any other text.
qint16 provinceIndex(const QString& province) {
    // "ON" is ninth and gives 9. The loop bound repeats the length of this list, so the two have
    // to change together.
    static const char* const provinces[] = {"AB", "BC", "MB", "NB", "NL", "NS", "NT",
                                            "NU", "ON", "QC", "SK", "PE", "YT"};
    for (int i = 0; i < 13; ++i)
        if (province == QLatin1String(provinces[i]))
            return static_cast<qint16>(i + 1);
    return 0;
}

// Compares the whole text, so "y" matches where "yes" or an empty item does not. The lists are in
// small letters and callers lower the item first.
bool letterIn(const QString& text, std::initializer_list<const char*> letters) {
    for (const char* l : letters)
        if (text == QLatin1String(l))
            return true;
    return false;
}

} // namespace

namespace CorvelModule {

// Returns the live record and not a copy: a reference held by a caller shows what a later populate
// or clear writes into it.
const CBAQSOStatusRecord &CBAQSOStatus() { return callbookRules.status; }

// Judges the items as they stand at the time of the call, so it has to run before the query starts
// to change them and again for another QSO.
void PopulateCBAQSOStatus(bool existingHasPrecedence) {
    const Common::ProcedureScope scope("CorvelModule");
    scope.guard([&] {
        const QString idText = ruleBox(Item::DXCCID).trimmed();
        bool converts = false;
        const qint16 parsed = idText.toShort(&converts);
        const qint16 dxccId = converts ? parsed : 0;
        const bool us = dxccId == 6 || dxccId == 110 || dxccId == 291;
        const bool canada = dxccId == 1;
        // The begin date of the QSO is part of this test. The three groups exclude one another,
        // and an entity outside them gets no subdivision confirmed by the first source below.
        const bool rda = !us && !canada && RDADatabaseModule::AppropriateDXCCID(dxccId, ruleBox(Item::QSO_Begin));
        CBAQSOStatusRecord &status = callbookRules.status;
        // Starts from a fresh record, so no confirmation is carried over from the QSO before.
        status = CBAQSOStatusRecord();
        status.Populated = true;
        status.ExistingHasPrecedence = existingHasPrecedence;
        auto lower = [](int item) { return ruleBox(item).toLower(); };
        auto notBlank = [](int item) { return !ruleBox(item).trimmed().isEmpty(); };
        const bool stateIsWAS = WASProgressTableDefinitions::GetStateIndex(ruleBox(Item::State)) > 0;
        // The sources in order; each that applies says for itself what it
        // vouches for, so a later one can take back an earlier one's word (a
        // LoTW confirmation without "G" leaves the grid unprotected even when
        // a card confirmed the QSO).
        if (letterIn(lower(Item::QSL_Rcvd), {"v", "s", "y", "e", "b", "m"})) {
            // A confirmation protects only what the item really holds: an entity above 0, a proper
            // grid square, a valid zone or a valid IOTA reference. An item with unusable text
            // stays open to replacement.
            status.DXCCConfirmed = dxccId > 0;
            status.GridConfirmed = DXGridModule::IsGridSquare(ruleBox(Item::GRIDSQUARE));
            status.CQConfirmed = WAZModule::ValidWAZZone(ruleBox(Item::CQZ));
            status.IOTAConfirmed = IOTAModule::GetIota(ruleBox(Item::IOTA)).valid;
            if (us) {
                // In the USA any nonblank county is enough for the secondary subdivision, but the
                // state has to be one that counts for WAS.
                status.PrimaryConfirmed = stateIsWAS;
                status.SecondaryConfirmed = notBlank(Item::CNTY);
            } else if (rda) {
                status.PrimaryConfirmed = RDADatabaseModule::OblastDXCCID(ruleBox(Item::State)) > 0;
                status.SecondaryConfirmed = RDADatabaseModule::OblastDXCCID(ruleBox(Item::CNTY)) > 0;
            } else if (canada) {
                status.PrimaryConfirmed = provinceIndex(ruleBox(Item::State)) > 0;
            }
        }
        if (letterIn(lower(Item::APP_Varnoke_LotW_QSL_RCVD), {"v", "s", "y", "e", "b", "m"})) {
            const QString c = ruleBox(Item::APP_Varnoke_LotWConfirmation).toUpper();
            status.DXCCConfirmed = dxccId > 0;
            // For a US QSO with "GS" the grid and the state are protected and the CQ zone is not,
            // even if the first source had confirmed the zone. IOTA and the secondary subdivision
            // keep what was decided before.
            status.GridConfirmed = c.contains(QLatin1Char('G'));
            status.CQConfirmed = c.contains(QLatin1Char('Z'));
            status.PrimaryConfirmed = c.contains(QLatin1Char('S')) && us;
        }
        if (letterIn(lower(Item::APP_Varnoke_EQSL_QSL_RCVD), {"y", "v"})) {
            // The zone also needs the membership item to read "a". The entity, grid and IOTA are
            // not affected by this source.
            status.CQConfirmed =
                WAZModule::ValidWAZZone(ruleBox(Item::CQZ)) && lower(Item::APP_Varnoke_EQSL_MEMBER) == QLatin1String("a");
            status.SecondaryConfirmed = notBlank(Item::CNTY) && us;
        }
        // Each of the four verified items below decides a single member and, coming last,
        // overrides the earlier sources for it.
        if (letterIn(lower(Item::VUCCVerified), {"s", "v"}))
            status.GridConfirmed = DXGridModule::IsGridSquare(ruleBox(Item::GRIDSQUARE));
        if (letterIn(lower(Item::WAZVerified), {"s", "v"}))
            status.CQConfirmed = WAZModule::ValidWAZZone(ruleBox(Item::CQZ));
        if (letterIn(lower(Item::WASVerified), {"s", "v"}))
            status.PrimaryConfirmed = stateIsWAS && us;
        if (letterIn(lower(Item::IOTAVerified), {"s", "v"}))
            status.IOTAConfirmed = IOTAModule::GetIota(ruleBox(Item::IOTA)).valid;
        if (Common::GetDebug()) {
            Common::WriteErrorLog(scope.name() + QStringLiteral(", theDXCCID = ") +
                                  QString::number(dxccId));
            const std::pair<const char*, bool> members[] = {
                {"ExistingHasPrecedence", status.ExistingHasPrecedence}, {"DXCCConfirmed", status.DXCCConfirmed},
                {"GridConfirmed", status.GridConfirmed},                 {"CQConfirmed", status.CQConfirmed},
                {"IOTAConfirmed", status.IOTAConfirmed},                 {"PrimaryConfirmed", status.PrimaryConfirmed},
                {"SecondaryConfirmed", status.SecondaryConfirmed}};
            for (const auto& [name, value] : members)
                Common::WriteErrorLog(QStringLiteral("   CBAQSOStatus.") + QString::fromLatin1(name) +
                                      QStringLiteral(" = ") + Common::TrueFalseText(value));
        }
    });
}

// The marks of updated items are left as they are; they have their own clearing function.
void ClearCBAQSOStatus() { callbookRules.status = CBAQSOStatusRecord(); }

// An item number out of range reads as not updated, and the setter below ignores it, so neither
// throws as the writers' own check does.
bool CallbookUpdateArray(int item) { return item >= 0 && item < Item::Count && callbookRules.callbookUpdated[item]; }

void SetCallbookUpdateArray(int item, bool updated) {
    if (item >= 0 && item < Item::Count)
        callbookRules.callbookUpdated[item] = updated;
}

// Needed before the lookups for another QSO: a mark left over would keep the DXCC writer off that
// item when existing data has no precedence.
void ClearCallbookUpdateArray() {
    for (bool &b : callbookRules.callbookUpdated)
        b = false;
}

void CallbookUpdateOrReplaceField(int item, const QString& value, bool existingHasPrecedence) {
    updateOrReplace(Writer::Callbook, item, value, existingHasPrecedence, "CorvelModule.CallbookUpdateOrReplaceField");
}

void RDAUpdateOrReplaceField(int item, const QString& value, bool existingHasPrecedence) {
    updateOrReplace(Writer::RDA, item, value, existingHasPrecedence, "CorvelModule.RDAUpdateOrReplaceField");
}

void DXCCUpdateOrReplaceField(int item, const QString& value, bool existingHasPrecedence) {
    updateOrReplace(Writer::DXCC, item, value, existingHasPrecedence, "CorvelModule.DXCCUpdateOrReplaceField");
}

// Differs from updateOrReplace in that it tells the caller whether the rules let the value in. A
// value equal to the held one is accepted too, and no action is reported. It sets no mark, so the
// caller has to keep the marks in order.
bool DXCCUpdateOrReplaceFieldSucceeded(int item, const QString& value, bool existingHasPrecedence) {
    const Common::ProcedureScope scope("CorvelModule");
    bool result = false;
    try {
        Common::DebugLog(scope.name() + QStringLiteral(", theIndex = ") +
                         QString::number(item) + QStringLiteral(", theNewValue = ") + value +
                         QStringLiteral(", ExistingHasPrecedence = ") + Common::TrueFalseText(existingHasPrecedence));
        checkRuleItem(item);
        if (value.trimmed().isEmpty()) {
            Common::DebugLog(QStringLiteral("   DXCCUpdateOrReplaceFieldSucceeded = False"));
            return false;
        }
    } catch (const std::exception& e) {
        scope.report(e);
        return false;
    }
    try {
        // The DXCC rule: with precedence the item must be empty, without it the callbook must not
        // have marked the item.
        result = existingHasPrecedence ? itemEmpty(item) : !callbookRules.callbookUpdated[item];
    } catch (const std::exception&) {
        result = false;
    }
    try {
        if (result)
            qsoItemPanels().Fieldbox[item].setText(fitToItem(item, value));
    } catch (const std::exception&) {
    }
    Common::DebugLog(QStringLiteral("   DXCCUpdateOrReplaceFieldSucceeded = ") + Common::TrueFalseText(result));
    return result;
}

// The separator comes along only with a country: "Canada" and ", " give ", Canada", and an empty
// country leaves no loose separator behind.
QString IncludeCountry(const QString& country, const QString& separator) {
    return country.isEmpty() ? QString() : separator + country;
}

// Drops the status and the marks together, unlike the two clearing functions above.
void ResetCallbookRulesState() { callbookRules = CallbookRulesState(); }

} // namespace CorvelModule
