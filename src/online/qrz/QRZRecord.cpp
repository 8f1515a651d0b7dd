// The QRZ logbook's ADIF record of a QSO: the QSO's items in the logbook's
// order, its confirmation letters as the logbook reads them, the award
// credits, the user items marked for ADIF and the QSO's myQTH.
#include "online/qrz/QRZLogbook.h"

#include "adif/export/ExportRecords.h"
#include "adif/export/ExportWriters.h"
#include "adif/import/ImportValues.h"
#include "adif/ModeMap.h"
#include "common/Cp1252.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/ADIFFields.h"
#include "platform/core/OleDate.h"
#include "reference/myqth/MyQTHRecords.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

namespace QRZModule {

namespace {

// The text as Windows-1252 holds it: a character the page lacks (a pair of
// surrogates counting as one) becomes "?".
QString inCodePage(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Both halves of a pair are consumed together, so an emoji gives one "?" and not two. A
        // lone surrogate takes the other branch.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += QLatin1Char('?');
            ++i;
        } else {
            out += Common::Cp1252::code(c) < 0 ? QChar(u'?') : c;
        }
    }
    return out;
}

// Collects the record's text field by field. The adders differ in which value they treat as
// "nothing logged"; whatever passes ends in add. Callers create it outside their try block, so the
// partial text and the step reached outlive an exception.
class RecordText {
public:
    // The conversion comes before ADIFField builds the tag, so the length describes the converted
    // text. Values must not bypass this method.
    void add(const QString& name, const QString& value) { text_ += DXQSLModule::ADIFField(name, inCodePage(value)); }
    // A number item in ADIF's form; the item's "no value" (0) is left out.
    void addNumber(const QString& name, const QString& value) {
        // The test is on the number, not the text, so "0" and "0.0" are both left out.
        const QString standard = ADIF::ConvertToStandardDoubleString(value).trimmed();
        if (ADIF::NumberValue(standard) != 0)
            add(name, standard);
    }
    // A whole-number item; the item's "no value" (-1) is left out.
    void addLong(const QString& name, const QString& value) {
        // Zero passes here, unlike in addNumber, because a K index of 0 or an azimuth of 0 degrees
        // is a real value.
        if (value.trimmed() != QLatin1String("-1"))
            add(name, value);
    }
    // A date item as YYYYMMDD; none for an empty item or the log's "no date".
    void addDate(const QString& name, const QString& value) {
        const QString date = ADIF::ADIFDateText(value);
        if (date != QLatin1String("40000101"))
            add(name, date);
    }
    // A writable reference: it lets the end tag be appended without a length, and the error
    // reports read what was built so far.
    QString& text() { return text_; }

    // The step reached, for the current QSO's error report.
    int state = 0;

private:
    QString text_;
};

QString fieldName(int item) { return CorvelModule::QSOFieldName(item); }

