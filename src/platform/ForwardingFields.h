/*
 * Passes each visited field unchanged to an inner visitor, so a subclass overrides just the kinds
 * it handles itself and the rest flow through. Visitors can be stacked this way, each seeing a
 * field before the one it wraps.
 */
#pragma once

#include "platform/Fields.h"

namespace wildhop {

/// A field visitor that hands every field to another one; subclasses take over the kinds
/// they treat differently (assets checked, references put off until later, ...).
class ForwardingFields : public Fields {
public:
    // The inner visitor is held by reference and must outlive this one.
    explicit ForwardingFields(Fields& inner) : inner_(inner) {}
    void value(const char* n, float& v) override { inner_.value(n, v); }
    void value(const char* n, int& v) override { inner_.value(n, v); }
    void value(const char* n, bool& v) override { inner_.value(n, v); }
    void value(const char* n, std::string& v) override { inner_.value(n, v); }
    void value(const char* n, Vec2& v) override { inner_.value(n, v); }
    void value(const char* n, Vec3& v) override { inner_.value(n, v); }
    void value(const char* n, Quat& v) override { inner_.value(n, v); }
    void value(const char* n, Color& v) override { inner_.value(n, v); }
    void value(const char* n, LayerMask& v) override { inner_.value(n, v); }
    void value(const char* n, std::vector<float>& v) override { inner_.value(n, v); }
    void value(const char* n, std::vector<int>& v) override { inner_.value(n, v); }
    void value(const char* n, std::vector<Vec3>& v) override { inner_.value(n, v); }
    void value(const char* n, std::vector<std::string>& v) override { inner_.value(n, v); }
    void reference(const char* n, RefSlot s) override { inner_.reference(n, s); }
    void referenceList(const char* n, RefListSlot s) override { inner_.referenceList(n, s); }
    // Forwarded as an asset, because the default in `Fields` would turn it into a plain `value`
    // call and the inner visitor would lose the kind. A subclass that overrides only the string
    // `value` therefore does not see asset names.
    void asset(const char* n, std::string& v, AssetKind kind) override { inner_.asset(n, v, kind); }
    void assetList(const char* n, std::vector<std::string>& v, AssetKind kind) override {
        inner_.assetList(n, v, kind);
    }

protected:
    // Lets a subclass pass a field on itself, at another time or in changed form.
    Fields& inner() { return inner_; }

private:
    Fields& inner_;
};

}  // namespace wildhop
