/*
 * Applies two remote XML documents to the advert manager: a common one with settings and a
 * promotion one with picture links. Each goes through parseOnce, which checks syntax and root name
 * and lets it through once, and then a reader walks its elements in a fixed order. The small
 * helpers log a fault and return false, and the callers pass that false up, so the first fault
 * ends the reading while values already written stay. Picture downloads are started as coroutines
 * after the links are stored.
 */
#include "game/monetisation/XMLReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/platform/WebText.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/LogSystem.h"
#include "game/monetisation/PlatformLinks.h"
#include "game/monetisation/PopUpHooks.h"

namespace game {

engine::Ref<XMLReader> XMLReader::instance;

// Defined here so that the header does not need pugixml. The nodes are handles into the two
// documents and hold no data themselves, so they are valid only as long as their document is
// neither reset nor destroyed.
struct XMLReader::Nodes {
    pugi::xml_document common;
    pugi::xml_document promotion;
    pugi::xml_node MainNode;
    pugi::xml_node MainMenuAdNode;
    pugi::xml_node MoreGamesNode;
};

namespace {

constexpr size_t kMaxMoreGames = 10;
constexpr int kGiftAmounts = 20;

// Text from the documents passes through this before it is put into a log line.
std::string safe(std::string_view text) { return engine::platform::networkTextForLog(text); }

// An optional sign, then ASCII digits, within 32 bits.
std::optional<int32_t> parseInt32(std::string_view text) {
    // The sign is remembered and removed first, so a lone "-" leaves empty text and is refused
    // like an empty string.
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // One more than the largest int32, that is 2147483648, so that "-2147483648" can be read as a
    // positive number and then negated.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        // Checked after each digit: the value never exceeds the limit before the next
        // multiplication by ten, so a long row of digits cannot overflow the 64-bit value.
        if (value > kLimit) {
            return std::nullopt;
        }
    }
    // 2147483648 itself is valid only with a minus sign.
    if (!negative && value == kLimit) {
        return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

// The items of a "_"-joined list up to the first bad one; `ok` is false when there was a bad one.
std::vector<int32_t> parseList(std::string_view text, bool& ok) {
    std::vector<int32_t> items;
    ok = true;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('_', start);
        // "3_6_9" gives 3, 6 and 9. In "3__9" the middle item is empty and therefore bad, so only
        // 3 is returned; empty text gives no items and counts as bad, and so does a "_" at the
        // end.
        const auto item = parseInt32(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
        if (!item) {
            ok = false;
            return items;
        }
        items.push_back(*item);
        if (end == std::string_view::npos) {
            return items;
        }
        start = end + 1;
    }
}

// A reading fault: logged, and the reading stops.
bool fault(const std::string& what) {
    LogSystem::LogError("remote configuration: " + what + "; the rest keeps its defaults");
    // Always false, so a reader can log and give up in a single return.
    return false;
}

bool attributeOf(pugi::xml_node node, const char* name, std::string_view& out) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        return fault(std::string("missing ") + node.name() + " attribute \"" + name + "\"");
    }
    // A view into the document's own memory, not a copy. An attribute that is present but empty
    // counts as found.
    out = attribute.value();
    return true;
}

bool childOf(pugi::xml_node node, const char* name, pugi::xml_node& out) {
    // Written even when the element is missing; `out` is then an empty node.
    out = node.child(name);
    return out ? true : fault(std::string("missing element \"") + name + "\"");
}

bool intOf(pugi::xml_node node, const char* name, int32_t& out) {
    std::string_view text;
    if (!attributeOf(node, name, text)) {
        return false;
    }
    const auto value = parseInt32(text);
    if (!value) {
        return fault(std::string(name) + " is not a 32-bit integer: \"" + safe(text) + "\"");
    }
    // Reached only with a good value, so after a fault the caller's setting keeps what it had.
    out = *value;
    return true;
}

// A list attribute: the good items reach `use` even when a later one is bad, which then stops the reading.
template <class Use>
bool listOf(pugi::xml_node node, const char* name, Use use) {
    std::string_view text;
    if (!attributeOf(node, name, text)) {
        return false;
    }
    bool ok = true;
    // `use` runs before the result is judged: "3_x" still delivers 3, and the fault comes
    // afterwards.
    use(parseList(text, ok));
    return ok ? true : fault(std::string(name) + " holds an item that is not a 32-bit integer: \"" + safe(text) + "\"");
}

// Writes the items of a list attribute into `entries` from 0 upward; more items than entries stop at the first
// that does not fit, after the ones before it are written.
template <size_t N>
bool entriesOf(pugi::xml_node node, const char* name, std::array<int32_t, N>& entries) {
    // Set inside the callback, because the item count is known only there; entries beyond the
    // given items keep their old values.
    bool fits = true;
    const bool ok = listOf(node, name, [&](const std::vector<int32_t>& items) {
        const size_t n = std::min(items.size(), N);
        std::copy_n(items.begin(), n, entries.begin());
        fits = items.size() <= N;
    });
    if (!ok) {
        return false;
    }
    return fits ? true : fault(std::string(name) + " has more than " + std::to_string(N) + " items");
}

void append(std::vector<int32_t>& list, const std::vector<int32_t>& items) {
    list.insert(list.end(), items.begin(), items.end());
}

// Parses a document as UTF-8 text; a DOCTYPE is refused, so no entity of the document's own is ever expanded.
bool parse(pugi::xml_document& doc, std::string_view text, const char* root) {
    // By default pugixml skips a DOCTYPE silently; parse_doctype keeps it in the tree so that the
    // loop below can find it. load_buffer copies the text, so the caller's buffer may go away
    // afterwards.
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!result) {
        LogSystem::LogError("exception ex=" + safe(result.description()) + " at offset " +
                            std::to_string(result.offset));
        return false;
    }
    for (pugi::xml_node node : doc.children()) {
        if (node.type() == pugi::node_doctype) {
            LogSystem::LogError("exception ex=a document type declaration is not allowed");
            return false;
        }
    }
    // A document without an element has an empty root name and is refused here too.
    if (std::string_view(doc.document_element().name()) != root) {
        LogSystem::LogError("remote configuration: the root is \"" + safe(doc.document_element().name()) +
                            "\", not \"" + root + "\"; nothing applied");
        return false;
    }
    return true;
}

