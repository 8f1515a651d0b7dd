// The callbook phase of the Capture lookup: the callsign looked up in the
// configured callbook, a portable or mobile call's base callsign tried when
// it is not found, and the record merged into the items still empty.
#include "capture/Capture.h"
#include "capture/CaptureMainLink.h"

#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "interop/CallbookAccess.h"
#include "interop/DDEClient.h"
#include "interop/DDEClientRequests.h"
#include "interop/DDEServerModule.h"
#include "logdb/FieldDefinitions.h"
#include "logdb/Items.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSOTableDefinitions.h"
#include "platform/ui/Dialogs.h"
#include "reference/EntityDatabase.h"
#include "reference/Geography.h"
#include "reference/SubdivisionLists.h"

namespace {

// Callbook text for an item, cut to the item's width.
QString trimmed(int item, const QString& text) {
    const qint16 width = CorvelModule::QSOFieldSize(item);
    return width > 0 && CorvelModule::QSOFieldType(item) == CorvelModule::kTextType ? text.left(width) : text;
}

bool answeredFor(const CallbookAccess::CallbookRecord& record, const QString& asked) {
    return record.Callsign.trimmed().toUpper() == asked.toUpper();
}

void fill(platform::forms::TextBox& box, const QString& value) {
    if (box.text().isEmpty())
        box.setText(value);
}

bool readable(const LatLonModule::Location& where) {
    return LatLonModule::IsReadable(where.Latitude) && LatLonModule::IsReadable(where.Longitude);
}

} // namespace

