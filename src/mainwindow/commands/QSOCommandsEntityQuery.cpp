// The entity-database query of the current QSO: the second half of every
// CBA lookup.
#include "logdb/Items.h"
#include "mainwindow/shared/QSOCommands.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/LocaleText.h"
#include "common/TextHelpers.h"
#include "config/qslsetup/QSLSetup.h"
#include "interop/dde/DDEClient.h"
#include "interop/siblings/QuindleCommands.h"
#include "mainwindow/shared/CallbookQuery.h"
#include "platform/core/OleDate.h"
#include "reference/entities/CallsignRegion.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/lookups/Membership.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace {

// Text that is not an integer gives 0, and so does an empty box. QueryDXCCDatabase relies on this:
// it takes 0 to mean that the QSO or the lookup has no entity.
qint16 entityNumber(const QString& text) {
    return Common::IsInteger(text) ? static_cast<qint16>(text.trimmed().toInt()) : 0;
}

// The fixed primary subdivision (and county) of the special entities.
struct SpecialEntity {
    // Compared with the QSO's entity as it stands after the missing-entity and district steps, not
    // with the entity the lookup returned.
    qint16 entity;
    const char* primary;
    // Null where the entity has no fixed county; the QSO's county is then left alone.
    const char* county;
};
// Each entity has one row here. Entity 61 gets primary AR and county AR-32, while 147 gets NSW and
// no county.
constexpr SpecialEntity kSpecialEntities[] = {{61, "AR", "AR-32"}, {147, "NSW", nullptr}, {151, "LO", "LO-24"},
                                              {153, "TAS", nullptr}, {177, "10", "10007"}, {192, "10", "10007"}};

} // namespace

// Lookup results are read back from these shared fields, so they are emptied before a lookup to
// keep one callsign's results from being taken for another's.
void QSOCommands::ClearDDEClientLookupItems() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        DDEClient& client = ddeClient();
        for (int i = 0; i < DDEClient::kResultFieldCount; ++i)
            client.resultField(i)->setText(QString());
    });
}

// Turns the two invalid flags into error marks on the State and CNTY items. Exactly "Y" sets a
// mark; other text, the empty text included, clears it.
void QSOCommands::ShowFieldboxSubdivisionErrors() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        qsoItemPanels().SetNonCriticalFieldError(Item::State, qsoItemPanels().Fieldbox[Item::PrimaryInvalid].text() ==
                                                                  QLatin1String("Y"));
        qsoItemPanels().SetNonCriticalFieldError(Item::CNTY, qsoItemPanels().Fieldbox[Item::SecondaryInvalid].text() ==
                                                                 QLatin1String("Y"));
    });
}

