#pragma once
// The remote configuration: at every launch two documents from the maker's file host are applied to AdManager.
//
// - The common document (root "GameData") schedules the rate, share, gift and watch-to-unlock pop-ups by level,
//   sets the delay between interstitials, switches interstitials and banners per page, the menu advert and the
//   log, and lists the more-games tiles.
// - The promotion document (root "games") names the menu advert's and the exit advert's pictures and links, in
//   a child named after this application, else in "common".
//
// Nothing of either is stored: each launch starts from the built-in defaults and each document is applied at
// most once. The common document is read in a fixed order; a missing required element or attribute, or a bad
// number, stops the reading there: what came before stays applied, what follows keeps its default, and an error
// is logged. A document that does not parse, or has the wrong root, applies nothing. A list is decimal 32-bit
// integers (an optional sign, then digits) joined by "_"; a bad item keeps the items before it.
//
// Pictures come one after another: the menu and exit adverts each on their own sequence, the more-games tiles in
// a chain that downloads an address already fetched for another slot only once.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace game {

class AdManager;

class XMLReader : public engine::Component {
public:
    static engine::Ref<XMLReader> instance;

    XMLReader();
    ~XMLReader() override;

    /// Starts the two document sequences side by side.
    void start() override;

    engine::Coroutine LoadAllCommonXML();
    engine::Coroutine LoadMenuAdXML();
    engine::Coroutine LoadMenuAd();
    engine::Coroutine LoadExitAd();
    engine::Coroutine DownloadImg(std::string url, int32_t Index);

    /// Parses and applies a common document (once per launch); false when nothing of it was applied.
    bool ApplyAllCommonXml(std::string_view text);
    /// Parses and applies a promotion document (once per launch); false when nothing of it was applied.
    bool ApplyMenuAdXml(std::string_view text);

    /// Applies the parsed common document to the manager, in order, up to the first fault.
    void ReadAllCommonXmlData();
    void ReadMenuAdXmlData();
    /// The slot, other than `Index`, with the same picture address whose picture is already there; -1 if none.
    int32_t IsFoundMGLink(int32_t Index) const;

    bool commonApplied() const { return commonApplied_; }
    bool menuAdApplied() const { return menuAdApplied_; }
    /// Sequences still waiting for the network.
    int32_t pendingFetches() const { return pending_; }

    static void registerType();

private:
    struct Nodes;  // the parsed documents (MainNode, MainMenuAdNode, MoreGamesNode)

    AdManager* manager() const;
    bool readPopUpLevels(AdManager& ads);
    bool readWatchToUnlock(AdManager& ads);
    bool readAdDelay(AdManager& ads);
    bool readAdIn(AdManager& ads);
    bool readDebug(AdManager& ads);
    bool readMoreGames(AdManager& ads);
    /// Fetches the menu advert's picture (or the exit advert's) into its texture.
    engine::Coroutine loadPicture(bool menuAd);

    std::unique_ptr<Nodes> nodes_;
    int32_t NextMGIndex = 0;
    bool commonApplied_ = false;
    bool menuAdApplied_ = false;
    int32_t pending_ = 0;
};

}  // namespace game
