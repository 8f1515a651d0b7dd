// The my QTHs tab's editor of the shown myQTH: typing rules and Enter order
// of the 29 item boxes, the coupling of grid square, latitude and longitude,
// the decimal latitude and longitude boxes, the "Lat/Lon" format and the
// award check boxes.
#include "reference/myqth/MyQTHsTab.h"

#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/ShellNotices.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/locations/Geography.h"
#include "reference/myqth/MyQTHRecords.h"

#include <QLocale>
#include <utility>

namespace {

constexpr long kLabelRed = 0x0000FF;
constexpr long kLabelBlack = 0;
// These item numbers index the layout table, the boxes, the labels and the table definitions
// alike. An item that moves in kQTHItemLayouts needs its constant here, and the Enter targets that
// name it, changed as well.
constexpr int kGridItem = 5;
constexpr int kLatItem = 6;
constexpr int kLonItem = 7;
constexpr int kLoTWStationItem = 18;
constexpr int kEQSLItem = 19;
// The editor's rows and columns (twips).
constexpr double kEditorTop = 780;
// Boxes are 285 high, which leaves 15 between rows. Across, 1320 for the label, a gap of 60 and
// 2040 for the box make 3420 of the 3450 column width.
constexpr double kEditorRow = 300;
constexpr double kEditorColumnWidth = 3450;
constexpr double kEditorLabelWidth = 1320;
constexpr double kEditorBoxWidth = 2040;
constexpr int kWASItem = 20;
constexpr int kVUCCItem = 21;
constexpr int kIOTAValidItem = 23;
constexpr int kDXCCItem = 24;
constexpr int kMarathonValidItem = 27;
constexpr int kKeyBack = 8;
constexpr int kKeyEnter = 13;
constexpr int kCtrlC = 3;
constexpr int kCtrlV = 22;
constexpr int kKeyDelete = 46;

// Item 10 holds the myQTH's IOTA reference, item 23 whether the myQTH counts
// for IOTA ("Y" or "N"); both read "IOTA".
struct QTHItemLayout {
    const char* caption;
    int enterTo; // -1 keeps the focus; -2 the decimal latitude with "DD", else item 6; -3 the LoTW selector
};
// The Enter targets form one ring: from ID through 14, 15, 22, 13, 11, 3, 1, 2, 4, 16 and 17 to
// the LoTW selector, and from the LoTW box through 24, 25, 26, 28, 8, 9, 10, 12, 5, 6 and 7 back
// to ID. The award flags and eQSL stand outside it.
const QTHItemLayout kQTHItemLayouts[MyQTHsTab::kQTHItems] = {
    {"ID", 14},         {"City", 2},      {"Sec name", 4},  {"Pri name", 1},  {"Country name", 16}, {"Grid", -2},
    {"Latitude", 7},    {"Longitude", 0}, {"CQ", 9},        {"ITU", 10},      {"IOTA", 12},         {"Street", 3},
    {"PostCode", 5},    {"Name", 11},     {"Rig", 15},      {"Email", 22},    {"Sig", 17},          {"Sig Info", -3},
    {"LoTW", 24},       {"eQSL", -1},     {"WAS", -1},      {"VUCC", -1},     {"Ant", 13},          {"IOTA", -1},
    {"DXCC code", 25},  {"Pri code", 26}, {"Sec code", 28}, {"MARATHON", -1}, {"Notes", 8},
};

// The check box of each award flag item: 0 VUCC, 1 WAS, 2 IOTA, 3 Marathon.
int awardCheckOf(int item) {
    // The results are indexes into QTHAwardCheck and must match the caption order in buildEditor
    // and the cases of QTHAwardCheck_Click.
    switch (item) {
    case kVUCCItem:
        return 0;
    case kWASItem:
        return 1;
    case kIOTAValidItem:
        return 2;
    case kMarathonValidItem:
        return 3;
    default:
        return -1;
    }
}

// Only the single letter counts, in either case; "Yes" or a "Y" with a space beside it is not a
// yes.
bool yesText(const QString& text) { return text.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0; }

// A single-precision value in the user's general number format.
QString decimalText(float value) {
    // Seven significant digits are about what a float can hold: 42.354167 shows as 42.35417. The
    // decimal separator is the system locale's, the same one QTHLatLonDec_KeyUp reads the text
    // back with.
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<double>(value), 'g', 7);
}

