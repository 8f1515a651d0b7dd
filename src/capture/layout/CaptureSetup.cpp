// The Capture Layout window: the row boxes, written to the registry at each
// change, and the four saved layouts.
#include "capture/layout/CaptureSetup.h"

#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/WindowPlacement.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/DesignSpread.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"

#include <QWidget>

#include <tuple>

namespace {

// Lays out the window in its constructor and then lets changes of the row boxes do the work. A box
// that changes, by hand or from code, runs CaptureRowEnable_Click, which stores the value and
// resizes the Capture window by a row. The layout buttons and the two buttons for all rows
// therefore only set boxes. Form_Load fills the boxes from the registry while NoResize is held, so
// that restoring a choice resizes nothing. Layout masks and notes are kept in memory after
// loading, and Form_Unload writes them back.
const QString kApp = QStringLiteral("Varnoke");
const QString kSection = QStringLiteral("CaptureConfiguration");
const QString kLayoutTitle = QStringLiteral("Varnoke Capture window Layout");

// The captions of the Capture window's rows, as the panel pictures them: the
// left part's items and the right part; rows whose items the panel shows as
// controls (10, 14-17) have none.
struct RowCaptions {
    // An empty string, not a null pointer, marks a part without a caption, because the constructor
    // reads the first character of each one.
    const char* left;
    const char* second;
    const char* right;
};
// Indexed by the row number itself, so entry 0 is only a filler. Inserting or removing an entry
// would shift the captions of the rows after it.
const RowCaptions kRowCaptions[19] = {
    {"", "", ""},
    {"call ?", "", "DXCC ?"},
    {"RST sent / rcvd", "", "mode ?"},
    {"name", "", "tx freq ?"},
    {"QTH", "", "rx freq"},
    {"pri sub ?", "", "sec sub ?"},
    {"QSL requested", "via", "cont"},
    {"use bureau", "grid 1", "CQ -- ITU"},
    {"LoTW member", "IOTA", "az -- path"},
    {"eQSL AG", "pwr", "myQTH ID"},
    {"", "", ""},
    {"contest mode", "ID", "tx# -- rx#"},
    {"grid 2", "", "grid 3"},
    {"grid 4", "", "SOTA"},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"sat name", "", "sat mode"}};

// Where each part's caption stands in the panel (twips from its left).
constexpr double kLeftColumn = 120, kSecondColumn = 1560, kRightColumn = 3120;

} // namespace

