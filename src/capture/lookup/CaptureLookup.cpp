// The Capture lookup: the callsign's start steps, then its phases in the
// order of precedence of their sources (override, previous QSOs, callbook,
// defaults, need). Each phase fills only items still empty, save the
// exceptions its Part names.
#include "capture/Capture.h"
#include "capture/CaptureMainLink.h"
#include "capture/CaptureNotices.h"
#include "capture/lookup/CallsignLookup.h"
#include "capture/lookup/CaptureLookupPhases.h"

#include "adif/import/Overrides.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/siblings/SiblingCommands.h"
#include "interop/dde/DDEClientRequests.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/ItemAccess.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/entities/OverrideDatabase.h"
#include "reference/lookups/POTASOTALookup.h"
#include "reference/subdivisions/SectionAgreement.h"
#include "reference/lookups/Membership.h"
#include "reference/subdivisions/SubdivisionLists.h"
#include "platform/forms/EventLoop.h"

namespace {

// A user-defined item written as text (any style but a list).
bool textStyle(int index) { return CorvelModule::UserItemStyle(index) != QLatin1String("List"); }

// Whether a previous QSO's entity still counts: its progress row is valid.
bool validEntity(const QString& code) {
    dao::Recordset progress = CorvelModule::GetProgressRecordset();
    if (!progress.isOpen())
        return false;
    progress.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("CountryCode"), code));
    if (progress.noMatch())
        return false;
    const dao::Value valid = progress.value(QStringLiteral("Valid"));
    return !valid.isNull() && valid.toBool();
}

} // namespace

namespace CaptureLookup {

bool EndWithEmptyCallsign(Capture& c) {
    c.CallsignLabel.setForeColor(Capture::kInvalidColour);
    c.CallsignLabel.setCaption(QStringLiteral("call"));
    return false;
}

void ShowPreviousQSOCount(Capture& c) {
    // The display also keeps the main window's current QSO while it has
    // unsaved edits: the filter's own count leaves it out when it is another
    // station's.
    int count = Link<CaptureMainLink>::current().GetPrevQSOMatches();
    if (count < 0) {
        dao::Recordset shown = logSession().display().displayRecordset();
        count = shown.isOpen() ? shown.recordCount() : 0;
    }
    c.CallsignLabel.setCaption(QStringLiteral("call (") + QString::number(count) + QLatin1Char(')'));
}

void ShowLastQSOInfo(Capture& c) {
    const QString info = Link<CaptureMainLink>::current().GetLastQSOInfo();
    const qsizetype paren = info.indexOf(QLatin1Char('('));
    c.LastQSOInfo.setCaption(paren < 0 ? info : info.left(paren));
}

} // namespace CaptureLookup