// The at() call throws for an item outside the table instead of reading past its end.
int qthItemSize(int item) { return CorvelModule::QTHTableDefinitions().at(static_cast<size_t>(item)).FieldSize; }

} // namespace

// Creates the labels, boxes and check boxes, places them, and binds the handlers last, so that the
// creation and placing above do not run them.
void MyQTHsTab::buildEditor() {
    QWidget* page = MyQTHsPage;
    // The boxes are bound by the items' field names, which the window may need before the program's start fills them.
    if (CorvelModule::QTHTableDefinitions()[0].FieldName.isEmpty())
        CorvelModule::InitializeQTHTableDefinitions();
    // Ten rows to a column; the eQSL item stands last in the third column, so
    // that the LoTW station locations stand under the LoTW item's box.
    const auto place = [](int item) {
        // By the general rule item 19 would stand in column 1, row 9, just where the LoTW selector
        // goes. Row 9 of the third column is free because the last item, 28, ends at row 8.
        if (item == kEQSLItem)
            return std::pair<int, int>(2, 9);
        return std::pair<int, int>(item / 10, item % 10);
    };
    for (int item = 0; item < kQTHItems; ++item) {
        const auto [column, row] = place(item);
        // Item 18 lies in column 1, row 8, so x is 120 + 3450 = 3570 and y is 780 + 8 * 300 =
        // 3180.
        const double x = 120 + column * kEditorColumnWidth;
        const double y = kEditorTop + row * kEditorRow;
        Label& label = QTHFieldLabel.add(item, page, QString::fromLatin1(kQTHItemLayouts[item].caption));
        label.move(x, y + 15, kEditorLabelWidth, 255);
        TextBox& box = QTHFieldBox.add(item, page);
        box.move(x + kEditorLabelWidth + 60, y, kEditorBoxWidth, 285);
        QTHPosition.bind(box, CorvelModule::QTHTableDefinitions().at(static_cast<size_t>(item)).FieldName);
    }
    // One row below the LoTW box, in the slot kept free by moving the eQSL item. The selector is
    // only placed here and has to exist beforehand.
    QTHCombo[kLoTWStationItem].move(QTHFieldBox[kLoTWStationItem].left(),
                                    QTHFieldBox[kLoTWStationItem].top() + kEditorRow, kEditorBoxWidth, 285);
    QTHCombo[kLoTWStationItem].setToolTipText(QStringLiteral("the LoTW station location of this myQTH"));
    // The decimal boxes lie exactly over the latitude and longitude boxes and start hidden;
    // QTHLatLonFormat_Click shows one pair and hides the other.
    for (int box : {kLatItem, kLonItem}) {
        TextBox& dec = QTHLatLonDec.add(box, page);
        dec.move(QTHFieldBox[box].left(), QTHFieldBox[box].top(), 2040, 285);
        dec.setVisible(false);
    }
    static const char* const kAwardCaptions[] = {"VUCC", "WAS", "IOTA", "Marathon"};
    static const double kAwardWidths[] = {900, 840, 840, 1260};
    // The check boxes stand in one line below the ten rows, each starting 60 after the one before:
    // at 120, 1080, 1980 and 2880.
    double left = 120;
    for (int i = 0; i < 4; ++i) {
        QTHAwardCheck.add(i, page, QString::fromLatin1(kAwardCaptions[i]))
            .move(left, kEditorTop + 10 * kEditorRow + 75, kAwardWidths[i], 255);
        left += kAwardWidths[i] + 60;
    }

    // Each handler gets the item number first. Key codes are passed by reference, so a key press
    // handler swallows a character by setting it to 0.
    QTHFieldBox.bind(&TextBox::onKeyDown, [this](int i, int& k, int s) { QTHFieldBox_KeyDown(i, k, s); });
    QTHFieldBox.bind(&TextBox::onKeyPress, [this](int i, int& k) { QTHFieldBox_KeyPress(i, k); });
    QTHFieldBox.bind(&TextBox::onKeyUp, [this](int i, int& k, int) { QTHFieldBox_KeyUp(i, k); });
    QTHFieldBox.bind(&TextBox::onChange, [this](int i) { QTHFieldBox_Change(i); });
    QTHFieldBox.bind(&TextBox::onMouseDown, [this](int i, int b, int, double, double) { QTHFieldBox_MouseDown(i, b); });
    QTHFieldBox.bind(&TextBox::onMouseUp, [this](int i, int, int, double, double) { QTHFieldBox_MouseUp(i); });
    QTHLatLonDec.bind(&TextBox::onKeyDown, [this](int i, int& k, int) { QTHLatLonDec_KeyDown(i, k); });
    QTHLatLonDec.bind(&TextBox::onKeyPress, [this](int i, int& k) { QTHLatLonDec_KeyPress(i, k); });
    QTHLatLonDec.bind(&TextBox::onKeyUp, [this](int i, int&, int) { QTHLatLonDec_KeyUp(i); });
    QTHLatLonDec.bind(&TextBox::onMouseDown, [this](int i, int b, int, double, double) { QTHLatLonDec_MouseDown(i, b); });
    QTHLatLonDec.bind(&TextBox::onMouseUp, [this](int i, int, int, double, double) { QTHLatLonDec_MouseUp(i); });
    QTHLatLonFormat.bind(&OptionButton::onClick, [this](int i) { QTHLatLonFormat_Click(i); });
    QTHAwardCheck.bind(&CheckBox::onClick, [this](int i) { QTHAwardCheck_Click(i); });
}

