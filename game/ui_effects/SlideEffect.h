#pragma once
// The shared part of the effects that slide an element in from off its place along one axis: the tuning every
// slide carries, the start it remembers and the move itself. Interface elements slide their anchored position;
// scene objects slide their transform.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace game {

enum class eMOVE_MODE : uint8_t { Up = 0, Down = 1, Left = 2, Right = 3 };

class SlideEffect : public engine::Component {
public:
    eMOVE_MODE _moveMode = eMOVE_MODE::Up;
    float moveTime = 0.5f;
    float moveDelay = 0.0f;
    float defaultValue = 1000.0f;
    engine::Vec3 _InitialPosition{0.0f};  // (0, 0, 0): taken from the object the first time it slides

protected:
    /// Puts the object back on its remembered start and slides it in from the offset side. `interfaceLocal`:
    /// an interface element moves in its own coordinates, anything else in the world's.
    void slideIn(const char* ease, bool interfaceLocal);

    template <class T>
    static void registerSlideFields(engine::TypeBuilder<T>& type) {
        type.field("_moveMode", static_cast<eMOVE_MODE T::*>(&T::_moveMode))
            .field("moveTime", static_cast<float T::*>(&T::moveTime))
            .field("moveDelay", static_cast<float T::*>(&T::moveDelay))
            .field("defaultValue", static_cast<float T::*>(&T::defaultValue))
            .field("_InitialPosition", static_cast<engine::Vec3 T::*>(&T::_InitialPosition));
    }

private:
    engine::Vec3 offset() const;
    bool captured_ = false;  // an element whose real start is the origin is not read again mid-slide
};

}  // namespace game

template <>
struct engine::EnumTraits<game::eMOVE_MODE> {
    static const EnumInfo& info();
};
