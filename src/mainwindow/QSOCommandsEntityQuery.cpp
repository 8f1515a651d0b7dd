// The entity-database query of the current QSO: the second half of every
// CBA lookup.
#include "mainwindow/QSOCommands.h"

#include "awards/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/TextHelpers.h"
#include "config/QSLSetup.h"
#include "interop/DDEClient.h"
#include "interop/QuindleCommands.h"
#include "mainwindow/CallbookQuery.h"
#include "platform/core/OleDate.h"
#include "reference/CallsignRegion.h"
#include "reference/EntityDatabase.h"
#include "reference/LocationDatabases.h"
#include "reference/Membership.h"
#include "reference/MobileCallsigns.h"
#include "reference/SubdivisionDatabases.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/QSOItemPanels.h"

namespace {

// Item numbers that index the Fieldbox array and also name the item for the update helpers, so one
// constant serves both reading and writing.
constexpr int kCall = 1, kPrefix = 2, kDXCCID = 3, kState = 15, kBegin = 19, kCont = 22, kITUZ = 23, kCQZ = 24,
              kIOTA = 25, kCNTY = 26, kLotWMember = 70, kEQSLMember = 71, kPrimaryInvalid = 97,
              kSecondaryInvalid = 98;

// Gives 0 for blank or non-integer text, which the query below treats as no entity.
qint16 entityNumber(const QString& text) {
    return Common::IsInteger(text) ? static_cast<qint16>(text.trimmed().toInt()) : 0;
}

// The fixed primary subdivision (and county) of the special entities.
struct SpecialEntity {
    qint16 entity;
    const char* primary;
    // Null when the entity fixes only the primary subdivision; the county is then left alone.
    const char* county;
};
// Entity 61, for example, gives AR and county AR-32, while 147 gives only NSW. Entity 54 is not
// listed because its rule depends on the primary that was looked up, so the query handles it
// separately.
constexpr SpecialEntity kSpecialEntities[] = {{61, "AR", "AR-32"}, {147, "NSW", nullptr}, {151, "LO", "LO-24"},
                                              {153, "TAS", nullptr}, {177, "10", "10007"}, {192, "10", "10007"}};

} // namespace

