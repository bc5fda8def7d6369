/*
 * Simulates signing in to a social network and remembers the login between runs in a small JSON
 * file. Results of initialising and logging in go through the main-thread queue, so callbacks
 * never run inside the call that caused them. The queued work uses this object, which must still
 * exist when the queue is drained.
 */
#include "engine/platform/Social.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine::platform {

std::optional<LoginAnswer> parseLoginAnswer(const std::string& text) {
    if (text == "accept") {
        return LoginAnswer::Accept;
    }
    if (text == "cancel") {
        return LoginAnswer::Cancel;
    }
    if (text == "fail") {
        return LoginAnswer::Fail;
    }
    return std::nullopt;
}

void Social::setFolder(std::filesystem::path folder) {
    file_ = folder.empty() ? std::filesystem::path() : folder / kFileName;
    loggedIn_ = false;
    std::error_code ec;
    // An empty folder keeps the login in memory only. If the size can't be read, `file_size`
    // returns its largest value, so that file is passed over like an oversized one.
    if (file_.empty() || !std::filesystem::exists(file_, ec) || std::filesystem::file_size(file_, ec) > 4096) {
        return;
    }
    std::ifstream in(file_);
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // reads as logged out.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    loggedIn_ = doc.is_object() && doc.value("loggedIn", false);
}

void Social::init(InitDone done) {
    // The outcome is fixed at the call; changing the setting before the queue runs does not alter
    // it.
    const bool ok = !initFails_;
    queue_.post([this, ok, done = std::move(done)] {
        initialized_ = ok;
        Log::info(ok ? "social: initialised" : "social: initialising failed");
        if (done) {
            done(ok);
        }
    });
}

void Social::login(std::vector<std::string> permissions, LoginDone done) {
    permissions_ = std::move(permissions);
    pending_ = std::move(done);
    asking_ = true;
    if (inAdvance_) {
        // The advance answer stays set, so it serves later logins too until it is changed.
        answerLogin(*inAdvance_);
    }
}

void Social::answerLogin(LoginAnswer answer) {
    if (!asking_) {
        return;
    }
    asking_ = false;
    LoginResult result;
    result.cancelled = answer == LoginAnswer::Cancel;
    if (answer == LoginAnswer::Fail) {
        result.error = "the social network could not be reached";
    }
    queue_.post([this, result, done = std::move(pending_)] {
        if (result.ok()) {
            loggedIn_ = true;
            saveLoggedIn();
        }
        if (done) {
            done(result);
        }
    });
    // A moved-from function has no specified content, so it is emptied explicitly.
    pending_ = nullptr;
}

void Social::logout() {
    loggedIn_ = false;
    saveLoggedIn();
}

void Social::saveLoggedIn() {
    if (file_.empty()) {
        return;
    }
    const auto temporary = std::filesystem::path(file_).concat(".tmp");
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before the rename puts it in place of the old file.
    std::ofstream(temporary, std::ios::trunc) << nlohmann::json{{"loggedIn", loggedIn_}}.dump();
    std::error_code ec;
    std::filesystem::rename(temporary, file_, ec);
    if (ec) {
        Log::warning("social: login state not saved: {}", ec.message());
    }
}

}  // namespace engine::platform
