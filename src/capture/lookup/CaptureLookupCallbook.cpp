// The callbook phase of the Capture lookup: the callsign looked up in the
// configured callbook, a portable or mobile call's base callsign tried when
// it is not found, and the record merged into the items still empty.
#include "capture/Capture.h"
#include "capture/CaptureMainLink.h"
#include "capture/lookup/CallsignLookup.h"
#include "capture/lookup/CaptureLookupPhases.h"

#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEClientRequests.h"
#include "interop/dde/DDEServerModule.h"
#include "logdb/schema/FieldDefinitions.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/ui/Dialogs.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/locations/Geography.h"
#include "reference/subdivisions/SubdivisionLists.h"

namespace {

// Callbook text for an item, cut to the item's width.
QString trimmed(int item, const QString& text) {
    // A width of zero or less means no limit is applied, and items that are not of the text type
    // pass through whole. With a text item of width 6, "JO62QM15" is stored as "JO62QM".
    const qint16 width = CorvelModule::QSOFieldSize(item);
    return width > 0 && CorvelModule::QSOFieldType(item) == CorvelModule::kTextType ? text.left(width) : text;
}

// Writes only into an empty box, so text the operator entered or an earlier phase found is kept.
// The box is not trimmed first, so a box holding a single blank counts as filled.
void fill(platform::forms::TextBox& box, const QString& value) {
    if (box.text().isEmpty())
        box.setText(value);
}

// Both coordinates have to be readable. A position with only one good half is rejected as a whole.
bool readable(const LatLonModule::Location& where) {
    return LatLonModule::IsReadable(where.Latitude) && LatLonModule::IsReadable(where.Longitude);
}

} // namespace

