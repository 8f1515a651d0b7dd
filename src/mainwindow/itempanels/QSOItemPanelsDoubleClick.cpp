// A double-click on an item box: the item's default, its editor, or its value
// used outside the log (siblings, mail, web page, file), or a file picked for it.
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemPanelsWiring.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Modes.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "common/WebShell.h"
#include "config/setup/CorvelSetup.h"
#include "config/useritems/UserItemsTab.h"
#include "logdb/logfile/LogFile.h"
#include "interop/siblings/AntennaRotation.h"
#include "interop/dde/DDEClientRequests.h"
#include "interop/siblings/QuindleCommands.h"
#include "interop/siblings/SiblingNotices.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Error.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "qsl/address/AddressEditor.h"
#include "qsl/FieldEditor.h"
#include "reference/lookups/POTASOTALookup.h"
#include "reference/lookups/POTATags.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/shared/QSOEditWindow.h"

#include <QUrl>

namespace {

// The row of the QSO the Log Page Display shows (0 without one): an older
// log may give two QSOs one number.
qint64 shownQSORow() {
    // Any failure to reach the row becomes 0, so callers can compare rows without a handler of
    // their own.
    try {
        return logPageDisplay().LogPosition.recordset().bookmark().rowid;
    } catch (const std::exception&) {
        return 0;
    }
}

// These three names locate one stored folder. OpenOrSelectItemFile both reads and saves it through
// them, so a change here loses the folder remembered so far.
const QString kSettingsApp = QStringLiteral("Varnoke");
const QString kConfigurationSection = QStringLiteral("Configuration");
const QString kFileDirectoryKey = QStringLiteral("FileDirectory");

// The QSL address editor's Save for a log QSO: the Log Page Display moves to
// the QSO the editor was opened on, which becomes the current QSO, takes the
// address, manager, QSL message and sent-via code as given and is saved.
// A QSO gone meanwhile is said, and the display stays where it stood.
bool writeQSLInfoToLog(QSOItemPanels& items, const dao::Bookmark& bookmark, const QString& address,
                       const QString& manager, const QString& sentVia, const QString& message) {
    // A reference to the display's own recordset, not a copy: moving it moves the display and with
    // it the current QSO.
    dao::Recordset& shown = logPageDisplay().LogPosition.recordset();
    try {
        // The bookmark is tried on a clone first, so one that no longer leads to a row fails
        // without moving the display.
        dao::Recordset probe = shown.clone();
        probe.setBookmark(bookmark);
        // Thrown only to reach the handler below, which treats a missing row and a bookmark that
        // cannot be set alike.
        if (!probe.rowStored())
            throw std::runtime_error("the QSO is gone");
        // A display already on the QSO stays put: no row change.
        if (shown.bookmark().rowid != bookmark.rowid)
            shown.setBookmark(bookmark);
        Common::DebugLog(QStringLiteral("CorvelModule.UpdateQSLInfo, Address = ") + address +
                         QStringLiteral(", Manager = ") + manager + QStringLiteral(", SentVia = ") + sentVia +
                         QStringLiteral(", theQSLMessage = ") + message);
    } catch (const std::exception&) {
        // Nothing has been written at this point: the item boxes are filled only after the move
        // has succeeded.
        Common::DebugLog(QStringLiteral("CorvelModule.UpdateQSLInfo: Unable to update QSL information -- the QSL "
                                        "queue entry no longer exists"));
        platform::Dialogs::current().msgBox(
            QStringLiteral("Unable to update QSL information -- the QSL queue entry no longer exists"),
            platform::vbOKOnly, QStringLiteral("Varnoke"));
        return false;
    }
    try {
        // A row already being edited goes on with that edit, so what was changed in it before
        // stays part of the same save.
        if (shown.editMode() == dao::EditMode::None)
            shown.edit();
        // The texts go through the item boxes, so the panel shows them, and StoreCurrentQSO then
        // saves the QSO as a whole.
        items.Fieldbox[Item::ADDRESS].setText(address);
        items.Fieldbox[Item::QSL_Via].setText(manager);
        items.Fieldbox[Item::QSLMsg].setText(message);
        items.Fieldbox[Item::QSL_SENT_VIA].setText(sentVia);
        return CorvelModule::StoreCurrentQSO(QStringLiteral("CorvelModule.UpdateQSLInfo,  theAddress = ") + address +
                                             QStringLiteral(", theManager = ") + manager +
                                             QStringLiteral(", theSentVia = ") + sentVia +
                                             QStringLiteral(", theQSLMessage = ") + message);
    } catch (const std::exception& e) {
        // The boxes keep the new texts after a failed save; false tells the address editor that
        // the QSO was not stored.
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateQSLInfo"));
        return false;
    }
}

} // namespace

