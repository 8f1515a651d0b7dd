/*
 * Turns one QSO into the text of an ADIF record in the style of the running export and writes it
 * out. LoadExportSettings takes a snapshot of the options, which has to happen before the first
 * record, since appendRecordFields reads them from the shared settings. ExportQSO calls
 * BuildADIFRecord, which empties the shared record text, has the fields appended to it and closes
 * it with the end-of-record marker; the text then goes to WriteExportLine. The small helpers
 * translate stored letters and labels into ADIF values.
 */
#include "adif/export/ExportRecords.h"

#include "adif/export/ExportServices.h"
#include "adif/export/ExportServicesLink.h"
#include "adif/import/ImportValues.h"
#include "adif/ModeMap.h"
#include "adif/import/UserItemADIFLink.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

#include <cmath>

namespace LOTW {

// The comparison is exact and case-sensitive, and an empty mode passes. A refused mode costs the
// record its propagation field only; appendRecordFields still writes the rest of the QSO.
bool LoTWAcceptsPropMode(const QString& propMode) {
    static const QStringList accepted = {
        QStringLiteral("AS"),  QStringLiteral("AUE"), QStringLiteral("AUR"), QStringLiteral("BS"),
        QStringLiteral("EME"), QStringLiteral("ES"),  QStringLiteral("F2"),  QStringLiteral("FAI"),
        QStringLiteral("GWAVE"), QStringLiteral("ION"), QStringLiteral("LOS"), QStringLiteral("MS"),
        QStringLiteral("RS"),  QStringLiteral("SAT"), QStringLiteral("TEP"), QStringLiteral("TR")};
    return propMode.isEmpty() || accepted.contains(propMode);
}

} // namespace LOTW

namespace eQSL {

// A received value other than Y or V gives U whatever the membership. With Y received, membership
// A gives Y, membership Y gives N and an empty one U.
QString GetEQSLAGValue(const QString& membership, const QString& received) {
    if (received != QLatin1String("Y") && received != QLatin1String("V"))
        return QStringLiteral("U");
    if (membership == QLatin1String("A"))
        return QStringLiteral("Y");
    // A member known not to be Authenticity Guaranteed; nothing known is "U".
    return membership == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("U");
}

} // namespace eQSL