namespace CaptureLookup {

// Returns true once the phase has run, even when there was no record to merge; an empty callsign
// returns the result of EndWithEmptyCallsign instead. ctx.State is set ahead of each step, so it
// tells how far the lookup got.
bool ShowCallbook(Capture& c, Context& ctx, bool alwaysCheckCallbook) {
    ctx.State = 60;
    if (c.Callsign.text().isEmpty())
        return EndWithEmptyCallsign(c);
    // The not-found and error messages of a lookup a sibling asked for wait
    // unless the callsign was left in the window itself.
    const bool mayTell = !DDEServerModule::GetDeclineFocus() || c.LookupOnCallsignExit;
    // AskCallbook hands back its outcome in one answer: the state reached, an optional message,
    // the kind of match and the record. Nothing is written to the window's boxes from the answer
    // until its kind has been tested below.
    const CallbookAnswer answer = AskCallbook(c.Callsign.text(), ctx.MobileCall, alwaysCheckCallbook, mayTell);
    ctx.State = answer.state;
    platform::Dialogs& dialogs = platform::Dialogs::current();
    // The message is shown before the kind is tested, so it also appears when no record is merged.
    if (!answer.message.isEmpty())
        dialogs.msgBox(answer.message, platform::vbOKOnly, answer.caption);
    const CallbookAccess::CallbookRecord& record = answer.record;
    if (answer.kind == CallbookAnswer::BaseStation) {
        // The base callsign's station is elsewhere: only who it is.
        fill(c.OpName, trimmed(Item::Name, record.FirstName));
        fill(c.QSLAddress, record.Address);
        fill(c.eMail, record.Email);
        fill(c.Web, record.Web);
        // The request names answer.asked and not the Callsign box, because the callbook answered
        // for the base callsign here.
        if (Options::CallbookKind() != 0)
            DDEClientModule::RequestQSLInfo(answer.asked);
        Common::DebugLog(QStringLiteral("Capture.DoLookup: Callbook base callsign update complete"));
        return true;
    }
    // Any other kind ends the phase here with the boxes untouched.
    if (answer.kind != CallbookAnswer::Full)
        return true;

    // The full merge.
    ctx.State = 63;
    // The box is read afresh after the callbook call and a possible message box. If it is empty by
    // now, the record is not merged.
    if (c.Callsign.text().isEmpty())
        return EndWithEmptyCallsign(c);
    fill(c.OpName, trimmed(Item::Name, record.FirstName));
    fill(c.QSLAddress, record.Address);
    ctx.State = 64;
    fill(c.eMail, record.Email);
    fill(c.Web, record.Web);
    fill(c.QTH, trimmed(Item::QTH, record.QTH));
    // Remembers that the grid was empty on arrival, even if the record has no grid to offer.
    // Latitude and longitude are considered only in that case, so the position that goes with a
    // grid already present is not replaced.
    bool gridFilled = false;
    if (c.Grid.text().isEmpty()) {
        gridFilled = true;
        c.Grid.setText(trimmed(Item::GRIDSQUARE, record.Grid));
    }
    fill(c.CQ, trimmed(Item::CQZ, record.CQ));
    fill(c.ITU, trimmed(Item::ITUZ, record.ITU));
    ctx.State = 65;
    if (gridFilled) {
        const bool bothPresent = !record.Latitude.trimmed().isEmpty() && !record.Longitude.trimmed().isEmpty();
        const bool noneHere = c.Latitude.text().isEmpty() && c.Longitude.text().isEmpty();
        // A position counts as coarse when neither text holds a double quote, the mark for
        // seconds, and the previous QSOs have not confirmed the grid. With 52° 30' 15" in the
        // latitude box the position is kept; with 52° 30' and a longitude also without seconds it
        // may be replaced.
        const bool coarseHere = !c.Latitude.text().contains(QLatin1Char('"')) && !c.Longitude.text().contains(QLatin1Char('"')) &&
                                !Link<CaptureMainLink>::current().GetPrevQSOGridConfirmed();
        if (bothPresent && (noneHere || coarseHere)) {
            ctx.State = noneHere ? 66 : 67;
            LatLonModule::Location where = CallbookAccess::CBPosition(record.Latitude, record.Longitude);
            const QString grid = record.Grid.trimmed().toUpper();
            // When the record's grid and its coordinates disagree, the grid wins and its centre
            // becomes the position, which keeps the coordinates in line with the Grid box just
            // filled. The whole upper-cased text is compared, so grids of different length count
            // as different.
            if (!grid.isEmpty() && grid != DXGridModule::GetGridSquare(where).toUpper())
                where = DXGridModule::GetGridCenterLocation(grid);
            // An unreadable position leaves both coordinate boxes as they were, while the grid
            // filled above stays.
            if (readable(where)) {
                c.Latitude.setText(trimmed(Item::LAT, LatLonModule::LatitudeString(where)));
                c.Longitude.setText(trimmed(Item::LON, LatLonModule::LongitudeString(where)));
            }
        }
    }
    ctx.State = 70;
    fill(c.IOTA, trimmed(Item::IOTA, record.IOTA));
    fill(c.QSLVia, trimmed(Item::QSL_Via, record.QSLVia));
    ctx.State = 71;
    if (c.State.listIndex() <= 1 || c.County.listIndex() <= 1) {
        DDEClient& lookup = ddeClient();
        // The subdivision lists below depend on the entity, so one is chosen first. The record's
        // entity number is used only for a call that is not mobile, because a mobile station may
        // be outside the entity its record names.
        if (c.DXCC.listIndex() <= 0) {
            if (record.DXCCID > 0 && !ctx.MobileCall) {
                ctx.State = 72;
                lookup.DXCCPrefix.setText(CorvelModule::GetDXCCEntityPrefix(QString::number(record.DXCCID)));
            } else {
                ctx.State = 73;
                // Stops ShowDefaults from running ShowPrefixInfo a second time. LotW and eQSL are
                // emptied before the lookup because ShowDefaults later tests them for "Y" and "A",
                // and an answer left from another callsign would tick the membership boxes.
                ctx.PrefixInfoUpdated = true;
                lookup.LotW.setText(QString());
                lookup.eQSL.setText(QString());
                ShowPrefixInfo(c, c.Callsign.text(), c.Grid.text(), true, QString());
                ctx.ProgressShown = true;
            }
            Common::SetCombo(c.DXCC, lookup.DXCCPrefix.text());
        }
        ctx.State = 74;
        // Read only after the DXCC selection above, since it decides whether the record's province
        // or its state and county are used.
        const qint16 entity = c.EntityCode();
        const bool validity = Options::EnableSubdivisionInvalidityCheck();
        const QString caption = QStringLiteral("Varnoke callbook lookup");
        if (entity == 1) {
            ctx.State = 75;
            // The order of the tests matters: SetCombo is tried only when no province is selected,
            // and the message needs a failed match, a province that is not empty and the validity
            // option. A record without a province therefore passes silently.
            if (c.State.listIndex() <= 0 && !Common::SetCombo(c.State, record.Province) && !record.Province.isEmpty() &&
                validity)
                dialogs.msgBox(
                    QStringLiteral("Province returned by callbook lookup doesn't match a known Canadian province: ") +
                        record.Province,
                    platform::vbOKOnly, caption);
        } else if (entity == 291 || entity == 6 || entity == 110) {
            ctx.State = 76;
            if (c.State.listIndex() <= 0 && !Common::SetCombo(c.State, record.State) && !record.State.isEmpty() && validity)
                dialogs.msgBox(QStringLiteral("State returned by callbook lookup is invalid: ") + record.State,
                               platform::vbOKOnly, caption);
            ctx.State = 77;
            // The county may be replaced at index 1 as well, whereas the state above is replaced
            // only at index 0 or below.
            if (c.County.listIndex() <= 1) {
                // The county is matched without its state part, but the messages quote the
                // record's text as received.
                const QString county = CorvelModule::RemoveStateFromUSCounty(record.County, entity);
                if (!Common::SetCombo(c.County, county) && !record.County.isEmpty() && validity)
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

} // namespace CaptureLookup
