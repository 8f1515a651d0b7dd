#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QString>

class QSLSetup;

// The QSL configuration window's page "ADIF & TDF": how the QSL queue's ADIF
// and tab-delimited files are written (frequency decimals, QSL routes that
// are no callsign). Made and owned by the window (QSLSetup::adifPage()).
class QSLADIFPage {
public:
    using TextBox = platform::forms::TextBox;
    using Label = platform::forms::Label;
    using CheckBox = platform::forms::CheckBox;

    // The controls are made in the window's client area; the window's layout
    // moves them onto their page.
    QSLADIFPage(QSLSetup& window, QWidget* client);
    QSLADIFPage(const QSLADIFPage&) = delete;
    QSLADIFPage& operator=(const QSLADIFPage&) = delete;

private:
    [[maybe_unused]] QSLSetup& window_;
    QWidget* const client_;
    QWidget* client() const { return client_; }

public:
    // Kept in section "QSL" as "QSLFileFreqPrecision", digits only.
    Label QSLFilesFreqDecimalsLabel{client(), QStringLiteral("Frequency precision")};
    TextBox QSLFilesFreqDecimals{client()};
    CheckBox LimitQSLViaToCallsignsCheck{
        client(), QStringLiteral("Don't save non-callsign 'QSL Via' items to ADIF or tab-delimited files")};

    // The window's construction steps.
    void wireADIFPage();
    void layoutADIFPage(QWidget* page);
    // The stored decimals put into their box without being stored again.
    void loadADIFOptions();
};
