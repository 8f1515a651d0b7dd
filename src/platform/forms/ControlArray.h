#pragma once

#include "platform/core/Error.h"

#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

namespace platform::forms {

// Controls that share a name and their handlers, told apart by an index.
// Indexes may leave gaps; using a missing index raises 340. Handlers bound
// with bind() receive the index first and apply to elements added later too:
//     Fieldbox.bind(&TextBox::onChange, [this](int i) { Fieldbox_Change(i); });
//     Fieldbox.bind(&TextBox::onKeyPress, [this](int i, int& k) { Fieldbox_KeyPress(i, k); });
template <class T>
class ControlArray {
public:
    ControlArray() = default;
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    // Creates element `index` from the constructor arguments (error 360 when
    // it exists).
    template <class... Args>
    T& add(int index, Args&&... args) {
        if (elements_.count(index))
            throw Error(360, QStringLiteral("Object already loaded"));
        auto& slot = elements_[index];
        slot = std::make_unique<T>(std::forward<Args>(args)...);
        for (auto& binder : binders_)
            binder(index, *slot);
        return *slot;
    }
    // Removes element `index` (error 340 when missing).
    void remove(int index) {
        check(index);
        elements_.erase(index);
    }

    T& operator[](int index) { return at(index); }
    const T& operator[](int index) const { return at(index); }
    T& at(int index) {
        check(index);
        return *elements_.find(index)->second;
    }
    const T& at(int index) const {
        check(index);
        return *elements_.find(index)->second;
    }
    bool exists(int index) const { return elements_.count(index) != 0; }
    int count() const { return static_cast<int>(elements_.size()); }
    // Lowest and highest index (0 and -1 when empty).
    int lBound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
    int uBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
    std::vector<int> indexes() const {
        std::vector<int> out;
        for (const auto& e : elements_)
            out.push_back(e.first);
        return out;
    }

    template <class C, class... A, class F>
    void bind(std::function<void(A...)> C::*event, F handler) {
        static_assert(std::is_base_of_v<C, T>, "the event belongs to another control kind");
        auto binder = [event, handler](int index, T& control) {
            control.*event = [handler, index](A... args) { handler(index, std::forward<A>(args)...); };
        };
        for (auto& e : elements_)
            binder(e.first, *e.second);
        binders_.push_back(binder);
    }

private:
    void check(int index) const {
        if (!elements_.count(index))
            throw Error(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    }

    std::map<int, std::unique_ptr<T>> elements_;
    std::vector<std::function<void(int, T&)>> binders_;
};

} // namespace platform::forms
