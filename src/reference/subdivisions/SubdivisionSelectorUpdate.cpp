// The subdivision selector windows' refresh from their owner and the
// operator's picks in their five lists.
#include "reference/subdivisions/SubdivisionSelectors.h"

#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"
#include "reference/CaptureItemsLink.h"
#include "reference/SelectorNotices.h"
#include "reference/subdivisions/SubdivisionLists.h"

#include <initializer_list>

using CorvelModule::PrimarySubdivisionRecord;
using CorvelModule::SecondarySubdivisionRecord;
using platform::forms::ComboBox;

namespace {

// "Primary Administrative Subdivision (State)" from the kind "state"; the
// plain caption for a kind shorter than two characters.
QString selectorFrameCaption(const QString& level, const QString& kind) {
    const QString plain = level + QStringLiteral(" Administrative Subdivision");
    if (kind.size() < 2)
        return plain;
    // Only the first letter of the kind is raised: "autonomous region" gives "Autonomous region".
    return plain + QStringLiteral(" (") + kind.left(1).toUpper() + kind.mid(1).toLower() + QLatin1Char(')');
}

void emptySelectorLists(std::initializer_list<ComboBox*> lists) {
    for (ComboBox* list : lists)
        list->clear();
}

// The main window's primary code list leaves out the "#" of numeric codes.
QString listedPrimaryCode(bool capture, const QString& code) {
    // The result has to match the form the list was filled with: the main list holds 01 for the
    // stored #01, the Capture list holds #01 itself.
    return !capture && code.startsWith(QLatin1Char('#')) ? code.mid(1) : code;
}

} // namespace

