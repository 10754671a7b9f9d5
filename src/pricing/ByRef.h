#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

// An optional argument passed by reference: bound to the caller's variable, the callee's writes reach
// that variable; given a literal or left to its default, it holds its own value and the writes stay
// inside the call.
//
//   Currency precio = totales.ImporteLista(lista, clase, articulo);       // defaults
//   totales.ImporteLista(lista, clase, articulo, tieneIva, precioConIva); // tieneIva and precioConIva
//                                                                          // receive the results
template <typename T> class ByRef
{
public:
    ByRef(T& variable) : m_target(&variable) {}
    ByRef(const T& value) : m_own(value), m_target(&m_own) {}
    ByRef(T&& value) : m_own(std::move(value)), m_target(&m_own) {}
    template <typename U>
    requires(!std::same_as<std::remove_cvref_t<U>, T> && !std::same_as<std::remove_cvref_t<U>, ByRef> &&
             std::constructible_from<T, U&&>) ByRef(U&& value)
        : m_own(std::forward<U>(value)), m_target(&m_own)
    {
    }

    // Bound to its own storage or to a variable outside: never copied.
    ByRef(const ByRef&) = delete;
    ByRef& operator=(const ByRef&) = delete;

    T& get() const { return *m_target; }
    operator T&() const { return *m_target; }
    T* operator->() const { return m_target; }
    ByRef& operator=(const T& value)
    {
        *m_target = value;
        return *this;
    }

private:
    T m_own{};
    T* m_target;
};
