#include "common/MessageWindows.h"

#include "common/ErrorLog.h"
#include "common/WindowPlacement.h"
#include "platform/core/Error.h"
#include "platform/forms/Anchors.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

using platform::forms::twipsPerPixelX;
using platform::forms::twipsPerPixelY;
using platform::forms::twipsToPixelsX;
using platform::forms::twipsToPixelsY;

// The system's general font in the given size: it stands in for the old
// dialog font the windows were designed with.
QFont dialogFont(double points, bool bold = false) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A title bar with a close box and no minimise or maximise button.
constexpr Qt::WindowFlags kCloseOnlyFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                            Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;

constexpr int kFormControlMenu = 0; // unload mode: the title bar's close box or system menu

// The message window's OK under its text: the button and the room around it.
constexpr double kOKWidth = 1095, kOKHeight = 375, kOKRow = kOKHeight + 2 * 120;

qint32 wholeTwips(double twips) { return static_cast<qint32>(std::nearbyint(twips)); }

} // namespace

// ---------------------------------------------------------------- Message

Message& Message::instance() {
    // Lives for the whole run; windows are not destroyed after the application.
    static Message* window = new Message;
    return *window;
}

Message::Message() : Form(QStringLiteral("Message")), Display(client(), true), OKCmd(client(), QStringLiteral("OK")) {
    QWidget* w = window();
    w->setWindowFlags(kCloseOnlyFlags);
    w->setFont(dialogFont(9.75));
    w->resize(twipsToPixelsX(8535), twipsToPixelsY(735));
    setCaption(QStringLiteral("Message Display"));
    Display.move(0, 0, 8535, 735);
    OKCmd.setToolTipText(QStringLiteral("click to close this window"));
    OKCmd.onClick = [this] { hide(); };
    PlaceControls();
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
    onResize = [this] { Form_Resize(); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

qint32 Message::textWidth(const QString& text) const {
    return wholeTwips(QFontMetricsF(window()->font()).horizontalAdvance(text) * twipsPerPixelX());
}

qint32 Message::textHeight(const QString& text) const {
    const QFontMetricsF metrics(window()->font());
    const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    return wholeTwips(metrics.height() * lines * twipsPerPixelY());
}

void Message::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Message.Form_Load"));
    }
}

void Message::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        // The operator's close only hides the window; shutdown and code unload it.
        if (unloadMode == kFormControlMenu) {
            cancel = 1;
            hide();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Message.Form_QueryUnload"));
    }
}

