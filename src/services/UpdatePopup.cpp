/*
 * Downloads a small JSON notice, weighs its version number against the app's and the last skipped
 * one, and opens a panel when the notice is newer than both. GetDataInternet does the fetching and
 * deciding and leaves its findings in checkStr, appUrl and noSkip; it then starts UpdateVs, which
 * opens the panel after a pause. The button handlers run later and work from those stored members,
 * so they need the fetch to have finished first. Opening the panel hides the banner ad, and the
 * handlers bring it back.
 */
#include "services/UpdatePopup.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "control/AdsSeam.h"
#include "control/PrefKeys.h"
#include "platform/Engine.h"

namespace wildhop {

namespace {

// Compared exactly, so a document that says "Yes" or "true" leaves the Later button in place.
constexpr const char* kNoSkip = "yes";

// A reference that resolves to null is passed over, so a field left unset in the scene does
// nothing here.
void setShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.get()) {
        o->setActive(shown);
    }
}

}  // namespace

Ref<UpdatePopup> UpdatePopup::instance;

UpdatePopup* UpdatePopup::Instance() {
    return instance.get();
}

void UpdatePopup::describe(Fields& f) {
    f("jsonUrl", jsonUrl);
    f("title", title);
    f("content", content);
    f("panelupdate", panelupdate);
    f("ButtonLater", ButtonLater);
}

void UpdatePopup::describeOperations(Operations& ops) {
    ops("OnClicLater", &UpdatePopup::OnClicLater);
    ops("OnClicSkipVs", &UpdatePopup::OnClicSkipVs);
    ops("OnClicUpDate", &UpdatePopup::OnClicUpDate);
}

void UpdatePopup::onCreate() {
    instance = this;
}

void UpdatePopup::onStart() {
    PrefStore& prefs = engine().prefs();
    // Written only while the key is absent, so a version the player skipped later is not
    // overwritten at the next start. If the app's version is unreadable, the key stays absent and
    // the next start tries again.
    if (!prefs.hasKey(kSkipVersionKey)) {
        if (std::optional<int> own = GetNumberOnStringVS(engine().app().versionText())) {
            prefs.setInt(kSkipVersionKey, *own);
            prefs.flush();
        }
    }
    startRoutine(GetDataInternet());
}

// "1.4.2" becomes the digits 142 and then the number 142; "1.4b" gives nothing because of the
// letter.
std::optional<int> UpdatePopup::GetNumberOnStringVS(const std::string& nameVs) {
    std::string digits;
    for (char c : nameVs) {
        if (c == '.') {
            continue;
        }
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        digits.push_back(c);
    }
    int number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;  // nothing left, or more than an int holds
    }
    return number;
}

std::optional<UpdatePopup::Announcement> UpdatePopup::readDocument(const std::string& text) {
    // With the last argument false a syntax error gives a discarded value instead of an exception.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return std::nullopt;
    }
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_object()) {
        return std::nullopt;
    }
    Announcement a;
    std::string name;
    // Pairs each JSON key with the string it fills; one missing or non-string member rejects the
    // whole document.
    std::pair<const char*, std::string*> members[] = {{"name", &name},
                                                      {"title", &a.title},
                                                      {"content", &a.content},
                                                      {"url", &a.url},
                                                      {"noskip", &a.noskip}};
    for (auto& [key, out] : members) {
        auto it = version->find(key);
        if (it == version->end() || !it->is_string()) {
            return std::nullopt;
        }
        *out = it->get<std::string>();
    }
    std::optional<int> number = GetNumberOnStringVS(name);
    if (!number) {
        return std::nullopt;
    }
    a.number = *number;
    return a;
}

Routine UpdatePopup::GetDataInternet() {
    if (jsonUrl.empty()) {
        urlError = true;
        co_return;
    }
    // The download runs beside the game; this routine looks once a frame for its answer.
    auto answer = std::make_shared<std::optional<HttpResult>>();
    // The routine and the callback share ownership of the answer, so the callback has somewhere to
    // write even if the routine is gone by then. An empty optional means still waiting.
    engine().http().get(jsonUrl, [answer](const HttpResult& r) { *answer = r; });
    while (!*answer) {
        co_await nextFrame();
    }
    const HttpResult& result = **answer;
    if (!result.ok) {
        engine().log().write("link error");
        engine().log().write("Update notice: " + jsonUrl + ": " + result.error);
        urlError = true;
        co_return;
    }
    // Kept whole because the Skip handler reads the version number out of it again.
    checkStr = result.body;
    if (std::optional<Announcement> a = readDocument(checkStr)) {
        // With the app at 142, a stored skip of 142 and a notice for 143, the panel opens. After
        // Skip stores 143, the same notice stays quiet until one for 144 or more arrives.
        std::optional<int> own = GetNumberOnStringVS(engine().app().versionText());
        if (!own) {
            engine().log().write("Update notice: the app's version \"" +
                                 engine().app().versionText() + "\" is not a version number");
        } else if (*own < a->number && engine().prefs().getInt(kSkipVersionKey, 0) < a->number) {
            if (Text* t = title.get()) {
                t->text = a->title;
            }
            if (Text* c = content.get()) {
                c->text = a->content;
            }
            // Set before UpdateVs starts, since that routine reads noSkip.
            appUrl = a->url;
            noSkip = a->noskip;
            startRoutine(UpdateVs());
        }
    }
    urlShown = true;
}

Routine UpdatePopup::UpdateVs() {
    co_await wait(1.0f);
    // Without a panel the routine ends before it touches the banner, which would otherwise be
    // hidden with no button to bring it back.
    if (!panelupdate) {
        co_return;
    }
    if (noSkip == kNoSkip) {
        setShown(ButtonLater, false);
    }
    setShown(panelupdate, true);
    adsSeam().HideBanner(engine());
}

void UpdatePopup::OnClicLater() {
    setShown(panelupdate, false);
    adsSeam().ShowBanner(engine());
}

void UpdatePopup::OnClicSkipVs() {
    setShown(panelupdate, false);
    adsSeam().ShowBanner(engine());
    // If the stored text yields no announcement, the earlier skipped number stays.
    if (std::optional<Announcement> a = readDocument(checkStr)) {
        PrefStore& prefs = engine().prefs();
        prefs.setInt(kSkipVersionKey, a->number);
        prefs.flush();
    }
}

void UpdatePopup::OnClicUpDate() {
    if (noSkip != kNoSkip) {
        setShown(panelupdate, false);
    }
    // Only a secure address (or the store's own scheme) is opened; anything else is refused
    // with one log line.
    engine().app().openAddress(appUrl, engine().log());
    adsSeam().ShowBanner(engine());
}

}  // namespace wildhop
