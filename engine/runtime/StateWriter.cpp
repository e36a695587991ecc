/*
 * Collects named values into one JSON object and turns it into text on request. Each field()
 * overload stores its value under the name at once, so writing a name again replaces the earlier
 * value. Floating-point values pass through number() on the way, including those inside points,
 * sizes and lists.
 */
#include "engine/runtime/StateWriter.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

struct StateWriter::Impl {
    nlohmann::json object = nlohmann::json::object();
};

namespace {
// JSON has no NaN or infinity; such values show as null rather than break the dump.
nlohmann::json number(double v) {
    if (!std::isfinite(v)) return nullptr;
    return v;
}
}  // namespace

StateWriter::StateWriter() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
StateWriter::~StateWriter() = default;

void StateWriter::field(const std::string& name, bool v) { impl_->object[name] = v; }
void StateWriter::field(const std::string& name, int v) { impl_->object[name] = v; }
void StateWriter::field(const std::string& name, unsigned v) { impl_->object[name] = v; }
// The float is widened to double, so 0.1f appears as 0.10000000149011612.
void StateWriter::field(const std::string& name, float v) { impl_->object[name] = number(v); }
void StateWriter::field(const std::string& name, double v) { impl_->object[name] = number(v); }
void StateWriter::field(const std::string& name, const std::string& v) { impl_->object[name] = v; }
// Becomes an array of two numbers, x first; a size is written the same way, width first.
void StateWriter::field(const std::string& name, Vec2 v) {
    impl_->object[name] = {number(v.x), number(v.y)};
}
void StateWriter::field(const std::string& name, Size v) {
    impl_->object[name] = {number(v.width), number(v.height)};
}
void StateWriter::field(const std::string& name, const std::vector<int>& v) { impl_->object[name] = v; }
void StateWriter::field(const std::string& name, const std::vector<float>& v) {
    // Starting from an explicit array makes an empty list show as [] and not as null.
    auto arr = nlohmann::json::array();
    for (float f : v) arr.push_back(number(f));
    impl_->object[name] = std::move(arr);
}
void StateWriter::field(const std::string& name, const std::vector<bool>& v) {
    auto arr = nlohmann::json::array();
    for (bool b : v) arr.push_back(b);
    impl_->object[name] = std::move(arr);
}
void StateWriter::field(const std::string& name, const std::vector<Vec2>& v) {
    auto arr = nlohmann::json::array();
    for (Vec2 p : v) arr.push_back({number(p.x), number(p.y)});
    impl_->object[name] = std::move(arr);
}
void StateWriter::field(const std::string& name, const std::vector<std::string>& v) { impl_->object[name] = v; }

// Compact text with the keys sorted by name, not in the order written. Strings must be valid
// UTF-8, or dump() throws.
std::string StateWriter::json() const { return impl_->object.dump(); }

}  // namespace engine
