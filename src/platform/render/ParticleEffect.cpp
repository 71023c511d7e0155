/*
 * Marks the effect as playing, counts the call and stamps its time, using 0 when no owner gives
 * access to the engine.
 */
#include "platform/render/ParticleEffect.h"

#include "platform/Engine.h"

namespace wildhop {

void ParticleEffect::play() {
    playing_ = true;
    ++playCount_;
    lastPlay_ = hasOwner() ? engine().time().now() : 0;
}

}  // namespace wildhop
