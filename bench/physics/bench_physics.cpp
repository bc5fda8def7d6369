// Physics costs: ray casts through the engine against the same casts made on the same Bullet world directly
// (goal: engine <= 1.3 x direct), and one physics step of a busy scene.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsNative.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Times nearest-hit ray casts through the engine and straight through Bullet, then whole physics
// steps of two scenes with moving bodies. The two ray benchmarks share one static box field and
// walk its ray list in the same order, so their hit percentages can be compared as well as their
// times. Each step benchmark builds its own scene, whose constructor places everything and then
// syncs transforms once. A step then moves the characters, simulates and runs the after-simulate
// pass, in that order. The reporter picks the times out of the finished runs by benchmark name and
// prints the ratios at the end.
struct Ray {
    Vec3 origin;
    Vec3 direction;
};

constexpr float kRayLength = 60.0f;
constexpr int kRayCount = 1024;

/// 2,000 static boxes of assorted sizes scattered over 200 x 200 m, some on the layer rays ignore, and a fixed
/// set of level rays between them.
struct BoxField {
    BoxField() {
        physics = &world.addSystem<Physics>();
        // The fixed seed gives the same field on every run of one build, so figures from different
        // runs stay comparable.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> place(-100.0f, 100.0f);
        std::uniform_real_distribution<float> extent(0.5f, 4.0f);
        std::uniform_real_distribution<float> turn(0.0f, 360.0f);
        for (int i = 0; i < 2000; ++i) {
            GameObject& o = world.createObject("Box");
            o.setLayer(i % 10 == 0 ? kIgnoreRaycastLayer : 0);
            // The height draw here is separate from the size draw below, so boxes do not rest on a
            // common ground: a centre at 0.25 with a height of 4 spans -1.75 to 2.25.
            o.transform().setPosition({place(rng), extent(rng) * 0.5f, place(rng)});
            o.transform().setEulerAngles({0, turn(rng), 0});
            o.addComponent<BoxCollider>()->setSize({extent(rng), extent(rng), extent(rng)});
        }
        std::uniform_real_distribution<float> height(0.2f, 1.5f);
        for (int i = 0; i < kRayCount; ++i) {
            const float a = turn(rng) * math::kDegToRad;
            // The direction is level and of unit length (cos² + sin² = 1), which lets kRayLength
            // be used directly as a distance.
            rays.push_back({{place(rng), height(rng), place(rng)}, {std::cos(a), 0.0f, std::sin(a)}});
        }
        // Must follow the last placement: neither ray benchmark syncs or steps the world
        // afterwards, so both query the state this call leaves.
        physics->syncTransforms();
    }

    World world;
    Physics* physics = nullptr;
    std::vector<Ray> rays;
};

BoxField& field() {
    // Built on the first call, which both benchmarks make before their timed loop, and kept for
    // later calls, so its construction is not timed.
    static BoxField f;
    return f;
}

