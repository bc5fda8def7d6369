/*
 * Vets a web or store address, records it, and hands it to the desktop's opener when launching is
 * on. `open` runs `refusal` first, so a refused address is neither recorded nor launched. Accepted
 * addresses are recorded as the game gave them; only the launched copy of a store address is
 * rewritten to a web page.
 */
#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/WebText.h"

// POSIX leaves this declaration to the program; it is passed on so that the opener inherits the
// game's environment.
extern char** environ;

namespace engine::platform {
namespace {

constexpr std::string_view kStorePrefix = "market://details?id=";

// Accepts 0x21 to 0x7e, which leaves out the space, DEL and each byte of a non-ASCII UTF-8
// character.
bool isSafeCharacter(unsigned char c) { return c > 0x20 && c < 0x7f; }

// The part after "scheme://" must name a host (http, https) or an application (market).
std::optional<std::string> refusalOfRest(std::string_view rest, std::string_view scheme) {
    if (rest.empty()) {
        return std::string(scheme == "market" ? "the store address names no application"
                                              : "the address names no host");
    }
    if (scheme != "market" && (rest.front() == '/' || rest.front() == '?' || rest.front() == '#')) {
        return std::string("the address names no host");
    }
    return std::nullopt;
}

// Runs xdg-open with the address as its only argument, without a shell, and reaps it off the main thread.
void spawnOpener(const std::string& address) {
    std::string program = "xdg-open";
    std::string argument = address;
    // argv wants writable characters, hence the local string copies, which need to last only until
    // the spawn call returns.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::warning("cannot start xdg-open to open " + networkTextForLog(address));
        return;
    }
    // An exited child stays a zombie until it is waited for, and waitpid blocks until then, so a
    // detached thread does the waiting. It takes the pid by value because this function returns
    // first.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

}  // namespace

std::optional<std::string> UrlOpener::refusal(std::string_view url) {
    if (url.empty()) {
        return std::string("the address is empty");
    }
    // Length comes before the character scan, so an overlong address is turned away without being
    // read through.
    if (url.size() > kMaxUrlLength) {
        return "the address is " + std::to_string(url.size()) + " bytes long (at most " +
               std::to_string(kMaxUrlLength) + ")";
    }
    if (!std::all_of(url.begin(), url.end(), [](char c) { return isSafeCharacter(static_cast<unsigned char>(c)); })) {
        return std::string("the address holds whitespace, control characters or non-ASCII bytes");
    }
    if (url.starts_with(kStorePrefix)) {
        return refusalOfRest(url.substr(kStorePrefix.size()), "market");
    }
    for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (url.starts_with(scheme)) {
            return refusalOfRest(url.substr(scheme.size()), scheme);
        }
    }
    return std::string("only http, https and market://details?id= addresses are opened");
}

std::string UrlOpener::launchAddress(std::string_view url) const {
    if (url.starts_with(kStorePrefix)) {
        // Only the text after the prefix is kept, so whatever follows the application's id in the
        // address is carried over too.
        return storeWebPage_ + std::string(url.substr(kStorePrefix.size()));
    }
    return std::string(url);
}

bool UrlOpener::open(std::string_view url, std::string* why) {
    if (auto reason = refusal(url)) {
        Log::warning("not opening \"" + networkTextForLog(url) + "\": " + *reason);
        if (why != nullptr) {
            *why = std::move(*reason);
        }
        return false;
    }
    // Recorded whether or not launching is on and before the opener starts, so an entry means
    // accepted, not shown in a browser.
    opened_.emplace_back(url);
    if (launching_) {
        spawnOpener(launchAddress(url));
    }
    return true;
}

bool UrlOpener::wasOpened(std::string_view url) const {
    // Compares whole addresses exactly, so a store address is found in its market form, not as its
    // web page.
    return std::find(opened_.begin(), opened_.end(), url) != opened_.end();
}

}  // namespace engine::platform
