#pragma once

#include <utility>
#include <vector>

#include "platform/Engine.h"

namespace wildhop::testing {

/// Key changes for the next frame's input; attach before running frames, and declare it
/// before the engine so that it outlives it.
class KeyScript {
public:
    void attach(Engine& e) {
        e.setInputFeed([this](Engine& en) {
            for (auto [key, down] : next_) {
                en.input().setKey(key, down);
            }
            next_.clear();
        });
    }
    void down(Key k) { next_.emplace_back(k, true); }
    void up(Key k) { next_.emplace_back(k, false); }

private:
    std::vector<std::pair<Key, bool>> next_;
};

}  // namespace wildhop::testing
