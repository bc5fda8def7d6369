#pragma once
// The desktop's web requests, on libcurl: one worker thread runs every transfer at once (a multi handle) and
// posts each completion to the main-thread queue; pictures are decoded on that thread too. The limits of
// WebLimits hold for every transfer; loopback addresses never go through a proxy, whatever the environment
// says; certificates are always verified. Destroying it (at quit) aborts every transfer and drops their
// completions.

#include <memory>

#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/WebRequests.h"

namespace engine::platform {

class WebRequestsCurl final : public WebRequests {
public:
    WebRequestsCurl(MainThreadQueue& queue, ImagePictures& pictures, WebLimits limits = {});
    ~WebRequestsCurl() override;
    WebRequestsCurl(const WebRequestsCurl&) = delete;
    WebRequestsCurl& operator=(const WebRequestsCurl&) = delete;

    void getText(const std::string& url, WebCompletion done) override;
    void getImage(const std::string& url, WebCompletion done) override;
    void abortAll() override;
    size_t inFlight() const override;

    const WebLimits& limits() const;

private:
    struct Worker;
    std::shared_ptr<Worker> worker_;
};

}  // namespace engine::platform
