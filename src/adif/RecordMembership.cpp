// The record import's second entity lookup, LoTW and eQSL membership, WPX
// prefix, the subdivision rules of single entities, QSL presets and the
// subdivision validity check.
#include "adif/ImportReport.h"
#include "adif/ImportState.h"
#include "adif/ImportValues.h"
#include "adif/ProvinceCorrections.h"
#include "adif/RecordImportLink.h"
#include "adif/RecordSteps.h"
#include "adif/USCounty.h"
#include "awards/DXCCProgressUpdate.h"
#include "awards/RegionModule.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "reference/LocationDatabases.h"
#include "reference/LookupResultLink.h"
#include "reference/Membership.h"
#include "reference/SubdivisionDatabases.h"

namespace ADIF::RecordSteps {

namespace {


// State from the first two characters of a district CNTY ("KA-12").
void districtRule(dao::Recordset& rs) {
    // The hyphen must be the third character, so "KA-12" gives "KA" while "K-12" and "KAB-1" give
    // nothing. A State that came with the record wins over the one in CNTY.
    if (!ItemGiven(Item::State) && ItemGiven(Item::CNTY) && Imported(Item::CNTY).indexOf(QLatin1Char('-')) == 2)
        SetItem(rs, Item::State, Imported(Item::CNTY).left(2));
}

// Runs State through the entity's own correction function, passed in as correct. A record without
// a State value is left alone; nothing is derived from CNTY here.
void provinceRule(dao::Recordset& rs, QString (*correct)(const QString&), bool fromFile) {
    if (!ItemHasValue(Item::State))
        return;
    const QString old = Imported(Item::State);
    const QString corrected = correct(old);
    // The comparison decides only whether the change is reported; State is set below in both
    // cases.
    if (corrected != old)
        ImportReport(QStringLiteral("province changed from ") + old + QStringLiteral(" to ") + corrected +
                         QStringLiteral(": ") + importedRecord().ImportedRecordText,
                     fromFile);
    SetItem(rs, Item::State, corrected);
}

// Brings CNTY into the form "STATE,County" and then, if the option is on, has the result
// corrected. Accepted are "ma,middlesex", and ",middlesex" or "middlesex" when the record has a
// State value to put in front.
void usCountyRule(dao::Recordset& rs, bool fromFile) {
    if (!ItemHasValue(Item::CNTY))
        return;
    RecordImportLink& names = Link<RecordImportLink>::current();
    const QString county = Imported(Item::CNTY);
    const qsizetype comma = county.indexOf(QLatin1Char(','));
    // Stays empty when CNTY fits none of the forms, as with "MA," or a bare name without a State.
    // CNTY is then not rewritten, and CorrectUSCounty receives the empty state.
    QString countyState;
    // The comma needs text on both sides: at least one character before it and one after it. A
    // part before it that is only blanks is caught by the isEmpty test below.
    if (comma > 0 && comma < county.size() - 1) {
        const QString statePart = county.left(comma).trimmed().toUpper();
        const QString name = names.CapitalizeFirstLetter(county.mid(comma + 1).trimmed());
        if (!statePart.isEmpty()) {
            SetItem(rs, Item::CNTY, statePart + QLatin1Char(',') + name);
            // A State that was given is kept even if it differs from the one in CNTY.
            // CorrectUSCounty gets both of them and so can see the difference.
            if (!ItemGiven(Item::State))
                SetItem(rs, Item::State, statePart);
            countyState = statePart;
        }
    } else if (comma == 0 && county.size() > 1 && ItemHasValue(Item::State)) {
        // Upper case is applied to the copy put in front of the county; the State item itself is
        // not rewritten here.
        countyState = Imported(Item::State).toUpper();
        SetItem(rs, Item::CNTY, countyState + QLatin1Char(',') + names.CapitalizeFirstLetter(county.mid(1).trimmed()));
    } else if (comma < 0 && ItemHasValue(Item::State)) {
        countyState = Imported(Item::State).toUpper();
        SetItem(rs, Item::CNTY, countyState + QLatin1Char(',') + names.CapitalizeFirstLetter(county));
    }
    // The option covers the correction alone; the rewriting above has been done by then
    // regardless.
    if (!Options::EnableSubdivisionInvalidityCheck())
        return;
    // Read again because county still holds the text from before the rewriting.
    const QString old = Imported(Item::CNTY);
    const QString corrected =
        CorrectUSCounty(countyState, old, ItemHasValue(Item::State) ? Imported(Item::State).toUpper() : QString());
    if (corrected != old)
        ImportReport(QStringLiteral("county changed from ") + old + QStringLiteral(" to ") + corrected +
                         QStringLiteral(": ") + importedRecord().ImportedRecordText,
                     fromFile);
    SetItem(rs, Item::CNTY, corrected);
}

} // namespace

// Repeats the entity lookup for what is still missing once the callbook has been asked. Without
// the callbook option there is nothing to repeat, so it returns at once.
void LookupAfterCallbook(dao::Recordset& rs, qint16 entity, const QString& startText, const ImportOptions& options) {
    if (!options.ImportQueryCallbook)
        return;
    // One missing item is enough. A missing region counts only for an entity that has regions,
    // otherwise such records would be looked up each time for nothing.
    const bool lacking = !ItemGiven(Item::CQZ) || !ItemGiven(Item::ITUZ) || !ItemGiven(Item::IOTA) ||
                         !ItemGiven(Item::CONT) || !ItemGiven(Item::State) ||
                         (!ItemGiven(Item::APP_Varnoke_REGION) && RegionModule::GetRegionCount(entity) > 0);
    if (!lacking)
        return;
    // The flag governs the log line only; the lookup call that follows is made either way.
    if (!importState().EntityLookupDone)
        Common::DebugLog(QStringLiteral("ADIF.ImportRecord performing DXCC database lookup after callbook lookup"));
    LookupEntityOfRecord(startText);
    FillFromLookup(rs, entity, true);
}

// Derives the ITU zone from State and grid square together, so both are needed, and a zone that
// was given is not replaced.
void USITUZone(dao::Recordset& rs, qint16 entity) {
    if (ItemGiven(Item::ITUZ) || Imported(Item::GRIDSQUARE).isEmpty() || !ItemGiven(Item::State))
        return;
    const QString zone = CallGridDatabaseModule::USStateGridToITUZone(entity, Imported(Item::State), Imported(Item::GRIDSQUARE));
    // An empty answer still replaces the imported text, but SetItem is called only for a zone that
    // was found.
    Imported(Item::ITUZ) = zone;
    if (!zone.isEmpty())
        SetItem(rs, Item::ITUZ, zone);
}

// Settles LotW membership first from the record's own confirmation, then by query, and eQSL
// membership by query alone. A query uses the result of the entity lookup where it can and asks
// the membership database otherwise.
void Memberships(dao::Recordset& rs, const QString& startText, const ImportOptions& options) {
    const QString lotwRcvd = Imported(Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
    if (ItemGiven(Item::APP_Varnoke_LotW_QSL_RCVD) &&
        (lotwRcvd == QLatin1String("Y") || lotwRcvd == QLatin1String("S") || lotwRcvd == QLatin1String("V"))) {
        // A received status of Y, S or V is taken as proof of membership and of having sent, so
        // both are set to Y over whatever was imported.
        SetItem(rs, Item::APP_Varnoke_LotW_MEMBER, QStringLiteral("Y"));
        SetRecordItem(Item::APP_Varnoke_LotW_QSL_SENT, QStringLiteral("Y"));
    }
    const QString call = Imported(Item::Call);
    // The lookup's membership boxes are used only for a callsign equal to its base form; a call
    // with additions goes to the database.
    const bool plainCall = Common::BaseCallsign(call) == call;
    const bool lookedUp = importState().EntityLookupDone;
    if (options.ImportQueryLotW &&
        (!ItemGiven(Item::APP_Varnoke_LotW_MEMBER) || Imported(Item::APP_Varnoke_LotW_MEMBER) != QLatin1String("Y"))) {
        bool ok = false;
        const double age = Options::MaxLotWUploadAge().trimmed().toDouble(&ok);
        QString member;
        // The box is used only when no maximum upload age applies. An empty or non-numeric option
        // leaves ok false and counts like 0; with "12" the database is asked, even after a lookup.
        if (lookedUp && (!ok || age == 0) && plainCall) {
            member = LookupBox(LookupResultLink::LotW);
        } else {
            Common::DebugLog(QStringLiteral("ADIF.ImportRecord performing LotW database lookup"));
            member = CorvelModule::QSLsViaLotW(call, startText);
        }
        // The answer replaces an imported value other than Y, even if the answer is empty.
        ImportField(Item::APP_Varnoke_LotW_MEMBER, member);
        WriteRowItem(rs, Item::APP_Varnoke_LotW_MEMBER, member);
    }
    // The value that makes this query unnecessary is "A", not "Y" as for LotW, and no age limit is
    // involved.
    if (options.ImportQueryeQSL &&
        (!ItemGiven(Item::APP_Varnoke_EQSL_MEMBER) || Imported(Item::APP_Varnoke_EQSL_MEMBER) != QLatin1String("A"))) {
        QString member;
        if (lookedUp && plainCall) {
            member = LookupBox(LookupResultLink::eQSL);
        } else {
            Common::DebugLog(QStringLiteral("ADIF.ImportRecord performing eQSL database lookup"));
            member = CorvelModule::QSLsViaeQSL(call);
        }
        ImportField(Item::APP_Varnoke_EQSL_MEMBER, member);
        WriteRowItem(rs, Item::APP_Varnoke_EQSL_MEMBER, member);
    }
}

// A prefix that came with the record is kept, and none is computed for a call that IgnoreQSO
// excludes.
void WPXPrefix(dao::Recordset& rs) {
    if (ImportedFieldMissing(Item::PFX) && !CorvelModule::IgnoreQSO(Imported(Item::Call)))
        WriteRowItem(rs, Item::PFX, Common::GetWPXPrefix(Imported(Item::Call)));
}

// Applies the rules that depend on the entity code: correcting a given State, deriving State from
// CNTY, or setting fixed values. Other entities pass through unchanged.
void EntitySubdivisionRules(dao::Recordset& rs, qint16 entity, bool fromFile) {
    switch (entity) {
    case 1:
        provinceRule(rs, &CorrectCanadianProvince, fromFile);
        break;
    case 225:
        provinceRule(rs, &CorrectSardinianProvince, fromFile);
        break;
    case 248:
        provinceRule(rs, &CorrectItalianProvince, fromFile);
        break;
    case 318:
        provinceRule(rs, &CorrectChineseProvince, fromFile);
        break;
    case 6:
    case 110:
    case 291:
        usCountyRule(rs, fromFile);
        break;
    case 15:
        districtRule(rs);
        // Must follow districtRule, so that a State just taken from CNTY is renamed too: "CT-12"
        // without a State first gives "CT", then State "ZK" and CNTY "ZK-12".
        if (ItemGiven(Item::State) && Imported(Item::State).toUpper() == QLatin1String("CT")) {
            SetItem(rs, Item::State, QStringLiteral("ZK"));
            if (ItemGiven(Item::CNTY) && Imported(Item::CNTY).size() >= 2 && Imported(Item::CNTY).left(2).toUpper() == QLatin1String("CT"))
                SetItem(rs, Item::CNTY, QStringLiteral("ZK") + Imported(Item::CNTY).mid(2));
        }
        break;
    case 54:
        districtRule(rs);
        // Here too the order matters, since the "TU" may have come from CNTY a moment ago.
        if (ItemGiven(Item::State) && Imported(Item::State).toUpper() == QLatin1String("TU"))
            SetItem(rs, Item::State, QStringLiteral("NV"));
        break;
    case 126:
    case 151:
    case 288:
        districtRule(rs);
        break;
    case 61:
        // The entity has a single State and CNTY, so imported values are overwritten without a
        // test.
        SetItem(rs, Item::State, QStringLiteral("AR"));
        SetItem(rs, Item::CNTY, QStringLiteral("AR-32"));
        break;
    case 137:
        // The first character of CNTY is the State, so "A12" gives "A". Shorter texts than three
        // characters are not trusted to hold one.
        if (!ItemGiven(Item::State) && ItemGiven(Item::CNTY) && Imported(Item::CNTY).size() >= 3)
            SetItem(rs, Item::State, Imported(Item::CNTY).left(1));
        break;
    case 339:
        // The first two characters are the State here: "10007" gives "10", the same pair that is
        // set outright for entities 177 and 192 below.
        if (!ItemGiven(Item::State) && ItemGiven(Item::CNTY) && Imported(Item::CNTY).size() >= 4)
            SetItem(rs, Item::State, Imported(Item::CNTY).left(2));
        break;
    case 147:
        SetItem(rs, Item::State, QStringLiteral("NSW"));
        break;
    case 153:
        SetItem(rs, Item::State, QStringLiteral("TAS"));
        break;
    case 177:
    case 192:
        SetItem(rs, Item::State, QStringLiteral("10"));
        SetItem(rs, Item::CNTY, QStringLiteral("10007"));
        break;
    default:
        break;
    }
}

void QSLPresets(dao::Recordset& rs, bool fromFile, const ImportOptions& options) {
    // This preset also replaces an imported value other than Y, such as "N", whereas the eQSL and
    // LotW presets below fill only a missing field.
    if (Link<RecordImportLink>::current().DefaultRequestQSLSent() &&
        (ImportedFieldMissing(Item::QSL_Sent) || Imported(Item::QSL_Sent).toUpper() != QLatin1String("Y")))
        WriteRowItem(rs, Item::QSL_Sent, QStringLiteral("R"));
    if (Options::eQSLRequestAllCheck() && ImportedFieldMissing(Item::APP_Varnoke_EQSL_QSL_SENT))
        WriteRowItem(rs, Item::APP_Varnoke_EQSL_QSL_SENT, QStringLiteral("R"));
    if (Options::LotWRequestAllCheck() && ImportedFieldMissing(Item::APP_Varnoke_LotW_QSL_SENT))
        WriteRowItem(rs, Item::APP_Varnoke_LotW_QSL_SENT, QStringLiteral("R"));
    if (ImportedFieldMissing(Item::QSL_SENT_VIA) && options.DefaultImportSendViaBureau && fromFile)
        SetItem(rs, Item::QSL_SENT_VIA, QStringLiteral("B"));
}

SubdivisionCheck CheckSubdivisions(dao::Recordset& rs, qint16 entity) {
    if (!ItemGiven(Item::APP_Varnoke_QSL_Rcvd_Save) && ItemGiven(Item::QSL_Rcvd) &&
        Imported(Item::QSL_Rcvd).toUpper() == QLatin1String("S"))
        SetRecordItem(Item::APP_Varnoke_QSL_Rcvd_Save, QStringLiteral("Y"));
    SubdivisionCheck check;
    check.primary = ItemGiven(Item::State) ? Imported(Item::State) : QString();
    check.secondary = ItemGiven(Item::CNTY) ? Imported(Item::CNTY) : QString();
    // Without a State, the part of CNTY before the first comma, or failing that the first hyphen,
    // is tried as one: "MA,Middlesex" gives "MA". A separator at the very start yields no
    // candidate.
    if (!check.secondary.isEmpty() && check.primary.trimmed().isEmpty()) {
        qsizetype p = check.secondary.indexOf(QLatin1Char(','));
        if (p < 0)
            p = check.secondary.indexOf(QLatin1Char('-'));
        if (p > 0) {
            check.primary = check.secondary.left(p);
            check.code = CorvelModule::CheckSubdivisionInvalidity(entity, check.primary, check.secondary);
            // A code beginning with Y means the pair was found invalid, so only a candidate that
            // passes is stored as State.
            if (!check.code.startsWith(QLatin1Char('Y'))) {
                SetItem(rs, Item::State, check.primary);
            } else {
                // Clearing both drops the failed guess and makes the check below run again with an
                // empty primary, so the returned code describes what the record really holds.
                check.primary.clear();
                check.code.clear();
            }
        }
    }
    if (check.code.isEmpty())
        check.code = CorvelModule::CheckSubdivisionInvalidity(entity, check.primary, check.secondary);
    // No county is passed in, so the spelling belongs to the check made just before; keep this
    // after the last CheckSubdivisionInvalidity call.
    const QString spelled = CorvelModule::GetCorrectlyCapitalizedSecondary();
    if (!spelled.isEmpty())
        SetItem(rs, Item::CNTY, spelled);
    // The caller gets the county as it was checked; a corrected spelling goes into CNTY but not
    // into check.secondary.
    return check;
}

} // namespace ADIF::RecordSteps
