/*
 * Checks when selectors and list boxes raise Click, Change and DropDown, and what their index and
 * text are afterwards. SetUp wires two combo boxes, one that only picks and one that also takes
 * typing, to the fixture's log. Each test acts as code or as the operator and then calls take(),
 * which returns the events so far and empties the log, so a bare take() drops the events of a
 * preparing step.
 */
#include "FormsFixture.h"

#include "platform/core/Error.h"
#include "platform/forms/Lists.h"
#include "platform/forms/SharedEntries.h"

#include <QComboBox>
#include <QListWidget>

#include <memory>

using namespace platform::forms;

namespace {

class SelectorTest : public FormsTest {
protected:
    ComboBox list{client(), ComboBox::DropDownList};
    ComboBox typed{client(), ComboBox::DropDownCombo};

    void SetUp() override {
        list.move(0, 0, 2000, 300);
        typed.move(0, 600, 2000, 300);
        for (ComboBox* c : {&list, &typed}) {
            const QString name = c == &list ? "list" : "typed";
            // The name and the pointer are captured by value because both change with each turn of
            // the loop; the index is read when the event runs, so the log shows the selection as
            // the handler sees it.
            c->onClick = [this, name, c] { rec(name + ".Click", c->listIndex()); };
            c->onChange = [this, name] { rec(name + ".Change"); };
            c->onDropDown = [this, name] { rec(name + ".DropDown"); };
        }
        showForm();
    }
};

TEST_F(SelectorTest, ListIndexRulesForCode) {
    for (const char* band : {"20m", "40m", "80m"})
        list.addItem(QString::fromLatin1(band));
    EXPECT_EQ(list.listIndex(), -1) << "a new list selects nothing";
    EXPECT_EQ(list.text(), "");

    list.setListIndex(1);
    list.setListIndex(1);
    list.setListIndex(-1);
    // Text set on a pick-only selector looks for an entry without regard to case: "80M" selects
    // "80m" at index 2 and raises Click like a move by index.
    list.setText(QStringLiteral("80M"));
    EXPECT_EQ(take(), QStringList({"list.Click 1", "list.Click -1", "list.Click 2"}))
        << "Click runs inside the setter, once per real move";
    EXPECT_EQ(list.text(), "80m");

    // Removing "20m" shifts the selected "80m" from index 2 to 1. Removing the selected entry
    // itself then leaves nothing selected.
    list.removeItem(0);
    EXPECT_EQ(list.listIndex(), 1) << "the selection follows its entry";
    list.removeItem(1);
    EXPECT_EQ(list.listIndex(), -1);
    list.setListIndex(0);
    take();
    list.clear();
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(take(), QStringList()) << "removing and clearing raise no Click";

    // The list is empty by now, so no text can match and no index is valid. Setting a bad index
    // gives error 380, reading data at one gives 381.
    EXPECT_THROW(list.setText(QStringLiteral("6m")), platform::Error);
    try {
        list.setListIndex(5);
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 380);
    }
    try {
        list.itemData(0);
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 381);
    }
}

TEST_F(SelectorTest, SortedInsertKeepsItemDataAndNewIndex) {
    ComboBox sorted(client(), ComboBox::DropDownList, true);
    const std::pair<const char*, long> entries[] = {{"pear", 3}, {"Apple", 1}, {"banana", 2}, {"apple", 4}};
    std::vector<int> newIndexes;
    for (const auto& [text, data] : entries) {
        sorted.addItem(QString::fromLatin1(text));
        newIndexes.push_back(sorted.newIndex());
        sorted.setItemData(sorted.newIndex(), data);
    }
    // "pear" goes in at 0, "Apple" before it at 0, "banana" between them at 1. "apple" equals
    // "Apple" when case is ignored and goes behind it, at 1. Data set through newIndex() must move
    // along when later entries push its entry down.
    EXPECT_EQ(newIndexes, (std::vector<int>{0, 0, 1, 1}));
    QStringList order;
    std::vector<long> data;
    for (int i = 0; i < sorted.listCount(); ++i) {
        order << sorted.list(i);
        data.push_back(sorted.itemData(i));
    }
    EXPECT_EQ(order, QStringList({"Apple", "apple", "banana", "pear"}));
    EXPECT_EQ(data, (std::vector<long>{1, 4, 2, 3}));
    EXPECT_EQ(sorted.listIndex(), -1);
}

