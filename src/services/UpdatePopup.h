#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/ui/Text.h"

namespace wildhop {

/// The update notice: when its scene starts it fetches a small JSON document, and when that
/// announces a version newer than the app's that the player has not skipped, a panel opens a
/// second later with the document's title and text and three buttons: Later, Skip (this
/// version) and Update (the document's address). While it is up the banner ad is hidden.
class UpdatePopup final : public Behaviour {
    WILDHOP_COMPONENT(UpdatePopup)

public:
    /// The last notice created, or null.
    static UpdatePopup* Instance();

private:
    static Ref<UpdatePopup> instance;

public:
    /// Address of the JSON document: `https:` (or `http:` to this machine, for testing).
    std::string jsonUrl;
    /// Title of the notice.
    Ref<Text> title;
    /// Body text of the notice.
    Ref<Text> content;
    /// The notice panel.
    Ref<SceneObject> panelupdate;
    /// The Later button (hidden when the update cannot be skipped).
    Ref<SceneObject> ButtonLater;
    /// The fields set in the scene editor.
    void describe(Fields& f) override;
    /// The operations the notice's buttons call.
    void describeOperations(Operations& ops) override;

private:
    std::string checkStr;
    std::string appUrl;
    std::string noSkip;
    bool urlError = false;
    bool urlShown = false;

public:
    void onCreate() override;
    /// Notes the app's version as skipped on the first run, then starts the check.
    void onStart() override;

    /// Later: closes the notice.
    void OnClicLater();
    /// Skip: closes the notice and remembers this version as skipped.
    void OnClicSkipVs();
    /// Update: opens the document's address; the notice stays when it cannot be skipped.
    void OnClicUpDate();
    /// No address, or the download failed.
    bool UrlError() const { return urlError; }
    /// A download succeeded.
    bool UrlShown() const { return urlShown; }
    /// The version number: the text without its dots read as a decimal integer; nothing when
    /// that is not all digits or does not fit an int.
    static std::optional<int> GetNumberOnStringVS(const std::string& nameVs);

    /// Fetches the document and decides about the notice.
    Routine GetDataInternet();
    /// Shows the notice one second later.
    Routine UpdateVs();

private:
    /// The document's "version" member when every field the notice needs is a string and
    /// its name is a version number.
    struct Announcement {
        int number = 0;
        std::string title, content, url, noskip;
    };
    static std::optional<Announcement> readDocument(const std::string& text);
};

}  // namespace wildhop