// Blanks every result field of the client, so that an answer left from an earlier lookup cannot be
// taken for the next one.
void QSOCommands::ClearDDEClientLookupItems() {
    try {
        DDEClient& client = ddeClient();
        for (int i = 0; i < DDEClient::kResultFieldCount; ++i)
            client.resultField(i)->setText(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ClearDDEClientLookupItems"));
    }
}

// Works from the two invalid-flag boxes, so these must be filled first. Anything but an exact Y
// turns the error mark off.
void QSOCommands::ShowFieldboxSubdivisionErrors() {
    try {
        qsoItemPanels().SetNonCriticalFieldError(kState, qsoItemPanels().Fieldbox[kPrimaryInvalid].text() == QLatin1String("Y"));
        qsoItemPanels().SetNonCriticalFieldError(kCNTY, qsoItemPanels().Fieldbox[kSecondaryInvalid].text() == QLatin1String("Y"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ShowFieldboxSubdivisionErrors"));
    }
}

// Looks the station up, then works on the QSO's boxes in stages: missing entity, district, special
// entities, state, memberships, and last the invalid flags, which need the final state and county.
// The local qsoEntity carries the entity from stage to stage. An exception is reported, and boxes
// already written keep their new values.
void QSOCommands::QueryDXCCDatabase(bool multiQSOOperation) {
    try {
        using CorvelModule::DXCCUpdateOrReplaceField;
        using CorvelModule::RDAUpdateOrReplaceField;
        const CorvelModule::CBAQSOStatusRecord& status = CorvelModule::CBAQSOStatus();
        // When set, values already in the QSO take precedence. It is mostly joined with a
        // confirmation flag in the helpers' last argument, so a confirmed item is treated like one
        // whose existing value has precedence.
        const bool ehp = status.ExistingHasPrecedence;
        DDEClient& client = ddeClient();

        const QString callsign = qsoItemPanels().Fieldbox[kCall].text().trimmed();
        const QString prefix = qsoItemPanels().Fieldbox[kPrefix].text();
        Common::DebugLog(QStringLiteral("CorvelMain.QueryDXCCDatabase, theCallsign = ") + callsign +
                         QStringLiteral(", theDXCCPrefix = ") + prefix);
        // Clearing comes before the early return, so an ignored, maritime or aeronautical callsign
        // leaves no results of an earlier lookup, while the QSO's own boxes stay untouched.
        ClearDDEClientLookupItems();
        if (CorvelModule::IgnoreQSO(callsign) || CorvelModule::MaritimeQSO(callsign) ||
            CorvelModule::AeronauticalQSO(callsign))
            return;

        if (!callsign.isEmpty()) {
            DDEClientModule::PrefixLookup(callsign, QString(), false, multiQSOOperation, QString());
            // The first lookup goes by callsign alone. If the QSO already has a different prefix,
            // the results are dropped and the lookup is repeated with that prefix, so the QSO's
            // own choice decides.
            if (!prefix.isEmpty() && prefix != client.DXCCPrefix.text()) {
                ClearDDEClientLookupItems();
                DDEClientModule::PrefixLookup(callsign, prefix, false, multiQSOOperation, QString());
            }
        } else {
            DDEClientModule::PrefixLookup(callsign, prefix, false, multiQSOOperation, QString());
        }

        const qint16 lookupEntity = entityNumber(client.DXCCID.text());
        qint16 qsoEntity = entityNumber(qsoItemPanels().Fieldbox[kDXCCID].text());

        // A missing entity is filled whatever the precedence.
        if (lookupEntity > 0 && qsoEntity == 0) {
            qsoEntity = lookupEntity;
            qsoItemPanels().Fieldbox[kDXCCID].setText(QString::number(qsoEntity));
            const QString entityPrefix = CorvelModule::GetDXCCEntityPrefix(QString::number(qsoEntity));
            // Compared with the box as it stands after the entity was set, not with the prefix
            // read at the start.
            if (entityPrefix != qsoItemPanels().Fieldbox[kPrefix].text())
                qsoItemPanels().Fieldbox[kPrefix].setText(entityPrefix);
            CorvelModule::ReportCallbookQueryAction(QStringLiteral("DXCC database lookup set missing DXCC entity to ") +
                                                    qsoItemPanels().DXCCEntityCombo.text());
        }

        // The Russian district database, for Russian and former USSR stations.
        bool stateSetByDistrict = false;
        const QString beginText = qsoItemPanels().Fieldbox[kBegin].text();
        double begin = 0;
        // The date conversion stands last and fills begin, so the district stage runs only with a
        // readable start time.
        if (RDADatabaseModule::AppropriateDXCCID(qsoEntity, beginText) && RDADatabaseModule::GetRDADatabaseOpen() &&
            !callsign.isEmpty() && Common::LocaleTextToDate(beginText.trimmed(), begin)) {
            const qint16 region = RDADatabaseModule::CallsignRegion(callsign);
            QString district;
            // Before the last USSR date regions 1 and 2 both get a district; from that very moment
            // on only region 1 does.
            if (begin < RDADatabaseModule::GetLastUSSRDate()) {
                if (region == 1 || region == 2)
                    district = RDADatabaseModule::GetRDA(callsign, begin);
            } else if (region == 1) {
                district = RDADatabaseModule::GetRDA(callsign, begin);
            }
            // Only a five-character district such as LO-24 is looked up. Otherwise a default
            // record is used, and the length test below skips the stage.
            const RDADatabaseModule::OblastLocationInfo oblast =
                district.size() == 5 ? RDADatabaseModule::GetOblastLocationInfo(district)
                                     : RDADatabaseModule::OblastLocationInfo();
            if (district.size() == 5 && oblast.Found) {
                // For a QSO before 17 February 2012, LO-24 with entity 151 is a case of its own:
                // the entity is kept even if the oblast record names another, and the zones and
                // IOTA are fixed below.
                const bool lo24 = begin < platform::ole::fromDate(2012, 2, 17) && district == QLatin1String("LO-24") &&
                                  qsoEntity == 151;
                const qint16 oblastEntity = entityNumber(oblast.DXCCID);
                // Precedence or a confirmed entity blocks the change. The mismatch then remains,
                // and outside the LO-24 case none of the district's values are used.
                if (oblastEntity != qsoEntity && !ehp && !status.DXCCConfirmed && !lo24) {
                    RDAUpdateOrReplaceField(kDXCCID, oblast.DXCCID, false);
                    RDAUpdateOrReplaceField(kPrefix, CorvelModule::GetDXCCEntityPrefix(oblast.DXCCID), false);
                    // The local copy must follow the box, or the comparison below and the
                    // special-entity stage would work with the old entity.
                    qsoEntity = oblastEntity;
                }
                if (oblastEntity == qsoEntity || lo24) {
                    const QString stateCode = district.left(2);
                    const QString state = qsoItemPanels().Fieldbox[kState].text();
                    const bool countyEmpty = qsoItemPanels().Fieldbox[kCNTY].text().isEmpty();
                    // With precedence on and a state present, the district may only complete a
                    // matching pair: state LO with an empty county takes LO-24, while a different
                    // state or a filled county is left as it is.
                    if (ehp && !state.isEmpty()) {
                        if (state == stateCode && countyEmpty) {
                            RDAUpdateOrReplaceField(kCNTY, district, status.SecondaryConfirmed);
                            stateSetByDistrict = true;
                        }
                    } else if (!ehp || countyEmpty) {
                        // With precedence on, this point is reached only if state and county are
                        // both empty, so ehp is not passed. With it off, only the confirmation
                        // flags are.
                        RDAUpdateOrReplaceField(kState, stateCode, status.PrimaryConfirmed);
                        RDAUpdateOrReplaceField(kCNTY, district, status.SecondaryConfirmed);
                        stateSetByDistrict = true;
                    }
                    // Continent, zones and IOTA are offered even when state and county were left
                    // alone above, because the entity already agrees or the LO-24 case applies.
                    RDAUpdateOrReplaceField(kCont, oblast.Cont, ehp);
                    if (lo24) {
                        RDAUpdateOrReplaceField(kCQZ, QStringLiteral("16"), ehp || status.CQConfirmed);
                        RDAUpdateOrReplaceField(kITUZ, QStringLiteral("29"), ehp);
                        RDAUpdateOrReplaceField(kIOTA, QStringLiteral("EU-117"), ehp || status.IOTAConfirmed);
                    } else {
                        RDAUpdateOrReplaceField(kCQZ, oblast.CQ, ehp || status.CQConfirmed);
                        RDAUpdateOrReplaceField(kITUZ, oblast.ITU, ehp);
                        RDAUpdateOrReplaceField(kIOTA, oblast.IOTA, ehp || status.IOTAConfirmed);
                    }
                }
            }
        }

        // The special entities' fixed subdivisions.
        if (!status.SecondaryConfirmed) {
            // Entity 54 turns a looked-up TU into NV. The change is made in the client's result
            // and reaches the QSO through the state update below.
            if (qsoEntity == 54) {
                if (client.Primary.text().compare(QStringLiteral("TU"), Qt::CaseInsensitive) == 0)
                    client.Primary.setText(QStringLiteral("NV"));
            } else {
                for (const SpecialEntity& special : kSpecialEntities) {
                    if (special.entity != qsoEntity)
                        continue;
                    // Goes to the lookup result rather than the state box, so the state update
                    // below still applies precedence and confirmation. The county is offered to
                    // the QSO directly.
                    client.Primary.setText(QString::fromLatin1(special.primary));
                    if (special.county)
                        DXCCUpdateOrReplaceField(kCNTY, QString::fromLatin1(special.county), ehp);
                }
            }
        }

        // A state settled by the district must not be replaced by the lookup's primary
        // subdivision.
        if (!stateSetByDistrict)
            DXCCUpdateOrReplaceField(kState, client.Primary.text(), ehp || status.PrimaryConfirmed);

        if (client.LotW.text() == QLatin1String("Y")) {
            // A maximum age of 0, which blank or unreadable text also yields, accepts the
            // membership outright. Any other value also requires QSLsViaLotW to answer Y for this
            // callsign and start time.
            if (qslSetup().MaxLotWUploadAge.text().trimmed().toDouble() == 0 ||
                CorvelModule::QSLsViaLotW(callsign, beginText) == QLatin1String("Y"))
                DXCCUpdateOrReplaceField(kLotWMember, QStringLiteral("Y"), ehp);
        }
        // A ranks above Y: a looked-up Y is not offered when the box already holds A, while a
        // looked-up A is offered whatever the box holds.
        if (client.eQSL.text() == QLatin1String("A"))
            DXCCUpdateOrReplaceField(kEQSLMember, QStringLiteral("A"), ehp);
        else if (client.eQSL.text() == QLatin1String("Y") && qsoItemPanels().Fieldbox[kEQSLMember].text() != QLatin1String("A"))
            DXCCUpdateOrReplaceField(kEQSLMember, QStringLiteral("Y"), ehp);

        // Checks the boxes rather than the lookup results, since an update may have been held
        // back. The answer has one character for each flag, state first: YN marks the state and
        // clears the county.
        const QString invalid = CorvelModule::CheckSubdivisionInvalidity(qsoEntity, qsoItemPanels().Fieldbox[kState].text(),
                                                                         qsoItemPanels().Fieldbox[kCNTY].text());
        qsoItemPanels().Fieldbox[kPrimaryInvalid].setText(invalid.left(1));
        qsoItemPanels().Fieldbox[kSecondaryInvalid].setText(invalid.mid(1, 1));
        ShowFieldboxSubdivisionErrors();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QueryDXCCDatabase"));
    }
}