// Connects the double-click and gives the address editor its callbacks for capture lookup, writing
// to the log and unlocking. Two of them hold a bare pointer to the panels, which must therefore
// outlive their use by the editor.
void ItemPanelsWiring::WireItemDoubleClick(QSOItemPanels& panels) {
    QSOItemPanels* p = &panels;
    p->Fieldbox.bind(&QSOItemPanels::TextBox::onDblClick, [p](int i) { p->Fieldbox_DblClick(i); });
    addressEditor().SetCaptureLookup([] { capture().LookupFromOtherWindow(); });
    addressEditor().SetLogWriteBack([p](const dao::Bookmark& bookmark, const QString& address, const QString& manager,
                                        const QString& sentVia, const QString& message) {
        return writeQSLInfoToLog(*p, bookmark, address, manager, sentVia, message);
    });
    // Save of any destination (a log QSO, a queue entry, the Capture
    // window's QSO) first asks to unlock a locked current QSO.
    addressEditor().SetUnlockForSave([p] {
        // An unlocked QSO needs no question, and the save goes on at once.
        if (!p->GetEditVisible())
            return true;
        // Any answer but Yes refuses the save and leaves the QSO locked.
        if (platform::Dialogs::current().msgBox(
                QStringLiteral("This QSO has not been unlocked for modification; update its Address, Routing, and "
                               "QSL Message?"),
                platform::vbYesNo, QStringLiteral("Varnoke")) != platform::vbYes)
            return false;
        // Edit is pressed before true is returned, so the unlocking comes ahead of the editor's
        // write.
        qsoCommands().EditCmd_Click();
        return true;
    });
}

