// The slot of row 10 that the comment and the QSL message share.
#include "capture/Capture.h"
#include "capture/layout/CaptureSetup.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "logdb/qso/QSOEditState.h"

// Swaps the comment and the QSL message in row 10 by flipping NotesVisible and showing one pair of
// controls while hiding the other. Nothing is moved, because Form_Resize keeps both pairs at the
// same height and reads the same flag when it lays out the row. The new choice is then passed on
// to the setup's mock-up and to UUpdateCaptureNotesVisible.
void Capture::NoteMsgToggle_Click() {
    int state = 0;
    try {
        Common::DebugLog(QStringLiteral("Capture.NoteMsgToggle_Click"));
        if (!Notes.visible() && !QSLMsg.visible())
            return; // row 10 is off
        state = 1;
        NotesVisible = !NotesVisible;
        Notes.setVisible(NotesVisible);
        NotesLabel.setVisible(NotesVisible);
        state = 2;
        QSLMsg.setVisible(!NotesVisible);
        QSLMsgLabel.setVisible(!NotesVisible);
        state = 3;
        platform::forms::Control& shown = NotesVisible ? static_cast<platform::forms::Control&>(Notes) : QSLMsg;
        state = NotesVisible ? 4 : 6;
        NoteMsgToggle.setToolTipText(NotesVisible ? QStringLiteral("Click to display QSL msg")
                                                  : QStringLiteral("Click to display notes"));
        state = NotesVisible ? 5 : 7;
        // A refused focus is ignored, so the swap stands and the updates below still run.
        try {
            shown.setFocus();
        } catch (const std::exception&) {
        }
        // A failure here leaves the swap on screen in place, but one in the first call skips the
        // second.
        try {
            captureSetup().ShowNotesMockup(NotesVisible, NoteMsgToggle.toolTipText());
            CorvelModule::UUpdateCaptureNotesVisible(NotesVisible);
        } catch (const std::exception&) {
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.NoteMsgToggle_Click, State = ") + QString::number(state));
    }
}