void MyQTHsTab::setLabelRed(int item, bool red) { QTHFieldLabel[item].setForeColor(red ? kLabelRed : kLabelBlack); }

// Only key and mouse handlers are bound to the decimal boxes above, no change handler, so writing
// here does not start another conversion.
void MyQTHsTab::showDecimal(int box, const QString& text) { QTHLatLonDec[box].setText(text); }

void MyQTHsTab::QTHFieldBox_KeyDown(int item, int& keyCode, int shift) {
    (void)item;
    (void)shift;
    // Delete produces no character and so never reaches the key press handler; the edit has to be
    // noted here.
    if (keyCode == kKeyDelete)
        CorvelModule::SetQTHModified(true);
}

// Filters typed characters and moves the focus on Enter. The modified mark is set here only for
// latitude and longitude, because QTHFieldBox_KeyUp sets it for the other items.
void MyQTHsTab::QTHFieldBox_KeyPress(int item, int& keyAscii) {
    try {
        // Quote marks stand for minutes and seconds in a latitude or longitude and are kept there;
        // in every other item they are swallowed.
        if (keyAscii == '\'' || keyAscii == '"') {
            if (item == kLatItem || item == kLonItem)
                CorvelModule::SetQTHModified(true);
            else
                keyAscii = 0;
            return;
        }
        // The DXCC code takes digits, Backspace, copy and paste. Pasted text is not filtered here,
        // since only the Ctrl+V character itself passes through.
        if (item == kDXCCItem) {
            if (keyAscii == kKeyEnter) {
                keyAscii = 0;
                QTHFieldBox[25].setFocus();
            } else if (!((keyAscii >= '0' && keyAscii <= '9') || keyAscii == kKeyBack || keyAscii == kCtrlC ||
                         keyAscii == kCtrlV)) {
                keyAscii = 0;
            }
            return;
        }
        if (keyAscii == kKeyEnter) {
            // Cleared so that the box does not handle Enter as a character as well.
            keyAscii = 0;
            const int to = kQTHItemLayouts[item].enterTo;
            // From the grid square the focus has to go to whichever latitude box is visible: the
            // decimal one when format option 1 is chosen, else the ordinary one. The value -1
            // matches no branch and leaves the focus where it is.
            if (to >= 0)
                QTHFieldBox[to].setFocus();
            else if (to == -2)
                (QTHLatLonFormat.exists(1) && QTHLatLonFormat[1].value() ? static_cast<platform::forms::Control&>(
                                                                               QTHLatLonDec[kLatItem])
                                                                         : QTHFieldBox[kLatItem])
                    .setFocus();
            else if (to == -3)
                QTHCombo[kLoTWStationItem].setFocus();
            return;
        }
        if (item == kLatItem || item == kLonItem) {
            const char lower1 = item == kLatItem ? 'n' : 'e';
            const char lower2 = item == kLatItem ? 's' : 'w';
            // Hemisphere letters are turned into capitals as they are typed, so "n" (110) becomes
            // "N" (110 - 97 + 65 = 78).
            if (keyAscii == lower1 || keyAscii == lower2)
                keyAscii = keyAscii - 'a' + 'A';
            // Tested after the conversion, so capitals alone need comparing. Latitude accepts N
            // and S, longitude E and W.
            const bool hemisphere = keyAscii == lower1 - 'a' + 'A' || keyAscii == lower2 - 'a' + 'A';
            if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == ' ' || keyAscii == kKeyBack || hemisphere ||
                keyAscii == kCtrlC || keyAscii == kCtrlV)
                CorvelModule::SetQTHModified(true);
            else
                keyAscii = 0;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QTHFieldBox_KeyPress"));
    }
}

