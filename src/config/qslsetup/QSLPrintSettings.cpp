#include "config/qslsetup/QSLPrintSettings.h"

namespace QSLPrintSettings {

namespace {

using PrintKey = Options::Key;
using PrintForm = Form;
using PrintGroupOf = Group;

class PrintSettingTable {
public:
    // A row of section "QSL"; the fonts are written as the window unloads.
    static Setting row(const QString& key, PrintForm form, const QString& fallback, PrintKey option, int index, PrintGroupOf group) {
        Setting s;
        s.section = QStringLiteral("QSL");
        s.key = key;
        s.form = form;
        OptionTable::SetDefault(s, fallback);
        s.option = option;
        s.index = index;
        s.group = static_cast<int>(group);
        s.saved = group == PrintGroupOf::Fonts ? OptionTable::Saved::AtUnload : OptionTable::Saved::OnChange;
        return s;
    }
    // One key.
    int add(const char* key, PrintForm form, const char* fallback, PrintKey option, int index, PrintGroupOf group) {
        rows.push_back(row(QString::fromLatin1(key), form, QString::fromLatin1(fallback), option, index, group));
        return static_cast<int>(rows.size()) - 1;
    }
    // A key whose default is the value just loaded for another.
    int follow(const char* key, PrintForm form, int from, PrintKey option, int index, PrintGroupOf group) {
        const int row = add(key, form, "", option, index, group);
        rows[row].defaultFrom = from;
        return row;
    }
    // A family: the name followed by its index, first to first + count - 1,
    // element index - first of the control array; one default for all or one each.
    void family(const char* name, int first, int count, PrintForm form, std::initializer_list<const char*> fallbacks, PrintKey option,
                PrintGroupOf group) {
        const auto* fallback = fallbacks.begin();
        for (int i = 0; i < count; ++i) {
            const QString key = QString::fromLatin1(name) + QString::number(first + i);
            rows.push_back(row(key, form, QString::fromLatin1(*fallback), option, i, group));
            if (fallbacks.size() > 1)
                ++fallback;
        }
    }
    // The five keys of one font; -1 leaves the name, bold, italic and size out.
    void font(const char* family, int index, const char* name, const char* bold, const char* size, PrintKey nameOption,
              PrintKey boldOption, PrintKey italicOption, PrintKey sizeOption, const char* colourKey, const char* colour, PrintKey colourOption) {
        const QString i = QString::number(index);
        auto key = [&](const char* part) { return QString::fromLatin1(family) + QLatin1String(part) + i; };
        if (name) {
            rows.push_back(row(key("Name"), PrintForm::Text, QString::fromLatin1(name), nameOption, index, PrintGroupOf::Fonts));
            rows.push_back(row(key("Bold"), PrintForm::Boolean, QString::fromLatin1(bold), boldOption, index, PrintGroupOf::Fonts));
            rows.push_back(row(key("Italic"), PrintForm::Boolean, QStringLiteral("False"), italicOption, index, PrintGroupOf::Fonts));
            rows.push_back(row(key("Size"), PrintForm::FontSize, QString::fromLatin1(size), sizeOption, index, PrintGroupOf::Fonts));
        }
        if (colourKey)
            rows.push_back(row(QString::fromLatin1(family) + QLatin1String(colourKey) + i, PrintForm::Colour, QString::fromLatin1(colour),
                              colourOption, index, PrintGroupOf::Fonts));
    }
    std::vector<Setting> rows;
};

std::vector<Setting> buildPrintSettingRows() {
    PrintSettingTable t;
    // QSL cards.
    t.add("QSLCardsPerPage", PrintForm::PageLayout, "4", PrintKey::CardsPerPage, 0, PrintGroupOf::CardsPerPage);
    t.add("QSLCardsFreqMode", PrintForm::Choice, "0", PrintKey::CardFreqBandButton, 0, PrintGroupOf::CardFreqBand);
    t.add("QSLLabelsFreqMode", PrintForm::Choice, "0", PrintKey::LabelFreqBandButton, 0, PrintGroupOf::LabelFreqBand);
    t.add("QSLSeparationLines", PrintForm::Check, "0", PrintKey::PrintCutlinesCheck, 0, PrintGroupOf::Cutlines);
    t.add("QSLGridLines", PrintForm::Check, "1", PrintKey::PrintGridLinesCheck, 0, PrintGroupOf::CardGridLines);
    t.add("QSLLabelGridLines", PrintForm::Check, "1", PrintKey::PrintGridLinesCheck, 1, PrintGroupOf::LabelGridLines);
    t.add("QSLCardWidth", PrintForm::Measurement, "5.5", PrintKey::QSLCardWidth, 0, PrintGroupOf::CardInfo);
    t.add("QSLCardHeight", PrintForm::Measurement, "3.5", PrintKey::QSLCardHeight, 0, PrintGroupOf::CardInfo);
    // Half an inch: four cards fill a landscape Letter sheet edge to edge, and
    // the borders must cover the unprintable strips of a common queue's
    // default paper (a PDF queue's and most lasers' half inch) to print.
    t.add("QSLCardSideBorders", PrintForm::Measurement, "0.5", PrintKey::QSLCardSideBorders, 0, PrintGroupOf::CardInfo);
    t.add("QSLCardTopBorder", PrintForm::Measurement, "0.25", PrintKey::QSLCardTopBorder, 0, PrintGroupOf::CardInfo);
    t.add("CardIncludeViaCheck", PrintForm::Check, "0", PrintKey::QSLCardIncludeViaCheck, 0, PrintGroupOf::CardInfo);
    t.add("CardIncludeViaBuro", PrintForm::Check, "0", PrintKey::QSLCardIncludeBuroCheck, 0, PrintGroupOf::CardInfo);
    t.add("QSLCardSecondRowOffset", PrintForm::Measurement, "0", PrintKey::QSLCardSecondRowOffset, 0, PrintGroupOf::CardInfo);
    t.family("QSLInfoUpperLeft", 0, 4, PrintForm::Text, {""}, PrintKey::QSLInfoUpperLeft, PrintGroupOf::UpperLeftInfo);
    t.family("QSLInfoUpperRight", 0, 4, PrintForm::Text, {""}, PrintKey::QSLInfoUpperRight, PrintGroupOf::UpperRightInfo);
    t.add("QSLCardBackgroundImagePathname", PrintForm::Text, "", PrintKey::BackgroundImagePathname, 0, PrintGroupOf::BackgroundImagePathname);
    t.add("QSLCardBackgroundImageEnable", PrintForm::Check, "0", PrintKey::BackgroundImageEnabledCheck, 0, PrintGroupOf::BackgroundImageEnable);
    t.add("QSLCardBackgroundImageFolder", PrintForm::Text, "", PrintKey::Count, kNoIndex, PrintGroupOf::BackgroundImageFolder);
    t.add("QSLInfoLowerLeft", PrintForm::Text, "", PrintKey::QSLInfoLowerLeft, 0, PrintGroupOf::LowerLeftInfo);
    t.add("QSLInfoLowerRight", PrintForm::Text, "", PrintKey::QSLInfoLowerRight, 0, PrintGroupOf::LowerRightInfo);
    t.add("QSLCardUnits", PrintForm::Choice, "0", PrintKey::QSLCardUnits, 0, PrintGroupOf::CardUnits);
    t.add("QSLLabelUnits", PrintForm::Choice, "0", PrintKey::QSLLabelUnits, 0, PrintGroupOf::LabelUnits);
    t.add("EnvelopeUnits", PrintForm::Choice, "0", PrintKey::EnvelopeUnits, 0, PrintGroupOf::EnvelopeUnits);

    // QSL labels: 3-column, single, 2-column, then the confirmation boxes.
    t.add("NarrowLabelModel", PrintForm::Text, "", PrintKey::NarrowLabelModel, 0, PrintGroupOf::LabelInfo);
    t.add("NarrowTopOffset", PrintForm::Measurement, "0.5", PrintKey::NarrowTopOffset, 0, PrintGroupOf::LabelInfo);
    t.family("NarrowColumnOffset", 1, 3, PrintForm::Measurement, {"0", "2.75", "5.5"}, PrintKey::NarrowColumnOffset, PrintGroupOf::LabelInfo);
    t.add("NarrowLabelsPerColumn", PrintForm::Count, "10", PrintKey::NarrowLabelsPerColumn, 0, PrintGroupOf::LabelInfo);
    t.add("NarrowRowHeight", PrintForm::Measurement, "1", PrintKey::NarrowRowHeight, 0, PrintGroupOf::LabelInfo);
    t.add("NarrowLabelWidth", PrintForm::Measurement, "\"2.5\"", PrintKey::NarrowLabelWidth, 0, PrintGroupOf::LabelInfo);
    t.add("SingleLabelHeight", PrintForm::Measurement, "\"1.1\"", PrintKey::SingleLabelHeight, 0, PrintGroupOf::LabelInfo);
    t.add("SingleLabelWidth", PrintForm::Measurement, "\"3.2\"", PrintKey::SingleLabelWidth, 0, PrintGroupOf::LabelInfo);
    t.add("WideLabelModel", PrintForm::Text, "", PrintKey::WideLabelModel, 0, PrintGroupOf::LabelInfo);
    t.add("WideTopOffset", PrintForm::Measurement, "0.5", PrintKey::WideTopOffset, 0, PrintGroupOf::LabelInfo);
    t.family("WideColumnOffset", 1, 2, PrintForm::Measurement, {"0", "4.125"}, PrintKey::WideColumnOffset, PrintGroupOf::LabelInfo);
    t.add("WideLabelsPerColumn", PrintForm::Count, "10", PrintKey::WideLabelsPerColumn, 0, PrintGroupOf::LabelInfo);
    t.add("WideRowHeight", PrintForm::Measurement, "1", PrintKey::WideRowHeight, 0, PrintGroupOf::LabelInfo);
    t.add("WideLabelWidth", PrintForm::Measurement, "\"3.875\"", PrintKey::WideLabelWidth, 0, PrintGroupOf::LabelInfo);
    t.add("IncludeViaCheck", PrintForm::Check, "1", PrintKey::LabelIncludeViaCheck, 0, PrintGroupOf::LabelInfo);
    t.add("LabelIncludeBuro", PrintForm::Check, "0", PrintKey::WideLabelIncludeBuroCheck, 0, PrintGroupOf::LabelInfo);
    t.add("NarrowLabelIncludeBuro", PrintForm::Check, "0", PrintKey::NarrowLabelIncludeBuroCheck, 0, PrintGroupOf::LabelInfo);
    t.add("NarrowBottomLineCheck", PrintForm::Check, "0", PrintKey::NarrowBottomLineCheck, 0, PrintGroupOf::LabelInfo);
    t.add("SingleLabelIncludeVia", PrintForm::Check, "1", PrintKey::SingleLabelIncludeViaCheck, 0, PrintGroupOf::LabelInfo);
    t.add("SingleLabelIncludeBuro", PrintForm::Check, "0", PrintKey::SingleLabelIncludeBuroCheck, 0, PrintGroupOf::LabelInfo);

    // Return addresses: the labels' lines default to the envelopes'.
    int envelopeReturn[5];
    for (int i = 0; i < 5; ++i)
        envelopeReturn[i] = t.add(("EnvelopeReturnAddress" + std::to_string(i)).c_str(), PrintForm::Text, "", PrintKey::ReturnAddress,
                                  i, PrintGroupOf::EnvelopeInfo);
    for (int i = 0; i < 5; ++i)
        t.follow(("LabelReturnAddress" + std::to_string(i)).c_str(), PrintForm::Text, envelopeReturn[i], PrintKey::LabelReturnAddress,
                 i, PrintGroupOf::AddressLabel);
    t.add("LabelAppendCallsign", PrintForm::Check, "0", PrintKey::LabelAppendCallsign, 0, PrintGroupOf::AddressLabel);

    // Envelopes: the self-addressed offsets and airmail default to the DX envelope's.
    t.add("EnvelopeTopMargin", PrintForm::Measurement, "\".25\"", PrintKey::EnvelopeTopMargin, 0, PrintGroupOf::EnvelopeInfo);
    t.add("EnvelopeLeftMargin", PrintForm::Measurement, "\".25\"", PrintKey::EnvelopeLeftMargin, 0, PrintGroupOf::EnvelopeInfo);
    const int top = t.add("EnvelopeTopOffset", PrintForm::Measurement, "2", PrintKey::EnvelopeTopOffset, 0, PrintGroupOf::EnvelopeInfo);
    const int left = t.add("EnvelopeLeftOffset", PrintForm::Measurement, "1", PrintKey::EnvelopeLeftOffset, 0, PrintGroupOf::EnvelopeInfo);
    t.follow("SelfEnvelopeTopOffset", PrintForm::Measurement, top, PrintKey::EnvelopeTopOffset, 1, PrintGroupOf::EnvelopeInfo);
    t.follow("SelfEnvelopeLeftOffset", PrintForm::Measurement, left, PrintKey::EnvelopeLeftOffset, 1, PrintGroupOf::EnvelopeInfo);
    const int airmail = t.add("EnvelopeAirmail", PrintForm::Check, "1", PrintKey::AirmailCheck, 0, PrintGroupOf::EnvelopeInfo);
    t.follow("SelfEnvelopeAirmail", PrintForm::Check, airmail, PrintKey::AirmailCheck, 1, PrintGroupOf::EnvelopeInfo);
    t.add("EnvelopeOrientation", PrintForm::Choice, "0", PrintKey::EnvelopeOrientation, 0, PrintGroupOf::EnvelopeInfo);
    t.add("EnvelopeUpperCaseAddress", PrintForm::Check, "0", PrintKey::EnvelopeUpperCaseAddressCheck, 0, PrintGroupOf::EnvelopeInfo);
    t.add("LabelUpperCaseAddress", PrintForm::Check, "0", PrintKey::LabelUpperCaseAddressCheck, 0, PrintGroupOf::AddressLabel);

    // Address labels.
    t.add("AddressLabelUnits", PrintForm::Choice, "0", PrintKey::AddressLabelUnits, 0, PrintGroupOf::AddressUnits);
    t.add("EnvelopeNarrowLabelModel", PrintForm::Text, "", PrintKey::EnvelopeNarrowLabelModel, 0, PrintGroupOf::AddressLabel);
    t.add("EnvelopeNarrowTopOffset", PrintForm::Measurement, "0.5", PrintKey::EnvelopeNarrowTopOffset, 0, PrintGroupOf::AddressLabel);
    t.family("EnvelopeNarrowColumnOffset", 1, 3, PrintForm::Measurement, {"0", "2.75", "5.5"}, PrintKey::EnvelopeNarrowColumnOffset,
             PrintGroupOf::AddressLabel);
    t.add("EnvelopeNarrowLabelsPerColumn", PrintForm::Count, "10", PrintKey::EnvelopeNarrowLabelsPerColumn, 0, PrintGroupOf::AddressLabel);
    t.add("EnvelopeNarrowRowHeight", PrintForm::Measurement, "1", PrintKey::EnvelopeNarrowRowHeight, 0, PrintGroupOf::AddressLabel);
    t.add("EnvelopeNarrowLabelWidth", PrintForm::Measurement, "\"2.5\"", PrintKey::EnvelopeNarrowLabelWidth, 0, PrintGroupOf::AddressLabel);
    t.add("EnvelopeSingleLabelHeight", PrintForm::Measurement, "\"1.1\"", PrintKey::EnvelopeSingleLabelHeight, 0, PrintGroupOf::AddressLabel);
    t.add("EnvelopeSingleLabelWidth", PrintForm::Measurement, "\"3.2\"", PrintKey::EnvelopeSingleLabelWidth, 0, PrintGroupOf::AddressLabel);
    t.add("EnvelopeWideLabelModel", PrintForm::Text, "", PrintKey::EnvelopeWideLabelModel, 0, PrintGroupOf::AddressLabel);
    t.add("EnvelopeWideTopOffset", PrintForm::Measurement, "0.5", PrintKey::EnvelopeWideTopOffset, 0, PrintGroupOf::AddressLabel);
    t.family("EnvelopeWideColumnOffset", 1, 2, PrintForm::Measurement, {"0", "4.125"}, PrintKey::EnvelopeWideColumnOffset,
             PrintGroupOf::AddressLabel);
    t.add("EnvelopeWideLabelsPerColumn", PrintForm::Count, "10", PrintKey::EnvelopeWideLabelsPerColumn, 0, PrintGroupOf::AddressLabel);
    t.add("EnvelopeWideRowHeight", PrintForm::Measurement, "1", PrintKey::EnvelopeWideRowHeight, 0, PrintGroupOf::AddressLabel);
    t.add("EnvelopeWideLabelWidth", PrintForm::Measurement, "\"3.875\"", PrintKey::EnvelopeWideLabelWidth, 0, PrintGroupOf::AddressLabel);
    t.add("EnvelopeAppendCallsign", PrintForm::Check, "0", PrintKey::EnvelopeAppendCallsign, 0, PrintGroupOf::EnvelopeInfo);
    t.add("AddressReportUnique", PrintForm::Check, "0", PrintKey::AddressReportUnique, 0, PrintGroupOf::AddressReportUnique);

    // Fonts: the card's six texts and three table colours, the QSL labels'
    // four texts (a background behind all but the first), the envelopes' three.
    const char* const cardColours[] = {"16711680", "16711680", "16711680", "16711680", "255", "0", "16711680", "0", "0"};
    for (int i = 0; i < 9; ++i) {
        const bool text = i < 6;
        t.font("CardFont", i, text ? "Arial" : nullptr, i == 5 ? "True" : "False",
               i < 4 ? "8" : (i == 4 ? "40" : "14"), PrintKey::CardFontName, PrintKey::CardFontBold, PrintKey::CardFontItalic,
               PrintKey::CardFontSize, "Color", cardColours[i], PrintKey::CardFontColor);
    }
    const char* const labelBacks[] = {nullptr, "12632256", "16777215", "16777215"};
    for (int i = 0; i < 4; ++i) {
        t.font("QSLLabelFont", i, "Arial", "False", i == 3 ? "7" : "8", PrintKey::QSLLabelFontName, PrintKey::QSLLabelFontBold,
               PrintKey::QSLLabelFontItalic, PrintKey::QSLLabelFontSize, "ForeColor", "0", PrintKey::QSLLabelFontForeColor);
        if (labelBacks[i])
            t.font("QSLLabelFont", i, nullptr, nullptr, nullptr, PrintKey::Count, PrintKey::Count, PrintKey::Count, PrintKey::Count, "BackColor",
                   labelBacks[i], PrintKey::QSLLabelFontBackColor);
    }
    for (int i = 0; i < 3; ++i)
        t.font("EnvelopeFont", i, "Arial", "False", i == 0 ? "14" : "10", PrintKey::EnvelopeFontName, PrintKey::EnvelopeFontBold,
               PrintKey::EnvelopeFontItalic, PrintKey::EnvelopeFontSize, "ForeColor", "0", PrintKey::EnvelopeFontForeColor);
    return std::move(t.rows);
}

} // namespace

const std::vector<Setting>& Settings() {
    static const std::vector<Setting> rows = buildPrintSettingRows();
    return rows;
}

std::vector<const Setting*> GroupSettings(Group group) {
    std::vector<const Setting*> out;
    for (const Setting& s : Settings())
        if (GroupOf(s) == group)
            out.push_back(&s);
    return out;
}

} // namespace QSLPrintSettings