// Parses `text` into `doc` once per launch; its root in `root` when it parsed with the right name.
bool parseOnce(std::string_view text, const char* rootName, const char* what, bool& applied, pugi::xml_document& doc,
               pugi::xml_node& root) {
    // A second pass would append the gift and watch levels and the gift amounts to their lists
    // again, and start the downloads again.
    if (applied) {
        LogSystem::LogWarning(std::string("remote configuration: the ") + what + " was applied already this launch");
        return false;
    }
    if (!parse(doc, text, rootName)) {
        // Discards a tree that was parsed in part or has the wrong root. `applied` stays false, so
        // a later document can still be accepted.
        doc.reset();
        return false;
    }
    // Marks the document as used before its values are read, so a fault found during the reading
    // does not open the way for a second one.
    applied = true;
    root = doc.document_element();
    return true;
}

}  // namespace

XMLReader::XMLReader() : nodes_(std::make_unique<Nodes>()) {}

// Defaulted here and not in the header, because destroying the unique_ptr needs the complete Nodes
// type.
XMLReader::~XMLReader() = default;

AdManager* XMLReader::manager() const { return AdManager::instance.get(); }

// --- the common document ---

bool XMLReader::ApplyAllCommonXml(std::string_view text) {
    // True means that the document was accepted, not that each value was read: a fault in
    // ReadAllCommonXmlData is logged but does not change the result.
    if (!parseOnce(text, "GameData", "common document", commonApplied_, nodes_->common, nodes_->MainNode)) {
        return false;
    }
    ReadAllCommonXmlData();
    return true;
}

// Runs the sections in a fixed order, and a fault in one leaves the later ones unread. It works on
// the stored root node, so it needs a document accepted by parseOnce first.
void XMLReader::ReadAllCommonXmlData() {
    AdManager* ads = manager();
    if (ads == nullptr || !nodes_->MainNode) {
        LogSystem::LogError("remote configuration: no AdManager to apply the common document to");
        return;
    }
    if (!readPopUpLevels(*ads) || !readWatchToUnlock(*ads)) {
        return;
    }
    // Comes after the level lists have been filled, and is not reached when one of them is faulty.
    ads->SetInitialAdIndex();
    if (!readAdDelay(*ads) || !readAdIn(*ads)) {
        return;
    }
    // With the menu advert or adverts as a whole switched off, the menu is opened from here
    // without delay. This stands after readAdIn, which reads both switches, and before readDebug,
    // so that a fault in the debug section cannot hold up the menu.
    if (ads->IsMenuAdOn == 0 || ads->IsAdsOn == 0) {
        LogSystem::Log("xml load handler call menuscene medu ad disabled case");
        ads->startCoroutine(ads->OpenMenuScene(0.0f, true));
    }
    if (!readDebug(*ads)) {
        return;
    }
    // The result is not needed, as no section follows.
    readMoreGames(*ads);
}

