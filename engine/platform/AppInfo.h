#pragma once
// What the game knows about itself: its application identifier and product name, and the base address of the
// maker's file host that the remote configuration, its pictures and the outbound pages live under. The
// configuration's addresses are written relative to that base (`fileHostAddress("allcomman.xml")`), so that
// `--config-host URL` and `--serve-config DIR` move all of them at once.

#include <string>
#include <string_view>

namespace engine::platform {

struct AppInfo {
    static constexpr std::string_view kApplicationIdentifier = "org.ridgeshot.game";
    static constexpr std::string_view kProductName = "Ridgeshot";
    /// Where the maker's file host answers unless a run says otherwise: the loopback config host's usual port.
    static constexpr std::string_view kDefaultFileHost = "http://127.0.0.1:47600";

    std::string applicationIdentifier{kApplicationIdentifier};
    std::string productName{kProductName};
    std::string fileHost{kDefaultFileHost};  // no trailing '/'

    /// `path` under the file host ("PromotionXmls/Action.xml" → "http://127.0.0.1:47600/PromotionXmls/Action.xml");
    /// an address with a scheme of its own ("https:", "market:", "file:") is returned as it is, for the web
    /// requests or the URL opener to judge.
    std::string fileHostAddress(std::string_view path) const;
    /// Sets the file host, dropping trailing '/'.
    void setFileHost(std::string_view base);
};

}  // namespace engine::platform
