#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace Trelvex {

// Type-independent face of a shared value, so a set of them can be reset together.
class GameVariableBase {
public:
    virtual ~GameVariableBase() = default;
    // The value starts from its default every time the variable is enabled.
    virtual void OnEnable() = 0;
};

// A named value shared by scene objects that do not know each other: one writes it, the others
// read it.
template <typename T>
class GameVariable final : public GameVariableBase {
public:
    explicit GameVariable(std::string name = {}, T defaultValue = T{})
        : Value(defaultValue), DefaultValue(std::move(defaultValue)), name_(std::move(name)) {}

    T Value;
    T DefaultValue;

    const std::string& name() const { return name_; }
    void OnEnable() override { Value = DefaultValue; }
    void SaveValueAsDefault() { DefaultValue = Value; }

private:
    std::string name_;
};

// A field that is either a constant of its own or a shared variable. Without a variable it
// falls back to the constant, so an unwired reference reads a defined value.
template <typename T>
class GameVariableReference final {
public:
    GameVariableReference() = default;
    explicit GameVariableReference(T constant) : ConstantValue(std::move(constant)) {}
    explicit GameVariableReference(std::shared_ptr<GameVariable<T>> variable)
        : UseConstant(false), Variable(std::move(variable)) {}

    bool UseConstant = true;
    T ConstantValue{};
    std::shared_ptr<GameVariable<T>> Variable;

    const T& Value() const { return usesVariable() ? Variable->Value : ConstantValue; }
    void SetValue(T value) {
        if (usesVariable()) {
            Variable->Value = std::move(value);
        } else {
            ConstantValue = std::move(value);
        }
    }

private:
    bool usesVariable() const { return !UseConstant && Variable != nullptr; }
};

using FloatVariable = GameVariable<float>;
using DoubleVariable = GameVariable<double>;
using IntVariable = GameVariable<int>;
using StringVariable = GameVariable<std::string>;
using FloatReference = GameVariableReference<float>;
using DoubleReference = GameVariableReference<double>;
using IntReference = GameVariableReference<int>;
using StringReference = GameVariableReference<std::string>;

// The shared variables of a run, found by type and name. Asking for a missing one creates it
// with a default-constructed value, so the writer and the readers may come in any order.
class GameVariables final {
public:
    template <typename T>
    std::shared_ptr<GameVariable<T>> get(std::string_view name) {
        Key key{std::type_index(typeid(T)), std::string(name)};
        auto it = variables_.find(key);
        if (it == variables_.end()) {
            it = variables_
                     .emplace(std::move(key), std::make_shared<GameVariable<T>>(std::string(name)))
                     .first;
        }
        return std::static_pointer_cast<GameVariable<T>>(it->second);
    }

    template <typename T>
    GameVariableReference<T> reference(std::string_view name) {
        return GameVariableReference<T>(get<T>(name));
    }

    // Resets every value to its default (a new run of the scene that owns them).
    void enableAll() {
        for (auto& [key, variable] : variables_) variable->OnEnable();
    }

private:
    using Key = std::pair<std::type_index, std::string>;
    std::map<Key, std::shared_ptr<GameVariableBase>> variables_;
};

}  // namespace Trelvex
