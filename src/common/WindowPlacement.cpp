#include "common/WindowPlacement.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "common/WindowPlacementInternal.h"
#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Form.h"
#include "common/TextHelpers.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Common {

namespace {

using platform::forms::Form;

const QString kApp = QStringLiteral("Varnoke");
const QString kWindows = QStringLiteral("Windows");
constexpr qint16 kCascadeStep = 360;

bool dualMonitor = false;
qint16 cascadeX = 0;
qint16 cascadeY = 0;
QString defaultFontName;
std::function<QList<QRect>()> monitorHook;

// One recorded control: its widget (gone when the control was deleted since)
// and the tooltip it had when recorded.
struct RecordedControl {
    QPointer<QWidget> widget;
    QString toolTip;
};
// Indexed by window number (load order at the recording), then control number.
std::vector<std::vector<RecordedControl>> tooltipTable;

// Whole twips or pixels: the nearest whole number, halves to the even one.
qint64 whole(double v) { return static_cast<qint64>(std::nearbyint(v)); }
QString wholeText(double v) { return QString::number(whole(v)); }

double primaryWidthTwips() {
    const QList<QRect> monitors = MonitorRects();
    return monitors.isEmpty() ? 0.0 : monitors.first().width() * platform::forms::twipsPerPixelX();
}

double primaryHeightTwips() {
    const QList<QRect> monitors = MonitorRects();
    return monitors.isEmpty() ? 0.0 : monitors.first().height() * platform::forms::twipsPerPixelY();
}

qint32 reasonablePosition(qint32 position, double screenSize) {
    if (dualMonitor || (position >= 0 && double(position) <= 0.95 * screenSize))
        return position;
    return 0;
}

qint32 reasonableSize(qint32 size, double screenSize) {
    if (size < 0 || (double(size) > 1.1 * screenSize && !dualMonitor))
        return static_cast<qint32>(whole(screenSize / 2));
    return size;
}

// A window whose size the operator can change; a fixed-border window has a
// fixed size (its minimum and maximum sizes are equal).
bool isSizable(const Form& window) {
    const QWidget* w = window.window();
    return w->minimumSize() != w->maximumSize();
}

// Whether the pixel rectangle from (left, top) to (right, bottom), right and
// bottom exclusive, meets any monitor.
bool onSomeMonitor(qint64 left, qint64 top, qint64 right, qint64 bottom) {
    if (right <= left || bottom <= top)
        return false;
    for (const QRect& monitor : MonitorRects()) {
        const qint64 l = std::max<qint64>(left, monitor.left());
        const qint64 r = std::min<qint64>(right, qint64(monitor.left()) + monitor.width());
        const qint64 t = std::max<qint64>(top, monitor.top());
        const qint64 b = std::min<qint64>(bottom, qint64(monitor.top()) + monitor.height());
        if (l < r && t < b)
            return true;
    }
    return false;
}

// The frame the window system gives a window, kept from run to run under
// "WindowFrame" ("left,top,right,bottom" in pixels): the X window system
// tells a window's frame only once its window manager has framed it, so the
// first windows of a run are placed and laid out with the frame of the run
// before (the Capture window's rows fit its height only with its frame).
const QString kFrameKey = QStringLiteral("WindowFrame");
bool frameGuessRead = false;
QString frameKept; // the text stored, as read or last written

QString frameText(const QMargins& m) {
    return QStringLiteral("%1,%2,%3,%4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
}

void takeKeptFrame() {
    if (frameGuessRead)
        return;
    frameGuessRead = true;
    frameKept = GetStringSetting(kApp, kWindows, kFrameKey, QString());
    const QStringList parts = frameKept.split(QLatin1Char(','));
    if (parts.size() != 4)
        return;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || v[i] < 0 || v[i] > 200)
            return; // not a frame: the windows wait for the window system's
    }
    Form::setFrameGuess(QMargins(v[0], v[1], v[2], v[3]));
}

void keepFrame() {
    const QMargins seen = Form::lastFrameSeen();
    if (seen.isNull() || frameText(seen) == frameKept)
        return;
    frameKept = frameText(seen);
    SaveSetting(kApp, kWindows, kFrameKey, frameKept);
}

qint16 nextCascade(qint16 offset) {
    if (offset > 32767 - kCascadeStep)
        throw platform::Error(6, QStringLiteral("Overflow"));
    return static_cast<qint16>(offset + kCascadeStep);
}


} // namespace

