// A sibling's callsign search ("searchcallbook"): the server's result items
// filled from the callsign overrides, the previous QSOs, the callbook, the
// entity lookup and the zone rules, then the award need, and the completion
// mark "S" (or "N" when a stage failed) on every way out.
#include "adif/import/Overrides.h"
#include "awards/kit/RealtimeProgress.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/InteropNotices.h"
#include "interop/siblings/CaptureCommandLink.h"
#include "interop/siblings/DisplayCommandLink.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEServer.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/siblings/LogPageColors.h"
#include "interop/siblings/QuindleCommands.h"
#include "interop/ServerLog.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/locations/Geography.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/lookups/Membership.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/entities/OverrideDatabase.h"
#include "reference/locations/QTHDefinitions.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "common/TextHelpers.h"

#include <cmath>
#include <limits>

namespace DDEServerModule {

namespace {

using TextBox = platform::forms::TextBox;

const QString kTrace = QStringLiteral("DDEServerModule.CompleteSearch: ");

// A 16-bit number from a text, rounded; 0 when it is none or out of range.
qint16 nearestInt16(const QString& text) {
    // Text is read in the C locale, so "3,5" is no number and gives 0. Callers take 0 as no
    // entity, which makes an empty box and a bad one look alike.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return 0;
    // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
    // 4.
    return static_cast<qint16>(std::nearbyint(v));
}

// Writes the box only while it is empty.
void fill(TextBox& box, const QString& value, const char* label) {
    // This is what ranks the sources: whichever stage writes a box first keeps it. An empty value
    // leaves the box open for the next stage.
    if (!box.text().isEmpty())
        return;
    box.setText(value);
    Common::DebugLog(kTrace + QString::fromLatin1(label) + QStringLiteral(" = ") + box.text());
}

bool sameCallsign(const CallbookAccess::CallbookRecord& record, const QString& callsign) {
    // Guards against an answer for some other callsign. Only the record's side is trimmed, so the
    // caller passes a callsign already trimmed.
    return record.Callsign.trimmed().toUpper() == callsign.toUpper();
}

// The value of a "<TAG:value>" in an upper-case location text.
QString locationTag(const QString& upper, const QString& tag) {
    const qsizetype at = upper.indexOf(tag);
    if (at < 0)
        return {};
    const qsizetype close = upper.indexOf(QLatin1Char('>'), at + 6);
    if (close < 0)
        return {};
    // The offset 5 is the length of a tag such as "<REG:", so each tag passed in must have five
    // characters. In "<PRI:CA>" the tag is at 0 and the closing bracket at 7, so two characters
    // are taken from position 5, "CA".
    return upper.mid(at + 5, close - at - 5).trimmed();
}

// ADIF-style field of the summary record; nothing for an empty value.
QString encodeField(const char* name, const QString& value) {
    if (value.isEmpty())
        return {};
    // The number is the value's length in UTF-16 units, and a blank closes the field: QTH with
    // Paris gives "<QTH:5>Paris ".
    return QLatin1Char('<') + QString::fromLatin1(name) + QLatin1Char(':') + QString::number(value.size()) +
           QLatin1Char('>') + value + QLatin1Char(' ');
}

// "Y" when the station uses LoTW, within the configured upload age.
QString lotwMember(const QString& callsign) {
    // An age of 0 means no limit, so the membership alone is enough. Text that is not a whole
    // number also reads as 0.
    if (Options::MaxLotWUploadAge().trimmed().toInt() == 0)
        return QStringLiteral("Y");
    return CorvelModule::QSLsViaLotW(callsign, QString());
}

// Notes in the server log, once per run and while every transaction is
// logged, a reference database the search goes without.
void noteMissingReferences() {
    static bool entityNoted = false;
    static bool overridesNoted = false;
    // This return comes before the flags are touched, so a missing database is still noted if
    // logging is switched on later in the run.
    if (!Options::LogServerTransactions())
        return;
    if (!entityNoted && !CorvelModule::GetDXCCDynaset().isOpen()) {
        entityNoted = true;
        serverLog().AppendEntry(QStringLiteral("Search: the DXCC database is not open; its items stay empty"));
    }
    if (!overridesNoted && !OverrideModule::GetOverrideDatabaseOpen()) {
        overridesNoted = true;
        serverLog().AppendEntry(QStringLiteral("Search: the override database is not open; no callsign overrides"));
    }
}

// Carries one search through its stages. The stages talk to each other through the server's text
// boxes: each one reads what earlier ones left there and mostly fills only what is still empty, so
// their order in run() decides which source wins. The object is made for a single run().
class Search {
public:
    Search(const QString& searchCallsign)
        : s(ddeServer()), captureWindow(Link<CaptureCommandLink>::current()), captureShown(interopNotices()),
          display(Link<DisplayCommandLink>::current()), searchCallsign_(searchCallsign) {}

