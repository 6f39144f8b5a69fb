#pragma once
// Every key of the settings store, spelled as the store holds them (the misspellings are the real keys,
// shared with the host app, so they must not be corrected).

namespace keys {

inline constexpr const char* touchState = "touchState";
inline constexpr const char* soundState = "soundState";
inline constexpr const char* effectState = "effectState";
inline constexpr const char* firstStart = "firstStart";
inline constexpr const char* firstLoad = "firstLoad";
inline constexpr const char* isAdLoaded = "isAdLoaded";
inline constexpr const char* unityAdLoaded = "unityAdLoaded";
inline constexpr const char* scaleY = "scaleY";
inline constexpr const char* adData = "adData";
inline constexpr const char* bannerAllowed = "bannerAllowed";
inline constexpr const char* useCase = "useCase";
inline constexpr const char* load = "load";
inline constexpr const char* show = "show";
inline constexpr const char* rulesMetaResponce = "rulesMetaResponce";
inline constexpr const char* rulesExitMetaResponce = "rulesExitMetaResponce";
inline constexpr const char* exitImagePath = "exitImagePath";
inline constexpr const char* adImagePath = "adImagePath";
inline constexpr const char* newImagePath = "newImagePath";
inline constexpr const char* laodingImages = "laodingImages";
inline constexpr const char* downloadAdImageComplete = "downloadAdImageComplete";
inline constexpr const char* downloadExitImageComplete = "downloadExitImageComplete";
inline constexpr const char* downloadThumbImageComplete = "downloadThumbImageComplete";
inline constexpr const char* isOnLoading = "isOnLoading";
inline constexpr const char* isAdShowing = "isAdShowing";
inline constexpr const char* isOnMain = "isOnMain";
inline constexpr const char* HandPointerPosition = "HandPointerPosition";
inline constexpr const char* video10Viewed = "video10Viewed";
inline constexpr const char* video11Viewed = "video11Viewed";
inline constexpr const char* video12Viewed = "video12Viewed";
inline constexpr const char* video13Viewed = "video13Viewed";
inline constexpr const char* video20Viewed = "video20Viewed";
inline constexpr const char* video21Viewed = "video21Viewed";
inline constexpr const char* video22Viewed = "video22Viewed";
inline constexpr const char* video23Viewed = "video23Viewed";
inline constexpr const char* video30Viewed = "video30Viewed";
inline constexpr const char* video31Viewed = "video31Viewed";
inline constexpr const char* video32Viewed = "video32Viewed";
inline constexpr const char* video33Viewed = "video33Viewed";

// A grown-up must solve the gate before the game opens any address (store pages, the privacy
// policy). Off unless the host, or the desktop player's --parental-gate, turns it on.
inline constexpr const char* parentalGate = "parentalGate";
// The privacy policy the privacy dialog's link opens; the host may store another one.
inline constexpr const char* privacyPolicyUrl = "privacyPolicyUrl";
inline constexpr const char* privacyPolicyUrlDefault = "https://www.kestrow.co/chalkwick/privacy";

}  // namespace keys
