/*
 * Converts JSON values into field types and reports those that do not fit. The free read functions
 * do the conversion and answer true or false, and the problem functions turn a refusal into a
 * message. JsonFieldReader builds on both: each described field looks up its name through take(),
 * which also records it, then converts the value or calls fail(). reportUnknown() compares the
 * keys of the object with the recorded names, so it has to run after all fields were described.
 */
#include "platform/content/JsonFields.h"

#include <cmath>
#include <limits>

namespace wildhop {

using nlohmann::json;

// Meant for values that readNumber has already refused: if such a value is a number at all, only
// its range can be wrong.
std::string numberProblem(const json& j) {
    return j.is_number() ? "number out of range (finite, at most 1000000 either way)"
                         : "expected a number";
}

// Separates a wrong shape from a wrong size: [1, 2000000] gives the range message, while [1, "a"]
// gives `expected`.
std::string vectorProblem(const json& j, const std::string& expected) {
    if (j.is_array()) {
        for (const auto& item : j) {
            float ignored = 0;
            if (item.is_number() && !readNumber(item, ignored)) {
                return numberProblem(item);
            }
        }
    }
    return expected;
}

// For an int field, 3000000000 gets the range message and 2.5 gets "expected a whole number".
std::string integerProblem(const json& j) {
    return j.is_number_integer() ? "whole number out of range (a 32-bit whole number)"
                                 : "expected a whole number";
}

// `out` is written only on success, and callers rely on that to keep a field's default after an
// error.
bool readNumber(const json& j, float& out) {
    if (!j.is_number()) {
        return false;
    }
    double d = j.get<double>();
    // The limit is checked before narrowing to float. As a float, 1000000.01 would round to
    // 1000000 and slip through.
    if (!std::isfinite(d) || std::fabs(d) > kMaxContentNumber) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool readInteger(const json& j, int64_t min, int64_t max, int64_t& out) {
    // Unsigned JSON numbers above the signed range must not wrap to negatives.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        // The first comparison has to come first. Only when it is false do the casts after it keep
        // the value; 2^64 - 1 would otherwise turn into -1.
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ||
            static_cast<int64_t>(u) > max || static_cast<int64_t>(u) < min) {
            return false;
        }
        out = static_cast<int64_t>(u);
        return true;
    }
    // Only signed whole numbers get past this point. A number written as 2.0 is stored as floating
    // point and is refused, although its value is whole.
    if (!j.is_number_integer()) {
        return false;
    }
    int64_t v = j.get<int64_t>();
    if (v < min || v > max) {
        return false;
    }
    out = v;
    return true;
}

// With `allowTwo`, [1, 2] gives (1, 2, 0). `out` is set only once every item has been read, so a
// failure halfway changes nothing.
bool readVec(const json& j, Vec3& out, bool allowTwo) {
    if (!j.is_array() || (j.size() != 3 && !(allowTwo && j.size() == 2))) {
        return false;
    }
    float c[3] = {0, 0, 0};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!readNumber(j[i], c[i])) {
            return false;
        }
    }
    out = {c[0], c[1], c[2]};
    return true;
}