// Brings the window in line with its owner's entity, then the primary code, then the secondary,
// since the secondary rows depend on both others. LoadedDXCCID and LoadedPrimary remember what the
// lists were filled for, so unchanged values skip the tables. A new entity clears LoadedPrimary,
// which makes the same code count as new: 01 under entity 54 and then 01 under entity 15 each go
// through the primary step.
void SubdivisionSelectorWindow::Update(const QString& thePrimary, const QString& theSecondary) {
    const QString& P = thePrimary;
    const QString& S = theSecondary;
    try {
        ensureLoaded();
        // Hidden first, so that the early returns below leave no text of the former secondary on
        // show.
        AuxLabel.setVisible(false);
        const qint16 E = OwnerDXCCID();
        Common::DebugLog(name() + QStringLiteral(".Update, theDXCCID = ") + QString::number(E));

        if (E == 0) {
            setCaption(SelectorCaption());
            PrimaryFrame.setCaption(QStringLiteral("Primary Administrative Subdivision"));
            emptySelectorLists({&PrimaryNameCombo, &PrimaryCombo});
            // With 0 stored, the next real entity is bound to differ and fills the lists again.
            LoadedDXCCID = 0;
            LoadedPrimary.clear();
            OblastCombo.setVisible(false);
            OblastLabel.setVisible(false);
            emptySelectorLists({&SecondaryNameCombo, &SecondaryCombo});
            return;
        }

        // A fill clears the owner's selector and with it the selection, so these flags remember
        // which selectors must get their value back at the end.
        bool ownerStateFilled = false;
        bool ownerCountyFilled = false;
        if (E != LoadedDXCCID) {
            emptySelectorLists({&PrimaryNameCombo, &PrimaryCombo, &SecondaryNameCombo, &SecondaryCombo});
            LoadedPrimary.clear();
            if (!CorvelModule::OpenSubdivisionPrimary(E)) {
                ShowPlainCaptions();
                // Recorded although no rows were found, so that later updates for the same entity
                // do not open its table again.
                LoadedDXCCID = E;
                OblastCombo.setVisible(false);
                OblastLabel.setVisible(false);
                return;
            }
            setCaption(SelectorCaption() + QStringLiteral(" (") + CorvelModule::GetPrimaryCountryName() +
                       QLatin1Char(')'));
            FillPrimaryLists();
            // Recorded only after the fill: an exception before this point leaves the old value,
            // and the next update starts over.
            LoadedDXCCID = E;
            if (capture_) {
                if (Link<CaptureItemsLink>::current().State().listCount() == 0)
                    CorvelModule::InitializeCaptureStateCombo();
            } else if (Link<ItemBoxesLink>::current().Fieldcombo()[Item::State].listCount() == 0) {
                CorvelModule::InitializeMainStateCombo();
                ownerStateFilled = true;
            }
            PrimaryFrame.setCaption(selectorFrameCaption(QStringLiteral("Primary"), CorvelModule::PrimarySubdivisionKind(E)));
        }

        // The Capture window's empty primary code clears the primary
        // selection whatever the entity has.
        if (capture_ && P.isEmpty()) {
            if (P != LoadedPrimary) {
                emptySelectorLists({&SecondaryNameCombo, &SecondaryCombo});
                LoadedPrimary.clear();
            }
            // UpdatingPrimary keeps PrimaryCombo_Click from writing the cleared code to the owner,
            // and IgnorePrimaryNameClick keeps the name list from starting a lookup. doEvents runs
            // while both are set, so that clicks still waiting are handled under them; lowering
            // the flags earlier would let those pass as the operator's picks.
            UpdatingPrimary = IgnorePrimaryNameClick = true;
            PrimaryNameCombo.setListIndex(-1);
            PrimaryCombo.setListIndex(-1);
            platform::forms::doEvents();
            UpdatingPrimary = IgnorePrimaryNameClick = false;
            SecondaryFrame.setCaption(QStringLiteral("Secondary Administrative Subdivision"));
            return;
        }

        if (P != LoadedPrimary) {
            // The catalog arrays cover the entities 0-1000 only.
            if (E < 0 || E > 1000)
                throw platform::Error(9, QStringLiteral("Subscript out of range"));
            emptySelectorLists({&SecondaryNameCombo, &SecondaryCombo});
            if (CorvelModule::HasSecondarySubdivisions(E)) {
                // Only the main window gets here with an empty code, as Capture has returned
                // above. The entity is unchanged too, because a new one clears LoadedPrimary and
                // the codes would then be equal.
                if (P.isEmpty()) {
                    SecondaryFrame.setCaption(QStringLiteral("Secondary Administrative Subdivision"));
                    LoadedPrimary = P;
                    UpdatingPrimary = true;
                    PrimaryCombo.setListIndex(-1);
                    UpdatingPrimary = false;
                    return;
                }
                if (!OpenSecondaryTable(E, P)) {
                    // P stays unselected and LoadedPrimary unchanged: the next
                    // Update tries again.
                    SecondaryFrame.setCaption(QStringLiteral("Secondary Administrative Subdivision"));
                    return;
                }
                FillSecondaryLists();
                if (capture_) {
                    if (Link<CaptureItemsLink>::current().County().listCount() == 0)
                        CorvelModule::InitializeCaptureCountyCombo(E);
                } else {
                    // The County entries belong to one primary code, so the main list is refilled
                    // for each newly opened one, while State is filled only when it has no
                    // entries.
                    CorvelModule::InitializeMainCountyCombo();
                    ownerCountyFilled = true;
                }
                SecondaryFrame.setCaption(
                    selectorFrameCaption(QStringLiteral("Secondary"), CorvelModule::SecondarySubdivisionKind(LoadedDXCCID)));
            } else {
                SecondaryFrame.setCaption(QStringLiteral("Secondary Administrative Subdivision"));
            }
        } else if (P.isEmpty()) {
            SecondaryFrame.setCaption(QStringLiteral("Secondary Administrative Subdivision"));
        }

        LoadedPrimary = P;
        UpdatingPrimary = true;
        // UpdatingPrimary blocks only the write to the owner. A click raised by this selection
        // still looks up the record, which is how the name and oblast lists follow the code.
        Common::SetCombo(PrimaryCombo, P);
        if (capture_)
            platform::forms::doEvents();
        UpdatingPrimary = false;
        // In the Capture window an empty secondary leaves the current selection alone; the main
        // window selects the empty code.
        if (!capture_ || !S.isEmpty()) {
            UpdatingSecondary = true;
            Common::SetCombo(SecondaryCombo, S);
            if (capture_)
                platform::forms::doEvents();
            UpdatingSecondary = false;
        }

        if (!capture_ && OwnerOpenToChange()) {
            SelectorNotices& main = selectorNotices();
            auto& selectors = Link<ItemBoxesLink>::current().Fieldcombo();
            if (ownerStateFilled) {
                // The hold brackets the selection, so that the main window does not take the
                // restored value for a new pick by the operator.
                main.holdFieldSelectorClick(Item::State, true);
                Common::SetCombo(selectors[Item::State], P);
                main.holdFieldSelectorClick(Item::State, false);
            }
            if (ownerCountyFilled) {
                main.holdFieldSelectorClick(Item::CNTY, true);
                Common::SetCombo(selectors[Item::CNTY], S);
                main.holdFieldSelectorClick(Item::CNTY, false);
            }
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, name() + QStringLiteral(".Update"));
        // An exception can leave any of these set, and later picks would then be ignored or not
        // reach the owner.
        UpdatingPrimary = UpdatingSecondary = IgnorePrimaryNameClick = false;
    }
}

// Two separate gates apply: UpdatingPrimary stops the write to the owner, IgnorePrimaryLookup
// stops the search for the name and oblast. Picks in the name and oblast lists raise only the
// second, so they reach the owner through this handler without being looked up again.
void SubdivisionSelectorWindow::PrimaryCombo_Click() {
    try {
        if (!capture_)
            Common::DebugLog(QStringLiteral("MainSubdivisionSelector.PrimaryCombo_Click"));
        if (!UpdatingPrimary && OwnerOpenToChange())
            WritePrimaryToOwner(PrimaryCombo.text());
        if (IgnorePrimaryLookup)
            return;
        const PrimarySubdivisionRecord record = PrimaryByCode(PrimaryCombo.text());
        IgnorePrimaryNameClick = true;
        Common::SetCombo(PrimaryNameCombo, record.Name);
        IgnoreOblastClick = true;
        // The oblast list holds three-digit entries, so a stored 7 must be turned into 007 before
        // it can be matched.
        Common::SetCombo(OblastCombo, CorvelModule::OblastEntry(record.Oblast));
        platform::forms::doEvents();
        IgnorePrimaryNameClick = IgnoreOblastClick = false;
    } catch (const std::exception& e) {
        Common::ReportError(e, name() + QStringLiteral(".PrimaryCombo_Click"));
        IgnorePrimaryNameClick = IgnoreOblastClick = false;
    }
}

