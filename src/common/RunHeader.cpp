/*
 * Sets up the log state at program start, writes the block of environment facts that opens a run
 * in the error log, and writes the closing line. Initialize has to come first: it records the log
 * path, the start time that stamps the header items and the screen size returned by the getters.
 * writeRunHeader then emits the items and the monitor list and raises headerWritten, which
 * Terminate reads to decide whether a shutdown line is due. Two optional hooks supply a header
 * value and react once the header is complete.
 */
#include "common/RunHeader.h"

#include "common/ErrorLog.h"
#include "common/ErrorLogInternal.h"
#include "common/FileNames.h"
#include "common/LocaleInfo.h"
#include "common/OsIdentity.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "common/Versions.h"
#include "common/WebShell.h"
#include "common/WindowPlacementInternal.h"
#include "platform/sys/Paths.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

const QString kProgramName = QStringLiteral("Varnoke");

// Both hooks may be empty, so they are tested before each call; Initialize leaves them as they
// are, which lets them be installed before or after it.
std::function<QString()> interopCaptionHook;
std::function<void()> errorLogExistsHook;
// Both sizes stay zero when no primary screen was found, for example in a program without a GUI
// application object.
int primaryWidth = 0;
int primaryHeight = 0;

// "label", blanks up to 18 characters, ": ".
QString labelled(const QString& label, const QString& value) {
    return label.leftJustified(18) + QStringLiteral(": ") + value;
}

void writeStamped(double time, const QString& text) {
    Common::errorlog::writeRawLine(Common::StampText(time) + QStringLiteral("     > ") + text);
}

QString programFolderWithoutSlash() {
    QString folder = platform::sys::programFolder();
    // The length test keeps the root folder "/" from shrinking to nothing.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// The header items in their order; an item whose value cannot be built is left out.
void writeHeaderItems(double start) {
    using namespace Common;
    // The items are functions rather than finished strings so that each value is computed inside
    // the loop's try block; built here directly, one failing lookup would lose the whole header.
    const std::function<QString()> items[] = {
        [] { return kProgramName + QStringLiteral(" version ") + Version(); },
        [] { return labelled(QStringLiteral("App.Path"), programFolderWithoutSlash()); },
        [] { return labelled(QStringLiteral("App.exe"), StripExtension(SimpleName(GetModulePathname()))); },
        [] { return labelled(QStringLiteral("Module"), GetModulePathname()); },
        [] {
            return labelled(QStringLiteral("Operating System"),
                            GetOSName() + QStringLiteral(" (") + QString::number(GetOSWordLength()) +
                                QStringLiteral("-bit) build ") + QString::number(GetOSBuild()));
        },
        [] {
            const qint32 id = LocaleInfo::GetLocaleID();
            // The unsigned cast keeps a negative ID from printing with a minus sign in
            // hexadecimal; 1033 shows as "1033 (0x409)".
            return labelled(QStringLiteral("Locale ID"), QString::number(id) + QStringLiteral(" (0x") +
                                                             QString::number(quint32(id), 16).toUpper() +
                                                             QStringLiteral(")"));
        },
        [] { return labelled(QStringLiteral("ANSI CodePage"), LocaleInfo::GetLocaleANSICodePage()); },
        [] { return labelled(QStringLiteral("OEM CodePage"), LocaleInfo::GetLocaleOEMCodePage()); },
        [] { return labelled(QStringLiteral("Country"), LocaleInfo::GetLocaleCountry()); },
        [] { return labelled(QStringLiteral("Language"), LocaleInfo::GetLocaleLanguage()); },
        [] {
            return labelled(QStringLiteral("DecimalSeparator"), LocaleInfo::GetLocaleDecimalSeparator() +
                                                                    QLatin1Char(' ') +
                                                                    LocaleInfo::GetLocaleDecimalSeparatorBytes());
        },
        [] {
            return labelled(QStringLiteral("ThousandSeparator"),
                            LocaleInfo::GetLocaleThousandSeparator() + QLatin1Char(' ') +
                                LocaleInfo::GetLocaleThousandSeparatorBytes());
        },
        [] {
            return labelled(QStringLiteral("Ostrim Apps"),
                            interopCaptionHook ? interopCaptionHook().trimmed() : QString());
        },
    };
    for (const auto& item : items) {
        try {
            writeStamped(start, item());
        } catch (...) {
            // A failed item is lost; the others are still written.
        }
    }
}

} // namespace