// The rate and share levels replace the manager's lists, while the gift levels are added to its
// own.
bool XMLReader::readPopUpLevels(AdManager& ads) {
    pugi::xml_node levels;
    if (!childOf(nodes_->MainNode, "PopUpLvls", levels)) {
        return false;
    }
    if (!listOf(levels, "RateInLvls", [&](const auto& items) { ads.RatingPopInLevels = items; })) {
        return false;
    }
    if (!listOf(levels, "ShareInLvls", [&](const auto& items) { ads.SharingPopInLevels = items; })) {
        return false;
    }
    // Gifts are optional: without this attribute GiftCoins is not looked for either, and the
    // reading goes on.
    if (!levels.attribute("GiftInLvls")) {
        return true;
    }
    if (!listOf(levels, "GiftInLvls", [&](const auto& items) { append(ads.GiftPopInLevels, items); })) {
        return false;
    }
    int32_t coins = 0;
    if (!intOf(levels, "GiftCoins", coins)) {
        return false;
    }
    LogSystem::Log("GiftCoins=" + std::to_string(coins));
    if (coins < 0) {
        LogSystem::LogError("remote configuration: GiftCoins is negative, so there are no gift amounts");
        // Unlike a fault this returns true, so the sections after it are still read.
        return true;
    }
    // Each amount is the base plus 100 times a draw of 1 to 9, held within what a coin count can hold.
    for (int i = 0; i < kGiftAmounts; ++i) {
        // A base of 500 gives amounts from 600 to 1400. The sum is made in 64 bits because a base
        // near the int32 maximum would overflow before it could be capped.
        const int64_t amount = int64_t{coins} + 100 * int64_t{engine::Random::range(1, 10)};
        ads.GiftBoxCoinsList.push_back(static_cast<int32_t>(std::min<int64_t>(amount, INT32_MAX)));
    }
    return true;
}

// An optional element, but once it is there both lists are required; LFCount is not read when
// LCCount is faulty.
bool XMLReader::readWatchToUnlock(AdManager& ads) {
    const pugi::xml_node watch = nodes_->MainNode.child("WatchToUnlockPop");
    if (!watch) {
        return true;
    }
    return listOf(watch, "LCCount", [&](const auto& items) { append(ads.WatchToUnlockPopList_LC, items); }) &&
           listOf(watch, "LFCount", [&](const auto& items) { append(ads.WatchToUnlockPopList_LF, items); });
}

bool XMLReader::readAdDelay(AdManager& ads) {
    pugi::xml_node delay;
    int32_t seconds = 0;
    // The element and its attribute share the name "Addelay".
    if (!childOf(nodes_->MainNode, "Addelay", delay) || !intOf(delay, "Addelay", seconds)) {
        return false;
    }
    ads.AdDelay = seconds;
    // A delay of 30 sets the last showing to -30, so at time 0 the full delay already counts as
    // passed.
    ads.LastAdShownTime = -static_cast<float>(seconds);  // the next interstitial may show at once
    return true;
}

bool XMLReader::readAdIn(AdManager& ads) {
    pugi::xml_node adIn;
    if (!childOf(nodes_->MainNode, "AdIn", adIn) || !entriesOf(adIn, "pages", ads.AdInPages)) {
        return false;
    }
    // Called only when the whole list was good. After a fault, entries before the bad item are
    // already written but this step is skipped.
    ads.SetInterstitalAdInpages();
    LogSystem::Log("befireset BannerAdsInpages=" + safe(adIn.attribute("BannerAdPages").value()));
    if (!entriesOf(adIn, "BannerAdPages", ads.BannerAdInPages)) {
        return false;
    }
    ads.SetBannerAdInpages();
    // Written straight into the manager one after the other, so a bad MenuAdOn comes after AdsOn
    // has already taken effect.
    if (!intOf(adIn, "AdsOn", ads.IsAdsOn) || !intOf(adIn, "MenuAdOn", ads.IsMenuAdOn)) {
        return false;
    }
    // The exit pop-up picks its view by the adverts switch: tell it again now that the switch is known.
    if (!ads.ExitAdTexture.empty()) {
        popups::setExitAdTexture();
    }
    return true;
}

bool XMLReader::readDebug(AdManager& ads) {
    pugi::xml_node debug;
    if (!childOf(nodes_->MainNode, "Debug", debug) || !intOf(debug, "IsOn", ads.IsDebugOn)) {
        return false;
    }
    // The switch takes effect from here on, so the sections before it were logged under the
    // earlier setting.
    LogSystem::SetDebugOn(ads.IsDebugOn);
    return true;
}

