#pragma once

#include "common/ErrorLog.h"

#include <QString>
#include <exception>
#include <optional>

namespace Common {

// A procedure's trace name, held once, and the step it has reached: the
// error report of a failure names both, "Module.Procedure, State = n"
// ("Module.Procedure" while the procedure has marked no step). The procedure
// is the enclosing function's name unless another is given (a helper split
// out of a procedure keeps reporting as that procedure).
//
//     Common::ProcedureScope scope("CorvelMain");
//     return scope.guard([&] { scope.step(1); ...; return true; }, false);
class ProcedureScope {
public:
    // The names are literals (or the compiler's name of the function): the
    // trace name is only put together when something asks for it, so that a
    // procedure that does not fail pays nothing for it.
    explicit ProcedureScope(const char* module, const char* procedure = __builtin_FUNCTION())
        : module_(module), procedure_(procedure) {}
    // A name made at run time (a kit's module and a procedure named after
    // its award: "WAZModule", "GetWAZProgressFilter").
    ProcedureScope(const QString& module, const QString& procedure)
        : traceName_(module + QLatin1Char('.') + procedure) {}
    ProcedureScope(const ProcedureScope&) = delete;
    ProcedureScope& operator=(const ProcedureScope&) = delete;

    void step(int reached) { step_ = reached; }
    std::optional<int> reached() const { return step_; }
    const QString& name() const {
        if (module_) {
            traceName_ = QString::fromLatin1(module_) + QLatin1Char('.') + QString::fromLatin1(procedure_);
            module_ = nullptr;
        }
        return traceName_;
    }

    // The text the error log gives a failure: the trace name and the step.
    QString reportText() const {
        return step_ ? name() + QStringLiteral(", State = ") + QString::number(*step_) : name();
    }
    void report(const std::exception& e) const { ReportError(e, reportText()); }

    // Runs fn; a failure is reported and gives the neutral result.
    template <class Fn, class Result>
    Result guard(Fn&& fn, Result neutral) const {
        try {
            return fn();
        } catch (const std::exception& e) {
            report(e);
            return neutral;
        }
    }
    template <class Fn>
    void guard(Fn&& fn) const {
        try {
            fn();
        } catch (const std::exception& e) {
            report(e);
        }
    }

private:
    mutable const char* module_ = nullptr;
    const char* procedure_ = nullptr;
    mutable QString traceName_;
    std::optional<int> step_;
};

} // namespace Common
