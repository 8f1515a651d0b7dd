/*
 * Builds the ADIF text that one eQSL upload carries, from item texts its caller has already taken
 * out of the QSO. MakeEQSL writes a free-text heading and the header fields up to EOH, then a
 * single record up to EOR. Its fields go through ADIFField, so an item without a value leaves no
 * trace in the text. ADIFField and MakeEQSL report an exception and return an empty text, and
 * nothing is kept between calls.
 */
#include "online/ADIFFields.h"

#include "adif/ExportWriters.h"
#include "adif/ImportValues.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/Utc.h"
#include "common/Versions.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSOTableDefinitions.h"
#include "online/OnlineServices.h"
#include "platform/core/OleDate.h"

namespace DXQSLModule {

// W1AW as CALL gives the tag with length 4, the callsign and a blank. A field that fails is
// reported and comes back empty, so the record being built goes on without it.
QString ADIFField(const QString& name, const QString& value) {
    try {
        return ADIF::EncodeField(name, ADIF::RemoveLeadingAngleBrackets(value));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.ADIFField"));
        return QString();
    }
}

// Nothing takes the place of a line break, so the words around it join: TNX, CR LF, 73 becomes
// TNX73.
QString StripCRLF(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c != u'\r' && c != u'\n')
            out += c;
    return out;
}

// Trimming comes first, so an exclamation mark behind blanks is still found. Only one is removed:
// !!W1AW gives !W1AW.
QString RemoveLeadingExclamation(const QString& callsign) {
    QString call = callsign.trimmed();
    if (call.startsWith(QLatin1Char('!')))
        call.remove(0, 1);
    return call;
}

QString UploadHeaderTime() {
    return CorvelModule::ReportDateFormat(UTC::CurrentTime(), QStringLiteral("hh:nn:ss")) + QStringLiteral(" UTC");
}

QString MakeEQSL(const QString& call, const QString& qsoBegin, const QString& mode, const QString& submode,
                 const QString& band, const QString& freq, const QString& rstSent, const QString& qslMessage,
                 const QString& propMode, const QString& myQTHID, const QString& satName, const QString& satMode) {
    try {
        double begin = 0;
        platform::ole::parse(qsoBegin, begin);
        const platform::ole::DateParts p = platform::ole::toParts(begin);
        // TIME_ON and QSO_DATE have fixed widths, so 7:05 on 3 April 2021 must give 0705 and
        // 20210403, not 75 and 202143.
        auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
        // The record has no SUBMODE field, so a submode that isn't blank goes out as the MODE: PSK
        // with PSK63 is sent as PSK63.
        QString sent = submode.trimmed().isEmpty() ? mode : submode;
        if (submode.trimmed().isEmpty()) {
            // Capitals serve the comparison only: psk becomes PSK31, while a mode outside these
            // three keeps its spelling, cw staying cw.
            const QString upper = mode.toUpper();
            if (upper == u"PSK")
                sent = QStringLiteral("PSK31");
            else if (upper == u"PTOR")
                sent = QStringLiteral("PAC");
            else if (upper == u"DIGVOICE")
                sent = QStringLiteral("DIGITALVOICE");
        }
        const QString nickname = Options::UseMyQTHeQSLNicknameCheck() ? myQTHID : Options::eQSLNickname().trimmed();
        const QString product = CorvelModule::GetProgramName();
        // ADIF takes a text that doesn't begin with an angle bracket as having a header, so these
        // free lines must stay ahead of the first field.
        QString text = QStringLiteral("ADIF for ") + eQSL::eQSLServiceName() + u'\r';
        text += QStringLiteral("created by ") + product + u' ' + Common::Version() + QStringLiteral(" on ") +
                UploadHeaderTime() + u'\r';
        text += ADIFField(QStringLiteral("ProgramID"), product) + u'\r';
        text += ADIFField(QStringLiteral("ADIF_VER"), QStringLiteral("1.00")) + u'\r';
        text += QStringLiteral("<EOH> \r");
        text += ADIFField(QStringLiteral("CALL"), RemoveLeadingExclamation(call));
        text += ADIFField(QStringLiteral("TIME_ON"), two(p.hour) + two(p.minute));
        text += ADIFField(QStringLiteral("QSO_DATE"), QString::number(p.year).rightJustified(4, u'0') + two(p.month) + two(p.day));
        text += ADIFField(QStringLiteral("MODE"), sent);
        text += ADIFField(QStringLiteral("BAND"), band);
        text += ADIFField(QStringLiteral("FREQ"), ADIF::ConvertToStandardDoubleString(freq).trimmed());
        text += ADIFField(QStringLiteral("RST_SENT"), rstSent);
        text += ADIFField(QStringLiteral("QSLMSG"), qslMessage);
        text += ADIFField(CorvelModule::QSOFieldName(Item::PROP_MODE), propMode);
        text += ADIFField(QStringLiteral("APP_EQSL_QTH_NICKNAME"), nickname);
        text += ADIFField(CorvelModule::QSOFieldName(Item::SAT_NAME), satName);
        text += ADIFField(CorvelModule::QSOFieldName(Item::SAT_MODE), satMode);
        text += QStringLiteral("<EOR> \r");
        return text;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.MakeEQSL"));
        return QString();
    }
}

} // namespace DXQSLModule
