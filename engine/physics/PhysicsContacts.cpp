// Contact reports: which collider pairs started or stopped touching in the last step, and the hooks that hear it.

#include <algorithm>

#include "engine/physics/PhysicsInternal.h"

namespace engine {

using detail::BodyProxy;
using detail::ColliderProxy;
using detail::ContactEvent;
using detail::ContactEventKind;
using detail::ContactPair;
using detail::toBt;
using detail::toVec;

namespace {

// Solid pairs count as touching as soon as Bullet keeps a contact point for them (within its breaking threshold
// of 2 cm): that is the step whose starting velocities are the ones they met with, and a body resting on the
// floor never flickers out of touch. Trigger overlaps count only once the shapes really overlap.
constexpr float kTriggerDepth = 0.0f;

const BodyProxy* bodyOf(const Collider& c) {
    const ColliderProxy* p = c.proxy();
    return p != nullptr ? p->body : nullptr;
}

bool isDynamic(const Collider& c) {
    const BodyProxy* b = bodyOf(c);
    return b != nullptr && !b->rigidbody->isKinematic();
}

btVector3 velocityAt(const Collider& c, const btVector3& point) {
    if (const BodyProxy* b = bodyOf(c)) {
        const btVector3 arm = point - b->body->getCenterOfMassPosition();
        return b->linearBefore + b->angularBefore.cross(arm);
    }
    if (const ColliderProxy* p = c.proxy(); p != nullptr && p->character != nullptr) {
        return toBt(p->character->velocity());
    }
    return {0, 0, 0};
}

// Runs `hook` on every running component of the collider's object and, when its body sits on another object,
// of that object too.
template <class F>
void notify(Collider& self, F hook) {
    auto sendTo = [&](GameObject& object) {
        const auto& comps = object.components();
        for (size_t i = 0; i < comps.size(); ++i) {  // a hook may add components
            if (Component* c = comps[i].get(); c->isActiveAndEnabled()) {
                hook(*c);
            }
        }
    };
    GameObject& object = self.gameObject();
    sendTo(object);
    if (Rigidbody* rb = self.attachedRigidbody(); rb != nullptr && &rb->gameObject() != &object) {
        sendTo(rb->gameObject());
    }
}

}  // namespace

void Physics::Impl::gatherContacts() {
    found.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) {
            continue;
        }
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* c0 = detail::colliderOf(m->getBody0(), first.m_index0);
        Collider* c1 = detail::colliderOf(m->getBody1(), first.m_index1);
        if (c0 == nullptr || c1 == nullptr || c0 == c1) {
            continue;
        }
        // A body's own trigger riding along with it is not a contact.
        const BodyProxy* b0 = bodyOf(*c0);
        if (b0 != nullptr && b0 == bodyOf(*c1)) {
            continue;
        }
        const bool trigger = c0->isTrigger() || c1->isTrigger();
        if (trigger) {
            float nearest = m->getContactPoint(0).getDistance();
            for (int k = 1; k < points; ++k) {
                nearest = std::min(nearest, m->getContactPoint(k).getDistance());
            }
            if (nearest >= kTriggerDepth) {
                continue;
            }
        }
        ContactPair pair;
        const bool zeroFirst = c0->creationIndex() < c1->creationIndex();
        pair.a = zeroFirst ? c0 : c1;
        pair.b = zeroFirst ? c1 : c0;
        pair.keyA = pair.a->creationIndex();
        pair.keyB = pair.b->creationIndex();
        pair.manifold = m;
        pair.aIsBody0 = zeroFirst;
        pair.trigger = trigger;
        found.push_back(pair);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.sameAs(y); }),
                found.end());

    // New pairs start touching; pairs gone since the last step stop.
    events.clear();
    size_t oldAt = 0;
    size_t newAt = 0;
    while (oldAt < pairs.size() || newAt < found.size()) {
        const bool takeNew = oldAt == pairs.size() || (newAt < found.size() && found[newAt] < pairs[oldAt]);
        const bool takeOld = newAt == found.size() || (oldAt < pairs.size() && pairs[oldAt] < found[newAt]);
        if (takeNew) {
            const ContactPair& p = found[newAt++];
            if (p.trigger) {
                events.push_back(ContactEvent{ContactEventKind::TriggerEnter, p.a, p.b, {}, {}});
            } else if (isDynamic(*p.a) || isDynamic(*p.b)) {
                ContactEvent e{ContactEventKind::CollisionEnter, p.a, p.b, {}, {}};
                fillCollision(p, true, e.forA);
                fillCollision(p, false, e.forB);
                events.push_back(e);
            }
        } else if (takeOld) {
            const ContactPair& p = pairs[oldAt++];
            if (p.trigger) {
                events.push_back(ContactEvent{ContactEventKind::TriggerExit, p.a, p.b, {}, {}});
            }
        } else {
            ++oldAt;
            ++newAt;
        }
    }
    pairs.swap(found);
    for (ContactPair& p : pairs) {
        p.manifold = nullptr;  // Bullet may free it before the next step
    }
}

