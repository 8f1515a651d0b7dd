/*
 * Checks two scope objects used around a command. ProcedureScope names a procedure, and its
 * guard() runs the body, turning an exception into an error log line and a fallback result.
 * CommandLockScope takes a shell's command lock and pointer and gives them back when it ends.
 * ErrorLogProbe shows what guard() reports, and a recording shell shows the order of the lock's
 * calls.
 */
#include "ErrorLogProbe.h"

#include "common/CommandLockScope.h"
#include "common/ProcedureScope.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Calls the constructor from a member function without naming a procedure: the name is then the
// enclosing function's, without its class.
struct LogWindow {
    QString traceOfMember() { return Common::ProcedureScope("CorvelMain").name(); }
};

TEST(ProcedureScopeTest, TraceNameIsTheModuleAndTheEnclosingProcedureUnlessGiven) {
    LogWindow w;
    EXPECT_EQ(w.traceOfMember(), QStringLiteral("CorvelMain.traceOfMember"));
    EXPECT_EQ(Common::ProcedureScope("CorvelModule", "UpdateLogPositionRecordset").name(),
              QStringLiteral("CorvelModule.UpdateLogPositionRecordset"));
    // Names put together at run time are accepted as QString too.
    const QString award = QStringLiteral("WAZ");
    EXPECT_EQ(Common::ProcedureScope(award + QStringLiteral("Module"), QStringLiteral("Get") + award).name(),
              QStringLiteral("WAZModule.GetWAZ"));
}

TEST(ProcedureScopeTest, AFailureIsReportedWithTheStepReachedAndGivesTheNeutralResult) {
    ErrorLogProbe log;
    Common::ProcedureScope scope("DXQSLModule", "ClearQSLDatabase");
    // Until step() is called, the report text carries no state.
    EXPECT_EQ(scope.reportText(), QStringLiteral("DXQSLModule.ClearQSLDatabase"));

    const int result = scope.guard(
        [&] {
            scope.step(3);
            throw platform::Error(3021, QStringLiteral("No current record."));
            // Never reached, but it gives the lambda the return type int, to match the fallback.
            // With the throw alone it would be void.
            return 1;
        },
        -1);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(scope.reportText(), QStringLiteral("DXQSLModule.ClearQSLDatabase, State = 3"));
    EXPECT_TRUE(log.contains(QStringLiteral("program error 3021 in module DXQSLModule.ClearQSLDatabase, State = 3: ")))
        << log.text().toStdString();

    // Step 0 is a step; an exception of another kind is an internal error.
    Common::ProcedureScope second("CorvelMain", "InitTimer_Timer");
    // A body that returns nothing needs no fallback. The standard exception carries no program
    // error number and is logged as 51.
    second.guard([&] {
        second.step(0);
        throw std::runtime_error("boom");
    });
    EXPECT_TRUE(log.contains(QStringLiteral("program error 51 in module CorvelMain.InitTimer_Timer, State = 0: ")));

    // A run that succeeds reports nothing and gives its own result.
    const qsizetype lines = log.text().size();
    // The scope still holds step 3 from the failed run, and a success must not report it.
    EXPECT_EQ(scope.guard([] { return 7; }, -1), 7);
    EXPECT_EQ(log.text().size(), lines);
}

// Has no base class: CommandLockScope works with a shell type that offers these two methods.
struct RecordingShell {
    std::vector<QString> calls;
    void SetCommandInProgress(bool on) { calls.push_back(on ? QStringLiteral("lock") : QStringLiteral("unlock")); }
    void SetMousePointer(int pointer) { calls.push_back(QStringLiteral("pointer %1").arg(pointer)); }
};

TEST(CommandLockScopeTest, GivesTheLockAndPointerBackInOrderOnEveryWayOut) {
    // The lock is taken before the pointer changes and given back after the pointer is reset, so
    // the pointer changes only while the lock is held.
    const std::vector<QString> expected{QStringLiteral("lock"), QStringLiteral("pointer 11"), QStringLiteral("pointer 0"),
                                        QStringLiteral("unlock")};
    RecordingShell thrown;
    try {
        // Unwinding destroys the lock before the handler runs, while the shell outside the try
        // block lives on to be compared.
        Common::CommandLockScope lock(thrown);
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(thrown.calls, expected);

    // Released early, the end of the scope gives nothing back a second time.
    RecordingShell early;
    {
        Common::CommandLockScope lock(early);
        lock.release();
        // Compared inside the scope, to show that release() itself makes both calls at once.
        EXPECT_EQ(early.calls, expected);
    }
    EXPECT_EQ(early.calls, expected);

    // A command that leaves the pointer alone takes and gives back the lock only.
    RecordingShell lockOnly;
    try {
        Common::CommandLockScope lock(lockOnly, Common::LockPointer::Untouched);
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(lockOnly.calls, (std::vector<QString>{QStringLiteral("lock"), QStringLiteral("unlock")}));
}

} // namespace
