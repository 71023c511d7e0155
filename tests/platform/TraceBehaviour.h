#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace wildhop::testing {

/// A behaviour that writes "<name>:<hook>" into a shared trace for every call it gets.
class TraceBehaviour final : public Behaviour {
    WILDHOP_COMPONENT(TraceBehaviour)

public:
    TraceBehaviour() = default;
    explicit TraceBehaviour(std::shared_ptr<std::vector<std::string>> trace)
        : trace_(std::move(trace)) {}

    void onCreate() override { note("create"); }
    void onStart() override { note("start"); }
    void onFrame() override { note("frame"); }
    void onStep() override { note("step"); }

    std::shared_ptr<std::vector<std::string>> trace_;

private:
    void note(const char* hook) {
        if (trace_) {
            trace_->push_back(object().name() + ":" + hook);
        }
    }
};

}  // namespace wildhop::testing
