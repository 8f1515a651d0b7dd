// The QSL configuration's Add Needed and Add Requested options: their
// defaults, the award boxes stored at once in "Configuration" with the WAZ
// warning, and one Sent Via box per family.
#include "common/Options.h"
#include "common/Settings.h"
#include "config/QSLSetup.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"
#include "support/DialogScript.h"

#include <gtest/gtest.h>

namespace {

QString qo(const char* text) { return QString::fromUtf8(text); }

class QSLQueueOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::forms::destroyDefaultInstances();
        platform::SettingsStore store;
        for (const QString& key : store.keys(qo("Varnoke"), qo("Configuration")))
            if (key.startsWith(qo("AddNeeded")) || key.startsWith(qo("AddRequested")))
                store.deleteSetting(qo("Varnoke"), qo("Configuration"), key);
    }
    void TearDown() override { platform::forms::destroyDefaultInstances(); }
    static QString stored(const char* key) {
        return platform::SettingsStore().getSetting(qo("Varnoke"), qo("Configuration"), qo(key)).value_or(qo("<absent>"));
    }
    testsupport::DialogScript dialogs;
};

TEST_F(QSLQueueOptionsTest, DefaultsAwardsAndTheWAZWarning) {
    QSLSetup& w = qslSetup();
    EXPECT_EQ(w.AddNeededAwardCheck[0].value(), 1);
    EXPECT_EQ(w.AddNeededAwardCheck[1].value(), 1);
    EXPECT_EQ(w.AddNeededAwardCheck[2].value(), 0);
    EXPECT_EQ(w.AddNeededAllQSOs.value(), 1);
    EXPECT_EQ(stored("AddNeededAward0"), qo("<absent>")) << "loading writes nothing";

    w.AddNeededAwardCheck[4].setValue(1);
    EXPECT_EQ(stored("AddNeededAward4"), qo("1"));
    Options::SetWAZProgressDisplayCheck(false);
    ASSERT_FALSE(Options::WAZProgressDisplayCheck());
    w.AddNeededAwardCheck[1].setValue(0);
    dialogs.answerMsgBox(platform::vbOK);
    w.AddNeededAwardCheck[1].setValue(1);
    EXPECT_EQ(dialogs.calls().back().title, qo("Varnoke Add Needed configuration"));
    EXPECT_TRUE(dialogs.calls().back().text.startsWith(qo("the Add Needed function will not populate the QSL Queue")));
    EXPECT_EQ(stored("AddNeededAward1"), qo("1")) << "the box stays checked";
}

TEST_F(QSLQueueOptionsTest, CheckingASentViaBoxUnchecksTheOthersOfItsFamilyOnly) {
    QSLSetup& w = qslSetup();
    w.AddRequestedSetQSLSentViaBuroCheck.setValue(1);
    w.AddNeededSetQSLSentViaBuroCheck.setValue(1);
    w.AddNeededSetQSLSentViaReplyCardCheck.setValue(1);
    EXPECT_EQ(w.AddNeededSetQSLSentViaBuroCheck.value(), 0);
    EXPECT_EQ(w.AddNeededSetQSLSentViaReplyCardCheck.value(), 1);
    EXPECT_EQ(w.AddRequestedSetQSLSentViaBuroCheck.value(), 1) << "the families do not touch each other";
    w.AddNeededSetQSLSentViaReplyCardCheck.setValue(0);
    EXPECT_EQ(w.AddNeededSetQSLSentViaDirectCheck.value() + w.AddNeededSetQSLSentViaBuroCheck.value(), 0)
        << "none checked is allowed";
    EXPECT_EQ(stored("AddNeededSetQSLViaReplyCard"), qo("0"));
}

} // namespace
