// Orv::Core::ScopeExit: runs an action when the scope that holds it ends, by
// return or by exception. It cannot be disarmed, copied or moved, so the action
// runs exactly once.
#pragma once
#include <utility>

namespace Orv::Core {

template <class Action>
class ScopeExit {
public:
    explicit ScopeExit(Action inputAction) : action(std::move(inputAction)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    virtual ~ScopeExit() { action(); }

private:
    Action action;
};

}  // namespace Orv::Core
