#pragma once

#include "platform/forms/Form.h"

#include <memory>
#include <typeindex>

namespace platform::forms {

namespace detail {
Form* findDefaultInstance(std::type_index type);
void addDefaultInstance(std::type_index type, std::unique_ptr<Form> form);
} // namespace detail

// The one instance of a window class that the program refers to by the
// window's name, created on first use and kept until
// destroyDefaultInstances(). Unloading a window does not destroy it: its
// controls keep their values, as the program expects.
template <class T>
T& defaultInstance() {
    const std::type_index type(typeid(T));
    if (Form* f = detail::findDefaultInstance(type))
        return static_cast<T&>(*f);
    auto created = std::make_unique<T>();
    T& ref = *created;
    detail::addDefaultInstance(type, std::move(created));
    return ref;
}

// True when the window's default instance exists.
template <class T>
bool hasDefaultInstance() {
    return detail::findDefaultInstance(std::type_index(typeid(T))) != nullptr;
}

// Destroys every default instance, newest first: at the end of the program
// (before the application object goes) and between tests.
void destroyDefaultInstances();

} // namespace platform::forms
