// The record import's deduction of missing location items from the entity
// and the primary subdivision.
#include "adif/import/ImportState.h"
#include "adif/import/ImportValues.h"
#include "adif/import/RecordSteps.h"
#include "awards/marathon/RegionModule.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/LookupResultLink.h"
#include "reference/locations/QTHDefinitions.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

namespace ADIF {

namespace {


// Section (unless left out), zones and continent from a parse, each only
// where the record has none given.
void fromParse(QSORecord& rec, dao::Recordset& rs, const QString& text, qint16 entity, bool withSection,
               CorvelModule::ParsedQTH* parsed = nullptr) {
    // The grid square goes into the parse along with the text, so the zones can depend on the
    // place and not on the subdivision alone.
    const CorvelModule::ParsedQTH p = CorvelModule::ParseQTH(text, entity, RecordSteps::Imported(rec, Item::GRIDSQUARE));
    if (parsed)
        *parsed = p;
    const struct {
        int item;
        QString text;
        bool wanted;
    } items[] = {{Item::ARRL_SECT, p.QTHSection, withSection},
                 {Item::CQZ, p.QTHCQ, true},
                 {Item::ITUZ, p.QTHITU, true},
                 {Item::CONT, p.QTHCont, true}};
    // An item given in the record is left alone, and an empty parse result writes nothing, so the
    // order of the entries has no effect on the outcome.
    for (const auto& i : items)
        if (i.wanted && !RecordSteps::ItemGiven(rec, i.item) && !i.text.isEmpty())
            RecordSteps::SetItem(rec, rs, i.item, i.text);
}

// Canada and the USA: from the primary subdivision or the section.
void northAmerica(QSORecord& rec, dao::Recordset& rs, qint16 entity) {
    // The subdivision goes first: when State is given, the section is not used as a source but may
    // be filled from it. With neither of them, nothing is deduced here.
    if (RecordSteps::ItemGiven(rec, Item::State)) {
        fromParse(rec, rs, RecordSteps::Imported(rec, Item::State), entity, true);
    } else if (RecordSteps::ItemGiven(rec, Item::ARRL_SECT)) {
        const CorvelModule::ParsedQTH p = CorvelModule::ParseQTH(RecordSteps::Imported(rec, Item::ARRL_SECT), entity, RecordSteps::Imported(rec, Item::GRIDSQUARE));
        // The callers pass 1 or 291; entity 1 takes its subdivision from the province part of the
        // parse, 291 from the state part.
        const QString primary = entity == 1 ? p.QTHProvince : p.QTHState;
        if (!primary.isEmpty())
            RecordSteps::SetItem(rec, rs, Item::State, primary);
        // The section is the source here and is given already, so the parse fills just zones and
        // continent.
        fromParse(rec, rs, RecordSteps::Imported(rec, Item::ARRL_SECT), entity, false);
    }
}

bool isUSPossession(qint16 entity) {
    static const qint16 possessions[] = {9, 20, 103, 105, 123, 134, 138, 166, 174, 197, 202, 285, 297};
    for (qint16 p : possessions)
        if (p == entity)
            return true;
    return false;
}

} // namespace

// Chooses by entity how missing items are found: fixed values, a parse of the subdivision or
// section, or a callsign lookup. Standard exceptions are reported through scope and do not reach
// the caller.
void DeduceMissing(QSORecord& rec, ImportContext& ctx, qint16 entity, const QString& startText, dao::Recordset& rs) {
    const Common::ProcedureScope scope("ADIF", "DeduceMissing");
    try {
        using RecordSteps::ItemGiven;
        using RecordSteps::SetItem;
        auto setWhenNotGiven = [&](int item, const QString& text) {
            if (!ItemGiven(rec, item))
                SetItem(rec, rs, item, text);
        };
        if (entity == 1) {
            northAmerica(rec, rs, entity);
        } else if (entity == 6) {
            setWhenNotGiven(Item::State, QStringLiteral("AK"));
            setWhenNotGiven(Item::ARRL_SECT, QStringLiteral("AK"));
            setWhenNotGiven(Item::CQZ, QStringLiteral("1"));
            // Alaska spans more than one ITU zone, so there is no fixed value as for the CQ zone.
            // The grid square helps to decide, and an undecided zone stays open.
            if (!ItemGiven(rec, Item::ITUZ)) {
                const QString zone = CorvelModule::DeduceITUZone(QStringLiteral("AK"), QString(), RecordSteps::Imported(rec, Item::GRIDSQUARE));
                if (!zone.isEmpty())
                    SetItem(rec, rs, Item::ITUZ, zone);
            }
            setWhenNotGiven(Item::CONT, QStringLiteral("NA"));
        } else if (entity == 110) {
            setWhenNotGiven(Item::State, QStringLiteral("HI"));
            setWhenNotGiven(Item::ARRL_SECT, QStringLiteral("PAC"));
            setWhenNotGiven(Item::CQZ, QStringLiteral("31"));
            setWhenNotGiven(Item::ITUZ, QStringLiteral("61"));
            setWhenNotGiven(Item::CONT, QStringLiteral("OC"));
        } else if (isUSPossession(entity)) {
            // State is taken off both the record and the row first. The parse then gets an empty
            // text and has to work from the entity and the grid square.
            rec.import().ImportedFieldValid[Item::State] = false;
            RecordSteps::WriteRowItem(rs, Item::State, QString());
            fromParse(rec, rs, QString(), entity, true);
        } else if (entity == 291) {
            northAmerica(rec, rs, entity);
            // Runs after northAmerica, which may have supplied State or the section already. Some
            // states have several sections, which is why the county and the grid square are passed
            // too.
            if (Options::MaintainARRLSectionCheck() && !ItemGiven(rec, Item::ARRL_SECT))
                SetItem(rec, rs, Item::ARRL_SECT,
                        CorvelModule::GetARRLSection(291, RecordSteps::Imported(rec, Item::State), RecordSteps::Imported(rec, Item::CNTY), RecordSteps::Imported(rec, Item::GRIDSQUARE),
                                                     false));
        } else {
            // Outside the entities handled above an ARRL section does not apply, so it is removed
            // from the record and the row. The lookup must then come before FillFromLookup, which
            // reads its result.
            rec.import().ImportedFieldValid[Item::ARRL_SECT] = false;
            RecordSteps::WriteRowItem(rs, Item::ARRL_SECT, QString());
            LookupEntityOfRecord(rec, ctx, startText);
            RecordSteps::FillFromLookup(rec, ctx, rs, entity, false);
        }
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Puts the entity data for the record's call into the shared LookupResultLink, where
// FillFromLookup finds it. EntityLookupDone keeps the work to one time until the flag is reset.
void LookupEntityOfRecord(QSORecord& rec, ImportContext& ctx, const QString& startText) {
    ImportState& s = ctx.state;
    if (s.EntityLookupDone)
        return;
    LookupResultLink& boxes = Link<LookupResultLink>::current();
    CorvelModule::Lookup(RecordSteps::Imported(rec, Item::Call), false, startText, false);
    // When the record names another prefix than the call suggests, the record's prefix wins and a
    // second lookup replaces the result.
    if (!ImportedFieldMissing(rec, Item::DXCCPrefix) && RecordSteps::Imported(rec, Item::DXCCPrefix) != boxes.Text(LookupResultLink::DXCCPrefix))
        CorvelModule::LookupByPrefix(RecordSteps::Imported(rec, Item::DXCCPrefix));
    // Set last, so a lookup that throws is tried again on the next call.
    s.EntityLookupDone = true;
}

namespace RecordSteps {

void FillFromLookup(QSORecord& rec, ImportContext& /*ctx*/, dao::Recordset& rs, qint16 entity, bool keepUSSubdivisions) {
    using F = LookupResultLink;
    LookupResultLink& boxes = Link<LookupResultLink>::current();
    // An empty prefix means the lookup found no entity, so the other boxes have nothing to offer.
    if (boxes.Text(F::DXCCPrefix).isEmpty())
        return;
    // For entity 291, with keepUSSubdivisions set, zones, state and county are not taken from the
    // lookup; continent and IOTA still are.
    const bool usa = keepUSSubdivisions && entity == 291;
    const struct {
        int item;
        F::Field box;
        bool capitals;
        bool wanted;
    } fills[] = {{Item::CONT, F::Cont, false, true},
                 {Item::CQZ, F::CQ, false, !usa},
                 {Item::ITUZ, F::ITU, false, !usa},
                 {Item::IOTA, F::IOTA, true, true},
                 {Item::State, F::Primary, true, !usa},
                 {Item::CNTY, F::Secondary, true, !usa},
                 {Item::APP_Varnoke_REGION, F::Region, true, RegionModule::GetRegionCount(entity) > 0}};
    // A box fills an item that is missing in the record, and a blank box is passed over. The
    // region needs an entity that has regions at all.
    for (const auto& f : fills) {
        const QString text = boxes.Text(f.box);
        if (f.wanted && ImportedFieldMissing(rec, f.item) && !text.trimmed().isEmpty())
            SetItem(rec, rs, f.item, f.capitals ? text.toUpper() : text);
    }
}

} // namespace RecordSteps

} // namespace ADIF