void Physics::Impl::fillCollision(const ContactPair& pair, bool forA, Collision& out) const {
    const btPersistentManifold& m = *pair.manifold;
    Collider& self = forA ? *pair.a : *pair.b;
    Collider& other = forA ? *pair.b : *pair.a;
    // Bullet's normal points from body 1 toward body 0.
    const float toSelf = (forA == pair.aIsBody0) ? 1.0f : -1.0f;
    out.collider = &other;
    out.thisCollider = &self;
    out.gameObject = &other.gameObject();
    out.rigidbody = other.attachedRigidbody();
    out.contactCount = std::min(m.getNumContacts(), static_cast<int>(out.contacts.size()));
    btVector3 impulse(0, 0, 0);
    for (int k = 0; k < out.contactCount; ++k) {
        const btManifoldPoint& pt = m.getContactPoint(k);
        const btVector3 normal = pt.m_normalWorldOnB * toSelf;
        ContactPoint& c = out.contacts[static_cast<size_t>(k)];
        c.point = toVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        c.normal = toVec(normal);
        c.separation = pt.getDistance();
        impulse += normal * pt.getAppliedImpulse();
    }
    out.impulse = toVec(impulse);
    const btVector3 at = toBt(out.contacts[0].point);
    out.relativeVelocity = toVec(velocityAt(other, at) - velocityAt(self, at));
}

void Physics::Impl::deliverEvents() {
    delivering = true;
    for (size_t i = 0; i < events.size(); ++i) {
        ContactEvent& e = events[i];
        // A hook may destroy a collider outright; forgetCollider then clears it from the events still to come.
        if (e.a == nullptr || e.b == nullptr) {
            continue;
        }
        switch (e.kind) {
            case ContactEventKind::TriggerEnter:
                notify(*e.a, [&](Component& c) { c.onTriggerEnter(*e.b); });
                if (e.a != nullptr && e.b != nullptr) {
                    notify(*e.b, [&](Component& c) { c.onTriggerEnter(*e.a); });
                }
                break;
            case ContactEventKind::TriggerExit:
                notify(*e.a, [&](Component& c) { c.onTriggerExit(*e.b); });
                if (e.a != nullptr && e.b != nullptr) {
                    notify(*e.b, [&](Component& c) { c.onTriggerExit(*e.a); });
                }
                break;
            case ContactEventKind::CollisionEnter:
                notify(*e.a, [&](Component& c) { c.onCollisionEnter(e.forA); });
                if (e.a != nullptr && e.b != nullptr) {
                    notify(*e.b, [&](Component& c) { c.onCollisionEnter(e.forB); });
                }
                break;
        }
    }
    events.clear();
    delivering = false;
}

void Physics::Impl::forgetCollider(Collider& collider) {
    if (delivering) {
        for (ContactEvent& e : events) {
            if (e.a == &collider || e.b == &collider) {
                e.a = e.b = nullptr;
            }
        }
    }
    // Its trigger pairs end now: after this the collider no longer exists to be reported.
    std::vector<std::pair<Collider*, Collider*>> ended;
    auto involved = [&](const ContactPair& p) { return p.a == &collider || p.b == &collider; };
    for (const ContactPair& p : pairs) {
        if (involved(p) && p.trigger) {
            ended.emplace_back(p.a, p.b);
        }
    }
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(), involved), pairs.end());
    for (const auto& pair : ended) {
        Collider* a = pair.first;  // named, not bound: clang 14 cannot capture structured bindings
        Collider* b = pair.second;
        notify(*a, [&](Component& c) { c.onTriggerExit(*b); });
        notify(*b, [&](Component& c) { c.onTriggerExit(*a); });
    }
}

}  // namespace engine
