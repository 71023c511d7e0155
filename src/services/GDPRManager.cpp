/*
 * Asks for ad consent, stores the answer and moves on to the Home scene. The stored key is read
 * once at the start, the two buttons set the same flag, and the frame update acts on that flag to
 * hide the panel and load the scene.
 */
#include "services/GDPRManager.h"

#include "control/PrefKeys.h"
#include "menus/CanvasLoading.h"
#include "menus/MenuHelpers.h"
#include "platform/Engine.h"

namespace wildhop {

using menus::setShown;

namespace {
constexpr const char* kHomeScene = "Home";
}

void GDPRManager::describe(Fields& f) {
    f("gdpr", gdpr);
}

void GDPRManager::describeOperations(Operations& ops) {
    ops("setConsentYes", &GDPRManager::setConsentYes);
    ops("setConsentNo", &GDPRManager::setConsentNo);
}

void GDPRManager::onStart() {
    // The answer only ever appears through the two buttons below (nothing removes it), so
    // the frames need not look the key up again.
    answered = engine().prefs().hasKey(kConsentKey);
}

void GDPRManager::onFrame() {
    if (answered) {
        setShown(gdpr, false);
        // Later frames still find answered true, so this flag keeps the load from being requested
        // on each of them.
        if (!homeRequested) {
            homeRequested = true;
            if (CanvasLoading* loader = engine().findFirst<CanvasLoading>()) {
                loader->LoadLevel(kHomeScene);
            } else {
                engine().log().write("The first scene has no CanvasLoading to go on with");
            }
        }
    } else {
        setShown(gdpr, true);
    }
    if (engine().input().pressed(Key::Back)) {
        engine().app().quit();
    }
}

void GDPRManager::setConsentYes() {
    answered = true;
    engine().prefs().setInt(kConsentKey, 1);
    engine().prefs().setInt(kPersonalizedAdsKey, 1);
}

void GDPRManager::setConsentNo() {
    answered = true;
    // Stored as 1 for a refusal too: this key records that an answer was given, the next one what
    // it was.
    engine().prefs().setInt(kConsentKey, 1);
    engine().prefs().setInt(kPersonalizedAdsKey, 0);
}

}  // namespace wildhop
