#pragma once
// Properties in the class library's manner: a member that reads and writes
// through its owner's getter and setter, so that `CheckBox1->Checked = false`
// runs the control's own code, as assigning a property does there.

#include <string>
#include <type_traits>

namespace vcl_detail {
template <class> struct GetterTraits;
template <class C, class R> struct GetterTraits<R (C::*)() const> {
    using Owner = C;
    using Result = R;
};
}  // namespace vcl_detail

// Get is a const member function of the owner giving the value (or a const
// reference to it); Set, when given, a member function taking the value.
// Without Set the property is read-only.
template <auto Get, auto Set = nullptr>
class TProperty {
    using Owner = typename vcl_detail::GetterTraits<decltype(Get)>::Owner;
    using Result = typename vcl_detail::GetterTraits<decltype(Get)>::Result;
    static constexpr bool Writable = !std::is_null_pointer_v<decltype(Set)>;

public:
    using Value = std::remove_cvref_t<Result>;

    explicit TProperty(Owner* O) : O(O) {}
    // A property belongs to its owner; it is read, never copied.
    TProperty(const TProperty&) = delete;

    operator Result() const { return (O->*Get)(); }

    TProperty& operator=(const Value& V) requires Writable
    {
        (O->*Set)(V);
        return *this;
    }
    TProperty& operator=(const TProperty& Other) requires Writable { return *this = static_cast<Value>(Other); }

    // A property holding a pointer is read through, as `Application->MainForm->Handle`.
    Value operator->() const requires std::is_pointer_v<Value> { return (O->*Get)(); }

    // Text properties kept by their owner: usable where the text itself is.
    const char* c_str() const requires std::is_same_v<Result, const std::string&> { return (O->*Get)().c_str(); }
    friend std::string operator+(const TProperty& P, const std::string& S) requires std::is_same_v<Value, std::string>
    {
        return static_cast<Result>(P) + S;
    }
    friend std::string operator+(const std::string& S, const TProperty& P) requires std::is_same_v<Value, std::string>
    {
        return S + static_cast<Result>(P);
    }

    friend bool operator==(const TProperty& P, const Value& V) { return static_cast<Result>(P) == V; }

private:
    Owner* O;
};