    // Sets "N" unless the search published its results.
    ~Search() {
        // Also reached when a stage throws. CompleteSearch holds the object outside its try block,
        // so the error is reported first and the mark is set after that.
        if (!complete_)
            s.SearchComplete.setText(QStringLiteral("N"));
    }

    void run() {
        callsign_ = searchCallsign_.trimmed();
        baseCallsign_ = Common::BaseCallsign(callsign_).trimmed();
        // Tells whether the capture window holds this same callsign, regardless of case. It is
        // settled once here and later decides whether previousValues() and need() may change the
        // capture window.
        updateCapture_ = captureWindow.CurrentCaptureItems().callsign.toUpper() == searchCallsign_.toUpper();
        Common::DebugLog(QStringLiteral("DDEServerModule.CompleteSearch, Callsign = ") + callsign_ +
                         QStringLiteral(", BaseCallsign = ") + baseCallsign_);
        if (!updateCapture_)
            Common::DebugLog(QStringLiteral("   Capture.Callsign.Text = ") + captureWindow.CurrentCaptureItems().callsign);
        // Has to come before every stage, because fill() skips a box that still holds text from
        // the last search. LookupCallsign, LookupResults and SearchComplete are not cleared; they
        // are written at the end.
        clearItems();
        noteMissingReferences();
        override();
        // The state numbers mark how far the search got; CompleteSearch puts the last one in its
        // error report.
        state_ = 1;
        s.WPX.setText(Common::GetWPXPrefix(callsign_));
        previousQSOs();
        // Asked only after previousQSOs() has had this callsign's QSOs shown, since
        // previousValues() reads its fields from that display.
        if (CorvelModule::GetPrevQSOValid()) {
            state_ = 2;
            previousValues();
        }
        callbookStage();
        entityLookup();
        zoneRules();
        need();
        state_ = 21;
        // Set before summary(), which reads the callsign back from this box.
        s.LookupCallsign.setText(callsign_);
        s.LookupResults.setText(summary());
        // Written after all the results, so a client that waits for the mark finds the other items
        // complete.
        s.SearchComplete.setText(QStringLiteral("S"));
        complete_ = true;
        Common::DebugLog(QStringLiteral("CompleteSearch Complete"));
    }

    int state() const { return state_; }

private:
    void clearItems() {
        for (TextBox* box : {&s.CallbookName, &s.CallbookAddress, &s.CallbookQTH, &s.CallbookCounty, &s.CallbookState,
                             &s.CallbookProvince, &s.CallbookGrid, &s.CallbookEmail, &s.CallbookWeb, &s.CallbookGrid2,
                             &s.CallbookGrid3, &s.CallbookGrid4, &s.CallbookLatitude, &s.CallbookLongitude,
                             &s.CallbookError})
            box->setText(QString());
        // Takes the previous search's entity out of the capture window along with the boxes.
        emit captureShown.captureEntitySelected(QString());
        for (TextBox* box : {&s.DXCCPrefix, &s.DXCCID, &s.Cont, &s.CQ, &s.ITU, &s.QSLVia, &s.IOTA, &s.LotW, &s.eQSL,
                             &s.Needed, &s.Region, &s.ARRLSection, &s.SpecialCallsignTags, &s.WPX, &s.POTA, &s.SOTA,
                             &s.LastQSODateTime, &s.LastQSOFreq, &s.LastQSOBand, &s.LastQSOMode, &s.LastQSOQSLRcvd,
                             &s.LastQSOCQ, &s.LastQSOCount})
            box->setText(QString());
        for (int i = 0; i < 8; ++i)
            s.UDF[i].setText(QString());
    }

