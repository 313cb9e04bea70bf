#include "app/GameHooks.h"

namespace pinloop {

void InstallAdHooks() {}

}  // namespace pinloop
