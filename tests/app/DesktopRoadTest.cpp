// The built program on a desktop as an operator has it: an X server (Xvfb)
// with a window manager (openbox) that frames its windows, places them where
// the program asks and closes them as the close box does (WM_DELETE_WINDOW).
// The windows are read, answered and closed from outside, with xdotool,
// xprop and xwininfo. Without those programs the tests are skipped.
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testsupport::ProgramRun;

// A screen of 1600 x 1000 pixels at 96 dpi, framed by openbox.
class Desktop {
public:
    Desktop() {
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                why_ = QStringLiteral("%1 is not installed (scripts/setup.sh installs it)").arg(QLatin1String(tool));
                return;
            }
        // Xvfb takes the first free display and writes its number.
        const QString number = dir_.file(QStringLiteral("display"));
        xvfb_.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                           QStringLiteral("exec Xvfb -displayfd 3 -screen 0 1600x1000x24 -dpi 96 "
                                                          "-nolisten tcp 3>\"$0\" 2>/dev/null"),
                                           number});
        if (!waitFor([&] { return !testsupport::readFile(number).trimmed().isEmpty() &&
                                  testsupport::readFile(number) != "<absent>"; })) {
            why_ = QStringLiteral("Xvfb did not start");
            return;
        }
        display_ = QLatin1Char(':') + QString::fromLatin1(testsupport::readFile(number).trimmed());
        // Alt+F4 closes the active window as its close box does; the frames
        // are those of openbox's own configuration (theme Clearlooks), as an
        // operator has them.
        const QString rc = dir_.file(QStringLiteral("rc.xml"));
        testsupport::writeFile(rc, "<?xml version=\"1.0\"?>\n"
                                   "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                                   "  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>\n"
                                   "  <keyboard><keybind key=\"A-F4\"><action name=\"Close\"/></keybind></keyboard>\n"
                                   "  <theme><name>Clearlooks</name></theme>\n"
                                   "</openbox_config>\n");
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("HOME"), dir_.path());
        openbox_.setProcessEnvironment(env);
        openbox_.setStandardOutputFile(QProcess::nullDevice());
        openbox_.setStandardErrorFile(QProcess::nullDevice());
        openbox_.start(QStringLiteral("openbox"), {QStringLiteral("--config-file"), rc, QStringLiteral("--sm-disable")});
        if (!waitFor([&] { return tool({QStringLiteral("xprop"), QStringLiteral("-root"),
                                         QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                                      .contains(QStringLiteral("window id")); }))
            why_ = QStringLiteral("openbox did not start on ") + display_;
    }
    ~Desktop() {
        for (QProcess* p : {&openbox_, &xvfb_})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
                p->waitForFinished(5000);
            }
    }

    bool ready() const { return why_.isEmpty(); }
    QString why() const { return why_; }
    QString display() const { return display_; }

    // Runs one of the X tools and gives what it printed.
    QString tool(const QStringList& command) const {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(command.first(), command.mid(1));
        if (!p.waitForFinished(15000)) {
            p.kill();
            p.waitForFinished();
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    QString property(const QString& window, const char* name) const {
        return tool({QStringLiteral("xprop"), QStringLiteral("-id"), window, QString::fromLatin1(name)});
    }

    // The windows the window manager manages for the process, bottom to top.
    QStringList windowsOf(qint64 pid) const {
        const QString list = tool({QStringLiteral("xprop"), QStringLiteral("-root"),
                                   QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        QStringList windows;
        for (const auto& m : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(list)) {
            const QString w = m.captured();
            if (property(w, "_NET_WM_PID").contains(QStringLiteral("= %1").arg(pid)) &&
                !property(w, "WM_STATE").contains(QStringLiteral("Iconic")))
                windows << w;
        }
        return windows;
    }
    QString title(const QString& window) const {
        return tool({QStringLiteral("xdotool"), QStringLiteral("getwindowname"), window}).trimmed();
    }
    // A box (message or question) rather than a window of the program.
    bool isBox(const QString& window) const {
        return property(window, "_NET_WM_WINDOW_TYPE").contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"));
    }
    QString activeWindow() const {
        const QString text = tool({QStringLiteral("xprop"), QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
        const auto m = QRegularExpression(QStringLiteral("0x[0-9a-f]+")).match(text);
        return m.hasMatch() ? m.captured() : QString();
    }

    // The window with its frame, as the operator sees it on the screen.
    QRect outerGeometry(const QString& window) const {
        const QString info = tool({QStringLiteral("xwininfo"), QStringLiteral("-id"), window});
        const auto field = [&](const char* name) {
            const auto m = QRegularExpression(QString::fromLatin1(name) + QStringLiteral(":\\s+(-?\\d+)")).match(info);
            return m.hasMatch() ? m.captured(1).toInt() : -100000;
        };
        const QRect client(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                           field("Height"));
        QList<int> frame;
        for (const auto& m : QRegularExpression(QStringLiteral("\\d+"))
                                 .globalMatch(property(window, "_NET_FRAME_EXTENTS").section(QLatin1Char('='), 1)))
            frame << m.captured().toInt();
        if (frame.size() != 4)
            return client;
        return client.adjusted(-frame[0], -frame[2], frame[1], frame[3]);
    }

    void activate(const QString& window) const {
        tool({QStringLiteral("xdotool"), QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    }
    // Closes the window through the window manager (Alt+F4: WM_DELETE_WINDOW).
    void close(const QString& window) const {
        activate(window);
        tool({QStringLiteral("xdotool"), QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
              QStringLiteral("alt+F4")});
    }
    // Types into the window and presses Enter.
    void answer(const QString& window, const QString& text) const {
        activate(window);
        if (!text.isEmpty())
            tool({QStringLiteral("xdotool"), QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                  text});
        tool({QStringLiteral("xdotool"), QStringLiteral("key"), QStringLiteral("Return")});
    }

    // Polls until the condition holds, at most a minute.
    static bool waitFor(const std::function<bool()>& condition, int ms = 60000) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            if (condition())
                return true;
            QTest::qWait(100);
        }
        return false;
    }

private:
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        return env;
    }

    testsupport::TempDir dir_;
    QProcess xvfb_;
    QProcess openbox_;
    QString display_;
    QString why_;
};


// A window's placement as the program saved it, in pixels (15 twips
// to the pixel at 96 dpi).
QRect savedPlacement(const ProgramRun& run, const char* window) {
    const QString ini = QString::fromUtf8(testsupport::readFile(run.settings() + QStringLiteral("/Varnoke.ini")));
    const auto twips = [&](const char* key) {
        const auto m = QRegularExpression(QStringLiteral("(?im)^") + QLatin1String(window) + QLatin1String(key) +
                                          QStringLiteral("=(-?\\d+)"))
                           .match(ini);
        return m.hasMatch() ? m.captured(1).toInt() / 15 : -100000;
    };
    return QRect(twips("Left"), twips("Top"), twips("Width"), twips("Height"));
}

// "x,y wxh", for the messages.
std::string text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The program's main window: the one whose caption names the log.
QString mainWindowOf(const Desktop& desktop, qint64 pid) {
    QString found;
    Desktop::waitFor([&] {
        for (const QString& w : desktop.windowsOf(pid))
            if (desktop.title(w).contains(QStringLiteral("K1ABC.mdb")))
                found = w;
        return !found.isEmpty();
    });
    return found;
}

// The program on the desktop, its folders its own; its error log holds
// errors only.
class DesktopRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!desktop.ready())
            GTEST_SKIP() << desktop.why().toStdString();
        run.setEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        run.setEnvironment(QStringLiteral("DISPLAY"), desktop.display());
    }

    Desktop desktop;
    ProgramRun run{false};
};

} // namespace

