#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"

#include <QString>
#include <QtGlobal>

// The two regional award selector windows: for the entity of their QSO they
// show that award's code list and name list, which follow each other, and
// write the picked code into the QSO's DOK or region item. Each window holds
// a pair of lists per award entity, indexed by the DXCCID and stacked in one
// place; the pair last brought to the front is the one seen. Closing a
// window by its close box only hides it.
class RegionalAwardSelectorWindow : public platform::forms::Form {
public:
    using ComboBox = platform::forms::ComboBox;
    using Label = platform::forms::Label;

    platform::forms::ControlArray<ComboBox> CodeCombo;
    platform::forms::ControlArray<ComboBox> NameCombo;
    Label CodeLabel{client(), QStringLiteral("Code")};
    Label NameLabel{client(), QStringLiteral("Name")};

    // While set, a selection in the code lists (name lists) does nothing.
    void SetIgnoreCodeComboClick(bool flag);
    void SetIgnoreNameComboClick(bool flag);
    bool IgnoringCodeComboClick() const { return IgnoreCodeComboClick; }
    bool IgnoringNameComboClick() const { return IgnoreNameComboClick; }
    // Shows the lists of the entity and selects the code (without regard to
    // case; a code no entry matches leaves the selection as it was).
    void Update(const QString& dxccId, const QString& code);
    // The same for the window's QSO: its entity and its DOK or region.
    void UpdateCurrent();
    // The entity whose lists are in front (230 before the first refresh).
    qint16 ShownDXCCID() const { return shown_; }

    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel);
    void CodeCombo_Click(int index);
    void NameCombo_Click(int index);

protected:
    RegionalAwardSelectorWindow(const QString& name, const QString& caption, double clientHeight, bool capture);

    // The window's QSO.
    virtual QString OwnerDXCCID() = 0;
    virtual QString OwnerDOK() = 0;
    virtual QString OwnerRegion() = 0;
    virtual void WriteToOwner(qint16 dxccId, const QString& code) = 0;

private:
    void BringToFront(qint16 dxccId);
    // The pick of one list: the other list follows, the code is written.
    void Picked(int index, bool byName);

    const bool capture_;
    bool IgnoreCodeComboClick = false;
    bool IgnoreNameComboClick = false;
    qint16 shown_ = 0;
};

class MainRegionalAwardSelector : public RegionalAwardSelectorWindow {
public:
    MainRegionalAwardSelector();

protected:
    QString OwnerDXCCID() override;
    QString OwnerDOK() override;
    QString OwnerRegion() override;
    void WriteToOwner(qint16 dxccId, const QString& code) override;
};

class CaptureRegionalAwardSelector : public RegionalAwardSelectorWindow {
public:
    CaptureRegionalAwardSelector();

protected:
    QString OwnerDXCCID() override;
    QString OwnerDOK() override;
    QString OwnerRegion() override;
    void WriteToOwner(qint16 dxccId, const QString& code) override;
};

MainRegionalAwardSelector& mainRegionalAwardSelector();
CaptureRegionalAwardSelector& captureRegionalAwardSelector();