void Capture::DoLookup(bool alwaysCheckCallbook, bool ddeRequest, bool supressShowPrevQSOs,
                       bool supressPopulateFromPrevQSOs) {
    CaptureLookup::Context ctx;
    try {
        ctx.State = 1;
        ++LookupCount;
        Common::DebugLog(QStringLiteral("Capture.DoLookup, AlwaysCheckCallbook = ") + Common::TrueFalseText(alwaysCheckCallbook) +
                         QStringLiteral(", DDERequest = ") + Common::TrueFalseText(ddeRequest) +
                         QStringLiteral(", SupressShowPrevQSOs = ") + Common::TrueFalseText(supressShowPrevQSOs));
        CallLostFocusTimer.setEnabled(false);
        CallLostFocusFlag = false;
        CallKeyDownFlag = false;
        ctx.LookupTime = Common::ISODateTime(UTC::CurrentTime(), QStringLiteral(" "));
        if (Callsign.text().isEmpty()) {
            CaptureLookup::EndWithEmptyCallsign(*this);
            return;
        }
        CallsignLabel.setForeColor(0);
        ctx.POTAItem = CorvelModule::GetPOTAField();
        ctx.State = 2;
        Callsign.setBackColor(kWhite);
        if (CorvelModule::IgnoreQSO(Callsign.text())) {
            ctx.State = 3;
            DXCCID.setText(QStringLiteral("0"));
        } else {
            ctx.State = 4;
            WPX.setText(Common::GetWPXPrefix(Callsign.text().trimmed()));
            if (LookupShift == 1 || LookupShift == 2) {
                ctx.State = 5;
                for (TextBox* box : {&OpName, &QSLAddress, &eMail, &Web, &QTH})
                    box->setText(QString());
                State.setListIndex(-1);
                Primary.setText(QString());
                County.setListIndex(-1);
                for (TextBox* box : {&Secondary, &CQ, &ITU, &SOTA})
                    box->setText(QString());
                ContCombo.setListIndex(-1);
                for (TextBox* box : {&Grid, &Grid2, &Grid3, &Grid4})
                    box->setText(QString());
                if (ctx.POTAItem >= 86 && ctx.POTAItem <= 93)
                    CaptureUDFBox[ctx.POTAItem - 86].setText(QString());
                for (TextBox* box : {&Latitude, &Longitude, &IOTA, &QSLVia})
                    box->setText(QString());
                LotWMemberCheck.setValue(0);
                eQSLMemberCheck.setValue(0);
                Notes.setText(QString());
                ctx.State = 6;
                for (int i = 0; i <= 7; ++i) {
                    if (textStyle(i))
                        CaptureUDFBox[i].setText(QString());
                    else
                        CaptureUDFCombo[i].setListIndex(-1);
                }
                LookupShift = 0;
            }
            ctx.State = 7;
            if (StartCmd.visible() && !ddeRequest && Options::CaptureAutoSetQSOStartCheck())
                SetStartTime();
            CaptureLookup::ShowOverride(*this, ctx);
            if (!CaptureLookup::ShowPreviousQSO(*this, ctx, ddeRequest, supressShowPrevQSOs, supressPopulateFromPrevQSOs))
                return;
            if (!CaptureLookup::ShowCallbook(*this, ctx, alwaysCheckCallbook))
                return;
        }
        CaptureLookup::ShowDefaults(*this, ctx);
        CaptureLookup::ShowNeed(*this, ctx);
        UpdateCaptureCallsignBackcolor();
        if (!DDEServerModule::GetDeclineFocus())
            FocusCallsign();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.DoLookup, State = ") + QString::number(ctx.State) +
                                   QStringLiteral(", callsign = ") + Callsign.text());
    }
}

