// The Capture lookup: the callsign's start steps, then its phases in the
// order of precedence of their sources (override, previous QSOs, callbook,
// defaults, need). Each phase fills only items still empty, save the
// exceptions its Part names.
#include "capture/Capture.h"
#include "capture/CaptureMainLink.h"

#include "adif/Overrides.h"
#include "adif/RecordImportLink.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "interop/DDEServerModule.h"
#include "interop/SiblingCommands.h"
#include "interop/DDEClientRequests.h"
#include "logdb/Items.h"
#include "logdb/LogFile.h"
#include "logdb/LogSession.h"
#include "logdb/QSOEditState.h"
#include "reference/EntityDatabase.h"
#include "reference/ItemAccess.h"
#include "awards/DXCCProgressUpdate.h"
#include "reference/MobileCallsigns.h"
#include "reference/OverrideDatabase.h"
#include "reference/POTASOTALookup.h"
#include "reference/SectionAgreement.h"
#include "reference/Membership.h"
#include "reference/SubdivisionLists.h"

namespace {



// A user-defined item written as text (any style but a list).
bool textStyle(int index) { return CorvelModule::UserItemStyle(index) != QLatin1String("List"); }

// The value of a location tag ("<REG:" value ">") of an upper-case text;
// the search for ">" starts `offset` characters into the value.
bool locationTag(const QString& text, const QString& tag, int offset, QString& value) {
    const qsizetype at = text.indexOf(tag);
    if (at < 0)
        return false;
    const qsizetype start = at + tag.size();
    const qsizetype end = text.indexOf(QLatin1Char('>'), start + offset);
    if (end < 0)
        return false;
    value = text.mid(start, end - start).trimmed();
    return true;
}

// The numeric value of the maximum LoTW upload age (its leading digits; 0 when none).
int maxLotWUploadAge() {
    const QString text = Options::MaxLotWUploadAge().trimmed();
    int n = 0;
    while (n < text.size() && text.at(n).isDigit())
        ++n;
    return n == 0 ? 0 : text.left(n).toInt();
}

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

namespace CaptureModule {

bool LotWMemberConfirmed(const QString& callsign) {
    return maxLotWUploadAge() == 0 || CorvelModule::QSLsViaLotW(callsign, QString()) == QLatin1String("Y");
}

} // namespace CaptureModule

bool Capture::EndWithEmptyCallsign() {
    CallsignLabel.setForeColor(kInvalidColour);
    CallsignLabel.setCaption(QStringLiteral("call"));
    return false;
}

void Capture::ShowPreviousQSOCount() {
    // The display also keeps the main window's current QSO while row changes
    // are ignored: the filter's own count leaves it out when it is another
    // station's.
    int count = Link<CaptureMainLink>::current().GetPrevQSOMatches();
    if (count < 0) {
        dao::Recordset shown = logSession().displayRecordset();
        count = shown.isOpen() ? shown.recordCount() : 0;
    }
    CallsignLabel.setCaption(QStringLiteral("call (") + QString::number(count) + QLatin1Char(')'));
}

void Capture::ShowLastQSOInfo() {
    const QString info = Link<CaptureMainLink>::current().GetLastQSOInfo();
    const qsizetype paren = info.indexOf(QLatin1Char('('));
    LastQSOInfo.setCaption(paren < 0 ? info : info.left(paren));
}

void Capture::DoLookup(bool alwaysCheckCallbook, bool ddeRequest, bool supressShowPrevQSOs,
                       bool supressPopulateFromPrevQSOs) {
    CaptureLookupContext ctx;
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
            EndWithEmptyCallsign();
            return;
        }
        CallsignLabel.setForeColor(0);
        ctx.POTAItem = Link<RecordImportLink>::current().GetPOTAField();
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
            ApplyLookupOverride(ctx);
            if (!PopulateFromPrevQSOs(ctx, ddeRequest, supressShowPrevQSOs, supressPopulateFromPrevQSOs))
                return;
            if (!PopulateFromCallbook(ctx, alwaysCheckCallbook))
                return;
        }
        ApplyLookupDefaults(ctx);
        ShowLookupNeed(ctx);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.DoLookup, State = ") + QString::number(ctx.State) +
                                   QStringLiteral(", callsign = ") + Callsign.text());
    }
}

