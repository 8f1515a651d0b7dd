// Double-clicking an item's label filters the Log Page Display on the
// item's value; with Ctrl some labels open the item's default instead.
#include "capture/Capture.h"
#include "capture/CaptureItemFilters.h"

#include "common/ErrorLog.h"
#include "common/Link.h"
#include "logdb/Items.h"
#include "logdb/LogDisplayFilterLink.h"
#include "logdb/LogDisplayLink.h"
#include "logdb/QSOTableDefinitions.h"
#include "logdb/SetupWindowLink.h"
#include "logdb/LogSession.h"
#include "reference/SubdivisionLists.h"

#include <cmath>
#include <functional>

namespace {

QString quoted(const QString& value) {
    QString text = value;
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

bool validItem(int item, const QString& trace) {
    if (item >= 0 && item <= 125)
        return true;
    Common::ReportError(9, trace);
    return false;
}

QString fixed(double mhz, int integerDigits) {
    QString text = QString::number(mhz, 'f', 3);
    if (integerDigits > 0)
        return text.rightJustified(integerDigits + 4, QLatin1Char('0'));
    return text.startsWith(QStringLiteral("0.")) ? text.mid(1) : text;
}

} // namespace

namespace CaptureFilters {

ItemFilter FilterWithString(int item, const QString& value, const QString& trace) {
    if (!validItem(item, trace))
        return {};
    const QString field = CorvelModule::FieldName(qint16(item));
    return {field + QStringLiteral(" = ") + quoted(value), field + QStringLiteral(" = ") + value};
}

// A whole number as the filter language reads it; anything else (an empty
// bearing included) is no filter.
ItemFilter FilterWithNumber(int item, const QString& value, const QString& trace) {
    if (!validItem(item, trace))
        return {};
    bool ok = false;
    value.trimmed().toDouble(&ok);
    if (!ok) {
        Common::WriteErrorLog(trace + QStringLiteral(": invalid filter value \"") + value + QStringLiteral("\""));
        return {};
    }
    const QString field = CorvelModule::FieldName(qint16(item));
    return {field + QStringLiteral(" = ") + value.trimmed(), field + QStringLiteral(" = ") + value};
}

ItemFilter FilterWithFrequencyStep(int item, const QString& value) {
    bool ok = false;
    const double mhz = value.trimmed().toDouble(&ok);
    const double k = ok ? std::nearbyint((mhz - 0.000499) * 1000) : 0;
    const double low = k / 1000;
    const double high = (k + 1) / 1000;
    const QString field = CorvelModule::FieldName(qint16(item));
    return {field + QStringLiteral(" between ") + fixed(low, 7) + QStringLiteral(" and ") + fixed(high, 7),
            field + QStringLiteral(" between ") + fixed(low, 0) + QStringLiteral(" and ") + fixed(high, 0)};
}

ItemFilter FilterWithGrid(const QString& grid) {
    if (grid.size() < 4)
        return {};
    const QString prefix = grid.left(4);
    const QString field = CorvelModule::FieldName(Item::GRIDSQUARE);
    return {field + QStringLiteral(" LIKE ") + quoted(prefix + QLatin1Char('*')), field + QStringLiteral(" = ") + prefix};
}

void ApplyFilter(const ItemFilter& filter) {
    if (filter.expression.isEmpty())
        return;
    Link<LogDisplayFilterLink>::current().FilterDisplay(filter.expression, QStringLiteral("Filter: ") + filter.caption,
                                                        false);
}

} // namespace CaptureFilters

namespace {

// Applies a filter under the trace of the procedure that built it.
void applyReported(const QString& trace, const std::function<CaptureFilters::ItemFilter()>& build) {
    try {
        CaptureFilters::ApplyFilter(build());
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

} // namespace

void Capture::buildLabelFilters() {
    using platform::forms::Control;
    struct Filter {
        Label* label;
        std::function<void()> apply;
        // The Ctrl variant, when the label has one.
        std::function<void()> ctrl;
    };
    auto text = [](TextBox& box) { return [&box] { return box.text(); }; };
    auto string = [](int item, std::function<QString()> value) {
        return [item, value] {
            const QString trace = QStringLiteral("Capture.FilterWithString");
            applyReported(trace, [&] { return CaptureFilters::FilterWithString(item, value(), trace); });
        };
    };
    auto step = [](int item, TextBox& box) {
        return [item, &box] { CaptureFilters::ApplyFilter(CaptureFilters::FilterWithFrequencyStep(item, box.text())); };
    };
    auto number = [](int item, TextBox& box, const char* procedure) {
        return [item, &box, procedure] {
            const QString trace = QLatin1String("Capture.") + QLatin1String(procedure);
            applyReported(trace, [&] { return CaptureFilters::FilterWithNumber(item, box.text(), trace); });
        };
    };
    using Default = ConfigNavigationLink::DefaultControl;
    auto configure = [](Default control) { return [control] { Link<ConfigNavigationLink>::current().FocusDefault(control); }; };
    std::vector<Filter> filters = {
        {&CallsignLabel, string(Item::Call, text(Callsign)), {}},
        {&RSTLabel, string(Item::RST_Sent, text(RST_sent)), {}},
        {&RSTSentLabel, string(Item::RST_Sent, text(RST_sent)), {}},
        {&RSTRcvdLabel, string(Item::RST_Rcvd, text(RST_rcvd)), {}},
        {&OpNameLabel, string(Item::Name, text(OpName)), {}},
        {&QTHLabel, string(Item::QTH, text(QTH)), {}},
        {&FrequencyLabel, step(Item::Freq, Frequency), {}},
        {&RX_FrequencyLabel, step(Item::FREQ_RX, RX_Frequency), {}},
        {&ModeLabel, string(Item::Mode, [this] { return Mode.text(); }), {}},
        {&DXCCLabel, string(Item::DXCCPrefix, [this] { return DXCC.text(); }), {}},
        {&StateLabel, string(Item::State, [this] { return State.text(); }), {}},
        {&CountyLabel, string(Item::CNTY,
                              [this] {
                                  return CorvelModule::AddStateToUSCounty(State.text(), County.text(),
                                                                          qint16(DXCCID.text().toInt()));
                              }),
         {}},
        {&QSLViaLabel, string(Item::QSL_Via, text(QSLVia)), {}},
        {&ContLabel, string(Item::CONT, [this] { return ContCombo.text(); }), {}},
        {&ARRLSectionLabel, string(Item::ARRL_SECT, [this] { return ArrlSectionCombo.text(); }), {}},
        {&DOKLabel, string(Item::APP_Varnoke_DOK, text(DOK)), {}},
        {&RegionLabel, string(Item::APP_Varnoke_REGION, text(Region)), {}},
        {&GridLabel, [this] { CaptureFilters::ApplyFilter(CaptureFilters::FilterWithGrid(Grid.text())); }, {}},
        {&CQLabel, string(Item::CQZ, text(CQ)), {}},
        {&ITULabel, string(Item::ITUZ, text(ITU)), {}},
        {&IOTALabel, string(Item::IOTA, text(IOTA)), {}},
        {&BearingLabel, number(Item::ANT_AZ, Bearing, "FilterWithInteger"), {}},
        {&AntPathLabel, string(Item::ANT_PATH, [this] { return AntPath.text(); }), {}},
        {&SOTALabel, string(Item::SOTA_REF, text(SOTA)), {}},
        {&NotesLabel, string(Item::Comment, text(Notes)), {}},
        {&QSLMsgLabel, string(Item::QSLMsg, [this] { return QSLMsg.text(); }), configure(Default::QSLMessage)},
        {&myQTHIDLabel, string(Item::MYQTHID, [this] { return myQTHid.text(); }),
         [] {
             // The window is shown on its tab all the same when the selector cannot take the focus.
             try {
                 Link<ConfigNavigationLink>::current().FocusDefault(Default::MyQTHID);
             } catch (const std::exception&) {
             }
         }},
        {&ContestLabel, string(Item::CONTEST_ID, text(Contest)), configure(Default::ContestName)},
        {&TXNumberLabel, string(Item::STX, text(ContestTX)), configure(Default::ContestTXSerialNumber)},
        {&RXNumberLabel, string(Item::SRX, text(ContestRX)), {}},
        {&TestLabel, {}, configure(Default::ContestName)},
        {&TXPowerLabel, number(Item::TX_Power, TXPower, "FilterWithDouble"), configure(Default::TransmitPower)},
    };
    for (int i = 0; i <= 7; ++i)
        filters.push_back({&CaptureUDFLabel[i], string(Item::FirstUserDefined + i, text(CaptureUDFBox[i])), {}});
    for (const Filter& f : filters) {
        if (f.ctrl)
            f.label->onMouseDown = [this](int, int shift, double, double) { LabelMouseShift = shift; };
        f.label->onDblClick = [this, f] {
            try {
                if (logSession().commandInProgress())
                    return;
                if (f.ctrl && LabelMouseShift == 2)
                    return f.ctrl();
                if (!f.apply)
                    return;
                if (platform::forms::Form* main = platform::forms::Forms::find(QStringLiteral("CorvelMain")))
                    main->setWindowState(0);
                f.apply();
            } catch (const std::exception& e) {
                Common::ReportError(e, QStringLiteral("Capture.LabelDblClick"));
            }
        };
    }
    CallsignLabel.onClick = [] {
        if (platform::forms::Form* main = platform::forms::Forms::find(QStringLiteral("CorvelMain")))
            main->setWindowState(0);
    };
}
