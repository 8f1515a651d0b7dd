#pragma once

#include "platform/forms/Containers.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

#include <QString>
#include <QtGlobal>

// The two subdivision selector windows: the operator picks a primary and a
// secondary subdivision (or an oblast) by code or by name for the main
// window's QSO and for the Capture window's QSO. Both have the same layout;
// their lists are filled from the subdivision tables and keep their entries
// sorted, so entries of one list are matched to the others by looking the row
// up, never by position.
//
// Every selection from code raises the list's Click at once, and a pick
// written to the owner raises the owner's change handling, which calls Update
// again inside the pick. Seven suppression flags, each set around one
// programmatic selection, keep those nested calls from writing back or looking
// up a second time.
class SubdivisionSelectorWindow : public platform::forms::Form {
public:
    using ComboBox = platform::forms::ComboBox;
    using Label = platform::forms::Label;
    using Frame = platform::forms::Frame;

    Frame PrimaryFrame{client(), QStringLiteral("Primary Administrative Subdivision")};
    ComboBox PrimaryCombo{PrimaryFrame.widget(), ComboBox::DropDownList, true};
    ComboBox OblastCombo{PrimaryFrame.widget(), ComboBox::DropDownList, true};
    ComboBox PrimaryNameCombo{PrimaryFrame.widget(), ComboBox::DropDownList, true};
    Label Label1{PrimaryFrame.widget(), QStringLiteral("Code")};
    Label OblastLabel{PrimaryFrame.widget(), QStringLiteral("Oblast")};
    Label Label2{PrimaryFrame.widget(), QStringLiteral("Name")};
    Frame SecondaryFrame{client(), QStringLiteral("Secondary Administrative Subdivision")};
    ComboBox SecondaryCombo{SecondaryFrame.widget(), ComboBox::DropDownList, true};
    ComboBox SecondaryNameCombo{SecondaryFrame.widget(), ComboBox::DropDownList, true};
    Label Label3{SecondaryFrame.widget(), QStringLiteral("Code")};
    Label Label4{SecondaryFrame.widget(), QStringLiteral("Name")};
    Label AuxLabel{SecondaryFrame.widget(), QStringLiteral("Aux")};

    // Shows the owner QSO's entity with the primary code P and the secondary
    // code S selected; lists are reloaded only when the entity or P changed.
    // A window that is not loaded is loaded (hidden) first.
    void Update(const QString& thePrimary, const QString& theSecondary);
    // The text with every apostrophe replaced by the single-character
    // wildcard "?" of a LIKE pattern.
    QString ReplaceApostrophes(const QString& text);

    void Form_Load();
    // Saves the placement and tells the owner that the selector is unloaded.
    // The main window's multi-QSO callbook lookup calls it directly.
    void Form_Unload(int& cancel);
    void PrimaryCombo_Click();
    void PrimaryNameCombo_Click();
    void OblastCombo_Click();
    void SecondaryCombo_Click();
    void SecondaryNameCombo_Click();

    // The entity and primary code the lists were last loaded for.
    qint16 GetLoadedDXCCID() const { return LoadedDXCCID; }
    QString GetLoadedPrimary() const { return LoadedPrimary; }
    // True when none of the seven suppression flags is set (they are only
    // ever set around a selection made by the window itself).
    bool SuppressionFlagsClear() const;

protected:
    SubdivisionSelectorWindow(const QString& name, const QString& caption, double clientHeight, bool capture);

