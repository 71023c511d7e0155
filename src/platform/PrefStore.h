#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wildhop {

/// The game's persistent store of 32-bit integers by string key.
class PrefStore {
public:
    virtual ~PrefStore() = default;
    /// Saved value of `key`, or `fallback` when the key has never been written.
    virtual int32_t getInt(std::string_view key, int32_t fallback = 0) const = 0;
    /// Writes `value`; visible to reads at once, reaches disk at the end of the frame.
    virtual void setInt(std::string_view key, int32_t value) = 0;
    /// Whether `key` currently holds a value.
    virtual bool hasKey(std::string_view key) const = 0;
    /// Removes `key` and its value; does nothing when the key is absent.
    virtual void deleteKey(std::string_view key) = 0;
    /// Removes every key.
    virtual void deleteAll() = 0;
    /// Commits pending writes and syncs them to disk now.
    virtual void flush() = 0;
    /// Called at the end of every frame: commits that frame's writes (if any) in one transaction.
    virtual void endFrame() = 0;
    /// Every key with its value, sorted by key.
    virtual std::vector<std::pair<std::string, int32_t>> entries() const = 0;
};

/// A PrefStore that lives in memory only and never touches the disk; for tests.
class MemoryPrefStore final : public PrefStore {
public:
    int32_t getInt(std::string_view key, int32_t fallback = 0) const override;
    void setInt(std::string_view key, int32_t value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    void flush() override {}
    void endFrame() override {}
    std::vector<std::pair<std::string, int32_t>> entries() const override;

private:
    std::map<std::string, int32_t, std::less<>> values_;
};

}  // namespace wildhop
