// The QSL configuration window's card layout and texts: the tool tips of the
// card's dimensions (which follow the card unit), of the corner texts and of
// the return addresses, and the corner texts' clear buttons. The values are
// stored by their groups' saves (QSLPrintPages.cpp) as they change.
#include "config/qslsetup/print/QSLPrintPages.h"

#include "common/ErrorLog.h"
#include "config/qslsetup/QSLPrintSettings.h"

namespace {

// Position i belongs to line i of both return addresses, the envelope's and the address label's,
// so the order must follow the lines.
const char* const kReturnAddressTips[] = {"First line of return address", "Second line of return address",
                                          "Third line of return address", "Fourth line of return address",
                                          "Fifth line of return address"};

} // namespace

// Zero means inches and any other value millimeters. The click handlers of the card unit buttons
// pass their index here, so button 0 must stay "Inches". The second row offset keeps its fixed
// tip, which names no unit.
void QSLPrintPages::QSLCardUnitsTips(int units) {
    const QString unit = units == 0 ? QStringLiteral(", in inches") : QStringLiteral(", in millimeters");
    QSLCardWidth.setToolTipText(QStringLiteral("Width of each QSL card") + unit);
    QSLCardHeight.setToolTipText(QStringLiteral("Height of each QSL card") + unit);
    QSLCardSideBorders.setToolTipText(QStringLiteral("Width of each QSL card's left and right side borders") + unit);
    QSLCardTopBorder.setToolTipText(QStringLiteral("Width of each QSL card's top border") + unit);
}

// Called at the end of wirePrintSettings, once the control arrays are filled. It has to run before
// the settings are loaded, because it resets the dimension tips to inches; a later unit click then
// replaces them.
void QSLPrintPages::wireCardLayout() {
    QSLCardSecondRowOffset.setToolTipText(QStringLiteral("offset for second row of cards"));
    QSLCardUnits[0].setToolTipText(QStringLiteral("specify QSLcard dimensions in inches"));
    QSLCardUnits[1].setToolTipText(QStringLiteral("specify QSLcard dimensions in millimeters"));
    PrintCutlinesCheck.setToolTipText(QStringLiteral("check to print guides to aid in separating the cards"));
    QSLCardIncludeBuroCheck.setToolTipText(
        QStringLiteral("When checked, [buro] will be appended to the Confirmation  line if the QSO is marked for "
                       "delivery via the QSL bureau"));
    QSLCardIncludeViaCheck.setToolTipText(
        QStringLiteral("When checked, the contents of the QSO's Via item will be appended to the Confirmation  line "
                       "if its a valid callsign"));
    // The upper corners are arrays of lines that share one tip, while each lower corner is a
    // single box.
    for (int i : QSLInfoUpperLeft.indexes())
        QSLInfoUpperLeft[i].setToolTipText(QStringLiteral("text to appear in the upper left corner of each QSL card"));
    for (int i : QSLInfoUpperRight.indexes())
        QSLInfoUpperRight[i].setToolTipText(QStringLiteral("text to appear in the upper right corner of each QSL card"));
    QSLInfoLowerLeft.setToolTipText(QStringLiteral("text to appear in the lower left corner of each QSL card"));
    QSLInfoLowerRight.setToolTipText(QStringLiteral("text to appear in the lower right corner of each QSL card"));
    ClearUpperLeftCmd.setToolTipText(QStringLiteral("Clear the Upper Left text"));
    ClearUpperRightCmd.setToolTipText(QStringLiteral("Clear the Upper Right text"));
    ClearLowerLeftCmd.setToolTipText(QStringLiteral("clear the Lower Left text"));
    ClearLowerRightCmd.setToolTipText(QStringLiteral("clear the Lower Right text"));
    // Five lines, matching both the tips table and the two arrays filled by buildPrintSettings.
    for (int i = 0; i < 5; ++i) {
        ReturnAddress[i].setToolTipText(QString::fromLatin1(kReturnAddressTips[i]));
        LabelReturnAddress[i].setToolTipText(QString::fromLatin1(kReturnAddressTips[i]));
    }
    ClearUpperLeftCmd.onClick = [this] { ClearUpperLeftCmd_Click(); };
    ClearUpperRightCmd.onClick = [this] { ClearUpperRightCmd_Click(); };
    ClearLowerLeftCmd.onClick = [this] { ClearLowerLeftCmd_Click(); };
    ClearLowerRightCmd.onClick = [this] { ClearLowerRightCmd_Click(); };
    // "Inches" is chosen until the stored unit is loaded.
    QSLCardUnitsTips(0);
}

namespace {

// Empties the lines in order, each stored by its group's save; a failure
// leaves the later lines as they were.
void clearLines(QSLPrintPages& w, std::initializer_list<platform::forms::TextBox*> lines, QSLPrintSettings::Group group,
                const QString& trace, void (QSLPrintPages::*save)(int)) {
    // savePrintGroup catches and reports its own write errors, so a failed write does not end this
    // loop and the next line is still emptied. The catch below is for exceptions that come out of
    // a step itself, such as setting the text.
    try {
        for (platform::forms::TextBox* line : lines) {
            // The change raised here already saves the group through the box's handler. The
            // explicit save that follows also covers a line that was empty before and so may raise
            // no change. Each save writes the whole group, not just this line.
            line->setText(QString());
            (w.*save)(static_cast<int>(group));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

} // namespace

// The four lines are listed by hand and must match the number that buildPrintSettings adds. The
// save is handed over as a member pointer because C++ checks access where a member is named, so
// the free helper can call it without naming it.
void QSLPrintPages::ClearUpperLeftCmd_Click() {
    clearLines(*this, {&QSLInfoUpperLeft[0], &QSLInfoUpperLeft[1], &QSLInfoUpperLeft[2], &QSLInfoUpperLeft[3]},
               QSLPrintSettings::Group::UpperLeftInfo, QStringLiteral("QSLSetup.ClearUpperLeftCmd_Click"),
               &QSLPrintPages::savePrintGroup);
}

// Works like the upper left button, but on its own four lines and group, so the other corners'
// keys are not rewritten.
void QSLPrintPages::ClearUpperRightCmd_Click() {
    clearLines(*this, {&QSLInfoUpperRight[0], &QSLInfoUpperRight[1], &QSLInfoUpperRight[2], &QSLInfoUpperRight[3]},
               QSLPrintSettings::Group::UpperRightInfo, QStringLiteral("QSLSetup.ClearUpperRightCmd_Click"),
               &QSLPrintPages::savePrintGroup);
}

// One box, so the list has a single element and the group is saved once explicitly.
void QSLPrintPages::ClearLowerLeftCmd_Click() {
    clearLines(*this, {&QSLInfoLowerLeft}, QSLPrintSettings::Group::LowerLeftInfo,
               QStringLiteral("QSLSetup.ClearLowerLeftCmd_Click"), &QSLPrintPages::savePrintGroup);
}

// The group must belong to the box in the list: with another group the explicit save would write a
// different corner's text.
void QSLPrintPages::ClearLowerRightCmd_Click() {
    clearLines(*this, {&QSLInfoLowerRight}, QSLPrintSettings::Group::LowerRightInfo,
               QStringLiteral("QSLSetup.ClearLowerRightCmd_Click"), &QSLPrintPages::savePrintGroup);
}