void BM_RaycastEngine(benchmark::State& state) {
    BoxField& f = field();
    size_t i = 0;
    int hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        // The index wraps at the end of the list, so iteration 1024 casts ray 0 again.
        const Ray& r = f.rays[i++ % f.rays.size()];
        hits += f.physics->raycast(r.origin, r.direction, kRayLength, kDefaultRaycastMask, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    // A percentage of casts that hit: 768 hits in 1,024 iterations give 75. A clear difference
    // from the other ray benchmark would mean the two are not doing the same work.
    state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastEngine);

// The same rays on the same Bullet world, with Bullet's own nearest-hit callback and the same layer mask.
void BM_RaycastBullet(benchmark::State& state) {
    BoxField& f = field();
    btDiscreteDynamicsWorld& world = nativeWorld(*f.physics);
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Ray& r = f.rays[i++ % f.rays.size()];
        const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        // Bullet takes two end points instead of a direction and a length. This conversion is
        // inside the timed loop and counts towards the direct cost.
        const Vec3 end = r.origin + r.direction * kRayLength;
        const btVector3 to(end.x, end.y, end.z);
        // Needs to be new for each ray, because the callback keeps the closest hit fraction found
        // so far and a reused one would reject farther hits of the next ray.
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_collisionFilterMask = static_cast<int>(kDefaultRaycastMask);
        world.rayTest(from, to, cb);
        hits += cb.hasHit() ? 1 : 0;
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
    state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastBullet);

/// A floor, 300 crates and balls dropped in a loose pile, and 20 characters walking in circles.
struct BusyScene {
    BusyScene() {
        physics = &world.addSystem<Physics>();
        GameObject& floor = world.createObject("Floor");
        // With a thickness of 1, a centre at -0.5 puts the floor's top at y = 0.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>()->setSize({200, 1, 200});
        for (int i = 0; i < 300; ++i) {
            GameObject& o = world.createObject("Crate");
            // Three layers of a 10 x 10 grid, 1.6 apart. For i = 237 the column is 7, the row 3
            // and the layer 2, giving (3.2, 4.0, -3.2).
            const Vec3 p(float(i % 10) * 1.6f - 8.0f, 1.0f + float(i / 100) * 1.5f, float((i / 10) % 10) * 1.6f - 8.0f);
            o.transform().setPosition(p);
            if (i % 2 == 0) {
                o.addComponent<BoxCollider>();
            } else {
                o.addComponent<SphereCollider>();
            }
            // bodies and starts grow together, and respawn() relies on equal indices meaning the
            // same crate.
            bodies.push_back(o.addComponent<Rigidbody>());
            starts.push_back(p);
        }
        for (int i = 0; i < 20; ++i) {
            GameObject& o = world.createObject("Soldier");
            // Spaces the characters 18 degrees apart on a circle of radius 30, well outside the
            // pile's starting grid, which runs from -8 to 6.4 on both axes.
            const float a = float(i) / 20.0f * 2.0f * math::kPi;
            o.transform().setPosition({std::cos(a) * 30.0f, 0.08f, std::sin(a) * 30.0f});
            auto* cc = o.addComponent<CharacterController>();
            cc->setCenter({0, 1, 0});
            characters.push_back(cc);
        }
        physics->syncTransforms();
    }

    // Restores position, rotation and both velocities, since a crate that kept its old motion
    // would not repeat the same drop. The characters are left where they have walked to.
    void respawn() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->transform().setPositionAndRotation(starts[i], math::identity());
            bodies[i]->setVelocity({0, 0, 0});
            bodies[i]->setAngularVelocity({0, 0, 0});
        }
    }

    void step(int n) {
        // Matches the 0.02 s step, so headings turn one radian per simulated second and a full
        // circle takes about 314 steps.
        const float a = float(n) * 0.02f;
        for (size_t i = 0; i < characters.size(); ++i) {
            const float h = a + float(i);
            // 0.06 per 0.02 s step is a walking speed of 3 units per second. The constant downward
            // part pushes the character towards the floor on every step.
            characters[i]->move({std::cos(h) * 0.06f, -0.2f, std::sin(h) * 0.06f});
        }
        physics->simulate(world, 0.02f);
        physics->afterSimulate(world);
    }

    World world;
    Physics* physics = nullptr;
    std::vector<Rigidbody*> bodies;
    std::vector<Vec3> starts;
    std::vector<CharacterController*> characters;
};

