#pragma once
// Web requests for unit tests: answers set per address, delivered through the main-thread queue like the real
// ones (so a completion never runs inside the call that started it). An address without an answer fails with
// status 0 and "no answer set for ADDRESS". Picture answers are encoded files, decoded by the platform's
// pictures like real downloads.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/WebRequests.h"

namespace engine::platform {

class WebRequestsDouble final : public WebRequests {
public:
    WebRequestsDouble(MainThreadQueue& queue, ImagePictures& pictures) : queue_(queue), pictures_(pictures) {}

    /// Serves `body` with `status` at `url` (a status outside 2xx fails as the real requests do).
    void answer(const std::string& url, std::string body, int32_t status = 200);
    /// Fails every request for `url` with this error and status 0.
    void fail(const std::string& url, std::string error);

    void getText(const std::string& url, WebCompletion done) override;
    void getImage(const std::string& url, WebCompletion done) override;
    void abortAll() override;
    size_t inFlight() const override { return inFlight_; }

    /// Every address requested, oldest first.
    const std::vector<std::string>& requested() const { return requested_; }

private:
    struct Answer {
        int32_t status = 0;
        std::string body;
        std::string error;
    };
    WebResult resultFor(const std::string& url) const;
    void deliver(WebResult result, WebCompletion done);

    MainThreadQueue& queue_;
    ImagePictures& pictures_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requested_;
    size_t inFlight_ = 0;
    // Bumped by abortAll; a queued completion runs only while the double lives and its generation is current.
    std::shared_ptr<uint64_t> generation_ = std::make_shared<uint64_t>(0);
};

}  // namespace engine::platform