namespace Common::errorlog {

void writeRunHeader() {
    State& s = state();
    s.headerInProgress = true;
    writeRawLine(QString());
    writeHeaderItems(s.startTime);
    // Losing the monitor list must not stop the flags below from being set.
    try {
        LogMonitorInfo();
    } catch (...) {
    }
    s.headerInProgress = false;
    s.headerWritten = true;
    s.logHasContent = true;
    // The hook runs after the flags are set, so it already sees a log with content; what it throws
    // is dropped.
    if (errorLogExistsHook) {
        try {
            errorLogExistsHook();
        } catch (...) {
        }
    }
}

} // namespace Common::errorlog

namespace Common {

void Initialize(const QString& logPathname) {
    errorlog::State& s = errorlog::state();
    // Flags and path are settled before the try block, so they already belong to this run if a
    // step below fails and is reported.
    s.headerWritten = false;
    s.headerInProgress = false;
    s.debug = false;
    s.logHasContent = false;
    ResetOSIdentity();
    s.pathname = logPathname.isEmpty() ? errorlog::defaultPathname() : logPathname;
    try {
        // One try block covers all the steps from here: the first that throws ends the
        // preparation, and the later ones are not carried out.
        s.startTime = UTC::CurrentTime();
        GetOSVersion();

        primaryWidth = primaryHeight = 0;
        // The cast fails for a missing or console-only application object, which has no screens to
        // ask.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            if (const QScreen* screen = QGuiApplication::primaryScreen()) {
                primaryWidth = screen->geometry().width();
                primaryHeight = screen->geometry().height();
            }
        }
        windows::ResetForRun(GetBooleanSetting(kProgramName, QStringLiteral("Windows"), QStringLiteral("DualMonitor"),
                                               QStringLiteral("False")));
        const ProgramVersion v = RunningVersion();
        // The three numbers are joined without separators: 2, 1 and 30 are stored as "2130".
        SaveSetting(kProgramName, QStringLiteral("General"), QStringLiteral("Version"),
                    QString::number(v.major) + QString::number(v.minor) + QString::number(v.revision));

        // No browser until the configuration names one: pages open in the default browser.
        SetBrowserPathname(QString());
        InitializeMonths();
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.Initialize"));
    }
}

void Terminate() {
    if (errorlog::state().headerWritten)
        WriteErrorLog(QStringLiteral("Common.Terminate: ") + kProgramName + QStringLiteral(" shutdown"));
}

void LogMonitorInfo() {
    QList<QRect> monitors;
    // Without a GUI application the list stays empty and only a count of 0 is logged.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        for (const QScreen* screen : QGuiApplication::screens())
            monitors << screen->geometry();

    writeStamped(UTC::CurrentTime(), labelled(QStringLiteral("Monitors"), QString::number(monitors.size())));
    for (int i = 0; i < monitors.size(); ++i) {
        // QRect::right() would give the last pixel inside, one less. Two monitors 1920 wide side
        // by side show as 0 to 1920 and 1920 to 3840, sharing the edge.
        const QRect& r = monitors[i];
        // Right and bottom are the first pixel past the monitor, as the window system counts them.
        const int left = r.x(), top = r.y(), right = r.x() + r.width(), bottom = r.y() + r.height();
        writeStamped(UTC::CurrentTime(), QStringLiteral("Monitor ") + QString::number(i + 1));
        writeStamped(UTC::CurrentTime(), labelled(QStringLiteral("   width"), QString::number(right - left)));
        writeStamped(UTC::CurrentTime(), labelled(QStringLiteral("   height"), QString::number(bottom - top)));
        writeStamped(UTC::CurrentTime(), labelled(QStringLiteral("   dimensions"),
                                                  QStringLiteral("(%1, %2)-(%3, %4)")
                                                      .arg(left)
                                                      .arg(top)
                                                      .arg(right)
                                                      .arg(bottom)));
    }
}

void SetInteropCaptionHook(std::function<QString()> hook) { interopCaptionHook = std::move(hook); }
void SetErrorLogExistsHook(std::function<void()> hook) { errorLogExistsHook = std::move(hook); }
// Both sizes are a snapshot from Initialize and do not follow a later change of resolution.
int GetPrimaryScreenWidth() { return primaryWidth; }
int GetPrimaryScreenHeight() { return primaryHeight; }

} // namespace Common
