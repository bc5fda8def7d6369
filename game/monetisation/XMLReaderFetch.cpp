// XMLReader's sequences: the two documents fetched side by side at launch, and the pictures they name.

#include <memory>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebRequests.h"
#include "engine/platform/WebText.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/LogSystem.h"
#include "game/monetisation/PlatformLinks.h"
#include "game/monetisation/PopUpHooks.h"
#include "game/monetisation/XMLReader.h"

namespace game {
namespace {

// One request in flight: its completion fills it in on the main thread.
struct Fetch {
    bool done = false;
    engine::platform::WebResult result;
};

// The request's state is shared by the waiting sequence and the platform's callback, so a
// completion that comes after the sequence is gone still has somewhere to write. With no platform
// services the state is returned already done and carrying an error text, so the wait ends at its
// first check.
std::shared_ptr<Fetch> fetch(const engine::World& world, const std::string& url, bool picture) {
    auto state = std::make_shared<Fetch>();
    auto* platform = engine::platform::Platform::of(world);
    if (platform == nullptr) {
        state->done = true;
        state->result.error = "no platform services";
        return state;
    }
    auto done = [state](const engine::platform::WebResult& result) {
        // The result is filled in before the flag is raised, so whoever sees `done` finds a
        // complete result.
        state->result = result;
        state->done = true;
    };
    if (picture) {
        platform->web().getImage(url, std::move(done));
    } else {
        platform->web().getText(url, std::move(done));
    }
    return state;
}

// The wait for a request's completion. It holds the request by reference (the sequence's own handle keeps it
// alive), so that what the wait holds needs no destruction of its own inside the sequence's frame.
engine::WaitUntil arrival(const Fetch& request) {
    // Only a bare pointer is captured, so a caller must keep its own handle across the wait, as
    // the sequences below do with their local `request`.
    const Fetch* held = &request;
    return engine::WaitUntil{[held] { return held->done; }};
}

std::string safe(std::string_view text) { return engine::platform::networkTextForLog(text); }

}  // namespace

void XMLReader::start() {
    // The instance is set before the sequences start, so whatever they run can already find it.
    // Neither sequence waits for the other, so the two documents may be applied in either order.
    instance = this;
    startCoroutine(LoadAllCommonXML());
    startCoroutine(LoadMenuAdXML());
}

engine::Coroutine XMLReader::LoadAllCommonXML() {
    if (!links::reachable(world())) {
        LogSystem::Log("Network Issue while Loading ALL XML");
        co_return;
    }
    const AdManager* ads = manager();
    if (ads == nullptr) {
        co_return;
    }
    const auto request = fetch(world(), ads->address(ads->AllCommonUrl), false);
    // The count goes up just before the wait and down just after it, before the result is looked
    // at, so every later exit leaves it balanced. While both documents are awaited it stands at 2.
    ++pending_;
    co_await arrival(*request);
    --pending_;
    if (request->result.ok) {  // a failed request ends here without a word
        ApplyAllCommonXml(request->result.body);
    }
}

engine::Coroutine XMLReader::LoadMenuAdXML() {
    if (!links::reachable(world())) {
        LogSystem::Log("Network Issue while Loading ALL XML 2");
        co_return;
    }
    const AdManager* ads = manager();
    // An empty address ends the sequence with neither a request nor a log line.
    if (ads == nullptr || ads->MenuAdUrl.empty()) {
        co_return;
    }
    const auto request = fetch(world(), ads->address(ads->MenuAdUrl), false);
    ++pending_;
    co_await arrival(*request);
    --pending_;
    if (request->result.ok) {
        ApplyMenuAdXml(request->result.body);
    }
}

engine::Coroutine XMLReader::LoadMenuAd() { return loadPicture(true); }

engine::Coroutine XMLReader::LoadExitAd() { return loadPicture(false); }

// One body serves both adverts: the flag picks the address before the wait, and the texture field
// and pop-up hook after it.
engine::Coroutine XMLReader::loadPicture(bool menuAd) {
    const AdManager* ads = manager();
    if (ads == nullptr) {
        co_return;
    }
    const auto request = fetch(world(), ads->address(menuAd ? ads->MenuAdImgLink : ads->ExitAdImgLink), true);
    ++pending_;
    co_await arrival(*request);
    --pending_;
    // The manager is looked up again because frames have passed during the wait and it may be
    // gone; `ads` from before is not used any more.
    AdManager* now = manager();
    if (!request->result.ok || !request->result.picture.valid() || now == nullptr) {
        LogSystem::Log(std::string(menuAd ? "menuAd not loaded=" : "LoadExitAd not loaded=") +
                       safe(request->result.error));
        co_return;
    }
    if (menuAd) {
        // The name is stored before the hook is called, so it is in place by the time the pop-up
        // code runs.
        now->MenuAdTexture = request->result.picture.name;
        popups::setMenuAdTexture();
    } else {
        now->ExitAdTexture = request->result.picture.name;
        popups::setExitAdTexture();
    }
}

// Handles one slot, then starts a sequence for the next, so the chain has at most one picture in
// flight. With the same address in slots 0 and 2, slots 0 and 1 are fetched and slot 2 copies slot
// 0's picture name. The address is taken by value so that the sequence owns it whatever happens to
// the list.
engine::Coroutine XMLReader::DownloadImg(std::string url, int32_t Index) {
    const int32_t found = IsFoundMGLink(Index);
    // This is a member, set before the wait and read after it, so two chains running at once would
    // overwrite each other's position.
    NextMGIndex = Index + 1;
    if (found == -1) {
        const AdManager* ads = manager();
        if (ads == nullptr) {
            co_return;
        }
        const auto request = fetch(world(), ads->address(url), true);
        ++pending_;
        co_await arrival(*request);
        --pending_;
        AdManager* now = manager();
        // The list may have shrunk during the wait. Returning here ends the whole chain, while a
        // failed download only leaves its own slot empty.
        if (now == nullptr || static_cast<size_t>(Index) >= now->MgImgList.size()) {
            co_return;
        }
        if (request->result.ok && request->result.picture.valid()) {
            now->MgImgList[static_cast<size_t>(Index)] = request->result.picture.name;
        } else {
            // The slot stays empty, so its tile does not show; the chain goes on.
            LogSystem::Log("more games picture " + std::to_string(Index) +
                           " not loaded=" + safe(request->result.error));
        }
    } else if (AdManager* now = manager()) {
        now->MgImgList[static_cast<size_t>(Index)] = now->MgImgList[static_cast<size_t>(found)];
    }
    const AdManager* ads = manager();
    // The next slot must exist in both lists: with 4 links and 3 picture addresses, the chain
    // stops after index 2.
    if (ads != nullptr && static_cast<size_t>(NextMGIndex) < ads->MgLinkToList.size() &&
        static_cast<size_t>(NextMGIndex) < ads->MgImgLinkList.size()) {
        startCoroutine(DownloadImg(ads->MgImgLinkList[static_cast<size_t>(NextMGIndex)], NextMGIndex));
    }
}

}  // namespace game
