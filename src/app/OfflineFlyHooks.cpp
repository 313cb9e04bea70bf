#include "app/GameHooks.h"

namespace pinloop {

void InstallOfflineFlyHooks() {}

}  // namespace pinloop
