#pragma once

#include <functional>
#include <optional>
#include <typeinfo>

#include <QString>

namespace Platform {

// What a guarded block threw: the exception's type, demangled, and its what().
struct CaughtException
{
    QString name;
    QString reason;
};

// Runs the block once on this thread. A std::exception (or subclass) it throws comes
// back as a value; anything else keeps unwinding past the guard unchanged.
std::optional<CaughtException> runGuarded(const std::function<void()> &block);

QString demangledName(const std::type_info &type);

} // namespace Platform