// Every field after the begin date, the record's end included.
void appendAfterBegin(RecordText& r, const QSORecord& q, const QString& begin) {
    // The numbers are labels for the error report, neither consecutive nor rising (21 is followed
    // by 201, and 212 by 22). Each is set before its step, so a report names the step that failed.
    // A new step needs a number of its own.
    r.state = 4;
    r.add(QStringLiteral("QSO_DATE"), ADIF::ADIFDateText(begin));
    // The log's "Include seconds" option: without it the start is given to
    // the minute, its seconds "00".
    QString timeOn = ADIF::ADIFTimeText(begin);
    // "143527" becomes "143500". The size test leaves a time of any other length as it is, so no
    // seconds are added to a four-digit "1435".
    if (timeOn.size() == 6 && !Options::QRZIncludeSecondsCheck())
        timeOn = timeOn.left(4) + QStringLiteral("00");
    r.state = 6;
    r.add(QStringLiteral("TIME_ON"), timeOn);
    r.state = 7;
    QString mode = q[Item::Mode];
    // ADIF's name for the mode is DIGITALVOICE. The exchange must come before the split into mode
    // and submode, which works on the ADIF name; other modes keep their spelling.
    if (mode.toUpper() == QLatin1String("DIGVOICE"))
        mode = QStringLiteral("DIGITALVOICE");
    r.state = 8;
    const ADIF::ModeSubmodePair pair = ADIF::SplitModeSubmode(mode, q[Item::APP_Varnoke_SUBMODE].toUpper());
    r.add(QStringLiteral("MODE"), pair.Mode);
    r.add(QStringLiteral("SUBMODE"), pair.Submode);
    r.add(QStringLiteral("BAND"), q[Item::Band]);
    r.addNumber(QStringLiteral("FREQ"), q[Item::Freq]);
    r.add(QStringLiteral("PROP_MODE"), q[Item::PROP_MODE]);
    r.add(QStringLiteral("SAT_NAME"), q[Item::SAT_NAME]);
    r.add(QStringLiteral("RST_SENT"), q[Item::RST_Sent]);
    r.add(QStringLiteral("RST_RCVD"), q[Item::RST_Rcvd]);
    r.add(QStringLiteral("CQZ"), q[Item::CQZ]);
    r.add(QStringLiteral("IOTA"), q[Item::IOTA]);
    r.state = 9;
    // Trimmed copies, so a grid item of blanks counts as empty when the squares are joined below.
    const QString g1 = q[Item::GRIDSQUARE].trimmed(), g2 = q[Item::APP_Varnoke_Grid2].trimmed();
    const QString g3 = q[Item::APP_Varnoke_Grid3].trimmed(), g4 = q[Item::APP_Varnoke_Grid4].trimmed();
    r.state = 10;
    r.add(QStringLiteral("GRIDSQUARE"), q[Item::GRIDSQUARE]);
    r.state = 20;
    // ADIF's VUCC_GRIDS lists two or four squares. With FN31, FN32 and FN41 but no fourth, only
    // "FN31,FN32" is sent; with no second square there is no list, and GRIDSQUARE stands alone.
    if (!g1.isEmpty() && !g2.isEmpty())
        r.add(QStringLiteral("VUCC_GRIDS"), g3.isEmpty() || g4.isEmpty()
                                                ? g1 + QLatin1Char(',') + g2
                                                : QStringList{g1, g2, g3, g4}.join(QLatin1Char(',')));
    r.state = 21;
    r.add(fieldName(Item::LAT), ADIF::ConvertLatLonToLocation(q[Item::LAT]));
    r.add(fieldName(Item::LON), ADIF::ConvertLatLonToLocation(q[Item::LON]));

    r.state = 201;
    r.add(QStringLiteral("QSL_SENT"), q[Item::QSL_Sent]);
    r.state = 202;
    // The logged letters stay unchanged in card and lotw because the award credits further down
    // need them; cardSent takes the logbook's form.
    const QString card = q[Item::QSL_Rcvd];
    const QString lotw = q[Item::APP_Varnoke_LotW_QSL_RCVD];
    QString cardSent = card;
    // "S" is sent as "Y", and "E", "B" or "M" as "V". "X" is sent as "I", unless LoTW has "Y", "S"
    // or "V", when the value is empty. Any other letter goes as logged.
    if (card == QLatin1String("S"))
        cardSent = QStringLiteral("Y");
    else if (card == QLatin1String("E") || card == QLatin1String("B") || card == QLatin1String("M"))
        cardSent = QStringLiteral("V");
    else if (card == QLatin1String("X"))
        cardSent = lotw == QLatin1String("Y") || lotw == QLatin1String("S") || lotw == QLatin1String("V")
                       ? QString()
                       : QStringLiteral("I");
    r.add(QStringLiteral("QSL_RCVD"), cardSent);
    r.state = 212;
    r.add(QStringLiteral("EQSL_QSL_SENT"), q[Item::APP_Varnoke_EQSL_QSL_SENT]);
    r.state = 22;
    QString eqsl = q[Item::APP_Varnoke_EQSL_QSL_RCVD];
    // Looks at the converted card letter, so this must follow the mapping above. With eQSL "X", a
    // card of "S" (sent as "Y") empties the value, while a card of "X" gives "I", since its
    // converted letter is never "Y" or "V".
    if (eqsl == QLatin1String("X"))
        eqsl = cardSent == QLatin1String("Y") || cardSent == QLatin1String("V") ? QString() : QStringLiteral("I");
    r.add(QStringLiteral("EQSL_QSL_RCVD"), eqsl);
    r.add(QStringLiteral("CLUBLOG_QSL_UPLOAD_STATUS"), q[Item::APP_Varnoke_ClubLog]);
    r.add(QStringLiteral("APP_Varnoke_ClubLog_QSL_Rcvd"), q[Item::APP_Varnoke_ClubLog_QSL_Rcvd]);
    r.state = 23;
    r.add(QStringLiteral("STATION_CALLSIGN"), q[Item::STATION_CALLSIGN]);
    r.state = 24;
    r.addDate(QStringLiteral("QSLSDATE"), q[Item::QSLSDATE]);
    r.state = 25;
    r.addDate(QStringLiteral("QSLRDATE"), q[Item::QSLRDATE]);
    r.addDate(QStringLiteral("EQSL_QSLSDATE"), q[Item::APP_Varnoke_EQSL_QSLSDATE]);
    r.addDate(QStringLiteral("EQSL_QSLRDATE"), q[Item::APP_Varnoke_EQSL_QSLRDATE]);

    r.state = 26;
    r.add(QStringLiteral("OPERATOR"), q[Item::Operator]);
    r.add(QStringLiteral("BAND_RX"), q[Item::BAND_RX]);
    r.addNumber(QStringLiteral("FREQ_RX"), q[Item::FREQ_RX]);
    r.add(QStringLiteral("NOTES"), q[Item::Comment]);
    r.add(QStringLiteral("NAME"), q[Item::Name]);
    r.add(QStringLiteral("QTH"), q[Item::QTH]);
    // The indices go through addLong: -1 means not logged, while 0 is a reading to be sent.
    r.addLong(QStringLiteral("SFI"), q[Item::SFI]);
    r.addLong(QStringLiteral("A_INDEX"), q[Item::A_INDEX]);
    r.addLong(QStringLiteral("K_INDEX"), q[Item::K_INDEX]);
    r.add(QStringLiteral("QSL_Via"), q[Item::QSL_Via]);
    r.addNumber(QStringLiteral("TX_Pwr"), q[Item::TX_Power]);
    r.add(QStringLiteral("QSLMsg"), q[Item::QSLMsg]);
    r.add(QStringLiteral("CONTEST_ID"), q[Item::CONTEST_ID]);
    r.add(QStringLiteral("ADDRESS"), q[Item::ADDRESS]);
    r.add(QStringLiteral("SAT_MODE"), q[Item::SAT_MODE]);
    r.add(QStringLiteral("PFX"), q[Item::PFX]);
    bool entityOk = false;
    const int entity = q[Item::DXCCID].trimmed().toInt(&entityOk);
    // The section is sent only for an entity that has ARRL sections. The range test comes before
    // the cast: 40000 would wrap to a negative qint16 and ask about another entity.
    if (entityOk && entity > 0 && entity <= 32767 && CorvelModule::HasARRLSection(static_cast<qint16>(entity)))
        r.add(QStringLiteral("ARRL_SECT"), q[Item::ARRL_SECT]);
    r.add(QStringLiteral("STATE"), q[Item::State]);
    r.add(QStringLiteral("CNTY"), q[Item::CNTY]);
    r.add(QStringLiteral("ITUZ"), q[Item::ITUZ]);
    r.add(QStringLiteral("RIG"), q[Item::RIG]);
    r.add(QStringLiteral("EMAIL"), q[Item::EMAIL]);
    r.add(QStringLiteral("WEB"), q[Item::WEB]);
    r.add(QStringLiteral("QSL_SENT_VIA"), q[Item::QSL_SENT_VIA]);
    r.add(QStringLiteral("QSL_RCVD_VIA"), q[Item::QSL_RCVD_VIA]);
    r.addLong(QStringLiteral("ANT_AZ"), q[Item::ANT_AZ]);
    r.addLong(QStringLiteral("ANT_EL"), q[Item::ANT_EL]);
    r.add(QStringLiteral("ANT_PATH"), q[Item::ANT_PATH]);
    r.addNumber(QStringLiteral("DISTANCE"), q[Item::DISTANCE]);
    r.add(QStringLiteral("SOTA_REF"), q[Item::SOTA_REF]);

    // The eight user items lie one after another from FirstUserDefined, so k picks the option, the
    // caption and the value alike. An item needs both its ADIF option and a caption that is not
    // blank, as the caption becomes the field's name.
    for (int k = 0; k < 8; ++k) {
        const QString caption = Options::UDFCaption(k);
        if (!Options::UDFADIF(k) || caption.trimmed().isEmpty())
            continue;
        // A caption "POTA", in any case and with blanks around it, is sent under ADIF's own field
        // name POTA_REF.
        r.add(caption.trimmed().toUpper() == QLatin1String("POTA") ? QStringLiteral("POTA_REF") : caption,
              q[Item::FirstUserDefined + k]);
    }

    r.state = 27;
    // Takes the logged letters, not cardSent, in which "S" and "Y" have become the same. The loop
    // below adds the other awards to these two lists.
    ADIF::AwardCredits credits = ADIF::DXCCCredits(card, lotw);
    r.state = 30;
    // Pairs each award item with the credit name the record gives it. The order fixes the step
    // numbers: WAZ is 40 and WPX 44. A sixth entry would reach 45, the number of the step after
    // the loop.
    static const struct {
        int item;
        const char* name;
    } awards[] = {{Item::WAZVerified, "CQWAZ_MIXED"},
                  {Item::IOTAVerified, "IOTA"},
                  {Item::VUCCVerified, "VUCC_BAND"},
                  {Item::WASVerified, "WAS"},
                  {Item::WPXVerified, "CQWPX"}};
    int awardState = 40;
    for (const auto& award : awards) {
        r.state = awardState++;
        // "V" puts the award among the granted credits and "S" among the submitted ones; any other
        // letter adds nothing.
        if (q[award.item] == QLatin1String("V"))
            ADIF::AddCredit(credits.granted, QString::fromLatin1(award.name));
        else if (q[award.item] == QLatin1String("S"))
            ADIF::AddCredit(credits.submitted, QString::fromLatin1(award.name));
    }
    r.state = 45;
    // Written after the loop, when both lists are complete, so each credit field appears once with
    // all its awards.
    r.add(QStringLiteral("CREDIT_SUBMITTED"), credits.submitted);
    r.add(QStringLiteral("CREDIT_GRANTED"), credits.granted);

    const QString myQTH = q[Item::MYQTHID];
    if (!myQTH.isEmpty()) {
        // The ID is sent even when the myQTH database has no such entry; only the details below
        // depend on finding it.
        r.add(ADIF::MyQTHTagName(0), myQTH);
        // GetQTHField is given no QTH, only a field number, so it depends on this lookup having
        // succeeded just before.
        if (CorvelModule::FindQTHID(myQTH)) {
            for (int field : {1, 5, 6, 7, 8, 9, 10, 13, 24, 25, 26}) {
                const QString value = CorvelModule::GetQTHField(field);
                const bool location =
                    field == CorvelModule::kQTHLatitudeItem || field == CorvelModule::kQTHLongitudeItem;
                // Latitude and longitude are converted in the same way as the contact's LAT and
                // LON above; the other details go as stored.
                r.add(ADIF::MyQTHTagName(field), location ? ADIF::ConvertLatLonToLocation(value) : value);
            }
        }
    }
    // Appended directly because the end tag carries no length and no value. Nothing may be added
    // after it.
    r.text() += QStringLiteral("<EOR> \r");
}

