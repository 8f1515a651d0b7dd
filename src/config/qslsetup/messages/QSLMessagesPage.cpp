// The QSL configuration window's "QSL Msgs" page: the eight QSL message
// candidates, stored at each change and copied into the QSL message selectors
// of the other windows and to Tirrolet.
#include "config/qslsetup/messages/QSLMessagesPage.h"

#include "capture/Capture.h"
#include "capture/logging/CaptureFieldOverflow.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "config/setup/CorvelSetup.h"
#include "config/ConfigNotices.h"
#include "interop/siblings/SiblingCommands.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Layouts.h"
#include "qsl/address/AddressEditor.h"
#include "qsl/FieldEditor.h"

namespace {

// Boxes are indexed 0 to 7, and this count bounds the loops that build, lay out and load them. The
// number shown to the operator is the index plus one, and so is the entry number in the message
// selectors.
constexpr int kCandidates = 8;

// The key of candidate index (0-7).
QString candidateKey(int index) {
    // The first key has no number, so the numbers in the other keys run one behind the labels:
    // index 3 is stored under "QSLMsgCandidate3" but is labelled "4".
    return index == 0 ? QStringLiteral("QSLMsg") : QStringLiteral("QSLMsgCandidate") + QString::number(index);
}

// Entry `entry` of a selector becomes the text; its selection stays.
void replaceEntry(platform::forms::ComboBox& list, int entry, const QString& text) {
    // A list too short to hold the entry is left alone.
    if (entry >= list.listCount())
        return;
    // Taken before the removal, which may disturb the selection, and put back by position. If the
    // replaced entry was the selected one, the new text is selected afterwards.
    const int selected = list.listIndex();
    list.removeItem(entry);
    list.addItem(text, entry);
    list.setListIndex(selected);
}

} // namespace

QSLMessagesPage::QSLMessagesPage(QSLSetup& window, QWidget* client) : window_(window), client_(client) {}

// Must run before the layout and the load, which reach the boxes and labels by index.
void QSLMessagesPage::buildQSLMessages() {
    for (int i = 0; i < kCandidates; ++i) {
        QSLMsgCandidateLabel.add(i, client(), QString::number(i + 1));
        QSLMsgCandidate.add(i, client()).setToolTipText(QStringLiteral("QSL Message - - double-click for editor"));
    }
    QSLMsgCandidate.bind(&TextBox::onChange, [this](int index) { QSLMsgCandidate_Change(index); });
    QSLMsgCandidate.bind(&TextBox::onDblClick, [this](int index) { QSLMsgCandidate_DblClick(index); });
}

void QSLMessagesPage::layoutQSLMessages(QWidget* page) {
    platform::forms::Columns messages(page, 1);
    platform::forms::Rows rows = messages.rows(0);
    for (int i = 0; i < kCandidates; ++i) {
        QSLMsgCandidate[i].widget()->setMinimumWidth(platform::forms::twipsToPixelsX(6000));
        rows.field(QSLMsgCandidateLabel[i], {&QSLMsgCandidate[i]});
    }
    messages.stretch();
}

void QSLMessagesPage::LoadQSLMsgCandidates() {
    for (int i = 0; i < kCandidates; ++i) {
        // The try stands inside the loop, so a key that fails is reported by its name and the
        // remaining candidates are still loaded.
        try {
            const QString text =
                Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), candidateKey(i), QString());
            // Set anew for each box, because the change raised by the previous box has cleared it.
            // Without it, loading would store each text again and send it to the selectors.
            IgnoreQSLMsgCandidateChange = true;
            QSLMsgCandidate[i].setText(text);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("QSLSetup.Form_Load, key = ") + candidateKey(i));
        }
    }
    // Clears a flag left over from a box that raised no change or failed, which would otherwise
    // swallow the operator's first edit.
    IgnoreQSLMsgCandidateChange = false;
}

void QSLMessagesPage::QSLMsgCandidate_Change(int index) {
    Common::ProcedureScope("QSLSetup").guard([&] {
        if (IgnoreQSLMsgCandidateChange) {
            IgnoreQSLMsgCandidateChange = false;
            return;
        }
        const QString text = QSLMsgCandidate[index].text();
        // A text that does not fit the item ends the handler here, so the stored candidate and the
        // selectors keep their former text.
        if (CorvelModule::CheckFieldOverflow(text, Item::QSLMsg, QSLMsgCandidateLabel[index], false))
            return;
        // Stored before it is passed on: if the write throws, no selector is touched.
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), candidateKey(index), text);
        const int entry = index + 1;
        // The configuration window's selector: its selection makes this
        // candidate the default message of new QSOs.
        CorvelSetup& setup = corvelSetup();
        // Unlike replaceEntry, this selects the entry just edited instead of restoring the former
        // selection.
        if (entry < setup.QSLMsg.listCount()) {
            setup.QSLMsg.removeItem(entry);
            setup.QSLMsg.addItem(text, entry);
            setup.QSLMsg.setListIndex(entry);
        }
        replaceEntry(capture().QSLMsg, entry, text);
        replaceEntry(addressEditor().QSLMessage, entry, text);
        emit configNotices().qslMessageEntryChanged(entry, text);
        // Takes the index from 0, not the entry number from 1 that the selectors use.
        DDEClientModule::ConveyQSLMsg(static_cast<qint16>(index), text);
    });
}

void QSLMessagesPage::QSLMsgCandidate_DblClick(int index) {
    Common::ProcedureScope("QSLSetup").guard([&] {
        // The editor no longer serves a Capture item, so clearing the Capture
        // window leaves it open on the candidate.
        capture().DeactivateFieldEditor();
        // The editor gets its width from the same item that the change handler checks the text
        // against.
        const int width = CorvelModule::QSOTableDefinitions()[Item::QSLMsg].FieldSize;
        fieldEditor().EditField(QStringLiteral("QSL Msg ") + QString::number(index + 1), QSLMsgCandidate[index], width);
    });
}