// Runs after each key release, and for context menu edits through QTHFieldBox_Change. It marks an
// overlong text and keeps the grid square, the latitude and longitude boxes and the decimal boxes
// in step, working from the item just edited.
void MyQTHsTab::QTHFieldBox_KeyUp(int item, int keyCode) {
    (void)keyCode;
    try {
        const QString text = QTHFieldBox[item].text();
        // The text is only marked, not cut. This also takes away the red of an earlier error on
        // the same item before the checks below decide again.
        setLabelRed(item, text.size() > qthItemSize(item));
        if (item == kGridItem) {
            if (DXGridModule::IsGridSquare(text)) {
                const LatLonModule::Location loc = DXGridModule::GetGridCenterLocation(text);
                QTHFieldBox[kLatItem].setText(LatLonModule::LatitudeString(loc));
                QTHFieldBox[kLonItem].setText(LatLonModule::LongitudeString(loc));
                // Latitudes are held with north negative, so the sign is turned for display: -42.5
                // shows as 42.5. The longitude is shown with the sign it has.
                showDecimal(kLatItem, decimalText(-LatLonModule::ToDecimal(loc.Latitude)));
                showDecimal(kLonItem, decimalText(LatLonModule::ToDecimal(loc.Longitude)));
            } else {
                // An empty grid square is allowed and is not marked as an error, but it clears the
                // coordinates like an invalid one.
                if (!text.trimmed().isEmpty())
                    setLabelRed(kGridItem, true);
                // Coordinates belonging to the previous grid square would contradict the new text,
                // so they go while it is incomplete.
                QTHFieldBox[kLatItem].setText(QString());
                QTHFieldBox[kLonItem].setText(QString());
                showDecimal(kLatItem, QString());
                showDecimal(kLonItem, QString());
            }
            CorvelModule::SetQTHModified(true);
        } else if (item == kLatItem || item == kLonItem) {
            // Both texts are read whichever one was edited, since a grid square needs the two
            // together. Upper case lets pasted lower case hemisphere letters count.
            const QString lat = QTHFieldBox[kLatItem].text().toUpper();
            const QString lon = QTHFieldBox[kLonItem].text().toUpper();
            // With both empty there is nothing to complain about: the red marks go and the grid
            // square is emptied.
            if (lat.isEmpty() && lon.isEmpty()) {
                setLabelRed(kLatItem, false);
                setLabelRed(kLonItem, false);
                QTHFieldBox[kGridItem].setText(QString());
            } else if (!lat.contains(QLatin1Char('S')) && !lat.contains(QLatin1Char('N'))) {
                // Without N or S the sign of the latitude is unknown, so no grid square can be
                // given. An empty latitude beside a filled longitude ends here too.
                setLabelRed(kLatItem, true);
                QTHFieldBox[kGridItem].setText(QString());
            } else if (!lon.contains(QLatin1Char('W')) && !lon.contains(QLatin1Char('E'))) {
                setLabelRed(kLonItem, true);
                QTHFieldBox[kGridItem].setText(QString());
            } else {
                LatLonModule::Location loc;
                loc.Latitude = CorvelModule::ParseLatLonString(lat);
                loc.Longitude = CorvelModule::ParseLatLonString(lon);
                if (!LatLonModule::IsReadable(loc.Latitude) || loc.Latitude.Degrees > 90) {
                    setLabelRed(kLatItem, true);
                    // Only the coordinate that failed loses its decimal value; the grid square
                    // goes because it depends on both.
                    showDecimal(kLatItem, QString());
                    QTHFieldBox[kGridItem].setText(QString());
                } else if (!LatLonModule::IsReadable(loc.Longitude) || loc.Longitude.Degrees >= 181) {
                    setLabelRed(kLonItem, true);
                    showDecimal(kLonItem, QString());
                    QTHFieldBox[kGridItem].setText(QString());
                } else {
                    const QString grid = DXGridModule::GetGridSquare(loc);
                    // A result of more than 6 characters is not taken as a grid square and leaves
                    // the box empty.
                    QTHFieldBox[kGridItem].setText(grid.size() <= 6 ? grid : QString());
                    showDecimal(kLatItem, decimalText(-LatLonModule::ToDecimal(loc.Latitude)));
                    showDecimal(kLonItem, decimalText(LatLonModule::ToDecimal(loc.Longitude)));
                }
            }
        } else {
            CorvelModule::SetQTHModified(true);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QTHFieldBox_KeyUp"));
    }
}

// Runs for every change of a box's text, whether typed, pasted or written by the program. It
// therefore keeps the dependent controls in line and marks the myQTH modified only when the right
// mouse button was the last one noted.
void MyQTHsTab::QTHFieldBox_Change(int item) {
    const bool rightButton = QTHFieldMouseButton == 2;
    try {
        const QString text = QTHFieldBox[item].text();
        // An edit through the box's context menu runs what a key release would.
        auto pasted = [&] {
            if (rightButton && !QTHFieldPasting) {
                CorvelModule::SetQTHModified(true);
                // The key release code writes to other boxes, which brings control back into this
                // handler with the right button still noted. The flag stops those inner calls from
                // starting the conversion again.
                QTHFieldPasting = true;
                QTHFieldBox_KeyUp(item, 0);
                platform::forms::doEvents();
                QTHFieldPasting = false;
            }
        };
        auto setAwardCheck = [&](int flagItem) {
            const QString flag = QTHFieldBox[flagItem].text();
            // An empty WAS or VUCC flag means no, but an empty IOTA or Marathon flag means yes, so
            // a myQTH counts for those two until "N" is stored.
            const bool checked = flagItem == kWASItem || flagItem == kVUCCItem ? yesText(flag)
                                                                              : flag.isEmpty() || yesText(flag);
            CheckBox& check = QTHAwardCheck[awardCheckOf(flagItem)];
            // The ignore flag goes up only when the check box really has to change, so that
            // setting it from here is not taken for a user's click, which would save the myQTH.
            if ((check.value() == 1) != checked) {
                IgnoreQTHAwardCheckClick = true;
                check.setValue(checked ? 1 : 0);
            }
        };
        switch (item) {
        case 0:
            if (SetClrLogCmd.exists(0))
                SetClrLogCmd[0].setToolTipText(
                    QStringLiteral("click to set the myQTH ID of all QSOs in the Log Page Display to ") + text);
            if (rightButton)
                CorvelModule::SetQTHModified(true);
            // An empty flag means checked for these two, so they are brought in line on a new ID
            // even when their own texts do not change.
            setAwardCheck(kIOTAValidItem);
            setAwardCheck(kMarathonValidItem);
            // Lets waiting click events run while the ignore flag is still up; only then is it
            // lowered.
            platform::forms::doEvents();
            IgnoreQTHAwardCheckClick = false;
            break;
        case kGridItem:
            pasted();
            break;
        case kLatItem:
        case kLonItem:
            // While QTHLatLonDec_KeyUp writes this box, the decimal box is the source and the user
            // is still typing in it. Converting back would replace the unfinished number under the
            // cursor.
            if (!UpdatingQTHLatLon) {
                if (text.isEmpty()) {
                    showDecimal(item, QString());
                } else {
                    const float value = LatLonModule::ToDecimal(LatLonModule::ParseStrictLatLon(text));
                    // North is negative in the parsed value, so the latitude's sign is turned and
                    // the longitude's kept.
                    showDecimal(item, decimalText(item == kLatItem ? -value : value));
                }
            }
            pasted();
            break;
        case kLoTWStationItem: {
            // Works once: the flag covers a single change, and the next one is handled normally.
            if (IgnoreQTHFieldChange[item]) {
                IgnoreQTHFieldChange[item] = false;
                break;
            }
            ComboBox& lotw = QTHCombo[item];
            int found = -1;
            for (int i = 0; i < lotw.listCount(); ++i) {
                // The comparison ignores case, and the first match wins if several entries differ
                // only in case.
                if (lotw.list(i).toUpper() == text.toUpper()) {
                    found = i;
                    break;
                }
            }
            if (found >= 0) {
                // The selector is left alone when it already shows the entry, so its ignore flag
                // is not raised without a selection to go with it.
                if (lotw.listIndex() != found) {
                    IgnoreQTHComboClick[item] = true;
                    lotw.setListIndex(found);
                }
            } else if (lotw.listIndex() > 0) {
                // A station location that is not in the list puts the selector back to its first
                // entry. With index 0, or -1 for no selection, there is nothing to reset.
                IgnoreQTHComboClick[item] = true;
                lotw.setListIndex(0);
            }
            break;
        }
        case kWASItem:
        case kVUCCItem:
        case kIOTAValidItem:
        case kMarathonValidItem:
            setAwardCheck(item);
            platform::forms::doEvents();
            IgnoreQTHAwardCheckClick = false;
            break;
        default:
            if (rightButton)
                CorvelModule::SetQTHModified(true);
            break;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QTHFieldBox_Change"));
        // Both flags are lowered after a failure; left up, they would swallow the next click on an
        // award check box and keep later context menu edits from being converted.
        IgnoreQTHAwardCheckClick = false;
        QTHFieldPasting = false;
    }
}

void MyQTHsTab::QTHLatLonDec_KeyDown(int box, int& keyCode) {
    (void)box;
    if (keyCode == kKeyDelete)
        CorvelModule::SetQTHModified(true);
}

void MyQTHsTab::QTHLatLonDec_KeyPress(int box, int& keyAscii) {
    try {
        // The same order as in the ordinary boxes: latitude, then longitude, then back to ID.
        if (keyAscii == kKeyEnter) {
            keyAscii = 0;
            if (box == kLatItem)
                QTHLatLonDec[kLonItem].setFocus();
            else
                QTHFieldBox[0].setFocus();
            return;
        }
        const QString separator = LocaleInfo::GetLocaleDecimalSeparator();
        // Only the first character of the locale's separator is compared; with an empty separator
        // no character counts as one.
        const bool isSeparator = !separator.isEmpty() && keyAscii == separator.at(0).unicode();
        // The minus sign is needed because these boxes have no hemisphere letters: a southern
        // latitude is typed as a negative number.
        if (isSeparator || keyAscii == '-' || keyAscii == kKeyBack || keyAscii == kCtrlV ||
            (keyAscii >= '0' && keyAscii <= '9'))
            CorvelModule::SetQTHModified(true);
        else
            keyAscii = 0;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QTHLatLonDec_KeyPress"));
    }
}

// The decimal counterpart of QTHFieldBox_KeyUp: reads both boxes, checks the position and writes
// the grid square and the ordinary coordinate box of the one edited.
void MyQTHsTab::QTHLatLonDec_KeyUp(int box) {
    try {
        setLabelRed(box, false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QTHLatLonDec_KeyUp"));
        return;
    }
    // Past this point a failing step is skipped and the next one runs.
    auto step = [](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    const QLocale locale = QLocale::system();
    bool latOk = false;
    bool lonOk = false;
    double latValue = 0;
    double lonValue = 0;
    // Read by the system locale, so where the comma is the separator "42,5" gives 42.5. An empty
    // or half-typed text such as "-" leaves the ok flag false.
    step([&] { latValue = locale.toDouble(QTHLatLonDec[kLatItem].text().trimmed(), &latOk); });
    step([&] { lonValue = locale.toDouble(QTHLatLonDec[kLonItem].text().trimmed(), &lonOk); });
    if (!latOk || !lonOk) {
        step([&] {
            if (!latOk)
                setLabelRed(kLatItem, true);
        });
        step([&] {
            if (!lonOk)
                setLabelRed(kLonItem, true);
        });
        // The grid square needs both numbers, so one unreadable box is enough to empty it; the
        // ordinary latitude and longitude boxes are not touched here.
        step([&] { QTHFieldBox[kGridItem].setText(QString()); });
        return;
    }
    LatLonModule::Location loc;
    // The typed latitude is north positive and the angle north negative: 42.5 is passed as -42.5.
    loc.Latitude = LatLonModule::FromDecimal(-latValue);
    loc.Longitude = LatLonModule::FromDecimal(lonValue);
    if (!LatLonModule::IsReadable(loc.Latitude) || loc.Latitude.Degrees >= 91) {
        step([&] { setLabelRed(box, true); });
        step([&] { QTHFieldBox[kLatItem].setText(QString()); });
        step([&] { QTHFieldBox[kGridItem].setText(QString()); });
        return;
    }
    if (!LatLonModule::IsReadable(loc.Longitude) || loc.Longitude.Degrees >= 181) {
        step([&] { setLabelRed(box, true); });
        step([&] { QTHFieldBox[kLonItem].setText(QString()); });
        step([&] { QTHFieldBox[kGridItem].setText(QString()); });
        return;
    }
    const QString grid = DXGridModule::GetGridSquare(loc);
    // Leaves before the coordinate boxes are written, so an unusable grid square changes only the
    // grid box.
    if (grid.size() > 6) {
        step([&] { QTHFieldBox[kGridItem].setText(QString()); });
        return;
    }
    // Keeps QTHFieldBox_Change from rewriting the decimal boxes while they are the source. The
    // writes below run as steps that swallow exceptions, so the flag is lowered again even if one
    // of them fails.
    UpdatingQTHLatLon = true;
    step([&] { QTHFieldBox[kGridItem].setText(grid); });
    step([&] {
        // Only the edited coordinate is rewritten; the other box keeps its text and is not rounded
        // again.
        if (box == kLatItem)
            QTHFieldBox[kLatItem].setText(LatLonModule::LatitudeString(loc));
        else
            QTHFieldBox[kLonItem].setText(LatLonModule::LongitudeString(loc));
    });
    // Change events still waiting have to run before the flag goes down.
    step([] { platform::forms::doEvents(); });
    UpdatingQTHLatLon = false;
}

void MyQTHsTab::QTHLatLonDec_MouseDown(int box, int button) {
    QTHLatLonMouseButton = button;
    // The box is remembered for the right button only, since that is the one that opens the
    // context menu.
    if (button == 2)
        QTHLatLonMouseBox = box;
}

void MyQTHsTab::QTHLatLonDec_MouseUp(int box) {
    if (QTHLatLonMouseButton == 2) {
        // Treats the release of the right button like a key release, to catch text pasted through
        // the menu. The box where the button went down is preferred; -1 means none was noted.
        QTHLatLonDec_KeyUp(QTHLatLonMouseBox >= 0 ? QTHLatLonMouseBox : box);
        CorvelModule::SetQTHModified(true);
    }
    QTHLatLonMouseButton = -1;
    QTHLatLonMouseBox = -1;
}

// Stores the choice and swaps the visible pair of boxes. The texts need no conversion because the
// handlers above keep both pairs filled.
void MyQTHsTab::QTHLatLonFormat_Click(int index) {
    try {
        const bool decimal = index == 1;
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("General"), QStringLiteral("QTHLatLonFormat"),
                            decimal ? QStringLiteral("1") : QStringLiteral("0"));
        for (int box : {kLatItem, kLonItem}) {
            // The boxes may not have been created yet, so each is tested before it is used.
            if (QTHFieldBox.exists(box))
                QTHFieldBox[box].setVisible(!decimal);
            if (QTHLatLonDec.exists(box))
                QTHLatLonDec[box].setVisible(decimal);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QTHLatLonFormat_Click"));
    }
}

// Writes the flag item for the award, saves the myQTH, and then offers to recompute the award's
// progress.
void MyQTHsTab::QTHAwardCheck_Click(int index) {
    try {
        // This click came from setAwardCheck and not from the user; the flag is used up so that
        // the next click counts.
        if (IgnoreQTHAwardCheckClick) {
            IgnoreQTHAwardCheckClick = false;
            return;
        }
        const bool checked = QTHAwardCheck[index].value() == 1;
        QString question;
        switch (index) {
        case 0:
            // Unchecked is stored as an empty text for VUCC and WAS, which read empty as no.
            QTHFieldBox[kVUCCItem].setText(checked ? QStringLiteral("Y") : QString());
            if (Options::RealtimeProgressDisplayCheck(1))
                question = QStringLiteral("Recompute your VUCC Realtime Award Tracking?");
            break;
        case 1:
            QTHFieldBox[kWASItem].setText(checked ? QStringLiteral("Y") : QString());
            if (Options::RealtimeProgressDisplayCheck(2))
                question = QStringLiteral("Recompute your WAS Realtime Award Tracking?");
            break;
        case 2:
            // Unchecked has to be stored as "N" here, because an empty IOTA flag reads as checked;
            // the Marathon flag follows the same rule.
            QTHFieldBox[kIOTAValidItem].setText(checked ? QStringLiteral("Y") : QStringLiteral("N"));
            // The question stays empty unless this award's progress display is switched on, and an
            // empty question is not asked below.
            if (Options::RealtimeProgressDisplayCheck(0))
                question = QStringLiteral("Recompute your IOTA Realtime Award Tracking?");
            break;
        case 3:
            QTHFieldBox[kMarathonValidItem].setText(checked ? QStringLiteral("Y") : QStringLiteral("N"));
            if (Options::MarathonProgressDisplayCheck())
                question = QStringLiteral("Recompute your DX Marathon Realtime Award Tracking?");
            break;
        default:
            return;
        }
        // Writing the flag item brought the check box in line already.
        IgnoreQTHAwardCheckClick = false;
        CorvelModule::SetQTHModified(true);
        // The order matters: the myQTH is saved first, and the question is put only when SaveQTH
        // returns true, so a recompute is not started on an unsaved change.
        if (SaveQTH() && !question.isEmpty() &&
            platform::Dialogs::current().msgBox(question, platform::vbYesNo, QStringLiteral("Varnoke")) ==
                platform::vbYes) {
            // The recompute runs on the Check Progress tab, which stays shown.
            shellNotices().showTab(2);
            Link<CheckProgressLink>::current().RunRecomputeNow(true);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QTHAwardCheck_Click"));
    }
}
