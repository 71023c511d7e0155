#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/Fields.h"
#include "platform/content/ContentError.h"

namespace wildhop {

/// Turns a reference value of content ({"ref": "id"}, {"prefab": "Name"} or null) into a
/// handle for a field of the given kind; returns false with a message when it cannot.
using RefResolver = std::function<bool(const nlohmann::json& value, const RefSlot& slot,
                                       HandleId& out, std::string& error)>;

/// Where field values are being read, for messages.
struct FieldContext {
    std::string file;
    std::string object;
    std::string component;
    ContentErrors* errors = nullptr;
    const std::vector<std::string>* layerNames = nullptr;  // index = layer number
};

/// Reads a component's described fields from a JSON object. Wrong types, unknown fields and
/// bad references become errors; fields that content leaves out keep their defaults.
class JsonFieldReader final : public Fields {
public:
    JsonFieldReader(const nlohmann::json& values, FieldContext context, RefResolver resolver);
    /// Call after describe(): reports every key that no field took.
    void reportUnknown();

    void value(const char* name, float& v) override;
    void value(const char* name, int& v) override;
    void value(const char* name, bool& v) override;
    void value(const char* name, std::string& v) override;
    void value(const char* name, Vec2& v) override;
    void value(const char* name, Vec3& v) override;
    void value(const char* name, Quat& v) override;
    void value(const char* name, Color& v) override;
    void value(const char* name, LayerMask& v) override;
    void value(const char* name, std::vector<float>& v) override;
    void value(const char* name, std::vector<int>& v) override;
    void value(const char* name, std::vector<Vec3>& v) override;
    void value(const char* name, std::vector<std::string>& v) override;
    void reference(const char* name, RefSlot slot) override;
    void referenceList(const char* name, RefListSlot slot) override;

private:
    const nlohmann::json* take(const char* name);
    void fail(const char* field, const std::string& message);

    const nlohmann::json& values_;
    FieldContext context_;
    RefResolver resolver_;
    std::set<std::string, std::less<>> seen_;
};

/// Content numbers are finite and at most this large: a world, a speed or a size beyond it
/// is a typing mistake, and keeping them bounded keeps the physics and drawing sane.
constexpr double kMaxContentNumber = 1e6;
/// What is wrong with a value that readNumber or readInteger refused, for messages.
std::string numberProblem(const nlohmann::json& j);
std::string integerProblem(const nlohmann::json& j);
/// `expected`, or the range problem of the first number in the list that is out of range.
std::string vectorProblem(const nlohmann::json& j, const std::string& expected);

// Value conversions shared with the object and map readers; false when the JSON does not fit.
/// A finite number within ±kMaxContentNumber.
bool readNumber(const nlohmann::json& j, float& out);
/// A whole number in [min, max] (unsigned JSON numbers included, never wrapped).
bool readInteger(const nlohmann::json& j, int64_t min, int64_t max, int64_t& out);
bool readVec(const nlohmann::json& j, Vec3& out, bool allowTwo);
bool readColor(const nlohmann::json& j, Color& out);
/// A layer given by number (0..31) or by its name in the content settings.
bool readLayer(const nlohmann::json& j, const std::vector<std::string>* names, int& out);

}  // namespace wildhop