    // What differs between the twins: the owner's entity, items and tables.
    virtual qint16 OwnerDXCCID() = 0;
    virtual bool OwnerOpenToChange() = 0;
    virtual void WritePrimaryToOwner(const QString& code) = 0;
    virtual void WriteSecondaryToOwner(const QString& code) = 0;
    virtual void SetOwnerLoaded(bool loaded) = 0;
    virtual CorvelModule::PrimarySubdivisionRecord FindPrimaryRow(const QString& criteria) = 0;
    virtual CorvelModule::SecondarySubdivisionRecord FindSecondaryRow(const QString& criteria) = 0;
    virtual void FillPrimaryLists() = 0;
    virtual bool OpenSecondaryTable(qint16 dxccId, const QString& thePrimary) = 0;
    virtual void FillSecondaryLists() = 0;

private:
    // "Main Administrative Subdivision Selector" or the Capture twin's.
    QString SelectorCaption() const;
    void ShowPlainCaptions();
    // Look-ups by the text of one list (an empty record when none matches).
    CorvelModule::PrimarySubdivisionRecord PrimaryByCode(const QString& code);
    CorvelModule::PrimarySubdivisionRecord PrimaryByName(const QString& name);
    CorvelModule::PrimarySubdivisionRecord PrimaryByOblast(const QString& oblast);
    CorvelModule::SecondarySubdivisionRecord SecondaryByCode(const QString& code);
    CorvelModule::SecondarySubdivisionRecord SecondaryByName(const QString& name);
    // Criteria comparing a field with typed text: "=" with the value quoted,
    // or, when the text holds an apostrophe, LIKE with "?" for each
    // apostrophe and every other wildcard character matched literally.
    QString TextCriteria(const QString& field, const QString& value);
    void ShowAux(const CorvelModule::SecondarySubdivisionRecord& record);
    void ClearSuppressionFlags();

    const bool capture_;
    qint16 LoadedDXCCID = 0;
    QString LoadedPrimary;
    bool UpdatingPrimary = false;
    bool IgnorePrimaryLookup = false;
    bool IgnorePrimaryNameClick = false;
    bool IgnoreOblastClick = false;
    bool UpdatingSecondary = false;
    bool IgnoreSecondaryLookup = false;
    bool IgnoreSecondaryNameClick = false;
};

// The selector of the main window's current QSO (items DXCCID, State, CNTY).
class MainSubdivisionSelector : public SubdivisionSelectorWindow {
public:
    MainSubdivisionSelector();

protected:
    qint16 OwnerDXCCID() override;
    bool OwnerOpenToChange() override;
    void WritePrimaryToOwner(const QString& code) override;
    void WriteSecondaryToOwner(const QString& code) override;
    void SetOwnerLoaded(bool loaded) override;
    CorvelModule::PrimarySubdivisionRecord FindPrimaryRow(const QString& criteria) override;
    CorvelModule::SecondarySubdivisionRecord FindSecondaryRow(const QString& criteria) override;
    void FillPrimaryLists() override;
    bool OpenSecondaryTable(qint16 dxccId, const QString& thePrimary) override;
    void FillSecondaryLists() override;
};

// The selector of the Capture window's QSO (DXCCID, State, County); US
// counties arrive as "ST,County" and are written back without the state.
class CaptureSubdivisionSelector : public SubdivisionSelectorWindow {
public:
    CaptureSubdivisionSelector();

protected:
    qint16 OwnerDXCCID() override;
    bool OwnerOpenToChange() override;
    void WritePrimaryToOwner(const QString& code) override;
    void WriteSecondaryToOwner(const QString& code) override;
    void SetOwnerLoaded(bool loaded) override;
    CorvelModule::PrimarySubdivisionRecord FindPrimaryRow(const QString& criteria) override;
    CorvelModule::SecondarySubdivisionRecord FindSecondaryRow(const QString& criteria) override;
    void FillPrimaryLists() override;
    bool OpenSecondaryTable(qint16 dxccId, const QString& thePrimary) override;
    void FillSecondaryLists() override;
};

MainSubdivisionSelector& mainSubdivisionSelector();
CaptureSubdivisionSelector& captureSubdivisionSelector();

namespace CorvelModule {
// Shows or hides the oblast list and its label on both selector windows,
// loading (hidden) a window that is not loaded.
void SetSubdivisionSelectorOblastsVisible(bool visible);

// An entity number typed or stored as text: the number rounded half to even
// as a 16-bit integer; 0 when the text is empty, no number or out of range.
qint16 EntityNumberOf(const QString& text);

// The text as a LIKE pattern that matches it literally: the wildcard
// characters "*", "?", "#" and "[" each put in brackets.
QString EscapeLikeWildcards(const QString& text);
} // namespace CorvelModule
