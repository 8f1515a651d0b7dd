// The links through which the reference data reaches the windows of the
// higher areas lead to each window's own controls, and the lookup result to
// the entity-lookup sibling's boxes.
#include "ProgramWindows.h"

#include "capture/Capture.h"
#include "interop/dde/DDEClient.h"
#include "logdb/Items.h"
#include "platform/core/Error.h"
#include "platform/forms/DefaultInstance.h"
#include "reference/CaptureItemsLink.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/LookupResultLink.h"
#include "reference/MainSelectorsLink.h"
#include "reference/SelectorNotices.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <gtest/gtest.h>

namespace {

using platform::forms::Control;

// Holds addresses, not values, so a check passes only when the link hands out the very control the
// window owns. Two different controls with equal text would fail.
struct Reached {
    const char* name;
    const Control* throughLink;
    const Control* window;
};

class WindowLinks : public ::testing::Test {
protected:
    // Windows that earlier tests may have left are destroyed first, so that each test starts from
    // newly made ones.
    void SetUp() override {
        platform::forms::destroyDefaultInstances();
        reftest::makeProgramWindows();
    }
    // Also runs after the test that has already destroyed the windows itself, so a second call in
    // a row has to be harmless.
    void TearDown() override { platform::forms::destroyDefaultInstances(); }

    // Each pair is an expectation of its own, so one wrong control does not hide the others, and
    // the name tells which one failed.
    static void expectSame(std::initializer_list<Reached> controls) {
        for (const Reached& c : controls)
            EXPECT_EQ(c.throughLink, c.window) << c.name;
    }
};

} // namespace

TEST_F(WindowLinks, TheCaptureWindowsItems) {
    // The link is fetched after SetUp has made the windows, and every control is reached through
    // it just as the reference code would.
    CaptureItemsLink& l = Link<CaptureItemsLink>::current();
    Capture& w = capture();
    // Both sides are turned into pointers to Control, which lets combos and text boxes share one
    // list. A control added to the link needs a line here, or it goes unchecked.
    expectSame({{"Mode", &l.Mode(), &w.Mode},
                {"SatNameCombo", &l.SatNameCombo(), &w.SatNameCombo},
                {"SatModeCombo", &l.SatModeCombo(), &w.SatModeCombo},
                {"ContCombo", &l.ContCombo(), &w.ContCombo},
                {"AntPath", &l.AntPath(), &w.AntPath},
                {"ArrlSectionCombo", &l.ArrlSectionCombo(), &w.ArrlSectionCombo},
                {"DXCC", &l.DXCC(), &w.DXCC},
                {"State", &l.State(), &w.State},
                {"County", &l.County(), &w.County},
                {"Callsign", &l.Callsign(), &w.Callsign},
                {"DXCCID", &l.DXCCID(), &w.DXCCID},
                {"Cont", &l.Cont(), &w.Cont},
                {"CQ", &l.CQ(), &w.CQ},
                {"ITU", &l.ITU(), &w.ITU},
                {"Grid", &l.Grid(), &w.Grid},
                {"IOTA", &l.IOTA(), &w.IOTA},
                {"DOK", &l.DOK(), &w.DOK},
                {"Region", &l.Region(), &w.Region}});
    // The window keeps what the selectors tell it.
    selectorNotices().captureSubdivisionSelectorLoaded(true);
    // Checked after true and again after false, so a window that ignores the notice fails one of
    // the two whatever its starting value.
    EXPECT_TRUE(w.GetCaptureSubdivisionSelectorLoaded());
    selectorNotices().captureSubdivisionSelectorLoaded(false);
    EXPECT_FALSE(w.GetCaptureSubdivisionSelectorLoaded());
    // A hold is given as a pair, true and then false. The flag stays up until the second call, so
    // whoever raises it has to lower it.
    selectorNotices().holdCaptureDXCCClick(true);
    EXPECT_TRUE(w.IgnoreDXCCClick);
    selectorNotices().holdCaptureDXCCClick(false);
    EXPECT_FALSE(w.IgnoreDXCCClick);
}

