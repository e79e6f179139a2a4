// Orv::Core::Pattern::Singleton: the one instance of a class, created by the
// first call of Instance (thread-safe, a function-local static) and destroyed
// with the other static objects. When the constructor raises, no instance
// exists and the next call tries again.
//
// T is the class whose instance is provided; Tag tells apart separate
// instances of the same class (it is usually T itself). T makes
// Singleton<T, Tag> a friend when its constructor is private.
#pragma once

namespace Orv::Core::Pattern {

template <class T, class Tag = T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;
};

}  // namespace Orv::Core::Pattern