void Capture::ApplyLookupOverride(CaptureLookupContext& ctx) {
    ctx.State = 19;
    ctx.OverrideSecondary.clear();
    ctx.OverrideIndex = ADIF::FindOverride(Callsign.text(), QString());
    if (ctx.OverrideIndex < 0)
        return;
    ctx.State = 11;
    Common::DebugLog(QStringLiteral("   OverrideIndex = ") + QString::number(ctx.OverrideIndex));
    const auto column = [&ctx](int c) { return ADIF::OverrideValue(ctx.OverrideIndex, c); };
    bool ok = false;
    const double entityValue = column(ADIF::kOverrideEntity).trimmed().toDouble(&ok);
    const qint16 entity = ok && entityValue >= 0 && entityValue < 32768 ? qint16(qRound(entityValue)) : qint16(0);
    if (entity == 0) {
        ctx.OverrideIndex = -1;
        return;
    }
    Common::DebugLog(QStringLiteral("   Override DXCCID = ") + QString::number(entity));
    ctx.State = 12;
    const QString prefix = CorvelModule::GetDXCCEntityPrefix(QString::number(entity));
    if (prefix.isEmpty()) {
        ctx.OverrideIndex = -1;
        return;
    }
    ctx.State = 13;
    Common::SetCombo(DXCC, prefix);
    CQ.setText(column(ADIF::kOverrideCQ));
    ITU.setText(column(ADIF::kOverrideITU));
    Cont.setText(column(ADIF::kOverrideContinent).toUpper());
    Grid.setText(column(ADIF::kOverrideGrid));
    Grid2.setText(column(8));
    Grid3.setText(column(9));
    Grid4.setText(column(10));
    IOTA.setText(column(ADIF::kOverrideIOTA).toUpper());
    if (OverrideModule::GetOverridePOTASOTA()) {
        if (ctx.POTAItem >= 86 && ctx.POTAItem <= 93)
            CaptureUDFBox[ctx.POTAItem - 86].setText(column(11).toUpper());
        SOTA.setText(column(12).toUpper());
        if (Grid.text().isEmpty())
            Grid.setText(SOTAModule::GetSotaGrid(column(12)));
        if (Grid.text().isEmpty())
            Grid.setText(POTAModule::GetPotaGrid(column(11)));
    }
    const QString location = column(ADIF::kOverrideLocation).toUpper();
    if (location.isEmpty())
        return;
    ctx.State = 14;
    QString value;
    const bool region = locationTag(location, QStringLiteral("<REG:"), 1, value);
    if (region)
        Region.setText(value);
    ctx.State = 15;
    if (locationTag(location, QStringLiteral("<PRI:"), 1, value)) {
        ctx.State = 16;
        if (location.compare(QStringLiteral("Novgorod <Pri:TU>"), Qt::CaseInsensitive) == 0)
            Common::SetCombo(State, QStringLiteral("NV"));
        else
            Common::SetCombo(State, value);
        if (!region)
            Region.setText(QString());
    }
    ctx.State = 17;
    if (locationTag(location, QStringLiteral("<SEC:"), 0, value)) {
        ctx.State = 18;
        ctx.OverrideSecondary = value;
        Common::SetCombo(County, CorvelModule::RemoveStateFromUSCounty(value, entity));
        if (!region)
            Region.setText(QString());
    }
}

