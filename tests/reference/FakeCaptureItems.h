#pragma once

// The Capture window's QSO items as plain controls on a hidden widget, put in
// place of the Capture window for as long as the fake lives, so that the
// reference data's procedures can be watched without the window.

#include "reference/CaptureItemsLink.h"

#include <QWidget>

namespace reftest {

class FakeCaptureItems : public CaptureItemsLink {
public:
    ComboBox& Mode() override { return mode_; }
    ComboBox& SatNameCombo() override { return satNames_; }
    ComboBox& SatModeCombo() override { return satModes_; }
    ComboBox& ContCombo() override { return contCombo_; }
    ComboBox& AntPath() override { return antPath_; }
    ComboBox& ArrlSectionCombo() override { return sections_; }
    ComboBox& DXCC() override { return dxcc_; }
    ComboBox& State() override { return state_; }
    ComboBox& County() override { return county_; }
    TextBox& Callsign() override { return callsign_; }
    TextBox& DXCCID() override { return dxccId_; }
    TextBox& Cont() override { return cont_; }
    TextBox& CQ() override { return cq_; }
    TextBox& ITU() override { return itu_; }
    TextBox& Grid() override { return grid_; }
    TextBox& IOTA() override { return iota_; }
    TextBox& DOK() override { return dok_; }
    TextBox& Region() override { return region_; }

private:
    QWidget parent_;
    ComboBox mode_{&parent_}, satNames_{&parent_, ComboBox::DropDownCombo},
        satModes_{&parent_, ComboBox::DropDownCombo}, contCombo_{&parent_}, antPath_{&parent_}, sections_{&parent_},
        dxcc_{&parent_}, state_{&parent_}, county_{&parent_};
    TextBox callsign_{&parent_}, dxccId_{&parent_}, cont_{&parent_}, cq_{&parent_}, itu_{&parent_}, grid_{&parent_}, iota_{&parent_},
        dok_{&parent_}, region_{&parent_};
    ScopedLink<CaptureItemsLink> installed_{*this};
};

} // namespace reftest
