#pragma once

#include <utility>

// An operating-system resource (a file descriptor, a handle) closed when its owner goes. Traits give the
// native type, its invalid value and how to close it: see FileDescriptor_linux.h and FileHandle_win.h.
template <typename Traits> class Owned
{
public:
    using Native = typename Traits::Native;

    Owned() = default;
    explicit Owned(Native native) : m_native(native) {}
    ~Owned() { reset(); }
    Owned(Owned&& other) noexcept : m_native(other.release()) {}
    Owned& operator=(Owned&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_native = other.release();
        }
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    Native get() const { return m_native; }
    bool valid() const { return m_native != Traits::invalid(); }
    Native release() { return std::exchange(m_native, Traits::invalid()); }
    void reset()
    {
        if (valid())
            Traits::close(m_native);
        m_native = Traits::invalid();
    }

private:
    Native m_native = Traits::invalid();
};
