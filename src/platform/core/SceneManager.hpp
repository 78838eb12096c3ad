#pragma once
// Scenes registered by name (build index = order of registration). Loading replaces every
// loaded object that is not persistent, builds the new scene and tells the listeners.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace dr {

struct AsyncOperation {
    bool isDone = false;
    float progress = 0.f;
};

class SceneManager {
  public:
    using Builder = std::function<void()>;
    using LoadedListener = std::function<void(const std::string& sceneName)>;

    // Returns the build index.
    static int Register(std::string name, Builder build);
    static bool Has(std::string_view name);
    static int BuildIndexOf(std::string_view name);  // -1 when unknown

    // Immediate load: done at once outside a frame, at the end of the frame inside one.
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    // Asynchronous load: completes at the end of the next frame.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static const std::string& ActiveSceneName();
    static int ActiveSceneBuildIndex();

    static int AddLoadedListener(LoadedListener listener);
    static void RemoveLoadedListener(int id);

    // Called by the world at the end of each frame.
    static void ProcessPending();
    // Forgets pending loads and the active scene (registrations stay).
    static void Clear();
    // Forgets the registrations too (tests).
    static void ClearRegistry();
};

}  // namespace dr
