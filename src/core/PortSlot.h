#pragma once
// Where a lower module finds the implementation of an interface it owns and a higher module
// provides (combat's ports, the ports of core). The providing module installs its implementation
// from a static initialiser, so it is there from process start in every binary; a test plugs in
// its own (a recorder) and `reset` returns to the installed one. With nothing installed, `get`
// is empty and the callers skip the call.

template <class Port>
class PortSlot {
public:
    constexpr PortSlot() = default;
    PortSlot(const PortSlot&) = delete;
    PortSlot& operator=(const PortSlot&) = delete;

    /// The implementation in use, or nullptr.
    Port* get() const { return current_; }

    /// Installs the providing module's implementation (process start); it is also what `reset`
    /// returns to. Returns true so that it can initialise a static.
    bool install(Port* provided) {
        installed_ = current_ = provided;
        return true;
    }
    /// Uses `other` instead (tests) until `reset`; nullptr leaves the slot empty.
    void plug(Port* other) { current_ = other; }
    /// Back to the installed implementation.
    void reset() { current_ = installed_; }

private:
    Port* current_ = nullptr;
    Port* installed_ = nullptr;
};