// Acts by item: each case returns on its own, and only items without a case go on to the test for
// user-defined items after the switch. The lock is read once at the start. Cases that would write
// into the item stop on a locked QSO, while mail, web page and SOTA lookups still work because
// they only use the value. A file can still be opened too, but not replaced.
void QSOItemPanels::Fieldbox_DblClick(int index) {
    Common::ProcedureScope("CorvelMain", "fieldbox_DblClick").guard([&] {
        Common::DebugLog(QStringLiteral("CorvelMain.Fieldbox_DblClick, Index = ") + CorvelModule::QSOFieldName(index));
        TextBox& box = Fieldbox[index];
        CorvelSetup& setup = corvelSetup();
        const bool locked = EditVisible;
        auto mark = [index] { CorvelModule::SetFieldModified(index, true, true); };
        // Ctrl turns the antenna on the short path, Alt on the long path.
        const int mouseShift = GetFieldboxMouseShift();
        auto rotate = [mouseShift] {
            if (mouseShift == 2)
                DDEClientModule::RotateAntenna(true);
            else if (mouseShift == 4)
                DDEClientModule::RotateAntenna(false);
        };
        switch (index) {
        case Item::Call: {
            if (locked || box.text().isEmpty())
                return;
            // Copied, so the previous QSOs, the lookup and the QSL request all use the same
            // callsign even if one of these calls changes the box.
            const QString call = box.text();
            logPageDisplay().DoShowPrevQSOs(call);
            DDEClientModule::Lookup(call, Fieldbox[Item::QSO_Begin].text());
            DDEClientModule::UpdateGrid(Fieldbox[Item::GRIDSQUARE].text());
            DDEClientModule::RequestQSLInfo(call);
            return;
        }
        case Item::Operator:
        case Item::STATION_CALLSIGN:
        case Item::OWNER_CALLSIGN: {
            if (locked)
                return;
            // Each of the three items has its own default in the setup, which replaces whatever
            // the item held.
            const TextBox &source = index == Item::Operator           ? setup.OperatorCallsign
                                    : index == Item::STATION_CALLSIGN ? setup.MyCallsign
                                                                      : setup.OwnerCallsign;
            // Surrounding blanks go and letters become capitals: " n0call " is entered as
            // "N0CALL".
            box.setText(source.text().trimmed().toUpper());
            mark();
            return;
        }
        case Item::QSL_Via:
        case Item::ADDRESS: {
            if (locked)
                return;
            AddressEditor& editor = addressEditor();
            // The editor starts from the texts on screen, including changes not yet saved.
            editor.Address.setText(Fieldbox[Item::ADDRESS].text());
            editor.QSLMessage.setText(Fieldbox[Item::QSLMsg].text());
            // The code comes from the combo where the panel has one, else from the item box. It is
            // put in capitals first, so "b" also selects Buro; a code other than B, D or E selects
            // the empty text.
            const QString via = (Fieldcombo.exists(Item::QSL_SENT_VIA) ? Fieldcombo[Item::QSL_SENT_VIA].text() : Fieldbox[Item::QSL_SENT_VIA].text()).toUpper();
            Common::SetCombo(editor.SentViaCombo, via == QStringLiteral("B")   ? QStringLiteral("Buro")
                                                  : via == QStringLiteral("D") ? QStringLiteral("Direct")
                                                  : via == QStringLiteral("E") ? QStringLiteral("EFT")
                                                                               : QString());
            // Ties the editor to this row by its bookmark. writeQSLInfoToLog gets a bookmark back
            // on Save, which lets it return to the QSO after the display has moved on.
            editor.SetDestinationLog(logPageDisplay().LogPosition.recordset().bookmark(), Fieldbox[Item::Call].text(), Fieldbox[Item::QSL_Via].text(),
                                     Fieldbox[Item::QSO_Begin].text());
            editor.show();
            editor.setWindowState(0);
            mark();
            return;
        }
        case Item::Comment:
            if (locked)
                return;
            capture().DeactivateFieldEditor();
            // The editor is modeless: its OK writes only into the QSO it was
            // opened on.
            fieldEditor().EditField(QStringLiteral("Main Comment"), box, CorvelModule::QSOFieldSize(index),
                                    [this, number = Fieldbox[Item::APP_Varnoke_QSO_NUMBER].text(), row = shownQSORow()] {
                                        // Number and row were copied when the editor opened and
                                        // must both still match; the row tells apart two QSOs that
                                        // share a number. If no row could be read either time,
                                        // both are 0 and the number alone decides.
                                        return Fieldbox[Item::APP_Varnoke_QSO_NUMBER].text() == number &&
                                               shownQSORow() == row;
                                    });
            mark();
            return;
        case Item::RST_Rcvd:
        case Item::RST_Sent:
            if (locked)
                return;
            // Sent and received reports share one setup default, which is combined with the QSO's
            // mode, so the mode should be entered first.
            box.setText(Common::GetSignalReport(setup.DefaultRSTSentRcvd.text(), Fieldbox[Item::Mode].text()));
            CorvelModule::SetModified(true, QStringLiteral("CorvelMain.FieldBox_DblClick, field = ") +
                                                CorvelModule::QSOFieldName(index) + QStringLiteral(", value = ") +
                                                box.text());
            mark();
            return;
        case Item::GRIDSQUARE:
            if (locked)
                return;
            // The grid is only passed on; the item is neither changed nor marked modified.
            DDEClientModule::UpdateGrid(box.text());
            rotate();
            return;
        // Has no lock test, since the item is only read. In the link a "?" becomes %3F, while "@"
        // is exempt from the encoding and stays readable.
        case Item::EMAIL:
            // The address goes into the mail link percent-encoded, so that it
            // cannot add headers or recipients.
            if (!box.text().trimmed().isEmpty())
                Common::RunShellExecute(QStringLiteral("Open"),
                                        QStringLiteral("mailto:") +
                                            QString::fromLatin1(QUrl::toPercentEncoding(box.text().trimmed(), "@")));
            return;
        // Works on a locked QSO as well; an item holding only blanks does nothing.
        case Item::WEB:
            // Browse opens http and https addresses only.
            if (!box.text().trimmed().isEmpty())
                Common::Browse(box.text().trimmed());
            return;
        case Item::APP_Varnoke_FILE:
        case Item::APP_Varnoke_AudioFile:
            OpenOrSelectItemFile(index);
            return;
        case Item::SOTA_REF:
            // The reference goes out as it stands, without the tidying that a POTA tag gets below,
            // and the item is left unchanged.
            DDEClientModule::UpdateQuindleSOTA(box.text());
            SOTAModule::UpdateSourceWindow(box.text(), 1);
            rotate();
            return;
        default:
            break;
        }
        if (index >= Item::FirstUserDefined && index <= Item::LastUserDefined) {
            if (locked)
                return;
            // Any user-defined item may be the one chosen for POTA, so this is tested before the
            // defaults: a double-click there looks up the tag and does not overwrite it with a
            // default.
            if (CorvelModule::GetPOTAField() == index) {
                // Written back first; the two calls below read the box again and so get the
                // normalized tag.
                box.setText(POTADatabaseModule::NormalizePOTATag(box.text()));
                DDEClientModule::UpdateQuindlePOTA(box.text());
                POTAModule::UpdateSourceWindow(box.text(), 1);
                rotate();
            } else if (userItemsTab().UDFDefault.exists(index - Item::FirstUserDefined)) {
                // Defaults are numbered from 0 while items start at FirstUserDefined, so item
                // FirstUserDefined + 2 takes UDFDefault[2].
                box.setText(userItemsTab().UDFDefault[index - Item::FirstUserDefined].text());
            }
            mark();
        }
    });
}

