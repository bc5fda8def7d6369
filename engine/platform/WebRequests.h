#pragma once
// Web requests as the game sees them: fetch a text document or a picture by address. Transfers run off the main
// thread; each completion is called once, on the main thread between frames (through the platform's queue),
// unless the transfers are aborted first (at quit), in which case it is never called.
//
// The desktop's requests (WebRequestsCurl) hold every transfer to the limits below: http and https only (on
// redirects too), at most 3 redirects, a connect timeout, a total timeout, an abort when the rate stays too
// low, and a cap on the body counted after any content encoding is undone, so that a compressed bomb stops at
// the cap as well. A status outside 2xx is an error and its body is not handed on.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/ImagePictures.h"

namespace engine::platform {

/// What a request may use; tests shrink the times so that hostile hosts fail fast.
struct WebLimits {
    int32_t maxRedirects = 3;
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{20000};
    /// A transfer whose rate stays under `lowSpeedBytesPerSecond` for `lowSpeedWindow` is aborted (the window
    /// counts in whole seconds, at least one).
    int64_t lowSpeedBytesPerSecond = 1024;
    std::chrono::milliseconds lowSpeedWindow{10000};
    size_t textBodyCap = size_t{1} << 20;   // 1 MiB: the configuration documents
    size_t imageBodyCap = size_t{4} << 20;  // 4 MiB: an encoded picture
};

struct WebResult {
    bool ok = false;
    /// The HTTP status of the last response; 0 when none arrived (refused, timed out, bad address).
    int32_t status = 0;
    /// A text request's document. Empty for pictures and for every failure (a 404 page is not handed on).
    std::string body;
    /// Why the request failed, empty when it succeeded. Network text: escape it before logging (WebText.h).
    std::string error;
    /// A picture request's decoded picture, registered with the platform's ImagePictures.
    Picture picture;
};

using WebCompletion = std::function<void(const WebResult&)>;

class WebRequests {
public:
    virtual ~WebRequests() = default;

    /// Fetches a text document (capped at `textBodyCap`).
    virtual void getText(const std::string& url, WebCompletion done) = 0;
    /// Fetches a picture (capped at `imageBodyCap`), decodes it off the main thread and registers it as a
    /// run-time picture before `done` runs.
    virtual void getImage(const std::string& url, WebCompletion done) = 0;
    /// Stops every transfer; their completions are dropped uncalled.
    virtual void abortAll() = 0;
    /// Requests started whose completion has not run yet (including those waiting in the queue).
    virtual size_t inFlight() const = 0;
};

}  // namespace engine::platform
