// The main window as a new operator first sees it: the default size, the Log
// QSOs tab, no panel shown. No two visible controls of one container may
// overlap or stand beyond its edge, and every item label shows its caption,
// not the item's internal name.
#include "MainWindowFixture.h"

#include "ItemControls.h"

#include "logdb/Items.h"
#include "logdb/links/ShellLink.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "support/Screenshot.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// A readable name for a control in a failure message.
QString describe(const QWidget* w) {
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    else if (const auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (const auto* group = qobject_cast<const QGroupBox*>(w))
        text = group->title();
    const QRect g = w->geometry();
    return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") + text +
           QStringLiteral("\" at ") + QString::number(g.x()) + QLatin1Char(',') + QString::number(g.y()) +
           QLatin1Char(' ') + QString::number(g.width()) + QLatin1Char('x') + QString::number(g.height());
}

// Controls laid over another on purpose: the entity selector in the empty
// corner of the tab control, an item's selector, numeric box or date box
// over its own text box, and the caption-less focus barrier and focus trap.
bool overlaidByDesign(const QWidget* a, const QWidget* b, const QSOItemPanels& items) {
    // Beside the tab strip and over the empty part of the page the tab
    // control shows nothing.
    if (qobject_cast<const QTabWidget*>(b))
        std::swap(a, b);
    if (const auto* tabs = qobject_cast<const QTabWidget*>(a)) {
        const auto inParent = [tabs](const QWidget* w) {
            return QRect(w->mapTo(tabs, QPoint()), w->size()).translated(tabs->pos());
        };
        if (b->geometry().intersects(inParent(tabs->tabBar())))
            return false;
        for (const QObject* child : tabs->currentWidget()->children()) {
            const auto* w = qobject_cast<const QWidget*>(child);
            if (w && !w->isHidden() && b->geometry().intersects(inParent(w)))
                return false;
        }
        return true;
    }
    const int item = itemOfControl(a, items);
    if (item >= 0 && item == itemOfControl(b, items))
        return true;
    const QWidget* barrier = items.TabBarrier.widget();
    const QWidget* trap = items.FocusTrap.widget();
    return a == barrier || b == barrier || a == trap || b == trap;
}

// A button or check box narrower than its caption.
bool captionCutOff(const QWidget* w) {
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    if (!button || button->text().isEmpty())
        return false;
    int needed = button->fontMetrics().horizontalAdvance(button->text());
    if (qobject_cast<const QCheckBox*>(w))
        needed += w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                  w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
    return needed > w->width();
}

// The pairs of visible sibling controls that overlap, the visible controls
// cut off by the edge of their container and the buttons too narrow for
// their caption, in every container under the root.
QStringList overlaps(QWidget* root, const QSOItemPanels& items) {
    QStringList found;
    QList<QWidget*> containers{root};
    for (int c = 0; c < containers.size(); ++c) {
        QList<QWidget*> shown;
        for (QObject* child : containers[c]->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isHidden() || w->isWindow() || w->geometry().isEmpty())
                continue;
            shown << w;
            if (!containers[c]->rect().contains(w->geometry()))
                found << describe(w) + QStringLiteral(" is cut off by ") + describe(containers[c]);
            if (captionCutOff(w))
                found << describe(w) + QStringLiteral(" cuts its caption off");
            if (qobject_cast<QGroupBox*>(w) || w->metaObject()->className() == QByteArray("QWidget"))
                containers << w;
        }
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                if (shown[i]->geometry().intersects(shown[j]->geometry()) &&
                    !overlaidByDesign(shown[i], shown[j], items))
                    found << describe(shown[i]) + QStringLiteral(" overlaps ") + describe(shown[j]);
    }
    return found;
}

} // namespace

TEST_F(MainWindowTest, TheDefaultWindowShowsNoOverlappingControlsAndCaptionsEveryItem) {
    CorvelMain& main = start();
    clock.advance(250);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    ASSERT_EQ(main.TabbedDialog.tab(), 0);

    const QStringList found =
        overlaps(main.client(), qsoItemPanels()) + overlaps(main.LogQSOsPage, qsoItemPanels());
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();

    // Captions, never the items' internal names.
    for (int item = 0; item < Item::Count; ++item) {
        const QString caption = qsoItemPanels().fieldlabel[item].caption();
        EXPECT_FALSE(caption.isEmpty()) << "item " << item;
        EXPECT_FALSE(caption.startsWith(QStringLiteral("APP_"), Qt::CaseInsensitive))
            << "item " << item << ": " << caption.toStdString();
    }
    const std::pair<int, const char*> captions[] = {
        {Item::Band, "tx band"},
        {Item::SRX, "rx #"},
        {Item::APP_Varnoke_SUBMODE, "sub mode"},
        {Item::APP_Varnoke_QSO_NUMBER, "unique"},
        {Item::QRZcom_QSO_Upload_Status, "sent"},
        {Item::FirstUserDefined, "usr-d 0"},
        {Item::LastUserDefined, "usr-d 7"},
    };
    for (const auto& [item, caption] : captions)
        EXPECT_EQ(qsoItemPanels().fieldlabel[item].caption(), QString::fromLatin1(caption)) << "item " << item;
    EXPECT_TRUE(testsupport::grabNotBlank(main.window(), QStringLiteral("main-window-default")));

    // Every panel shown: still nothing drawn over anything else.
    for (int panel : qsoItemPanels().LogFrameSelect.indexes())
        qsoItemPanels().LogFrameSelect[panel].setValue(1);
    const QStringList withPanels =
        overlaps(main.client(), qsoItemPanels()) + overlaps(main.LogQSOsPage, qsoItemPanels());
    EXPECT_TRUE(withPanels.isEmpty()) << withPanels.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(testsupport::grabNotBlank(main.window(), QStringLiteral("main-window-all-panels")));
}

// While an operation runs the operator's tab clicks are turned back, but the
// operation's own switch (a report's frame, the Log QSOs tab after an upload)
// is made.
TEST_F(MainWindowTest, AnOperationSwitchesTabsWhileTheOperatorCannot) {
    CorvelMain& main = start();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    main.TabbedDialog.setTab(1);
    ASSERT_EQ(main.TabbedDialog.tab(), 1);
    main.SetCommandInProgress(true);
    main.TabbedDialog.setTab(2);
    EXPECT_EQ(main.TabbedDialog.tab(), 1);
    shellNotices().showTab(0);
    EXPECT_EQ(main.TabbedDialog.tab(), 0);
    main.SetCommandInProgress(false);
    shellNotices().showTab(1);
    EXPECT_EQ(main.TabbedDialog.tab(), 1);
}
