// One Cabrillo "QSO:" line.
#include "adif/cabrillo/Cabrillo.h"
#include "adif/cabrillo/CabrilloState.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "logdb/qso/QSORecord.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "reference/locations/GeoNumbers.h"

#include <QLocale>

namespace Cabrillo {
namespace {

// A stored frequency in MHz; 0 when it is empty or no number.
double cabrilloFrequency(const QString& text) {
    bool ok = false;
    const double f = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok && std::isfinite(f))
        return f;
    return GeoNumbers::ReadDecimal(text).value_or(0.0);
}

// Rounding comes before the cast because the cast alone would cut: a product of 14024.9999 would
// become 14024 instead of 14025. 14.025 MHz gives the text 14025.
QString kiloHertz(double megaHertz) {
    return QString::number(static_cast<qint64>(GeoNumbers::RoundHalfEven(megaHertz * 1000.0)));
}

QString frequencyColumn(const QSORecord& qso, CabrilloTemplate layout) {
    const double f = cabrilloFrequency(qso[Item::Freq]);
    QString text;
    if (f <= 30.0)
        text = kiloHertz(f);
    else if (layout == PACCRACTemplate)
        text = f <= 54.0 ? kiloHertz(f) : kiloHertz(f - 100.0);
    else
        text = GetVHFUHFFreq(qso[Item::Band]);
    return AppendField(text, 5, true);
}

// The sent or received exchange of the RST layouts: a whole number without
// its leading zeros (or zero-padded to the digits given), else the text in
// capitals.
QString exchangeText(const QString& text, int zeroDigits) {
    // With zeroDigits 0, "007" becomes 7; with 3, "7" becomes 007. A mixed text such as "12a" is
    // no integer and comes out as 12A, whatever zeroDigits says.
    if (Common::IsInteger(text)) {
        const qint16 n = CabrilloInteger(text);
        return zeroDigits > 0 ? ZeroPadded(n, zeroDigits) : QString::number(n);
    }
    return text.toUpper();
}

// Fills the part after "EPC" to five digits, eight characters in all, which is the column width
// the EPCPSK63Template case gives it: "epc12" becomes EPC00012. Below four characters there is
// nothing to fill, and from eight on it is long enough already, so both pass through in capitals
// only.
QString epcMemberNumber(const QString& received) {
    QString text = received.toUpper();
    if (text.size() >= 4 && text.size() <= 7 && text.startsWith(QLatin1String("EPC")))
        text = QStringLiteral("EPC") + text.mid(3).rightJustified(5, QLatin1Char('0'));
    return text;
}

// A blank reference becomes six dashes, the width of the column, so that the columns after it stay
// in place. The station's own reference is put in capitals, the QSO's is written as stored.
QString iotaColumn(const QString& text, bool upper) {
    if (text.trimmed().isEmpty())
        return QStringLiteral("------");
    return AppendField(upper ? text.toUpper() : text, 6, false);
}

} // namespace

