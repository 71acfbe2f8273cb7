#include "platform/ExceptionGuard.h"

#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <memory>

namespace Platform {

QString demangledName(const std::type_info &type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(type.name(),
                                                                     nullptr,
                                                                     nullptr,
                                                                     &status),
                                                 std::free);
    if (status == 0 && name)
        return QString::fromUtf8(name.get());
    return QString::fromUtf8(type.name());
}

std::optional<CaughtException> runGuarded(const std::function<void()> &block)
{
    try {
        block();
    } catch (const std::exception &e) {
        return CaughtException{demangledName(typeid(e)), QString::fromUtf8(e.what())};
    }
    return std::nullopt;
}

} // namespace Platform
