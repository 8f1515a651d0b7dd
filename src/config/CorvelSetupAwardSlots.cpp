// The bands, modes and slots tracked for each award, on the Bands & Modes tab.
#include "config/CorvelSetup.h"

#include <initializer_list>
#include <utility>

namespace {

using platform::forms::CheckBox;
using platform::forms::ControlArray;

constexpr double kRowHeight = 250, kBoxWidth = 700, kFirstBox = 1080, kLastBox = 8880;

// Lays out rows of boxes under a heading, wrapping to a new row at the
// page's edge; each row starts kRowHeight below the previous one.
class SlotRows {
public:
    SlotRows(QWidget* page, double top) : page_(page), top_(top) {}

    void heading(ControlArray<platform::forms::Label>& labels, int index, const QString& caption) {
        newRow();
        labels.add(index, page_, caption).move(120, top_, kFirstBox - 150, 240);
    }
    // A caption in the next box's place, as the heading of a column.
    void columnHeading(ControlArray<platform::forms::Label>& labels, int index, const QString& caption) {
        labels.add(index, page_, caption).move(left_, top_, kBoxWidth - 30, 240);
        left_ += kBoxWidth;
    }
    void place(CheckBox& box) {
        if (left_ + kBoxWidth > kLastBox)
            newRow();
        box.move(left_, top_, kBoxWidth - 30, 255);
        left_ += kBoxWidth;
    }
    CheckBox& add(ControlArray<CheckBox>& boxes, int element, const QString& caption) {
        CheckBox& box = boxes.add(element, page_, caption);
        box.setToolTipText(caption); // the caption in full where the box cuts it
        place(box);
        return box;
    }
    void adds(ControlArray<CheckBox>& boxes, std::initializer_list<std::pair<int, const char*>> elements) {
        for (const auto& [element, caption] : elements)
            add(boxes, element, QString::fromLatin1(caption));
    }
    void newRow() {
        if (started_)
            top_ += kRowHeight;
        started_ = true;
        left_ = kFirstBox;
    }

private:
    QWidget* page_;
    double top_;
    double left_ = kFirstBox;
    bool started_ = false;
};

} // namespace

void CorvelSetup::buildAwardSlots() {
    SlotRows rows(BandsModesPage, 600);
    rows.heading(AwardSlotsLabel, 0, QStringLiteral("DXCC"));
    rows.adds(AwardCheck, {{3, "160M"}, {4, "80M"}, {5, "40M"}, {6, "30M"}, {7, "20M"}, {8, "17M"}, {9, "15M"},
                           {10, "12M"}, {11, "10M"}, {12, "6M"}, {13, "2M"}, {14, "Phone"}, {15, "CW"},
                           {16, "RTTY"}});

    rows.heading(AwardSlotsLabel, 1, QStringLiteral("WAS"));
    rows.place(WASCheck);
    rows.adds(WASBandCheck, {{3, "160M"}, {4, "80M"}, {5, "40M"}, {6, "30M"}, {7, "20M"}, {8, "17M"}, {9, "15M"},
                             {10, "12M"}, {11, "10M"}, {12, "6M"}, {13, "2M"}, {14, "1.25M"}, {15, "70CM"},
                             {16, "Sat"}, {17, "EME"}});
    rows.adds(WASModeCheck, {{19, "Phone"}, {20, "CW"}, {21, "RTTY"}, {22, "Digital"}, {23, "SSTV"}, {24, "FT8"},
                             {25, "FT4"}});

    rows.heading(AwardSlotsLabel, 2, QStringLiteral("WAZ"));
    rows.place(WAZMixedCheck);
    rows.adds(WAZBandCheck, {{3, "160M"}, {4, "80M"}, {5, "40M"}, {6, "30M"}, {7, "20M"}, {8, "17M"}, {9, "15M"},
                             {10, "12M"}, {11, "10M"}, {12, "6M"}, {13, "2M"}, {2, "BandNone"}});
    rows.adds(WAZModeCheck, {{15, "SSB"}, {16, "CW"}, {17, "RTTY"}, {18, "AM"}, {19, "SSTV"}, {20, "Digital"},
                             {21, "Sat"}, {22, "EME"}, {14, "ModeNone"}});

    // The WAZ band-mode slots: a column per band 160M ... 2M, a row per
    // mode SSB ... Digital; element 0 names no slot and stays hidden.
    static const char* const bands[] = {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"};
    static const char* const modes[] = {"SSB", "CW", "RTTY", "AM", "SSTV", "Digital"};
    WAZBandModeCheck.add(0, BandsModesPage, QString()).setVisible(false);
    rows.heading(AwardSlotsLabel, 3, QStringLiteral("WAZ slots"));
    for (int b = 0; b < 11; ++b)
        rows.columnHeading(AwardSlotsLabel, 20 + b, QString::fromLatin1(bands[b]));
    for (int m = 0; m < 6; ++m) {
        rows.heading(AwardSlotsLabel, 4 + m, QString::fromLatin1(modes[m]));
        for (int b = 0; b < 11; ++b)
            rows.add(WAZBandModeCheck, 1 + b + 11 * m, QString())
                .setToolTipText(QString::fromLatin1(bands[b]) + QLatin1Char(' ') + QString::fromLatin1(modes[m]));
    }

    rows.heading(AwardSlotsLabel, 10, QStringLiteral("WPX"));
    rows.place(WPXCheck);
    rows.adds(WPXBandCheck, {{0, "160M"}, {1, "80M"}, {2, "60M"}, {3, "40M"}, {4, "30M"}, {5, "20M"}, {6, "17M"},
                             {7, "15M"}, {8, "12M"}, {9, "10M"}, {10, "6M"}});
    rows.adds(WPXModeCheck, {{1, "SSB"}, {2, "CW"}, {3, "Digital"}});

    rows.heading(AwardSlotsLabel, 11, QStringLiteral("VUCC"));
    rows.adds(VUCCBandCheck, {{2, "6M"}, {3, "2M"}, {4, "1.25M"}, {5, "70 CM"}, {6, "33 CM"}, {7, "23 CM"},
                              {8, "Satellite"}, {0, "13 CM and up"}});
}
