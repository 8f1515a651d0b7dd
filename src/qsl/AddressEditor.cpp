#include "qsl/AddressEditor.h"

#include "common/ErrorLog.h"
#include "common/WindowPlacement.h"
#include "platform/forms/DefaultInstance.h"

AddressEditor::AddressEditor() : Form(QStringLiteral("AddressEditor")) {
    setCaption(QStringLiteral("QSL Editor"));
    Address.move(120, 120, 4560, 2400);
    onLoad = [this] { Form_Load(); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

void AddressEditor::Form_Load() { Common::RestoreWindowPosition(*this); }

void AddressEditor::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    Common::SaveWindowPosition(*this);
}

QString AddressEditor::ProcessAddress(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char(';'), QLatin1Char('\n'));
    while (out.contains(QStringLiteral("\n\n")))
        out.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    return out;
}

AddressEditor& addressEditor() { return platform::forms::defaultInstance<AddressEditor>(); }