// The steps build on each other: the prefix lookup fills the client's fields, a missing entity is
// taken from them, the district database may replace that entity, and the special entities may
// override the looked-up primary before it goes to State. The validity check comes last because it
// judges the final boxes.
void QSOCommands::QueryDXCCDatabase(bool multiQSOOperation) {
    const Common::ProcedureScope scope("CorvelMain");
    scope.guard([&] {
        using CorvelModule::DXCCUpdateOrReplaceField;
        using CorvelModule::RDAUpdateOrReplaceField;
        const CorvelModule::CBAQSOStatusRecord& status = CorvelModule::CBAQSOStatus();
        // When true, values already in the QSO win over looked-up ones. The update calls below
        // receive it alone or joined with a confirmed flag, so that a confirmed item is protected
        // in the same way.
        const bool ehp = status.ExistingHasPrecedence;
        DDEClient& client = ddeClient();

        const QString callsign = qsoItemPanels().Fieldbox[Item::Call].text().trimmed();
        const QString prefix = qsoItemPanels().Fieldbox[Item::DXCCPrefix].text();
        Common::DebugLog(scope.name() + QStringLiteral(", theCallsign = ") + callsign +
                         QStringLiteral(", theDXCCPrefix = ") + prefix);
        // Done ahead of the exclusions below, so that an excluded callsign leaves no earlier
        // results behind.
        ClearDDEClientLookupItems();
        if (CorvelModule::IgnoreQSO(callsign) || CorvelModule::MaritimeQSO(callsign) ||
            CorvelModule::AeronauticalQSO(callsign))
            return;

        if (!callsign.isEmpty()) {
            // The empty prefix lets the callsign alone decide the first result.
            DDEClientModule::PrefixLookup(callsign, QString(), false, multiQSOOperation, QString());
            // A prefix already in the QSO overrules the one derived from the callsign. With KH6 in
            // the box and K found, the lookup is repeated with KH6.
            if (!prefix.isEmpty() && prefix != client.DXCCPrefix.text()) {
                ClearDDEClientLookupItems();
                DDEClientModule::PrefixLookup(callsign, prefix, false, multiQSOOperation, QString());
            }
        } else {
            DDEClientModule::PrefixLookup(callsign, prefix, false, multiQSOOperation, QString());
        }

        const qint16 lookupEntity = entityNumber(client.DXCCID.text());
        // Not const: the steps below change it along with the box, and the later ones must work
        // with the corrected entity.
        qint16 qsoEntity = entityNumber(qsoItemPanels().Fieldbox[Item::DXCCID].text());

        // A missing entity is filled whatever the precedence.
        if (lookupEntity > 0 && qsoEntity == 0) {
            qsoEntity = lookupEntity;
            qsoItemPanels().Fieldbox[Item::DXCCID].setText(QString::number(qsoEntity));
            const QString entityPrefix = CorvelModule::GetDXCCEntityPrefix(QString::number(qsoEntity));
            if (entityPrefix != qsoItemPanels().Fieldbox[Item::DXCCPrefix].text())
                qsoItemPanels().Fieldbox[Item::DXCCPrefix].setText(entityPrefix);
            CorvelModule::ReportCallbookQueryAction(QStringLiteral("DXCC database lookup set missing DXCC entity to ") +
                                                    qsoItemPanels().DXCCEntityCombo.text());
        }

        // The Russian district database, for Russian and former USSR stations.
        bool stateSetByDistrict = false;
        const QString beginText = qsoItemPanels().Fieldbox[Item::QSO_Begin].text();
        double begin = 0;
        // The date conversion stands last and fills begin, so begin holds the QSO's date only
        // inside this block.
        if (RDADatabaseModule::AppropriateDXCCID(qsoEntity, beginText) && RDADatabaseModule::GetRDADatabaseOpen() &&
            !callsign.isEmpty() && Common::LocaleTextToDate(beginText.trimmed(), begin)) {
            const qint16 region = RDADatabaseModule::CallsignRegion(callsign);
            QString district;
            // Before this date regions 1 and 2 are both looked up, from it onwards region 1 alone.
            // Otherwise the district stays empty and nothing below is written.
            if (begin < RDADatabaseModule::GetLastUSSRDate()) {
                if (region == 1 || region == 2)
                    district = RDADatabaseModule::GetRDA(callsign, begin);
            } else if (region == 1) {
                district = RDADatabaseModule::GetRDA(callsign, begin);
            }
            const RDADatabaseModule::OblastLocationInfo oblast =
                district.size() == 5 ? RDADatabaseModule::GetOblastLocationInfo(district)
                                     : RDADatabaseModule::OblastLocationInfo();
            if (district.size() == 5 && oblast.Found) {
                // Such a QSO keeps entity 151 even when the district record names another: one
                // begun on 16 February 2012 qualifies, one begun on 17 February does not.
                const bool lo24 = begin < platform::ole::fromDate(2012, 2, 17) && district == QLatin1String("LO-24") &&
                                  qsoEntity == 151;
                const qint16 oblastEntity = entityNumber(oblast.DXCCID);
                if (oblastEntity != qsoEntity && !ehp && !status.DXCCConfirmed && !lo24) {
                    RDAUpdateOrReplaceField(Item::DXCCID, oblast.DXCCID, false);
                    RDAUpdateOrReplaceField(Item::DXCCPrefix, CorvelModule::GetDXCCEntityPrefix(oblast.DXCCID), false);
                    // Must follow the box, or the next test would still see a mismatch and skip
                    // the district's items.
                    qsoEntity = oblastEntity;
                }
                // If the entity was not replaced and still differs, the district belongs to
                // another entity and none of its items are written.
                if (oblastEntity == qsoEntity || lo24) {
                    const QString stateCode = district.left(2);
                    const QString state = qsoItemPanels().Fieldbox[Item::State].text();
                    const bool countyEmpty = qsoItemPanels().Fieldbox[Item::CNTY].text().isEmpty();
                    if (ehp && !state.isEmpty()) {
                        // An existing state is kept, and the county is added only if it agrees: LO
                        // with an empty county gets LO-24, while another state stays without one.
                        if (state == stateCode && countyEmpty) {
                            RDAUpdateOrReplaceField(Item::CNTY, district, status.SecondaryConfirmed);
                            stateSetByDistrict = true;
                        }
                    } else if (!ehp || countyEmpty) {
                        // Reached without precedence, or when state and county are both empty.
                        // With precedence, a county without a state blocks both writes.
                        RDAUpdateOrReplaceField(Item::State, stateCode, status.PrimaryConfirmed);
                        RDAUpdateOrReplaceField(Item::CNTY, district, status.SecondaryConfirmed);
                        stateSetByDistrict = true;
                    }
                    RDAUpdateOrReplaceField(Item::CONT, oblast.Cont, ehp);
                    if (lo24) {
                        RDAUpdateOrReplaceField(Item::CQZ, QStringLiteral("16"), ehp || status.CQConfirmed);
                        RDAUpdateOrReplaceField(Item::ITUZ, QStringLiteral("29"), ehp);
                        RDAUpdateOrReplaceField(Item::IOTA, QStringLiteral("EU-117"), ehp || status.IOTAConfirmed);
                    } else {
                        RDAUpdateOrReplaceField(Item::CQZ, oblast.CQ, ehp || status.CQConfirmed);
                        RDAUpdateOrReplaceField(Item::ITUZ, oblast.ITU, ehp);
                        RDAUpdateOrReplaceField(Item::IOTA, oblast.IOTA, ehp || status.IOTAConfirmed);
                    }
                }
            }
        }

        // The special entities' fixed subdivisions.
        if (!status.SecondaryConfirmed) {
            if (qsoEntity == 54) {
                // This changes the lookup result, not the QSO; the State update further down
                // carries it over.
                if (client.Primary.text().compare(QStringLiteral("TU"), Qt::CaseInsensitive) == 0)
                    client.Primary.setText(QStringLiteral("NV"));
            } else {
                for (const SpecialEntity& special : kSpecialEntities) {
                    if (special.entity != qsoEntity)
                        continue;
                    client.Primary.setText(QString::fromLatin1(special.primary));
                    if (special.county)
                        DXCCUpdateOrReplaceField(Item::CNTY, QString::fromLatin1(special.county), ehp);
                }
            }
        }

        if (!stateSetByDistrict)
            DXCCUpdateOrReplaceField(Item::State, client.Primary.text(), ehp || status.PrimaryConfirmed);

        if (client.LotW.text() == QLatin1String("Y")) {
            // A blank or zero limit accepts the lookup's Y as it is. With a limit such as 12,
            // QSLsViaLotW must also answer Y for this callsign and begin time.
            if (Options::MaxLotWUploadAge().trimmed().toDouble() == 0 ||
                CorvelModule::QSLsViaLotW(callsign, beginText) == QLatin1String("Y"))
                DXCCUpdateOrReplaceField(Item::APP_Varnoke_LotW_MEMBER, QStringLiteral("Y"), ehp);
        }
        // A outranks Y: a looked-up Y is not written over an A already in the box, even without
        // precedence.
        if (client.eQSL.text() == QLatin1String("A"))
            DXCCUpdateOrReplaceField(Item::APP_Varnoke_EQSL_MEMBER, QStringLiteral("A"), ehp);
        else if (client.eQSL.text() == QLatin1String("Y") &&
                 qsoItemPanels().Fieldbox[Item::APP_Varnoke_EQSL_MEMBER].text() != QLatin1String("A"))
            DXCCUpdateOrReplaceField(Item::APP_Varnoke_EQSL_MEMBER, QStringLiteral("Y"), ehp);

        const QString invalid = CorvelModule::CheckSubdivisionInvalidity(
            qsoEntity, qsoItemPanels().Fieldbox[Item::State].text(), qsoItemPanels().Fieldbox[Item::CNTY].text());
        // The first character is the primary's flag, the second the county's. NY marks the county
        // alone, and an empty result clears both.
        qsoItemPanels().Fieldbox[Item::PrimaryInvalid].setText(invalid.left(1));
        qsoItemPanels().Fieldbox[Item::SecondaryInvalid].setText(invalid.mid(1, 1));
        ShowFieldboxSubdivisionErrors();
    });
}
