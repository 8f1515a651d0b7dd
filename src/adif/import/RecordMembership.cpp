// The record import's second entity lookup, LoTW and eQSL membership, WPX
// prefix, the subdivision rules of single entities, QSL presets and the
// subdivision validity check.
#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportValues.h"
#include "adif/import/ProvinceCorrections.h"
#include "common/Capitalize.h"
#include "adif/import/RecordSteps.h"
#include "adif/USCounty.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/marathon/RegionModule.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/entities/LookupResultLink.h"
#include "reference/lookups/Membership.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

namespace ADIF::RecordSteps {

namespace {


// State from the first two characters of a district CNTY ("KA-12").
void districtRule(QSORecord& rec, dao::Recordset& rs) {
    // The dash must stand at index 2, so "KA-12" gives "KA" while "K-12" and "KAR-1" give nothing.
    // A State the record brought is kept.
    if (!ItemGiven(rec, Item::State) && ItemGiven(rec, Item::CNTY) && Imported(rec, Item::CNTY).indexOf(QLatin1Char('-')) == 2)
        SetItem(rec, rs, Item::State, Imported(rec, Item::CNTY).left(2));
}

// Runs the State through the entity's own correction function, passed as a pointer. A change is
// reported with the old and new text, and the result is written to record and row even when
// nothing changed. A record without a State value is left alone.
void provinceRule(QSORecord& rec, dao::Recordset& rs, QString (*correct)(const QString&), bool fromFile) {
    if (!ItemHasValue(rec, Item::State))
        return;
    const QString old = Imported(rec, Item::State);
    const QString corrected = correct(old);
    if (corrected != old)
        ImportReport(QStringLiteral("province changed from ") + old + QStringLiteral(" to ") + corrected +
                         QStringLiteral(": ") + rec.import().ImportedRecordText,
                     fromFile);
    SetItem(rec, rs, Item::State, corrected);
}

// Brings the county to the form "ST,Name", with the state in capitals, then has the spelling
// corrected if the option asks for it. It also fills in a missing State from the county's own
// prefix.
void usCountyRule(QSORecord& rec, dao::Recordset& rs, bool fromFile) {
    if (!ItemHasValue(rec, Item::CNTY))
        return;
    const QString county = Imported(rec, Item::CNTY);
    // Splits at the first comma: "ma, middlesex" gives the state "MA" and the name "Middlesex",
    // stored as "MA,Middlesex". A comma at the very end, as in "MA,", has no name after it, so
    // neither branch rewrites the text.
    const qsizetype comma = county.indexOf(QLatin1Char(','));
    QString countyState;
    if (comma >= 0 && comma < county.size() - 1) {
        const QString statePart = county.left(comma).trimmed().toUpper();
        const QString name = CorvelModule::CapitalizeFirstLetter(county.mid(comma + 1).trimmed());
        if (!statePart.isEmpty()) {
            SetItem(rec, rs, Item::CNTY, statePart + QLatin1Char(',') + name);
            // A State the record brought stays, even if it differs from the county's prefix. The
            // correction below receives both.
            if (!ItemGiven(rec, Item::State))
                SetItem(rec, rs, Item::State, statePart);
            countyState = statePart;
        } else if (ItemHasValue(rec, Item::State)) {
            // No state before the comma (",Lake", " ,Lake"): the QSO's own.
            countyState = Imported(rec, Item::State).toUpper();
            SetItem(rec, rs, Item::CNTY, countyState + QLatin1Char(',') + name);
        }
    } else if (comma < 0 && ItemHasValue(rec, Item::State)) {
        // A bare county name borrows the QSO's state: "middlesex" with State "ma" becomes
        // "MA,Middlesex". Without a State there is nothing to prefix and the text stays.
        countyState = Imported(rec, Item::State).toUpper();
        SetItem(rec, rs, Item::CNTY, countyState + QLatin1Char(',') + CorvelModule::CapitalizeFirstLetter(county));
    }
    // The rewriting above happens in any case; only the correction depends on this option.
    if (!Options::EnableSubdivisionInvalidityCheck())
        return;
    // Read again from the record, since the steps above may have rewritten it. It is a copy, so
    // the report can still name it after the item changes.
    const QString old = Imported(rec, Item::CNTY);
    const QString corrected =
        CorrectUSCounty(countyState, old, ItemHasValue(rec, Item::State) ? Imported(rec, Item::State).toUpper() : QString());
    if (corrected != old)
        ImportReport(QStringLiteral("county changed from ") + old + QStringLiteral(" to ") + corrected +
                         QStringLiteral(": ") + rec.import().ImportedRecordText,
                     fromFile);
    SetItem(rec, rs, Item::CNTY, corrected);
}

} // namespace

// Gives the entity lookup another turn when callbook queries are on and the record still lacks a
// zone, IOTA, continent, state or region. Calling it before the callbook completion would miss
// what the callbook supplies.
void LookupAfterCallbook(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, qint16 entity, const QString& startText, const ImportOptions& options) {
    if (!options.ImportQueryCallbook)
        return;
    // A missing region counts only for an entity that has regions; otherwise it could never be
    // filled and would force a lookup for every record.
    const bool lacking = !ItemGiven(rec, Item::CQZ) || !ItemGiven(rec, Item::ITUZ) || !ItemGiven(rec, Item::IOTA) ||
                         !ItemGiven(rec, Item::CONT) || !ItemGiven(rec, Item::State) ||
                         (!ItemGiven(rec, Item::APP_Varnoke_REGION) && RegionModule::GetRegionCount(entity) > 0);
    if (!lacking)
        return;
    // Only the log line depends on this flag; the lookup below is called either way.
    if (!ctx.state.EntityLookupDone)
        Common::DebugLog(QStringLiteral("ADIF.ImportRecord performing DXCC database lookup after callbook lookup"));
    LookupEntityOfRecord(rec, ctx, startText);
    FillFromLookup(rec, ctx, rs, entity, true);
}

// Derives the ITU zone from state and grid together, since a state can lie in more than one zone.
// A zone the record brought is kept.
void USITUZone(QSORecord& rec, ImportContext& /*ctx*/, dao::Recordset& rs, qint16 entity) {
    if (ItemGiven(rec, Item::ITUZ) || Imported(rec, Item::GRIDSQUARE).isEmpty() || !ItemGiven(rec, Item::State))
        return;
    const QString zone = CallGridDatabaseModule::USStateGridToITUZone(entity, Imported(rec, Item::State), Imported(rec, Item::GRIDSQUARE));
    // The record's text is set even when no zone was found, but only a found zone goes on to
    // SetItem and the row.
    Imported(rec, Item::ITUZ) = zone;
    if (!zone.isEmpty())
        SetItem(rec, rs, Item::ITUZ, zone);
}

// Settles LoTW and eQSL membership. Each query is skipped when the record already says "Y" or "A"
// respectively; otherwise the result of an entity lookup already made is reused where it fits, and
// the membership database is asked where it does not.
void Memberships(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, const QString& startText, const ImportOptions& options) {
    // A LoTW confirmation proves that the station uses LoTW and that the own QSO was uploaded, so
    // membership and QSL sent follow from it. Doing this first also spares the membership query
    // below.
    const QString lotwRcvd = Imported(rec, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
    if (ItemGiven(rec, Item::APP_Varnoke_LotW_QSL_RCVD) &&
        (lotwRcvd == QLatin1String("Y") || lotwRcvd == QLatin1String("S") || lotwRcvd == QLatin1String("V"))) {
        SetItem(rec, rs, Item::APP_Varnoke_LotW_MEMBER, QStringLiteral("Y"));
        SetRecordItem(rec, Item::APP_Varnoke_LotW_QSL_SENT, QStringLiteral("Y"));
    }
    const QString call = Imported(rec, Item::Call);
    // The lookup result may be reused only for a callsign that equals its base; one with a prefix
    // or suffix is asked for by itself.
    const bool plainCall = Common::BaseCallsign(call) == call;
    const bool lookedUp = ctx.state.EntityLookupDone;
    if (options.ImportQueryLotW &&
        (!ItemGiven(rec, Item::APP_Varnoke_LotW_MEMBER) || Imported(rec, Item::APP_Varnoke_LotW_MEMBER) != QLatin1String("Y"))) {
        bool ok = false;
        const double age = Options::MaxLotWUploadAge().trimmed().toDouble(&ok);
        QString member;
        // The result is also not reused when a maximum upload age is set. With "90" the database
        // is asked along with the QSO's start; with "0" or unreadable text the lookup result will
        // do.
        if (lookedUp && (!ok || age == 0) && plainCall) {
            member = LookupBox(LookupResultLink::LotW);
        } else {
            Common::DebugLog(QStringLiteral("ADIF.ImportRecord performing LotW database lookup"));
            member = CorvelModule::QSLsViaLotW(call, startText);
        }
        // An empty answer is written as well, so the row then shows no membership.
        ImportField(rec, Item::APP_Varnoke_LotW_MEMBER, member);
        WriteRowItem(rs, Item::APP_Varnoke_LotW_MEMBER, member);
    }
    if (options.ImportQueryeQSL &&
        (!ItemGiven(rec, Item::APP_Varnoke_EQSL_MEMBER) || Imported(rec, Item::APP_Varnoke_EQSL_MEMBER) != QLatin1String("A"))) {
        QString member;
        // Unlike LoTW there is no age limit to respect, so a finished lookup and a plain callsign
        // are enough.
        if (lookedUp && plainCall) {
            member = LookupBox(LookupResultLink::eQSL);
        } else {
            Common::DebugLog(QStringLiteral("ADIF.ImportRecord performing eQSL database lookup"));
            member = CorvelModule::QSLsViaeQSL(call);
        }
        ImportField(rec, Item::APP_Varnoke_EQSL_MEMBER, member);
        WriteRowItem(rs, Item::APP_Varnoke_EQSL_MEMBER, member);
    }
}

// Works out the prefix from the callsign when the record lacks one, except for callsigns that
// IgnoreQSO singles out. Only the row receives it; the record's own item stays missing.
void WPXPrefix(QSORecord& rec, ImportContext& /*ctx*/, dao::Recordset& rs) {
    if (ImportedFieldMissing(rec, Item::PFX) && !CorvelModule::IgnoreQSO(Imported(rec, Item::Call)))
        WriteRowItem(rs, Item::PFX, Common::GetWPXPrefix(Imported(rec, Item::Call)));
}

// Applies the rule of the QSO's entity to State and CNTY. Some entities get spelling corrections,
// some derive the State from the county, and some have fixed values that replace whatever the
// record brought. Entities not listed are left as they are.
void EntitySubdivisionRules(QSORecord& rec, ImportContext& /*ctx*/, dao::Recordset& rs, qint16 entity, bool fromFile) {
    switch (entity) {
    case 1:
        provinceRule(rec, rs, &CorrectCanadianProvince, fromFile);
        break;
    case 225:
        provinceRule(rec, rs, &CorrectSardinianProvince, fromFile);
        break;
    case 248:
        provinceRule(rec, rs, &CorrectItalianProvince, fromFile);
        break;
    case 318:
        provinceRule(rec, rs, &CorrectChineseProvince, fromFile);
        break;
    // Alaska, Hawaii and the USA share the county form "ST,Name" and so one rule.
    case 6:
    case 110:
    case 291:
        usCountyRule(rec, rs, fromFile);
        break;
    case 15:
        // The district rule goes first so that a State it derives is renamed too. County "CT-05"
        // without a State gives "CT", then State "ZK" and county "ZK-05".
        districtRule(rec, rs);
        if (ItemGiven(rec, Item::State) && Imported(rec, Item::State).toUpper() == QLatin1String("CT")) {
            SetItem(rec, rs, Item::State, QStringLiteral("ZK"));
            if (ItemGiven(rec, Item::CNTY) && Imported(rec, Item::CNTY).size() >= 2 && Imported(rec, Item::CNTY).left(2).toUpper() == QLatin1String("CT"))
                SetItem(rec, rs, Item::CNTY, QStringLiteral("ZK") + Imported(rec, Item::CNTY).mid(2));
        }
        break;
    case 54:
        // Here too the derived State must exist before the comparison, so that a "TU" taken from
        // the county becomes "NV".
        districtRule(rec, rs);
        if (ItemGiven(rec, Item::State) && Imported(rec, Item::State).toUpper() == QLatin1String("TU"))
            SetItem(rec, rs, Item::State, QStringLiteral("NV"));
        break;
    case 126:
    case 151:
    case 288:
        districtRule(rec, rs);
        break;
    case 61:
        // This entity lies within a single subdivision, so both values are set whatever the record
        // says.
        SetItem(rec, rs, Item::State, QStringLiteral("AR"));
        SetItem(rec, rs, Item::CNTY, QStringLiteral("AR-32"));
        break;
    case 137:
        // The county code starts with a one-character State: "123" gives "1". Shorter codes are
        // not split.
        if (!ItemGiven(rec, Item::State) && ItemGiven(rec, Item::CNTY) && Imported(rec, Item::CNTY).size() >= 3)
            SetItem(rec, rs, Item::State, Imported(rec, Item::CNTY).left(1));
        break;
    case 339:
        // Here the State is the first two characters, so at least four are required: "1234" gives
        // "12".
        if (!ItemGiven(rec, Item::State) && ItemGiven(rec, Item::CNTY) && Imported(rec, Item::CNTY).size() >= 4)
            SetItem(rec, rs, Item::State, Imported(rec, Item::CNTY).left(2));
        break;
    case 147:
        SetItem(rec, rs, Item::State, QStringLiteral("NSW"));
        break;
    case 153:
        SetItem(rec, rs, Item::State, QStringLiteral("TAS"));
        break;
    case 177:
    case 192:
        SetItem(rec, rs, Item::State, QStringLiteral("10"));
        SetItem(rec, rs, Item::CNTY, QStringLiteral("10007"));
        break;
    default:
        break;
    }
}

// Presets requests for cards and confirmations as the options ask. The "R" values go to the row
// alone and leave the record's items unchanged.
void QSLPresets(QSORecord& rec, ImportContext& /*ctx*/, dao::Recordset& rs, bool fromFile, const ImportOptions& options) {
    // Any QSL Sent but "Y" (a card already sent) becomes a request.
    if (Options::DefaultRequestQSLSentCheckbox() &&
        (ImportedFieldMissing(rec, Item::QSL_Sent) || Imported(rec, Item::QSL_Sent).toUpper() != QLatin1String("Y")))
        WriteRowItem(rs, Item::QSL_Sent, QStringLiteral("R"));
    if (Options::eQSLRequestAllCheck() && ImportedFieldMissing(rec, Item::APP_Varnoke_EQSL_QSL_SENT))
        WriteRowItem(rs, Item::APP_Varnoke_EQSL_QSL_SENT, QStringLiteral("R"));
    if (Options::LotWRequestAllCheck() && ImportedFieldMissing(rec, Item::APP_Varnoke_LotW_QSL_SENT))
        WriteRowItem(rs, Item::APP_Varnoke_LotW_QSL_SENT, QStringLiteral("R"));
    // Applies to file imports only, and goes through SetItem so that record and row agree.
    if (ImportedFieldMissing(rec, Item::QSL_SENT_VIA) && options.DefaultImportSendViaBureau && fromFile)
        SetItem(rec, rs, Item::QSL_SENT_VIA, QStringLiteral("B"));
}

// Checks State and county against the entity's subdivisions and hands back both with the resulting
// code. On the way it may adopt a State taken from the county and correct the county's capitals.
SubdivisionCheck CheckSubdivisions(QSORecord& rec, ImportContext& /*ctx*/, dao::Recordset& rs, qint16 entity) {
    if (!ItemGiven(rec, Item::APP_Varnoke_QSL_Rcvd_Save) && ItemGiven(rec, Item::QSL_Rcvd) &&
        Imported(rec, Item::QSL_Rcvd).toUpper() == QLatin1String("S"))
        SetRecordItem(rec, Item::APP_Varnoke_QSL_Rcvd_Save, QStringLiteral("Y"));
    SubdivisionCheck check;
    check.primary = ItemGiven(rec, Item::State) ? Imported(rec, Item::State) : QString();
    check.secondary = ItemGiven(rec, Item::CNTY) ? Imported(rec, Item::CNTY) : QString();
    // With a county but no State, the part before the comma, or failing that the dash, is tried as
    // the State: "MA,Middlesex" gives "MA" and "KA-12" gives "KA". A separator at the very start
    // leaves nothing to try.
    if (!check.secondary.isEmpty() && check.primary.trimmed().isEmpty()) {
        qsizetype p = check.secondary.indexOf(QLatin1Char(','));
        if (p < 0)
            p = check.secondary.indexOf(QLatin1Char('-'));
        if (p > 0) {
            check.primary = check.secondary.left(p);
            check.code = CorvelModule::CheckSubdivisionInvalidity(entity, check.primary, check.secondary);
            // A code starting with "Y" rejects the trial. Otherwise the tried State is adopted
            // into record and row.
            if (!check.code.startsWith(QLatin1Char('Y'))) {
                SetItem(rec, rs, Item::State, check.primary);
            } else {
                // Both are emptied so that the check below runs again with the State the record
                // really has.
                check.primary.clear();
                check.code.clear();
            }
        }
    }
    // Skipped when the trial above already produced a code, which then stands as the result.
    if (check.code.isEmpty())
        check.code = CorvelModule::CheckSubdivisionInvalidity(entity, check.primary, check.secondary);
    // The call takes no arguments, so it depends on what the check just made left behind. Nothing
    // that checks another subdivision may come between the two.
    const QString spelled = CorvelModule::GetCorrectlyCapitalizedSecondary();
    if (!spelled.isEmpty())
        SetItem(rec, rs, Item::CNTY, spelled);
    // The secondary returned is the text that was checked, not the respelled one written to the
    // record and the row.
    return check;
}

} // namespace ADIF::RecordSteps
