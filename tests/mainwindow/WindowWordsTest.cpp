// The words the operator reads in the windows: every caption, label, tab and
// tool tip of the main window and of the windows most opened from it is
// spelt right, misspellings the program once carried among them.
#include "MainWindowFixture.h"

#include "awards/credits/DXCCCreditUI.h"
#include "capture/Capture.h"
#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "reports/DXCCSummary.h"
#include "tools/AdvancedFilter.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>

namespace {

// What a window shows in words: its title, and each child's text and tip.
QStringList wordsOf(QWidget* window) {
    QStringList words{window->windowTitle()};
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        words << w->toolTip();
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            words << button->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            words << label->text();
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            words << box->title();
        else if (auto* bar = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < bar->count(); ++i)
                words << bar->tabText(i) << bar->tabToolTip(i);
    }
    words.removeAll(QString());
    return words;
}

class WindowWordsTest : public MainWindowTest {};

} // namespace

TEST_F(WindowWordsTest, NoWindowCarriesAKnownMisspelling) {
    CorvelMain& main = start();
    main.show();
    const char* const misspelt[] = {"adminstrative", "subdivisons", "Submisson", "passwrod", "Auxilary", "overide",
                                    "occuring",      "specifed",    "inlclude",  "tiem\"",   "filterin\"", "beteen",
                                    "insufficent",   "proceding",   "unsucessful", "Deparments", "Secoundary", "plese"};
    const std::pair<const char*, QWidget*> windows[] = {
        {"main", main.window()},
        {"Configuration", corvelSetup().window()},
        {"QSL Configuration", qslSetup().window()},
        {"Capture", capture().window()},
        {"Advanced", advancedFilter().window()},
        {"DXCC Credits", dxccCreditUI().window()},
        {"DXCC Summary", dxccSummary().window()},
    };
    int texts = 0;
    for (const auto& [name, window] : windows) {
        SCOPED_TRACE(name);
        const QStringList words = wordsOf(window);
        texts += static_cast<int>(words.size());
        for (const QString& text : words)
            for (const char* wrong : misspelt)
                EXPECT_FALSE(text.contains(QLatin1String(wrong), Qt::CaseInsensitive)) << text.toStdString();
    }
    EXPECT_GT(texts, 1000) << "the windows' words were read";
    // The two captions the operator meets first, as they read now.
    EXPECT_EQ(corvelSetup().DXCCSubmissionReminderCheck.caption(), QStringLiteral("Submission reminder"));
    bool duplicates = false;
    for (const QString& text : wordsOf(main.window()))
        duplicates = duplicates || text == QStringLiteral("Consider primary && secondary administrative subdivisions");
    EXPECT_TRUE(duplicates) << "the Import tab's duplicate option";
}
