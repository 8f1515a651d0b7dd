// The record import's callsign override and DXCC entity resolution.
#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportValues.h"
#include "adif/import/Overrides.h"
#include "logdb/logfile/LogFile.h"
#include "adif/import/RecordSteps.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/marathon/RegionModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/entities/LookupResultLink.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/entities/OverrideDatabase.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

namespace ADIF::RecordSteps {

namespace {



// The DXCC prefix of an entity number; false when the entity database has none.
bool prefixOfEntity(qint16 entity, QString& prefix) {
    // Searches by criterion on CountryCode, so it uses the dynaset; entityOfPrefix goes the other
    // way by a key seek on the prefix.
    dao::Recordset dxcc = CorvelModule::GetDXCCDynaset();
    if (!dxcc.isOpen())
        return false;
    dxcc.findFirst(QStringLiteral("CountryCode = ") + QString::number(entity));
    if (dxcc.noMatch())
        return false;
    const dao::Value v = dxcc.value(QStringLiteral("DXCCPrefix"));
    // An entity whose prefix is null still counts as found: the caller gets true with an empty
    // prefix.
    prefix = v.isNull() ? QString() : v.toString();
    return true;
}

// The entity number of a DXCC prefix; false when none.
bool entityOfPrefix(const QString& prefix, QString& code) {
    dao::Recordset dxcc = CorvelModule::GetDXCCRecordset();
    if (!dxcc.isOpen())
        return false;
    dxcc.seek(QStringLiteral("="), dao::Value(prefix));
    if (dxcc.noMatch())
        return false;
    // The number stays text, ready to be stored as the DXCCID item.
    code = dxcc.value(QStringLiteral("CountryCode")).toString();
    return true;
}

// The code of a location tag ("<REG:", "<PRI:", "<SEC:") of an upper-cased
// location text; false when the tag is not there or not ended.
bool locationTag(const QString& location, const QString& tag, QString& code) {
    // The search is case-sensitive, which is why the caller has to upper-case the location first;
    // the tag passed in includes its "<" and its colon.
    const qsizetype start = location.indexOf(tag);
    if (start < 0)
        return false;
    // In "NOVGOROD <PRI:TU>" the tag starts at 9, the colon is at 13 and the ">" at 16, so the
    // code is the 2 characters from 14, "TU". The search for ">" starts one past the first code
    // character, so a lone "<PRI:>" counts as not ended.
    const qsizetype colon = start + tag.size() - 1;
    const qsizetype end = location.indexOf(QLatin1Char('>'), colon + 2);
    if (end < 0)
        return false;
    code = location.mid(colon + 1, end - colon - 1).trimmed().toUpper();
    return true;
}

// Derives the section from the State, CNTY and GRIDSQUARE the record holds at this moment, so the
// caller sets those items first. An empty result is written too, and it marks the item as not
// given.
void arrlSectionFromOverride(QSORecord& rec, dao::Recordset& rs, qint16 entity) {
    const QString section = CorvelModule::GetARRLSection(entity, Imported(rec, Item::State), Imported(rec, Item::CNTY),
                                                         Imported(rec, Item::GRIDSQUARE), false);
    Imported(rec, Item::ARRL_SECT) = section;
    rec.import().ImportedFieldValid[Item::ARRL_SECT] = !section.isEmpty();
    WriteRowItem(rs, Item::ARRL_SECT, section);
}

// Applies the override of the row; false when it cannot be applied.
bool applyOverride(QSORecord& rec, dao::Recordset& rs, qint16 row, qint16& entity, bool fromFile) {
    const qint16 code = LeadingNumber(OverrideValue(row, kOverrideEntity));
    // Zero means the override names no usable entity. Returning false lets ResolveEntity carry on
    // with resolveEntity as if no override had matched.
    if (code == 0)
        return false;
    QString prefix;
    // The prefix is looked up before anything is stored, so an override that fails here leaves
    // both the record and the row as they were.
    if (!prefixOfEntity(code, prefix)) {
        IllegalRecord(rec, QStringLiteral("can't find prefix for country code specified in override") + QString::number(code),
                      fromFile);
        return false;
    }
    // Passed back to the caller and also used below to derive the ARRL section.
    entity = code;
    SetItem(rec, rs, Item::DXCCPrefix, prefix);
    SetItem(rec, rs, Item::DXCCID, QString::number(code));
    // Pairs each item with the override column that fills it. Only the continent and the IOTA
    // reference are upper-cased; zones and grids are stored as the override spells them.
    const struct {
        int item;
        int column;
        bool capitals;
    } values[] = {{Item::CQZ, kOverrideCQ, false},     {Item::ITUZ, kOverrideITU, false},
                  {Item::CONT, kOverrideContinent, true}, {Item::GRIDSQUARE, kOverrideGrid, false},
                  {Item::APP_Varnoke_Grid2, 8, false}, {Item::APP_Varnoke_Grid3, 9, false},
                  {Item::APP_Varnoke_Grid4, 10, false}, {Item::IOTA, kOverrideIOTA, true}};
    for (const auto& v : values) {
        const QString text = OverrideValue(row, v.column);
        SetItemFlaggedWhenNotEmpty(rec, rs, v.item, v.capitals ? text.toUpper() : text);
    }
    if (OverrideModule::GetOverridePOTASOTA()) {
        const qint16 pota = CorvelModule::GetPOTAField();
        // A negative index means there is no POTA field to fill. Column 11 is then passed over,
        // while SOTA_REF, a fixed item, is still handled.
        if (pota >= 0)
            SetItemFlaggedWhenNotEmpty(rec, rs, pota, OverrideValue(row, 11).toUpper());
        SetItemFlaggedWhenNotEmpty(rec, rs, Item::SOTA_REF, OverrideValue(row, 12).toUpper());
    }
    const QString location = OverrideValue(row, kOverrideLocation).toUpper();
    // An override without a location is complete at this point and counts as applied.
    if (location.isEmpty())
        return true;
    const bool maintain = Options::MaintainARRLSectionCheck();
    // Remembers that a "<REG:" tag supplied the region, so the "<PRI:" and "<SEC:" steps below do
    // not blank it again.
    bool regionFound = false;
    QString code2;
    if (locationTag(location, QStringLiteral("<REG:"), code2)) {
        SetItem(rec, rs, Item::APP_Varnoke_REGION, code2);
        regionFound = true;
    }
    if (locationTag(location, QStringLiteral("<PRI:"), code2)) {
        // The whole override text is compared, in any letter case, not just its code: this one
        // entry is stored as NV although its tag says TU.
        const bool novgorod = OverrideValue(row, kOverrideLocation).compare(QLatin1String("Novgorod <Pri:TU>"),
                                                                            Qt::CaseInsensitive) == 0;
        SetItem(rec, rs, Item::State, novgorod ? QStringLiteral("NV") : code2);
        // The old CNTY goes with the old State; a "<SEC:" tag further down can supply a new one.
        SetItem(rec, rs, Item::CNTY, QString());
        if (maintain) {
            rec.import().ImportedFieldValid[Item::ARRL_SECT] = false;
            // Runs after State and CNTY are set, because the section is worked out from them; CNTY
            // is empty at this point.
            arrlSectionFromOverride(rec, rs, entity);
        }
        if (!regionFound)
            SetItem(rec, rs, Item::APP_Varnoke_REGION, QString());
    }
    if (locationTag(location, QStringLiteral("<SEC:"), code2)) {
        SetItem(rec, rs, Item::CNTY, code2);
        // A section the record already has, or one just found from the "<PRI:" code, stays. Only
        // when there is still none is it tried again, now with the CNTY known.
        if (maintain && !ItemGiven(rec, Item::ARRL_SECT))
            arrlSectionFromOverride(rec, rs, entity);
        if (!regionFound)
            SetItem(rec, rs, Item::APP_Varnoke_REGION, QString());
    }
    return true;
}

// The items the entity lookup of the callsign fills when the record lacks them.
void completeFromLookup(QSORecord& rec, dao::Recordset& rs, qint16 entity) {
    using F = LookupResultLink;
    // For entity 291 the zones, State and CNTY of the lookup are not taken over; only IOTA and,
    // where the entity has regions, the region can be filled.
    const bool usa = entity == 291;
    const struct {
        int item;
        F::Field field;
        bool capitals;
        bool wanted;
    } fills[] = {{Item::CQZ, F::CQ, false, !usa},
                 {Item::ITUZ, F::ITU, false, !usa},
                 {Item::State, F::Primary, true, !usa},
                 {Item::CNTY, F::Secondary, true, !usa},
                 {Item::IOTA, F::IOTA, true, true},
                 {Item::APP_Varnoke_REGION, F::Region, true, RegionModule::GetRegionCount(entity) > 0}};
    for (const auto& f : fills) {
        const QString text = LookupBox(f.field);
        // What the record gave itself wins over the lookup. A lookup text of blanks only counts as
        // empty.
        if (f.wanted && ImportedFieldMissing(rec, f.item) && !text.trimmed().isEmpty())
            SetItem(rec, rs, f.item, f.capitals ? text.toUpper() : text);
    }
}

// Tries the sources in a fixed order, and the first that applies settles the entity: the record's
// own DXCCID, entity 0 for maritime and aeronautical callsigns, the DXBase prefix table, the
// callsign lookup, and last the record's DXCC prefix. Only the lookup path sets `entity`;
// ResolveEntity reads the number back from DXCCID after this returns.
void resolveEntity(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, const QString& startText, bool fromFile, qint16& entity) {
    QSORecord& r = rec;
    const QString call = Imported(rec, Item::Call);
    // Callsigns to be ignored come in here even without a DXCCID. Their number then reads as 0, so
    // no lookup is made and a missing prefix is written as blank.
    if (!ImportedFieldMissing(rec, Item::DXCCID) || CorvelModule::IgnoreQSO(call)) {
        // Done before the prefix is looked up, so that the prefix found belongs to 344 and not to
        // the number the record came with.
        if (LeadingNumber(Imported(rec, Item::DXCCID)) == 433) {
            Imported(rec, Item::DXCCID) = QStringLiteral("344");
            WriteRowItem(rs, Item::DXCCID, Imported(rec, Item::DXCCID));
        }
        if (ImportedFieldMissing(rec, Item::DXCCPrefix)) {
            const qint16 code = LeadingNumber(Imported(rec, Item::DXCCID));
            QString prefix;
            if (code != 0) {
                if (!prefixOfEntity(code, prefix)) {
                    IllegalRecord(rec, QStringLiteral("can't find prefix for country code ") + Imported(rec, Item::DXCCID), fromFile);
                } else {
                    // Cut to the field's width, so the record and the row hold the same text.
                    SetItem(rec, rs, Item::DXCCPrefix, prefix.left(CorvelModule::FieldWidth(Item::DXCCPrefix)));
                }
            } else {
                WriteRowItem(rs, Item::DXCCPrefix, QString());
            }
        }
        return;
    }
    Common::DebugLog(QStringLiteral("ADIF.ImportRecord DXCCID is missing"));
    // Tested before the other sources, so that a callsign used at sea or in the air is not
    // credited to the country its prefix points to.
    if (CorvelModule::MaritimeQSO(call) || CorvelModule::AeronauticalQSO(call)) {
        Imported(rec, Item::DXCCID) = QStringLiteral("0");
        Imported(rec, Item::DXCCPrefix).clear();
        WriteRowItem(rs, Item::DXCCID, QStringLiteral("0"));
        WriteRowItem(rs, Item::DXCCPrefix, QString());
        return;
    }
    dao::Recordset& dxb = DXBasePrefixRecordset();
    // With the DXBase table open, a file record is resolved through its DXBPFX tag alone: a
    // missing or unknown tag is reported and ends the step, with no fall back to the callsign
    // lookup.
    if (fromFile && dxb.isOpen()) {
        if (!r.import().ImportedDXBasePrefix.given) {
            IllegalRecord(rec, QStringLiteral("missing DXBase DXBPFX tag"), fromFile);
            return;
        }
        dxb.seek(QStringLiteral("="), dao::Value(r.import().ImportedDXBasePrefix.text));
        if (dxb.noMatch()) {
            IllegalRecord(rec, QStringLiteral("can't find country code for DXBase DXBPFX ") + r.import().ImportedDXBasePrefix.text,
                          fromFile);
            return;
        }
        // Turned into a number and back, so that only the plain digits are stored.
        const QString code = QString::number(LeadingNumber(dxb.value(QStringLiteral("DXCCID")).toString()));
        SetItem(rec, rs, Item::DXCCID, code);
        QString prefix;
        if (!prefixOfEntity(LeadingNumber(code), prefix))
            IllegalRecord(rec, QStringLiteral("can't find prefix for country code ") + code, fromFile);
        else
            WriteRowItem(rs, Item::DXCCPrefix, prefix);
        return;
    }
    if (ImportedFieldMissing(rec, Item::DXCCPrefix)) {
        Common::DebugLog(QStringLiteral("ADIF.ImportRecord DXCCID is missing: performing lookup"));
        CorvelModule::Lookup(call, false, startText, false);
        // Tells later steps that a lookup was made for this record; ImportRecord clears it at the
        // start of each one.
        ctx.state.EntityLookupDone = true;
        // An empty prefix box is the sign that the lookup found nothing. The record is kept, with
        // entity 0.
        if (LookupBox(LookupResultLink::DXCCPrefix).isEmpty()) {
            IllegalRecord(rec, QStringLiteral("can't find country code for callsign ") + call +
                              QStringLiteral("; QSO's DXCC entity is unspecified"),
                          fromFile);
            SetItem(rec, rs, Item::DXCCID, QStringLiteral("0"));
            return;
        }
        SetItem(rec, rs, Item::DXCCID, LookupBox(LookupResultLink::DXCCID));
        SetItem(rec, rs, Item::DXCCPrefix, LookupBox(LookupResultLink::DXCCPrefix));
        if (ImportedFieldMissing(rec, Item::CONT))
            SetItem(rec, rs, Item::CONT, LookupBox(LookupResultLink::Cont));
        // Read back from the record because completeFromLookup needs the number for its entity 291
        // and region tests.
        entity = LeadingNumber(Imported(rec, Item::DXCCID));
        completeFromLookup(rec, rs, entity);
        return;
    }
    Common::DebugLog(QStringLiteral("ADIF.ImportRecord DXCCID is missing: consulting DXCC database"));
    QString code;
    if (!entityOfPrefix(Imported(rec, Item::DXCCPrefix), code)) {
        IllegalRecord(rec, QStringLiteral("can't find country code for DXCC prefix ") + Imported(rec, Item::DXCCPrefix) +
                          QStringLiteral("; QSO's DXCC entity is unspecified"),
                      fromFile);
        // The unknown prefix is cleared, so the row does not show a prefix next to entity 0.
        ClearItem(rec, rs, Item::DXCCPrefix);
        SetItem(rec, rs, Item::DXCCID, QStringLiteral("0"));
        return;
    }
    SetItem(rec, rs, Item::DXCCID, code);
}

// JCC and JCG numbers of a DXBase Spec1 value for the Japanese entities.
void japaneseSubdivisions(QSORecord& rec, dao::Recordset& rs, qint16 entity, bool fromFile) {
    const RecordSlot& spec = rec.import().ImportedDXBaseSpec1;
    if (!spec.given || (entity != 177 && entity != 192 && entity != 339))
        return;
    const QString s = spec.text.toUpper();
    for (const auto& [kind, digits] : {std::pair{QStringLiteral("JCC"), 4}, std::pair{QStringLiteral("JCG"), 5}}) {
        // A bare "JCC" or "JCG" without a number is passed over without a report.
        if (!s.startsWith(kind) || s == kind)
            continue;
        bool ok = false;
        // "JCC1001" has the 7 characters needed, so n is 1001, State becomes "10" and CNTY "1001".
        // "JCC10" is too short, leaves ok false and is reported. The test for n < 0 turns away
        // "-123", which toInt would accept.
        const int n = s.size() >= 3 + digits ? spec.text.mid(3, digits).toInt(&ok) : 0;
        if (!ok || n < 0) {
            ImportReport(QStringLiteral("invalid ") + kind + QStringLiteral(" in DXBase Spec1 field: ") + spec.text,
                         fromFile);
            return;
        }
        SetItem(rec, rs, Item::State, spec.text.mid(3, 2));
        SetItem(rec, rs, Item::CNTY, spec.text.mid(3, digits));
        return;
    }
}

} // namespace

// Tries the override first and the other sources only when none was applied. `step` is the
// caller's state number, advanced here so that an error report shows how far the resolution got.
qint16 ResolveEntity(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, const QString& startText, bool fromFile, const ImportOptions& options,
                     int& step) {
    // Without the entity database (it opens at start-up) nothing can be resolved.
    if (!CorvelModule::GetDXCCRecordset().isOpen())
        return LeadingNumber(Imported(rec, Item::DXCCID));
    Common::DebugLog(QStringLiteral("ADIF.ImportRecord checking overrides"));
    qint16 entity = 0;
    bool overridden = false;
    const QString call = Imported(rec, Item::Call);
    if (options.ImportOverride && ItemGiven(rec, Item::Call) && !CorvelModule::IgnoreQSO(call)) {
        const qint16 row = FindOverride(call, startText);
        if (row >= 0)
            overridden = applyOverride(rec, rs, row, entity, fromFile);
    }
    Common::DebugLog(QStringLiteral("ADIF.ImportRecord override check complete"));
    // Also reached when an override was found but could not be applied.
    if (!overridden) {
        step = 200;
        resolveEntity(rec, ctx, rs, startText, fromFile, entity);
    }
    step = 230;
    // Read back from the record, whichever way it was settled, so the returned number agrees with
    // the stored DXCCID. The subdivision step below depends on this final value.
    entity = Imported(rec, Item::DXCCID).isEmpty() ? 0 : LeadingNumber(Imported(rec, Item::DXCCID));
    japaneseSubdivisions(rec, rs, entity, fromFile);
    return entity;
}

} // namespace ADIF::RecordSteps