    void override() {
        // A negative row means that there is no override for the callsign. The items below are
        // written only once the entity has been found in the DXCC table, so an override without a
        // usable entity contributes nothing, not even its grid.
        const qint16 row = ADIF::FindOverride(callsign_, QString());
        if (row < 0)
            return;
        Common::DebugLog(QStringLiteral("   OverrideIndex = ") + QString::number(row));
        auto value = [row](int column) { return ADIF::OverrideValue(row, column); };
        const qint16 entity = nearestInt16(value(ADIF::kOverrideEntity));
        if (entity == 0)
            return;
        Common::DebugLog(QStringLiteral("   Override DXCCID = ") + QString::number(entity));
        dao::Recordset dxcc = CorvelModule::GetDXCCDynaset();
        if (!dxcc.isOpen())
            return;
        dxcc.findFirst(QStringLiteral("CountryCode = ") + QString::number(entity));
        if (dxcc.noMatch())
            return;
        const dao::Value prefix = dxcc.value(QStringLiteral("DXCCPrefix"));
        s.DXCCPrefix.setText(prefix.isNull() ? QString() : prefix.toString());
        s.DXCCID.setText(QString::number(entity));
        s.CQ.setText(value(ADIF::kOverrideCQ));
        s.ITU.setText(value(ADIF::kOverrideITU));
        s.Cont.setText(value(ADIF::kOverrideContinent).toUpper());
        s.CallbookGrid.setText(value(ADIF::kOverrideGrid));
        // The columns are counted from the first grid: 2 to 4 hold the further grids, 5 POTA and 6
        // SOTA. The column at offset 1 is not read here.
        s.CallbookGrid2.setText(value(ADIF::kOverrideGrid + 2));
        s.CallbookGrid3.setText(value(ADIF::kOverrideGrid + 3));
        s.CallbookGrid4.setText(value(ADIF::kOverrideGrid + 4));
        s.IOTA.setText(value(ADIF::kOverrideIOTA).toUpper());
        // The two columns are used only when the override database says that it has them.
        if (OverrideModule::GetOverridePOTASOTA()) {
            s.POTA.setText(value(ADIF::kOverrideGrid + 5).toUpper());
            s.SOTA.setText(value(ADIF::kOverrideGrid + 6).toUpper());
        }
        const QString location = value(ADIF::kOverrideLocation);
        // Tags are looked for in the upper-case copy, so "<Pri:" and "<PRI:" both match, and the
        // values come out in upper case too.
        const QString upper = location.toUpper();
        if (upper.isEmpty())
            return;
        if (upper.contains(QLatin1String("<REG:")))
            s.Region.setText(locationTag(upper, QStringLiteral("<REG:")));
        if (upper.contains(QLatin1String("<PRI:"))) {
            // This one location, taken as a whole, gives NV in place of its tag's TU. Any other
            // text with the same tag still gives TU.
            s.CallbookState.setText(location.compare(QLatin1String("Novgorod <Pri:TU>"), Qt::CaseInsensitive) == 0
                                        ? QStringLiteral("NV")
                                        : locationTag(upper, QStringLiteral("<PRI:")));
        }
        if (upper.contains(QLatin1String("<SEC:")))
            s.CallbookCounty.setText(locationTag(upper, QStringLiteral("<SEC:")));
    }

    void previousQSOs() {
        // Kept on until the previous QSOs have been shown and counted, and switched off again
        // below.
        SetDeclineFocus(true);
        // The filter box gets the base callsign, while the request that follows carries the full
        // one.
        emit captureShown.logFilterBoxSet(baseCallsign_);
        // The display lets pending events run once before it returns, so the
        // grid has settled when its count is read.
        emit captureShown.prevQSOsForRequestShowRequested(callsign_);
        const dao::Recordset shown = logSession().display().displayRecordset();
        // A record set that is not open counts as no QSOs, so the label shows "call (0)".
        const int count = shown.isOpen() ? shown.recordCount() : 0;
        emit captureShown.captureCallLabelSet(QStringLiteral("call (") + QString::number(count) + QLatin1Char(')'));
        SetDeclineFocus(false);
    }

