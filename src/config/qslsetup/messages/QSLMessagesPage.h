#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QString>

class QSLSetup;

// The QSL configuration window's page "QSL Msgs": the eight QSL message
// candidates (the texts of "QSLMsg" and "QSLMsgCandidate1"-"7" in section
// "Configuration") under their number labels "1"-"8". Made and owned by the
// window (QSLSetup::messagesPage()).
class QSLMessagesPage {
public:
    using TextBox = platform::forms::TextBox;
    using Label = platform::forms::Label;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    // The controls are made in the window's client area; the window's layout
    // moves them onto their page.
    QSLMessagesPage(QSLSetup& window, QWidget* client);
    QSLMessagesPage(const QSLMessagesPage&) = delete;
    QSLMessagesPage& operator=(const QSLMessagesPage&) = delete;

private:
    [[maybe_unused]] QSLSetup& window_;
    QWidget* const client_;
    QWidget* client() const { return client_; }

public:
    ControlArray<TextBox> QSLMsgCandidate;
    ControlArray<Label> QSLMsgCandidateLabel;
    // Set while the window puts the stored candidates into their boxes: the
    // change it raises clears it and does nothing else.
    bool IgnoreQSLMsgCandidateChange = false;
    // A candidate that fits QSO item QSLMsg is stored and becomes entry
    // index + 1 of the four QSL message selectors (the configuration
    // window's, selected there, the Capture window's, the QSL editor's and
    // the main window's, whose QSO keeps its message), and goes to Tirrolet.
    void QSLMsgCandidate_Change(int index);
    // The item editor on the candidate ("QSL Msg " and its number).
    void QSLMsgCandidate_DblClick(int index);
    void LoadQSLMsgCandidates();

    // The window's construction steps.
    void buildQSLMessages();
    void layoutQSLMessages(QWidget* page);
};