// The record into r, or "" when the begin is no date (which failure names).
QString buildRecord(RecordText& r, const QSORecord& q, const std::function<void()>& noBegin) {
    // Builds the record for both callers; noBegin lets each report an unusable begin in its own
    // words.
    r.state = 1;
    // The leading "!" is a mark in the log and no part of the callsign, so it is removed before
    // sending.
    r.add(QStringLiteral("CALL"), DXQSLModule::RemoveLeadingExclamation(q[Item::Call]));
    r.state = 2;
    r.add(QStringLiteral("DXCC"), q[Item::DXCCID]);
    r.state = 3;
    const QString begin = q[Item::QSO_Begin];
    // Date and time must both convert. The test stands before appendAfterBegin, and the answer is
    // "" even though CALL and DXCC are already in r, so no partial record is sent.
    if (ADIF::ADIFDateText(begin).isEmpty() || ADIF::ADIFTimeText(begin).isEmpty()) {
        noBegin();
        return QString();
    }
    appendAfterBegin(r, q, begin);
    return r.text();
}

} // namespace

QString QRZADIF(const QSORecord& qso) {
    RecordText r;
    try {
        return buildRecord(r, qso, [&] {
            Common::WriteErrorLog(QStringLiteral("QRZModule.QRZADIF: invalid QSO Begin date: ") + qso[Item::QSO_Begin] +
                                  QStringLiteral(", Callsign = ") + qso[Item::Call]);
        });
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QRZModule.QRZADIF"));
        // r lives outside the try block, so the log shows the fields completed before the
        // exception.
        Common::WriteErrorLog(QStringLiteral("   theADIF = ") + r.text());
        return QString();
    }
}

