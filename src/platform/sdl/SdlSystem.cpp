#include "platform/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace wildhop {

namespace {

// On a Linux desktop a window system is named in the environment; without one SDL's probing
// only prints library noise before it fails. A driver can still be named by SDL_VIDEODRIVER
// (kmsdrm on a bare console).
bool windowSystemNamed() {
#if defined(__linux__) && !defined(__ANDROID__)
    return SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("SDL_VIDEODRIVER");
#else
    return true;
#endif
}

#if defined(__linux__) && !defined(__ANDROID__)
// ALSA's own error handler prints a line for each step of a failed device probe; the sound
// back-end says in one line that sound is off instead. ALSA is loaded by name, as SDL does,
// so the game does not link it.
void silentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) {
        return;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&silentAlsaError);
    }
    // Kept loaded: SDL opens the same library and the handler must outlive it.
}
#else
void quietAlsa() {}
#endif

}  // namespace

SdlSystem::SdlSystem(bool withVideo) {
    // Touches stay touches and the mouse stays the mouse; the input back-end maps both.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    started_ = SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0;
    if (!started_) {
        videoProblem_ = SDL_GetError();
        return;
    }
    if (withVideo && !windowSystemNamed()) {
        videoProblem_ = "DISPLAY and WAYLAND_DISPLAY are unset";
    } else if (withVideo) {
        video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // SDL falls back to its invisible drivers when no window system answers; unless one
        // was asked for by name, that means there is no display.
        const char* driver = video_ ? SDL_GetCurrentVideoDriver() : nullptr;
        bool invisible =
            driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
        if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            video_ = false;
            videoProblem_ = "the window system did not answer";
        }
        if (!video_) {
            if (videoProblem_.empty()) {
                videoProblem_ = SDL_GetError();
            }
        } else {
            SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
    } else {
        videoProblem_ = "not asked for";
    }
    quietAlsa();
    audio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    ttf_ = TTF_Init() == 0;
    IMG_Init(IMG_INIT_PNG);
}

SdlSystem::~SdlSystem() {
    IMG_Quit();
    if (ttf_) {
        TTF_Quit();
    }
    if (started_) {
        SDL_Quit();
    }
}

}  // namespace wildhop
