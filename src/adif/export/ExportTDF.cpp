/*
 * Turns one QSO into a line of tab-separated cells or into the ADIF record for online DXCC
 * submission, and writes it to the export file, which must already be open. TDFHeaderLine and
 * TDFLine build the same 73 cells in the same order, so a column added, moved or removed in one
 * has to change in the other. Both read exportSettings(), which has to be filled for the export
 * beforehand. The functions that build text let exceptions through; the Export functions around
 * them catch and report these and return false.
 */
#include "adif/export/ExportRecords.h"

#include "adif/import/ImportValues.h"
#include "adif/ModeMap.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "reference/entities/EntityDatabase.h"

#include <cmath>

namespace ADIF {

namespace {

QString nameOf(int item) { return CorvelModule::QSOFieldName(item); }

// The myQTH items of columns 28-43, by their index in QTHs.
constexpr int kMyQTHColumns[] = {11, 1, 2, 3, 12, 4, 6, 7, 5, 10, 8, 9, 13, 14, 22, 15};

// Names the column of user-defined item k, 0 to 7. A blank caption gives UDF_0 to UDF_7, a caption
// flagged in userItemADIF stands as it is, and any other, such as Rig, becomes UDF_Rig.
QString userItemColumnName(int k) {
    const ExportSettings& s = exportSettings();
    const QString caption = s.userItemCaption[static_cast<size_t>(k)];
    if (caption.trimmed().isEmpty())
        return QStringLiteral("UDF_") + QString::number(k);
    return s.userItemADIF[static_cast<size_t>(k)] ? caption : QStringLiteral("UDF_") + caption;
}

// Hours and minutes only: "0905" for 09:05:07.
QString qsoTime(const QString& begin) { return ADIFTimeText(begin).left(4); }

// Puts dashes into the eight digits from ADIFDateText, so 20240305 becomes 2024-03-05. The empty
// check keeps a missing date from coming out as two bare dashes.
QString qsoDate(const QString& begin) {
    const QString d = ADIFDateText(begin);
    return d.isEmpty() ? QString() : d.left(4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.mid(6, 2);
}

} // namespace

// The tab goes ahead of the text, so each cell added brings its own separator and the line needs
// none at its end. The replacements keep tabs and line breaks inside the text from starting a new
// cell or line.
QString TDFField(const QString& text) {
    QString out(text);
    out.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char('|')).replace(
        QLatin1Char('\n'), QLatin1Char('^'));
    return QLatin1Char('\t') + out;
}

// With a point as separator, 14.0740 gives "14.074", 0.136 gives ".136" and 7 gives "7.".
QString TDFFrequency(const QString& text) {
    const double v = NumberValue(text.trimmed());
    if (v == 0)
        return {};
    // Rounded to at most three decimals, none trailing; the locale's
    // separator always written; no digit before it below 1.
    QString t = QString::number(std::fabs(v), 'f', 3);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    // The separator is swapped in last because the test for a leading "0." above looks for a
    // point.
    const QString separator = LocaleInfo::GetLocaleDecimalSeparator();
    if (!separator.isEmpty())
        t.replace(QLatin1Char('.'), separator);
    return v < 0 ? QLatin1Char('-') + t : t;
}

QString TDFHeaderLine() {
    QString line = nameOf(Item::Call);
    auto add = [&line](const QString& name) { line += TDFField(name); };
    add(nameOf(Item::QSO_Begin) + QStringLiteral("_Date"));
    add(nameOf(Item::QSO_Begin) + QStringLiteral("_Time"));
    add(nameOf(Item::Freq));
    add(nameOf(Item::Band));
    add(nameOf(Item::Mode));
    add(QStringLiteral("SubMode"));
    for (int item : {Item::RST_Sent, Item::RST_Rcvd, Item::QSL_Via, Item::QSLMsg, Item::Comment, Item::FREQ_RX,
                     Item::BAND_RX, Item::PROP_MODE, Item::SAT_NAME, Item::SAT_MODE})
        add(nameOf(item));
    add(QStringLiteral("DXCC_Entity"));
    add(nameOf(Item::Name));
    add(QStringLiteral("TX_PWR"));
    for (int item : {Item::QTH, Item::CONTEST_ID, Item::STATION_CALLSIGN, Item::QSL_Sent, Item::QSL_Rcvd, Item::SRX,
                     Item::STX})
        add(nameOf(item));
    // TDFLine walks the same index array, which keeps these 16 names above their values.
    for (int q : kMyQTHColumns)
        add(QStringLiteral("QTH_") + CorvelModule::QTHTableDefinitions()[static_cast<size_t>(q)].FieldName);
    add(QStringLiteral("DXCC"));
    for (int item : {Item::State, Item::CNTY, Item::Operator, Item::OWNER_CALLSIGN})
        add(nameOf(item));
    for (int k = 0; k < 8; ++k)
        add(userItemColumnName(k));
    for (int item : {Item::APP_Varnoke_LotW_QSL_SENT, Item::APP_Varnoke_LotW_QSL_RCVD, Item::APP_Varnoke_EQSL_QSL_SENT,
                     Item::APP_Varnoke_EQSL_QSL_RCVD, Item::APP_Varnoke_EQSL_MEMBER, Item::GRIDSQUARE,
                     Item::APP_Varnoke_Grid2, Item::APP_Varnoke_Grid3, Item::APP_Varnoke_Grid4, Item::EMAIL,
                     Item::APP_Varnoke_LotW_MEMBER, Item::APP_Varnoke_ClubLog, Item::APP_Varnoke_ClubLog_QSL_Rcvd,
                     Item::QRZcom_QSO_Upload_Status})
        add(nameOf(item));
    // TDFLine fills this column from APP_Varnoke_QRZcom_QSL_Rcvd; the heading is a literal and not
    // that item's field name.
    add(QStringLiteral("QRZcom_QSO_Download_Status"));
    add(nameOf(Item::APP_Varnoke_QRZcom_LogID));
    add(nameOf(Item::ADDRESS));
    return line;
}

QString TDFLine(const QSORecord& qso) {
    const ExportSettings& s = exportSettings();
    // The callsign is the first cell, so it is placed without TDFField and its leading tab.
    QString line = qso[Item::Call].toUpper().trimmed();
    line.reserve(512);
    auto add = [&line](const QString& value) { line += TDFField(value); };
    add(qsoDate(qso[Item::QSO_Begin]));
    add(qsoTime(qso[Item::QSO_Begin]));
    // Joined straight to the time cell, without a tab: "0905" becomes "0905Z".
    line += QLatin1Char('Z');
    add(TDFFrequency(qso[Item::Freq]));
    add(qso[Item::Band]);
    QString mode = qso[Item::Mode];
    // The rename has to come before the split, so that SplitModeSubmode is given the long name.
    if (mode.toUpper() == QLatin1String("DIGVOICE"))
        mode = QStringLiteral("DIGITALVOICE");
    const ModeSubmodePair pair = SplitModeSubmode(mode, qso[Item::APP_Varnoke_SUBMODE]);
    add(pair.Mode);
    add(pair.Submode);
    add(qso[Item::RST_Sent]);
    add(qso[Item::RST_Rcvd]);
    add(qso[Item::QSL_Via]);
    add(qso[Item::QSLMsg]);
    // The export's notes follow the QSO's comment after a blank, or stand alone when there is no
    // comment.
    add(qso[Item::Comment].isEmpty() ? s.qsoNotes : qso[Item::Comment] + QLatin1Char(' ') + s.qsoNotes);
    add(TDFFrequency(qso[Item::FREQ_RX]));
    for (int item : {Item::BAND_RX, Item::PROP_MODE, Item::SAT_NAME, Item::SAT_MODE})
        add(qso[item]);
    const QString dxccId = qso[Item::DXCCID].trimmed();
    // EntityNumber gives 0 for an empty or unusable id, which yields "[none]" here and "0" in the
    // DXCC column further down.
    const qint16 entity = EntityNumber(dxccId);
    if (entity == 0) {
        add(QStringLiteral("[none]"));
    } else {
        // Fetched again without const because this function adds to the settings: each entity name
        // is looked up once and then reused for later QSOs of the same entity.
        QHash<qint16, QString>& names = exportSettings().entityNames;
        auto known = names.find(entity);
        if (known == names.end())
            known = names.insert(entity, CorvelModule::GetDXCCEntity(QString::number(entity)));
        add(*known);
    }
    add(qso[Item::Name]);
    // A power that reads as zero leaves the cell empty; any other is written as stored, not
    // reformatted.
    add(NumberValue(qso[Item::TX_Power]) != 0 ? qso[Item::TX_Power] : QString());
    for (int item : {Item::QTH, Item::CONTEST_ID, Item::STATION_CALLSIGN, Item::QSL_Sent, Item::QSL_Rcvd, Item::SRX,
                     Item::STX})
        add(qso[item]);
    // Null when the id is empty or unknown, or when no myQTHs were loaded. The loop then still
    // adds 16 empty cells, without which all later columns would shift left.
    const auto* qth = s.myQTHs.find(qso[Item::MYQTHID]);
    for (int q : kMyQTHColumns)
        add(qth ? (*qth)[static_cast<size_t>(q)] : QString());
    add(QString::number(entity));
    add(ADIFStateCode(entity, qso[Item::State]));
    for (int item : {Item::CNTY, Item::Operator, Item::OWNER_CALLSIGN})
        add(qso[item]);
    // Relies on the eight user-defined items having consecutive numbers from FirstUserDefined.
    for (int k = 0; k < 8; ++k)
        add(qso[Item::FirstUserDefined + k]);
    for (int item : {Item::APP_Varnoke_LotW_QSL_SENT, Item::APP_Varnoke_LotW_QSL_RCVD, Item::APP_Varnoke_EQSL_QSL_SENT,
                     Item::APP_Varnoke_EQSL_QSL_RCVD, Item::APP_Varnoke_EQSL_MEMBER, Item::GRIDSQUARE,
                     Item::APP_Varnoke_Grid2, Item::APP_Varnoke_Grid3, Item::APP_Varnoke_Grid4, Item::EMAIL,
                     Item::APP_Varnoke_LotW_MEMBER, Item::APP_Varnoke_ClubLog, Item::APP_Varnoke_ClubLog_QSL_Rcvd,
                     Item::QRZcom_QSO_Upload_Status, Item::APP_Varnoke_QRZcom_QSL_Rcvd, Item::APP_Varnoke_QRZcom_LogID,
                     Item::ADDRESS})
        add(qso[item]);
    return line;
}

bool ExportTDFHeader(bool lineEndBefore) {
    QString line;
    try {
        line = TDFHeaderLine();
        WriteExportText(lineEndBefore ? QStringLiteral("\r\n") + line : line);
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.ExportTDFHeader, theTDF = ") + line);
        return false;
    }
}

bool ExportTDF(const QSORecord& qso, bool lineEndBefore) {
    // Declared outside the try so that the report can show the line. It is still empty when
    // TDFLine itself failed, and filled when the write did.
    QString line;
    try {
        line = TDFLine(qso);
        WriteExportText(lineEndBefore ? QStringLiteral("\r\n") + line : line);
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.ExportTDF, theTDF = ") + line);
        return false;
    }
}

QString OnlineDXCCRecord(const QSORecord& qso) {
    // This buffer is shared by the record builders, so it is cleared first; the text of an earlier
    // record is lost here. AppendField then adds to it and skips empty values.
    QString& text = ExportRecordText();
    text.clear();
    AppendField(nameOf(Item::Call), qso[Item::Call]);
    const qint16 entity = EntityNumber(qso[Item::DXCCID]);
    // Always present in the record, as "0" when the QSO has no usable entity.
    AppendField(QStringLiteral("DXCC"), QString::number(entity));
    const double freq = NumberValue(qso[Item::Freq]);
    if (freq != 0)
        AppendField(nameOf(Item::Freq), StandardFrequencyText(freq));
    AppendField(nameOf(Item::Band), qso[Item::Band]);
    AppendField(nameOf(Item::Mode), qso[Item::Mode]);
    AppendField(QStringLiteral("QSO_DATE"), ADIFDateText(qso[Item::QSO_Begin]));
    AppendField(QStringLiteral("TIME_OFF"), ADIFTimeText(qso[Item::QSO_End]));
    AppendField(QStringLiteral("TIME_ON"), ADIFTimeText(qso[Item::QSO_Begin]));
    // Trimmed once, as both the state field and the county's state prefix are made from it.
    const QString state = qso[Item::State].trimmed();
    AppendField(nameOf(Item::State), ADIFStateCode(entity, state));
    AppendField(nameOf(Item::CNTY), USCountyForm(entity, state, qso[Item::CNTY].trimmed()));
    for (int item : {Item::CONT, Item::GRIDSQUARE, Item::PROP_MODE, Item::SAT_NAME, Item::SAT_MODE,
                     Item::STATION_CALLSIGN})
        AppendField(nameOf(item), qso[item]);
    text += QStringLiteral("<EOR>");
    return text;
}

bool OnlineDXCCExport(const QSORecord& qso) {
    try {
        // The record is complete before the write starts, so a failure while building it leaves
        // the file untouched.
        WriteExportLine(OnlineDXCCRecord(qso));
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.OnlineDXCCExport"));
        return false;
    }
}

} // namespace ADIF
