// The Capture lookup's sources as values (see CallsignLookup.h).
#include "capture/lookup/CallsignLookup.h"

#include "adif/import/Overrides.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/kit/RealtimeProgress.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDECommon.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEClientRequests.h"
#include "interop/siblings/LogPageColors.h"
#include "interop/siblings/QuindleCommands.h"
#include "logdb/qso/QSOEditState.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/lookups/Membership.h"
#include "reference/entities/OverrideDatabase.h"
#include "reference/lookups/POTASOTALookup.h"
#include "reference/subdivisions/SubdivisionLists.h"
#include "platform/forms/EventLoop.h"

namespace {

// The value of a location tag ("<REG:" value ">") of an upper-case text;
// the search for ">" starts `offset` characters into the value.
bool locationTag(const QString& text, const QString& tag, int offset, QString& value) {
    // The search is case-sensitive, so the caller has to upper-case the text first, as
    // FindLookupOverride does. For "<REG:AB>" the tag is found at 0, the value starts at 5, ">" is
    // at 7 and the value is "AB". On false, value keeps what it held.
    const qsizetype at = text.indexOf(tag);
    if (at < 0)
        return false;
    const qsizetype start = at + tag.size();
    // With offset 1 a lone "<REG:>" finds no closing ">" and so counts as no tag; with offset 0 an
    // empty value is accepted.
    const qsizetype end = text.indexOf(QLatin1Char('>'), start + offset);
    if (end < 0)
        return false;
    value = text.mid(start, end - start).trimmed();
    return true;
}

// The entity code as the zone rule reads it: its integer part, 0 when none.
int entityNumber(const QString& text) {
    // Reading through a double lets "291.0" count as 291. Text that is no number gives 0, which
    // ZonesFromLookup treats like an entity outside the USA.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? int(value) : 0;
}

// Only the record's side is trimmed here, so asked has to arrive trimmed; AskCallbook trims both
// callsigns it passes. A record for a different callsign thereby counts as not found, even when it
// carries no error.
bool answeredFor(const CallbookAccess::CallbookRecord& record, const QString& asked) {
    return record.Callsign.trimmed().toUpper() == asked.toUpper();
}

} // namespace

