/*
 * Copies the described fields of one component into another with two walks of `describe`: the
 * first records each value into a flat list, the second writes that list back by position. Field
 * names are ignored, so both components must describe the same kinds of fields in the same order.
 * References travel as raw handles, and a separate third walk rewrites those found in a remap
 * table. Run that walk on the copy, after the copying, or the copied handles will overwrite its
 * work.
 */
#include "platform/FieldCopy.h"

#include <variant>
#include <vector>

namespace wildhop {

namespace {

using FieldValue = std::variant<float, int, bool, std::string, Vec2, Vec3, Quat, Color, LayerMask,
                                std::vector<float>, std::vector<int>, std::vector<Vec3>,
                                std::vector<std::string>, HandleId, std::vector<HandleId>>;

/// Reads every field in order.
class Recorder final : public Fields {
public:
    // One entry per visited field. The position in this list is the only link back to the field.
    std::vector<FieldValue> values;
    void value(const char*, float& v) override { values.emplace_back(v); }
    void value(const char*, int& v) override { values.emplace_back(v); }
    void value(const char*, bool& v) override { values.emplace_back(v); }
    void value(const char*, std::string& v) override { values.emplace_back(v); }
    void value(const char*, Vec2& v) override { values.emplace_back(v); }
    void value(const char*, Vec3& v) override { values.emplace_back(v); }
    void value(const char*, Quat& v) override { values.emplace_back(v); }
    void value(const char*, Color& v) override { values.emplace_back(v); }
    void value(const char*, LayerMask& v) override { values.emplace_back(v); }
    void value(const char*, std::vector<float>& v) override { values.emplace_back(v); }
    void value(const char*, std::vector<int>& v) override { values.emplace_back(v); }
    void value(const char*, std::vector<Vec3>& v) override { values.emplace_back(v); }
    void value(const char*, std::vector<std::string>& v) override { values.emplace_back(v); }
    // Stores the handle, not its target, so an empty or outdated handle is copied unchanged.
    void reference(const char*, RefSlot s) override { values.emplace_back(*s.id); }
    // A list takes one entry however long it is, even when empty; otherwise the later positions
    // would shift.
    void referenceList(const char*, RefListSlot s) override {
        std::vector<HandleId> ids(s.size(s.list));
        for (size_t i = 0; i < ids.size(); ++i) {
            ids[i] = *s.at(s.list, i);
        }
        values.emplace_back(std::move(ids));
    }
};

/// Writes recorded values back in the same order.
class Player final : public Fields {
public:
    // Keeps a reference to the recording and moves values out of it, so the recording must outlive
    // the player and can be played only once.
    explicit Player(std::vector<FieldValue>& v) : values_(v) {}
    void value(const char*, float& v) override { take(v); }
    void value(const char*, int& v) override { take(v); }
    void value(const char*, bool& v) override { take(v); }
    void value(const char*, std::string& v) override { take(v); }
    void value(const char*, Vec2& v) override { take(v); }
    void value(const char*, Vec3& v) override { take(v); }
    void value(const char*, Quat& v) override { take(v); }
    void value(const char*, Color& v) override { take(v); }
    void value(const char*, LayerMask& v) override { take(v); }
    void value(const char*, std::vector<float>& v) override { take(v); }
    void value(const char*, std::vector<int>& v) override { take(v); }
    void value(const char*, std::vector<Vec3>& v) override { take(v); }
    void value(const char*, std::vector<std::string>& v) override { take(v); }
    void reference(const char*, RefSlot s) override { take(*s.id); }
    void referenceList(const char*, RefListSlot s) override {
        // If the entry is absent or of another type, `ids` stays empty and the target list is cut
        // to length 0, whereas a plain field keeps its old value.
        std::vector<HandleId> ids;
        take(ids);
        s.resize(s.list, ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            *s.at(s.list, i) = ids[i];
        }
    }

private:
    // Writes only when the entry holds exactly type T; on a mismatch or past the end, `out` is
    // left alone.
    template <class T>
    void take(T& out) {
        if (next_ < values_.size()) {
            if (auto* v = std::get_if<T>(&values_[next_])) {
                out = std::move(*v);
            }
        }
        // Advances even after a mismatch, so a bad entry 2 does not push entry 3 into the wrong
        // field.
        ++next_;
    }
    std::vector<FieldValue>& values_;
    size_t next_ = 0;
};

// Changes handles in place and ignores plain values.
class Remapper final : public Fields {
public:
    explicit Remapper(const HandleRemap& r) : remap_(r) {}
    void value(const char*, float&) override {}
    void value(const char*, int&) override {}
    void value(const char*, bool&) override {}
    void value(const char*, std::string&) override {}
    void value(const char*, Vec2&) override {}
    void value(const char*, Vec3&) override {}
    void value(const char*, Quat&) override {}
    void value(const char*, Color&) override {}
    void value(const char*, LayerMask&) override {}
    void value(const char*, std::vector<float>&) override {}
    void value(const char*, std::vector<int>&) override {}
    void value(const char*, std::vector<Vec3>&) override {}
    void value(const char*, std::vector<std::string>&) override {}
    void reference(const char*, RefSlot s) override { apply(*s.id); }
    void referenceList(const char*, RefListSlot s) override {
        for (size_t i = 0, n = s.size(s.list); i < n; ++i) {
            apply(*s.at(s.list, i));
        }
    }

private:
    void apply(HandleId& id) {
        if (id.empty()) {
            return;
        }
        // A handle missing from the table is kept, so a reference to something outside the copied
        // hierarchy still points there. There is one lookup per handle: with A to B and B to C in
        // the table, A becomes B.
        if (auto it = remap_.find(remapKey(id)); it != remap_.end()) {
            id = it->second;
        }
    }
    const HandleRemap& remap_;
};

}  // namespace

// Generation fills the upper 32 bits and index the lower, so two handles share a key only when
// both parts match. Index 5 with generation 2 gives 0x200000005.
uint64_t remapKey(HandleId id) {
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

void copyFields(Component& from, Component& to) {
    Recorder rec;
    from.describe(rec);
    Player play(rec.values);
    to.describe(play);
}

void remapReferences(Component& component, const HandleRemap& remap) {
    Remapper r(remap);
    component.describe(r);
}

}  // namespace wildhop
