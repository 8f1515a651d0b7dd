#include "platform/forms/DefaultInstance.h"

#include <utility>
#include <vector>

namespace platform::forms {

namespace {
std::vector<std::pair<std::type_index, std::unique_ptr<Form>>>& instances() {
    static std::vector<std::pair<std::type_index, std::unique_ptr<Form>>> list;
    return list;
}
} // namespace

namespace detail {

Form* findDefaultInstance(std::type_index type) {
    for (auto& [t, f] : instances())
        if (t == type)
            return f.get();
    return nullptr;
}

void addDefaultInstance(std::type_index type, std::unique_ptr<Form> form) {
    instances().emplace_back(type, std::move(form));
}

} // namespace detail

void destroyDefaultInstances() {
    auto& list = instances();
    while (!list.empty()) {
        // Take the window off the list before destroying it, so a destructor
        // that asks for another window finds the list consistent.
        std::unique_ptr<Form> last = std::move(list.back().second);
        list.pop_back();
        last.reset();
    }
}

} // namespace platform::forms