bool Capture::PopulateFromCallbook(CaptureLookupContext& ctx, bool alwaysCheckCallbook) {
    ctx.State = 60;
    if (Callsign.text().isEmpty())
        return EndWithEmptyCallsign();
    if (!CallbookAccess::GetCallbookEnabled() || (!Options::CallbookAutoFill() && !alwaysCheckCallbook))
        return true;
    const QString product = CorvelModule::GetProgramName();
    // The not-found and error messages of a lookup a sibling asked for wait
    // unless the callsign was left in the window itself.
    const bool mayTell = !DDEServerModule::GetDeclineFocus() || LookupOnCallsignExit;
    platform::Dialogs& dialogs = platform::Dialogs::current();
    ctx.State = 61;
    const QString asked = Callsign.text().trimmed();
    Common::DebugLog(QStringLiteral("Capture.DoLookup checking Callbook for ") + asked);
    CallbookAccess::CallbookRecord record = CallbookAccess::Lookup(asked, CallbookAccess::LookupOrigin::Capture);
    Common::DebugLog(QStringLiteral("Capture.DoLookup Callbook lookup returned ") + record.ErrorText);
    bool match = answeredFor(record, asked);
    ctx.State = 62;
    const qint16 error = record.ErrorNumber;
    if (error != 0 && error != 1101) {
        ctx.State = 86;
        Common::DebugLog(QStringLiteral("Capture.DoLookup: inform user of error ") + record.ErrorText);
        ctx.State = 87;
        dialogs.msgBox(QStringLiteral("Callbook error: ") + record.ErrorText, platform::vbOKOnly, product);
        return true;
    }
    if (error == 1101 || !match || ctx.MobileCall) {
        ctx.State = 80;
        const QString base = Common::BaseCallsign(asked).trimmed();
        Common::DebugLog(QStringLiteral("Capture.DoLookup: not found or mobile; Capture.DoLookup checking Callbook for ") +
                         base);
        if (base == asked) {
            ctx.State = 81;
            if (Options::NotifyCallsignLookupFailureCheck() && mayTell)
                dialogs.msgBox(asked + QStringLiteral(" was not found"), platform::vbOKOnly,
                               product + QStringLiteral(" callbook search"));
            return true;
        }
        ctx.State = 82;
        record = CallbookAccess::Lookup(base, CallbookAccess::LookupOrigin::Capture);
        Common::DebugLog(QStringLiteral("Capture.DoLookup: Callbook base callsign lookup returned ") + record.ErrorText);
        match = answeredFor(record, base);
        if (record.ErrorNumber == 1101 || (record.ErrorNumber == 0 && !match)) {
            ctx.State = 84;
            if (Options::NotifyCallsignLookupFailureCheck() && mayTell)
                dialogs.msgBox(QStringLiteral("neither ") + asked + QStringLiteral(" nor ") + base +
                                   QStringLiteral(" were found"),
                               platform::vbOKOnly, product + QStringLiteral(" callbook search"));
            return true;
        }
        if (record.ErrorNumber != 0) {
            ctx.State = 85;
            if (mayTell)
                dialogs.msgBox(QStringLiteral("Callbook error: ") + record.ErrorText, platform::vbOKOnly, product);
            return true;
        }
        // The base callsign's station is elsewhere: only who it is.
        ctx.State = 83;
        fill(OpName, trimmed(Item::Name, record.FirstName));
        fill(QSLAddress, record.Address);
        fill(eMail, record.Email);
        fill(Web, record.Web);
        if (Options::CallbookKind() != 0)
            DDEClientModule::RequestQSLInfo(base);
        Common::DebugLog(QStringLiteral("Capture.DoLookup: Callbook base callsign update complete"));
        return true;
    }

    // The full merge.
    ctx.State = 63;
    if (Callsign.text().isEmpty())
        return EndWithEmptyCallsign();
    fill(OpName, trimmed(Item::Name, record.FirstName));
    fill(QSLAddress, record.Address);
    ctx.State = 64;
    fill(eMail, record.Email);
    fill(Web, record.Web);
    fill(QTH, trimmed(Item::QTH, record.QTH));
    bool gridFilled = false;
    if (Grid.text().isEmpty()) {
        gridFilled = true;
        Grid.setText(trimmed(Item::GRIDSQUARE, record.Grid));
    }
    fill(CQ, trimmed(Item::CQZ, record.CQ));
    fill(ITU, trimmed(Item::ITUZ, record.ITU));
    ctx.State = 65;
    if (gridFilled) {
        const bool bothPresent = !record.Latitude.trimmed().isEmpty() && !record.Longitude.trimmed().isEmpty();
        const bool noneHere = Latitude.text().isEmpty() && Longitude.text().isEmpty();
        const bool coarseHere = !Latitude.text().contains(QLatin1Char('"')) && !Longitude.text().contains(QLatin1Char('"')) &&
                                !Link<CaptureMainLink>::current().GetPrevQSOGridConfirmed();
        if (bothPresent && (noneHere || coarseHere)) {
            ctx.State = noneHere ? 66 : 67;
            LatLonModule::Location where = CallbookAccess::CBPosition(record.Latitude, record.Longitude);
            const QString grid = record.Grid.trimmed().toUpper();
            if (!grid.isEmpty() && grid != DXGridModule::GetGridSquare(where).toUpper())
                where = DXGridModule::GetGridCenterLocation(grid);
            if (readable(where)) {
                Latitude.setText(trimmed(Item::LAT, LatLonModule::LatitudeString(where)));
                Longitude.setText(trimmed(Item::LON, LatLonModule::LongitudeString(where)));
            }
        }
    }
    ctx.State = 70;
    fill(IOTA, trimmed(Item::IOTA, record.IOTA));
    fill(QSLVia, trimmed(Item::QSL_Via, record.QSLVia));
    ctx.State = 71;
    if (State.listIndex() <= 1 || County.listIndex() <= 1) {
        DDEClient& lookup = ddeClient();
        if (DXCC.listIndex() <= 0) {
            if (record.DXCCID > 0 && !ctx.MobileCall) {
                ctx.State = 72;
                lookup.DXCCPrefix.setText(CorvelModule::GetDXCCEntityPrefix(QString::number(record.DXCCID)));
            } else {
                ctx.State = 73;
                ctx.PrefixInfoUpdated = true;
                lookup.LotW.setText(QString());
                lookup.eQSL.setText(QString());
                UpdatePrefixInfo(Callsign.text(), Grid.text(), true, QString());
                ctx.ProgressShown = true;
            }
            Common::SetCombo(DXCC, lookup.DXCCPrefix.text());
        }
        ctx.State = 74;
        const qint16 entity = EntityCode();
        const bool validity = Options::EnableSubdivisionInvalidityCheck();
        const QString caption = QStringLiteral("Varnoke callbook lookup");
        if (entity == 1) {
            ctx.State = 75;
            if (State.listIndex() <= 0 && !Common::SetCombo(State, record.Province) && !record.Province.isEmpty() &&
                validity)
                dialogs.msgBox(
                    QStringLiteral("Province returned by callbook lookup doesn't match a known Canadian province: ") +
                        record.Province,
                    platform::vbOKOnly, caption);
        } else if (entity == 291 || entity == 6 || entity == 110) {
            ctx.State = 76;
            if (State.listIndex() <= 0 && !Common::SetCombo(State, record.State) && !record.State.isEmpty() && validity)
                dialogs.msgBox(QStringLiteral("State returned by callbook lookup is invalid: ") + record.State,
                               platform::vbOKOnly, caption);
            ctx.State = 77;
            if (County.listIndex() <= 1) {
                const QString county = CorvelModule::RemoveStateFromUSCounty(record.County, entity);
                if (!Common::SetCombo(County, county) && !record.County.isEmpty() && validity)
                    dialogs.msgBox(record.State.isEmpty()
                                       ? QStringLiteral("Callbook lookup did not return a state, so the county returned "
                                                        "cannot be logged: ") + record.County
                                       : QStringLiteral("County returned by callbook lookup is invalid: ") + record.County,
                                   platform::vbOKOnly, caption);
            }
        }
    }
    Common::DebugLog(QStringLiteral("Capture.DoLookup Callbook update complete (ResultMatch)"));
    return true;
}
