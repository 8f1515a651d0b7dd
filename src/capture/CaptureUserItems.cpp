// The Capture window's eight user-defined items: a text box or a list by
// the item's style, the default on double-click, POTA completion, and the
// Enter key's path through the two columns.
#include "capture/Capture.h"
#include "capture/logging/CaptureFieldOverflow.h"
#include "capture/UserItemKeysLink.h"

#include "logdb/logfile/LogFile.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Link.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "interop/siblings/AntennaRotation.h"
#include "interop/siblings/SiblingNotices.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/lookups/LookupWindowItems.h"
#include "reference/lookups/POTASOTALookup.h"
#include "reference/lookups/POTATags.h"

void Capture::buildUserItems() {
    // A pick in the list is copied to the box with the same index, so the box holds the item's
    // value whichever of the two is shown.
    CaptureUDFCombo.bind(&ComboBox::onClick, [this](int i) { CaptureUDFBox[i].setText(CaptureUDFCombo[i].text()); });
    CaptureUDFBox.bind(&TextBox::onDblClick, [this](int i) { CaptureUDFBox_DblClick(i); });
    // A memo item is never too long: the check shows the label black, and
    // shown as its row's enable says.
    CaptureUDFBox.bind(&TextBox::onChange, [this](int i) {
        Common::ProcedureScope("Capture", "CaptureUDFBox_Change").guard([&] {
            CorvelModule::CheckFieldOverflow(CaptureUDFBox[i].text(), Item::FirstUserDefined + i, CaptureUDFLabel[i], true);
        });
    });
    CaptureUDFBox.bind(&TextBox::onKeyPress, [this](int i, int& keyAscii) { CaptureUDFBox_KeyPress(i, keyAscii); });
    CaptureUDFCombo.bind(&ComboBox::onKeyPress, [this](int i, int& keyAscii) {
        Common::ProcedureScope("Capture", "CaptureUDFCombo_KeyPress").guard([&] {
            // Setting the code to 0 swallows the key. Other keys that Navigate does not take reach
            // the list unchanged, without the style filter the boxes use.
            if (keyAscii == 13) {
                keyAscii = 0;
                UserItemEnter(i, true);
            } else if (Navigate(keyAscii)) {
                keyAscii = 0;
            }
        });
    });
}

// The POTA field is an item number while the boxes count from 0, so box 2 matches FirstUserDefined
// + 2. If the field is none of the eight items, no box matches.
bool Capture::IsPOTAItem(int index) const {
    return CorvelModule::GetPOTAField() == Item::FirstUserDefined + index;
}

void Capture::CompletePOTA(int index) {
    // A closed database is noted, and the completion still goes on with the text as it can be
    // normalized.
    if (!POTADatabaseModule::GetPOTADatabaseOpen())
        NoteMissingReference(QStringLiteral("The POTA park database"), POTADatabaseModule::GetDatabasePathname());
    TextBox& box = CaptureUDFBox[index];
    // Written back first, because the two calls below read the box again and so pass on the
    // normalized tag.
    box.setText(POTADatabaseModule::NormalizePOTATag(box.text()));
    DDEClientModule::UpdateQuindlePOTA(box.text());
    POTAModule::UpdateSourceWindow(box.text(), lookupwindow::kCapture);
}

void Capture::CaptureUDFBox_DblClick(int index) {
    Common::ProcedureScope("Capture").guard([&] {
        // An ordinary item takes its default, replacing whatever the box held. A POTA item never
        // does, even when the support check below ends the handler.
        if (!IsPOTAItem(index)) {
            CaptureUDFBox[index].setText(Options::UDFDefault(index));
            return;
        }
        if (!POTADatabaseModule::GetQuindleSupportsPOTA())
            return;
        CompletePOTA(index);
        // Rotation comes after CompletePOTA has passed the park on. The shift value is compared
        // whole, so 6, which is 2 and 4 together, rotates neither way.
        if (UDFBoxShift == 2)
            DDEClientModule::RotateAntenna(true);
        else if (UDFBoxShift == 4)
            DDEClientModule::RotateAntenna(false);
    });
}

void Capture::CaptureUDFBox_KeyPress(int index, int& keyAscii) {
    Common::ProcedureScope("Capture").guard([&] {
        // Code 1 is Ctrl+A and is swallowed. The tests run in order: Enter, then navigation, and
        // what is left goes to the style filter.
        if (keyAscii == 1) {
            keyAscii = 0;
            return;
        }
        if (keyAscii == 13) {
            keyAscii = 0;
            // The tag is completed while the focus is still here; UserItemEnter then moves on.
            if (IsPOTAItem(index) && POTADatabaseModule::GetQuindleSupportsPOTA())
                CompletePOTA(index);
            UserItemEnter(index, false);
            return;
        }
        if (Navigate(keyAscii)) {
            keyAscii = 0;
            return;
        }
        keyAscii = Link<UserItemKeysLink>::current().ProcessUDFKeystroke(index, keyAscii, CaptureUDFBox[index].text());
    });
}

// Collects candidates in order of preference and focuses the first visible one. From item 1 these
// are box 2, list 2, SatNameCombo and DXCC; from item 5, box 6, list 6, SatModeCombo and Callsign.
// Items 3 and 7 end their columns and have no next item.
void Capture::UserItemEnter(int index, bool fromList) {
    std::vector<platform::forms::Control*> next;
    const bool left = index < 4;
    if (index != 3 && index != 7) {
        next.push_back(&CaptureUDFBox[index + 1]);
        next.push_back(&CaptureUDFCombo[index + 1]);
    }
    next.push_back(left ? static_cast<platform::forms::Control*>(&SatNameCombo) : &SatModeCombo);
    // Enter in the list of item 7 has SatModeCombo as its sole candidate; if that is hidden, the
    // focus stays.
    if (!(index == 7 && fromList))
        next.push_back(left ? static_cast<platform::forms::Control*>(&DXCC) : &Callsign);
    for (platform::forms::Control* c : next)
        if (c->visible()) {
            c->setFocus();
            return;
        }
}
