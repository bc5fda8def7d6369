#pragma once
// Opens an address in the desktop's browser or store: the privacy page, the store page, the social pages, the
// links of adverts. Every address comes from the network or from content, so it is checked before anything
// runs: absolute, http, https or the store's "market://details?id=" form only, at most 2048 bytes, no
// whitespace or control characters. A good address is recorded (tests and `expect opened` read the record) and,
// when launching is on, handed to `xdg-open` as its one argument, spawned directly without a shell. Headless
// runs leave launching off: they record and open nothing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

inline constexpr size_t kMaxUrlLength = 2048;

class UrlOpener {
public:
    /// Why `url` may not be opened, or nothing when it may.
    static std::optional<std::string> refusal(std::string_view url);

    /// Checks, records and (when launching) opens `url`. False, with the reason in `why`, when refused.
    bool open(std::string_view url, std::string* why = nullptr);

    /// The desktop spawns `xdg-open`; off (the default) records only.
    void setLaunching(bool launching) { launching_ = launching; }
    bool launching() const { return launching_; }

    /// A store address ("market://details?id=ID") is opened on the desktop as this web page followed by ID;
    /// the record keeps the address as given.
    void setStoreWebPage(std::string prefix) { storeWebPage_ = std::move(prefix); }
    /// What a launch hands to xdg-open for an accepted address.
    std::string launchAddress(std::string_view url) const;

    /// Every accepted address, oldest first.
    const std::vector<std::string>& opened() const { return opened_; }
    bool wasOpened(std::string_view url) const;
    void clearRecord() { opened_.clear(); }

private:
    bool launching_ = false;
    std::string storeWebPage_ = "https://play.google.com/store/apps/details?id=";
    std::vector<std::string> opened_;
};

}  // namespace engine::platform
