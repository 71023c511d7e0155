#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wildhop {

class Engine;

/// Builds a scene's objects into the engine (the current scene is empty when it runs).
using SceneBuilder = std::function<void(Engine&)>;
/// Checks a scene's content before the current scene is given up: one line per error.
using SceneCheck = std::function<std::vector<std::string>()>;

/// Every scene the game can load, found by name whatever its letter case.
class SceneRegistry {
public:
    struct Entry {
        std::string name;
        SceneBuilder build;
        SceneCheck check;  // may be empty
    };
    /// Adds or replaces a scene.
    void add(std::string name, SceneBuilder build, SceneCheck check = nullptr);
    const Entry* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::vector<Entry> entries_;
};

/// A scene load under way in the background. Progress holds at 0.9 until activation is
/// allowed; then the new scene replaces the current one at the end of that frame and
/// `isDone` turns true.
class SceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowActivation() const { return allowActivation_; }
    void setAllowActivation(bool allow) { allowActivation_ = allow; }
    const std::string& sceneName() const { return name_; }

private:
    friend class Engine;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
};

bool sameSceneName(std::string_view a, std::string_view b);

}  // namespace wildhop
