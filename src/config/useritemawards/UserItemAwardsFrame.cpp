/*
 * Builds the grid of Enable, LoTW and eQSL boxes for the eight user items and writes each click to
 * the log through UserDefinedFieldsModule. The boxes are filled from the log by LoadSettings in
 * that module, and "1" and "0" are the stored forms in both directions. A click on Enable also
 * refreshes the Generate button of the report selector, which reads these boxes through Checked.
 */
#include "config/useritemawards/UserItemAwardsFrame.h"

#include "common/ErrorLog.h"
#include "config/setup/UserAwardSelector.h"
#include "config/useritems/UserDefinedFields.h"

#include <QGridLayout>

UserItemAwardsFrame::UserItemAwardsFrame(QWidget* page)
    : UDIAwardFrame(page, QStringLiteral("Progress Report Generation")) {
    QWidget* inside = UDIAwardFrame.widget();
    // Made with the inner widget as parent, so that widget owns the layout and nothing here
    // deletes it.
    auto* grid = new QGridLayout(inside);
    const char* headings[] = {"Enable", "LoTW", "eQSL"};
    // Row 0 holds the headings and column 0 the item numbers, hence the offsets of one: the eQSL
    // box of item 3 sits in row 4, column 3.
    for (int c = 0; c < 3; ++c) {
        grid->addWidget(UDIAwardHeading.add(c, inside, QString::fromLatin1(headings[c])).widget(), 0, c + 1,
                        Qt::AlignHCenter);
    }
    for (int i = 0; i < 8; ++i) {
        grid->addWidget(UDIAwardRowLabel.add(i, inside, QString::number(i)).widget(), i + 1, 0);
        UDIAwardEnable.add(i, inside)
            .setToolTipText(QStringLiteral("check to enable progress report generation for this user item"));
        UDIAwardLoTW.add(i, inside).setToolTipText(QStringLiteral("check if LotW confirmations \"count\""));
        UDIAwardeQSL.add(i, inside).setToolTipText(QStringLiteral("check if eQSL confirmations \"count\""));
        grid->addWidget(UDIAwardEnable[i].widget(), i + 1, 1, Qt::AlignHCenter);
        grid->addWidget(UDIAwardLoTW[i].widget(), i + 1, 2, Qt::AlignHCenter);
        grid->addWidget(UDIAwardeQSL[i].widget(), i + 1, 3, Qt::AlignHCenter);
    }
    UDIAwardEnable.bind(&CheckBox::onClick, [this](int i) { UDIAwardEnable_Click(i); });
    UDIAwardLoTW.bind(&CheckBox::onClick, [this](int i) { UDIAwardLoTW_Click(i); });
    UDIAwardeQSL.bind(&CheckBox::onClick, [this](int i) { UDIAwardeQSL_Click(i); });
}

// Existence is tested first, so an index without a box, such as 8, is simply not checked.
bool UserItemAwardsFrame::Checked(const platform::forms::ControlArray<CheckBox>& boxes, int index) {
    return boxes.exists(index) && boxes[index].value() == 1;
}

namespace {

// Gives the text that boxState turns back into a box value when the definitions are loaded.
QString digit(const platform::forms::ControlArray<platform::forms::CheckBox>& boxes, int index) {
    return UserItemAwardsFrame::Checked(boxes, index) ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

void UserItemAwardsFrame::UDIAwardEnable_Click(int index) {
    try {
        // saveSetting reports a failed save itself and returns, so the Generate button is
        // refreshed even then; it follows the box, not the stored value.
        UserDefinedFieldsModule::SaveAwardEnableSetting(index, digit(UDIAwardEnable, index));
        // The selector is loaded (hidden) when it is not yet, so that its
        // Generate button follows the box from now on.
        UserAwardSelector& selector = userAwardSelector();
        selector.ensureLoaded();
        selector.UpdateSelection();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.UDIAwardEnable_Click"));
    }
}

void UserItemAwardsFrame::UDIAwardeQSL_Click(int index) {
    try {
        UserDefinedFieldsModule::SaveAwardeQSLSetting(index, digit(UDIAwardeQSL, index));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.UDIAwardeQSL_Click"));
    }
}

void UserItemAwardsFrame::UDIAwardLoTW_Click(int index) {
    try {
        UserDefinedFieldsModule::SaveAwardLoTWSetting(index, digit(UDIAwardLoTW, index));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.UDIAwardLoTW_Click"));
    }
}
