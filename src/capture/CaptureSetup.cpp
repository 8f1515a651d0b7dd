/*
 * Offers a box for each of the Capture window's 18 rows, saves each change at once and has that
 * window grow or shrink to match. A change of value, by the operator or from code, enters
 * CaptureRowEnable_Click, which writes the setting and then, unless NoResize is set, asks for one
 * row more or less. Loading puts the stored settings into the same boxes, so it sets NoResize
 * meanwhile. Separately, a shared list ties Capture labels to rows: SetCaptureWindowRow fills it
 * and GetCaptureWindowRow searches it by caption.
 */
#include "capture/CaptureSetup.h"

#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"

#include <QList>
#include <QWidget>
#include <QPointer>
#include <utility>

namespace {

// The Capture module's state for the run: the Capture labels placed on rows
// (a label destroyed since drops out).
struct CaptureModuleState {
    // QPointer turns null when its label is destroyed, so an entry can outlive its label and
    // readers must test for null.
    QList<std::pair<QPointer<platform::forms::Label>, int>> labelRows;
};

CaptureModuleState& captureModuleState() {
    static CaptureModuleState state;
    return state;
}

} // namespace

CaptureSetup::CaptureSetup() : Form(QStringLiteral("CaptureSetup")) {
    setCaption(QStringLiteral("Capture Layout"));
    for (int row = 1; row <= 18; ++row) {
        platform::forms::CheckBox& box =
            CaptureRowEnable.add(row, client(), QStringLiteral("Enable row ") + QString::number(row));
        // Two columns of nine: row 9 lands at 120, 2520 and row 10 starts the second column at
        // 2120, 120.
        box.move(120 + ((row - 1) / 9) * 2000, 120 + ((row - 1) % 9) * 300, 1900, 255);
    }
    // Ticked before the click handler is bound, so building the window neither saves a setting nor
    // resizes the Capture window.
    CaptureRowEnable[1].setValue(1);
    CaptureRowEnable.bind(&platform::forms::CheckBox::onClick, [this](int row) { CaptureRowEnable_Click(row); });
    NotesLabel.move(120, 2940, 855, 240);
    QSLMsgLabel.move(120, 2940, 975, 240);
    NoteMsgToggle.move(1176, 2895, 288, 315);
    Notes.move(1440, 2895, 2460, 315);
    QSLMsg.move(1440, 2895, 2460, 315);
    QSLMsg.setVisible(false);
    QSLMsgLabel.setVisible(false);
    // Sized on the widget: the form's own size setters would load it before
    // its load handler is set.
    window()->resize(platform::forms::twipsToPixelsX(4800), platform::forms::twipsToPixelsY(3900));
    onLoad = [this] { Form_Load(); };
}

void CaptureSetup::Form_Load() {
    try {
        const QString app = QStringLiteral("Varnoke");
        const QString section = QStringLiteral("CaptureConfiguration");
        // Without a stored "True" the boxes keep their built state, with row 1 alone ticked.
        CaptureEnableBoxesInitialized = Common::GetBooleanSetting(app, section, QStringLiteral("CaptureRowEnable"), QStringLiteral("False"));
        if (!CaptureEnableBoxesInitialized)
            return;
        // The stored choice, without resizing the Capture window.
        const bool kept = NoResize;
        // Each setValue that changes a box runs the click handler, which would otherwise resize
        // once per ticked row. The former flag is put back afterwards, so a caller's own setting
        // survives the load.
        NoResize = true;
        // Row 1 is not read and stays ticked. Another row with no stored value reads 0 and is
        // unticked; a stored -1 counts as ticked.
        for (int row = 2; row <= 18; ++row)
            CaptureRowEnable[row].setValue(
                Common::GetIntegerSetting(app, section, QStringLiteral("CaptureRowEnable") + QString::number(row), QStringLiteral("0")) != 0
                    ? 1
                    : 0);
        NoResize = kept;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CaptureSetup.Form_Load"));
    }
}

void CaptureSetup::SetCaptureEnableBoxesInitialized() {
    try {
        // Set before the save, so the flag holds for this run even when saving throws.
        CaptureEnableBoxesInitialized = true;
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("CaptureConfiguration"),
                            QStringLiteral("CaptureRowEnable"), QStringLiteral("True"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CaptureSetup.SetCaptureEnableBoxesInitialized"));
    }
}

void CaptureSetup::ShowNotesMockup(bool notesVisible, const QString& toggleToolTip) {
    Notes.setVisible(notesVisible);
    NotesLabel.setVisible(notesVisible);
    QSLMsg.setVisible(!notesVisible);
    QSLMsgLabel.setVisible(!notesVisible);
    NoteMsgToggle.setToolTipText(toggleToolTip);
}

void CaptureSetup::CaptureRowEnable_Click(int row) {
    try {
        const int value = CaptureRowEnable[row].value();
        Common::DebugLog(QStringLiteral("CaptureSetup.CaptureRowEnable_Click, Index = ") + QString::number(row) +
                         QStringLiteral(", value = ") + QString::number(value));
        // Saved before the resize, so the choice is stored even if adjusting the height fails.
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("CaptureConfiguration"),
                            QStringLiteral("CaptureRowEnable") + QString::number(row), QString::number(value));
        if (!NoResize)
            capture().AdjustCaptureHeight(value == 1 ? 1 : -1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CaptureSetup.CaptureRowEnable_Click"));
    }
}

CaptureSetup& captureSetup() { return platform::forms::defaultInstance<CaptureSetup>(); }

namespace CaptureModule {

void SetCaptureWindowRow(const platform::forms::Label& captureLabel, int row) {
    auto& rows = captureModuleState().labelRows;
    // Dropping the label's former entry along with the dead ones keeps one row per label, so
    // placing it again moves it.
    rows.removeIf([&](const auto& entry) { return entry.first.isNull() || entry.first.data() == &captureLabel; });
    rows.append({const_cast<platform::forms::Label*>(&captureLabel), row});
}

int GetCaptureWindowRow(const platform::forms::Label& label) {
    try {
        const QString caption = label.caption();
        const Capture& window = capture();
        if (window.CallsignLabel.caption() == caption)
            return 1;
        // Captions are compared, not label identities, so a label of another window can be looked
        // up. If two placed labels share a caption, the entry appended first wins.
        for (const auto& [placed, row] : captureModuleState().labelRows)
            if (!placed.isNull() && placed->caption() == caption)
                return row;
        return 0;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CaptureModule.GetCaptureWindowRow"));
        return 0;
    }
}

void ResetCaptureModuleState() { captureModuleState() = CaptureModuleState(); }

} // namespace CaptureModule
