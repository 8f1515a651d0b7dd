#pragma once

#include "common/ErrorLog.h"

#include <QString>
#include <exception>
#include <optional>
#include <source_location>
#include <string_view>

namespace Common {

// A procedure's trace name, held once, and the step it has reached: the
// error report of a failure names both, "Module.Procedure, State = n"
// ("Module.Procedure" while the procedure has marked no step). The procedure
// is the enclosing function's name; the module is the one given, else the
// function's class or namespace. A procedure whose name in the log differs
// from its function's gives both parts.
//
//     Common::ProcedureScope scope("CorvelMain");
//     return scope.guard([&] { scope.step(1); ...; return true; }, false);
class ProcedureScope {
public:
    explicit ProcedureScope(const char* module = nullptr,
                            std::source_location where = std::source_location::current())
        : traceName_(traceName(module, nullptr, where.function_name())) {}
    ProcedureScope(const char* module, const char* procedure) : traceName_(traceName(module, procedure, "")) {}

    void step(int reached) { step_ = reached; }
    std::optional<int> reached() const { return step_; }
    const QString& name() const { return traceName_; }

    // The text the error log gives a failure: the trace name and the step.
    QString reportText() const {
        return step_ ? traceName_ + QStringLiteral(", State = ") + QString::number(*step_) : traceName_;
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

    // "Module.Procedure" from the parts given and a function's signature as
    // the compiler writes it ("bool Ns::Class::Proc(int) const"); a function
    // in an unnamed namespace has no module of its own.
    static QString traceName(const char* module, const char* procedure, std::string_view signature) {
        std::string_view qualified = signature.substr(0, signature.find('('));
        if (const auto space = qualified.rfind(' '); space != std::string_view::npos)
            qualified.remove_prefix(space + 1);
        std::string_view function = qualified;
        std::string_view owner;
        if (const auto colons = qualified.rfind("::"); colons != std::string_view::npos) {
            function = qualified.substr(colons + 2);
            owner = qualified.substr(0, colons);
            if (const auto outer = owner.rfind("::"); outer != std::string_view::npos)
                owner.remove_prefix(outer + 2);
            if (owner == "{anonymous}")
                owner = {};
        }
        const QString moduleName =
            module ? QString::fromLatin1(module) : QString::fromLatin1(owner.data(), qsizetype(owner.size()));
        const QString procedureName = procedure ? QString::fromLatin1(procedure)
                                                : QString::fromLatin1(function.data(), qsizetype(function.size()));
        return moduleName.isEmpty() ? procedureName : moduleName + QLatin1Char('.') + procedureName;
    }

private:
    QString traceName_;
    std::optional<int> step_;
};

} // namespace Common
