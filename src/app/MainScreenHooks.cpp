#include "app/GameHooks.h"

namespace pinloop {

void InstallMainScreenHooks() {}

}  // namespace pinloop
