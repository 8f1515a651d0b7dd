#pragma once

#include "awards/credits/DXCCCreditUI.h"
#include "logdb/links/ShellLink.h"

#include <QWidget>

namespace DXCCCreditTexts {
// The title of the window's messages, and the key states of its variants.
inline const QString kTitle = QStringLiteral("Varnoke DXCC Credits");
inline constexpr int kCtrl = 2, kAlt = 4;
inline constexpr long kBlack = 0;
} // namespace DXCCCreditTexts

// Holds the program's command lock and the hourglass on both windows while
// one of the DXCC Credits window's commands works, and gives them back on
// every way out; the window's busy test reads the flag it sets.
class DXCCCreditCommand {
public:
    explicit DXCCCreditCommand(DXCCCreditUI& ui) : ui_(ui), lock_(true) {
        ui_.busy_ = true;
        ui_.window()->setCursor(Qt::WaitCursor);
    }
    ~DXCCCreditCommand() {
        ui_.window()->unsetCursor();
        ui_.busy_ = false;
    }
    DXCCCreditCommand(const DXCCCreditCommand&) = delete;
    DXCCCreditCommand& operator=(const DXCCCreditCommand&) = delete;

private:
    DXCCCreditUI& ui_;
    CommandInProgressScope lock_;
};