CaptureSetup::CaptureSetup() : Form(QStringLiteral("CaptureSetup")) {
    setCaption(QStringLiteral("Capture Layout"));
    PanelNoticeLabel.move(120, 60, 5400, 240);
    Panel.move(120, 300, 5700, 18 * 300 + 180);
    for (int row = 1; row <= 18; ++row) {
        // Rows stand 300 twips apart from 360 down: row 10 is at 360 + 9 * 300 = 3060 in the
        // window.
        const double top = 360 + (row - 1) * 300;
        platform::forms::CheckBox& box =
            CaptureRowEnable.add(row, client(), QStringLiteral("Enable row ") + QString::number(row));
        box.move(6000, top, 1500, 255);
        box.setToolTipText(QStringLiteral("check to make the row of \"controls\" to the left visible in the Capture window"));
        const RowCaptions& captions = kRowCaptions[row];
        // The same row measured inside the panel, whose top is at 300, and set 45 lower: for row
        // 10, 3060 - 300 + 45 = 2805.
        const double y = top - 300 + 45;
        // The first two parts stop 60 short of the next column, giving widths of 1380 and 1500;
        // the right part gets 2280. The three label arrays end up with gaps, so a row number is a
        // valid index only where that part has a caption.
        for (auto [array, caption, left, width] :
             {std::tuple{&RowLabel, captions.left, kLeftColumn, kSecondColumn - kLeftColumn - 60},
              std::tuple{&RowSecondLabel, captions.second, kSecondColumn, kRightColumn - kSecondColumn - 60},
              std::tuple{&RowRightLabel, captions.right, kRightColumn, 5400 - kRightColumn}}) {
            // A part without a caption has no label (the panel shows its controls there).
            if (*caption)
                array->add(row, Panel.widget(), QString::fromLatin1(caption)).move(left, y, width, 240);
        }
    }
    // Ticked before the click handler is bound below, so building the window neither writes row 1
    // to the registry nor resizes the Capture window.
    CaptureRowEnable[1].setValue(1);
    CaptureRowEnable[1].setVisible(false);
    CaptureRowEnable.bind(&platform::forms::CheckBox::onClick, [this](int row) { CaptureRowEnable_Click(row); });
    Callsign.move(1440, 45, 1575, 255);
    // Row 1 shows its callsign box between its captions.
    RowLabel[1].setWidth(1200);
    // Row 10 and the user-defined rows 14-17 follow the Capture window.
    const double row10 = 45 + 9 * 300;
    NotesLabel.move(120, row10, 855, 240);
    QSLMsgLabel.move(120, row10, 975, 240);
    NoteMsgToggle.move(1176, row10 - 15, 264, 270);
    Notes.move(1440, row10 - 15, 4000, 270);
    QSLMsg.move(1440, row10 - 15, 4000, 270);
    // The message controls lie on the same spot as the comment controls, so one pair has to be
    // hidden. The window starts with the comment shown, and ShowNotesMockup swaps the pairs.
    QSLMsg.setVisible(false);
    QSLMsgLabel.setVisible(false);
    NoteMsgToggle.onClick = [this] { NoteMsgToggle_Click(); };
    for (int i = 0; i <= 7; ++i) {
        // Labels 0-3 fill rows 14-17 on the left and 4-7 the same rows on the right: label 5 gets
        // 45 + (13 + 1) * 300 = 4245, which is row 15.
        const double top = 45 + (13 + i % 4) * 300;
        CaptureUDFLabel.add(i, Panel.widget(), QStringLiteral("user-defined ") + QString::number(i))
            .move(i < 4 ? kLeftColumn : kRightColumn, top, 2280, 240);
    }

    SavedLayoutsFrame.move(7700, 300, 3600, 1800);
    for (int k = 0; k <= 3; ++k) {
        const double top = 480 + k * 330;
        const QString n = QString::number(k + 1);
        platform::forms::CommandButton& select = SelectLayoutCmd.add(k, SavedLayoutsFrame.widget(), n);
        select.move(120, top, 375, 285);
        select.setToolTipText(QStringLiteral("Select Capture window layout #") + n);
        // Stays disabled until Form_Load finds a stored mask or SaveLayoutCmd_Click makes one.
        select.setEnabled(false);
        platform::forms::TextBox& notes = LayoutNotes.add(k, SavedLayoutsFrame.widget());
        notes.move(600, top, 2280, 285);
        notes.setToolTipText(QStringLiteral("notes for Capture window layout #") + n);
        platform::forms::CommandButton& save = SaveLayoutCmd.add(k, SavedLayoutsFrame.widget(), n);
        save.move(3000, top, 375, 285);
        save.setToolTipText(QStringLiteral("Save Capture window layout #") + n);
    }
    int head = 0;
    for (auto [caption, left] : {std::pair{"Select", 120}, std::pair{"Notes", 600}, std::pair{"Save", 3000}})
        ColumnHead.add(head++, SavedLayoutsFrame.widget(), QString::fromLatin1(caption)).move(left, 240, 600, 240);
    SelectLayoutCmd.bind(&platform::forms::CommandButton::onClick, [this](int k) { SelectLayoutCmd_Click(k); });
    SaveLayoutCmd.bind(&platform::forms::CommandButton::onClick, [this](int k) { SaveLayoutCmd_Click(k); });
    EnableAllCmd.move(7700, 2280, 2400, 375);
    EnableAllCmd.setToolTipText(QStringLiteral("click to enable all Capture window rows"));
    DisableAllCmd.move(7700, 2760, 2400, 375);
    DisableAllCmd.setToolTipText(QStringLiteral("click to disable all Capture window rows"));
    EnableAllCmd.onClick = [this] { EnableAllCmd_Click(); };
    DisableAllCmd.onClick = [this] { DisableAllCmd_Click(); };
    // Its design spread for the window's font; sized on the widget: the
    // form's own size setters would load it before its load handler is set.
    setClientSize(11500, 6300);
    // The factor returned widens the window along with its spread controls, while the height stays
    // at 6300. A factor of 1.2, for example, would make the width 13800.
    const double spread = platform::forms::fitDesignToFont(client());
    setClientSize(11500 * spread, 6300);
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

void CaptureSetup::Form_Load() {
    try {
        Common::DebugLog(QStringLiteral("CaptureSetup.Form_Load"));
        NoResize = false;
        // The key without a number is the flag that a choice exists; the keys with a row number
        // after it hold the boxes. When the flag is missing or false, the boxes are left as they
        // stand.
        CaptureEnableBoxesInitialized =
            Common::GetBooleanSetting(kApp, kSection, QStringLiteral("CaptureRowEnable"), QStringLiteral("False"));
        if (CaptureEnableBoxesInitialized) {
            // The stored choice, without resizing the Capture window.
            NoResize = true;
            // Starts at 2 because row 1 stays ticked. Setting a box still runs its click handler,
            // which writes the value just read back to the registry; only the resize is held off.
            // Any stored number other than 1 unticks the row.
            for (int row = 2; row <= 18; ++row)
                CaptureRowEnable[row].setValue(
                    Common::GetIntegerSetting(kApp, kSection, QStringLiteral("CaptureRowEnable") + QString::number(row),
                                              QStringLiteral("0")) == 1
                        ? 1
                        : 0);
            NoResize = false;
        }
        for (int k = 0; k <= 3; ++k) {
            LayoutNotes[k].setText(
                Common::GetStringSetting(kApp, kSection, QStringLiteral("CaptureLayoutNotes") + QString::number(k), QString()));
            // Key numbers run from 0 to 3 like k, so the button shown as 1 belongs to
            // CaptureLayoutEnables0. A missing key reads as -1, the mark of a layout never saved.
            LayoutMask[k] = Common::GetLongSetting(kApp, kSection, QStringLiteral("CaptureLayoutEnables") + QString::number(k),
                                                   QStringLiteral("-1"));
            SelectLayoutCmd[k].setEnabled(LayoutMask[k] != -1);
        }
    } catch (const std::exception& e) {
        // An exception may come while the boxes are being restored; without this reset, later
        // clicks would store their value but leave the Capture window's height alone.
        NoResize = false;
        Common::ReportError(e, QStringLiteral("CaptureSetup.Form_Load"));
    }
}

void CaptureSetup::Form_QueryUnload(int& cancel, int unloadMode) {
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    try {
        Common::SaveWindowPosition(*this);
    } catch (const std::exception&) {
    }
}

void CaptureSetup::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    // Each step goes on when the one before failed.
    try {
        Common::SaveWindowPosition(*this);
    } catch (const std::exception&) {
    }
    // This is where masks and notes reach the registry, so a layout saved during the session
    // exists only in memory until now. Each key has its own try block, so one failed write does
    // not lose the others.
    for (int k = 0; k <= 3; ++k) {
        try {
            Common::SaveSetting(kApp, kSection, QStringLiteral("CaptureLayoutNotes") + QString::number(k),
                                LayoutNotes[k].text());
        } catch (const std::exception&) {
        }
        try {
            // A layout never saved is written as -1, which the next load reads as never saved
            // again.
            Common::SaveSetting(kApp, kSection, QStringLiteral("CaptureLayoutEnables") + QString::number(k),
                                QString::number(LayoutMask[k]));
        } catch (const std::exception&) {
        }
    }
}

