/*
 * Collects named values through one overloaded field() and returns them as JSON text, with the
 * storage hidden behind Impl.
 */
#pragma once
// How a game layer (and the application) puts its members into the state dump.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class StateWriter {
public:
    StateWriter();
    // Defined out of line because unique_ptr can only delete Impl where that type is complete.
    ~StateWriter();
    void field(const std::string& name, bool v);
    void field(const std::string& name, int v);
    void field(const std::string& name, unsigned v);
    void field(const std::string& name, float v);
    void field(const std::string& name, double v);
    void field(const std::string& name, const std::string& v);
    // Without this overload a string literal would pick the bool one, as pointer to bool outranks
    // conversion to std::string. The pointer must not be null.
    void field(const std::string& name, const char* v) { field(name, std::string(v)); }
    void field(const std::string& name, Vec2 v);
    void field(const std::string& name, Size v);
    void field(const std::string& name, const std::vector<int>& v);
    void field(const std::string& name, const std::vector<float>& v);
    void field(const std::string& name, const std::vector<bool>& v);
    void field(const std::string& name, const std::vector<Vec2>& v);
    void field(const std::string& name, const std::vector<std::string>& v);
    // Copies a fixed array into a vector and forwards it, so T must be an element type with a
    // vector overload above.
    template <class T, size_t N>
    void field(const std::string& name, const T (&arr)[N]) {
        field(name, std::vector<T>(arr, arr + N));
    }

    // The JSON text of what was written (an object).
    std::string json() const;
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
