/*
 * Answers requests from a table of prepared replies instead of the network. `resultFor` builds the
 * result at the moment of the request, so a later change to the table does not alter a reply
 * already queued. `deliver` then posts it to the main-thread queue, with the generation deciding
 * whether it still runs.
 */
#include "engine/platform/WebRequestsDouble.h"

namespace engine::platform {

void WebRequestsDouble::answer(const std::string& url, std::string body, int32_t status) {
    answers_[url] = Answer{status, std::move(body), {}};
}

void WebRequestsDouble::fail(const std::string& url, std::string error) {
    answers_[url] = Answer{0, {}, std::move(error)};
}

WebResult WebRequestsDouble::resultFor(const std::string& url) const {
    WebResult result;
    const auto it = answers_.find(url);
    if (it == answers_.end()) {
        result.error = "no answer set for " + url;
        return result;
    }
    const Answer& answer = it->second;
    result.status = answer.status;
    // A set error wins over the status, so `fail` reports its own text and not "HTTP status 0".
    if (!answer.error.empty()) {
        result.error = answer.error;
        return result;
    }
    if (answer.status < 200 || answer.status > 299) {
        result.error = "HTTP status " + std::to_string(answer.status);
        return result;
    }
    result.ok = true;
    result.body = answer.body;
    return result;
}

void WebRequestsDouble::deliver(WebResult result, WebCompletion done) {
    ++inFlight_;
    // The queued task may outlive this object; it touches `this` only after the weak pointer has
    // shown that the object still lives.
    std::weak_ptr<uint64_t> generation = generation_;
    queue_.post([this, generation, current = *generation_, result = std::move(result), done = std::move(done)] {
        const auto live = generation.lock();
        if (live == nullptr || *live != current) {
            return;
        }
        --inFlight_;
        if (done) {
            done(result);
        }
    });
}

void WebRequestsDouble::getText(const std::string& url, WebCompletion done) {
    requested_.push_back(url);
    deliver(resultFor(url), std::move(done));
}

void WebRequestsDouble::getImage(const std::string& url, WebCompletion done) {
    requested_.push_back(url);
    WebResult result = resultFor(url);
    if (result.ok) {
        result.picture = pictures_.addEncoded(result.body, result.error);
        result.ok = result.picture.valid();
        // The encoded bytes are cleared because a picture result carries no body.
        result.body.clear();
    }
    deliver(std::move(result), std::move(done));
}

void WebRequestsDouble::abortAll() {
    // Tasks already queued now hold an old number and return without counting down.
    ++*generation_;
    inFlight_ = 0;
}

}  // namespace engine::platform