void Message::Form_Resize() {
    // Widening the window raises this handler again, once.
    if (resizeDepth_ > 1)
        return;
    ++resizeDepth_;
    try {
        if (windowState() == 0) {
            const qint32 needed = textWidth(caption()) + 1200;
            if (window()->frameGeometry().width() < twipsToPixelsX(needed)) {
                setWidth(needed);
            } else {
                PlaceControls();
            }
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Message.Form_Resize"));
    }
    --resizeDepth_;
}

void Message::PlaceControls() {
    const double width = scaleWidth(), height = scaleHeight();
    Display.move(0, 0, width, std::max(0.0, height - kOKRow));
    OKCmd.move(std::max(0.0, (width - kOKWidth) / 2), std::max(0.0, height - kOKRow + 120), kOKWidth, kOKHeight);
}

void Message::Form_Unload(int& /*cancel*/) {
    try {
        Common::SaveWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Message.Form_Unload"));
    }
}

void Message::DisplayMessage(const QString& message, const QString& title, bool alwaysOnTop) {
    int state = 0;
    try {
        Common::DebugLog(QStringLiteral("Message.DisplayMessage: Title: ") + title + QStringLiteral(", Message = ") +
                         message);
        state = 1;
        // Shown as a sentence, as every message box shows its prompt.
        QString text = platform::SentenceStart(message);
        if (!text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');

        // Every line of the display text ends in CR LF, whether the message's
        // lines end in LF or in CR LF; the widest line sets the width.
        state = 2;
        QString display;
        QString line;
        qint16 lines = 0;
        qint32 widest = 0;
        QChar previous;
        for (const QChar c : text) {
            state = 3;
            if (c == QLatin1Char('\n')) {
                state = 4;
                if (lines == 32767)
                    throw platform::Error(6, QStringLiteral("Overflow"));
                ++lines;
                display += previous == QLatin1Char('\r') ? QStringLiteral("\n") : QStringLiteral("\r\n");
                state = 5;
                widest = std::max(widest, textWidth(line));
                line.clear();
            } else if (c == QLatin1Char('\r')) {
                state = 6;
                display += c;
            } else {
                state = 7;
                display += c;
                line += c;
            }
            previous = c;
        }

        // The client area takes the widest line with the room of three
        // letters beside it, besides the box's own frame and margins (the
        // window system's border comes on top), and a line per line of the
        // message with four more, besides the row of OK.
        state = 8;
        const qint32 aaa = textWidth(QStringLiteral("AAA"));
        state = 9;
        const double chrome = (2 * Display.widget()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8 + 2) *
                              twipsPerPixelX();
        const double newWidth = std::max<double>(aaa + textWidth(title), widest + aaa + chrome);
        state = 10;
        if (lines > 32767 - 4)
            throw platform::Error(6, QStringLiteral("Overflow"));
        setClientSize(newWidth, double(lines + 4) * textHeight(QStringLiteral("M")) + kOKRow);
        PlaceControls();

        state = 11;
        setCaption(title);
        Display.setText(display);
        if (alwaysOnTop)
            Common::MakeTopMostZOrder(*this);
        show();
        setWindowState(0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Message.DisplayMessage State = ") + QString::number(state) +
                                   QStringLiteral(", len(theMessage) = ") + QString::number(message.size()) +
                                   QStringLiteral(", Message = ") + message);
    }
}

void Message::DisplayMessageBox(const QString& message, int /*style*/, const QString& title, bool alwaysOnTop) {
    try {
        DisplayMessage(message, title, alwaysOnTop);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Message.DisplayMessageBox"));
    }
}

namespace MessageModule {

void DisplayMessageBox(const QString& message, int /*style*/, const QString& title, bool alwaysOnTop) {
    try {
        Message::instance().DisplayMessage(message, title, alwaysOnTop);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("MessageModule.DisplayMessageBox"));
    }
}

} // namespace MessageModule

// ---------------------------------------------------------------- TopMsgBox

TopMsgBox& TopMsgBox::instance() {
    static TopMsgBox* window = new TopMsgBox;
    return *window;
}

TopMsgBox::TopMsgBox()
    : Form(QStringLiteral("TopMsgBox")), Message(client(), true), YesCmd(client(), QStringLiteral("Yes")),
      NoCmd(client(), QStringLiteral("No")) {
    QWidget* w = window();
    w->setWindowFlags(kCloseOnlyFlags);
    w->setFont(dialogFont(8.25));
    // A fixed border: the operator cannot change the window's size.
    w->setFixedSize(twipsToPixelsX(6435), twipsToPixelsY(2085));
    setCaption(QStringLiteral("Caption"));
    Message.setFontName(dialogFont(8.25).family());
    Message.setFontSize(8.25);
    Message.setFontBold(true);
    Message.onKeyPress = [](int& keyAscii) { keyAscii = 0; };
    using platform::forms::fixedBox;
    // The question above, Yes and No in the bottom right corner.
    platform::forms::ApplyAnchors({fixedBox(Message, 0, 0, 6375, 1335), fixedBox(YesCmd, 3720, 1560, 1215, 375),
                                   fixedBox(NoCmd, 5160, 1560, 1215, 375)},
                                  0, 0);
    YesCmd.onClick = [this] { YesCmd_Click(); };
    NoCmd.onClick = [this] { NoCmd_Click(); };
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

void TopMsgBox::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
        hide();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("TopMsgBox.Form_Load"));
    }
}

void TopMsgBox::Form_QueryUnload(int& cancel, int unloadMode) {
    // Closing the question from its title bar answers No; the waiting
    // GetResponse then saves the placement and hides the window.
    if (unloadMode != kFormControlMenu)
        return;
    cancel = 1;
    if (answer_ == -1)
        answer_ = 7;
    else
        hide();
}

void TopMsgBox::Form_Unload(int& /*cancel*/) {
    try {
        if (answer_ == -1)
            answer_ = 7; // a question still waiting when the program ends is answered No
        Common::SaveWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("TopMsgBox.Form_Unload"));
    }
}

void TopMsgBox::YesCmd_Click() { answer_ = 6; }

void TopMsgBox::NoCmd_Click() { answer_ = 7; }

qint16 TopMsgBox::GetResponse(const QString& message, const QString& title) {
    try {
        setCaption(title);
        Message.setText(QStringLiteral("\r\n") + platform::SentenceStart(message));
        answer_ = -1;
        show();
        Common::MakeTopMostZOrder(*this);
        for (;;) {
            platform::forms::sleepMs(100);
            if (answer_ == 6 || answer_ == 7) {
                if (isLoaded()) {
                    Common::SaveWindowPosition(*this);
                    hide();
                }
                return answer_;
            }
            platform::forms::doEvents();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("TopMsgBox.GetResponse"));
        return 0;
    }
}
