#include "frontend/TitleManager.h"

#include "platform/Engine.h"

void TitleManager::BindMethods(eng::MethodBinder<TitleManager>& b) {
    b.Method("TouchToStart", &TitleManager::TouchToStart);
}

void TitleManager::TouchToStart() { engine().LoadScene(1); }
