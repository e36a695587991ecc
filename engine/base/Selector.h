#pragma once
// A named member callback for the scheduler. The name is what the state dump shows
// and what identifies the timer: scheduling the same name again only changes its interval.
#include <functional>
#include <string>

namespace engine {

struct Selector {
    std::string name;
    std::function<void(float)> call;
};

template <class T>
Selector makeSelector(T* obj, void (T::*method)(float), const char* name) {
    return {name, [obj, method](float dt) { (obj->*method)(dt); }};
}
template <class T>
Selector makeSelector(T* obj, void (T::*method)(), const char* name) {
    return {name, [obj, method](float) { (obj->*method)(); }};
}

}  // namespace engine

// schedule_selector(Class::method) inside a member of Class (or a subclass).
#define ENGINE_SELECTOR(Class, method) ::engine::makeSelector<Class>(this, &Class::method, #method)
