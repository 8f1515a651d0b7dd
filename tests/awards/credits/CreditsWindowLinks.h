#pragma once

// The main window as the DXCC Credits window's tests see it: its item boxes
// and the current QSO's check and save.
#include "awards/credits/DXCCCreditUI.h"
#include "logdb/CurrentQSOLink.h"
#include "logdb/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/QSOEditState.h"
#include "logdb/LogFile.h"
#include "platform/core/Error.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace creditsWindow {

// One box per item.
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

// Makes the credit of that number the window's current credit.
inline void goToCredit(const char* number) {
    dao::Recordset& shown = dxccCreditUI().DXCCCreditPosition.recordset();
    shown.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("ARRLQSONumber"), QString::fromLatin1(number)));
    ASSERT_FALSE(shown.noMatch()) << number;
}

// A field of the stored credit of that number ("<none>" without one).
inline QString storedCredit(dao::Database& db, const char* number, int field) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("DXCCCredit"));
    rs.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("ARRLQSONumber"), QString::fromLatin1(number)));
    return rs.noMatch() ? QStringLiteral("<none>") : rs.value(field).toString();
}

} // namespace creditsWindow
