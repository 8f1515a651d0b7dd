#pragma once

#include "config/qslsetup/ColorBox.h"
#include "config/options/OptionTable.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

#include <QString>
#include <memory>
#include <vector>

class QSLSetup;

// The QSL configuration window's page "Printer": the printers of QSL cards,
// of QSL and address labels and of envelopes. Made and owned by the window
// (qslPrinterPage()).
class QSLPrinterPage {
public:
    using TextBox = platform::forms::TextBox;
    using Label = platform::forms::Label;
    using CheckBox = platform::forms::CheckBox;
    using ComboBox = platform::forms::ComboBox;
    using CommandButton = platform::forms::CommandButton;
    using Frame = platform::forms::Frame;
    using OptionButton = platform::forms::OptionButton;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    // The controls are made in the window's client area; the window's layout
    // moves them onto their pages.
    QSLPrinterPage(QSLSetup& window, QWidget* client);
    QSLPrinterPage(const QSLPrinterPage&) = delete;
    QSLPrinterPage& operator=(const QSLPrinterPage&) = delete;
    ~QSLPrinterPage();

private:
    QSLSetup& window_;
    QWidget* const client_;
    QWidget* client() const { return client_; }

public:
    // The page "Printer" (QSLPrinterPage.cpp): the printers of QSL cards,
    // of QSL and address labels, and of envelopes, each with its paper size,
    // bin and print quality; every choice is kept in section "Printer" as it
    // is made. Selector entry 0 is "no printer", entry k the catalog's printer
    // k - 1 ("PDF file" first).
    Frame CardPrinterFrame{client(), QStringLiteral("QSL cards and Reply cards")};
    ComboBox PrinterName{CardPrinterFrame.widget(), ComboBox::DropDownList, false};
    ComboBox PaperSizeCombo{CardPrinterFrame.widget(), ComboBox::DropDownList, true};
    ComboBox PaperSourceCombo{CardPrinterFrame.widget(), ComboBox::DropDownList, false};
    Label SourceCode{CardPrinterFrame.widget()};
    Frame PrintQualityFrame{CardPrinterFrame.widget(), QStringLiteral("Print Quality")};
    ControlArray<OptionButton> PrintQualityButton;
    Frame LabelPrinterFrame{client(), QStringLiteral("QSL labels and address labels")};
    ComboBox LabelPrinterName{LabelPrinterFrame.widget(), ComboBox::DropDownList, false};
    ComboBox LabelSizeCombo{LabelPrinterFrame.widget(), ComboBox::DropDownList, true};
    ComboBox LabelSourceCombo{LabelPrinterFrame.widget(), ComboBox::DropDownList, false};
    Label LabelSourceCode{LabelPrinterFrame.widget()};
    Frame LabelPrintQualityFrame{LabelPrinterFrame.widget(), QStringLiteral("Print Quality")};
    ControlArray<OptionButton> LabelPrintQualityButton;
    Frame SingleLabelOrientationFrame{LabelPrinterFrame.widget(), QStringLiteral("Single Label Orientation")};
    // 0 "Landscape", 1 "Portrait".
    ControlArray<OptionButton> SingleLabelPrinterOrientationButton;
    Frame EnvelopePrinterFrame{client(), QStringLiteral("Envelopes")};
    ComboBox EnvelopePrinterName{EnvelopePrinterFrame.widget(), ComboBox::DropDownList, false};
    ComboBox EnvelopeSizeCombo{EnvelopePrinterFrame.widget(), ComboBox::DropDownList, true};
    ComboBox EnvelopeSourceCombo{EnvelopePrinterFrame.widget(), ComboBox::DropDownList, false};
    Label EnvelopeSourceCode{EnvelopePrinterFrame.widget()};
    Frame EnvelopePrintQualityFrame{EnvelopePrinterFrame.widget(), QStringLiteral("Print Quality")};
    ControlArray<OptionButton> EnvelopePrintQualityButton;
    // Kept in section "Configuration" as OverridePrinterMargins.
    CheckBox OverridePrinterMarginsCheck{client(), QStringLiteral("Ignore printer-imposed margins")};

    // Each kind's selector filled and its saved printer, quality, size and bin
    // restored (the window's load).
    // Each kind's selected printer and paper size written (the unload).
    void SavePrinterChoices();
    void InitializePrinter();
    void InitializeLabelPrinter();
    void InitializeEnvelopePrinter();
    // The kind's sizes for the printer chosen, the saved size and the bins;
    // only whether printerName is empty counts.
    void InitializePrinterPaper(const QString& printerName);
    void InitializeLabelPrinterPaper(const QString& printerName);
    void InitializeEnvelopePrinterPaper(const QString& printerName);
    // The kind's bins from its printer, and the saved bin chosen.
    void UpdatePaperSources();
    void UpdateLabelPaperSources();
    void UpdateEnvelopePaperSources();
    // The kind's size table from its printer, and a size selector from it.
    void InitializePaperSizeArray();
    void InitializeLabelPaperSizeArray();
    void InitializeEnvelopePaperSizeArray();
    void InitializeSizeSelector(ComboBox& list);
    void InitializeLabelSizeSelector(ComboBox& list);
    void InitializeEnvelopeSizeSelector(ComboBox& list);
    // The 42 standard sizes, asking no printer.
    void InitializeSizeSelectorGeneric(ComboBox& list);
    void PrinterName_Click();
    void LabelPrinterName_Click();
    void EnvelopePrinterName_Click();
    void PaperSourceCombo_Click();
    void LabelSourceCombo_Click();
    void EnvelopeSourceCombo_Click();
    void PrintQualityButton_Click(int index);
    void LabelPrintQualityButton_Click(int index);
    void EnvelopePrintQualityButton_Click(int index);
    void SingleLabelPrinterOrientationButton_Click(int index);


    // The window's construction steps, in the order the window takes them.
    void buildPrinters();
    void layoutPrinterPage(QWidget* page);
    void wirePrinters();

private:
    // The page "Printer" (QSLPrinterPage.cpp).
    struct PrinterPage;
    std::shared_ptr<PrinterPage> printerPage_;
    void initializePrinterKind(int kind);
    void initializePrinterPaperKind(int kind, const QString& printerName);
    void updatePaperSourcesKind(int kind);
    void initializePaperSizeArrayKind(int kind);
    void initializeSizeSelectorKind(int kind, ComboBox& list);
    void printerNameClick(int kind);
    void paperSourceClick(int kind);
    void printQualityClick(int kind, int index);
};