// Started and closed five times, the main window opens each time where it
// was closed and as large, and so does the Capture window, which restores its
// placement as every other window does; the settings hold what the windows
// were. Between two starts the operator moves and sizes the main window.
TEST_F(DesktopRoadTest, TheWindowsReopenWhereAndAsLargeAsTheyWereClosed) {
    QRect mainClosedAt, captureClosedAt;
    for (int start = 1; start <= 5; ++start) {
        SCOPED_TRACE(start);
        QProcess varnoke;
        run.start(varnoke, start == 1 ? "input k1abc\ninput FN42\nmsgbox 6\n" : "", QStringLiteral("start"));
        ASSERT_TRUE(varnoke.waitForStarted(10000));
        ASSERT_TRUE(ProgramRun::waitUntilIdle(varnoke));
        const QString main = mainWindowOf(desktop, varnoke.processId());
        ASSERT_FALSE(main.isEmpty()) << "the main window is shown";
        QString capture;
        QStringList titles;
        Desktop::waitFor([&] {
            titles.clear();
            for (const QString& w : desktop.windowsOf(varnoke.processId())) {
                titles << desktop.title(w);
                if (titles.last().startsWith(QStringLiteral("Varnoke Capture")))
                    capture = w;
            }
            return !capture.isEmpty();
        }, 10000);
        ASSERT_FALSE(capture.isEmpty()) << "the Capture window is shown: " << titles.join(QStringLiteral(", ")).toStdString();
        QRect opened = desktop.outerGeometry(main);
        const QRect captureOpened = desktop.outerGeometry(capture);
        if (start == 1) {
            for (const QRect& r : {opened, captureOpened})
                EXPECT_TRUE(QRect(0, 0, 1600, 1000).contains(r)) << text(r) << ": on the screen, its frame whole";
        } else {
            EXPECT_EQ(text(opened), text(mainClosedAt)) << "opens where and as large as it was closed";
            EXPECT_EQ(text(captureOpened), text(captureClosedAt)) << "the Capture window too";
        }
        if (start == 3) {
            // The operator moves it and makes it smaller.
            desktop.tool({QStringLiteral("xdotool"), QStringLiteral("windowsize"), main, QStringLiteral("1100"),
                          QStringLiteral("760")});
            desktop.tool({QStringLiteral("xdotool"), QStringLiteral("windowmove"), main, QStringLiteral("120"),
                          QStringLiteral("90")});
            ASSERT_TRUE(ProgramRun::waitUntilIdle(varnoke));
            const QRect moved = desktop.outerGeometry(main);
            EXPECT_NE(text(moved), text(opened));
            opened = moved;
        }
        desktop.close(main);
        ASSERT_TRUE(varnoke.waitForFinished(60000)) << "the close box ends the program";
        EXPECT_EQ(varnoke.exitCode(), 0);
        mainClosedAt = savedPlacement(run, "CorvelMain");
        EXPECT_EQ(text(mainClosedAt), text(opened)) << "the placement saved is the window's as it was closed";
        captureClosedAt = savedPlacement(run, "Capture");
        EXPECT_EQ(text(captureClosedAt), text(captureOpened)) << "the Capture window's too";
    }
}