void SubdivisionSelectorWindow::PrimaryNameCombo_Click() {
    try {
        if (IgnorePrimaryNameClick)
            return;
        // When no row matches, the record is empty and the code and oblast selections are set to
        // empty text as well.
        const PrimarySubdivisionRecord record = PrimaryByName(PrimaryNameCombo.text());
        IgnorePrimaryLookup = true;
        // UpdatingPrimary is not touched here, so the click this selection raises can still write
        // the code to the owner.
        Common::SetCombo(PrimaryCombo, listedPrimaryCode(capture_, record.Code));
        IgnoreOblastClick = true;
        Common::SetCombo(OblastCombo, CorvelModule::OblastEntry(record.Oblast));
        platform::forms::doEvents();
        IgnorePrimaryLookup = IgnoreOblastClick = false;
    } catch (const std::exception& e) {
        Common::ReportError(e, name() + QStringLiteral(".PrimaryNameCombo_Click"));
        IgnorePrimaryLookup = IgnoreOblastClick = false;
    }
}

void SubdivisionSelectorWindow::OblastCombo_Click() {
    try {
        if (IgnoreOblastClick)
            return;
        IgnorePrimaryLookup = IgnorePrimaryNameClick = true;
        if (!OblastCombo.text().isEmpty()) {
            const PrimarySubdivisionRecord record = PrimaryByOblast(OblastCombo.text());
            Common::SetCombo(PrimaryCombo, listedPrimaryCode(capture_, record.Code));
            Common::SetCombo(PrimaryNameCombo, record.Name);
        } else {
            // Index 0 is the empty entry that the fills add, so an empty oblast also empties code
            // and name. The count is tested because a list that was only cleared has no entry 0.
            if (PrimaryCombo.listCount() > 0)
                PrimaryCombo.setListIndex(0);
            if (PrimaryNameCombo.listCount() > 0)
                PrimaryNameCombo.setListIndex(0);
        }
        platform::forms::doEvents();
        IgnorePrimaryLookup = IgnorePrimaryNameClick = false;
    } catch (const std::exception& e) {
        Common::ReportError(e, name() + QStringLiteral(".OblastCombo_Click"));
        IgnorePrimaryLookup = IgnorePrimaryNameClick = false;
    }
}

// Works as the primary handler does: UpdatingSecondary guards the write, IgnoreSecondaryLookup the
// search. A pick by name therefore still reaches the owner from here.
void SubdivisionSelectorWindow::SecondaryCombo_Click() {
    try {
        if (!capture_)
            Common::DebugLog(QStringLiteral("MainSubdivisionSelector.SecondaryCombo_Click"));
        if (!UpdatingSecondary && OwnerOpenToChange())
            WriteSecondaryToOwner(SecondaryCombo.text());
        if (IgnoreSecondaryLookup)
            return;
        const SecondarySubdivisionRecord record = SecondaryByCode(SecondaryCombo.text());
        IgnoreSecondaryNameClick = true;
        Common::SetCombo(SecondaryNameCombo, record.Name);
        platform::forms::doEvents();
        IgnoreSecondaryNameClick = false;
        ShowAux(record);
    } catch (const std::exception& e) {
        Common::ReportError(e, name() + QStringLiteral(".SecondaryCombo_Click"));
        IgnoreSecondaryNameClick = false;
    }
}

void SubdivisionSelectorWindow::SecondaryNameCombo_Click() {
    try {
        if (IgnoreSecondaryNameClick)
            return;
        const SecondarySubdivisionRecord record = SecondaryByName(SecondaryNameCombo.text());
        QString code = record.Code;
        // No test for the window is needed, unlike for primary codes: both secondary lists are
        // filled without the hash.
        if (code.startsWith(QLatin1Char('#')))
            code.remove(0, 1);
        IgnoreSecondaryLookup = true;
        Common::SetCombo(SecondaryCombo, code);
        platform::forms::doEvents();
        IgnoreSecondaryLookup = false;
        // Called here as well, because SecondaryCombo_Click returns before its own ShowAux while
        // IgnoreSecondaryLookup is set.
        ShowAux(record);
    } catch (const std::exception& e) {
        Common::ReportError(e, name() + QStringLiteral(".SecondaryNameCombo_Click"));
        IgnoreSecondaryLookup = false;
    }
}
