#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Trelvex {

// The names of the back buttons of the screens on top of each other. A screen pushes its back
// button's name when it is shown after being hidden and pops when it is hidden; the Cancel key
// presses and releases the name on top.
class BackButtonStack final {
public:
    void push(std::string_view buttonName) { names_.emplace_back(buttonName); }
    // Popping an empty stack is harmless: a screen hidden twice must not break the others.
    void pop() {
        if (!names_.empty())
            names_.pop_back();
    }
    bool empty() const { return names_.empty(); }
    size_t size() const { return names_.size(); }
    // The empty name when nothing is stacked.
    std::string_view top() const { return names_.empty() ? std::string_view() : names_.back(); }

private:
    std::vector<std::string> names_;
};

}  // namespace Trelvex
