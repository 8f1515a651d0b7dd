#include "interop/ServerLog.h"

#include "common/ErrorLog.h"
#include "common/Utc.h"
#include "common/WindowPlacement.h"
#include "platform/core/OleDate.h"
#include "platform/forms/Anchors.h"
#include "platform/forms/DefaultInstance.h"

#include <QFontDatabase>
#include <QWidget>

namespace {

constexpr int kServerLogCloseBox = 0; // the operator's close box or system menu
constexpr double kMinWidth = 3000;
constexpr double kMinHeight = 2000;

// "DD@HH:NN:SS" of a UTC date-time.
QString stamp(double when) {
    const platform::ole::DateParts p = platform::ole::toParts(when);
    return QStringLiteral("%1@%2:%3:%4")
        .arg(p.day, 2, 10, QLatin1Char('0'))
        .arg(p.hour, 2, 10, QLatin1Char('0'))
        .arg(p.minute, 2, 10, QLatin1Char('0'))
        .arg(p.second, 2, 10, QLatin1Char('0'));
}

} // namespace

ServerLog::ServerLog() : Form(QStringLiteral("ServerLog")) {
    // Sizable, with a minimise button and no maximise button.
    window()->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                             Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint);
    setCaption(QStringLiteral("Varnoke Server Log"));
    MessageDisplay.move(0, 0, 4575, 3015);
    MessageDisplay.setToolTipText(QStringLiteral("Server Log"));
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
    onResize = [this] { Form_Resize(); };
    setClientSize(4560, 3030);
    ensureLoaded(); // loaded as it is made, as its users expect
}

void ServerLog::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ServerLog.Form_Load"));
    }
    // A window loaded again starts empty, as its count does.
    MessageDisplay.setText(QString());
    entryCount_ = 0;
    resizing_ = false;
}

void ServerLog::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        // The operator's close only hides the window, keeping its lines.
        if (unloadMode == kServerLogCloseBox) {
            cancel = 1;
            hide();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ServerLog.Form_QueryUnload"));
    }
}

void ServerLog::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    try {
        Common::SaveWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ServerLog.Form_Unload"));
    }
}

void ServerLog::Form_Resize() {
    if (windowState() != 0 || resizing_)
        return;
    resizing_ = true;
    try {
        if (width() < kMinWidth)
            setWidth(kMinWidth);
        if (height() < kMinHeight)
            setHeight(kMinHeight);
        // The box fills the window inside its frame, whatever frame the
        // window system draws (kept (a): the frame and title bar are the X11
        // window manager's, of sizes that the main window's title-bar
        // reference button does not measure, so the box is fitted to the
        // client area rather than to the outer size less a title bar).
        platform::forms::ApplyAnchors({platform::forms::filling(MessageDisplay)}, scaleWidth(), scaleHeight());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ServerLog.Form_Resize"));
    }
    resizing_ = false;
}

void ServerLog::AppendEntry(const QString& text) {
    try {
        ensureLoaded();
        try {
            static const bool courier = QFontDatabase::hasFamily(QStringLiteral("Courier"));
            MessageDisplay.setFontName(courier ? QStringLiteral("Courier") : QStringLiteral("Arial"));
            MessageDisplay.setFontSize(10);
        } catch (const std::exception&) {
        }
        double now = 0;
        try {
            now = UTC::CurrentTime();
        } catch (const std::exception&) {
        }
        QString log = MessageDisplay.text();
        if (entryCount_ >= kMaxEntries) {
            // The oldest line goes, with its line break; a box without one
            // (the operator cleared it) loses nothing.
            const qsizetype lf = log.indexOf(QLatin1Char('\n'));
            if (lf >= 0)
                log = log.mid(lf + 1);
        } else {
            ++entryCount_;
        }
        log += stamp(now) + QLatin1Char(' ') + text + QStringLiteral("\r\n");
        MessageDisplay.setText(log);
        MessageDisplay.setSelStart(static_cast<int>(log.size()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ServerLog.AppendEntry"));
    }
}

void ServerLog::MakeVisible() {
    try {
        ensureLoaded();
        setWindowState(0);
        show();
        window()->raise();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ServerLog.MakeVisible"));
    }
}

QStringList ServerLog::Entries() const {
    // The box keeps its line breaks as line feeds.
    QStringList lines = MessageDisplay.text().split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

ServerLog& serverLog() { return platform::forms::defaultInstance<ServerLog>(); }

void ResetServerLog() {
    if (!platform::forms::hasDefaultInstance<ServerLog>())
        return;
    ServerLog& log = serverLog();
    log.unload(2);
    log.MessageDisplay.setText(QString());
}