namespace windows {

void ResetForRun(bool dual) {
    dualMonitor = dual;
    cascadeX = 0;
    cascadeY = 0;
    defaultFontName.clear();
    frameGuessRead = false;
    frameKept.clear();
}

} // namespace windows

QList<QRect> MonitorRects() {
    if (monitorHook)
        return monitorHook();
    return platform::forms::screenRects(false);
}

void SetMonitorListHook(std::function<QList<QRect>()> hook) {
    monitorHook = hook;
    platform::forms::setAvailableScreenAreasHook(std::move(hook));
}

qint32 ReasonableLeft(qint32 left) {
    try {
        return reasonablePosition(left, primaryWidthTwips());
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.ReasonableLeft"));
        return 0;
    }
}

qint32 ReasonableTop(qint32 top) {
    try {
        return reasonablePosition(top, primaryHeightTwips());
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.ReasonableTop"));
        return 0;
    }
}

qint32 ReasonableWidth(qint32 width) {
    try {
        return reasonableSize(width, primaryWidthTwips());
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.ReasonableWidth"));
        return 0;
    }
}

qint32 ReasonableHeight(qint32 height) {
    try {
        return reasonableSize(height, primaryHeightTwips());
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.ReasonableHeight"));
        return 0;
    }
}

void RestoreWindowPosition(Form& window) {
    try {
        const QString name = window.name();
        DebugLog(QStringLiteral("Common.RestoreWindowPosition Form = ") + name);
        takeKeptFrame();
        window.setWindowState(0);
        const qint32 left = GetLongSetting(kApp, kWindows, name + QStringLiteral("Left"), wholeText(window.left()));
        const qint32 top = GetLongSetting(kApp, kWindows, name + QStringLiteral("Top"), wholeText(window.top()));
        const qint32 width = GetLongSetting(kApp, kWindows, name + QStringLiteral("Width"), wholeText(window.width()));
        const qint32 height =
            GetLongSetting(kApp, kWindows, name + QStringLiteral("Height"), wholeText(window.height()));

        if (dualMonitor) {
            const double dpiX = 1440.0 / platform::forms::twipsPerPixelX();
            const double dpiY = 1440.0 / platform::forms::twipsPerPixelY();
            const qint64 l = whole(left / 1440.0 * dpiX);
            const qint64 t = whole(top / 1440.0 * dpiY);
            const qint64 r = whole((double(left) + width) / 1440.0 * dpiX);
            const qint64 b = whole((double(top) + height) / 1440.0 * dpiY);
            if (onSomeMonitor(l, t, r, b)) {
                window.setLeft(left);
                window.setTop(top);
            } else {
                cascadeX = nextCascade(cascadeX);
                window.setLeft(cascadeX);
                cascadeY = nextCascade(cascadeY);
                window.setTop(cascadeY);
            }
        } else {
            window.setLeft(ReasonableLeft(left));
            window.setTop(ReasonableTop(top));
        }
        if (isSizable(window)) {
            window.setWidth(ReasonableWidth(width));
            window.setHeight(ReasonableHeight(height));
        }
        // The rules above keep a corner on the screen; the window is also
        // moved back so that it lies inside the screen's free area with its
        // title bar showing.
        window.keepOnScreen();
        window.setWindowState(GetIntegerSetting(kApp, kWindows, name + QStringLiteral("Windowstate"),
                                                QString::number(window.windowState())));

        DebugLog(QStringLiteral("Common.RestoreWindowPosition: ") + name + QStringLiteral(", DualMonitor = ") +
                 Common::TrueFalseText(dualMonitor));
        DebugLog(QStringLiteral("   from registry = (%1, %2, %3, %4)").arg(left).arg(top).arg(width).arg(height));
        DebugLog(QStringLiteral("   restored to   = (%1, %2, %3, %4)")
                     .arg(wholeText(window.left()), wholeText(window.top()), wholeText(window.width()),
                          wholeText(window.height())));
        DebugLog(QStringLiteral("   WindowState   = ") + QString::number(window.windowState()));
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.RestoreWindowPosition"));
    }
}