namespace CaptureLookup {

void ShowOverride(Capture& c, Context& ctx) {
    ctx.State = 19;
    ctx.OverrideSecondary.clear();
    const LookupOverride o = FindLookupOverride(c.Callsign.text());
    ctx.OverrideIndex = o.found ? o.index : -1;
    if (!o.found)
        return;
    ctx.State = 13;
    Common::SetCombo(c.DXCC, o.prefix);
    platform::forms::doEvents();
    c.CQ.setText(o.cq);
    c.ITU.setText(o.itu);
    c.Cont.setText(o.continent);
    c.Grid.setText(o.grids[0]);
    c.Grid2.setText(o.grids[1]);
    c.Grid3.setText(o.grids[2]);
    c.Grid4.setText(o.grids[3]);
    c.IOTA.setText(o.iota);
    if (o.potaSota) {
        if (ctx.POTAItem >= 86 && ctx.POTAItem <= 93)
            c.CaptureUDFBox[ctx.POTAItem - 86].setText(o.pota);
        c.SOTA.setText(o.sota);
    }
    ctx.State = 14;
    if (o.hasRegion)
        c.Region.setText(o.region);
    ctx.State = 15;
    if (o.hasPrimary) {
        ctx.State = 16;
        Common::SetCombo(c.State, o.primary);
        if (!o.hasRegion)
            c.Region.setText(QString());
    }
    ctx.State = 17;
    if (o.hasSecondary) {
        ctx.State = 18;
        ctx.OverrideSecondary = o.secondary;
        Common::SetCombo(c.County, o.county);
        if (!o.hasRegion)
            c.Region.setText(QString());
    }
}

bool ShowPreviousQSO(Capture& c, Context& ctx, bool ddeRequest, bool supressShowPrevQSOs,
                     bool supressPopulateFromPrevQSOs) {
    using TextBox = Capture::TextBox;
    CaptureMainLink& main = Link<CaptureMainLink>::current();
    ctx.State = 20;
    const QString call = c.Callsign.text();
    ctx.MobileCall = CorvelModule::MaritimeQSO(call) || CorvelModule::AeronauticalQSO(call);
    if (!Options::LookupPrevQSOCheck() || supressPopulateFromPrevQSOs) {
        Common::DebugLog(QStringLiteral("Capture.DoLookup previous QSO checking disabled"));
        DDEClientModule::RequestQSLInfo(call);
        return true;
    }
    ctx.State = 21;
    if (DDEServerModule::GetNewEntryLogFilterKind() == QLatin1String("entity")) {
        Common::DebugLog(QStringLiteral("Capture.DoLookup checking previous QSOs with entity"));
        ctx.State = 22;
        captureNotices().setFilterBox(call);
        main.FilterDXCC();
        platform::forms::doEvents();
        main.ClearPrevQSOValid();
        c.CallsignLabel.setCaption(QStringLiteral("call"));
        c.LastQSOInfo.setCaption(QString());
    } else {
        Common::DebugLog(QStringLiteral("Capture.DoLookup checking previous QSOs with callsign"));
        ctx.State = 23;
        const QString base = Common::BaseCallsign(call);
        captureNotices().setFilterBox(base);
        main.IgnoreRowColChange(true);
        DDEClientModule::ClearWickmereLookupFlag();
        if (!supressShowPrevQSOs)
            captureNotices().showPrevQSOs(call, ddeRequest, 0, false);
        platform::forms::doEvents();
        ctx.State = 24;
        if (c.Callsign.text().isEmpty()) {
            main.IgnoreRowColChange(false);
            return EndWithEmptyCallsign(c);
        }
        ctx.State = 25;
        if (!ddeRequest && main.GetIgnoreRowColChange() && !DDEClientModule::GetWickmereLookupFlag()) {
            ctx.State = 26;
            DDEClientModule::RequestQSLInfo(base);
        }
        ctx.State = 27;
        main.IgnoreRowColChange(false);
        ShowPreviousQSOCount(c);
        if (c.Callsign.text().isEmpty())
            return EndWithEmptyCallsign(c);
        ctx.State = 28;
        ShowLastQSOInfo(c);
    }
    ctx.State = 30;
    if (!CorvelModule::GetPrevQSOValid()) {
        Common::DebugLog(QStringLiteral("Capture.DoLookup found no previous QSOs"));
        return true;
    }
    ctx.State = 31;
    if (c.Callsign.text().isEmpty())
        return EndWithEmptyCallsign(c);
    Common::DebugLog(QStringLiteral("Capture.DoLookup found previous QSOs"));
    const auto prev = [&main](int item) { return main.GetPrevQSOField(item); };

    // The entity, when the previous QSO's one still counts.
    ctx.State = 32;
    ctx.PrevEntitySource = -1;
    if (c.DXCC.listIndex() == -1) {
        ctx.State = 33;
        ctx.PrevEntitySource = 0;
        if (validEntity(prev(Item::DXCCID))) {
            ctx.State = 34;
            ctx.PrevEntitySource = 1;
            const QString prefix = prev(Item::DXCCPrefix);
            if (!prefix.isEmpty() && c.DXCC.listCount() > 0) {
                c.DXCC.setListIndex(0);
                ctx.State = 35;
                for (int i = 0; i < c.DXCC.listCount(); ++i)
                    if (c.DXCC.list(i) == prefix) {
                        c.DXCC.setListIndex(i);
                        Common::DebugLog(QStringLiteral("Capture.DoLookup DXCC prefix ") + prefix +
                                         QStringLiteral(" set from previous QSO"));
                        break;
                    }
            }
        }
    }
    ctx.State = 36;
    if (c.DXCCID.text().isEmpty()) {
        ctx.State = 37;
        if (ctx.PrevEntitySource == 1) {
            c.DXCCID.setText(prev(Item::DXCCID));
        } else if (ctx.PrevEntitySource == -1) {
            ctx.State = 38;
            if (validEntity(prev(Item::DXCCID)))
                c.DXCCID.setText(prev(Item::DXCCID));
        }
    }
    ctx.State = 40;
    const qint16 entity = c.EntityCode();
    const auto fill = [](TextBox& box, const QString& value) {
        if (box.text().isEmpty())
            box.setText(value);
    };
    fill(c.OpName, prev(Item::Name));
    fill(c.QSLAddress, prev(Item::ADDRESS));
    fill(c.QSLVia, prev(Item::QSL_Via));
    if (!ctx.MobileCall) {
        ctx.State = 42;
        fill(c.QTH, prev(Item::QTH));
        ctx.State = 43;
        if (c.State.listIndex() <= 1) {
            if (c.State.enabled())
                Common::SetCombo(c.State, prev(Item::State));
            else
                fill(c.Primary, prev(Item::State));
        }
        ctx.State = 44;
        if (c.County.text().isEmpty()) {
            const QString county = CorvelModule::RemoveStateFromUSCounty(prev(Item::CNTY), entity);
            if (c.County.enabled())
                Common::SetCombo(c.County, county);
            else
                fill(c.Secondary, county);
        }
        fill(c.Grid, prev(Item::GRIDSQUARE));
        if (c.SOTA.text().isEmpty()) {
            c.SOTA.setText(prev(Item::SOTA_REF));
            if (c.Grid.text().isEmpty() && !c.SOTA.text().isEmpty())
                c.Grid.setText(SOTAModule::GetSotaGrid(c.SOTA.text()));
        }
        fill(c.Grid2, prev(Item::APP_Varnoke_Grid2));
        fill(c.Grid3, prev(Item::APP_Varnoke_Grid3));
        fill(c.Grid4, prev(Item::APP_Varnoke_Grid4));
        ctx.State = 45;
        fill(c.Latitude, prev(Item::LAT));
        fill(c.Longitude, prev(Item::LON));
        fill(c.IOTA, prev(Item::IOTA));
        fill(c.CQ, prev(Item::CQZ));
        fill(c.ITU, prev(Item::ITUZ));
    }
    ctx.State = 46;
    fill(c.eMail, prev(Item::EMAIL));
    fill(c.Web, prev(Item::WEB));
    ctx.State = 47;
    for (int i = 0; i <= 7; ++i) {
        if (!Options::UDFHarvest(i))
            continue;
        if (textStyle(i))
            fill(c.CaptureUDFBox[i], prev(Item::FirstUserDefined + i));
        else if (c.CaptureUDFCombo[i].text().isEmpty())
            Common::SetCombo(c.CaptureUDFCombo[i], prev(Item::FirstUserDefined + i));
    }
    ctx.State = 48;
    if (!ctx.MobileCall) {
        ctx.State = 49;
        if (c.ContCombo.listIndex() <= 0)
            Common::SetCombo(c.ContCombo, prev(Item::CONT));
        if (c.ArrlSectionCombo.listIndex() <= 0) {
            ctx.State = 50;
            const QString section = prev(Item::ARRL_SECT);
            if (c.State.text().isEmpty()) {
                Common::SetCombo(c.ArrlSectionCombo, section);
            } else {
                ctx.State = 51;
                static const std::initializer_list<int> kStates = {6,   9,   20,  103, 105, 110, 123, 134,
                                                                   138, 166, 174, 197, 202, 285, 291, 297};
                bool usState = false;
                for (int code : kStates)
                    usState = usState || entity == code;
                if ((entity == 1 && CorvelModule::ValidProvinceSectionAbbrev(c.State.text(), section)) ||
                    (usState && CorvelModule::ValidStateSectionAbbrev(c.State.text(), section)))
                    Common::SetCombo(c.ArrlSectionCombo, section);
            }
        }
        ctx.State = 52;
        fill(c.DOK, prev(Item::APP_Varnoke_DOK));
        fill(c.Region, prev(Item::APP_Varnoke_REGION));
    }
    ctx.State = 55;
    if (prev(Item::APP_Varnoke_LotW_MEMBER).toUpper() == QLatin1String("Y")) {
        ctx.State = 56;
        if (MaxLotWUploadAge() == 0) {
            c.LotWMemberCheck.setValue(1);
            Common::DebugLog(QStringLiteral("Capture.DoLookup checking LotWMember based on previous QSO info"));
        } else if (CorvelModule::QSLsViaLotW(call, QString()) == QLatin1String("Y")) {
            c.LotWMemberCheck.setValue(1);
            Common::DebugLog(QStringLiteral("Capture.DoLookup checking LotWMember based on LotW database lookup"));
        }
    }
    ctx.State = 57;
    if (prev(Item::APP_Varnoke_EQSL_MEMBER).toUpper() == QLatin1String("A")) {
        c.eQSLMemberCheck.setValue(1);
        Common::DebugLog(QStringLiteral("Capture.DoLookup checking eQSl AG based on previous QSO info"));
    }
    return true;
}

} // namespace CaptureLookup
