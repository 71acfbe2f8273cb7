#pragma once

#include <functional>

// The system beep. The widget layer installs the real one; until then (and headless) it is
// silent, and tests install a counter.
namespace Bipe {

void tocar();
void definir(std::function<void()> som);
bool definido();

} // namespace Bipe