    void previousValues() {
        Common::DebugLog(kTrace + QStringLiteral("previous QSOs found"));
        auto item = [this](int n) { return display.PrevQSOField(n); };
        // The entity is taken from the previous QSO only if the progress table has a row for it
        // marked valid. Otherwise the prefix and number from the override, or the empty boxes,
        // stay for later stages to fill.
        const qint16 entity = nearestInt16(item(Item::DXCCID));
        dao::Recordset progress = CorvelModule::GetProgressRecordset();
        if (progress.isOpen()) {
            // The country code is quoted here because this table compares it as text; the DXCC
            // table in override() takes it as a number.
            progress.findFirst(QStringLiteral("CountryCode = '") + QString::number(entity) + QLatin1Char('\''));
            if (!progress.noMatch()) {
                const dao::Value valid = progress.value(QStringLiteral("Valid"));
                if (!valid.isNull() && valid.toBool()) {
                    s.DXCCPrefix.setText(item(Item::DXCCPrefix));
                    // Written from the parsed number, so the box holds plain digits. zoneRules()
                    // depends on that, as it compares the text with "1" or "291".
                    s.DXCCID.setText(QString::number(entity));
                    Common::DebugLog(kTrace + QStringLiteral("DXCCPrefix = ") + s.DXCCPrefix.text() +
                                     QStringLiteral(", DXCCID = ") + s.DXCCID.text());
                }
            }
        }
        // From here on boxes are set without fill(), so the previous QSO replaces what the
        // override gave for continent, zones, IOTA and region, even with an empty text. A box
        // emptied this way is open to the callbook and the entity lookup.
        s.QSLVia.setText(item(Item::QSL_Via));
        s.Cont.setText(item(Item::CONT));
        s.CQ.setText(item(Item::CQZ));
        s.ITU.setText(item(Item::ITUZ));
        s.IOTA.setText(item(Item::IOTA));
        s.Region.setText(item(Item::APP_Varnoke_REGION));
        s.ARRLSection.setText(item(Item::ARRL_SECT));
        for (int i = 0; i < 8; ++i)
            s.UDF[i].setText(item(Item::APP_Varnoke_USER_DEFINED_0 + i));
        // A station logged as a member goes through lotwMember(), which can answer "Y" without a
        // look at the upload age; for others the membership list is asked directly.
        s.LotW.setText(item(Item::APP_Varnoke_LotW_MEMBER).toUpper() == QLatin1String("Y")
                           ? lotwMember(callsign_)
                           : CorvelModule::QSLsViaLotW(callsign_, QString()));
        if (item(Item::APP_Varnoke_EQSL_MEMBER).toUpper() == QLatin1String("A"))
            s.eQSL.setText(QStringLiteral("A"));
        s.CallbookName.setText(item(Item::Name));
        s.CallbookAddress.setText(item(Item::ADDRESS));
        s.CallbookQTH.setText(item(Item::QTH));
        s.CallbookCounty.setText(item(Item::CNTY));
        // Entity 1 is Canada, where the log's state field holds a province. The other box is
        // emptied, so that only one of the two speaks for the location.
        if (nearestInt16(s.DXCCID.text()) == 1) {
            s.CallbookProvince.setText(item(Item::State));
            s.CallbookState.setText(QString());
        } else {
            s.CallbookState.setText(item(Item::State));
            s.CallbookProvince.setText(QString());
        }
        // Unlike the items above, an override's grid is kept. Latitude and longitude are taken
        // only together with the QSO's own grid, so that they do not contradict an override's.
        if (s.CallbookGrid.text().isEmpty()) {
            s.CallbookGrid.setText(item(Item::GRIDSQUARE));
            s.CallbookGrid2.setText(item(Item::APP_Varnoke_Grid2));
            s.CallbookGrid3.setText(item(Item::APP_Varnoke_Grid2 + 1));
            s.CallbookGrid4.setText(item(Item::APP_Varnoke_Grid2 + 2));
            s.CallbookLatitude.setText(item(Item::LAT));
            s.CallbookLongitude.setText(item(Item::LON));
        }
        s.CallbookEmail.setText(item(Item::EMAIL));
        s.CallbookWeb.setText(item(Item::WEB));
        // The prefix and the number are sent before the initialise request, so the capture window
        // has the entity by then.
        if (updateCapture_) {
            emit captureShown.captureEntitySelected(s.DXCCPrefix.text());
            emit captureShown.captureEntityNumberSet(s.DXCCID.text());
            emit captureShown.captureInitializeRequested();
        }
    }