// Builds the line in two steps, the columns shared by all layouts and then those of the current
// one, and writes it only when it is complete. The contest, and with it the layout and the sent
// call, must have been set in the Cabrillo state before. Exceptions derived from std::exception do
// not leave the method: they are logged and the result is false.
bool ExportQSO(const QSORecord& qso, QTextStream& out) {
    CabrilloModuleState& s = cabrilloState();
    const CabrilloTemplate layout = s.CurrentCabrilloTemplate;
    // A reference into the shared state, not a local copy: the catch block can still log how far
    // the line had got.
    QString& line = s.CabrilloEntry;
    try {
        line.clear();
        const QString srx = qso[Item::SRX];
        const QString stx = qso[Item::STX];
        // Both serials are read for every layout. That is harmless where the exchange is no
        // number, since CabrilloInteger then gives 0 and does not throw.
        const qint16 txSerial = CabrilloInteger(stx);
        const qint16 rxSerial = CabrilloInteger(srx);
        const qint16 cqZone = CabrilloInteger(Options::myCQZone());
        double begin = 0;
        // Date and time are mandatory columns, so a QSO without them is refused here, before
        // anything is added to the line.
        if (!platform::ole::parse(qso[Item::QSO_Begin], begin))
            throw platform::Error(13, QStringLiteral("the QSO has no start date and time"));
        const platform::ole::DateParts when = platform::ole::toParts(begin);
        // Kept as a text of its own because the BARTG and ANARTS layouts repeat it inside the
        // exchange. Hour 9 and minute 7 give 0907.
        const QString time = ZeroPadded(when.hour, 2) + ZeroPadded(when.minute, 2);

        line = QStringLiteral("QSO: ") + frequencyColumn(qso, layout);
        line += QLatin1Char(' ') + AppendField(CabrilloMode(qso[Item::Mode]), 2, true);
        line += QLatin1Char(' ') + ZeroPadded(when.year, 4) + QLatin1Char('-') + ZeroPadded(when.month, 2) +
                QLatin1Char('-') + ZeroPadded(when.day, 2);
        line += QLatin1Char(' ') + time + QLatin1Char(' ');

        // These helpers fix value and alignment and leave the width to the layout: a call takes 10
        // columns in some and 13 in others. upperCall serves the two grid layouts, VHF and ARRL
        // Digi; the others write the call as stored.
        const auto sent = [&s](int width) { return AppendField(s.CabrilloCallsign, static_cast<qint16>(width), false); };
        const auto call = [&qso](int width) { return AppendField(qso[Item::Call], static_cast<qint16>(width), false); };
        const auto upperCall = [&qso](int width) {
            return AppendField(qso[Item::Call].toUpper(), static_cast<qint16>(width), false);
        };
        const QString rsts = AppendField(qso[Item::RST_Sent], 3, false);
        const QString rstr = AppendField(qso[Item::RST_Rcvd], 3, false);
        const auto txex = [](int width, bool right) {
            return AppendField(Options::TxExchange().toUpper(), static_cast<qint16>(width), right);
        };
        const auto txnr = [txSerial](int digits) { return ZeroPadded(txSerial, digits); };
        const auto rxnr = [rxSerial](int digits) { return ZeroPadded(rxSerial, digits); };
        const QString zone = ZeroPadded(cqZone, 2);
        const QString myGrid = Options::MyGrid().toUpper();
        const QString grid = qso[Item::GRIDSQUARE].toUpper();
        // Puts exactly one space between parts, so each part must come already padded to its
        // width. An empty part would still leave its space.
        const auto columns = [](std::initializer_list<QString> parts) {
            QStringList list;
            for (const QString& part : parts)
                list << part;
            return list.join(QLatin1Char(' '));
        };

        // A layout without a case keeps only the shared columns, and that line is written too.
        switch (layout) {
        case SweepstakesTemplate:
            line += columns({sent(10), txnr(4), txex(8, false), call(10),
                             FormatSweepstakesRXExchange(srx, qso[Item::ARRL_SECT])});
            break;
        case VHFTemplate:
            line += sent(13) + QStringLiteral("     ") + AppendField(myGrid, 6, false) + QLatin1Char(' ') +
                    upperCall(13) + QStringLiteral("     ") + AppendField(grid, 6, false);
            break;
        case RSTExchangeTemplate:
            line += columns({sent(13), rsts, AppendField(exchangeText(stx, 0), 6, true), call(13), rstr,
                             AppendField(exchangeText(srx, 0), 6, true)});
            break;
        case WAEDCTemplate:
            line += columns({sent(13), rsts, txnr(6), call(13), rstr, rxnr(6)});
            break;
        case NAQPSprintTemplate: {
            // As wide as txnr(4) and rxnr(4), so the names and states stay in their columns when
            // the serials are left out.
            const QString blank = QStringLiteral("    ");
            line += columns({sent(10), s.OmitSerialNumbers ? blank : txnr(4),
                             AppendField(Options::myFirstName().toUpper(), 10, false),
                             AppendField(Options::MyState().toUpper(), 3, false), call(10),
                             s.OmitSerialNumbers ? blank : rxnr(4), AppendField(qso[Item::Name], 10, false),
                             AppendField(qso[Item::State], 3, false)});
            break;
        }
        case RSGBIOTATemplate:
            line += columns({sent(13), rsts, txnr(4), iotaColumn(Options::myIOTA(), true), call(13), rstr, rxnr(4),
                             iotaColumn(qso[Item::IOTA], false)});
            break;
        case BARTGTemplate:
            // The time stands between the serial and the call as part of the sent exchange. The
            // QSO's comment field fills the last four columns.
            line += columns({sent(10), rsts, txnr(4), time, call(10), rstr, rxnr(4),
                             AppendField(qso[Item::Comment], 4, false)}) +
                    QLatin1Char(' ');
            break;
        case StateQSOPartyTemplate:
            line += columns({sent(13), rsts, txnr(4), txex(8, false), call(13), rstr,
                             FormatStateQSOPartyRXExchange(srx)});
            break;
        case ANARTSTemplate:
            line += columns({sent(13), rsts, zone, time, call(13), rstr, FormatAnartsRXExchange(srx)});
            break;
        case VOLTATemplate:
            line += columns({sent(13), rsts, txnr(5), zone, call(13), rstr, FormatVoltaRXExchange(srx)});
            break;
        case UKSMGTemplate:
            line += columns({sent(13), rsts, txex(10, true), call(13), rstr, AppendField(srx.toUpper(), 10, false)}) +
                    QLatin1Char(' ');
            break;
        case CQWorldWideRTTYTemplate:
            line += columns({sent(13), rsts, txex(6, false), call(13), rstr, FormatCQWWRTTYRXExchange(srx)});
            break;
        case EPCPSK63Template:
            line += columns({sent(13), rsts, txex(8, true), call(13), rstr,
                             AppendField(epcMemberNumber(srx), 8, false)}) +
                    QLatin1Char(' ');
            break;
        case EPCWorldWideDXTemplate:
            line += columns({sent(13), rsts, AppendNumericField(stx, 4), call(13), rstr,
                             AppendNumericField(srx.toUpper(), 4)}) +
                    QLatin1Char(' ');
            break;
        case FloridaQSOPartyTemplate:
            line += columns({sent(13), rsts, txex(6, false), call(13), rstr, FormatStateQSOPartyRXExchange(srx)});
            break;
        case PACCRACTemplate:
            // Alignment is the reverse of RSTExchangeTemplate: reports to the right, exchanges to
            // the left. That is why rsts and rstr are not used here.
            line += columns({sent(13), AppendField(qso[Item::RST_Sent], 3, true),
                             AppendField(exchangeText(stx, 0), 6, false), call(13),
                             AppendField(qso[Item::RST_Rcvd], 3, true), AppendField(exchangeText(srx, 0), 6, false)});
            break;
        case UKDXRTTYTemplate:
        case UKDXBPSK63Template: {
            // The two layouts differ only in the zero-padding: serial 7 is 007 for
            // UKDXRTTYTemplate and 0007 for the other.
            const int digits = layout == UKDXRTTYTemplate ? 3 : 4;
            line += columns({sent(13), rsts, AppendField(exchangeText(stx, digits), 6, false), call(13), rstr,
                             AppendField(exchangeText(srx, digits), 6, false)});
            break;
        }
        case CaliforniaQSOPartyTemplate: {
            // This serial is padded with spaces, not zeros: 7 takes three spaces before it. One of
            // five characters, such as 12345, would push the following columns to the right, so
            // the QSO is refused through the catch block instead.
            const QString serial = QString::number(txSerial);
            if (serial.size() > 4)
                throw platform::Error(6, QStringLiteral("the TX serial number ") + serial +
                                             QStringLiteral(" does not fit its column"));
            line += columns({sent(10), serial.rightJustified(4, QLatin1Char(' ')), txex(4, false), call(10),
                             FormatStateQSOPartyRXExchange(srx)});
            break;
        }
        case TMCRTTYTemplate:
            // Only the first four characters of each grid are used, in a field of six: a
            // six-character grid loses its last two.
            line += columns({sent(13), rsts, AppendField(myGrid.left(4), 6, false), call(13), rstr,
                             AppendField(grid.left(4), 6, false)});
            break;
        case ARRLDigiTemplate:
            line += sent(13) + QLatin1Char(' ') + AppendField(myGrid, 4, false) + QStringLiteral("   ") + upperCall(13) +
                    QLatin1Char(' ') + AppendField(grid, 4, false);
            break;
        default:
            break;
        }
        return WriteCabrilloLine(out, line);
    } catch (const std::exception& e) {
        // The layout number and the partial line together show which column failed: a line that
        // ends after the time, for example, points to the layout's own columns.
        Common::ReportError(e, QStringLiteral("Cabrillo.ExportQSO, CurrentCabrilloTemplate = ") +
                                   QString::number(layout));
        Common::WriteErrorLog(QStringLiteral("   CabrilloEntry = ") + line);
        return false;
    }
}

} // namespace Cabrillo
