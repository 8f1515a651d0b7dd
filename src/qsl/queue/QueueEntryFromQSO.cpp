#include "qsl/queue/QueueEntryFromQSO.h"

#include "common/LocaleInfo.h"
#include "logdb/Items.h"
#include "platform/core/OleDate.h"
#include "qsl/queue/QSLQueueAdd.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/queue/QSLTextHelpers.h"

#include <cmath>

namespace DXQSLModule {

namespace {

// A number item's text as the recordset gives it ("14.025"); 0 when it is none.
double numberOf(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0;
}

// A Long item's text without the "-1" that stands for no value.
QString longItem(const QString& text) { return text == QLatin1String("-1") ? QString() : text; }

// The frequency field's text: the frequency rounded to the decimals, in the
// queue's form cut to the field's width; empty unless above 0.
QString queueFrequency(const QString& item, int decimals) {
    double value = numberOf(item);
    if (value > 0 && decimals < 6) {
        const double scale = std::pow(10.0, decimals);
        value = std::round(value * scale) / scale;
    }
    return value > 0 ? QueueFrequencyText(value).left(QSLQueueField(QueueField::FREQ).FieldSize) : QString();
}

} // namespace

QueueEntry QueueEntryFromQSO(const QSORecord& qso, QueuePass& pass, int frequencyDecimals) {
    namespace Q = QueueField;
    QueueEntry e;
    auto set = [&e](int field, const QString& value) { e[static_cast<size_t>(field)] = value; };
    set(Q::DXCC, qso[Item::DXCCPrefix]);
    set(Q::QSO_BEGIN, qso[Item::QSO_Begin]);
    set(Q::RST_SENT, qso[Item::RST_Sent]);
    set(Q::RST_RCVD, qso[Item::RST_Rcvd]);
    set(Q::MODE, qso[Item::Mode]);
    set(Q::FREQ, queueFrequency(qso[Item::Freq], frequencyDecimals));
    set(Q::BAND, qso[Item::Band]);
    set(Q::OPERATOR, qso[Item::Operator]);
    set(Q::QSL_DATE, platform::ole::kNoDateText);
    set(Q::ENABLED, QStringLiteral("Y"));
    set(Q::BAND_RX, qso[Item::BAND_RX]);
    set(Q::FREQ_RX, queueFrequency(qso[Item::FREQ_RX], frequencyDecimals));
    set(Q::PROP_MODE, qso[Item::PROP_MODE]);
    set(Q::SAT_NAME, qso[Item::SAT_NAME]);
    set(Q::SAT_MODE, qso[Item::SAT_MODE]);
    set(Q::DXCCID, QString::number(LeadingNumber(qso[Item::DXCCID])));
    set(Q::NAME, qso[Item::Name]);
    // The power in the locale's form, as the item box shows it; none for a
    // QSO without a power (not the "0" of a missing number).
    set(Q::TX_POWER, numberOf(qso[Item::TX_Power]) > 0
                         ? QSLPower(LocaleInfo::ConvertLocaleNumericString(qso[Item::TX_Power]))
                         : QString());
    set(Q::QTH, qso[Item::QTH].left(QSLQueueField(Q::QTH).FieldSize));
    set(Q::CONTEST_ID, qso[Item::CONTEST_ID]);
    set(Q::ORIG_QSL_SENT, qso[Item::QSL_Sent]);
    set(Q::SRX, qso[Item::SRX]);
    set(Q::STX, qso[Item::STX]);
    set(Q::OWNER_CALLSIGN, qso[Item::OWNER_CALLSIGN]);
    set(Q::STATION_CALLSIGN, qso[Item::STATION_CALLSIGN]);
    set(Q::STX_STRING, qso[Item::STX_STRING]);
    set(Q::SRX_STRING, qso[Item::SRX_STRING]);
    // A QSO without solar figures leaves them empty (not the "-1" of a missing Long).
    set(Q::SFI, longItem(qso[Item::SFI]));
    set(Q::A_INDEX, longItem(qso[Item::A_INDEX]));
    set(Q::K_INDEX, longItem(qso[Item::K_INDEX]));
    set(Q::METEOR_SHOWER, qso[Item::MS_SHOWER]);
    set(Q::QSL_SENT_VIA, qso[Item::QSL_SENT_VIA]);
    set(Q::PRISUB, qso[Item::State]);
    set(Q::SECSUB, qso[Item::CNTY]);
    set(Q::REGION, qso[Item::APP_Varnoke_REGION]);
    set(Q::DOK, qso[Item::APP_Varnoke_DOK]);
    set(Q::QSOGRID, qso[Item::GRIDSQUARE]);
    set(Q::QSOIOTA, qso[Item::IOTA]);
    set(Q::RX_PWR, longItem(qso[Item::RX_PWR]));
    set(Q::SUBMODE, qso[Item::APP_Varnoke_SUBMODE]);
    set(Q::QSO_END, qso[Item::QSO_End]);
    set(Q::QSOSOTA, qso[Item::SOTA_REF]);

    // The myQTH the QSO was made from.
    const QString myQTHID = qso[Item::MYQTHID];
    if (const auto* myQTH = myQTHID.trimmed().isEmpty() ? nullptr : pass.myQTH(myQTHID)) {
        auto item = [myQTH](int i) { return (*myQTH)[static_cast<size_t>(i)]; };
        set(Q::MYQTHID, myQTHID);
        for (int i = 1; i <= 10; ++i)
            set(Q::CITY + i - 1, item(i));
        set(Q::STREETADDRESS, item(11));
        set(Q::POSTALCODE, item(12));
        set(Q::OPNAME, item(13));
        set(Q::RIG, item(14));
        set(Q::OPEMAIL, item(15));
        set(Q::QTHSIG, item(16));
        set(Q::QTHSIGINFO, item(17));
        set(Q::ANT, item(22));
    }
    return e;
}

} // namespace DXQSLModule
