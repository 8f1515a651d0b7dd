#include "tools/AdvancedFilter.h"

#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Settings.h"
#include "common/WindowPlacement.h"
#include "logdb/LogDisplayLink.h"
#include "platform/forms/DefaultInstance.h"

AdvancedFilter::AdvancedFilter() : Form(QStringLiteral("AdvancedFilter")) {
    setCaption(QStringLiteral("Advanced Sorts, Filters, and Modifiers"));
    for (int i = 0; i < 16; ++i) {
        SQLCaption.add(i, client()).move(120, 120 + i * 330, 1800, 285);
        SQLquery.add(i, client()).move(2040, 120 + i * 330, 7200, 285);
    }
    for (int i = 0; i < 4; ++i) {
        AdvancedSortSelect.add(i, client()).move(120, 5580 + i * 330, 300, 285);
        AdvancedSort.add(i, client()).move(480, 5580 + i * 330, 6000, 285);
    }
    static const char* const bands[] = {"160M", "80M", "40M",  "30M",  "20M",  "17M", "15M", "12M", "10M",
                                        "6M",   "4M",  "2M",   "70CM", "33CM", "23CM", "60M", "3CM"};
    for (int i = 1; i <= 17; ++i) {
        BandCheck.add(i, client()).move(9480, 120 + (i - 1) * 270, 300, 255);
        BandLabel.add(i, client(), QString::fromLatin1(bands[i - 1])).move(9780, 120 + (i - 1) * 270, 900, 255);
    }
    static const char* const modes[] = {"",      "SSB",  "CW",    "RTTY",   "AM",  "ATV",   "MFSK8", "FM",   "HELL",
                                        "MFSK16", "MFSK", "MT63",  "PSK",    "SSTV", "Thrb", "PSK31", "PSK63", "Olivia",
                                        "PSK125", "JT4",  "JT9",   "JT65",   "Domino", "CHIP", "Pac",  "Opera", "FT8",
                                        "MSK144", "QRA64", "FT4",  "FST4",   "Q65",  "FT2"};
    for (int i = 0; i <= 32; ++i) {
        ModeCheck.add(i, client()).move(10800 + (i / 17) * 1320, 120 + (i % 17) * 270, 300, 255);
        ModeLabel.add(i, client(), QString::fromLatin1(modes[i])).move(11100 + (i / 17) * 1320, 120 + (i % 17) * 270, 1000, 255);
    }
    UTCFilterFrame.move(120, 8280, 7200, 1000);
    DateFilterKind.add(0, UTCFilterFrame.widget(), QStringLiteral("within")).move(120, 240, 900, 255);
    DateFilterTolerance.move(1080, 240, 600, 285);
    DateFilterCenter.move(2640, 240, 2400, 285);
    DateFilterKind.add(1, UTCFilterFrame.widget(), QStringLiteral("after")).move(120, 600, 900, 255);
    DateFilterLowerBound.move(1080, 600, 2400, 285);
    DateFilterUpperBound.move(4560, 600, 2400, 285);
    DateFilterKind[0].setValue(true);
    ContestFilterFrame.move(7440, 8280, 4800, 1000);
    ContestNameCombo.move(120, 240, 2400, 315);
    ContestYear.move(2640, 240, 900, 285);
    FieldNameCombo.move(120, 7020, 2400, 315);
    for (int i = 0; i < 3; ++i)
        SortFieldCombo.add(i, client(), platform::forms::ComboBox::DropDownList, true).move(2640 + i * 2520, 7020, 2400, 315);
    for (int i = 0; i < 3; ++i) {
        platform::forms::Frame& frame = SortDirectionFrame.add(i, client(), QString());
        frame.move(2640 + i * 2520, 7380, 2400, 420);
        SortAscendingButton.add(i, frame.widget(), QStringLiteral("Ascend")).move(60, 120, 1100, 255);
        SortDescendingButton.add(i, frame.widget(), QStringLiteral("Descend")).move(1200, 120, 1100, 255);
        SortAscendingButton[i].setValue(true);
    }
    SortCmd.move(10200, 7020, 900, 315);
    ModifierFieldCombo.move(120, 7860, 2400, 315);
    SQLquery.bind(&TextBox::onChange, [this](int i) { SQLquery_Change(i); });
    SQLCaption.bind(&TextBox::onChange, [this](int i) { SQLCaption_Change(i); });
    AdvancedSort.bind(&TextBox::onKeyUp, [this](int i, int&, int) { AdvancedSort_KeyUp(i); });
    AdvancedSort.bind(&TextBox::onDblClick, [this](int i) { AdvancedSort_DblClick(i); });
    AdvancedSortSelect.bind(&OptionButton::onClick, [this](int i) { AdvancedSortSelect_Click(i); });
    SortCmd.onClick = [this] { SortCmd_Click(); };
    onLoad = [this] { Form_Load(); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

void AdvancedFilter::Form_Load() { Common::RestoreWindowPosition(*this); }

void AdvancedFilter::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    Common::SaveWindowPosition(*this);
}

void AdvancedFilter::SQLquery_Change(int index) { Link<LogDisplayLink>::current().SaveSQLFilter(index); }

void AdvancedFilter::SQLCaption_Change(int index) { Link<LogDisplayLink>::current().SaveSQLCaption(index); }

// The text typed is saved; typing into the selected slot's text takes the
// selection off it.
void AdvancedFilter::AdvancedSort_KeyUp(int slot) {
    try {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("SQLFilters"),
                            QStringLiteral("SQLSort") + QString::number(slot), AdvancedSort[slot].text());
        if (AdvancedSortSelect[slot].value()) {
            AdvancedSortSelect[slot].setValue(false);
            Link<LogDisplayLink>::current().UpdateAdvancedSortIndex(slot);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.AdvancedSort_KeyUp"));
    }
}

void AdvancedFilter::AdvancedSort_DblClick(int slot) { Link<LogDisplayLink>::current().UpdateAdvancedSort(slot); }

void AdvancedFilter::AdvancedSortSelect_Click(int slot) {
    Link<LogDisplayLink>::current().UpdateAdvancedSortIndex(slot);
}

// The sort command builds the selected slot's sort.
void AdvancedFilter::SortCmd_Click() {
    for (int slot = 0; slot < 4; ++slot)
        if (AdvancedSortSelect[slot].value())
            Link<LogDisplayLink>::current().UpdateAdvancedSort(slot);
}

AdvancedFilter& advancedFilter() { return platform::forms::defaultInstance<AdvancedFilter>(); }

void AdvancedFilter::DisplaySQLQueryBankForIndex(int index) {
    try {
        show();
        if (SQLquery.exists(index))
            SQLquery[index].setFocus();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.DisplaySQLQueryBankForIndex"));
    }
}