TEST_F(SelectorTest, EntriesReplaceTheListInOneStep) {
    const QStringList entries{"K3", " FT-991A ", "", "K3"};
    for (ComboBox* c : {&list, &typed}) {
        c->addItem(QStringLiteral("old"));
        c->setListIndex(0);
        c->setEntries(entries);
        QStringList shown;
        for (int i = 0; i < c->listCount(); ++i)
            shown << c->list(i);
        EXPECT_EQ(shown, entries) << "in their order, blanks and repeats kept";
        EXPECT_EQ(c->listIndex(), -1);
        EXPECT_EQ(c->text(), QString());
        // After a whole list is set, newIndex() is the last entry: 3 for four entries.
        EXPECT_EQ(c->newIndex(), 3);
    }
    EXPECT_EQ(take(), (QStringList{"list.Click 0", "typed.Click 0"})) << "filling raises nothing";
    ComboBox sorted(client(), ComboBox::DropDownList, true);
    sorted.setEntries({"pear", "Apple"});
    EXPECT_EQ(sorted.list(0), QStringLiteral("Apple"));
}

TEST_F(SelectorTest, SelectorsShowOneSharedListEachWithItsOwnChoice) {
    // Held by pointer so that the test can destroy the shared list while both selectors still show
    // it.
    auto shared = std::make_unique<SharedEntries>();
    list.addItem(QStringLiteral("old"));
    list.setListIndex(0);
    take();
    for (ComboBox* c : {&list, &typed})
        shared->showIn(*c);
    EXPECT_EQ(list.listCount(), 0) << "the selector shows the shared list in place of its own";
    const QStringList entries{"K3", " FT-991A ", "", "K3"};
    shared->setEntries(entries);
    for (ComboBox* c : {&list, &typed}) {
        QStringList shown;
        for (int i = 0; i < c->listCount(); ++i)
            shown << c->list(i);
        EXPECT_EQ(shown, entries);
        EXPECT_EQ(c->listIndex(), -1) << "a new list selects nothing";
        EXPECT_EQ(c->text(), QString());
    }
    // Both selectors use the same model object, so the entries are not copied for each of them.
    EXPECT_EQ(list.comboBox()->model(), typed.comboBox()->model()) << "held once";
    list.setListIndex(1);
    EXPECT_EQ(typed.listIndex(), -1) << "each selector has its own choice";
    typed.setListIndex(3);
    // New entries clear both choices, and the log below shows no Click for it.
    shared->setEntries({"IC-7300"});
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(typed.listIndex(), -1);
    EXPECT_EQ(typed.list(0), QStringLiteral("IC-7300"));
    EXPECT_EQ(take(), (QStringList{"list.Click 1", "typed.Click 3"})) << "setting the list raises nothing";
    // A selector that outlives the list keeps working with a list of its own.
    shared.reset();
    // Once the shared list is gone, the selector falls back to an empty list of its own that can
    // be filled.
    EXPECT_EQ(list.listCount(), 0);
    list.addItem(QStringLiteral("new"));
    EXPECT_EQ(list.list(0), QStringLiteral("new"));
    ComboBox sorted(client(), ComboBox::DropDownList, true);
    SharedEntries other;
    // A sorted selector is refused, because a shared list keeps the order it was given.
    EXPECT_THROW(other.showIn(sorted), platform::Error);
}