void CaptureSetup::SetCaptureEnableBoxesInitialized() {
    try {
        // Set before the registry write, so the flag holds for this session even if the write
        // throws.
        CaptureEnableBoxesInitialized = true;
        Common::SaveSetting(kApp, kSection, QStringLiteral("CaptureRowEnable"), QStringLiteral("True"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CaptureSetup.SetCaptureEnableBoxesInitialized"));
    }
}

void CaptureSetup::ShowNotesMockup(bool notesVisible, const QString& toggleToolTip) {
    // Both pairs follow the one argument, so exactly one of them is set visible at a time.
    Notes.setVisible(notesVisible);
    NotesLabel.setVisible(notesVisible);
    QSLMsg.setVisible(!notesVisible);
    QSLMsgLabel.setVisible(!notesVisible);
    NoteMsgToggle.setToolTipText(toggleToolTip);
}

void CaptureSetup::NoteMsgToggle_Click() {
    try {
        // The button is part of the picture: a click moves the focus to the panel's callsign box
        // and leaves the comment and message controls as they are.
        Callsign.setFocus();
    } catch (const std::exception&) {
    }
}

void CaptureSetup::CaptureRowEnable_Click(int row) {
    try {
        const int value = CaptureRowEnable[row].value();
        Common::DebugLog(QStringLiteral("CaptureSetup.CaptureRowEnable_Click, Index = ") + QString::number(row) +
                         QStringLiteral(", value = ") + QString::number(value));
        // Stored before the resize, so the choice is kept even if adjusting the Capture window
        // throws.
        Common::SaveSetting(kApp, kSection, QStringLiteral("CaptureRowEnable") + QString::number(row),
                            QString::number(value));
        if (!NoResize)
            capture().AdjustCaptureHeight(value == 1 ? 1 : -1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CaptureSetup.CaptureRowEnable_Click"));
    }
}

qint32 CaptureSetup::CurrentLayoutMask() const {
    qint32 mask = 0;
    // Bit 0 stays clear and the highest bit is 18, so the result cannot be -1 and never looks like
    // an unsaved layout. With rows 1, 2 and 4 ticked, the mask is 2 + 4 + 16 = 22.
    for (int row = 1; row <= 18; ++row)
        if (CaptureRowEnable[row].value() == 1)
            mask |= qint32(1) << row;
    return mask;
}

void CaptureSetup::SaveLayoutCmd_Click(int k) {
    try {
        Common::DebugLog(QStringLiteral("CaptureSetup.SaveLayoutCmd_Click, Index = ") + QString::number(k));
        // The mask is tested first, so the first save into an empty slot asks nothing.
        if (LayoutMask[k] != -1 &&
            platform::Dialogs::current().msgBox(QStringLiteral("Update saved layout?"), platform::vbYesNo, kLayoutTitle) ==
                platform::vbNo) {
            platform::Dialogs::current().msgBox(QStringLiteral("Update saved layout?"), platform::vbOKOnly,
                                                QStringLiteral("Layout not updated"));
            return;
        }
        LayoutMask[k] = CurrentLayoutMask();
        SelectLayoutCmd[k].setEnabled(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CaptureSetup.SaveLayoutCmd_Click"));
    }
}

void CaptureSetup::SelectLayoutCmd_Click(int k) {
    try {
        Common::DebugLog(QStringLiteral("CaptureSetup.SelectLayoutCmd_Click, Index = ") + QString::number(k));
        const qint32 mask = LayoutMask[k];
        // -1 has every bit set, so without this test an unsaved layout would tick every row.
        if (mask == -1)
            return;
        for (int row = 1; row <= 18; ++row) {
            // Brings the row's bit down to bit 0: with mask 22, row 4 gives (22 >> 4) & 1 = 1 and
            // row 3 gives 0.
            const int enabled = (mask >> row) & 1;
            Common::DebugLog(QStringLiteral("   Capture row ") + QString::number(row) + QStringLiteral(" enabled = ") +
                             QString::number(enabled));
            // The box's handler does the rest, so each row that changes is stored and moves the
            // Capture window's height by one row.
            CaptureRowEnable[row].setValue(enabled);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CaptureSetup.SelectLayoutCmd_Click"));
    }
}

void CaptureSetup::EnableAllCmd_Click() {
    try {
        Common::DebugLog(QStringLiteral("CaptureSetup.EnableAllCmd_Click"));
        // Goes through the boxes one at a time, so their handler stores and resizes for each row
        // that was off; rows already on are no change.
        for (int row = 2; row <= 18; ++row)
            CaptureRowEnable[row].setValue(1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CaptureSetup.EnableAllCmd_Click"));
        NoResize = false;
    }
}

void CaptureSetup::DisableAllCmd_Click() {
    try {
        Common::DebugLog(QStringLiteral("CaptureSetup.DisableAllCmd_Click"));
        // Row 1 is left out: its box is hidden, so the operator could not tick it again here.
        for (int row = 2; row <= 18; ++row)
            CaptureRowEnable[row].setValue(0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CaptureSetup.DisableAllCmd_Click"));
        NoResize = false;
    }
}

CaptureSetup& captureSetup() { return platform::forms::defaultInstance<CaptureSetup>(); }
