// The QSL print settings of the QSL configuration window: loaded key by key
// from section "QSL" (a value its form refuses gives the control its default
// and an error-log line, the rest still load), lengths stored with "." and
// read in either form, and each group saved key by key only once it has
// been loaded.
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/LocaleInfo.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/adif/QSLADIFPage.h"
#include "config/qslsetup/print/QSLPrintPages.h"
#include "platform/core/Error.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"
#include "qsl/queue/DXQSLModule.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QFile>
#include <QLocale>
#include <functional>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

QString pq(const char* text) { return QString::fromUtf8(text); }

const QString kPrintApp = pq("Varnoke");
const QString kPrintSection = pq("QSL");

// Runs each test under a German locale, where the decimal comma shown in a box differs from the
// full stop kept in the store, so a missed conversion in either direction shows up. The settings
// store outlives a window, so SetUp empties the section and a test can plant raw texts before
// loading.
class QSLPrintSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Done before the keys are cleared, so a window left from an earlier test or table case
        // cannot carry its control texts into this one.
        platform::forms::destroyDefaultInstances();
        useLocale(QLocale(QLocale::German, QLocale::Germany));
        // The table test calls SetUp again with the same folder, so the old log has to go or one
        // case would see the lines of the case before.
        QFile::remove(dir.file(pq("ErrorLog.txt")));
        Common::Initialize(dir.file(pq("ErrorLog.txt")));
        platform::SettingsStore store;
        for (const QString& key : store.keys(kPrintApp, kPrintSection))
            store.deleteSetting(kPrintApp, kPrintSection, key);
    }
    void TearDown() override {
        // The locale set in SetUp holds for the whole process, so it is put back for the tests
        // that run afterwards.
        platform::forms::destroyDefaultInstances();
        useLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // Sets both Qt's default locale and the program's own LocaleInfo, so that the two agree on the
    // decimal mark.
    static void useLocale(const QLocale& locale) {
        QLocale::setDefault(locale);
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(locale));
    }
    // Stores the text exactly as given, which lets a test plant forms such as "12,5" or "abc".
    static void store(const char* key, const char* value) { Common::SaveSetting(kPrintApp, kPrintSection, pq(key), pq(value)); }
    // The marker keeps a missing key apart from one stored as an empty text; the checks on
    // EnvelopeLeftMargin and on unsaved groups depend on that difference.
    static QString stored(const char* key) {
        return platform::SettingsStore().getSetting(kPrintApp, kPrintSection, pq(key)).value_or(pq("<absent>"));
    }
    // The window as a log's opening leaves it.
    static QSLSetup& loaded() {
        // qslSetup() alone makes the window with its print groups not yet loaded;
        // InitializeQSLInfo then reads the stored keys. Tests that need the unloaded state call
        // qslSetup() directly.
        QSLSetup& window = qslSetup();
        window.printPages().InitializeQSLInfo();
        return window;
    }
    // A log that cannot be opened gives a null string, which Qt compares as equal to an empty one,
    // so both read as no lines written.
    QString errorLog() {
        QFile file(dir.file(pq("ErrorLog.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    testsupport::TempDir dir;
};

// Gives the index of the first selected option, or -1 if none is. It walks indexes() instead of
// counting from 0, so an array with gaps works too.
int selectedOption(const platform::forms::ControlArray<platform::forms::OptionButton>& buttons) {
    for (int i : buttons.indexes())
        if (buttons[i].value())
            return i;
    return -1;
}

// SetUp has emptied the section, so what shows here comes from the defaults alone. Those kept as
// numbers are formatted for the locale, 5.5 becoming "5,5", while those kept as texts are shown
// untouched, such as "2.5".
TEST_F(QSLPrintSettingsTest, WithoutStoredSettingsTheControlsShowTheDefaultsAsWrittenOrInTheUsersNumberFormAndOnlyTheChoicesAreWritten) {
    QSLSetup& window = loaded();
    EXPECT_EQ(window.printPages().QSLCardWidth.text(), pq("5,5"));
    EXPECT_EQ(window.printPages().QSLCardSideBorders.text(), pq("0,5"));
    EXPECT_EQ(window.printPages().NarrowColumnOffset[1].text(), pq("2,75"));
    EXPECT_EQ(window.printPages().NarrowColumnOffset[2].text(), pq("5,5"));
    // Defaults given as texts keep their full stop in every locale.
    EXPECT_EQ(window.printPages().NarrowLabelWidth.text(), pq("2.5"));
    EXPECT_EQ(window.printPages().WideLabelWidth.text(), pq("3.875"));
    EXPECT_EQ(window.printPages().EnvelopeTopMargin.text(), pq(".25"));
    EXPECT_EQ(window.printPages().SingleLabelHeight.text(), pq("1.1"));
    // Starts at 0, so a conversion that succeeds without setting it would fail the 0.25 check.
    double margin = 0;
    ASSERT_TRUE(Common::MeasurementToNumber(Options::EnvelopeTopMargin(), margin));
    EXPECT_DOUBLE_EQ(margin, 0.25) << "and still read as their numbers";
    EXPECT_EQ(window.printPages().NarrowLabelsPerColumn.text(), pq("10"));
    // Option 1 is the layout with four cards on a sheet, the one for which the cut lines box is
    // enabled.
    EXPECT_EQ(selectedOption(window.printPages().CardsPerPage), 1);
    EXPECT_EQ(DXQSLModule::GetCardsPerSheet(), 4);
    EXPECT_TRUE(window.printPages().PrintCutlinesCheck.enabled());
    EXPECT_EQ(window.printPages().PrintGridLinesCheck[0].value(), 1);
    EXPECT_EQ(window.printPages().AirmailCheck[0].value(), 1);
    EXPECT_EQ(window.printPages().AirmailCheck[1].value(), 1);
    EXPECT_EQ(window.printPages().CardFontName[4].text(), pq("Arial"));
    EXPECT_EQ(window.printPages().CardFontSize[4].text(), pq("40"));
    EXPECT_EQ(window.printPages().CardFontBold[5].value(), 1);
    EXPECT_EQ(window.printPages().CardFontColor[0].text(), pq("16711680"));
    EXPECT_EQ(window.printPages().QSLLabelFontBackColor[1].text(), pq("12632256"));
    EXPECT_FALSE(window.printPages().QSLLabelFontBackColor.exists(0));
    // The choices and boxes the load changes write back what it put into
    // them; the card, label, envelope and address texts write nothing.
    EXPECT_EQ(platform::SettingsStore().keys(kPrintApp, kPrintSection),
              (QStringList{pq("AddressLabelUnits"), pq("EnvelopeUnits"), pq("QSLCardUnits"), pq("QSLCardsFreqMode"),
                           pq("QSLCardsPerPage"), pq("QSLGridLines"), pq("QSLLabelGridLines"), pq("QSLLabelUnits"),
                           pq("QSLLabelsFreqMode")}));
}

// Plants a full stop, a bare leading full stop and a comma. All three are read as numbers and
// shown in the German form, which is why ".25" also gains its leading zero.
TEST_F(QSLPrintSettingsTest, LengthsAreStoredWithAPointAndReadInEitherFormUnderAGermanLocale) {
    store("EnvelopeWideLabelWidth", "3.875");
    store("EnvelopeTopMargin", ".25");
    store("SelfEnvelopeTopOffset", "12,5");
    store("EnvelopeReturnAddress2", "Springfield");
    QSLSetup& window = loaded();
    EXPECT_EQ(window.printPages().EnvelopeWideLabelWidth.text(), pq("3,875")) << "\".\" is a decimal mark, never a grouping";
    EXPECT_EQ(window.printPages().EnvelopeTopMargin.text(), pq("0,25"));
    EXPECT_EQ(window.printPages().EnvelopeTopOffset[1].text(), pq("12,5"));
    EXPECT_EQ(window.printPages().LabelReturnAddress[2].text(), pq("Springfield")) << "a label line repeats the envelope's";
    // Reads the box's "3,875" back through the options: the comma must count as a decimal mark
    // here too, giving 3.875 and not 3875.
    double width = 0;
    ASSERT_TRUE(Common::MeasurementToNumber(Options::EnvelopeWideLabelWidth(), width));
    EXPECT_DOUBLE_EQ(width, 3.875);

    // The operator's changes, typed and set through the options.
    window.printPages().WideLabelWidth.setText(pq("4,25"));
    EXPECT_EQ(stored("WideLabelWidth"), pq("4.25"));
    // The key's number is one above the control's index: this key holds NarrowColumnOffset[1],
    // whose default shows as "2,75". It was never stored before, so only a save of the whole group
    // can have written it.
    EXPECT_EQ(stored("NarrowColumnOffset2"), pq("2.75")) << "the whole label group is written";
    EXPECT_EQ(stored("SingleLabelWidth"), pq("3.2"));
    // The box shows "0,25", yet the store still has the planted text without its leading zero, so
    // nothing was saved from the control.
    EXPECT_EQ(stored("EnvelopeTopMargin"), pq(".25")) << "another group is not";
    Options::SetQSLCardWidth(pq("6,5"));
    EXPECT_EQ(stored("QSLCardWidth"), pq("6.5"));
    // A full stop typed under the German locale is a decimal mark as well: the result is 4.5, not
    // 45.
    window.printPages().QSLCardHeight.setText(pq("4.5"));
    EXPECT_EQ(stored("QSLCardHeight"), pq("4.5"));
    window.printPages().QSLCardTopBorder.setText(pq(""));
    EXPECT_EQ(window.printPages().QSLCardTopBorder.text(), pq("0")) << "an emptied length shows 0";
    EXPECT_EQ(stored("QSLCardTopBorder"), pq("0"));
    // Unlike the card's border above, an emptied envelope margin gets no 0. The key is expected to
    // exist with an empty text, which is not the same as being absent.
    window.printPages().EnvelopeLeftMargin.setText(pq(""));
    EXPECT_EQ(stored("EnvelopeLeftMargin"), pq("")) << "the envelope's margins may stay empty";
    window.printPages().QSLInfoUpperLeft[2].setText(pq("Tnx <NAME>"));
    EXPECT_EQ(stored("QSLInfoUpperLeft2"), pq("Tnx <NAME>"));
    window.printPages().CardFontSize[0].setText(pq("9,5"));
    window.printPages().CardFontBold[0].setValue(1);
    window.printPages().CardFontColor[4].setText(pq("65280"));
    EXPECT_EQ(stored("CardFontSize0"), pq("<absent>")) << "fonts are written when the window unloads";
    // Unloading writes the fonts: the size with a full stop, the check boxes as "True" or "False".
    // CardFontItalic0 was not touched and is written all the same.
    window.unload();
    EXPECT_EQ(stored("CardFontSize0"), pq("9.5"));
    EXPECT_EQ(stored("CardFontBold0"), pq("True"));
    EXPECT_EQ(stored("CardFontItalic0"), pq("False"));
    EXPECT_EQ(stored("CardFontColor4"), pq("65280"));

    // A new run in another locale reads the same lengths.
    platform::forms::destroyDefaultInstances();
    // The locale changes after the old window is gone and before the new one loads, while the
    // store is left as it is, so the second load sees what the first window wrote.
    useLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QSLSetup& again = loaded();
    EXPECT_EQ(again.printPages().WideLabelWidth.text(), pq("4.25"));
    EXPECT_EQ(again.printPages().QSLCardWidth.text(), pq("6.5"));
    EXPECT_EQ(again.printPages().EnvelopeTopOffset[1].text(), pq("12.5"));
    EXPECT_EQ(again.printPages().QSLInfoUpperLeft[2].text(), pq("Tnx <NAME>"));
    EXPECT_EQ(again.printPages().CardFontSize[0].text(), pq("9.5"));
    EXPECT_EQ(again.printPages().CardFontBold[0].value(), 1);
    EXPECT_EQ(again.printPages().CardFontColor[4].text(), pq("65280"));
    // The log has been growing since SetUp and covers both loads, so this also shows that the
    // empty EnvelopeLeftMargin is not taken for a refused value.
    EXPECT_EQ(errorLog(), QString()) << "every value read cleanly";
}

// Each row plants one value, loads the window and checks four things: the control's content, that
// a later key still loads, whether an error line names the key, and what the store holds
// afterwards.
TEST_F(QSLPrintSettingsTest, AValueItsFormRefusesGivesItsControlTheDefaultAndAnErrorLineAndTheRestStillLoad) {
    using Shown = std::function<QString(QSLSetup&)>;
    // Takes a pointer to member, so a row can name its control before a window exists; the window
    // is supplied when the case runs.
    auto text = [](platform::forms::TextBox QSLPrintPages::*box) {
        return [box](QSLSetup& w) { return (w.printPages().*box).text(); };
    };
    // Turns the selected index into text so that option rows compare like text rows; "-1" would
    // mean that no option is selected.
    auto option = [](platform::forms::ControlArray<platform::forms::OptionButton> QSLPrintPages::*buttons) {
        return [buttons](QSLSetup& w) { return QString::number(selectedOption(w.printPages().*buttons)); };
    };
    struct Case {
        const char* key;
        const char* value;
        Shown shown;
        const char* expected;
        // Whether an error line is expected. A value can be replaced without being refused, as
        // with the page layout "7".
        bool refused;
        // The key after the load, when the load rewrites it.
        const char* storedAfter = nullptr;
    };
    // The lengths mark the limits of what is read: " 5,75 " passes with its blanks, while
    // "1.234,5" with a grouping mark and the fraction "5 1/2" are refused. Counts must be whole
    // numbers, so "2.5" labels give the default 10. For the page layout, "abc" is refused and
    // stays stored, whereas "7" is accepted, shown as option 1 and rewritten as "4".
    const Case cases[] = {
        {"QSLCardUnits", "5", option(&QSLPrintPages::QSLCardUnits), "0", true},
        {"EnvelopeOrientation", "x", option(&QSLPrintPages::EnvelopeOrientation), "0", true},
        {"EnvelopeOrientation", "1", option(&QSLPrintPages::EnvelopeOrientation), "1", false},
        {"QSLCardWidth", "abc", text(&QSLPrintPages::QSLCardWidth), "5,5", true},
        {"QSLCardWidth", "1.234,5", text(&QSLPrintPages::QSLCardWidth), "5,5", true},
        {"QSLCardWidth", "5 1/2", text(&QSLPrintPages::QSLCardWidth), "5,5", true},
        {"QSLCardWidth", " 5,75 ", text(&QSLPrintPages::QSLCardWidth), "5,75", false},
        {"NarrowLabelsPerColumn", "ten", text(&QSLPrintPages::NarrowLabelsPerColumn), "10", true},
        {"NarrowLabelsPerColumn", "2.5", text(&QSLPrintPages::NarrowLabelsPerColumn), "10", true},
        {"QSLGridLines", "7", [](QSLSetup& w) { return QString::number(w.printPages().PrintGridLinesCheck[0].value()); }, "1", true},
        // A greyed box is a check box's value too.
        {"QSLGridLines", "2", [](QSLSetup& w) { return QString::number(w.printPages().PrintGridLinesCheck[0].value()); }, "2", false},
        {"EnvelopeAirmail", "2", [](QSLSetup& w) { return QString::number(w.printPages().AirmailCheck[0].value()); }, "2", false},
        {"QSLCardsPerPage", "abc", option(&QSLPrintPages::CardsPerPage), "1", true},
        {"QSLCardsPerPage", "7", option(&QSLPrintPages::CardsPerPage), "1", false, "4"},
        {"QSLCardsPerPage", "-1", option(&QSLPrintPages::CardsPerPage), "2", false},
        {"CardFontSize0", "big", [](QSLSetup& w) { return w.printPages().CardFontSize[0].text(); }, "8", true},
        {"CardFontSize0", "-3", [](QSLSetup& w) { return w.printPages().CardFontSize[0].text(); }, "8", true},
        {"CardFontColor0", "-5", [](QSLSetup& w) { return w.printPages().CardFontColor[0].text(); }, "16711680", true},
        {"CardFontBold5", "maybe", [](QSLSetup& w) { return QString::number(w.printPages().CardFontBold[5].value()); }, "1", true},
        {"QSLInfoLowerLeft", "", text(&QSLPrintPages::QSLInfoLowerLeft), "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        // GoogleTest has already run SetUp once and will run TearDown once more after the loop, so
        // both must bear being repeated. Calling them here gives each case an empty section, a new
        // log and a new window.
        SetUp();
        store(c.key, c.value);
        // A marker read after the key under test: its tick shows that a refused value did not stop
        // the load.
        store("AddressReportUnique", "1");
        QSLSetup& window = loaded();
        EXPECT_EQ(c.shown(window), pq(c.expected));
        EXPECT_EQ(window.printPages().AddressReportUnique.value(), 1) << "the last key still loads";
        const QString log = errorLog();
        // Compares in both directions: a refused key must appear in the log followed by its quoted
        // value, and an accepted one must not.
        EXPECT_EQ(log.contains(pq(c.key) + pq(" = \"")), c.refused) << log.toStdString();
        // Without a storedAfter the planted text must survive unchanged, so "abc" and the blanks
        // around " 5,75 " stay in the store.
        EXPECT_EQ(stored(c.key), pq(c.storedAfter ? c.storedAfter : c.value))
            << "loading writes back only a layout that is none of the four";
        TearDown();
    }
}

// Saving writes a whole group from its controls. Before the load these hold no stored values, so a
// save at that point would put them over the user's keys.
TEST_F(QSLPrintSettingsTest, AGroupIsSavedOnlyOnceItHasBeenLoaded) {
    store("QSLCardWidth", "6");
    store("NarrowLabelWidth", "2.75");
    QSLSetup& window = qslSetup();
    window.printPages().QSLCardWidth.setText(pq("7"));
    EXPECT_EQ(stored("QSLCardWidth"), pq("6")) << "the controls hold no stored values yet";
    EXPECT_EQ(stored("QSLCardHeight"), pq("<absent>"));

    // The load replaces the 7 typed too early with the stored 6; from here on the same change is
    // saved, together with the rest of its group.
    window.printPages().InitializeQSLInfo();
    EXPECT_EQ(window.printPages().QSLCardWidth.text(), pq("6"));
    window.printPages().QSLCardWidth.setText(pq("7"));
    EXPECT_EQ(stored("QSLCardWidth"), pq("7"));
    EXPECT_EQ(stored("QSLCardHeight"), pq("3.5"));
    EXPECT_EQ(stored("NarrowLabelWidth"), pq("2.75")) << "only the changed group is written";
    // "2.75" would look the same had the label group been saved, so it is this absent key that
    // proves it was not.
    EXPECT_EQ(stored("NarrowTopOffset"), pq("<absent>"));
    // An emptied box shows 0 and saves its group twice: in the change the 0
    // raises, then in the emptying's.
    Common::SetDebug(true);
    // Debug output is on for this change alone, so the completion lines counted below belong to
    // it.
    window.printPages().NarrowRowHeight.setText(pq(""));
    Common::SetDebug(false);
    EXPECT_EQ(window.printPages().NarrowRowHeight.text(), pq("0"));
    EXPECT_EQ(stored("NarrowRowHeight"), pq("0"));
    EXPECT_EQ(errorLog().count(pq("DXQSLModule.SaveQSLLabelInfo complete")), 2);
    window.printPages().PrintGridLinesCheck[1].setValue(0);
    EXPECT_EQ(stored("QSLLabelGridLines"), pq("0"));
    EXPECT_EQ(stored("QSLGridLines"), pq("1")) << "each grid-lines box writes its own key (this one as loaded)";
}

// The box sits on the ADIF page but is filled by the print pages' load. Loading twice in one
// window shows that the key is read again and not remembered from the first time.
TEST_F(QSLPrintSettingsTest, EachLoadReadsTheQSLFilesFrequencyPrecisionAgain) {
    store("QSLFileFreqPrecision", "5");
    QSLSetup& window = loaded();
    EXPECT_EQ(window.adifPage().QSLFilesFreqDecimals.text(), pq("5"));
    store("QSLFileFreqPrecision", "4");
    window.printPages().InitializeQSLInfo();
    EXPECT_EQ(window.adifPage().QSLFilesFreqDecimals.text(), pq("4"));
    EXPECT_EQ(stored("QSLFileFreqPrecision"), pq("4")) << "loading writes nothing back";
}

TEST_F(QSLPrintSettingsTest, AGroupThatFailedToLoadIsNotSavedOverItsStoredKeys) {
    store("NarrowTopOffset", "0.75");
    store("NarrowLabelWidth", "2.25");
    QSLSetup& window = qslSetup();
    // Has to be set before the load: putting the stored 0.75 into the box raises the change, which
    // throws in the middle of the label group. The load is expected to log the key and go on with
    // the next.
    window.printPages().NarrowTopOffset.onChange = [] { throw platform::Error(5, pq("Invalid procedure call or argument")); };
    window.printPages().InitializeQSLInfo();
    EXPECT_TRUE(errorLog().contains(pq("DXQSLModule.InitializeQSLInfo, key = NarrowTopOffset"))) << errorLog().toStdString();
    EXPECT_EQ(window.printPages().NarrowLabelWidth.text(), pq("2,25")) << "the keys after it still load";
    EXPECT_EQ(window.printPages().QSLCardWidth.text(), pq("5,5"));
    // The box did load, but its group counts as failed, so the change must not be saved. Writing
    // the group now could put the content of a half-loaded control over a good key.
    window.printPages().NarrowLabelWidth.setText(pq("3"));
    EXPECT_EQ(stored("NarrowLabelWidth"), pq("2.25")) << "the label group is not written";
    EXPECT_EQ(stored("NarrowRowHeight"), pq("<absent>"));
    // Failure is kept per group, so the card group still saves.
    window.printPages().QSLCardWidth.setText(pq("6"));
    EXPECT_EQ(stored("QSLCardWidth"), pq("6")) << "the groups that loaded are";
}

TEST_F(QSLPrintSettingsTest, ThePageLayoutSetsTheCardsPerSheetAndTheSeparationGuides) {
    store("QSLCardsPerPage", "3");
    store("QSLSeparationLines", "1");
    QSLSetup& window = loaded();
    EXPECT_EQ(selectedOption(window.printPages().CardsPerPage), 3);
    EXPECT_EQ(DXQSLModule::GetCardsPerSheet(), 1);
    // The box is only disabled; its stored tick stays visible and is still there when four cards
    // are chosen again.
    EXPECT_FALSE(window.printPages().PrintCutlinesCheck.enabled());
    EXPECT_EQ(window.printPages().PrintCutlinesCheck.value(), 1) << "disabled with its tick";
    // Ties an option's index to the value stored for it and to the cards it puts on a sheet.
    struct Step {
        int option;
        const char* stored;
        int cards;
    };
    // The stored value is not the index: option 2 is stored as "-1", option 1 as "4" and option 0
    // as "1". The steps begin with option 3 selected and never pick the current option again, so
    // each one is a real change.
    for (const Step& step : {Step{2, "-1", 1}, Step{1, "4", 4}, Step{0, "1", 1}, Step{3, "3", 1}}) {
        window.printPages().CardsPerPage[step.option].setValue(true);
        EXPECT_EQ(stored("QSLCardsPerPage"), pq(step.stored));
        EXPECT_EQ(DXQSLModule::GetCardsPerSheet(), step.cards);
        EXPECT_EQ(window.printPages().PrintCutlinesCheck.enabled(), step.cards == 4);
    }
    EXPECT_EQ(stored("QSLSeparationLines"), pq("1"));
    // The last step left one card on the sheet, so the 4 read back comes from this call: a count
    // of 2 is taken as four.
    DXQSLModule::SetCardsPerSheet(2);
    EXPECT_EQ(DXQSLModule::GetCardsPerSheet(), 4) << "a sheet holds one card or four";
}

// The number 7 is readable but names no layout, so the load falls back to option 1 and, unlike
// with a refused text, corrects the stored key to "4".
TEST_F(QSLPrintSettingsTest, APageLayoutOfNoneOfTheFourIsShownAndStoredAsFourCards) {
    store("QSLCardsPerPage", "7");
    QSLSetup& window = loaded();
    EXPECT_EQ(selectedOption(window.printPages().CardsPerPage), 1);
    EXPECT_EQ(DXQSLModule::GetCardsPerSheet(), 4);
    EXPECT_EQ(stored("QSLCardsPerPage"), pq("4"));
}

TEST_F(QSLPrintSettingsTest, TheBackgroundPictureDialogStoresThePathnameAndItsFolderAndACancelNothing) {
    testsupport::DialogScript dialogs;
    store("QSLCardBackgroundImageFolder", "/home/op/cards");
    QSLSetup& window = loaded();
    EXPECT_EQ(window.printPages().BackgroundImageFolder(), pq("/home/op/cards"));
    // The answer is queued before the click, because the dialog takes it while the click is being
    // handled.
    dialogs.cancelFile();
    window.printPages().BackgroundImageSelect.click();
    EXPECT_EQ(stored("QSLCardBackgroundImagePathname"), pq("<absent>"));
    dialogs.answerFile(pq("/home/op/pictures/front.bmp"));
    window.printPages().BackgroundImageSelect.click();
    EXPECT_EQ(window.printPages().BackgroundImagePathname.text(), pq("/home/op/pictures/front.bmp"));
    EXPECT_EQ(stored("QSLCardBackgroundImagePathname"), pq("/home/op/pictures/front.bmp"));
    // The folder is the chosen pathname without its last part: "/home/op/pictures/front.bmp" gives
    // "/home/op/pictures".
    EXPECT_EQ(stored("QSLCardBackgroundImageFolder"), pq("/home/op/pictures"));
    EXPECT_EQ(window.printPages().BackgroundImageFolder(), pq("/home/op/cards")) << "the next pick starts where the load left it";
    // The dialog offers bitmaps, which the cards can load.
    const platform::ScriptedDialogs::Call& asked = dialogs.calls().back();
    EXPECT_EQ(asked.file.filter, pq("Pictures (*.bmp)|*.bmp"));
    EXPECT_EQ(asked.file.defaultExt, pq(".bmp"));
    // Asks Qt itself, since a filter for bitmaps is of use only if Qt's image reader can load
    // them.
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("bmp"));
    // The next pick proposes the pathname in the box; a cancel keeps it.
    dialogs.cancelFile();
    window.printPages().BackgroundImageSelect.click();
    // The last recorded call is the dialog just cancelled; it had been opened with the pathname
    // from the box as its proposal.
    EXPECT_EQ(dialogs.calls().back().file.fileName, pq("/home/op/pictures/front.bmp"));
    EXPECT_EQ(stored("QSLCardBackgroundImagePathname"), pq("/home/op/pictures/front.bmp"));
}

} // namespace
