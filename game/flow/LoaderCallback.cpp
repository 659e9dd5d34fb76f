#include "game/flow/LoaderCallback.h"

#include "game/flow/Loader.h"

void LoaderCallback::OnUpdate() {
    if (!isFirstUpdate) return;
    isFirstUpdate = false;
    Loader::LoaderCallback();
}
