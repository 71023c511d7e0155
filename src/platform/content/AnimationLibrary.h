#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/render/AnimationData.h"

namespace wildhop {

/// Every animator controller and particle effect of the content folder.
class AnimationLibrary {
public:
    /// Loads content/animations and content/effects; `spriteExists` checks frame names.
    void load(const std::filesystem::path& contentFolder, ContentErrors& errors,
              const std::function<bool(const std::string&)>& spriteExists = nullptr);
    const AnimatorController* controller(const std::string& name) const;
    const ParticleEffectDefinition* effect(const std::string& name) const;

private:
    std::map<std::string, AnimatorController> controllers_;
    std::map<std::string, ParticleEffectDefinition> effects_;
};

}  // namespace wildhop
