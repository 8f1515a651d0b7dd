#pragma once

// What the DXCC Credits window's tests put in place of the main window (its
// item boxes, the current QSO's check and save, the Log Page Display over
// the log's QSOs) and their looks at the window and the stored credits.
#include "awards/credits/DXCCCreditUI.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/core/Error.h"
#include "platform/dao/Database.h"

#include <QStringList>
#include <QWidget>

#include <vector>

#include <gtest/gtest.h>

namespace creditstest {

// The main window's item boxes: one per item.
struct ItemBoxes : ItemBoxesLink {
    QWidget parent;
    platform::forms::ControlArray<platform::forms::TextBox> boxes;
    ItemBoxes() {
        for (int item = 0; item < Item::Count; ++item)
            boxes.add(item, &parent);
    }
    platform::forms::ControlArray<platform::forms::TextBox>& Fieldbox() override { return boxes; }
};

// Each save is recorded with the credit number the QSO then holds and
// whether the window's link flag was held; a save clears the QSO's modified
// mark, a refused one leaves it, a failing one throws. A credit-only QSO is never begun.
struct CurrentQSO : CurrentQSOLink {
    explicit CurrentQSO(ItemBoxes& b) : boxes(b) {}
    ItemBoxes& boxes;
    bool valid = true;
    bool lastSeriousOnly = false;
    bool refuseSave = false;
    bool failSave = false;
    QStringList saved;
    std::vector<bool> flagAtSave;
    int creations = 0;
    bool ValidFields(bool seriousOnly) override {
        lastSeriousOnly = seriousOnly;
        return valid;
    }
    void SaveCmd_Click(int index) override {
        EXPECT_EQ(index, 1);
        flagAtSave.push_back(dxccCreditUI().LinkOperationInProgress);
        if (failSave)
            throw platform::Error(3021, QStringLiteral("No current record."));
        if (refuseSave) {
            CorvelModule::SetModified(true, QStringLiteral("test"));
            return;
        }
        saved << boxes.boxes[Item::APP_Varnoke_DXCCCreditNumber].text();
        CorvelModule::SetModified(false, QStringLiteral("test"));
    }
    bool CreateNewQSO() override {
        ++creations;
        flagAtSave.push_back(dxccCreditUI().LinkOperationInProgress);
        return false;
    }
};

// The current QSO: the given items, every other empty, shown in the panel.
inline void selectQSO(ItemBoxes& boxes, std::initializer_list<std::pair<int, const char*>> items) {
    for (int item = 0; item < Item::Count; ++item)
        boxes.boxes[item].setText(QString());
    for (const auto& [item, text] : items)
        boxes.boxes[item].setText(QString::fromLatin1(text));
    dxccCreditUI().UpdateSelectedQSO();
}

// The Log Page Display: the log's QSOs under the filter applied; every
// caption given, in order.
struct DisplayFilter : LogDisplayFilterLink {
    dao::Database* db = nullptr;
    QStringList captions;
    bool FilterDisplay(const QString& filter, const QString& caption, bool combine) override {
        LogDisplayFilterLink::FilterDisplay(filter, caption, combine);
        captions << caption;
        dao::Recordset qsos = db->openRecordset(QStringLiteral("QSOs"), dao::RecordsetType::Dynaset);
        qsos.setFilter(filter);
        CorvelModule::LogDisplayRecordset() = qsos.openRecordset();
        return true;
    }
};

// The visible commands of the two panels, in a fixed order.
inline QString shownCommands() {
    DXCCCreditUI& ui = dxccCreditUI();
    QStringList shown;
    for (platform::forms::CommandButton* b : {&ui.LinkCmd, &ui.UnlinkCmd, &ui.SelectCreditCmd, &ui.SelectQSOCmd,
                                              &ui.CandidateQSOsCmd, &ui.CreateQSOCmd, &ui.ShowCreditCmd})
        if (b->visible())
            shown << b->caption();
    return shown.join(QLatin1Char(','));
}

// Moves the credit grid to the credit of this number.
inline void goToCredit(const char* number) {
    dao::Recordset& shown = dxccCreditUI().DXCCCreditPosition.recordset();
    shown.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("ARRLQSONumber"), QString::fromLatin1(number)));
    EXPECT_FALSE(shown.noMatch()) << number;
}

// The stored credit's field ("<none>" without such a credit).
inline QString storedCredit(dao::Database& db, const char* number, int field) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("DXCCCredit"));
    rs.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("ARRLQSONumber"), QString::fromLatin1(number)));
    return rs.noMatch() ? QStringLiteral("<none>") : rs.value(field).toString();
}

} // namespace creditstest
