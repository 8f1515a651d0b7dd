#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

#include <QList>
#include <QStringList>
#include <array>

class QWidget;

// The main window's my QTHs tab: the grid of the log's myQTHs, the editor of
// the shown myQTH (its 29 item boxes, the decimal latitude and longitude, the
// award check boxes), its navigation, search and LoTW location selectors, and
// its New, Save and Delete commands.
class MyQTHsTab {
public:
    using Timer = platform::forms::Timer;
    using OptionButton = platform::forms::OptionButton;
    using CommandButton = platform::forms::CommandButton;
    using CheckBox = platform::forms::CheckBox;
    using Frame = platform::forms::Frame;
    using ComboBox = platform::forms::ComboBox;
    using Label = platform::forms::Label;
    using TextBox = platform::forms::TextBox;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    static constexpr int kQTHItems = 29;

    // The controls are made on the tab's page.
    explicit MyQTHsTab(QWidget* page);
    MyQTHsTab(const MyQTHsTab&) = delete;
    MyQTHsTab& operator=(const MyQTHsTab&) = delete;
    // Makes, places and wires the controls (the main window's construction).
    void build();

    QWidget* const MyQTHsPage;
    // The current row is the myQTH shown on the tab.
    platform::forms::DataControl QTHPosition;
    // The myQTHs, bound to QTHPosition; the layout gives it its size.
    platform::forms::DataGrid QTHGrid{MyQTHsPage};
    // Re-sorts the myQTH views once, 250 ms after a New was saved or the grid clicked.
    Timer QTHSortTimer{0, false};
    // 0 "DMS", 1 "DD", in the frame "Lat/Lon".
    Frame LatLonFrame{MyQTHsPage, QStringLiteral("Lat/Lon")};
    ControlArray<OptionButton> QTHLatLonFormat;
    // Element 0 "Delete": deletes the shown myQTH unless a QSO names it.
    ControlArray<CommandButton> MyQTHCmd;
    // The shown myQTH's items 0-28, bound to QTHPosition, and their captions.
    ControlArray<TextBox> QTHFieldBox;
    ControlArray<Label> QTHFieldLabel;
    // Elements 6 and 7: the latitude and longitude in decimal degrees (North
    // and East positive), shown in place of item boxes 6 and 7 with "DD".
    ControlArray<TextBox> QTHLatLonDec;
    // "Valid for": 0 VUCC, 1 WAS, 2 IOTA, 3 Marathon.
    ControlArray<CheckBox> QTHAwardCheck;
    CommandButton SaveQTHCmd{MyQTHsPage, QStringLiteral("Save")};
    CommandButton NewQTHCmd{MyQTHsPage, QStringLiteral("New")};
    // 0 first, 1 previous, 2 next, 3 last.
    ControlArray<CommandButton> QTHMoveCmd;
    // Element 18: the LoTW station locations, beside item box 18.
    ControlArray<ComboBox> QTHCombo;
    // 0 "Set myQTH ID", 1 "Clear myQTH ID" of the QSOs the Log Page Display
    // shows, in the frame "Update QSOs in Log Page Display".
    Frame UpdateLogFrame{MyQTHsPage, QStringLiteral("Update QSOs in Log Page Display")};
    ControlArray<CommandButton> SetClrLogCmd;
    // "Find myQTH ID".
    ComboBox MyQTHSearchCombo{MyQTHsPage, ComboBox::DropDownList, false};

    // ---- Grid and selection
    void QTHGrid_Click();
    void QTHGrid_KeyDown();
    void QTHGrid_KeyPress();
    void QTHGrid_AfterUpdate();
    void QTHGrid_ColMove();
    void QTHGrid_PostEvent(int message);
    void QTHGrid_ColResize();
    QString QTHGrid_FetchCellTips(int column, int row);
    void QTHSortTimer_Timer();
    void QTHMoveCmd_Click(int index);
    void QTHCombo_Click(int item);
    void QTHCombo_KeyPress(int item, int& keyAscii);
    void QTHFieldBox_MouseDown(int item, int button);
    void QTHFieldBox_MouseUp(int item);
    void MyQTHSearchCombo_Click();

    // ---- The editor
    void QTHFieldBox_KeyDown(int item, int& keyCode, int shift);
    void QTHFieldBox_KeyPress(int item, int& keyAscii);
    void QTHFieldBox_KeyUp(int item, int keyCode);
    void QTHFieldBox_Change(int item);
    void QTHLatLonDec_KeyDown(int box, int& keyCode);
    void QTHLatLonDec_KeyPress(int box, int& keyAscii);
    void QTHLatLonDec_KeyUp(int box);
    void QTHLatLonDec_MouseDown(int box, int button);
    void QTHLatLonDec_MouseUp(int box);
    void QTHLatLonFormat_Click(int index);
    void QTHAwardCheck_Click(int index);
    // True when some item box holds more than its item allows (one message each).
    bool QTHErrors();
    void SaveQTHCmd_Click();
    // True when the shown myQTH passed every check and was stored.
    bool SaveQTH();

    // ---- The Log Page Display's QSOs
    void SetClrLogCmd_Click(int index);
    void SetLogCmd_Click();
    void ClrLogCmd_Click();
    void FilterQTHCmd();
    void QTHReportCmd();

    // ---- New and Delete
    void NewQTHCmd_MouseDown(int shift);
    void NewQTHCmd_Click();
    void MyQTHCmd_Click(int index);
    void DeleteQTHCmd();

    // ---- State (reset when the window loads)
    bool QTHSortPending = false;
    QString LastUpdatedQTHID;
    int QTHFieldMouseButton = -1;
    std::array<bool, kQTHItems> IgnoreQTHFieldChange{};
    std::array<bool, kQTHItems> IgnoreQTHComboClick{};
    bool IgnoreQTHAwardCheckClick = false;
    bool UpdatingQTHLatLon = false;
    bool QTHFieldPasting = false;
    int QTHLatLonMouseButton = -1;
    int QTHLatLonMouseBox = -1;
    int NewQTHShift = 0;

private:
    void buildEditor();
    void buildSelection();
    void setLabelRed(int item, bool red);
    void startSortTimer();
    void showDecimal(int box, const QString& text);
    void SetMyQTHIDOfDisplayedQSOs(bool setting);
};

// The main window's my QTHs tab (the window makes and owns it; defined with the
// window, so only code linked with the main window calls it).
MyQTHsTab& myQTHsTab();

namespace CorvelModule {
// The tip of a myQTH grid cell: the cell's text, " - " and what the column's
// item means; "" for a field the grid does not know.
QString QTHCellTip(const QString& fieldName, const QString& cellText);
// The lines of the "My QTHs" report: title, heading and one row per myQTH
// with its count of displayed QSOs and its share of total (shares as "-",
// and a closing note, when the display holds no QSOs).
QStringList MyQTHsReportLines(const QString& callsign, const QString& date, const QStringList& ids,
                              const QList<int>& counts, int total);
} // namespace CorvelModule
