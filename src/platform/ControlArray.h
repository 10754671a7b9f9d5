#pragma once

#include <iterator>
#include <map>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/VbError.h"

class QWidget;

// What a form does when one of its controls is touched before the form is loaded: it loads. A form's
// control slots (FormControl, ControlArray) hold a pointer to it; a slot without an owner just holds.
class ControlOwner
{
public:
    virtual ~ControlOwner() = default;
    virtual void touchControls() = 0;
};

// A control array such as a form's TxtFields or a keypad's CmbBoton: members by index, as the form numbers
// them; indexes need not be contiguous. Reading a member that does not exist raises error 340, as the forms
// expect ("Control array element 'N' doesn't exist"). Iteration runs in index order. Members are held as
// guarded pointers: a member deleted with its form reads as missing.
template <typename W> class ControlArray
{
public:
    ControlArray() = default;
    explicit ControlArray(ControlOwner* owner) : m_owner(owner) {}
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    void setOwner(ControlOwner* owner) { m_owner = owner; }

    // Adds a member at `index` (replacing one there), or after the highest index.
    void Load(int index, W* member) { m_members[index] = member; }
    void append(W* member) { Load(m_members.empty() ? 0 : UBound() + 1, member); }
    ControlArray& operator<<(W* member)
    {
        append(member);
        return *this;
    }
    void clear() { m_members.clear(); }

    // The member at `index`; error 340 when there is none.
    W* operator[](int index) const { return Item(index); }
    W* Item(int index) const
    {
        touch();
        const auto it = m_members.find(index);
        if (it == m_members.end() || it->second.isNull())
            throw VbError(VbError::ControlArrayElementMissing,
                          QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        return it->second.data();
    }
    bool exists(int index) const
    {
        touch();
        const auto it = m_members.find(index);
        return it != m_members.end() && !it->second.isNull();
    }

    int Count() const
    {
        touch();
        return int(m_members.size());
    }
    int size() const { return Count(); }
    bool isEmpty() const { return Count() == 0; }
    // Lowest and highest index; 0 and -1 for an empty array.
    int LBound() const
    {
        touch();
        return m_members.empty() ? 0 : m_members.begin()->first;
    }
    int UBound() const
    {
        touch();
        return m_members.empty() ? -1 : m_members.rbegin()->first;
    }
    // Index of a member (any QObject), -1 when it is not one.
    int indexOf(const QObject* member) const
    {
        if (!member) return -1;
        for (const auto& [index, w] : m_members) {
            if (w.data() == member) return index;
        }
        return -1;
    }
    // The indexes and the members, in index order.
    QList<int> indexes() const
    {
        touch();
        QList<int> list;
        for (const auto& entry : m_members)
            list.append(entry.first);
        return list;
    }
    QList<W*> members() const
    {
        touch();
        QList<W*> list;
        for (const auto& entry : m_members)
            list.append(entry.second.data());
        return list;
    }

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = W*;
        using difference_type = std::ptrdiff_t;
        using pointer = W**;
        using reference = W*;
        explicit const_iterator(typename std::map<int, QPointer<W>>::const_iterator it) : m_it(it) {}
        W* operator*() const { return m_it->second.data(); }
        int index() const { return m_it->first; }
        const_iterator& operator++()
        {
            ++m_it;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_it == other.m_it; }

    private:
        typename std::map<int, QPointer<W>>::const_iterator m_it;
    };
    const_iterator begin() const
    {
        touch();
        return const_iterator(m_members.begin());
    }
    const_iterator end() const { return const_iterator(m_members.end()); }

private:
    // Loads the owner form, and forgets members deleted with it (an unloaded form).
    void touch() const
    {
        if (m_owner) m_owner->touchControls();
        std::erase_if(m_members, [](const auto& entry) { return entry.second.isNull(); });
    }

    ControlOwner* m_owner = nullptr;
    mutable std::map<int, QPointer<W>> m_members;
};

// One control of a form, by its name: reading it loads the form first (a form loads on the first touch of
// one of its controls). Assign the widget when the form builds its controls.
template <typename W> class FormControl
{
public:
    explicit FormControl(ControlOwner* owner = nullptr) : m_owner(owner) {}
    FormControl(const FormControl&) = delete;
    FormControl& operator=(const FormControl&) = delete;

    void setOwner(ControlOwner* owner) { m_owner = owner; }

    FormControl& operator=(W* widget)
    {
        m_widget = widget;
        return *this;
    }
    W* get() const
    {
        if (m_owner) m_owner->touchControls();
        return m_widget.data();
    }
    W* operator->() const { return get(); }
    operator W*() const { return get(); }

private:
    ControlOwner* m_owner;
    QPointer<W> m_widget;
};