    // Ends in one of three ways when the callbook is enabled: a matching record (state 5), no
    // matching record (6) or an error (7). None of them stops the search; the later stages run
    // with whatever boxes are filled.
    void callbookStage() {
        state_ = 3;
        if (!CallbookAccess::GetCallbookEnabled()) {
            state_ = 8;
            // The reason goes in the error box for the client, and the search goes on without the
            // callbook.
            s.CallbookError.setText(QStringLiteral("***disabled***"));
            return;
        }
        state_ = 4;
        Common::DebugLog(kTrace + QStringLiteral("CallbookAutoFill"));
        const CallbookAccess::CallbookRecord record = CallbookAccess::Lookup(callsign_);
        // No error is not enough, as the record may belong to another callsign; that case is
        // handled with the not-found one below.
        if (record.ErrorNumber == 0 && sameCallsign(record, callsign_)) {
            state_ = 5;
            if (s.DXCCPrefix.text().isEmpty() && record.DXCCID > 0) {
                // The number is written first because the prefix is then looked up from this box.
                s.DXCCID.setText(QString::number(record.DXCCID));
                s.DXCCPrefix.setText(CorvelModule::GetDXCCPrefix(s.DXCCID.text()));
            }
            fill(s.CallbookName, record.FirstName, "Name");
            fill(s.CallbookAddress, record.Address, "Address");
            fill(s.CallbookQTH, record.QTH, "QTH");
            fill(s.CallbookCounty, record.County, "County");
            fill(s.CallbookState, record.State, "State");
            fill(s.CallbookProvince, record.Province, "Province");
            if (s.CallbookGrid.text().isEmpty()) {
                fill(s.CallbookGrid, record.Grid, "Grid");
                // A position needs both coordinates from the record, and is written only while
                // both boxes are empty. If the record has no grid, its coordinates are used as
                // they are.
                if (s.CallbookLatitude.text().isEmpty() && s.CallbookLongitude.text().isEmpty() &&
                    !record.Latitude.isEmpty() && !record.Longitude.isEmpty()) {
                    LatLonModule::Location where = CallbookAccess::CBPosition(record.Latitude, record.Longitude);
                    const QString grid = record.Grid.trimmed().toUpper();
                    // When the coordinates lie in a different square from the one the record
                    // names, the grid wins and its centre becomes the position. With grid FN42 and
                    // coordinates that give FN31, the boxes get the centre of FN42.
                    if (!grid.isEmpty() && grid != DXGridModule::GetGridSquare(where).toUpper())
                        where = DXGridModule::GetGridCenterLocation(grid);
                    s.CallbookLatitude.setText(LatLonModule::LatitudeString(where));
                    s.CallbookLongitude.setText(LatLonModule::LongitudeString(where));
                }
            }
            fill(s.CallbookEmail, record.Email, "email");
            fill(s.CallbookWeb, record.Web, "web");
            fill(s.IOTA, record.IOTA, "IOTA");
            fill(s.CQ, record.CQ, "CQ");
            fill(s.ITU, record.ITU, "ITU");
            fill(s.QSLVia, record.QSLVia, "QSLVia");
        } else if (record.ErrorNumber == 1101 || record.ErrorNumber == 0) {
            state_ = 6;
            // A second lookup is made only when the base callsign differs and the name or the
            // address is still missing. Just those two are taken from its record; grid, state and
            // the other items are left to the later stages.
            if (baseCallsign_ != callsign_ &&
                (s.CallbookName.text().isEmpty() || s.CallbookAddress.text().isEmpty())) {
                const CallbookAccess::CallbookRecord base = CallbookAccess::Lookup(baseCallsign_);
                if (base.ErrorNumber == 0 && sameCallsign(base, baseCallsign_)) {
                    fill(s.CallbookName, base.FirstName, "Name");
                    fill(s.CallbookAddress, base.Address, "Address");
                } else if (base.ErrorNumber != 1101) {
                    s.CallbookError.setText(base.ErrorText);
                    Common::DebugLog(kTrace + QStringLiteral("CallbookError = ") + base.ErrorText);
                }
            }
        } else {
            state_ = 7;
            // Any other error number is passed to the client as text, and the boxes stay open for
            // the entity lookup.
            s.CallbookError.setText(record.ErrorText);
            Common::DebugLog(kTrace + QStringLiteral("CallbookError = ") + record.ErrorText);
        }
    }