QString QRZCurrentADIF() {
    RecordText r;
    try {
        return buildRecord(r, QSOFromItemBoxes(), [] {
            // A begin box that is no date fails the conversion at step 3.
            Common::ReportError(13, QStringLiteral("QRZModule.QRZCurrentADIF, theState = 3"));
        });
    } catch (const std::exception& e) {
        // Gives the step reached, which tells the failing group of fields: theState = 25, for
        // instance, points to the received and eQSL dates.
        Common::ReportError(e, QStringLiteral("QRZModule.QRZCurrentADIF, theState = ") + QString::number(r.state));
        return QString();
    }
}

void WriteExportHeader() {
    try {
        ADIF::WriteExportText(DXQSLModule::ServiceExportHeader(QStringLiteral("QRZ")));
    } catch (const std::exception& e) {
        // The failure is reported and goes no further; the caller gets no answer telling of it.
        Common::ReportError(e, QStringLiteral("QRZModule.WriteExportHeader"));
    }
}

bool ExportADIFRecord(const QSORecord& qso) {
    // Declared before the try block so that a failed write can be logged together with the record
    // it concerned.
    QString adif;
    try {
        adif = QRZADIF(qso);
        // A QSO without a record gets no line, and so no mark.
        if (adif.isEmpty())
            return false;
        ADIF::WriteExportLine(adif);
        // Reached only when the write did not throw, since true lets the caller mark the QSO as
        // uploaded.
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QRZ.ExportADIFRecord, theADIF = ") + adif);
        return false;
    }
}

} // namespace QRZModule
