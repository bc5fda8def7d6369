#pragma once
// What the pages of the level's second page set share: opening and closing, and "Next", which leaves for the
// menu at once.

#include "engine/core/Component.h"

namespace game {

class InGamePage : public engine::Component {
public:
    virtual void Open();
    virtual void Close();
    void Next();

    static void registerType();
};

}  // namespace game