bool Capture::PopulateFromPrevQSOs(CaptureLookupContext& ctx, bool ddeRequest, bool supressShowPrevQSOs,
                                   bool supressPopulateFromPrevQSOs) {
    CaptureMainLink& main = Link<CaptureMainLink>::current();
    ctx.State = 20;
    const QString call = Callsign.text();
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
        main.SetFilterField(call);
        main.FilterDXCC();
        main.ClearPrevQSOValid();
        CallsignLabel.setCaption(QStringLiteral("call"));
        LastQSOInfo.setCaption(QString());
    } else {
        Common::DebugLog(QStringLiteral("Capture.DoLookup checking previous QSOs with callsign"));
        ctx.State = 23;
        const QString base = Common::BaseCallsign(call);
        main.SetFilterField(base);
        main.IgnoreRowColChange(true);
        DDEClientModule::ClearWickmereLookupFlag();
        if (!supressShowPrevQSOs)
            main.ShowPrevQSOs(call, ddeRequest, 0, false);
        ctx.State = 24;
        if (Callsign.text().isEmpty()) {
            main.IgnoreRowColChange(false);
            return EndWithEmptyCallsign();
        }
        ctx.State = 25;
        if (!ddeRequest && main.GetIgnoreRowColChange() && !DDEClientModule::GetWickmereLookupFlag()) {
            ctx.State = 26;
            DDEClientModule::RequestQSLInfo(base);
        }
        ctx.State = 27;
        main.IgnoreRowColChange(false);
        ShowPreviousQSOCount();
        if (Callsign.text().isEmpty())
            return EndWithEmptyCallsign();
        ctx.State = 28;
        ShowLastQSOInfo();
    }
    ctx.State = 30;
    if (!CorvelModule::GetPrevQSOValid()) {
        Common::DebugLog(QStringLiteral("Capture.DoLookup found no previous QSOs"));
        return true;
    }
    ctx.State = 31;
    if (Callsign.text().isEmpty())
        return EndWithEmptyCallsign();
    Common::DebugLog(QStringLiteral("Capture.DoLookup found previous QSOs"));
    const auto prev = [&main](int item) { return main.GetPrevQSOField(item); };

    // The entity, when the previous QSO's one still counts.
    ctx.State = 32;
    ctx.PrevEntitySource = -1;
    if (DXCC.listIndex() == -1) {
        ctx.State = 33;
        ctx.PrevEntitySource = 0;
        if (validEntity(prev(Item::DXCCID))) {
            ctx.State = 34;
            ctx.PrevEntitySource = 1;
            const QString prefix = prev(Item::DXCCPrefix);
            if (!prefix.isEmpty() && DXCC.listCount() > 0) {
                DXCC.setListIndex(0);
                ctx.State = 35;
                for (int i = 0; i < DXCC.listCount(); ++i)
                    if (DXCC.list(i) == prefix) {
                        DXCC.setListIndex(i);
                        Common::DebugLog(QStringLiteral("Capture.DoLookup DXCC prefix ") + prefix +
                                         QStringLiteral(" set from previous QSO"));
                        break;
                    }
            }
        }
    }
    ctx.State = 36;
    if (DXCCID.text().isEmpty()) {
        ctx.State = 37;
        if (ctx.PrevEntitySource == 1) {
            DXCCID.setText(prev(Item::DXCCID));
        } else if (ctx.PrevEntitySource == -1) {
            ctx.State = 38;
            if (validEntity(prev(Item::DXCCID)))
                DXCCID.setText(prev(Item::DXCCID));
        }
    }
    ctx.State = 40;
    const qint16 entity = EntityCode();
    const auto fill = [](TextBox& box, const QString& value) {
        if (box.text().isEmpty())
            box.setText(value);
    };
    fill(OpName, prev(Item::Name));
    fill(QSLAddress, prev(Item::ADDRESS));
    fill(QSLVia, prev(Item::QSL_Via));
    if (!ctx.MobileCall) {
        ctx.State = 42;
        fill(QTH, prev(Item::QTH));
        ctx.State = 43;
        if (State.listIndex() <= 1) {
            if (State.enabled())
                Common::SetCombo(State, prev(Item::State));
            else
                fill(Primary, prev(Item::State));
        }
        ctx.State = 44;
        if (County.text().isEmpty()) {
            const QString county = CorvelModule::RemoveStateFromUSCounty(prev(Item::CNTY), entity);
            if (County.enabled())
                Common::SetCombo(County, county);
            else
                fill(Secondary, county);
        }
        fill(Grid, prev(Item::GRIDSQUARE));
        if (SOTA.text().isEmpty()) {
            SOTA.setText(prev(Item::SOTA_REF));
            if (Grid.text().isEmpty() && !SOTA.text().isEmpty())
                Grid.setText(SOTAModule::GetSotaGrid(SOTA.text()));
        }
        fill(Grid2, prev(Item::APP_Varnoke_Grid2));
        fill(Grid3, prev(Item::APP_Varnoke_Grid3));
        fill(Grid4, prev(Item::APP_Varnoke_Grid4));
        ctx.State = 45;
        fill(Latitude, prev(Item::LAT));
        fill(Longitude, prev(Item::LON));
        fill(IOTA, prev(Item::IOTA));
        fill(CQ, prev(Item::CQZ));
        fill(ITU, prev(Item::ITUZ));
    }
    ctx.State = 46;
    fill(eMail, prev(Item::EMAIL));
    fill(Web, prev(Item::WEB));
    ctx.State = 47;
    for (int i = 0; i <= 7; ++i) {
        if (!Options::UDFHarvest(i))
            continue;
        if (textStyle(i))
            fill(CaptureUDFBox[i], prev(Item::FirstUserDefined + i));
        else if (CaptureUDFCombo[i].text().isEmpty())
            Common::SetCombo(CaptureUDFCombo[i], prev(Item::FirstUserDefined + i));
    }
    ctx.State = 48;
    if (!ctx.MobileCall) {
        ctx.State = 49;
        if (ContCombo.listIndex() <= 0)
            Common::SetCombo(ContCombo, prev(Item::CONT));
        if (ArrlSectionCombo.listIndex() <= 0) {
            ctx.State = 50;
            const QString section = prev(Item::ARRL_SECT);
            if (State.text().isEmpty()) {
                Common::SetCombo(ArrlSectionCombo, section);
            } else {
                ctx.State = 51;
                static const std::initializer_list<int> kStates = {6,   9,   20,  103, 105, 110, 123, 134,
                                                                   138, 166, 174, 197, 202, 285, 291, 297};
                bool usState = false;
                for (int c : kStates)
                    usState = usState || entity == c;
                if ((entity == 1 && CorvelModule::ValidProvinceSectionAbbrev(State.text(), section)) ||
                    (usState && CorvelModule::ValidStateSectionAbbrev(State.text(), section)))
                    Common::SetCombo(ArrlSectionCombo, section);
            }
        }
        ctx.State = 52;
        fill(DOK, prev(Item::APP_Varnoke_DOK));
        fill(Region, prev(Item::APP_Varnoke_REGION));
    }
    ctx.State = 55;
    if (prev(Item::APP_Varnoke_LotW_MEMBER).toUpper() == QLatin1String("Y")) {
        ctx.State = 56;
        if (maxLotWUploadAge() == 0) {
            LotWMemberCheck.setValue(1);
            Common::DebugLog(QStringLiteral("Capture.DoLookup checking LotWMember based on previous QSO info"));
        } else if (CorvelModule::QSLsViaLotW(call, QString()) == QLatin1String("Y")) {
            LotWMemberCheck.setValue(1);
            Common::DebugLog(QStringLiteral("Capture.DoLookup checking LotWMember based on LotW database lookup"));
        }
    }
    ctx.State = 57;
    if (prev(Item::APP_Varnoke_EQSL_MEMBER).toUpper() == QLatin1String("A")) {
        eQSLMemberCheck.setValue(1);
        Common::DebugLog(QStringLiteral("Capture.DoLookup checking eQSl AG based on previous QSO info"));
    }
    return true;
}