    void entityLookup() {
        Common::DebugLog(QStringLiteral("CorvelModule.CompleteSearch: Prefix Lookup, Callsign = ") + callsign_ +
                         QStringLiteral(", Prefix = ") + s.DXCCPrefix.text());
        if (CorvelModule::MaritimeQSO(callsign_) || CorvelModule::AeronauticalQSO(callsign_)) {
            state_ = 9;
            // A station at sea or in the air counts for no entity, so even a prefix found by an
            // earlier stage is removed. The "0" reads as no entity in the later stages, and the
            // prefix lookup is skipped.
            s.DXCCPrefix.setText(QString());
            s.DXCCID.setText(QStringLiteral("0"));
            return;
        }
        state_ = 10;
        // The answer is not returned but read from the DDE client's boxes, after pending events
        // have had a chance to run.
        DDEClientModule::PrefixLookup(callsign_, s.DXCCPrefix.text(), true, false, QString());
        platform::forms::doEvents();
        DDEClient& c = ddeClient();
        // The prefix and the number are replaced as a pair even if only one is missing, so they
        // always come from the same source.
        if (s.DXCCPrefix.text().isEmpty() || s.DXCCID.text().isEmpty()) {
            state_ = 11;
            s.DXCCPrefix.setText(c.DXCCPrefix.text());
            emit captureShown.captureEntitySelected(s.DXCCPrefix.text());
            s.DXCCID.setText(c.DXCCID.text());
            Common::DebugLog(QStringLiteral("   DXCCPrefix = ") + s.DXCCPrefix.text());
            Common::DebugLog(QStringLiteral("   DXCCID = ") + s.DXCCID.text());
        }
        state_ = 12;
        fill(s.Cont, c.Cont.text(), "Cont");
        fill(s.CQ, c.CQ.text(), "CQ");
        fill(s.ITU, c.ITU.text(), "ITU");
        fill(s.IOTA, c.IOTA.text(), "IOTA");
        if (s.LotW.text().isEmpty()) {
            // Only a "Y" is followed up, with the upload age taken into account; anything else
            // leaves the box empty.
            if (c.LotW.text() == QLatin1String("Y"))
                s.LotW.setText(lotwMember(callsign_));
            Common::DebugLog(QStringLiteral("   LotW = ") + s.LotW.text());
        }
        if (s.SpecialCallsignTags.text().isEmpty())
            s.SpecialCallsignTags.setText(c.SpecialCallsignTags.text());
        if (s.eQSL.text().isEmpty() && c.eQSL.text() == QLatin1String("A"))
            s.eQSL.setText(QStringLiteral("A"));
        if (nearestInt16(s.DXCCID.text()) == 1) {
            if (!s.CallbookProvince.text().isEmpty()) {
                s.CallbookProvince.setText(c.Primary.text());
                s.CallbookState.setText(QString());
            }
        } else if (s.CallbookState.text().isEmpty()) {
            s.CallbookState.setText(c.Primary.text());
            s.CallbookProvince.setText(QString());
        }
        if (s.Region.text().isEmpty())
            s.Region.setText(c.Region.text());
        // No later stage changes the grid or the coordinates, so the position can be passed on
        // here.
        DDEClientModule::UpdatePosition(s.CallbookGrid.text(), s.CallbookLatitude.text(), s.CallbookLongitude.text(),
                                        QString(), QString());
    }

