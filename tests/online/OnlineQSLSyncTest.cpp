// The progress window of the online synchronisations: its Abort, its close
// box and its end.
#include "OnlineFixture.h"

#include "platform/sys/LineReader.h"

using OnlineQSLSyncTest = OnlineTest;

TEST_F(OnlineQSLSyncTest, AbortStopsTheOperationsTransferAndNotesItInTheResults) {
    OnlineQSLSync& window = onlineQSLSync();
    window.show();
    int cancels = 0;
    // A cancel handle is what marks an operation as running; the second half of the test clears it
    // and gets a different Abort.
    window.SetCancelHandle([&] { ++cancels; });
    const QString results = dir.file(QStringLiteral("results.txt"));
    ASSERT_TRUE(ADIF::OpenSyncResultsFile(results, false));
    testsupport::writeFile(dir.file(QStringLiteral("report.txt")), "<eoh>\n");
    // Stands for an import in progress. Abort must close the report it reads, not only stop the
    // transfer.
    ADIF::importState().InputFile = std::make_unique<platform::sys::LineReader>();
    ADIF::importState().InputFile->open(dir.file(QStringLiteral("report.txt")));

    window.AbortCmd.click();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(window.AbortCmd.enabled()); // the request the operation polls
    // The window stays for the running operation to close, once that has noticed the request.
    EXPECT_TRUE(window.isLoaded());
    EXPECT_FALSE(ADIF::importState().InputFile->isOpen());
    ADIF::CloseSyncResultsFile();
    EXPECT_EQ(contents(results), "Operation aborted\r\n\r\n");
    ADIF::importState().InputFile.reset();

    // With no operation running, Abort only closes the window, and nothing
    // is written anywhere.
    window.ClearCancelHandle();
    // The first click disabled the button, so it has to be enabled before it can be clicked again.
    window.AbortCmd.setEnabled(true);
    window.AbortCmd.click();
    EXPECT_FALSE(window.isLoaded());
    // The same text as before: a second note would have been added to it.
    EXPECT_EQ(contents(results), "Operation aborted\r\n\r\n");
}

TEST_F(OnlineQSLSyncTest, TheCloseBoxHidesTheWindowAndLiftsTheBusyRefusal) {
    OnlineQSLSync& window = onlineQSLSync();
    // With a handle set the window is in use by an operation, which is when closing it by its box
    // must not end it.
    window.SetCancelHandle([] {});
    window.show();
    EXPECT_TRUE(OnlineQSLSyncShown());
    window.move(1440, 2880);
    // The unload is refused, and the window is only hidden. It stays loaded for the operation that
    // still writes to it.
    EXPECT_FALSE(window.unload(0)); // the close box
    EXPECT_TRUE(window.isLoaded());
    EXPECT_FALSE(OnlineQSLSyncShown());
    EXPECT_TRUE(window.AbortCmd.enabled()); // the operation is not told
    // Without an argument the window really unloads, so the next show() has to take its place from
    // what was kept.
    window.unload();
    window.show();
    EXPECT_NEAR(window.left(), 1440, 30); // placed where it was
    EXPECT_NEAR(window.top(), 2880, 30);

    window.OperationComplete();
    // Called twice because a second end of the same operation must change nothing.
    window.OperationComplete();
    EXPECT_FALSE(window.AbortCmd.visible());
    EXPECT_TRUE(window.OKCmd.visible());
    window.OKCmd.click();
    EXPECT_FALSE(window.isLoaded());
}

TEST_F(OnlineQSLSyncTest, TheWindowIsAFixedDialogWithoutATaskbarEntryWhateverSizeWasSaved) {
    // A saved size from elsewhere, which the fixed window has to ignore.
    for (const char* key : {"OnlineQSLSyncWidth", "OnlineQSLSyncHeight"})
        Common::SaveSetting("Varnoke", "Windows", key, "4500");
    OnlineQSLSync& window = onlineQSLSync();
    window.show();
    const QWidget* frame = window.window();
    const Qt::WindowFlags flags = frame->windowFlags();
    // The window type is a group of bits, so it is masked out and compared whole; testing single
    // bits could match other types.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Equal limits are what keep the user from resizing the frame.
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    EXPECT_EQ(frame->size(), frame->minimumSize());
    window.unload();
}

TEST_F(OnlineQSLSyncTest, ShownInFrontForAMomentItLeavesACaptureKeptOnTopAboveIt) {
    platform::forms::Form capture(QStringLiteral("Capture"));
    capture.load();
    capture.show();
    for (bool onTop : {false, true}) {
        Options::SetCaptureOnTopCheck(onTop);
        // Cleared in each round, so that a capture found on top was put there by the call below
        // and not by the round before.
        capture.setTopmost(false);
        Online::syncWindowNotices().showInFront(true);
        // Coming to the front is momentary: a window left on top would cover the capture that the
        // option keeps above.
        EXPECT_FALSE(onlineQSLSync().topmost()) << onTop;
        EXPECT_EQ(capture.topmost(), onTop) << onTop;
        onlineQSLSync().unload();
    }
    capture.unload();
}