// Every 150 steps (3 s) the pile is dropped again, so that the figure mixes falling, piling and resting.
void BM_PhysicsStep(benchmark::State& state) {
    BusyScene scene;
    int n = 0;
    for (auto _ : state) {
        if (++n % 150 == 0) {
            // Keeps the cost of resetting 300 bodies out of the figure; the step that follows the
            // reset is timed.
            state.PauseTiming();
            scene.respawn();
            state.ResumeTiming();
        }
        scene.step(n);
    }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

/// A map of `count` static colliders (walls, crates, posts over 400 x 400 m) that never move, and a small fight
/// in the middle of it that moves every step: 10 falling crates and 10 walking characters. What a step costs
/// should not grow with the map: the static colliders are not looked at unless something moves them.
struct StaticMap {
    explicit StaticMap(int count) {
        physics = &world.addSystem<Physics>();
        GameObject& floor = world.createObject("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>()->setSize({400, 1, 400});
        // The seed does not depend on count, so within one build the 5,000 map holds the first
        // 5,000 boxes of the 50,000 map.
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> place(-195.0f, 195.0f);
        GameObject& level = world.createObject("Level");
        for (int i = 0; i < count; ++i) {
            // Even boxes become children of Level and odd ones get no parent, so the map covers
            // both kinds of transform.
            GameObject& o = world.createObject("Static", i % 2 == 0 ? &level : nullptr);
            Vec3 p(place(rng), 0.5f, place(rng));
            if (std::abs(p.x) < 20.0f && std::abs(p.z) < 20.0f) {
                // Moves boxes from the central 40 x 40 square to x between 20 and 60: x = -5
                // becomes 35.
                p.x += 40.0f;  // keep the fight's ground clear
            }
            o.transform().setPosition(p);
            o.addComponent<BoxCollider>();
        }
        for (int i = 0; i < 10; ++i) {
            GameObject& crate = world.createObject("Crate");
            crate.transform().setPosition({float(i) * 1.5f - 7.0f, 3.0f, 0.0f});
            crate.addComponent<BoxCollider>();
            crates.push_back(crate.addComponent<Rigidbody>());
            GameObject& o = world.createObject("Soldier");
            o.transform().setPosition({float(i) * 2.0f - 10.0f, 0.08f, 8.0f});
            auto* cc = o.addComponent<CharacterController>();
            cc->setCenter({0, 1, 0});
            characters.push_back(cc);
        }
        physics->syncTransforms();
    }

    void step(int n) {
        const float a = float(n) * 0.02f;
        for (size_t i = 0; i < characters.size(); ++i) {
            // At n = 50, a is 1 and character i faces 30 + i degrees.
            characters[i]->transform().setEulerAngles({0, a * 30.0f + float(i), 0});  // turning: a pose change
            characters[i]->move({std::cos(a + float(i)) * 0.05f, -0.2f, std::sin(a + float(i)) * 0.05f});
        }
        // Lifts the crates every 2 simulated seconds so that they keep falling. Only the position
        // is reset, and the work is part of the timed step, unlike the respawn in BM_PhysicsStep.
        if (n % 100 == 0) {
            for (size_t i = 0; i < crates.size(); ++i) {
                crates[i]->transform().setPosition({float(i) * 1.5f - 7.0f, 3.0f, 0.0f});
            }
        }
        physics->simulate(world, 0.02f);
        physics->afterSimulate(world);
    }

    World world;
    Physics* physics = nullptr;
    std::vector<Rigidbody*> crates;
    std::vector<CharacterController*> characters;
};

void BM_StepWithStaticColliders(benchmark::State& state) {
    StaticMap map(static_cast<int>(state.range(0)));
    int n = 0;
    // One simulated second outside the timing. n carries on into the timed loop, so the first lift
    // comes at its 50th step.
    for (int i = 0; i < 50; ++i) {
        map.step(++n);  // the crates land, the pairs settle
    }
    for (auto _ : state) {
        map.step(++n);
    }
    state.counters["static"] = static_cast<double>(state.range(0));
}
// The zero case is the baseline that RatioReporter::Finalize() divides by; without it no
// comparison lines are printed.
BENCHMARK(BM_StepWithStaticColliders)->Arg(0)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

/// Prints the engine / direct ray cast ratio once both have run.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    // Stores the times by exact name or prefix, then passes the runs on so that the usual table
    // still appears. Renaming a benchmark means changing the strings here too.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string name = r.benchmark_name();
            if (name == "BM_RaycastEngine") {
                engineNs_ = r.GetAdjustedRealTime();
            } else if (name == "BM_RaycastBullet") {
                bulletNs_ = r.GetAdjustedRealTime();
            } else if (name.rfind("BM_StepWithStaticColliders/", 0) == 0) {
                // The number after the slash is the collider count:
                // "BM_StepWithStaticColliders/5000" is stored under 5000. The time is in
                // microseconds because the benchmark is registered with that unit.
                staticSteps_[std::stoi(name.substr(name.find('/') + 1))] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        // Either time stays at zero when its benchmark did not run, for example under a filter,
        // and the ratio is then left out.
        if (engineNs_ > 0.0 && bulletNs_ > 0.0) {
            std::printf("ray cast, engine / direct Bullet: %.3f (goal <= 1.3)\n", engineNs_ / bulletNs_);
        }
        const auto base = staticSteps_.find(0);
        if (base == staticSteps_.end() || base->second <= 0.0) {
            return;
        }
        for (const auto& [count, us] : staticSteps_) {
            // Skips the baseline itself and avoids dividing by zero. With a base of 100 us and 110
            // us at 5,000 colliders, this prints 1.100 x and 2.0 ns more per collider.
            if (count > 0) {
                std::printf("step with %d static colliders: %.1f us, %.3f x the step without them "
                            "(%.1f ns more per collider)\n",
                            count, us, us / base->second, (us - base->second) * 1000.0 / count);
            }
        }
    }

private:
    std::map<int, double> staticSteps_;
    double engineNs_ = 0.0;
    double bulletNs_ = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
