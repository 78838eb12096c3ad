/*
 * Keeps the scene registry, the active scene, queued loads and load listeners in one process-wide
 * state behind S(). Loading by name first resolves to a build index. A plain load then runs
 * LoadNow at once, or is queued when the world is inside a frame, while an asynchronous load is
 * queued either way. ProcessPending drains that queue and ends in the same LoadNow, which unloads,
 * builds and notifies in that order.
 */
#include "platform/core/SceneManager.hpp"

#include <utility>
#include <vector>

#include "platform/core/World.hpp"
#include "platform/services/Log.hpp"

namespace dr {
namespace {

struct SceneInfo {
    std::string name;
    SceneManager::Builder build;
};

struct PendingLoad {
    int index = -1;
    // ProcessPending calls to let pass before the load runs.
    int framesLeft = 0;
    std::shared_ptr<AsyncOperation> op;
};

struct State {
    std::vector<SceneInfo> scenes;
    std::vector<PendingLoad> pending;
    std::vector<std::pair<int, SceneManager::LoadedListener>> listeners;
    int nextListener = 1;
    std::string activeName;
    int activeIndex = -1;
};

// Built on first use, so static initialisers in other source files can register scenes.
State& S() {
    static State state;
    return state;
}

void LoadNow(int index) {
    auto& s = S();
    World& world = World::Get();
    world.UnloadNonPersistent();
    // Set before the builder runs, so code called from it already sees the new scene as active.
    s.activeIndex = index;
    s.activeName = s.scenes[static_cast<std::size_t>(index)].name;
    world.BeginBuild();
    if (auto& build = s.scenes[static_cast<std::size_t>(index)].build) build();
    world.EndBuild();
    // Walks a copy, because a listener may add or remove listeners. One removed during the walk is
    // still called this time; one added waits for the next load.
    auto listeners = s.listeners;
    for (auto& [id, listener] : listeners)
        listener(s.activeName);
}

bool ValidIndex(int index) {
    return index >= 0 && index < static_cast<int>(S().scenes.size());
}

}  // namespace

// Registering a known name again replaces its builder and keeps its index, so an index handed out
// earlier still means the same scene.
int SceneManager::Register(std::string name, Builder build) {
    auto& scenes = S().scenes;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].name == name) {
            scenes[i].build = std::move(build);
            return static_cast<int>(i);
        }
    }
    scenes.push_back({std::move(name), std::move(build)});
    return static_cast<int>(scenes.size() - 1);
}

bool SceneManager::Has(std::string_view name) {
    return BuildIndexOf(name) >= 0;
}

int SceneManager::BuildIndexOf(std::string_view name) {
    auto& scenes = S().scenes;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool SceneManager::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
        return false;
    }
    return LoadScene(index);
}

bool SceneManager::LoadScene(int buildIndex) {
    if (!ValidIndex(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: it is not registered");
        return false;
    }
    if (World::Get().InFrame()) {
        S().pending.push_back({buildIndex, 0, nullptr});
    } else {
        LoadNow(buildIndex);
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!ValidIndex(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: it is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // Inside a frame: finishes at the end of the next one; outside: at the end of the first.
    S().pending.push_back({buildIndex, World::Get().InFrame() ? 1 : 0, op});
    return op;
}

void SceneManager::ProcessPending() {
    auto& s = S();
    if (s.pending.empty()) return;
    // Due loads leave the queue before the first of them runs, since a builder or listener may
    // queue another load and invalidate the iterator. Such a load waits for the next call.
    std::vector<PendingLoad> due;
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        // Tested before it is lowered: with framesLeft 1 the first call keeps the entry and leaves
        // 0, and the second call takes it.
        if (it->framesLeft-- <= 0) {
            due.push_back(std::move(*it));
            it = s.pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& load : due) {
        LoadNow(load.index);
        // Reported after LoadNow, so whoever sees isDone finds the scene built and the listeners
        // told.
        if (load.op) {
            load.op->progress = 1.f;
            load.op->isDone = true;
        }
    }
}

const std::string& SceneManager::ActiveSceneName() {
    return S().activeName;
}
int SceneManager::ActiveSceneBuildIndex() {
    return S().activeIndex;
}

int SceneManager::AddLoadedListener(LoadedListener listener) {
    auto& s = S();
    const int id = s.nextListener++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveLoadedListener(int id) {
    auto& l = S().listeners;
    for (auto it = l.begin(); it != l.end(); ++it) {
        if (it->first == id) {
            l.erase(it);
            return;
        }
    }
}

void SceneManager::Clear() {
    auto& s = S();
    s.pending.clear();
    s.activeName.clear();
    s.activeIndex = -1;
}

void SceneManager::ClearRegistry() {
    Clear();
    S().scenes.clear();
    // nextListener is kept, so an old id can't remove a listener added later.
    S().listeners.clear();
}

}  // namespace dr
