#include "platform/forms/DefaultInstance.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::forms {

namespace {
std::vector<std::pair<std::type_index, std::unique_ptr<Form>>>& instances() {
    static std::vector<std::pair<std::type_index, std::unique_ptr<Form>>> list;
    return list;
}
// The same instances by class: the program asks for its windows at every
// turn, and a walk of the list compares the type names one by one. Never
// destroyed: a window destroyed with the list at exit may still ask.
std::unordered_map<std::type_index, Form*>& byType() {
    static auto* index = new std::unordered_map<std::type_index, Form*>;
    return *index;
}
std::unordered_map<const char*, Form*>& byNameAddress() {
    static auto* index = new std::unordered_map<const char*, Form*>;
    return *index;
}
} // namespace

namespace detail {

Form* findDefaultInstance(std::type_index type) {
    // A class's type name is found by its address first (one per class in
    // the program), by its text only the first time.
    auto& byName = byNameAddress();
    if (const auto known = byName.find(type.name()); known != byName.end())
        return known->second;
    const auto& index = byType();
    const auto it = index.find(type);
    if (it == index.end())
        return nullptr;
    byName.emplace(type.name(), it->second);
    return it->second;
}

void addDefaultInstance(std::type_index type, std::unique_ptr<Form> form) {
    Form* added = form.get();
    instances().emplace_back(type, std::move(form));
    byType().emplace(type, added);
}

} // namespace detail

void destroyDefaultInstances() {
    auto& list = instances();
    while (!list.empty()) {
        // Take the window off the list before destroying it, so a destructor
        // that asks for another window finds the list consistent.
        std::unique_ptr<Form> last = std::move(list.back().second);
        byType().erase(list.back().first);
        byNameAddress().clear();
        list.pop_back();
        last.reset();
    }
}

} // namespace platform::forms
