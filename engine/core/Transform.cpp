#include "engine/core/Transform.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() {
    if (movedList_ == nullptr) {
        return;
    }
    // Out of the moved list, so physics never reads a transform that is gone.
    std::vector<Transform*>& list = *movedList_;
    Transform* last = list.back();
    list[static_cast<size_t>(movedSlot_)] = last;
    last->movedSlot_ = movedSlot_;
    list.pop_back();
}

void Transform::noteMoved() {
    hasChanged_ = true;
    if (!attached()) {
        return;
    }
    movedList_ = &gameObject().world().movedTransforms();
    movedSlot_ = static_cast<int32_t>(movedList_->size());
    movedList_->push_back(this);
}

void Transform::clearMoved(std::vector<Transform*>& moved) {
    for (Transform* t : moved) {
        t->hasChanged_ = false;
        t->movedList_ = nullptr;
        t->movedSlot_ = -1;
    }
    moved.clear();
}

// Writing the pose it already has moves nothing: an agent standing still or a limb held in the same pose costs
// physics nothing at its next sync.
void Transform::setLocalPosition(const Vec3& p) {
    if (p == localPosition_) {
        return;
    }
    localPosition_ = p;
    markChanged();
}

void Transform::setLocalRotation(const Quat& q) {
    if (q == localRotation_) {
        return;  // the stored rotation handed back (normalising it again may move its last bit)
    }
    const Quat unit = glm::normalize(q);
    if (unit == localRotation_) {
        return;
    }
    localRotation_ = unit;
    markChanged();
}

void Transform::setLocalScale(const Vec3& s) {
    if (s == localScale_) {
        return;
    }
    localScale_ = s;
    markChanged();
}

void Transform::invalidateSubtree() {
    worldValid_ = false;
    if (!validBelow_ || !attached()) {
        return;
    }
    validBelow_ = false;
    for (const auto& child : gameObject().children()) {
        child->transform().invalidateWorld();
    }
}

namespace {

// The product of two matrices built by math::trs (or of such products): both keep (0, 0, 0, 1) as their last
// row, so the terms a full 4x4 product would add from it are exact zeros and ones. Leaving them out gives the
// same numbers for half the work, and every moved part of every figure comes through here.
Mat4 affineProduct(const Mat4& a, const Mat4& b) {
    Mat4 out;
    for (int j = 0; j < 3; ++j) {
        out[j] = a[0] * b[j][0] + a[1] * b[j][1] + a[2] * b[j][2];
        out[j].w = 0.0f;
    }
    out[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
    return out;
}

}  // namespace

void Transform::rebuildWorld() const {
    const Mat4 local = math::trs(localPosition_, localRotation_, localScale_);
    const Transform* p = parent_;
    if (p == nullptr) {
        worldMatrix_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    } else {
        p->refreshWorld();
        p->validBelow_ = true;
        worldMatrix_ = affineProduct(p->worldMatrix_, local);
        worldRotation_ = glm::normalize(p->worldRotation_ * localRotation_);
        worldScale_ = p->worldScale_ * localScale_;
    }
    worldValid_ = true;
}

Mat4 Transform::localToWorldMatrix() const {
    refreshWorld();
    return worldMatrix_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

// A root's world rotation and scale are its own: reading them builds no matrix, so that an agent turning its
// body after reading where it faces (every frame) does not build the body's matrix only to drop it again.
Quat Transform::rotation() const {
    if (!worldValid_ && parent_ == nullptr) {
        return localRotation_;
    }
    refreshWorld();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    if (!worldValid_ && parent_ == nullptr) {
        return localScale_;
    }
    refreshWorld();
    return worldScale_;
}

void Transform::setPosition(const Vec3& p) {
    const Transform* par = parent();
    setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q) {
    const Transform* par = parent();
    setLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

Vec3 Transform::inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

Vec3 Transform::transformVector(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 0.0f));
}

void Transform::translate(const Vec3& delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
    const Quat q = math::fromEuler(eulerDegrees);
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
    const Quat q = math::angleAxis(degrees, axis);
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat q = math::angleAxis(degrees, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& up) {
    const Vec3 dir = worldPoint - position();
    if (math::length(dir) < 1e-9f) {
        return;
    }
    setRotation(math::lookRotation(dir, up));
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == self.parent()) {
        return;
    }
    if (target == &self || (target != nullptr && target->isDescendantOf(self))) {
        Log::error("{}: cannot become a child of its own subtree", self.path());
        return;
    }
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    self.world().reparent(self, target);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3(1.0f);
        setLocalScale(Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
    }
    markChanged();
    self.world().updateActivation(self);
}

int Transform::childCount() const { return gameObject().childCount(); }

Transform* Transform::child(int index) const {
    GameObject* c = gameObject().child(index);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::find(std::string_view path) const {
    GameObject* o = gameObject().findPath(path);
    return o && !path.empty() ? &o->transform() : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) {
        t = p;
    }
    return const_cast<Transform*>(t);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    return &ancestor == this || gameObject().isDescendantOf(ancestor.gameObject());
}

}  // namespace engine