namespace ADIF {

ExportSettings& exportSettings() {
    static ExportSettings settings;
    return settings;
}

// Fixes the options for a whole run, so a change on the tab in mid-export does not alter later
// records. The notes and captions are kept as given and trimmed or tested where they are used.
void LoadExportSettings(int style, const QString& qsoNotes, bool myQTHDetails) {
    ExportSettings& s = exportSettings();
    s.style = style;
    s.qsoNotes = qsoNotes;
    s.myQTHDetails = myQTHDetails;
    s.useMyQTHeQSLNickname = Options::UseMyQTHeQSLNicknameCheck();
    UserItemADIFLink& items = Link<UserItemADIFLink>::current();
    for (int k = 0; k < 8; ++k) {
        s.userItemCaption[static_cast<size_t>(k)] = items.UserItemCaption(k);
        s.userItemADIF[static_cast<size_t>(k)] = items.UserItemADIF(k);
    }
    // Both are emptied first so that nothing from an earlier run is reused. The QTH definitions
    // are loaded just for QTH details or the tab-delimited style, the cases that look them up.
    s.myQTHs.clear();
    s.entityNames.clear();
    if (myQTHDetails || style == ExportStyleNo::TabDelimited)
        s.myQTHs.load();
}

// The card letter is judged first and the LotW letter may then overwrite its result, since the
// lists are assigned and not extended. Card B with LotW S gives granted card credit for DXCC and
// band plus a submitted LotW credit; card S with LotW V gives the three LotW credits and no
// submission.
AwardCredits DXCCCredits(const QString& qslRcvd, const QString& lotwRcvd) {
    AwardCredits c;
    if (qslRcvd == QLatin1String("V"))
        c.granted = QStringLiteral("DXCC:CARD, DXCC_BAND:CARD, DXCC_MODE:CARD");
    else if (qslRcvd == QLatin1String("B"))
        c.granted = QStringLiteral("DXCC:CARD, DXCC_BAND:CARD");
    else if (qslRcvd == QLatin1String("M"))
        c.granted = QStringLiteral("DXCC:CARD, DXCC_MODE:CARD");
    else if (qslRcvd == QLatin1String("E"))
        c.granted = QStringLiteral("DXCC:CARD");
    else if (qslRcvd == QLatin1String("S") && lotwRcvd != QLatin1String("V"))
        c.submitted = QStringLiteral("DXCC:CARD");
    // A card marked V already grants entity, band and mode, so the LotW letter is not looked at.
    if (qslRcvd != QLatin1String("V")) {
        if (lotwRcvd == QLatin1String("V"))
            c.granted = QStringLiteral("DXCC:LOTW, DXCC_BAND:LOTW, DXCC_MODE:LOTW");
        else if (lotwRcvd == QLatin1String("S"))
            c.submitted = QStringLiteral("DXCC:LOTW");
    }
    return c;
}

// Puts the comma before the new name when something is there already, so IOTA followed by WAS
// becomes IOTA,WAS with no leading or trailing comma.
void AddCredit(QString& list, const QString& name) {
    if (!list.isEmpty())
        list += QLatin1Char(',');
    list += name;
}

namespace {

QString tagOf(int item) { return CorvelModule::QSOFieldName(item); }

// Zero becomes empty text, so an unset power or distance does not go out as 0.
QString numberText(double v, int minDecimals, int maxDecimals) {
    if (v == 0)
        return {};
    return ConvertToStandardDoubleString(FormatDecimal(v, 1, minDecimals, maxDecimals)).trimmed();
}

// Expects the region in upper case, as the caller makes it, and matches it only within its own
// entity: IT9 gives SY under entity 248 and nothing under 279. Whatever is not listed gives empty
// text.
QString regionOf(qint16 entity, const QString& region) {
    switch (entity) {
    case 206: return region == QLatin1String("4U1V") ? QStringLiteral("IV") : QString();
    case 248:
        if (region == QLatin1String("IG9/IH9"))
            return QStringLiteral("AI");
        return region == QLatin1String("IT9") ? QStringLiteral("SY") : QString();
    case 259: return region == QLatin1String("JW/B") ? QStringLiteral("BI") : QString();
    case 279:
        if (region == QLatin1String("GM/S") ||
            (region.size() >= 2 && (region.startsWith(QLatin1String("HP")) || region.startsWith(QLatin1String("HT")) ||
                                    region.startsWith(QLatin1String("HU")) || region.startsWith(QLatin1String("HZ")))) ||
            (region.size() >= 4 && region.endsWith(QLatin1String("-SLD"))))
            return QStringLiteral("SI");
        return {};
    case 296: return region == QLatin1String("YU8") ? QStringLiteral("KO") : QString();
    case 390: return region == QLatin1String("TA1") ? QStringLiteral("ET") : QString();
    default: return {};
    }
}

// The ADIF date of a date item, "" for none.
QString dateOf(const QSORecord& qso, int item) { return ADIFDateText(qso[item]); }

// Appends in a fixed order to the shared record text, with the style deciding the form of values
// and which fields appear. It may throw part way, leaving an incomplete text that BuildADIFRecord
// discards.
void appendRecordFields(const QSORecord& qso, const QString& eQSLNickname) {
    const ExportSettings& s = exportSettings();
    const int style = s.style;
    const bool adif1 = style == ExportStyleNo::ADIF1;
    const bool dxbase = style == ExportStyleNo::DXBase;
    const qint16 entity = EntityNumber(qso[Item::DXCCID]);

    AppendField(tagOf(Item::Band), qso[Item::Band].toUpper());
    AppendField(tagOf(Item::Call), qso[Item::Call].toUpper().trimmed());
    if (!adif1)
        AppendField(QStringLiteral("APP_VARNOKE_DXCCPREFIX"), qso[Item::DXCCPrefix].toUpper());
    AppendField(QStringLiteral("DXCC"), QString::number(entity));
    const double freq = NumberValue(qso[Item::Freq]);
    if (freq != 0)
        AppendField(tagOf(Item::Freq), dxbase ? ConvertToStandardDoubleString(DXBaseFreqFormat(freq)).trimmed()
                                               : StandardFrequencyText(freq));

    QString mode = qso[Item::Mode].toUpper();
    if (mode == QLatin1String("DIGVOICE"))
        mode = QStringLiteral("DIGITALVOICE");
    const QString submode = qso[Item::APP_Varnoke_SUBMODE].toUpper();
    // Standard and LotW records carry a mode and submode pair, eQSL gets one value, and the other
    // styles get the mode without the submode.
    if (style == ExportStyleNo::Standard || style == ExportStyleNo::LotW) {
        const ModeSubmodePair pair = SplitModeSubmode(mode, submode);
        AppendField(tagOf(Item::Mode), pair.Mode);
        AppendField(QStringLiteral("SUBMODE"), pair.Submode);
    } else if (style == ExportStyleNo::EQSL) {
        // The submode wins when there is one: PSK with submode PSK63 goes out as PSK63, PSK alone
        // as PSK31 and PTOR alone as PAC.
        QString m = submode.trimmed();
        if (m.isEmpty()) {
            m = mode;
            if (m == QLatin1String("PSK"))
                m = QStringLiteral("PSK31");
            else if (m == QLatin1String("PTOR"))
                m = QStringLiteral("PAC");
        }
        AppendField(tagOf(Item::Mode), m.toUpper());
    } else {
        AppendField(tagOf(Item::Mode), mode);
    }

    AppendField(tagOf(Item::Name), qso[Item::Name]);
    AppendField(tagOf(Item::Operator), qso[Item::Operator].toUpper());

    const QString qslRcvd = qso[Item::QSL_Rcvd].toUpper();
    const QString lotwRcvd = qso[Item::APP_Varnoke_LotW_QSL_RCVD].toUpper();
    {
        // S, E, B and M count as a received card: the field gets Y and the letter moves to its own
        // tag. X becomes N with the expired tag set to Y. V stays V except for ADIF 1.0, where it
        // becomes Y. Other letters pass unchanged in upper case.
        QString rcvd = qslRcvd;
        QString verified;
        QString expired;
        if (qslRcvd == QLatin1String("S") || qslRcvd == QLatin1String("E") || qslRcvd == QLatin1String("B") ||
            qslRcvd == QLatin1String("M")) {
            rcvd = QStringLiteral("Y");
            verified = qslRcvd;
        } else if (qslRcvd == QLatin1String("X")) {
            rcvd = QStringLiteral("N");
            expired = QStringLiteral("Y");
        } else if (qslRcvd == QLatin1String("V") && adif1) {
            rcvd = QStringLiteral("Y");
        }
        AppendField(tagOf(Item::QSL_Rcvd), rcvd);
        // ADIF 1.0 gets neither tag, so a card stored as M is a plain Y there.
        if (!adif1) {
            AppendField(QStringLiteral("APP_VARNOKE_QSL_VERIFIED"), verified);
            AppendField(QStringLiteral("APP_VARNOKE_QSL_EXPIRED"), expired);
        }
    }
    AppendField(tagOf(Item::QSL_Sent), qso[Item::QSL_Sent]);
    AppendField(tagOf(Item::QSL_Via), qso[Item::QSL_Via]);
    // The one date written is that of the beginning, so a QSO from 23:50 to 00:10 carries the
    // earlier day and a TIME_OFF smaller than its TIME_ON.
    AppendField(QStringLiteral("QSO_DATE"), dateOf(qso, Item::QSO_Begin));
    AppendField(QStringLiteral("TIME_OFF"), ADIFTimeText(qso[Item::QSO_End]));
    AppendField(QStringLiteral("TIME_ON"), ADIFTimeText(qso[Item::QSO_Begin]));
    AppendField(tagOf(Item::QTH), qso[Item::QTH]);
    AppendField(tagOf(Item::RST_Rcvd), qso[Item::RST_Rcvd]);
    AppendField(tagOf(Item::RST_Sent), qso[Item::RST_Sent]);
    AppendField(QStringLiteral("TX_PWR"), numberText(NumberValue(qso[Item::TX_Power]), 1, 6));
    if (style == ExportStyleNo::EQSL)
        AppendField(tagOf(Item::QSLMsg),
                    Link<ExportServicesLink>::current().ExpandQSORecordSetCommands(qso, Item::QSLMsg));
    else
        AppendField(tagOf(Item::QSLMsg), qso[Item::QSLMsg]);
    AppendOptionalADIFDateField(tagOf(Item::QSLSDATE), dateOf(qso, Item::QSLSDATE));
    AppendOptionalADIFDateField(tagOf(Item::QSLRDATE), dateOf(qso, Item::QSLRDATE));
    {
        // The notes from the tab follow the comment after a space: Thanks with notes 73 gives
        // Thanks 73. Blank notes leave the comment alone, and without a comment the notes stand by
        // themselves.
        const QString comment = qso[Item::Comment];
        if (!comment.isEmpty())
            AppendField(tagOf(Item::Comment),
                        s.qsoNotes.trimmed().isEmpty() ? comment : comment + QLatin1Char(' ') + s.qsoNotes);
        else
            AppendField(tagOf(Item::Comment), s.qsoNotes);
    }
    AppendField(tagOf(Item::CONT), qso[Item::CONT].toUpper());
    AppendField(tagOf(Item::ITUZ), qso[Item::ITUZ]);
    AppendField(tagOf(Item::CQZ), qso[Item::CQZ]);
    AppendField(tagOf(Item::IOTA), qso[Item::IOTA].toUpper());
    AppendField(tagOf(Item::CONTEST_ID), qso[Item::CONTEST_ID]);
    AppendField(tagOf(Item::GRIDSQUARE), qso[Item::GRIDSQUARE].trimmed());
    AppendField(tagOf(Item::SRX), qso[Item::SRX]);
    AppendField(tagOf(Item::STX), qso[Item::STX]);
    AppendField(tagOf(Item::ADDRESS), qso[Item::ADDRESS]);
    AppendField(tagOf(Item::SAT_NAME), qso[Item::SAT_NAME]);
    AppendField(tagOf(Item::SAT_MODE), qso[Item::SAT_MODE]);
    AppendField(tagOf(Item::PFX), qso[Item::PFX]);
    {
        const QString state = qso[Item::State];
        const QString county = USCountyForm(entity, state, qso[Item::CNTY].trimmed());
        // ADIF 1.0 keeps provinces and US states apart: entity 1 gets VE_PROV, entities 6, 110 and
        // 291 get state and county, and another entity gets neither. The other styles make no such
        // distinction and pass the state through ADIFStateCode.
        if (adif1) {
            if (entity == 1) {
                AppendField(QStringLiteral("VE_PROV"), state);
            } else if (entity == 6 || entity == 110 || entity == 291) {
                AppendField(tagOf(Item::State), state);
                AppendField(tagOf(Item::CNTY), county);
            }
        } else {
            AppendField(tagOf(Item::State), ADIFStateCode(entity, state));
            AppendField(tagOf(Item::CNTY), county);
        }
    }
    if (style != ExportStyleNo::LotW || LOTW::LoTWAcceptsPropMode(qso[Item::PROP_MODE]))
        AppendField(tagOf(Item::PROP_MODE), qso[Item::PROP_MODE]);
    // The ADIF 1.0 record ends here, so a field that this style must carry has to be appended
    // above.
    if (adif1)
        return;

    AppendField(tagOf(Item::STATION_CALLSIGN), qso[Item::STATION_CALLSIGN].toUpper());
    AppendField(tagOf(Item::OWNER_CALLSIGN), qso[Item::OWNER_CALLSIGN].toUpper());
    for (int item : {Item::A_INDEX, Item::K_INDEX, Item::SFI, Item::ANT_AZ, Item::ANT_EL, Item::MAX_BURSTS,
                     Item::NR_BURSTS, Item::NR_PINGS, Item::RX_PWR})
        AppendLongField(item, qso);
    AppendField(tagOf(Item::DISTANCE), numberText(NumberValue(qso[Item::DISTANCE]), 1, 2));
    AppendField(tagOf(Item::LAT), ConvertLatLonToLocation(qso[Item::LAT]));
    AppendField(tagOf(Item::LON), ConvertLatLonToLocation(qso[Item::LON]));
    {
        const double rx = NumberValue(qso[Item::FREQ_RX]);
        if (dxbase) {
            if (rx > 0)
                AppendField(tagOf(Item::FREQ_RX), ConvertToStandardDoubleString(DXBaseFreqFormat(rx)).trimmed());
        } else if (rx != 0) {
            AppendField(tagOf(Item::FREQ_RX), StandardFrequencyText(rx));
        }
    }
    AppendField(tagOf(Item::BAND_RX), qso[Item::BAND_RX].toUpper());
    for (int item : {Item::QSO_COMPLETE, Item::QSO_RANDOM, Item::SRX_STRING, Item::STX_STRING, Item::AGE,
                     Item::EQ_CALL, Item::RIG, Item::SIG, Item::SIG_INFO, Item::EMAIL, Item::WEB,
                     Item::APP_Varnoke_FILE, Item::APP_Varnoke_AudioFile, Item::APP_Varnoke_LotW_MEMBER,
                     Item::APP_Varnoke_EQSL_MEMBER})
        ExportField(item, qso);
    AppendField(QStringLiteral("EQSL_AG"),
                eQSL::GetEQSLAGValue(qso[Item::APP_Varnoke_EQSL_MEMBER], qso[Item::APP_Varnoke_EQSL_QSL_RCVD]));
    // R goes out as D so that the standard field holds a value ADIF knows, and the extra tag keeps
    // the reply card apart from an ordinary D.
    if (qso[Item::QSL_SENT_VIA] == QLatin1String("R")) {
        AppendField(tagOf(Item::QSL_SENT_VIA), QStringLiteral("D"));
        AppendField(QStringLiteral("APP_VARNOKE_QSL_SENT_VIA_REPLY_CARD"), QStringLiteral("Y"));
    } else {
        ExportField(Item::QSL_SENT_VIA, qso);
    }
    for (int item : {Item::QSL_RCVD_VIA, Item::FORCE_INIT, Item::MS_SHOWER, Item::ANT_PATH, Item::SOTA_REF})
        ExportField(item, qso);
    {
        // Passes positive whole numbers only: 12 and 12.0 are exported, while 12.5, 0, an empty
        // value or other text is left out.
        bool ok = false;
        const double number = qso[Item::APP_Varnoke_QSL_NUMBER].trimmed().toDouble(&ok);
        if (ok && number > 0 && number == std::floor(number))
            ExportField(Item::APP_Varnoke_QSL_NUMBER, qso);
    }
    // The QSO number goes with a standard export, so that the log imported
    // again from it into an empty log numbers its QSOs as this one.
    if (style == ExportStyleNo::Standard) {
        bool ok = false;
        const qint64 number = qso[Item::APP_Varnoke_QSO_NUMBER].trimmed().toLongLong(&ok);
        if (ok && number > 0)
            AppendField(QStringLiteral("APP_VARNOKE_QSO_NUMBER"), QString::number(number));
    }
    ExportField(Item::APP_Varnoke_SELECT, qso);
    ExportField(Item::APP_Varnoke_TEMP, qso);
    AppendField(QStringLiteral("EQSL_QSL_SENT"), qso[Item::APP_Varnoke_EQSL_QSL_SENT]);
    AppendField(QStringLiteral("EQSL_QSL_RCVD"), qso[Item::APP_Varnoke_EQSL_QSL_RCVD]);
    AppendOptionalADIFDateField(QStringLiteral("EQSL_QSLSDATE"), dateOf(qso, Item::APP_Varnoke_EQSL_QSLSDATE));
    AppendOptionalADIFDateField(QStringLiteral("EQSL_QSLRDATE"), dateOf(qso, Item::APP_Varnoke_EQSL_QSLRDATE));
    AppendField(QStringLiteral("APP_EQSL_QTH_NICKNAME"), s.useMyQTHeQSLNickname ? qso[Item::MYQTHID] : eQSLNickname);
    AppendField(QStringLiteral("LOTW_QSL_SENT"), qso[Item::APP_Varnoke_LotW_QSL_SENT]);
    // S and V both keep their letter in the verified tag, but the received field shows S as Y and
    // V as V. Other values go to the received field alone, in upper case.
    if (lotwRcvd == QLatin1String("S")) {
        AppendField(QStringLiteral("LOTW_QSL_RCVD"), QStringLiteral("Y"));
        AppendField(QStringLiteral("APP_VARNOKE_LOTW_VERIFIED"), QStringLiteral("S"));
    } else if (lotwRcvd == QLatin1String("V")) {
        AppendField(QStringLiteral("LOTW_QSL_RCVD"), QStringLiteral("V"));
        AppendField(QStringLiteral("APP_VARNOKE_LOTW_VERIFIED"), QStringLiteral("V"));
    } else {
        AppendField(QStringLiteral("LOTW_QSL_RCVD"), lotwRcvd);
    }
    AppendOptionalADIFDateField(QStringLiteral("LOTW_QSLSDATE"), dateOf(qso, Item::APP_Varnoke_LotW_QSLSDATE));
    AppendOptionalADIFDateField(QStringLiteral("LOTW_QSLRDATE"), dateOf(qso, Item::APP_Varnoke_LotW_QSLRDATE));
    if (CorvelModule::HasARRLSection(entity))
        AppendField(tagOf(Item::ARRL_SECT), qso[Item::ARRL_SECT].toUpper());
    AppendField(QStringLiteral("DARC_DOK"), qso[Item::APP_Varnoke_DOK].toUpper());
    // Written twice: the stored label under its own tag and the code from regionOf as REGION, so
    // IT9 under entity 248 gives IT9 and SY.
    const QString region = qso[Item::APP_Varnoke_REGION].toUpper();
    AppendField(tagOf(Item::APP_Varnoke_REGION), region);
    AppendField(QStringLiteral("REGION"), regionOf(entity, region));

    // The two references let the award loop add to the DXCC credits found here, which is why the
    // credit fields are written after the loop.
    AwardCredits credits = DXCCCredits(qslRcvd, lotwRcvd);
    QString& granted = credits.granted;
    QString& submitted = credits.submitted;
    const struct {
        int item;
        const char* credit;
        const char* letters;
        const char* statusTag;
    } awards[] = {
        {Item::WAZVerified, "CQWAZ_MIXED", "I", "App_Varnoke_WAZ_INVALID"},
        {Item::IOTAVerified, "IOTA", "IDN", "App_Varnoke_IOTA_STATUS"},
        {Item::VUCCVerified, "VUCC_BAND", "I", "App_Varnoke_VUCC_STATUS"},
        {Item::WASVerified, "WAS", "I", "App_Varnoke_WAS_INVALID"},
        {Item::WPXVerified, "CQWPX", "I", "App_Varnoke_WPX_INVALID"},
    };
    for (const auto& a : awards) {
        // V adds a granted credit, S a submitted one, and a letter from the award's list goes to
        // its status tag: D is written for IOTA but ignored for WAS. The length test is needed
        // because contains() is true for an empty string, which would otherwise count as a status.
        const QString letter = qso[a.item];
        if (letter == QLatin1String("V"))
            AddCredit(granted, QString::fromLatin1(a.credit));
        else if (letter == QLatin1String("S"))
            AddCredit(submitted, QString::fromLatin1(a.credit));
        else if (letter.size() == 1 && QString::fromLatin1(a.letters).contains(letter))
            AppendField(QString::fromLatin1(a.statusTag), letter);
    }
    AppendField(QStringLiteral("APP_VARNOKE_MARATHON_ZONE_RISK"), qso[Item::MarathonZoneRisk]);
    AppendField(QStringLiteral("APP_VARNOKE_MARATHON_COUNTRY_RISK"), qso[Item::MarathonCountryRisk]);
    ExportField(Item::APP_Varnoke_QSL_Rcvd_Save, qso);
    AppendField(QStringLiteral("CLUBLOG_QSO_UPLOAD_STATUS"), qso[Item::APP_Varnoke_ClubLog]);
    AppendOptionalADIFDateField(QStringLiteral("CLUBLOG_QSO_UPLOAD_DATE"), dateOf(qso, Item::APP_Varnoke_ClubLogDate));
    ExportField(Item::APP_Varnoke_ClubLog_QSL_Rcvd, qso);
    AppendOptionalADIFDateField(tagOf(Item::APP_Varnoke_ClubLog_QSLRDate),
                                dateOf(qso, Item::APP_Varnoke_ClubLog_QSLRDate));
    ExportField(Item::QRZcom_QSO_Upload_Status, qso);
    AppendOptionalADIFDateField(tagOf(Item::QRZcom_QSO_Upload_Date), dateOf(qso, Item::QRZcom_QSO_Upload_Date));
    AppendField(QStringLiteral("QRZcom_QSO_Download_Status"), qso[Item::APP_Varnoke_QRZcom_QSL_Rcvd]);
    AppendOptionalADIFDateField(QStringLiteral("QRZcom_QSO_Download_Date"),
                                dateOf(qso, Item::APP_Varnoke_QRZcom_QSLRDate));
    ExportField(Item::APP_Varnoke_QRZcom_LogID, qso);
    ExportField(Item::APP_Varnoke_CreditOnly, qso);
    AppendField(tagOf(Item::APP_Varnoke_LotWConfirmation), qso[Item::APP_Varnoke_LotWConfirmation].toUpper());
    const QString grid1 = qso[Item::GRIDSQUARE].trimmed();
    const QString grid2 = qso[Item::APP_Varnoke_Grid2].trimmed();
    const QString grid3 = qso[Item::APP_Varnoke_Grid3].trimmed();
    const QString grid4 = qso[Item::APP_Varnoke_Grid4].trimmed();
    AppendField(tagOf(Item::APP_Varnoke_Grid2), grid2);
    AppendField(tagOf(Item::APP_Varnoke_Grid3), grid3);
    AppendField(tagOf(Item::APP_Varnoke_Grid4), grid4);
    // Grids EM12 and EM13 give EM12,EM13; with EM02 and EM03 as third and fourth the field holds
    // the four in that order.
    if (!grid1.isEmpty() && !grid2.isEmpty()) {
        // ADIF takes two or four grids: a third grid without a fourth stays in its own field only.
        QString grids = grid1 + QLatin1Char(',') + grid2;
        if (!grid3.isEmpty() && !grid4.isEmpty())
            grids += QLatin1Char(',') + grid3 + QLatin1Char(',') + grid4;
        AppendField(QStringLiteral("VUCC_GRIDS"), grids);
    }
    ExportField(Item::APP_Varnoke_DXCCCreditNumber, qso);
    AppendField(QStringLiteral("CREDIT_GRANTED"), granted);
    AppendField(QStringLiteral("CREDIT_SUBMITTED"), submitted);

    // A user item goes out under its caption when it is flagged as an ADIF field and the caption
    // is not blank, otherwise under its field name. The caption POTA, in upper or lower case,
    // becomes POTA_REF.
    for (int k = 0; k < 8; ++k) {
        const int item = Item::FirstUserDefined + k;
        const QString caption = s.userItemCaption[static_cast<size_t>(k)].trimmed();
        QString tag = tagOf(item);
        if (s.userItemADIF[static_cast<size_t>(k)] && !caption.isEmpty())
            tag = caption.toUpper() == QLatin1String("POTA") ? QStringLiteral("POTA_REF") : caption;
        AppendField(tag, qso[item]);
    }

    // The ID is written whenever there is one; the definition follows only if details are wanted
    // and the ID is found, so an unknown ID is no error.
    const QString myQTHID = qso[Item::MYQTHID];
    if (!myQTHID.isEmpty()) {
        AppendField(MyQTHTagName(0), myQTHID);
        if (s.myQTHDetails) {
            if (const auto* qth = s.myQTHs.find(myQTHID)) {
                // Item 0 is the ID already written, so the loop starts at 1. Items 6 and 7 go
                // through the same location format as LAT and LON above.
                for (int i = 1; i < kQTHItemCount; ++i) {
                    if (i == 20 || i == 21 || i == 23 || i == 27)
                        continue;
                    const QString& value = (*qth)[static_cast<size_t>(i)];
                    AppendField(MyQTHTagName(i), i == 6 || i == 7 ? ConvertLatLonToLocation(value) : value);
                }
            }
        }
    }
}

} // namespace

// Leaves the record in ExportRecordText() for the caller and returns true, or reports the failure,
// empties the text and returns false, so that a half-built record is not written. The previous
// record is lost with each call.
bool BuildADIFRecord(const QSORecord& qso, const QString& eQSLNickname) {
    QString& text = ExportRecordText();
    text.clear();
    try {
        appendRecordFields(qso, eQSLNickname);
        text += QStringLiteral("<EOR>");
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.ExportQSO"));
        text.clear();
        return false;
    }
}

// False covers both a record that could not be built, already reported by BuildADIFRecord, and one
// that could not be written, reported here. Standard exceptions end here, so the caller can go on
// with the next QSO.
bool ExportQSO(const QSORecord& qso, const QString& eQSLNickname) {
    if (!BuildADIFRecord(qso, eQSLNickname))
        return false;
    try {
        WriteExportLine(ExportRecordText());
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.ExportQSO"));
        return false;
    }
}

} // namespace ADIF
