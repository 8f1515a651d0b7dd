// The Log Page Display's layout built at every log open, its row height and
// fonts, and the link through which the configuration's layout page reaches
// the Log Page Display.
#include "mainwindow/logpage/LogPageLayout.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "common/WindowPlacement.h"
#include "config/ConfigNotices.h"
#include "config/setup/CorvelSetup.h"
#include "config/setup/LogLayoutLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "awards/window/CallsignProgressUI.h"
#include "awards/dxcc/StatusStringGrid.h"
#include "capture/Capture.h"
#include "mainwindow/shared/MainFrame.h"
#include "qsl/address/AddressEditor.h"
#include "qsl/FieldEditor.h"
#include "reference/ItemAccess.h"
#include "reference/myqth/MyQTHsTab.h"
#include "reference/myqth/QTHGrid.h"
#include "reports/QSOComments.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/RecordsetModel.h"
#include "common/TextHelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace {

// These strings are the keys under which settings are stored, so changing one would leave the
// values users have already saved unread.
const QString kOpenApp = QStringLiteral("Varnoke");
const QString kGridSection = QStringLiteral("LogGrid");
const QString kConfiguration = QStringLiteral("Configuration");

// The empty default makes an absent key look the same as an empty one, which buildLogLayout relies
// on to find the end of the stored rows.
QString gridSetting(const QString& key, const QString& fallback = QString()) {
    return Common::GetStringSetting(kOpenApp, kGridSection, key, fallback);
}

// Whether a font of that name is installed here.
bool fontSelectable(const QString& name) {
    // The comparison ignores case, so a stored name that differs from the installed family only in
    // capitals still counts; an empty name never does.
    return !name.isEmpty() && QFontDatabase::families().contains(name, Qt::CaseInsensitive);
}

// Gives the control the font name, or the default name when it cannot be
// selected (with the debug line the caller words); the stored name stays
// as it is in the settings.
template <class Control>
QString selectFont(Control& control, const QString& name, const QString& fallback, const QString& debugLine) {
    // The name returned is the one really given to the control, so a caller can pass it on to a
    // second control. The fallback itself is not tested, and debugLine has to end where a font
    // name can follow.
    QString chosen = name;
    if (!fontSelectable(name)) {
        Common::DebugLog(debugLine + fallback);
        chosen = fallback;
    }
    control.setFontName(chosen);
    return chosen;
}