bool XMLReader::readMoreGames(AdManager& ads) {
    const pugi::xml_node moreGames = nodes_->MainNode.child("moregames");
    if (!moreGames) {
        return true;
    }
    nodes_->MoreGamesNode = moreGames;
    int32_t isOn = 0;
    // A missing switch leaves 0, which counts as off. A malformed one returns before the lists are
    // cleared, so they keep their content.
    if (moreGames.attribute("IsMgOn") && !intOf(moreGames, "IsMgOn", isOn)) {
        return false;
    }
    ads.MgImgLinkList.clear();
    ads.MgLinkToList.clear();
    ads.MgImgList.clear();
    // Values other than 1 count as off too, and the lists stay empty.
    if (isOn != 1) {
        return true;
    }
    // Attribute numbers start at 1 and list positions at 0, so mgImgLink1 goes to position 0.
    for (size_t i = 1; i <= kMaxMoreGames; ++i) {
        if (const auto link = moreGames.attribute(("mgImgLink" + std::to_string(i)).c_str())) {
            ads.MgImgLinkList.emplace_back(link.value());
        }
    }
    // Bounded by the number of picture links found, so targets numbered above that are not read.
    for (size_t i = 1; i <= ads.MgImgLinkList.size(); ++i) {
        if (const auto link = moreGames.attribute(("mgLinkto" + std::to_string(i)).c_str())) {
            ads.MgLinkToList.emplace_back(link.value());
        }
    }
    // One slot per link, where an empty string means not loaded yet; IsFoundMGLink relies on both.
    ads.MgImgList.assign(ads.MgImgLinkList.size(), std::string());
    LogSystem::Log("--- xmlreader MGImglist setting null");
    if (!ads.MgImgLinkList.empty()) {
        // Starts the first picture only, with its list position.
        startCoroutine(DownloadImg(ads.MgImgLinkList.front(), 0));
    }
    return true;
}

// --- the promotion document ---

bool XMLReader::ApplyMenuAdXml(std::string_view text) {
    // Has its own flag and document, so the two documents can arrive in either order and one does
    // not block the other.
    if (!parseOnce(text, "games", "promotion document", menuAdApplied_, nodes_->promotion, nodes_->MainMenuAdNode)) {
        return false;
    }
    ReadMenuAdXmlData();
    return true;
}

void XMLReader::ReadMenuAdXmlData() {
    AdManager* ads = manager();
    if (ads == nullptr || !nodes_->MainMenuAdNode) {
        LogSystem::LogError("remote configuration: no AdManager to apply the promotion document to");
        return;
    }
    const std::string identifier = links::applicationIdentifier(world());
    pugi::xml_node game = nodes_->MainMenuAdNode.child(identifier.c_str());
    // An element named after the application identifier wins; "common" is looked up, and its
    // absence reported, only when there is none.
    if (!game && !childOf(nodes_->MainMenuAdNode, "common", game)) {
        return;
    }
    std::string_view text;
    if (!attributeOf(game, "mimg", text)) {
        return;
    }
    ads->MenuAdImgLink = text;
    if (!attributeOf(game, "linkto", text)) {
        // The picture link is stored by now, but no download has started, so a promotion without a
        // target is never fetched.
        return;
    }
    ads->MenuAdLinkTo = text;
    // The exit picture is optional, but when it is given its target becomes required; a missing
    // one ends the reading before either download starts.
    if (game.attribute("Eimg")) {
        ads->ExitAdImgLink = game.attribute("Eimg").value();
        if (!attributeOf(game, "Elinkto", text)) {
            return;
        }
        ads->ExitAdLinkTo = text;
    }
    // Downloads wait until the whole element has been read. An empty link means no picture, and
    // nothing is fetched for it.
    if (!ads->MenuAdImgLink.empty()) {
        startCoroutine(LoadMenuAd());
    }
    if (!ads->ExitAdImgLink.empty()) {
        startCoroutine(LoadExitAd());
    }
}

// Finds another position with the same link whose picture is already loaded, so it can be used
// again. With links A, B, A and the first loaded, index 2 gives 0 and index 1 gives -1; a bad
// index or a missing manager gives -1 as well.
int32_t XMLReader::IsFoundMGLink(int32_t Index) const {
    const AdManager* ads = manager();
    if (ads == nullptr || Index < 0 || static_cast<size_t>(Index) >= ads->MgImgLinkList.size()) {
        return -1;
    }
    const std::string& link = ads->MgImgLinkList[static_cast<size_t>(Index)];
    // Bounded by both lists, because the manager holds them separately and their lengths may
    // differ.
    for (size_t i = 0; i < ads->MgImgLinkList.size() && i < ads->MgImgList.size(); ++i) {
        if (i != static_cast<size_t>(Index) && ads->MgImgLinkList[i] == link && !ads->MgImgList[i].empty()) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Registers the two reading steps and the link search; the Apply methods, which take the document
// text, are called from code.
void XMLReader::registerType() {
    engine::Registry::instance()
        .define<XMLReader>("XMLReader")
        .op("ReadAllCommonXmlData", &XMLReader::ReadAllCommonXmlData)
        .op("ReadMenuAdXmlData", &XMLReader::ReadMenuAdXmlData)
        .op("IsFoundMGLink", &XMLReader::IsFoundMGLink)
        .staticField("instance", &instance);
}

}  // namespace game