TEST_F(SelectorTest, OperatorChoicesAndTypedText) {
    for (const char* mode : {"CW", "SSB", "FT8"})
        list.addItem(QString::fromLatin1(mode));
    list.setFocus();
    // With nothing selected, the first Down picks entry 0 and the second entry 1; each raises its
    // own Click.
    QTest::keyClick(list.widget(), Qt::Key_Down);
    QTest::keyClick(list.widget(), Qt::Key_Down);
    EXPECT_EQ(take(), QStringList({"list.Click 0", "list.Click 1"}));

    typed.addItem(QStringLiteral("Moon"));
    typed.setText(QStringLiteral("Mo"));
    EXPECT_EQ(take(), QStringList({"typed.Change"})) << "Text from code raises Change in a typing selector";
    typed.addItem(QStringLiteral("Mars"));
    EXPECT_EQ(typed.text(), "Mo") << "adding entries leaves the typed text alone";
    typed.setFocus();
    // Leaves the typed "Mo" in place, so the keys below complete it to "Moon".
    typed.setListIndex(-1);
    take();
    QTest::keyClicks(typed.widget(), QStringLiteral("on"));
    QTest::keyClick(typed.widget(), Qt::Key_Return);
    EXPECT_EQ(typed.text(), "Moon");
    EXPECT_EQ(typed.listIndex(), -1);
    EXPECT_EQ(take(), QStringList({"typed.Change", "typed.Change"}))
        << "typing raises Change only; Enter does not pick the matching entry";

    // Picking an entry from code replaces the typed text but raises Click only, not Change.
    typed.setListIndex(1);
    EXPECT_EQ(take(), QStringList({"typed.Click 1"}));
    EXPECT_EQ(typed.text(), "Mars");
}

TEST_F(SelectorTest, KeyHandlersOfATypingSelector) {
    // The handler gets the code by reference: what it leaves there is typed. "f" (102) becomes "F"
    // (70), and 0 drops the key.
    typed.onKeyPress = [](int& a) {
        if (a >= 'a' && a <= 'z')
            a -= 32;
        else if (a == '!')
            a = 0;
    };
    int keyUps = 0;
    typed.onKeyUp = [&](int&, int) { ++keyUps; };
    typed.setFocus();
    QTest::keyClicks(typed.widget(), QStringLiteral("fo!ne"));
    EXPECT_EQ(typed.text(), "FONE");
    // Five keys, five KeyUps: dropping "!" in KeyPress does not hold back its KeyUp.
    EXPECT_EQ(keyUps, 5);
}

TEST_F(SelectorTest, DropDownRunsBeforeTheListOpens) {
    // Replaces the handler from SetUp and logs the entry count instead. The count of 0 shows that
    // it runs before the list is filled, so a list can be filled on demand.
    list.onDropDown = [this] {
        rec("list.DropDown", list.listCount());
        if (list.listCount() == 0)
            list.addItem(QStringLiteral("filled on demand"));
    };
    list.comboBox()->showPopup();
    EXPECT_EQ(take(), QStringList({"list.DropDown 0"}));
    EXPECT_EQ(list.listCount(), 1);
    list.comboBox()->hidePopup();
    list.setLocked(true);
    list.comboBox()->showPopup();
    EXPECT_EQ(take(), QStringList()) << "a locked selector does not drop down";
}

TEST_F(SelectorTest, ListBoxFollowsTheSameRules) {
    ListBox box(client());
    box.move(3000, 0, 2000, 1500);
    box.onClick = [&] { rec("Click", box.listIndex()); };
    for (const char* call : {"K1ABC", "W1AW", "DL1XX"})
        box.addItem(QString::fromLatin1(call));
    // The form is already on screen, and Qt keeps a child added to a visible window hidden until
    // it is shown itself.
    box.widget()->show();
    box.setFocus();
    // Taking the focus does not select an entry.
    EXPECT_EQ(box.listIndex(), -1);
    box.setListIndex(2);
    box.setListIndex(2);
    EXPECT_EQ(take(), QStringList({"Click 2"}));
    EXPECT_EQ(box.text(), "DL1XX");
    // visualItemRect gives viewport coordinates, so the click must go to the viewport and not to
    // the list widget.
    const QRect r = box.listWidget()->visualItemRect(box.listWidget()->item(0));
    QTest::mouseClick(box.listWidget()->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(take(), QStringList({"Click 0"}));
    box.clear();
    EXPECT_EQ(take(), QStringList());
}

} // namespace