    void zoneRules() {
        state_ = 13;
        const qint16 entity = nearestInt16(s.DXCCID.text());
        const QString id = s.DXCCID.text();
        auto zonesFrom = [&](const QString& qth) {
            // Works out zones from a state or province together with the entity and grid. Since it
            // uses fill(), it adds only the zones that no earlier stage supplied, and a text that
            // cannot be parsed adds nothing.
            const CorvelModule::ParsedQTH parsed = CorvelModule::ParseQTH(qth, entity, s.CallbookGrid.text());
            if (!parsed.Valid)
                return;
            state_ = 16;
            fill(s.CQ, parsed.QTHCQ, "CQ");
            fill(s.ITU, parsed.QTHITU, "ITU");
        };
        // A state goes before a province, and a province counts only when the entity is Canada.
        if (s.CallbookState.text().isEmpty()) {
            if (id == QLatin1String("1") && !s.CallbookProvince.text().isEmpty()) {
                state_ = 17;
                fill(s.Cont, QStringLiteral("NA"), "Cont");
                zonesFrom(s.CallbookProvince.text());
            }
        } else {
            state_ = 14;
            const QString st = s.CallbookState.text().toUpper();
            if (s.Cont.text().isEmpty()) {
                state_ = 15;
                // The state has to fit the entity before it gives a continent: HI needs 110
                // (Hawaii), AK needs 6 (Alaska) and the rest need 291 (the United States). HI with
                // entity 291 leaves the continent empty.
                if (st == QLatin1String("HI")) {
                    if (id == QLatin1String("110"))
                        s.Cont.setText(QStringLiteral("OC"));
                } else if (st == QLatin1String("AK")) {
                    if (id == QLatin1String("6"))
                        s.Cont.setText(QStringLiteral("NA"));
                } else if (id == QLatin1String("291")) {
                    s.Cont.setText(QStringLiteral("NA"));
                }
            }
            zonesFrom(s.CallbookState.text());
        }
        // A last resort, tried only when neither the sources nor the parsed location gave an ITU
        // zone.
        if (s.ITU.text().isEmpty())
            s.ITU.setText(CallGridDatabaseModule::USStateGridToITUZone(entity, s.CallbookState.text(), s.CallbookGrid.text()));
        state_ = 18;
        // Comes late because it uses the state, county and grid as the earlier stages have left
        // them.
        if (Options::MaintainARRLSectionCheck() && s.ARRLSection.text().isEmpty())
            s.ARRLSection.setText(CorvelModule::GetARRLSection(entity, s.CallbookState.text(), s.CallbookCounty.text(),
                                                               s.CallbookGrid.text(), false));
    }