// Prepares the configuration's layout grid after buildLogLayout has sized the rows but before it
// fills them. The state goes by reference so that an exception here is reported with the step
// reached.
void initializeLayoutGrid(int& state) {
    using namespace CorvelModule;
    platform::forms::ArrayGrid& layout = corvelSetup().LogLayout;
    state = 3;
    layout.setArray(&LogLayoutArray());
    // The leading empty entry puts a blank choice ahead of the item names.
    QStringList names{QString()};
    for (int item = 0; item < kQSOFieldCount; ++item) {
        const int column = LogGridItemColumn(QSOFieldName(item));
        // An item with a grid column is listed under the model's field name; a negative column
        // means the grid has none, and the item's own field name is used instead.
        names << (column >= 0 ? logPageDisplay().LogGrid.model()->fieldName(column) : QSOFieldName(item));
    }
    state = 4;
    for (int k = 0; k < 3; ++k)
        layout.setColumnAlignment(k, Qt::AlignRight);
    state = 5;
    const double width = layout.width();
    const double shares[] = {0.55, 0.2, 0.15};
    // The shares add up to 0.9, so the default columns leave a tenth of the grid free: a width of
    // 6000 gives 3300, 1200 and 900. A stored width takes the place of its default.
    for (int k = 0; k < 3; ++k)
        layout.setColumnWidth(k, Common::GetIntegerSetting(kOpenApp, kGridSection,
                                                           QStringLiteral("LogLayoutColumnWidth") + QString::number(k),
                                                           QString::number(std::lround(shares[k] * width))));
    state = 7;
    layout.setColumnValueList(0, names, true, 5);
    state = 8;
    // The rows hold their alignment as one of these words; "Right" is also what buildLogLayout
    // puts in a row without a stored alignment.
    layout.setColumnValueList(2, {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")}, false, 3);
}

// Applies the stored row height, then the grid's font to the grid and the configuration's sample
// box, then the panel font to the Call box. It runs last in the build and numbers its steps from
// 16 for the error report.
void applyFonts(int& state) {
    using namespace CorvelModule;
    platform::forms::DataGrid& grid = logPageDisplay().LogGrid;
    CorvelSetup& setup = corvelSetup();
    state = 16;
    grid.setRowHeight(Common::GetIntegerSetting(kOpenApp, kConfiguration, QStringLiteral("LogRowHeight"),
                                                QStringLiteral("225")));
    // The default font serves twice: as the name when none is stored, and as the replacement when
    // the stored one is not installed.
    QString fallback = Common::GetDefaultFont();
    const QString name = Common::GetStringSetting(kOpenApp, kConfiguration, QStringLiteral("LogFontName"), fallback);
    const float size = Common::GetSingleSetting(kOpenApp, kConfiguration, QStringLiteral("LogFontSize"), QStringLiteral("8"));
    const bool bold = Common::GetBooleanSetting(kOpenApp, kConfiguration, QStringLiteral("LogFontBold"), QStringLiteral("False"));
    const bool italic =
        Common::GetBooleanSetting(kOpenApp, kConfiguration, QStringLiteral(" LogFontItalic"), QStringLiteral("False"));
    Common::DebugLog(QStringLiteral("CorvelModule.InitializeLogLayout, Log Page Display Font Name = ") + name +
                     QStringLiteral(", Size = ") + QString::number(size) + QStringLiteral(", Bold = ") +
                     Common::TrueFalseText(bold) + QStringLiteral(", Italic = ") +
                     Common::TrueFalseText(italic));
    state = 17;
    // Keeps the name the grid really received, which may be the fallback, so that the sample box
    // below shows the same font as the grid.
    const QString gridFont = selectFont(grid, name, fallback,
                                        QStringLiteral("CorvelModule.InitializeLogLayout, specified Log Page Display Font Name ") +
                                            name + QStringLiteral(" could not be selected (A); using "));
    grid.setFontSize(size);
    grid.setFontBold(bold);
    grid.setFontItalic(italic);
    state = 18;
    // gridFont is either an installed font or the fallback, so the (B) line is logged only when
    // the fallback itself is not installed.
    selectFont(setup.FontPictureBox, gridFont, fallback,
               QStringLiteral("CorvelModule.InitializeLogLayout, specified Log Page Display Font Name ") + gridFont +
                   QStringLiteral(" could not be selected (B); using "));
    setup.FontPictureBox.setFontSize(size);
    setup.FontPictureBox.setFontBold(bold);
    setup.FontPictureBox.setFontItalic(italic);
    state = 19;
    fallback = Common::GetDefaultFont();
    const QString panelName =
        Common::GetStringSetting(kOpenApp, kConfiguration, QStringLiteral("LogPanelFontName"), fallback);
    const float panelSize =
        Common::GetSingleSetting(kOpenApp, kConfiguration, QStringLiteral("LogPanelFontSize"), QStringLiteral("8"));
    const bool panelBold =
        Common::GetBooleanSetting(kOpenApp, kConfiguration, QStringLiteral("LogPanelFontBold"), QStringLiteral("False"));
    const bool panelItalic = Common::GetBooleanSetting(kOpenApp, kConfiguration, QStringLiteral(" LogPanelFontItalic"),
                                                       QStringLiteral("False"));
    Common::DebugLog(QStringLiteral("CorvelModule.InitializeLogLayout, Log Panel Font Name = ") + panelName +
                     QStringLiteral(", Size = ") + QString::number(panelSize) + QStringLiteral(", Bold = ") +
                     Common::TrueFalseText(panelBold) + QStringLiteral(", Italic = ") +
                     Common::TrueFalseText(panelItalic));
    state = 20;
    // Of the item boxes, only Call gets its font here. CurrentLogFonts reads this same box as the
    // source of the panel font, so the two must stay on the same control.
    platform::forms::TextBox& call = qsoItemPanels().Fieldbox[Item::Call];
    selectFont(call, panelName, fallback,
               QStringLiteral("CorvelModule.InitializeLogLayout, specified Log Panel Font Name ") + panelName +
                   QStringLiteral(" could not be selected; using "));
    state = 21;
    call.setFontSize(panelSize);
    call.setFontBold(panelBold);
    call.setFontItalic(panelItalic);
    // The font is read back from the box rather than taken from the settings, so a replaced font
    // name is passed on in place of the stored one.
    setup.SetLogPanelFontMetrics(call.fontName(), static_cast<float>(call.fontSize()), call.fontBold(),
                                 call.fontItalic());
    state = 22;
    setup.RestoreDisplayRATBold(panelBold);
}

// Each column's width: its stored one, or one from its item's size and its
// caption, at most three quarters of the grid's width.
void setColumnWidths(int columns) {
    using namespace CorvelModule;
    platform::forms::DataGrid& grid = logPageDisplay().LogGrid;
    // The width of a capital W in the main window's font, turned from pixels into twips: 11 pixels
    // at 15 twips each make 165. The snapshot holds that font and the twips per pixel because this
    // result depends on both.
    const double letterW = QFontMetrics(MainFrame::Window()->font()).horizontalAdvance(QLatin1Char('W')) *
                           platform::forms::twipsPerPixelX();
    // For a grid 12000 wide the limit is 9000, so no single column can fill the whole view.
    const int maxWidth = static_cast<int>(std::lround(0.75 * grid.width()));
    // Both bounds are needed: the grid may have fewer columns than there are items, or more.
    for (int item = 0; item < columns && item < kQSOFieldCount; ++item) {
        const int column = LogGridItemColumn(QSOFieldName(item));
        // The width in characters. The begin and end times count as 20 and SRX and STX as 6,
        // whatever their field's size; the other items take the size from the open recordset.
        int c = 0;
        if (item == Item::QSO_Begin || item == Item::QSO_End)
            c = 20;
        else if (item == Item::SRX || item == Item::STX)
            c = 6;
        else
            c = logPageDisplay().LogPosition.recordset().field(QSOFieldName(item)).size;
        const int captionLength = static_cast<int>(grid.columnCaption(column).size());
        // The longer of content and caption counts, plus one letter of margin. With a letter of
        // 165, a size of 10 and a caption of 4 characters give (10 + 1) * 165 = 1815.
        const int fallback = static_cast<int>(std::lround((qMax(c, captionLength) + 1) * letterW));
        // The key carries the item's number, not the grid column's, so a stored width stays with
        // its item if the columns are numbered differently.
        const int w = Common::GetIntegerSetting(kOpenApp, kGridSection,
                                                QStringLiteral("LogColumnWidth") + QString::number(item),
                                                QString::number(fallback));
        // The limit applies to stored widths as well as computed ones, so a width saved on a wider
        // grid is cut down here.
        SetLogColumnWidth(item, qMin(w, maxWidth));
        // The width is set from the item's recorded value, which keeps the grid and the width
        // table in step.
        grid.setColumnWidth(column, GetLogColumnWidth(item));
    }
}

// Everything the layout's build reads and everything it sets: the layout
// settings (section "LogGrid", the fonts and row height of "Configuration"),
// the layout file, the grid's fields, columns, splits, width and fonts, the
// layout rows and the configuration's layout grid, the item boxes' fonts.
// The build reads nothing else, so a build that found all of this as it
// left it would, run again on the same, change nothing.
struct LayoutSnapshot {
    // Position and width have one entry for each of the grid's two splits.
    struct Column {
        bool visible = false;
        QString caption;
        int position[2] = {};
        double width[2] = {};
        // The defaulted comparison covers every member, so a member added here is compared without
        // further work, but it must also be filled in takeLayoutSnapshot.
        bool operator==(const Column&) const = default;
    };
    std::vector<std::pair<QString, QString>> gridSettings;
    QStringList configuration;
    QString layoutFile;
    // Tells a file that could not be opened from one that is empty, as both leave the bytes empty.
    bool layoutFileRead = false;
    QByteArray layoutFileBytes;
    int autoLayoutUpdate = 0;
    QString database;
    QStringList fields;
    std::vector<int> fieldSizes;
    int splits = 0, splitSize0 = 0, splitSize1 = 0;
    double gridWidth = 0, rowHeight = 0, layoutWidth = 0, twipsPerPixel = 0;
    double layoutColumnWidths[3] = {};
    std::vector<Column> columns;
    std::vector<CorvelModule::LogLayoutRow> rows;
    // -1 stands for no rows; otherwise this is the index of the last row, one less than their
    // number.
    int depth = -1;
    std::vector<int> order, widths;
    std::vector<QFont> fonts;
    // Numbers are compared exactly, with no tolerance. A false difference costs only another
    // build, while a missed one would leave an outdated layout on display.
    bool operator==(const LayoutSnapshot&) const = default;
};

void addFont(std::vector<QFont>& fonts, const platform::forms::Control& control) {
    fonts.push_back(control.widget()->font());
}

// Whatever the build comes to read or set must be added here too, or RefreshLogLayout would skip a
// build that is needed. Exceptions are left to the callers, which then treat the layout as not
// settled.
LayoutSnapshot takeLayoutSnapshot() {
    using namespace CorvelModule;
    LayoutSnapshot s;
    s.gridSettings = Common::GetSectionSettings(kOpenApp, kGridSection);
    // The keys must be spelled exactly as applyFonts reads them, leading spaces included;
    // otherwise a changed font setting would go unnoticed.
    for (const char* key : {"LogRowHeight", "LogFontName", "LogFontSize", "LogFontBold", " LogFontItalic", "LogPanelFontName",
                            "LogPanelFontSize", "LogPanelFontBold", " LogPanelFontItalic"})
        s.configuration << Common::GetStringSetting(kOpenApp, kConfiguration, QString::fromLatin1(key),
                                                    QString(QChar(1))); // an absent key differs from any text
    CorvelSetup& setup = corvelSetup();
    s.layoutFile = setup.LogPageConfigurationFilename.text();
    // The name is taken and tested in the same way as in buildLogLayout, so the snapshot looks at
    // the file the build would load. Its whole content is kept, so an edit under an unchanged name
    // is noticed.
    const QString named = gridSetting(QStringLiteral("LogPageConfigurationFilename")).trimmed();
    if (!named.isEmpty() && QFileInfo(named).isFile()) {
        QFile file(named);
        s.layoutFileRead = file.open(QIODevice::ReadOnly);
        if (s.layoutFileRead)
            s.layoutFileBytes = file.readAll();
    }
    s.autoLayoutUpdate = setup.AutoLayoutUpdate.value();
    LogPageDisplay& display = logPageDisplay();
    platform::forms::DataGrid& grid = display.LogGrid;
    dao::Recordset& shown = display.LogPosition.recordset();
    // With no open recordset the database name and field sizes stay empty, which makes such a
    // snapshot differ from one taken with a log open. The sizes matter because the default column
    // widths come from them.
    if (shown.isOpen()) {
        s.database = GetLogDatabase().name();
        for (int i = 0; i < shown.fieldCount(); ++i)
            s.fieldSizes.push_back(shown.field(i).size);
    }
    const int columns = grid.columnCount();
    for (int c = 0; c < columns; ++c)
        s.fields << grid.model()->fieldName(c);
    s.splits = grid.splitCount();
    s.splitSize0 = grid.splitSize(0);
    s.splitSize1 = grid.splitSize(1);
    s.gridWidth = grid.width();
    s.rowHeight = grid.rowHeight();
    s.layoutWidth = setup.LogLayout.width();
    s.twipsPerPixel = platform::forms::twipsPerPixelX();
    for (int k = 0; k < 3; ++k)
        s.layoutColumnWidths[k] = setup.LogLayout.columnWidth(k);
    s.columns.resize(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        LayoutSnapshot::Column& column = s.columns[static_cast<size_t>(c)];
        column.visible = grid.columnVisible(c);
        column.caption = grid.columnCaption(c);
        for (int split = 0; split < 2; ++split) {
            column.position[split] = grid.columnPosition(c, split);
            column.width[split] = grid.columnWidth(c, split);
        }
    }
    s.rows = LogLayoutArray();
    s.depth = GetLogLayoutArrayDepth();
    // These are the tables behind the grid: the order set by SetFieldOrder and the widths set by
    // SetLogColumnWidth. Comparing the grid alone would miss a table that no longer agrees with
    // it.
    for (int i = 0; i < kQSOFieldCount; ++i) {
        s.order.push_back(GetFieldOrder(i));
        s.widths.push_back(GetLogColumnWidth(i));
    }
    // The main window's font comes first because the default column widths are measured with it.
    // The list is compared by position, so the controls must be added in the same order each time.
    s.fonts.push_back(MainFrame::Window()->font());
    addFont(s.fonts, grid);
    addFont(s.fonts, setup.FontPictureBox);
    QSOItemPanels& panels = qsoItemPanels();
    // Walking the existing indexes means that a box created or removed since the last snapshot
    // changes the list's length, and so counts as a difference.
    for (int i : panels.Fieldbox.indexes())
        addFont(s.fonts, panels.Fieldbox[i]);
    for (int i : panels.Fieldcombo.indexes())
        addFont(s.fonts, panels.Fieldcombo[i]);
    for (int i : panels.DateBox.indexes())
        addFont(s.fonts, panels.DateBox[i]);
    for (int i : panels.FormatBox.indexes())
        addFont(s.fonts, panels.FormatBox[i]);
    addFont(s.fonts, panels.DXCCEntityCombo);
    addFont(s.fonts, display.FilterField);
    return s;
}

// The state a build of the layout left as it found it; unset while none did.
std::optional<LayoutSnapshot>& settledLayout() {
    // One value for the whole program, shared by InitializeLogLayout, which sets or clears it, and
    // RefreshLogLayout, which compares against it.
    static std::optional<LayoutSnapshot> settled;
    return settled;
}

// What the configuration's layout page reads of the Log Page Display.
class MainLogLayoutLink final : public LogLayoutLink {
public:
    int LogLayoutUpperBound() override { return CorvelModule::LogLayoutUpperBound(); }
    // The fonts come from the controls, not the settings, so the page sees a fallback font where
    // the stored one could not be selected.
    LogFonts CurrentLogFonts() override {
        return {fontOf(logPageDisplay().LogGrid), fontOf(qsoItemPanels().Fieldbox[Item::Call])};
    }

private:
    static platform::FontChoice fontOf(const platform::forms::Control& control) {
        platform::FontChoice font;
        font.name = control.fontName();
        font.size = control.fontSize();
        font.bold = control.fontBold();
        font.italic = control.fontItalic();
        return font;
    }
};

// The configuration's layout page's requests, carried out on the Log Page Display.
void setChronSort(int value, bool resort) {
    // The new value is stored in any case; the log is sorted again only if the caller asks for it
    // and the UTC sort button is on.
    CorvelModule::SetSortChron(static_cast<qint16>(value));
    if (resort && logPageDisplay().SortUTCButton.value())
        CorvelModule::RestoreSort(true);
}

// Gives one font to the item panels, the filter field, the capture window, and the address and
// field editors. It only changes controls and stores no setting. A new entry control that should
// follow the panel font has to be added here.
void setLogPanelFont(const QString& name, float size, bool bold, bool italic) {
    auto give = [&](platform::forms::Control& control) {
        control.setFontName(name);
        control.setFontSize(size);
        control.setFontBold(bold);
        control.setFontItalic(italic);
    };
    // Each item's entry control: its selector (asked anew, so a user item
    // follows its current style; State, county and section also keep a
    // text box beside it), else its number format box, else its date
    // box, else its text box.
    QSOItemPanels& panels = qsoItemPanels();
    for (qint16 item = 0; item < CorvelModule::kQSOFieldCount; ++item) {
        if (CorvelModule::FieldIsCombo(item)) {
            if (panels.Fieldcombo.exists(item))
                give(panels.Fieldcombo[item]);
            // These three items can have a selector and a text box at once, so the box gets the
            // font in addition to the selector, not instead of it.
            if ((item == Item::State || item == Item::CNTY || item == Item::ARRL_SECT) && panels.Fieldbox.exists(item))
                give(panels.Fieldbox[item]);
        } else if (panels.FormatBox.exists(item)) {
            give(panels.FormatBox[item]);
        } else if (panels.DateBox.exists(item)) {
            give(panels.DateBox[item]);
        } else if (panels.Fieldbox.exists(item)) {
            give(panels.Fieldbox[item]);
        }
    }
    give(panels.DXCCEntityCombo);
    give(logPageDisplay().FilterField);
    Capture& c = capture();
    // The controls are of different types, so the list holds pointers to their common base class,
    // which is all that the lambda needs.
    for (platform::forms::Control* control : std::initializer_list<platform::forms::Control*>{
             &c.Callsign, &c.RST_sent, &c.RST_rcvd, &c.OpName, &c.QTH, &c.IOTA, &c.SOTA, &c.TXPower, &c.QSLVia,
             &c.Frequency, &c.RX_Frequency, &c.Mode, &c.QSLMsg, &c.Notes, &c.DXCC, &c.State, &c.County, &c.Grid,
             &c.Grid2, &c.Grid3, &c.Grid4, &c.CQ, &c.ITU, &c.ContCombo, &c.ArrlSectionCombo, &c.DOK, &c.Region,
             &c.AntPath, &c.Bearing})
        give(*control);
    // Box and selector are tested separately for each of the eight user fields, so a field that
    // has both gets the font on both.
    for (int j = 0; j < 8; ++j) {
        if (c.CaptureUDFBox.exists(j))
            give(c.CaptureUDFBox[j]);
        if (c.CaptureUDFCombo.exists(j))
            give(c.CaptureUDFCombo[j]);
    }
    for (platform::forms::Control* control : std::initializer_list<platform::forms::Control*>{
             &c.SatNameCombo, &c.SatModeCombo, &c.myQTHid, &c.Contest, &c.ContestTX, &c.ContestRX, &c.LastQSOInfo})
        give(*control);
    addressEditor().SetEntryFont(name, size, bold, italic);
    give(fieldEditor().Field);
    // The callsign progress grid takes only the boldness, for its status cells.
    StatusString::FormatGrid(callsignProgressUI().DetailGrid, bold);
}

// The comments display of the reports takes the grid's font as well, so the two keep the same
// look.
void setLogGridFont(const QString& name, float size, bool bold, bool italic) {
    for (platform::forms::Control* control : std::initializer_list<platform::forms::Control*>{
             &logPageDisplay().LogGrid, &qsoComments().Display}) {
        control->setFontName(name);
        control->setFontSize(size);
        control->setFontBold(bold);
        control->setFontItalic(italic);
    }
}

} // namespace

void InstallLogLayoutLink() {
    // Static because the link is installed by address and must outlive this call.
    static MainLogLayoutLink link;
    Link<LogLayoutLink>::install(&link);
    // Connected once for the program.
    using namespace CorvelModule;
    ConfigNotices& notices = configNotices();
    // The static array is initialized only on the first call, so calling this function again adds
    // no second set of connections, which would run each request twice. The size has to grow with
    // the list: an extra entry without it does not compile.
    static const std::array<QMetaObject::Connection, 15> connections = {
        QObject::connect(&notices, &ConfigNotices::layoutColumnChanging,
                         [](int row, int column) { ChangeLayoutColumn(static_cast<qint16>(row), static_cast<qint16>(column)); }),
        QObject::connect(&notices, &ConfigNotices::layoutCellChanged,
                         [](int row, int column, const QString& text) {
                             UpdateLayout(static_cast<qint16>(row), static_cast<qint16>(column), text);
                         }),
        QObject::connect(&notices, &ConfigNotices::layoutColumnHiding,
                         [](int row) { HideLayoutColumn(static_cast<qint16>(row)); }),
        QObject::connect(&notices, &ConfigNotices::logLayoutSaveRequested, [] { SaveLogLayout(); }),
        QObject::connect(&notices, &ConfigNotices::layoutFileSavePrompted, [] { PromptConfigurationSave(); }),
        QObject::connect(&notices, &ConfigNotices::logGridFormatRequested, [] { FormatLogGrid(); }),
        QObject::connect(&notices, &ConfigNotices::chronSortChanged, setChronSort),
        QObject::connect(&notices, &ConfigNotices::layoutFileLoadRequested, [] { LoadLogConfiguration(); }),
        QObject::connect(&notices, &ConfigNotices::logLayoutImplementRequested, [] { ImplementLogLayout(); }),
        QObject::connect(&notices, &ConfigNotices::layoutFileSaveRequested, [] { SaveLogConfiguration(); }),
        QObject::connect(&notices, &ConfigNotices::logRowHeightChanged,
                         [](double twips) { logPageDisplay().LogGrid.setRowHeight(twips); }),
        QObject::connect(&notices, &ConfigNotices::logGridColumnWidthsResetRequested, [] { ResetLogGridColumnWidths(); }),
        QObject::connect(&notices, &ConfigNotices::gridColumnWidthsSaveRequested,
                         [] {
                             // One request saves the column widths of two grids, the log's and the
                             // QTH grid on its own tab.
                             SaveLogGridColumnWidths();
                             SaveQTHGridColumnWidths(myQTHsTab().QTHGrid);
                         }),
        QObject::connect(&notices, &ConfigNotices::logPanelFontChanged, setLogPanelFont),
        QObject::connect(&notices, &ConfigNotices::logGridFontChanged, setLogGridFont),
    };
    (void)connections;
}

namespace CorvelModule {

// The layout's build; false when it failed (reported) or when the named
// layout file could not be used (the default layout then stands in for it).
static bool buildLogLayout() {
    // The number of the step in progress, handed to the helpers by reference, so the report in the
    // catch block names the step that failed.
    int state = 1;
    try {
        platform::forms::DataGrid& grid = logPageDisplay().LogGrid;
        const int columns = grid.columnCount();
        const int size0 = Common::GetLongSetting(kOpenApp, kGridSection, QStringLiteral("LogGridSplitSize0"), QStringLiteral("0"));
        const int size1 = Common::GetLongSetting(kOpenApp, kGridSection, QStringLiteral("LogGridSplitSize1"), QStringLiteral("0"));
        // The stored split is applied only while the grid is still in one piece. Later builds
        // therefore keep the sizes the user has dragged, and a second size of 0 means no split.
        if (size1 > 0 && grid.splitCount() == 1) {
            grid.setSplitSizes(size0, size1);
            grid.setSplitAllowSizing(0, true);
            grid.setSplitAllowSizing(1, true);
        }
        state = 2;
        // Depth and rows are emptied together, since the depth must be the index of the last row,
        // or -1 for none.
        SetLogLayoutArrayDepth(-1);
        std::vector<LogLayoutRow>& rows = LogLayoutArray();
        rows.clear();
        // Rows are stored without gaps, so the first empty name ends them: with FieldName0 to
        // FieldName4 present and FieldName5 absent there are five rows and the depth is 4. There
        // are never more rows than grid columns.
        for (int r = 0; r < columns; ++r) {
            if (gridSetting(QStringLiteral("FieldName") + QString::number(r)).isEmpty())
                break;
            rows.resize(static_cast<size_t>(r) + 1);
            SetLogLayoutArrayDepth(r);
        }
        initializeLayoutGrid(state);
        state = 9;
        CorvelSetup& setup = corvelSetup();
        const QString file = gridSetting(QStringLiteral("LogPageConfigurationFilename")).trimmed();
        setup.LogPageConfigurationFilename.setText(file);
        bool fromFile = false;
        try {
            fromFile = !file.isEmpty() && QFileInfo(file).isFile();
        } catch (const std::exception&) {
        }
        bool widthsTaken = false;
        if (fromFile) {
            state = 10;
            // The result tells whether the file supplied the column widths. It decides below
            // whether they come from the settings and whether the build counts as successful.
            widthsTaken = LoadLogConfiguration();
        } else {
            // No stored rows and no layout file, as at a first open, lead to the default layout.
            if (GetLogLayoutArrayDepth() == -1) {
                state = 11;
                CreateDefaultLayout();
            } else {
                state = 12;
                for (int r = 0; r <= GetLogLayoutArrayDepth(); ++r) {
                    const QString n = QString::number(r);
                    const QString name = gridSetting(QStringLiteral("FieldName") + n);
                    // The caption is chosen in three steps: the stored one, else the field's name
                    // in the recordset, else "unknown" when looking up the field throws. One
                    // missing field therefore does not stop the build.
                    QString caption = QStringLiteral("unknown");
                    try {
                        caption = logPageDisplay().LogPosition.recordset().field(name).name;
                    } catch (const std::exception&) {
                    }
                    rows[r] = {name, gridSetting(QStringLiteral("FieldCaption") + n, caption),
                               gridSetting(QStringLiteral("FieldAlignment") + n, QStringLiteral("Right"))};
                }
                state = 13;
                for (int item = 0; item < columns && item < kQSOFieldCount; ++item) {
                    // An item without a stored position keeps its own number, so with nothing
                    // stored the columns stay in item order.
                    const int position = Common::GetIntegerSetting(kOpenApp, kGridSection,
                                                                   QStringLiteral("FieldOrder") + QString::number(item),
                                                                   QString::number(item));
                    SetFieldOrder(position, item);
                }
            }
        }
        // The layout file's widths replace those of the settings. A file that
        // could not be read still leaves every column its stored or computed
        // width: without them a first open's widths would all be 0, and the
        // next formatting would hide the default layout's columns.
        if (!widthsTaken)
            setColumnWidths(columns);
        state = 15;
        // Rows, order and widths must all be in place before this call; the fonts and row height
        // follow once the columns stand.
        ImplementLogLayout();
        applyFonts(state);
        // Without a layout file the build has succeeded on reaching this point. With one, it
        // succeeds only if the file was loaded, so an unusable file is tried again at the next
        // open instead of being taken as settled.
        return !fromFile || widthsTaken;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeLogLayout, State = ") + QString::number(state));
        return false;
    }
}

// Builds the layout and records it as settled only if the build changed nothing. The first open
// usually changes something and stays unsettled, a second on the same log finds all in place and
// settles it, and a third can skip the build.
void InitializeLogLayout() {
    std::optional<LayoutSnapshot>& settled = settledLayout();
    // Cleared first, so that a failed build or snapshot leaves nothing for RefreshLogLayout to
    // match against.
    settled.reset();
    std::optional<LayoutSnapshot> before;
    try {
        before = takeLayoutSnapshot();
    } catch (const std::exception&) {
    }
    // The build stands first in the condition because it must run even when the snapshot before it
    // failed.
    if (!buildLogLayout() || !before)
        return;
    try {
        LayoutSnapshot after = takeLayoutSnapshot();
        if (after == *before)
            settled = std::move(after);
    } catch (const std::exception&) {
    }
}

// The cheaper way in at a log open: it builds only if the layout is not settled or the current
// state differs from the settled one.
void RefreshLogLayout() {
    Common::ProcedureScope scope("CorvelModule", "InitializeLogLayout");
    std::optional<LayoutSnapshot>& settled = settledLayout();
    bool unchanged = false;
    if (settled) {
        try {
            // A snapshot that throws leaves unchanged at false, so doubt leads to a full build.
            unchanged = takeLayoutSnapshot() == *settled;
        } catch (const std::exception&) {
        }
    }
    if (!unchanged) {
        InitializeLogLayout();
        return;
    }
    Common::DebugLog(QStringLiteral("CorvelModule.InitializeLogLayout: layout unchanged"));
    try {
        // A new recordset leaves the columns as they were, not always the scroll.
        RestoreHorizontalScroll();
        // applyFonts ends with this same call, so it has to be repeated here, where the build is
        // skipped.
        corvelSetup().RestoreDisplayRATBold(Common::GetBooleanSetting(
            kOpenApp, kConfiguration, QStringLiteral("LogPanelFontBold"), QStringLiteral("False")));
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

} // namespace CorvelModule