TEST_F(WindowLinks, TheMainWindowsSelectorsWhileTheWindowExists) {
    // The link and the notices are both fetched while the window exists and used again after it is
    // gone, so neither may depend on the window's lifetime.
    MainSelectorsLink& l = Link<MainSelectorsLink>::current();
    expectSame({{"DXCCEntityCombo", &l.DXCCEntityCombo(), &qsoItemPanels().DXCCEntityCombo}});
    SelectorNotices& told = selectorNotices();
    told.mainSubdivisionSelectorLoaded(true);
    EXPECT_TRUE(qsoItemPanels().GetMainSubdivisionSelectorLoaded());
    // The hold is kept per field: the notice names Item::State, and the window is asked about that
    // same field.
    told.holdFieldSelectorClick(Item::State, true);
    EXPECT_TRUE(qsoItemPanels().GetIgnoreFieldComboClick(Item::State));
    told.holdFieldSelectorClick(Item::State, false);
    EXPECT_FALSE(qsoItemPanels().GetIgnoreFieldComboClick(Item::State));
    told.holdEntitySelectorClick(true);
    EXPECT_TRUE(qsoItemPanels().IgnoreDXCCEntityComboClick);
    told.holdEntitySelectorClick(false);
    // Without the main window neither the link nor the notices make one or
    // reach a control.
    platform::forms::destroyDefaultInstances();
    // These three notices have nobody to tell and must return quietly, since an exception here
    // would fail the test.
    told.mainSubdivisionSelectorLoaded(false);
    told.holdFieldSelectorClick(Item::State, true);
    told.holdEntitySelectorClick(true);
    // The link returns a reference and so has no way to answer "none". It throws instead of making
    // a window to satisfy the caller.
    EXPECT_THROW(l.DXCCEntityCombo(), platform::Error);
    // Stands last so that it covers the notices and the link call together: a window made by any
    // of them would be found here.
    EXPECT_FALSE(platform::forms::hasDefaultInstance<CorvelMain>());
}

TEST_F(WindowLinks, TheLookupResultIsTheSiblingsBoxes) {
    LookupResultLink& l = Link<LookupResultLink>::current();
    DDEClient& w = ddeClient();
    // Every field gets a text of its own, "field 0", "field 1" and so on, so two boxes that were
    // swapped would show. All are written before any is read, which also catches one write landing
    // on another's box.
    for (int i = 0; i < LookupResultLink::FieldCount; ++i)
        CorvelModule::WriteLookupResult(static_cast<LookupResultLink::Field>(i), QStringLiteral("field %1").arg(i));
    // Pairs each field with the box expected to show it. The loop above runs up to FieldCount, but
    // only the fields listed here are checked, so a new field needs its own entry.
    const std::pair<LookupResultLink::Field, const platform::forms::TextBox*> boxes[] = {
        {LookupResultLink::DXCCID, &w.DXCCID},       {LookupResultLink::DXCCPrefix, &w.DXCCPrefix},
        {LookupResultLink::Cont, &w.Cont},           {LookupResultLink::CQ, &w.CQ},
        {LookupResultLink::ITU, &w.ITU},             {LookupResultLink::IOTA, &w.IOTA},
        {LookupResultLink::LotW, &w.LotW},           {LookupResultLink::eQSL, &w.eQSL},
        {LookupResultLink::Location, &w.Location},   {LookupResultLink::SpecialCallsignTags, &w.SpecialCallsignTags},
        {LookupResultLink::Primary, &w.Primary},     {LookupResultLink::Secondary, &w.Secondary},
        {LookupResultLink::Region, &w.Region},       {LookupResultLink::Grid, &w.Grid},
        {LookupResultLink::GridSource, &w.GridSource}, {LookupResultLink::Grid2, &w.Grid2},
        {LookupResultLink::Grid3, &w.Grid3},         {LookupResultLink::Grid4, &w.Grid4},
        {LookupResultLink::POTA, &w.POTA},           {LookupResultLink::SOTA, &w.SOTA}};
    for (const auto& [field, box] : boxes) {
        // The number comes from the field's enum value, the same one the writing loop counted, so
        // the order of the table does not matter.
        EXPECT_EQ(box->text(), QStringLiteral("field %1").arg(field)) << field;
        // Reads the same box back through the link, so that writing and reading are shown to
        // agree.
        EXPECT_EQ(l.Text(field), box->text()) << field;
    }
}
