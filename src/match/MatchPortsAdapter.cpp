#include "match/MatchPortsAdapter.h"

#include "match/GUIManager.h"
#include "match/GUIScreenSpace.h"

namespace {
MatchPortsAdapter adapter;
[[maybe_unused]] const bool installed = MatchPorts::slot.install(&adapter);
}  // namespace

void MatchPortsAdapter::addMatchTime(float seconds) {
    if (GUIScreenSpace* screen = GUIScreenSpace::Instance.get()) screen->timer += seconds;
}

void MatchPortsAdapter::resumeMatch() {
    if (GUIManager* manager = GUIManager::Instance.get()) manager->click_UnPause();
}

void MatchPortsAdapter::loseMatch() {
    if (GUIManager* manager = GUIManager::Instance.get()) manager->OnLose();
}