void SaveWindowPosition(Form& window) {
    try {
        const QString name = window.name();
        DebugLog(QStringLiteral("Common.SaveWindowPosition Form = ") + name);
        DebugLog(QStringLiteral("   WindowState   = ") + QString::number(window.windowState()));
        const int state = window.windowState();
        SaveSetting(kApp, kWindows, name + QStringLiteral("WindowState"), QString::number(state));
        if (state != 0) {
            // The keys hold the normal placement, which the window system
            // gives back once the window is normal again.
            window.setWindowState(0);
            platform::forms::doEvents();
            for (int i = 0; i < 10 && !window.visible(); ++i) {
                platform::forms::sleepMs(1);
                platform::forms::doEvents();
            }
        }
        const QString left = wholeText(window.left());
        const QString top = wholeText(window.top());
        const QString height = wholeText(window.height());
        const QString width = wholeText(window.width());
        SaveSetting(kApp, kWindows, name + QStringLiteral("Left"), left);
        SaveSetting(kApp, kWindows, name + QStringLiteral("Top"), top);
        SaveSetting(kApp, kWindows, name + QStringLiteral("Height"), height);
        SaveSetting(kApp, kWindows, name + QStringLiteral("Width"), width);
        DebugLog(QStringLiteral("   Left   = ") + left);
        DebugLog(QStringLiteral("   Top    = ") + top);
        DebugLog(QStringLiteral("   Height = ") + height);
        DebugLog(QStringLiteral("   Width  = ") + width);
        keepFrame();
        DebugLog(QStringLiteral("Common.SaveWindowPosition complete"));
        // Setting a normal window normal again would load a window that is
        // being saved after its unload.
        if (state != 0)
            window.setWindowState(state);
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.SaveWindowPosition"));
    }
}

void SetDualMonitor(bool flag) {
    try {
        dualMonitor = flag;
        SaveSetting(kApp, kWindows, QStringLiteral("DualMonitor"), Common::TrueFalseText(flag));
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.SetDualMonitor"));
    }
}

bool GetDualMonitor() { return dualMonitor; }

void MakeTopMostZOrder(Form& window) {
    try {
        window.setTopmost(true);
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.MakeTopMostZOrder"));
    }
}

void MakeNormalZOrder(Form& window) {
    try {
        window.setTopmost(false);
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.MakeNormalZOrder"));
    }
}

void BringWindowToFront(const QString& formName) {
    try {
        Form* form = platform::forms::Forms::find(formName);
        if (!form || !form->visible())
            return;
        QWidget* window = form->window();
        window->raise();
        window->activateWindow();
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.BringWindowToFront"));
    }
}

bool InitializeTooltips() {
    try {
        tooltipTable.clear();
        for (const Form* form : platform::forms::Forms::all()) {
            std::vector<RecordedControl> controls;
            for (QWidget* w : form->window()->findChildren<QWidget*>())
                controls.push_back({w, QString()});
            tooltipTable.push_back(std::move(controls));
        }
        SaveTooltips();
        return GetBooleanSetting(kApp, QStringLiteral("General"), QStringLiteral("ShowToolTips"),
                                 QStringLiteral("True"));
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.InitializeTooltips"));
        return false;
    }
}

void SaveTooltips() {
    for (auto& controls : tooltipTable)
        for (RecordedControl& c : controls)
            if (c.widget)
                c.toolTip = c.widget->toolTip();
}

void ClearTooltips() {
    for (auto& controls : tooltipTable)
        for (RecordedControl& c : controls)
            if (c.widget)
                c.widget->setToolTip(QString());
}

void RestoreTooltips() {
    for (auto& controls : tooltipTable)
        for (RecordedControl& c : controls)
            if (c.widget)
                c.widget->setToolTip(c.toolTip);
}

void SaveTooltipSetting(bool flag) {
    try {
        SaveSetting(kApp, QStringLiteral("General"), QStringLiteral("ShowToolTips"), Common::TrueFalseText(flag));
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.SaveTooltipSetting"));
    }
}

void ChooseDefaultFont() {
    try {
        // The system's font (the family it resolves to) stands in for the
        // Windows raster font "MS Sans Serif", which Linux lacks; it is set
        // before the search so that a failure leaves it.
        defaultFontName = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
        const QString preferred = QStringLiteral("Microsoft Sans Serif");
        if (QFontDatabase::families().contains(preferred, Qt::CaseSensitive))
            defaultFontName = preferred;
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.ChooseDefaultFont"));
    }
}

QString GetDefaultFont() {
    try {
        if (defaultFontName.isEmpty())
            ChooseDefaultFont();
        return defaultFontName;
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.GetDefaultFont"));
        return QString();
    }
}

void KeepCaptureOnTop() {
    if (!Options::CaptureOnTopCheck())
        return;
    if (platform::forms::Form* capture = platform::forms::Forms::find(QStringLiteral("Capture")))
        if (capture->isLoaded())
            MakeTopMostZOrder(*capture);
}

} // namespace Common
