#pragma once

#include <QString>

#include <type_traits>
#include <utility>
#include <variant>

namespace tilvex {

// The error side of an Expected, as std::unexpected makes it.
template<typename E> class Unexpected {
public:
    explicit Unexpected(E error)
        : _error(std::move(error))
    {
    }
    E&& error() && { return std::move(_error); }

private:
    E _error;
};

// A value, or why it could not be had: std::expected's shape, which GCC 12 does
// not have yet. The error is a text the user can read (the default), or a type
// that carries one. Every operation in the ledger and the logic that can fail
// gives one; the caller looks at it before it uses the value.
//
//     Expected<qint64> id = db.insertTransaction(entry);
//     if (!id)
//         return Unexpected(id.error());
template<typename T, typename E = QString> class Expected {
public:
    using value_type = T;
    using error_type = E;

    // A value-initialised value, as std::expected makes it.
    Expected() requires std::is_default_constructible_v<T> : _state(std::in_place_index<0>) {}
    template<typename U = T>
    requires std::is_constructible_v<T, U&&> Expected(U&& value)
        : _state(std::in_place_index<0>, std::forward<U>(value))
    {
    }
    template<typename G>
    Expected(Unexpected<G> failure)
        : _state(std::in_place_index<1>, std::move(failure).error())
    {
    }

    bool has_value() const { return _state.index() == 0; }
    explicit operator bool() const { return has_value(); }

    const T& value() const& { return std::get<0>(_state); }
    T& value() & { return std::get<0>(_state); }
    T&& value() && { return std::get<0>(std::move(_state)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }
    template<typename U> T value_or(U&& fallback) const { return has_value() ? value() : T(std::forward<U>(fallback)); }

    const E& error() const { return std::get<1>(_state); }

private:
    std::variant<T, E> _state;
};

// Done, or why not.
template<typename E> class Expected<void, E> {
public:
    using value_type = void;
    using error_type = E;

    Expected() = default;
    template<typename G>
    Expected(Unexpected<G> failure)
        : _error(std::move(failure).error())
        , _failed(true)
    {
    }

    bool has_value() const { return !_failed; }
    explicit operator bool() const { return has_value(); }
    const E& error() const { return _error; }

private:
    E _error{};
    bool _failed = false;
};

} // namespace tilvex