bool readColor(const json& j, Color& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
            return false;
        }
        // Alpha starts at 255, so the three pairs of "#ff8000" give 255, 128, 0, 255, and a fourth
        // pair, if present, replaces the alpha.
        unsigned v[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            char* end = nullptr;
            std::string byte = s.substr(1 + 2 * i, 2);
            v[i] = static_cast<unsigned>(std::strtoul(byte.c_str(), &end, 16));
            // Both characters must be used up: for "1g" strtoul stops after the '1', and the
            // colour is refused.
            if (end != byte.c_str() + 2) {
                return false;
            }
        }
        out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
        return true;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
        return false;
    }
    // Numbers in a list are taken as they stand, not divided by 255, so full red is [1, 0, 0].
    // Alpha is 1 when left out.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!readNumber(j[i], c[i])) {
            return false;
        }
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// A number must be whole and from 0 to 31. A name needs `names`, so with a null list only numbers
// are accepted.
bool readLayer(const json& j, const std::vector<std::string>* names, int& out) {
    if (j.is_number()) {
        int64_t v = 0;
        if (!readInteger(j, 0, 31, v)) {
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_string() && names) {
        for (size_t i = 0; i < names->size(); ++i) {
            // Layers without a name are empty strings in the list, so an empty text must not
            // match, or it would pick the first unnamed layer. If two layers share a name, the
            // lower number wins.
            if ((*names)[i] == j.get_ref<const std::string&>() && !(*names)[i].empty()) {
                out = static_cast<int>(i);
                return true;
            }
        }
    }
    return false;
}

// values_ is a reference, so the JSON object must outlive the reader.
JsonFieldReader::JsonFieldReader(const json& values, FieldContext context, RefResolver resolver)
    : values_(values), context_(std::move(context)), resolver_(std::move(resolver)) {}

// The name is recorded even if the value is absent or turns out wrong, so a bad value is not
// reported a second time as an unknown field. The pointer leads into values_.
const json* JsonFieldReader::take(const char* name) {
    seen_.insert(name);
    if (!values_.is_object()) {
        return nullptr;
    }
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &*it;
}

void JsonFieldReader::fail(const char* field, const std::string& message) {
    // Without an error list the messages are dropped, and reading goes on in the same way.
    if (context_.errors) {
        context_.errors->push_back(
            {context_.file, context_.object, context_.component + "." + field, message});
    }
}

void JsonFieldReader::reportUnknown() {
    if (!values_.is_object()) {
        return;
    }
    for (auto it = values_.begin(); it != values_.end(); ++it) {
        if (it.key() != "type" && !seen_.count(it.key())) {
            fail(it.key().c_str(), "unknown field of " + context_.component);
        }
    }
}

void JsonFieldReader::value(const char* name, float& v) {
    if (const json* j = take(name)) {
        if (!readNumber(*j, v)) {
            fail(name, numberProblem(*j));
        }
    }
}

void JsonFieldReader::value(const char* name, int& v) {
    if (const json* j = take(name)) {
        int64_t n = 0;
        // The limits of int are applied while the value still has 64 bits, so the cast below
        // cannot change it.
        if (!readInteger(*j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n)) {
            fail(name, integerProblem(*j));
            return;
        }
        v = static_cast<int>(n);
    }
}

void JsonFieldReader::value(const char* name, bool& v) {
    if (const json* j = take(name)) {
        if (!j->is_boolean()) {
            fail(name, "expected true or false");
            return;
        }
        v = j->get<bool>();
    }
}

void JsonFieldReader::value(const char* name, std::string& v) {
    if (const json* j = take(name)) {
        if (!j->is_string()) {
            fail(name, "expected a text");
            return;
        }
        v = j->get<std::string>();
    }
}

void JsonFieldReader::value(const char* name, Vec2& v) {
    if (const json* j = take(name)) {
        Vec3 t;
        // readVec takes two or three numbers here, so the size check is what refuses [1, 2, 3].
        // The temporary keeps `v` unchanged in that case.
        if (!readVec(*j, t, true) || j->size() != 2) {
            fail(name, vectorProblem(*j, "expected [x, y]"));
            return;
        }
        v = t.xy();
    }
}

void JsonFieldReader::value(const char* name, Vec3& v) {
    if (const json* j = take(name)) {
        // Two numbers set z to 0; they do not keep the z that the field had as its default.
        if (!readVec(*j, v, true)) {
            fail(name, vectorProblem(*j, "expected [x, y] or [x, y, z]"));
        }
    }
}

void JsonFieldReader::value(const char* name, Quat& v) {
    if (const json* j = take(name)) {
        Vec3 e;
        // All three angles are required, since `allowTwo` is false: a single turn about z is
        // written [0, 0, 90].
        if (!readVec(*j, e, false)) {
            fail(name, vectorProblem(*j, "expected rotation angles [x, y, z] in degrees"));
            return;
        }
        v = Quat::euler(e.x, e.y, e.z);
    }
}

void JsonFieldReader::value(const char* name, Color& v) {
    if (const json* j = take(name)) {
        if (!readColor(*j, v)) {
            fail(name, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
        }
    }
}

void JsonFieldReader::value(const char* name, LayerMask& v) {
    if (const json* j = take(name)) {
        if (!j->is_array()) {
            fail(name, "expected a list of layers");
            return;
        }
        // The mask is built aside, so one unknown layer leaves the field as it was instead of half
        // filled.
        LayerMask mask;
        for (const auto& item : *j) {
            int layer = 0;
            if (!readLayer(item, context_.layerNames, layer)) {
                fail(name, "unknown layer " + item.dump());
                return;
            }
            // Layers 0 and 3 add the values 1 and 8. readLayer guarantees 0 to 31, so the shift
            // stays within 32 bits.
            mask.bits |= 1u << layer;
        }
        v = mask;
    }
}

void JsonFieldReader::value(const char* name, std::vector<float>& v) {
    if (const json* j = take(name)) {
        std::vector<float> out;
        float f = 0;
        // A value that is not a list gives an empty loop here and is refused after it.
        for (const auto& item : j->is_array() ? *j : json::array()) {
            if (!readNumber(item, f)) {
                fail(name, "in the list: " + numberProblem(item));
                return;
            }
            out.push_back(f);
        }
        if (!j->is_array()) {
            fail(name, "expected a list of numbers");
            return;
        }
        v = std::move(out);
    }
}

void JsonFieldReader::value(const char* name, std::vector<int>& v) {
    if (const json* j = take(name)) {
        if (!j->is_array()) {
            fail(name, "expected a list of whole numbers");
            return;
        }
        std::vector<int> out;
        for (const auto& item : *j) {
            int64_t n = 0;
            // As with a single int, a value outside the int range is an error and is never cut
            // down to fit. One bad item discards the whole new list.
            if (!readInteger(item, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                             n)) {
                fail(name, "in the list: " + integerProblem(item));
                return;
            }
            out.push_back(static_cast<int>(n));
        }
        v = std::move(out);
    }
}

void JsonFieldReader::value(const char* name, std::vector<Vec3>& v) {
    if (const json* j = take(name)) {
        if (!j->is_array()) {
            fail(name, "expected a list of points");
            return;
        }
        std::vector<Vec3> out;
        for (const auto& item : *j) {
            Vec3 p;
            if (!readVec(item, p, true)) {
                fail(name, vectorProblem(item, "expected a list of points [x, y(, z)]"));
                return;
            }
            out.push_back(p);
        }
        v = std::move(out);
    }
}

void JsonFieldReader::value(const char* name, std::vector<std::string>& v) {
    if (const json* j = take(name)) {
        if (!j->is_array()) {
            fail(name, "expected a list of texts");
            return;
        }
        std::vector<std::string> out;
        for (const auto& item : *j) {
            if (!item.is_string()) {
                fail(name, "expected a list of texts");
                return;
            }
            out.push_back(item.get<std::string>());
        }
        v = std::move(out);
    }
}

void JsonFieldReader::reference(const char* name, RefSlot slot) {
    if (const json* j = take(name)) {
        std::string error;
        HandleId id;
        // The resolver writes to a local handle, so a refused reference leaves the field's handle
        // alone.
        if (!resolver_(*j, slot, id, error)) {
            fail(name, error);
            return;
        }
        *slot.id = id;
    }
}

// The slot reaches the list only through its resize and at functions, so this code needs no
// element type. All items are resolved before the list is touched, so one bad reference leaves it
// unchanged.
void JsonFieldReader::referenceList(const char* name, RefListSlot slot) {
    if (const json* j = take(name)) {
        if (!j->is_array()) {
            fail(name, "expected a list of references");
            return;
        }
        // This slot only tells the resolver what kind of target the list accepts. Its own id is
        // not used, as the results come back through `id`.
        RefSlot one;
        one.kind = slot.kind;
        one.accepts = slot.accepts;
        one.typeName = slot.typeName;
        std::vector<HandleId> ids;
        for (const auto& item : *j) {
            std::string error;
            HandleId id;
            if (!resolver_(item, one, id, error)) {
                fail(name, error);
                return;
            }
            ids.push_back(id);
        }
        slot.resize(slot.list, ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            *slot.at(slot.list, i) = ids[i];
        }
    }
}

}  // namespace wildhop
