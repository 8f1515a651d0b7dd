/*
 * Lays out a progress window with a countdown above a growing text of steps. The window runs no
 * timer and no step itself: its user sets CountdownTime, calls showCountdown and adds lines
 * through appendLine. Unloading it saves its position.
 */
#include "config/setup/NewUserMode1Progress.h"

#include "common/ErrorLog.h"
#include "common/WindowPlacement.h"
#include "platform/forms/DefaultInstance.h"

#include <QGridLayout>

NewUserMode1Progress::NewUserMode1Progress() : Form(QStringLiteral("NewUserMode1Progress")) {
    setCaption(QStringLiteral("Updating Log"));
    CountdownTime.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CountdownTime.setToolTipText(QStringLiteral("time remaining for applications to terminate (seconds)"));
    ScriptProgressDisplay.setToolTipText(QStringLiteral("script progress display"));
    auto* grid = new QGridLayout(client());
    grid->addWidget(CountdownLabel.widget(), 0, 0);
    grid->addWidget(CountdownTime.widget(), 0, 1);
    // The empty third column takes the spare width, which keeps the label and its number together
    // at the left; the text box below spans all three.
    grid->setColumnStretch(2, 1);
    grid->addWidget(ScriptProgressDisplay.widget(), 1, 0, 1, 3);
    grid->setRowStretch(1, 1);
    setClientSize(9765, 4740);
    setFixedDialogBorder();
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

void NewUserMode1Progress::appendLine(const QString& line) {
    const QString text = ScriptProgressDisplay.text();
    // The separator goes between lines, so "a" then "b" gives "a\r\nb" with no blank line at
    // either end.
    ScriptProgressDisplay.setText(text.isEmpty() ? line : text + QStringLiteral("\r\n") + line);
}

void NewUserMode1Progress::showCountdown(bool shown) {
    CountdownLabel.setVisible(shown);
    CountdownTime.setVisible(shown);
}

void NewUserMode1Progress::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    try {
        Common::SaveWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("NewUserMode1Progress.Form_Unload"));
    }
}

NewUserMode1Progress& newUserMode1Progress() { return platform::forms::defaultInstance<NewUserMode1Progress>(); }