// The Capture window of a running program.
QString captureWindowOf(const Desktop& desktop, qint64 pid) {
    QString found;
    Desktop::waitFor([&] {
        for (const QString& w : desktop.windowsOf(pid))
            if (desktop.title(w).startsWith(QStringLiteral("Varnoke Capture")))
                found = w;
        return !found.isEmpty();
    }, 10000);
    return found;
}

// The Capture rows switched on, as the settings hold them ("2 3 4 ...").
std::string captureRowsSaved(const ProgramRun& run) {
    const QString ini = QString::fromUtf8(testsupport::readFile(run.settings() + QStringLiteral("/Varnoke.ini")));
    QStringList rows;
    for (int row = 2; row <= 18; ++row)
        if (QRegularExpression(QStringLiteral("(?m)^CaptureRowEnable%1=1$").arg(row)).match(ini).hasMatch())
            rows << QString::number(row);
    return rows.join(QLatin1Char(' ')).toStdString();
}

// A first start answered on the screen, as the operator answers it: the
// questions' boxes are the first windows the window system frames. At every
// later start the Capture window comes before any other window is framed; it
// opens as large as it was closed and keeps its rows. (It lost one row at
// every start: laid out first without its frame, then again with it.) The
// windows that stay hidden keep their placement.
TEST_F(DesktopRoadTest, TheCaptureWindowKeepsItsSizeAndRowsFromStartToStart) {
    QRect closedAt, setupAt;
    std::string rows;
    for (int start = 1; start <= 4; ++start) {
        SCOPED_TRACE(start);
        QProcess varnoke;
        run.start(varnoke, {}, QString());
        ASSERT_TRUE(varnoke.waitForStarted(10000));
        if (start == 1)
            for (const char* answer : {"K1ABC", "FN42", ""}) {
                QString box;
                ASSERT_TRUE(Desktop::waitFor([&] {
                    for (const QString& w : desktop.windowsOf(varnoke.processId()))
                        if (desktop.isBox(w))
                            box = w;
                    return !box.isEmpty();
                })) << answer;
                ASSERT_TRUE(ProgramRun::waitUntilIdle(varnoke));
                desktop.answer(box, QString::fromLatin1(answer));
                ASSERT_TRUE(Desktop::waitFor([&] { return !desktop.windowsOf(varnoke.processId()).contains(box); }));
            }
        const QString main = mainWindowOf(desktop, varnoke.processId());
        ASSERT_FALSE(main.isEmpty());
        ASSERT_TRUE(ProgramRun::waitUntilIdle(varnoke));
        const QString capture = captureWindowOf(desktop, varnoke.processId());
        ASSERT_FALSE(capture.isEmpty()) << "the Capture window is shown";
        const QRect opened = desktop.outerGeometry(capture);
        if (start > 1) {
            EXPECT_EQ(text(opened), text(closedAt)) << "opens as large as it was closed";
            EXPECT_EQ(captureRowsSaved(run), rows) << "with the rows it had";
        }
        desktop.close(main);
        ASSERT_TRUE(varnoke.waitForFinished(60000)) << "the close box ends the program";
        EXPECT_EQ(varnoke.exitCode(), 0);
        if (start == 1) {
            // The operator's window as a session on this screen leaves it:
            // rows 2 to 16 switched on and the height they take (488 pixels).
            QByteArray ini = testsupport::readFile(run.settings() + QStringLiteral("/Varnoke.ini"));
            ini.replace(QRegularExpression(QStringLiteral("(?m)^CaptureHeight=\\d+$")).match(QString::fromUtf8(ini)).captured().toUtf8(),
                        "CaptureHeight=7320");
            for (int row = 2; row <= 18; ++row) {
                const QString key = QStringLiteral("CaptureRowEnable%1=").arg(row);
                const auto m = QRegularExpression(QStringLiteral("(?m)^") + key + QStringLiteral("\\d$")).match(QString::fromUtf8(ini));
                ASSERT_TRUE(m.hasMatch()) << key.toStdString();
                ini.replace(m.captured().toUtf8(), (key + (row <= 16 ? QLatin1Char('1') : QLatin1Char('0'))).toUtf8());
            }
            testsupport::writeFile(run.settings() + QStringLiteral("/Varnoke.ini"), ini);
        }
        closedAt = savedPlacement(run, "Capture");
        if (start > 1)
            EXPECT_EQ(text(closedAt), text(opened));
        // A window that stays hidden (the configuration window) keeps its
        // placement too, once a start has put its corner on the screen; it
        // grew by its frame at every start.
        if (start > 2)
            EXPECT_EQ(text(savedPlacement(run, "CorvelSetup")), text(setupAt)) << "the configuration window";
        setupAt = savedPlacement(run, "CorvelSetup");
        rows = captureRowsSaved(run);
        EXPECT_FALSE(rows.empty());
    }
}

