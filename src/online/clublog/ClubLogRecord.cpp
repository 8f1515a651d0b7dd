// The Club Log upload and delete records and the Club Log export file.
#include "online/clublog/ClubLogRecord.h"

#include "adif/export/ExportServices.h"
#include "adif/export/ExportWriters.h"
#include "adif/import/ImportValues.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/Utc.h"
#include "common/Versions.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/ADIFFields.h"
#include "platform/core/OleDate.h"

namespace ClubLogModule {

namespace {

using DXQSLModule::ADIFField;

// Pads to two digits, so 7 becomes "07"; ADIF dates and times have fixed widths.
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Writes 5 March 2021 as "20210305"; the year is padded to four digits.
QString adifDate(const platform::ole::DateParts& p) {
    return QString::number(p.year).rightJustified(4, u'0') + two(p.month) + two(p.day);
}

// Writes 09:05:07 as "0905", or "090507" with the seconds option on. Upload and delete records
// both use it, so the same option setting gives a QSO the same time text in both.
QString timeOn(const platform::ole::DateParts& p) {
    QString t = two(p.hour) + two(p.minute);
    if (Options::ClubLogIncludeSecondsCheck())
        t += two(p.second);
    return t;
}

// A date item as "YYYYMMDD"; "" when empty, not a date, or the unset date.
QString optionalDate(const QString& text) {
    double d = 0;
    // The empty test comes first, so a blank item is never parsed. Dates at or past kNoDate stand
    // for "not set" and must not be exported as real days.
    if (text.trimmed().isEmpty() || !platform::ole::parse(text.trimmed(), d) || d >= platform::ole::kNoDate)
        return QString();
    return adifDate(platform::ole::toParts(d));
}

// Expects letters already turned into ADIF's: the log's own "S", "E", "B" and "M" would not count
// here.
bool confirmed(const QString& letter) { return letter == u"Y" || letter == u"V"; }

// Gives either two grids or four, joined by commas. A third grid without a fourth is left out:
// FN20, FN21 and FN30 give "FN20,FN21". Without both of the first two, the result is empty.
QString vuccGrids(const QSORecord& qso) {
    const QString g1 = qso[Item::GRIDSQUARE].trimmed(), g2 = qso[Item::APP_Varnoke_Grid2].trimmed();
    const QString g3 = qso[Item::APP_Varnoke_Grid3].trimmed(), g4 = qso[Item::APP_Varnoke_Grid4].trimmed();
    if (g1.isEmpty() || g2.isEmpty())
        return QString();
    if (!g3.isEmpty() && !g4.isEmpty())
        return g1 + u',' + g2 + u',' + g3 + u',' + g4;
    return g1 + u',' + g2;
}

} // namespace

// Builds the credit list from the card letter, then LotW, then the awards. A card letter "B" with
// a verified IOTA gives "DXCC:CARD, DXCC_BAND:CARD,IOTA". Letters not listed here add no DXCC
// credit.
QString CreditGranted(const QSORecord& qso) {
    const QString card = qso[Item::QSL_Rcvd];
    QString list;
    if (card == u"V")
        list = QStringLiteral("DXCC:CARD, DXCC_BAND:CARD, DXCC_MODE:CARD");
    else if (card == u"B")
        list = QStringLiteral("DXCC:CARD, DXCC_BAND:CARD");
    else if (card == u"M")
        list = QStringLiteral("DXCC:CARD, DXCC_MODE:CARD");
    else if (card == u"E")
        list = QStringLiteral("DXCC:CARD");
    // LotW's credits replace the card's partial ones rather than joining them: card "E" with LotW
    // "V" leaves only the three LOTW entries. A card "V" already covers all three and is kept.
    if (card != u"V" && qso[Item::APP_Varnoke_LotW_QSL_RCVD] == u"V")
        list = QStringLiteral("DXCC:LOTW, DXCC_BAND:LOTW, DXCC_MODE:LOTW");
    static const std::pair<int, const char*> awards[] = {{Item::WAZVerified, "CQWAZ_MIXED"},
                                                         {Item::IOTAVerified, "IOTA"},
                                                         {Item::VUCCVerified, "VUCC_BAND"},
                                                         {Item::WASVerified, "WAS"},
                                                         {Item::WPXVerified, "CQWPX"}};
    for (const auto& [item, word] : awards) {
        if (qso[item] != u"V")
            continue;
        // The comma goes in only after earlier text, so a list made of awards alone does not begin
        // with one.
        if (!list.isEmpty())
            list += u',';
        list += QLatin1String(word);
    }
    return list;
}

// Builds one upload record, or returns an empty string when the begin date cannot be parsed or an
// exception is caught. The source decides how failures are reported and how the letter "X" is
// exported.
QString ClubLogADIF(const QSORecord& qso, RecordSource source) {
    const bool boxes = source == RecordSource::ItemBoxes;
    // Declared outside the try so that the handler can log the fields built before the exception.
    QString adif;
    try {
        adif += ADIFField(QStringLiteral("CALL"), DXQSLModule::RemoveLeadingExclamation(qso[Item::Call]));
        adif += ADIFField(QStringLiteral("DXCC"), qso[Item::DXCCID]);
        double begin = 0;
        if (!platform::ole::parse(qso[Item::QSO_Begin].trimmed(), begin)) {
            if (boxes) {
                // The item boxes are not checked: a begin that is no date is
                // an error of the record's building.
                Common::ReportError(13, QStringLiteral("ClubLogModule.ClubLogCurrentADIF, State = 2"));
                return QString();
            }
            Common::WriteErrorLog(QStringLiteral("ClubLogModule.ClubLogADIF: invalid QSO Begin date: ") + qso[Item::QSO_Begin] +
                                  QStringLiteral(", Callsign = ") + qso[Item::Call]);
            return QString();
        }
        const platform::ole::DateParts p = platform::ole::toParts(begin);
        adif += ADIFField(QStringLiteral("TIME_ON"), timeOn(p));
        adif += ADIFField(QStringLiteral("QSO_DATE"), adifDate(p));
        const QString mode = qso[Item::Mode];
        // The log's DIGVOICE, in any case, is exported as DIGITALVOICE; other modes pass
        // unchanged.
        adif += ADIFField(QStringLiteral("MODE"),
                          mode.toUpper() == u"DIGVOICE" ? QStringLiteral("DIGITALVOICE") : mode);
        adif += ADIFField(QStringLiteral("BAND"), qso[Item::Band]);
        adif += ADIFField(QStringLiteral("FREQ"), ADIF::ConvertToStandardDoubleString(qso[Item::Freq]).trimmed());
        adif += ADIFField(QStringLiteral("PROP_MODE"), qso[Item::PROP_MODE]);
        adif += ADIFField(QStringLiteral("SAT_NAME"), qso[Item::SAT_NAME]);
        adif += ADIFField(QStringLiteral("RST_SENT"), qso[Item::RST_Sent]);
        adif += ADIFField(QStringLiteral("RST_RCVD"), qso[Item::RST_Rcvd]);
        adif += ADIFField(QStringLiteral("CQZ"), qso[Item::CQZ]);
        adif += ADIFField(QStringLiteral("IOTA"), qso[Item::IOTA]);
        adif += ADIFField(QStringLiteral("GRIDSQUARE"), qso[Item::GRIDSQUARE]);
        adif += ADIFField(QStringLiteral("VUCC_GRIDS"), vuccGrids(qso));

        // The log's confirmation letters as ADIF's.
        const QString cardItem = qso[Item::QSL_Rcvd];
        const QString lotwItem = qso[Item::APP_Varnoke_LotW_QSL_RCVD];
        const QString eqslItem = qso[Item::APP_Varnoke_EQSL_QSL_RCVD];
        // "S" becomes "Y", and the partial credits "E", "B" and "M" become "V". "X" becomes "N",
        // except that a logged QSO with a LotW letter of "Y", "S" or "V" gets an empty card value,
        // so no "N" stands beside that confirmation. Other letters pass through.
        QString card = cardItem;
        if (cardItem == u"S")
            card = QStringLiteral("Y");
        else if (cardItem == u"E" || cardItem == u"B" || cardItem == u"M")
            card = QStringLiteral("V");
        else if (cardItem == u"X" && boxes)
            card = QStringLiteral("N");
        else if (cardItem == u"X")
            card = (lotwItem == u"Y" || lotwItem == u"S" || lotwItem == u"V") ? QString() : QStringLiteral("N");
        QString lotw = lotwItem;
        // Must follow the card mapping, since confirmed() looks at the translated letter. For a
        // logged QSO with card "E" and LotW "X", the card is "V" by now and LotW is left empty;
        // from the item boxes the same letters give "N".
        if (lotwItem == u"S")
            lotw = QStringLiteral("Y");
        else if (lotwItem == u"X")
            lotw = confirmed(card) && !boxes ? QString() : QStringLiteral("N");
        QString eqsl = eqslItem;
        // Follows the LotW rule and looks at the card alone: a LotW confirmation does not stop an
        // eQSL "X" from becoming "N".
        if (eqslItem == u"X")
            eqsl = confirmed(card) && !boxes ? QString() : QStringLiteral("N");
        adif += ADIFField(QStringLiteral("QSL_RCVD"), card);
        adif += ADIFField(QStringLiteral("LOTW_QSL_RCVD"), lotw);
        adif += ADIFField(QStringLiteral("EQSL_QSL_RCVD"), eqsl);
        // Takes the log's own eQSL letter, not the translated one above.
        adif += ADIFField(QStringLiteral("EQSL_AG"), eQSL::GetEQSLAGValue(qso[Item::APP_Varnoke_EQSL_MEMBER], eqslItem));

        adif += ADIFField(QStringLiteral("STATION_CALLSIGN"), qso[Item::STATION_CALLSIGN]);
        adif += ADIFField(QStringLiteral("QSLSDATE"), optionalDate(qso[Item::QSLSDATE]));
        adif += ADIFField(QStringLiteral("QSLRDATE"), optionalDate(qso[Item::QSLRDATE]));
        adif += ADIFField(QStringLiteral("OPERATOR"), qso[Item::Operator]);
        adif += ADIFField(QStringLiteral("BAND_RX"), qso[Item::BAND_RX]);
        adif += ADIFField(QStringLiteral("QSL_SENT"), qso[Item::QSL_Sent]);
        adif += ADIFField(QStringLiteral("NOTES"), qso[Item::Comment]);
        adif += ADIFField(QStringLiteral("CREDIT_GRANTED"), CreditGranted(qso));
        // The end tag is followed by a blank and a bare CR; the delete record closes the same way.
        adif += QStringLiteral("<EOR> \r");
        return adif;
    } catch (const std::exception& e) {
        if (boxes) {
            Common::ReportError(e, QStringLiteral("ClubLogModule.ClubLogCurrentADIF"));
            return QString();
        }
        Common::ReportError(e, QStringLiteral("ClubLogModule.ClubLogADIF"));
        Common::WriteErrorLog(QStringLiteral("   theADIF = ") + adif);
        return QString();
    }
}

// Builds the record that names a QSO to delete: the call, start, mode and band, with the Club Log
// callsign as QSLCALL. It returns an empty string only when an exception is caught.
QString ClubLogDeleteADIF(const QSORecord& qso, const QString& clubLogCallsign) {
    try {
        double begin = 0;
        QString time, date;
        // A begin that is no date leaves time and date empty but still yields a record, whereas
        // ClubLogADIF gives up at this point.
        if (platform::ole::parse(qso[Item::QSO_Begin].trimmed(), begin)) {
            const platform::ole::DateParts p = platform::ole::toParts(begin);
            time = timeOn(p);
            date = adifDate(p);
        }
        return ADIFField(QStringLiteral("CALL"), qso[Item::Call]) + ADIFField(QStringLiteral("TIME_ON"), time) +
               ADIFField(QStringLiteral("QSO_DATE"), date) + ADIFField(QStringLiteral("MODE"), qso[Item::Mode]) +
               ADIFField(QStringLiteral("BAND"), qso[Item::Band]) + ADIFField(QStringLiteral("QSLCALL"), clubLogCallsign) +
               QStringLiteral("<EOR> \r");
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ClubLogModule.ClubLogDeleteADIF"));
        return QString();
    }
}

QString ExportHeader() { return DXQSLModule::ServiceExportHeader(QStringLiteral("Club Log")); }

void WriteExportHeader() {
    try {
        ADIF::WriteExportText(ExportHeader());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ClubLogModule.WriteExportHeader"));
    }
}

void ExportADIFRecord(const QSORecord& qso) {
    // Built before the try so the handler can quote the text; ClubLogADIF reports its own standard
    // exceptions, leaving the handler below to deal with writing.
    const QString adif = ClubLogADIF(qso);
    try {
        ADIF::WriteExportLine(adif);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ClubLogModule.ExportADIFRecord, theADIF = ") + adif);
    }
}

} // namespace ClubLogModule