// Opens the item's file (only an existing document that is no program opens),
// or with Ctrl, or for an empty item, lets the operator pick one.
void QSOItemPanels::OpenOrSelectItemFile(int index) {
    TextBox& box = Fieldbox[index];
    const QString path = box.text().trimmed();
    // A mouse shift of 2 is Ctrl, which skips the opening and goes on to the file choice even when
    // the item already names a file.
    if (!path.isEmpty() && GetFieldboxMouseShift() != 2) {
        Common::RunShellExecute(QStringLiteral("Open"), path);
        return;
    }
    // Placed after the opening, so a locked QSO still lets its file be opened but not exchanged
    // for another.
    if (EditVisible)
        return;
    platform::FileRequest request;
    // Makes a cancelled dialog raise an error, which the handler below tells apart from a real
    // failure by its number.
    request.cancelError = true;
    request.title = QStringLiteral("Select the file");
    request.fileMustExist = true;
    const QString folder = path.isEmpty() ? QString() : Common::ContainingDirectory(path);
    // Starts in the folder of the item's present file, else in the one saved at the last choice,
    // else in the program folder.
    request.initDir = !folder.isEmpty() ? folder
                                        : Common::GetStringSetting(kSettingsApp, kConfigurationSection, kFileDirectoryKey,
                                                                   platform::sys::programFolder());
    QString chosen;
    try {
        chosen = platform::Dialogs::current().openFile(request);
    } catch (const platform::Error& e) {
        // Cancel ends quietly with the item unchanged. Any other error is passed on to the guard
        // in Fieldbox_DblClick.
        if (e.number() == platform::kCancelError)
            return;
        throw;
    }
    if (chosen.isEmpty())
        return;
    box.setText(chosen);
    // Saved only after a file was really chosen, so a cancelled dialog keeps the old folder. The
    // next choice for an empty item starts here.
    Common::SaveSetting(kSettingsApp, kConfigurationSection, kFileDirectoryKey, Common::ContainingDirectory(chosen));
}