namespace CaptureLookup {

// The row is accepted in stages: it must exist, then name an entity, then that entity must have a
// prefix. A return before the last stage hands back the defaults with found false, so callers
// never see a half-filled row.
LookupOverride FindLookupOverride(const QString& callsign) {
    LookupOverride o;
    const int index = ADIF::FindOverride(callsign, QString());
    if (index < 0)
        return o;
    Common::DebugLog(QStringLiteral("   OverrideIndex = ") + QString::number(index));
    const auto column = [index](int c) { return ADIF::OverrideValue(index, c); };
    bool ok = false;
    // The range is tested on the double, before narrowing to 16 bits: "70000" becomes 0 and not
    // some other entity's code. Empty, negative or non-numeric text ends as 0 too, which means no
    // override.
    const double entityValue = column(ADIF::kOverrideEntity).trimmed().toDouble(&ok);
    const qint16 entity = ok && entityValue >= 0 && entityValue < 32768 ? qint16(qRound(entityValue)) : qint16(0);
    if (entity == 0)
        return o;
    Common::DebugLog(QStringLiteral("   Override DXCCID = ") + QString::number(entity));
    const QString prefix = CorvelModule::GetDXCCEntityPrefix(QString::number(entity));
    if (prefix.isEmpty())
        return o;
    // From here on the row counts as found, even if its remaining columns are empty.
    o.found = true;
    o.index = index;
    o.entity = entity;
    o.prefix = prefix;
    o.cq = column(ADIF::kOverrideCQ);
    o.itu = column(ADIF::kOverrideITU);
    o.continent = column(ADIF::kOverrideContinent).toUpper();
    o.grids[0] = column(ADIF::kOverrideGrid);
    o.grids[1] = column(8);
    o.grids[2] = column(9);
    o.grids[3] = column(10);
    o.iota = column(ADIF::kOverrideIOTA).toUpper();
    // Columns 11 and 12 are read as park and summit references only under this flag; without it
    // both stay empty and grid 1 gets no fallback.
    o.potaSota = OverrideModule::GetOverridePOTASOTA();
    if (o.potaSota) {
        o.pota = column(11).toUpper();
        o.sota = column(12).toUpper();
        // The second test sees the result of the first, so the park's grid is looked up only when
        // the summit gave none.
        if (o.grids[0].isEmpty())
            o.grids[0] = SOTAModule::GetSotaGrid(column(12));
        if (o.grids[0].isEmpty())
            o.grids[0] = POTAModule::GetPotaGrid(column(11));
    }
    // Upper case lets tags written as "<Pri:...>" match the spellings searched for below. An empty
    // location still returns a found override, only without region, primary and secondary.
    const QString location = column(ADIF::kOverrideLocation).toUpper();
    if (location.isEmpty())
        return o;
    o.hasRegion = locationTag(location, QStringLiteral("<REG:"), 1, o.region);
    if (locationTag(location, QStringLiteral("<PRI:"), 1, o.primary)) {
        o.hasPrimary = true;
        // One location is recoded by its whole text, not by its tag: "Novgorod <Pri:TU>" first
        // yields "TU" and then becomes "NV", while "TU" beside any other text stays. The
        // comparison ignores case because location is already upper-case here.
        if (location.compare(QStringLiteral("Novgorod <Pri:TU>"), Qt::CaseInsensitive) == 0)
            o.primary = QStringLiteral("NV");
    }
    // Offset 0 makes "<SEC:>" a secondary that is present but empty, unlike the two tags above.
    if (locationTag(location, QStringLiteral("<SEC:"), 0, o.secondary)) {
        o.hasSecondary = true;
        o.county = CorvelModule::RemoveStateFromUSCounty(o.secondary, entity);
    }
    return o;
}

// The request goes out through the DDE client and its answer is read back from that client's text
// items. A callsign with a chosen prefix is looked up under that prefix; with an empty callsign
// the prefix is looked up alone and the QSO date is not passed on.
PrefixInfo LookUpPrefix(const QString& callsign, const QString& chosenPrefix, const QString& qsoDate) {
    if (callsign.isEmpty())
        DDEClientModule::PrefixLookup(QString(), chosenPrefix, true, false, QString());
    else if (!chosenPrefix.isEmpty())
        DDEClientModule::PrefixLookup(callsign, chosenPrefix, true, false, qsoDate);
    else
        DDEClientModule::Lookup(callsign, qsoDate);
    // Pending events are handled between the request and the reading of its result items, so this
    // order has to stay.
    platform::forms::doEvents();
    // These items are shared and the next lookup writes to them again; copying the texts into info
    // keeps this answer apart from later ones.
    DDEClient& result = ddeClient();
    PrefixInfo info;
    info.prefix = result.DXCCPrefix.text();
    Common::DebugLog(QStringLiteral("Capture.UpdatePrefixInfo, thePrefix = ") + info.prefix + QStringLiteral(", LotW = ") +
                     result.LotW.text() + QStringLiteral(", eQSL = ") + result.eQSL.text());
    info.entity = result.DXCCID.text();
    info.cq = result.CQ.text();
    info.itu = result.ITU.text();
    info.iota = result.IOTA.text();
    info.grid = result.Grid.text();
    info.gridGuessed = result.GridSource.text() == QLatin1String("USAP");
    info.continent = result.Cont.text();
    info.primary = result.Primary.text();
    info.secondary = result.Secondary.text();
    info.region = result.Region.text();
    info.specialTags = result.SpecialCallsignTags.text();
    // Membership needs exactly "Y" for LoTW and exactly "A" for eQSL; any other text, an empty one
    // included, is no member.
    info.lotwMember = result.LotW.text() == QLatin1String("Y");
    info.eqslMember = result.eQSL.text() == QLatin1String("A");
    return info;
}

// With US call areas off, "291" gives false and "110" gives true; an empty entity reads as 0 and
// gives true as well.
bool ZonesFromLookup(const QString& entity) { return Options::UseUSCallAreasCheck() || entityNumber(entity) != 291; }

int MaxLotWUploadAge() {
    // "365 days" gives 365, while "-5" starts with no digit and gives 0. LotWMemberConfirmed reads
    // 0 as no limit.
    const QString text = Options::MaxLotWUploadAge().trimmed();
    int n = 0;
    while (n < text.size() && text.at(n).isDigit())
        ++n;
    return n == 0 ? 0 : text.left(n).toInt();
}

// 14025.5 kHz becomes 14.0255 MHz: three decimals are kept at least, six at most. On false, mhz is
// left untouched, which ReadTransceiver relies on to keep its texts empty.
bool TransceiverFrequency(const QString& kHz, QString& mhz) {
    double value = 0;
    if (!PanelFormat::ReadNumber(kHz, value))
        return false;
    mhz = PanelFormat::FormatNumber(value / 1000, QStringLiteral("#,###,##0.000###"));
    return true;
}

// The split text chooses between three cases: empty, "0" and "1". Any other text leaves both set
// flags false, so that only the mode is reported.
TransceiverReading ReadTransceiver() {
    DDEClient& dde = ddeClient();
    TransceiverReading r;
    const QString split = dde.RadioSplit.text();
    if (split.isEmpty()) {
        r.setTx = TransceiverFrequency(dde.Freq.text(), r.tx);
        r.setRx = true;
    } else if (split == QLatin1String("0")) {
        // One conversion decides both flags. When it fails, tx is still empty, so the copy into rx
        // is empty too and neither is taken.
        r.setTx = r.setRx = TransceiverFrequency(dde.Freq.text(), r.tx);
        r.rx = r.tx;
    } else if (split == QLatin1String("1")) {
        // The fallback to the receive frequency depends on an empty transmit text; a transmit text
        // that is no number does not fall back but leaves setTx false.
        r.setTx = TransceiverFrequency(!dde.TXFreq.text().isEmpty() ? dde.TXFreq.text() : dde.RXFreq.text(), r.tx);
        r.setRx = TransceiverFrequency(dde.RXFreq.text(), r.rx);
    }
    r.mode = DDECommon::StripTrailingCRLF(dde.Mode.text());
    return r;
}

// With no age configured the first test decides, and the callsign itself is not looked up.
bool LotWMemberConfirmed(const QString& callsign) {
    return MaxLotWUploadAge() == 0 || CorvelModule::QSLsViaLotW(callsign, QString()) == QLatin1String("Y");
}

NeedShown CallsignNeed(const NeedInput& in) {
    // Special tags win over the award need, and the progress is then not asked for at all. The two
    // excepted tags are compared with the whole text, so "<NOPRUNE>" next to another tag still
    // counts as special.
    const QString tags = in.specialTags.trimmed().toUpper();
    if (!tags.isEmpty() && tags != QLatin1String("<BADSOURCE>") && tags != QLatin1String("<NOPRUNE>"))
        return {"Capture.DoLookup: special", DDEClientModule::LogPageDisplayFontColorSpecial, true, 129};
    const qint16 need =
        CorvelModule::GetRealtimeProgress(in.callsign, in.entity, in.band, in.mode, in.cq, in.region, in.iota, in.grid,
                                          in.state, in.wpx, in.lookupTime, in.progressShown);
    switch (need) {
    case CorvelModule::NeedNew:
        return {"Capture.DoLookup: unworked", DDEClientModule::LogPageDisplayFontColorUnworked, true, 131};
    case CorvelModule::NeedNewBandOrMode:
        return {"Capture.DoLookup: BandMode unworked", DDEClientModule::LogPageDisplayFontColorBandModeUnworked, true,
                132};
    case CorvelModule::NeedWorkedUnconfirmed:
        return {"Capture.DoLookup: worked", DDEClientModule::LogPageDisplayFontColorUnconfirmed, true, 133};
    case CorvelModule::NeedAllVerified:
        return {"Capture.DoLookup: verified", DDEClientModule::LogPageDisplayFontColorVerified, true, 134};
    default:
        // This is the one outcome that is not bold. Its colour is also the one Callsign_KeyPress
        // puts back when typing starts again, so an old need does not stay on a changed callsign.
        return {"Capture.DoLookup: not needed", DDEClientModule::LogPageDisplayFontColorConfirmed, false, 135};
    }
}

// At most two lookups are made: the callsign as typed, then its base callsign. The kind starts as
// Skipped, becomes Told once the callbook is to be asked, and is raised to BaseStation or Full
// only at the successful ends. The state marks how far the lookup got.
CallbookAnswer AskCallbook(const QString& callsign, bool mobileCall, bool alwaysCheck, bool mayTell) {
    CallbookAnswer a;
    a.state = 60;
    if (!CallbookAccess::GetCallbookEnabled() || (!Options::CallbookAutoFill() && !alwaysCheck))
        return a;
    // Set before the first lookup, so each early return below means a message or nothing, and the
    // caller must not fill items from the record.
    a.kind = CallbookAnswer::Told;
    const QString product = CorvelModule::GetProgramName();
    const QString search = product + QStringLiteral(" callbook search");
    a.state = 61;
    const QString asked = callsign.trimmed();
    a.asked = asked;
    Common::DebugLog(QStringLiteral("Capture.DoLookup checking Callbook for ") + asked);
    a.record = CallbookAccess::Lookup(asked, CallbookAccess::LookupOrigin::Capture);
    Common::DebugLog(QStringLiteral("Capture.DoLookup Callbook lookup returned ") + a.record.ErrorText);
    bool match = answeredFor(a.record, asked);
    a.state = 62;
    const qint16 error = a.record.ErrorNumber;
    // Error 1101 is handled as "not found" and goes on to the base callsign; any other error ends
    // the lookup here.
    if (error != 0 && error != 1101) {
        a.state = 87;
        Common::DebugLog(QStringLiteral("Capture.DoLookup: inform user of error ") + a.record.ErrorText);
        a.message = QStringLiteral("Callbook error: ") + a.record.ErrorText;
        a.caption = product;
        return a;
    }
    // A mobile call comes here even when the first lookup matched, and the second lookup then
    // replaces its record.
    if (error == 1101 || !match || mobileCall) {
        a.state = 80;
        const QString base = Common::BaseCallsign(asked).trimmed();
        Common::DebugLog(QStringLiteral("Capture.DoLookup: not found or mobile; Capture.DoLookup checking Callbook for ") +
                         base);
        const bool notify = Options::NotifyCallsignLookupFailureCheck() && mayTell;
        // The base callsign is the one already asked for, so a second lookup would only repeat the
        // first.
        if (base == asked) {
            a.state = 81;
            if (notify) {
                a.message = asked + QStringLiteral(" was not found");
                a.caption = search;
            }
            return a;
        }
        a.state = 82;
        // asked changes together with the record, because it names the callsign the record answers
        // for.
        a.asked = base;
        a.record = CallbookAccess::Lookup(base, CallbookAccess::LookupOrigin::Capture);
        Common::DebugLog(QStringLiteral("Capture.DoLookup: Callbook base callsign lookup returned ") + a.record.ErrorText);
        match = answeredFor(a.record, base);
        if (a.record.ErrorNumber == 1101 || (a.record.ErrorNumber == 0 && !match)) {
            a.state = 84;
            if (notify) {
                a.message = QStringLiteral("neither ") + asked + QStringLiteral(" nor ") + base +
                            QStringLiteral(" were found");
                a.caption = search;
            }
            return a;
        }
        if (a.record.ErrorNumber != 0) {
            a.state = 85;
            if (mayTell) {
                a.message = QStringLiteral("Callbook error: ") + a.record.ErrorText;
                a.caption = product;
            }
            return a;
        }
        a.state = 83;
        a.kind = CallbookAnswer::BaseStation;
        return a;
    }
    // Reached only with no error, a matching callsign and a call that is not mobile.
    a.state = 63;
    a.kind = CallbookAnswer::Full;
    return a;
}

} // namespace CaptureLookup
