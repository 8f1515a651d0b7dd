// Double-clicking an item's label filters the Log Page Display on the
// item's value; with Ctrl some labels open the item's default instead.
#include "capture/Capture.h"
#include "capture/CaptureItemFilters.h"

#include "common/ErrorLog.h"
#include "common/PanelFormats.h"
#include "common/ProcedureScope.h"
#include "common/Link.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/SetupWindowNotices.h"
#include "logdb/logfile/LogSession.h"
#include "reference/subdivisions/SubdivisionLists.h"

#include <cmath>
#include <functional>

namespace {

// Puts a value into single quotes for a filter expression and doubles the quotes inside it, so
// O'Brien becomes 'O''Brien' and cannot end the literal early.
QString quoted(const QString& value) {
    QString text = value;
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// Guards the item number before it is used to look up a field name. Numbers outside 0 to 125 are
// reported under the caller's trace, and the caller then returns an empty filter, which
// ApplyFilter ignores.
bool validItem(int item, const QString& trace) {
    if (item >= 0 && item <= 125)
        return true;
    Common::ReportError(9, trace);
    return false;
}

// Writes a frequency with three decimals. With integerDigits above 0 the text is padded with zeros
// to that many digits plus four for the point and decimals: 14.025 with 7 becomes 0000014.025.
// With 0 nothing is padded and a leading zero is dropped, so 0.475 reads .475.
QString fixed(double mhz, int integerDigits) {
    QString text = QString::number(mhz, 'f', 3);
    if (integerDigits > 0)
        return text.rightJustified(integerDigits + 4, QLatin1Char('0'));
    return text.startsWith(QStringLiteral("0.")) ? text.mid(1) : text;
}

} // namespace

namespace CaptureFilters {

// Builds the pair every filter here consists of: the expression the display evaluates, with the
// value quoted, and the caption the operator reads, with the value as it stands. An empty value
// still gives a filter, one that compares the field with ''.
ItemFilter FilterWithString(int item, const QString& value, const QString& trace) {
    if (!validItem(item, trace))
        return {};
    const QString field = CorvelModule::FieldName(qint16(item));
    return {field + QStringLiteral(" = ") + quoted(value), field + QStringLiteral(" = ") + value};
}

// A whole number as the filter language reads it; anything else (an empty
// bearing included) is no filter.
ItemFilter FilterWithNumber(int item, const QString& value, const QString& trace) {
    // Checked before the value is parsed, so a bad item number is reported once and no second
    // message about the value follows.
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

// Turns a frequency into the 1 kHz step that contains it, so that QSOs logged a few hertz apart
// still match. The expression carries bounds padded to seven integer digits, the caption the short
// form of the same bounds.
ItemFilter FilterWithFrequencyStep(int item, const QString& value) {
    // The frequency as the operator typed it, in the locale's number form.
    double mhz = 0;
    const bool ok = PanelFormat::ReadNumber(value, mhz);
    // Subtracting just under half a kilohertz before rounding to nearest makes the rounding go
    // down to the step's start. For 14.0259 the product is 14025.401, so k is 14025 and the bounds
    // are 14.025 and 14.026; for 14.025 it is 14024.501, which gives the same k.
    const double k = ok ? std::nearbyint((mhz - 0.000499) * 1000) : 0;
    const double low = k / 1000;
    const double high = (k + 1) / 1000;
    const QString field = CorvelModule::FieldName(qint16(item));
    return {field + QStringLiteral(" between ") + fixed(low, 7) + QStringLiteral(" and ") + fixed(high, 7),
            field + QStringLiteral(" between ") + fixed(low, 0) + QStringLiteral(" and ") + fixed(high, 0)};
}

// Filters on the first four characters of the grid square, so FN31pr finds each QSO whose grid
// starts with FN31 through the pattern 'FN31*'. Shorter texts give no filter.
ItemFilter FilterWithGrid(const QString& grid) {
    if (grid.size() < 4)
        return {};
    const QString prefix = grid.left(4);
    const QString field = CorvelModule::FieldName(Item::GRIDSQUARE);
    return {field + QStringLiteral(" LIKE ") + quoted(prefix + QLatin1Char('*')), field + QStringLiteral(" = ") + prefix};
}

// The one way from here to the Log Page Display. An empty expression is how the builders say "no
// filter"; it returns before the link is reached, so the display keeps what it shows.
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
    // The builder runs inside the try as well, so a failure while reading the item's box is
    // reported under the same trace as one while filtering, and does not reach the handler's own
    // guard.
    try {
        CaptureFilters::ApplyFilter(build());
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

} // namespace

// Wires the labels from one table. The small factories below return closures that read the item's
// box when the label is double-clicked, not when the table is built; they hold references to the
// window's boxes, which therefore must outlive the label handlers.
void Capture::buildLabelFilters() {
    using platform::forms::Control;
    struct Filter {
        Label* label;
        // Its handler's name: the label's name and "_DblClick".
        const char* procedure;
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
    // Unlike the string and number variants, this one has no trace of its own: a failure goes to
    // the guard of the label's handler.
    auto step = [](int item, TextBox& box) {
        return [item, &box] { CaptureFilters::ApplyFilter(CaptureFilters::FilterWithFrequencyStep(item, box.text())); };
    };
    // The procedure name serves only the error trace. Bearing passes FilterWithInteger and TXPower
    // FilterWithDouble, yet both run FilterWithNumber.
    auto number = [](int item, TextBox& box, const char* procedure) {
        return [item, &box, procedure] {
            const QString trace = QLatin1String("Capture.") + QLatin1String(procedure);
            applyReported(trace, [&] { return CaptureFilters::FilterWithNumber(item, box.text(), trace); });
        };
    };
    using Default = SetupWindowNotices::DefaultControl;
    auto configure = [](Default control) { return [control] { setupWindowNotices().focusDefault(control); }; };
    std::vector<Filter> filters = {
        {&CallsignLabel, "CallsignLabel_DblClick", string(Item::Call, text(Callsign)), {}},
        {&RSTLabel, "RSTLabel_DblClick", string(Item::RST_Sent, text(RST_sent)), {}},
        {&RSTSentLabel, "RSTSentLabel_DblClick", string(Item::RST_Sent, text(RST_sent)), {}},
        {&RSTRcvdLabel, "RSTRcvdLabel_DblClick", string(Item::RST_Rcvd, text(RST_rcvd)), {}},
        {&OpNameLabel, "OpNameLabel_DblClick", string(Item::Name, text(OpName)), {}},
        {&QTHLabel, "QTHLabel_DblClick", string(Item::QTH, text(QTH)), {}},
        {&FrequencyLabel, "FrequencyLabel_DblClick", step(Item::Freq, Frequency), {}},
        {&RX_FrequencyLabel, "RX_FrequencyLabel_DblClick", step(Item::FREQ_RX, RX_Frequency), {}},
        {&ModeLabel, "ModeLabel_DblClick", string(Item::Mode, [this] { return Mode.text(); }), {}},
        {&DXCCLabel, "DXCCLabel_DblClick", string(Item::DXCCPrefix, [this] { return DXCC.text(); }), {}},
        {&StateLabel, "StateLabel_DblClick", string(Item::State, [this] { return State.text(); }), {}},
        {&CountyLabel, "CountyLabel_DblClick",
         string(Item::CNTY,
                [this] {
                    // The county is combined with its state before filtering, so the value
                    // compared is the combined text and not what the County box shows. A DXCCID
                    // text that is not a number is passed as 0.
                    return CorvelModule::AddStateToUSCounty(State.text(), County.text(), qint16(DXCCID.text().toInt()));
                }),
         {}},
        {&QSLViaLabel, "QSLViaLabel_DblClick", string(Item::QSL_Via, text(QSLVia)), {}},
        {&ContLabel, "ContLabel_DblClick", string(Item::CONT, [this] { return ContCombo.text(); }), {}},
        {&ARRLSectionLabel, "ARRLSectionLabel_DblClick",
         string(Item::ARRL_SECT, [this] { return ArrlSectionCombo.text(); }), {}},
        {&DOKLabel, "DOKLabel_DblClick", string(Item::APP_Varnoke_DOK, text(DOK)), {}},
        {&RegionLabel, "RegionLabel_DblClick", string(Item::APP_Varnoke_REGION, text(Region)), {}},
        {&GridLabel, "GridLabel_DblClick",
         [this] { CaptureFilters::ApplyFilter(CaptureFilters::FilterWithGrid(Grid.text())); }, {}},
        {&CQLabel, "CQLabel_DblClick", string(Item::CQZ, text(CQ)), {}},
        {&ITULabel, "ITULabel_DblClick", string(Item::ITUZ, text(ITU)), {}},
        {&IOTALabel, "IOTALabel_DblClick", string(Item::IOTA, text(IOTA)), {}},
        {&BearingLabel, "BearingLabel_DblClick", number(Item::ANT_AZ, Bearing, "FilterWithInteger"), {}},
        {&AntPathLabel, "AntPathLabel_DblClick", string(Item::ANT_PATH, [this] { return AntPath.text(); }), {}},
        {&SOTALabel, "SOTALabel_DblClick", string(Item::SOTA_REF, text(SOTA)), {}},
        {&NotesLabel, "NotesLabel_DblClick", string(Item::Comment, text(Notes)), {}},
        {&QSLMsgLabel, "QSLMsgLabel_DblClick",
         string(Item::QSLMsg, [this] { return QSLMsg.text(); }), configure(Default::QSLMessage)},
        {&myQTHIDLabel, "myQTHIDLabel_DblClick", string(Item::MYQTHID, [this] { return myQTHid.text(); }),
         configure(Default::MyQTHID)},
        {&ContestLabel, "ContestLabel_DblClick",
         string(Item::CONTEST_ID, text(Contest)), configure(Default::ContestName)},
        {&TXNumberLabel, "TXNumberLabel_DblClick",
         string(Item::STX, text(ContestTX)), configure(Default::ContestTXSerialNumber)},
        {&RXNumberLabel, "RXNumberLabel_DblClick", string(Item::SRX, text(ContestRX)), {}},
        {&TestLabel, "TestLabel_DblClick", {}, configure(Default::ContestName)},
        {&TXPowerLabel, "TXPowerLabel_DblClick",
         number(Item::TX_Power, TXPower, "FilterWithDouble"), configure(Default::TransmitPower)},
    };
    // The eight user-defined labels share one handler name; the index selects both the box and the
    // item, so label 3 filters on FirstUserDefined + 3.
    for (int i = 0; i <= 7; ++i)
        filters.push_back({&CaptureUDFLabel[i], "CaptureUDFLabel_DblClick",
                           string(Item::FirstUserDefined + i, text(CaptureUDFBox[i])), {}});
    for (const Filter& f : filters) {
        // A double-click handler is not given the modifier keys, so the mouse press before it
        // leaves them in LabelMouseShift. Labels without a Ctrl variant need no such handler,
        // since the value is read only when f.ctrl is set.
        if (f.ctrl)
            f.label->onMouseDown = [this](int, int shift, double, double) { LabelMouseShift = shift; };
        // The table entry is captured by value because the vector is gone once this method
        // returns.
        f.label->onDblClick = [this, f] {
            Common::ProcedureScope("Capture", f.procedure).guard([&] {
                // While a log command holds the session both variants are ignored, so the display
                // is not refiltered under a running command.
                if (logSession().lock().commandInProgress())
                    return;
                if (f.ctrl && LabelMouseShift == 2)
                    return f.ctrl();
                // TestLabel has a Ctrl variant but no filter: its plain double-click ends here,
                // before the main window is touched.
                if (!f.apply)
                    return;
                // The window state is set before the filter is applied; if the form is not found,
                // the filter is applied all the same.
                if (platform::forms::Form* main = platform::forms::Forms::find(QStringLiteral("CorvelMain")))
                    main->setWindowState(0);
                f.apply();
            });
        };
    }
    CallsignLabel.onClick = [] {
        if (platform::forms::Form* main = platform::forms::Forms::find(QStringLiteral("CorvelMain")))
            main->setWindowState(0);
    };
}