// A first start with nothing configured: each question stands alone on the
// screen, answered before the next comes; then the welcome, in front of the
// main window, the only message shown.
TEST_F(DesktopRoadTest, AFirstStartAsksOneThingAtATimeAndShowsTheWelcomeInFront) {
    QProcess varnoke;
    run.start(varnoke, {}, QString());
    ASSERT_TRUE(varnoke.waitForStarted(10000));
    const struct {
        const char* question;
        const char* title;
        const char* answer;
    } questions[] = {{"the station callsign", "Varnoke initialization", "K1ABC"},
                     {"the QTH's grid square", "Varnoke initialization", "FN42"},
                     {"the default log's creation (Yes)", "Varnoke", ""}};
    for (const auto& q : questions) {
        SCOPED_TRACE(q.question);
        QString box;
        ASSERT_TRUE(Desktop::waitFor([&] {
            for (const QString& w : desktop.windowsOf(varnoke.processId()))
                if (desktop.isBox(w))
                    box = w;
            return !box.isEmpty();
        }));
        ASSERT_TRUE(ProgramRun::waitUntilIdle(varnoke)) << "the program waits for the answer";
        EXPECT_EQ(desktop.windowsOf(varnoke.processId()).join(QLatin1Char(' ')).toStdString(), box.toStdString())
            << "the question alone on the screen";
        EXPECT_EQ(desktop.title(box).toStdString(), q.title);
        desktop.answer(box, QString::fromLatin1(q.answer));
        ASSERT_TRUE(Desktop::waitFor([&] { return !desktop.windowsOf(varnoke.processId()).contains(box); }))
            << "answered, the box goes";
    }
    const QString main = mainWindowOf(desktop, varnoke.processId());
    ASSERT_FALSE(main.isEmpty());
    ASSERT_TRUE(ProgramRun::waitUntilIdle(varnoke));
    const QStringList windows = desktop.windowsOf(varnoke.processId());
    QStringList messages;
    for (const QString& w : windows)
        if (desktop.isBox(w) || desktop.title(w) == QStringLiteral("Welcome to Varnoke!"))
            messages << desktop.title(w);
    EXPECT_EQ(messages.join(QStringLiteral(", ")).toStdString(), "Welcome to Varnoke!")
        << "the welcome, and no other message";
    ASSERT_FALSE(windows.isEmpty());
    EXPECT_EQ(desktop.title(windows.last()).toStdString(), "Welcome to Varnoke!") << "in front of every window";
    EXPECT_EQ(desktop.activeWindow().toStdString(), windows.last().toStdString())
        << "and the window the operator types into";
    EXPECT_GT(windows.indexOf(windows.last()), windows.indexOf(main));

    desktop.close(windows.last());
    ASSERT_TRUE(Desktop::waitFor([&] { return !desktop.windowsOf(varnoke.processId()).contains(windows.last()); }));
    desktop.close(main);
    ASSERT_TRUE(varnoke.waitForFinished(60000));
    EXPECT_EQ(varnoke.exitCode(), 0);
}
