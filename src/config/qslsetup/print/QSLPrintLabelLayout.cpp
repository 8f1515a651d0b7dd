// The QSL configuration window's label layout: the key filters of the
// geometry boxes of QSL labels, address labels, envelopes and cards, the
// debug lines their changes write, and the tool tips of the QSL label
// lengths, which follow the label unit.
#include "config/qslsetup/print/QSLPrintPages.h"

#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "config/qslsetup/QSLPrintSettings.h"
#include "platform/core/Error.h"

namespace QSLPrintSettings {

namespace {

// An exact, case-sensitive comparison with the stored key.
bool keyIs(const Setting& s, const char* key) { return s.key == QLatin1String(key); }

} // namespace

KeyFilter KeyFilterOf(const Setting& s) {
    // Lengths accept digits and the decimal mark, counts digits only, and other forms are
    // unfiltered. For KeyFilter::None, wirePrintSettings installs no key handler at all.
    switch (s.form) {
    case Form::Measurement:
        // The QSL labels' widths take any character.
        return keyIs(s, "NarrowLabelWidth") || keyIs(s, "WideLabelWidth") ? KeyFilter::None : KeyFilter::Decimal;
    case Form::Count: return KeyFilter::Digit;
    default: return KeyFilter::None;
    }
}

void FilterKey(KeyFilter filter, int& keyAscii, const QString& trace) {
    // Code 8 is the backspace, which has to pass or the operator could not delete.
    if (filter == KeyFilter::None || keyAscii == 8)
        return;
    // Setting the code to 0 discards the key. Characters above '9' go first and digits then pass,
    // so only codes below '0' are left for the tests that follow; the comma (44) and the point
    // (46) are among them.
    if (keyAscii > '9') {
        keyAscii = 0;
        return;
    }
    if (keyAscii >= '0')
        return;
    if (filter == KeyFilter::Digit) {
        keyAscii = 0;
        return;
    }
    const QString mark = LocaleInfo::GetLocaleDecimalSeparator();
    if (mark.isEmpty()) {
        Common::ReportError(platform::Error(5, QStringLiteral("Invalid procedure call or argument")), trace);
        return;
    }
    // With a comma as the decimal mark, a comma stays and a point or minus sign becomes 0. Only
    // the first character of the mark counts.
    if (keyAscii != mark.at(0).unicode())
        keyAscii = 0;
}

// Gives the name used in log traces, which for a few settings differs from the stored key.
QString ControlName(const Setting& s) {
    if (keyIs(s, "IncludeViaCheck"))
        return QStringLiteral("LabelIncludeViaCheck");
    if (keyIs(s, "SelfEnvelopeTopOffset"))
        return QStringLiteral("EnvelopeTopOffset");
    if (keyIs(s, "SelfEnvelopeLeftOffset"))
        return QStringLiteral("EnvelopeLeftOffset");
    QString name = s.key;
    // Column keys carry their array index, which is cut off: "NarrowColumnOffset2" becomes
    // "NarrowColumnOffset". The emptiness test protects the look at the last character.
    if (s.key.contains(u"ColumnOffset"))
        while (!name.isEmpty() && name.back().isDigit())
            name.chop(1);
    return name;
}

QString ChangeTrace(const Setting& s) {
    const bool labelGeometry = GroupOf(s) == Group::LabelInfo && !s.key.contains(u"IncludeBuro") &&
                               (s.key.startsWith(u"Narrow") || s.key.startsWith(u"Wide") || keyIs(s, "IncludeViaCheck"));
    // An empty trace tells the change handlers to write no debug line.
    if (!labelGeometry && !keyIs(s, "EnvelopeWideLabelsPerColumn"))
        return {};
    return QStringLiteral("QSLSetup.") + ControlName(s) +
           (s.form == Form::Check || s.form == Form::Flag ? QStringLiteral("_Click") : QStringLiteral("_Change"));
}

} // namespace QSLPrintSettings

void QSLPrintPages::QSLLabelUnitsTips(int units) {
    // AddressLabelUnitTip takes only 1 as millimeters, while here any value but 0 means
    // millimeters, so the value is reduced to 0 or 1 first.
    const int unit = units == 0 ? 0 : 1;
    const std::pair<TextBox*, QString> boxes[] = {
        {&NarrowTopOffset, QStringLiteral("TopOffset")},        {&WideTopOffset, QStringLiteral("TopOffset")},
        {&NarrowRowHeight, QStringLiteral("RowHeight")},        {&WideRowHeight, QStringLiteral("RowHeight")},
        {&NarrowColumnOffset[0], QStringLiteral("ColumnOffset0")}, {&WideColumnOffset[0], QStringLiteral("ColumnOffset0")},
        {&NarrowColumnOffset[1], QStringLiteral("ColumnOffset1")}, {&WideColumnOffset[1], QStringLiteral("ColumnOffset1")},
        {&NarrowColumnOffset[2], QStringLiteral("ColumnOffset2")}, {&NarrowLabelWidth, QStringLiteral("LabelWidth")},
        {&WideLabelWidth, QStringLiteral("LabelWidth")},
    };
    for (const auto& [box, name] : boxes)
        box->setToolTipText(QSLSetupFonts::AddressLabelUnitTip(name, unit));
    const QString in = unit == 0 ? QStringLiteral(", in inches") : QStringLiteral(", in millimeters");
    // Worded here, because the shared texts speak of "each label" on a sheet and this is a single
    // label.
    SingleLabelHeight.setToolTipText(QStringLiteral("Height of label") + in);
    SingleLabelWidth.setToolTipText(QStringLiteral("Width of label") + in);
}
