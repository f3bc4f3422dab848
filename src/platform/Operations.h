#pragma once
// Operations bound by name: buttons, sliders, animation events and the
// script driver call component operations by their names. Each component
// class registers its bindable operations once in a static Bind().
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tw {

class Component;
class GameObject;

// An argument that does not convert to the operation's parameter type.
class BadArgument : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

using OpArg = std::optional<std::string>;
using OpFn = std::function<void(Component&, const OpArg&)>;
// Reads an object-reference field of a component: the object it refers
// to, or nullptr when it is unset or gone.
using FieldFn = std::function<GameObject*(const Component&)>;

class OperationTable {
public:
    void Add(std::string name, OpFn fn) { ops_[std::move(name)] = std::move(fn); }
    const OpFn* Find(std::string_view name) const {
        auto it = ops_.find(std::string(name));
        return it == ops_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& [name, fn] : ops_) out.push_back(name);
        return out;
    }

    // Object-reference fields by name, so scripts and checks can name what
    // a component's field points at.
    void AddField(std::string name, FieldFn fn) { fields_[std::move(name)] = std::move(fn); }
    const FieldFn* FindField(std::string_view name) const {
        auto it = fields_.find(std::string(name));
        return it == fields_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> FieldNames() const {
        std::vector<std::string> out;
        for (const auto& [name, fn] : fields_) out.push_back(name);
        return out;
    }

private:
    std::map<std::string, OpFn> ops_;
    std::map<std::string, FieldFn> fields_;
};

namespace detail {

template <class A>
A ParseArg(const OpArg& arg) {
    using T = std::remove_cvref_t<A>;
    if (!arg) throw BadArgument("missing argument");
    const std::string& s = *arg;
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        return s;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
        throw BadArgument("expected true or false, got \"" + s + "\"");
    } else if constexpr (std::is_enum_v<T>) {
        T value{};
        // Enumerations name their values through an ADL-found ParseEnumName.
        if (ParseEnumName(std::string_view(s), value)) return value;
        throw BadArgument("unknown value \"" + s + "\"");
    } else if constexpr (std::is_integral_v<T>) {
        T value{};
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (ec != std::errc() || p != s.data() + s.size()) throw BadArgument("expected an integer, got \"" + s + "\"");
        return value;
    } else if constexpr (std::is_floating_point_v<T>) {
        T value{};
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (ec != std::errc() || p != s.data() + s.size()) throw BadArgument("expected a number, got \"" + s + "\"");
        return value;
    } else {
        static_assert(sizeof(T) == 0, "unsupported operation argument type");
    }
}

}  // namespace detail

template <class T>
class Operations {
public:
    explicit Operations(OperationTable& table) : table_(table) {}

    template <class R>
    Operations& Add(std::string name, R (T::*fn)()) {
        table_.Add(std::move(name), [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
        return *this;
    }
    template <class R, class A>
    Operations& Add(std::string name, R (T::*fn)(A)) {
        table_.Add(std::move(name), [fn](Component& c, const OpArg& arg) {
            auto value = detail::ParseArg<A>(arg);
            (static_cast<T&>(c).*fn)(value);
        });
        return *this;
    }
    // An operation written as a lambda over the component.
    Operations& Add(std::string name, std::function<void(T&, const OpArg&)> fn) {
        table_.Add(std::move(name), [fn = std::move(fn)](Component& c, const OpArg& arg) { fn(static_cast<T&>(c), arg); });
        return *this;
    }

    // An object-reference field (a Ref to an object or to a component),
    // readable by name; see OperationTable::FindField.
    template <class M>
    Operations& Field(std::string name, M T::*member) {
        table_.AddField(std::move(name), [member](const Component& c) -> GameObject* {
            auto* target = (static_cast<const T&>(c).*member).get();
            if (!target) return nullptr;
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*target)>, GameObject>) {
                return target;
            } else {
                return &target->gameObject();
            }
        });
        return *this;
    }

private:
    OperationTable& table_;
};

}  // namespace tw