    // Runs after all other stages because the award check takes entity, zone, region, IOTA, grid,
    // state and prefix from the finished boxes.
    void need() {
        Common::DebugLog(QStringLiteral("CorvelModule.CompleteSearch: UpdateCapture = ") +
                         Common::TrueFalseText(updateCapture_));
        if (!updateCapture_)
            return;
        state_ = 19;
        // Read again and not kept from the start, since events have run in the meantime and the
        // band or mode may have changed.
        const CaptureCommandLink::CaptureItems items = captureWindow.CurrentCaptureItems();
        const QString band = items.band;
        const QString mode = items.mode;
        Common::DebugLog(QStringLiteral("   CaptureBand = ") + band + QStringLiteral(", CaptureMode = ") + mode +
                         QStringLiteral(", DXCCID = ") + s.DXCCID.text());
        // The need depends on both. Without them Needed stays empty, as clearItems() left it, and
        // the search still ends with "S".
        if (band.isEmpty() || mode.isEmpty())
            return;
        state_ = 20;
        const qint16 code = CorvelModule::GetRealtimeProgress(
            callsign_, nearestInt16(s.DXCCID.text()), band, mode, s.CQ.text(), s.Region.text(), s.IOTA.text(),
            s.CallbookGrid.text(), s.CallbookState.text(), s.WPX.text(),
            platform::ole::isoDateTime(CorvelModule::GetCurrentTime()), false);
        Common::DebugLog(QStringLiteral("CorvelModule.CompleteSearch: NeedStatus = ") + QString::number(code));
        const QString tags = s.SpecialCallsignTags.text().trimmed().toUpper();
        using namespace DDEClientModule;
        // These defaults serve any code not named below: the confirmed colour and "not needed",
        // with bold switched off in the last branch.
        int colour = LogPageDisplayFontColorConfirmed;
        bool bold = true;
        QString word = QStringLiteral(", not needed");
        // Special tags take precedence over the need code for the colour. <BADSOURCE> or <NOPRUNE>
        // as the whole text does not make a callsign special.
        if (!tags.isEmpty() && tags != QLatin1String("<BADSOURCE>") && tags != QLatin1String("<NOPRUNE>")) {
            colour = LogPageDisplayFontColorSpecial;
            word = QStringLiteral(", special");
        } else if (code == 0) {
            colour = LogPageDisplayFontColorUnworked;
            word = QStringLiteral(", unworked");
        } else if (code == 1) {
            // Codes 0 and 1 are both logged as unworked and differ only in colour.
            colour = LogPageDisplayFontColorBandModeUnworked;
            word = QStringLiteral(", unworked");
        } else if (code == 2) {
            colour = LogPageDisplayFontColorUnconfirmed;
            word = QStringLiteral(", worked");
        } else if (code == 7) {
            colour = LogPageDisplayFontColorVerified;
            word = QStringLiteral(", verified");
        } else {
            bold = false;
        }
        emit captureShown.captureCallsignColoured(DDEClientModule::LogPageColorDisplayColor(colour), bold);
        Common::DebugLog(QStringLiteral("DDEServerModule.CompleteSearch, DDEServer.DXCCID.Text = ") + s.DXCCID.text() +
                         QStringLiteral(", CaptureBand = ") + band + QStringLiteral(", CaptureMode = ") + mode + word);
        // The client gets the code itself, even where a special tag chose the colour.
        s.Needed.setText(QString::number(code));
        Common::DebugLog(QStringLiteral("CorvelModule.CompleteSearch: DDEServer.Needed.Text = ") + s.Needed.text());
    }

    // Packs the main items into one text for LookupResults. Boxes that are empty leave no trace,
    // as encodeField() returns nothing for them.
    QString summary() const {
        return encodeField("call", s.LookupCallsign.text()) + encodeField("name", s.CallbookName.text()) +
               encodeField("QTH", s.CallbookQTH.text()) + encodeField("Gridsquare", s.CallbookGrid.text()) +
               encodeField("APP_Varnoke_Grid2", s.CallbookGrid2.text()) +
               encodeField("APP_Varnoke_Grid3", s.CallbookGrid3.text()) +
               encodeField("APP_Varnoke_Grid4", s.CallbookGrid4.text()) +
               encodeField("Latitude", s.CallbookLatitude.text()) +
               encodeField("Longitude", s.CallbookLongitude.text()) + encodeField("Email", s.CallbookEmail.text()) +
               encodeField("Web", s.CallbookWeb.text()) + encodeField("LastQDateTime", s.LastQSODateTime.text()) +
               encodeField("LastQFreq", s.LastQSOFreq.text()) + encodeField("LastQMode", s.LastQSOMode.text()) +
               encodeField("LastQCount", s.LastQSOCount.text());
    }

    // The first four members are references to objects that live outside the search, so it owns
    // none of them.
    DDEServer& s;
    CaptureCommandLink& captureWindow;
    InteropNotices& captureShown;
    DisplayCommandLink& display;
    QString searchCallsign_;
    // Trimmed copy that the stages use; searchCallsign_ keeps the text as it was received.
    QString callsign_;
    QString baseCallsign_;
    bool updateCapture_ = false;
    // Highest stage reached so far; it serves only the error report and steers nothing.
    int state_ = 0;
    // Becomes true only after "S" has been written, so that the destructor does not put "N" over
    // it.
    bool complete_ = false;
};

} // namespace

void CompleteSearch(const QString& searchCallsign) {
    // Made outside the try block so that the handler can still ask for state().
    Search search(searchCallsign);
    try {
        search.run();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServerModule.CompleteSearch, SearchCallsign = ") + searchCallsign +
                                   QStringLiteral(", State = ") + QString::number(search.state()));
    }
}

} // namespace DDEServerModule
