/*
 * Describes the navigation agent to the reflection registry under the name NavAgent, so that code
 * holding only names can read and write its settings and call its operations. Plain settings are
 * bound straight to their data members, while values that need agent logic go through its getters
 * and setters.
 */
#include "engine/nav/NavTypes.h"

#include "engine/core/Reflection.h"
#include "engine/nav/NavAgent.h"

namespace engine {

// The work sits in the initializer of a function-local static, so it runs on the first call only;
// later calls find it initialized and register nothing twice. C++ also makes a second thread wait
// here until the first has finished.
void registerNavTypes() {
    static const bool done = [] {
        Registry::instance()
            .define<NavAgent>("NavAgent")
            .field("speed", &NavAgent::speed)
            .field("acceleration", &NavAgent::acceleration)
            .field("angularSpeed", &NavAgent::angularSpeed)
            .field("stoppingDistance", &NavAgent::stoppingDistance)
            .field("radius", &NavAgent::radius)
            .field("height", &NavAgent::height)
            .field("baseOffset", &NavAgent::baseOffset)
            .field("updatePosition", &NavAgent::updatePosition)
            .field("updateRotation", &NavAgent::updateRotation)
            .field("destinationReach", &NavAgent::destinationReach)
            .property("isStopped", [](const NavAgent& a) { return a.isStopped(); },
                      [](NavAgent& a, bool v) { a.setIsStopped(v); })
            .property("destination", [](const NavAgent& a) { return a.destination(); },
                      [](NavAgent& a, const Vec3& v) { a.setDestination(v); })
            .readOnly("remainingDistance", [](const NavAgent& a) { return a.remainingDistance(); })
            .readOnly("pathPending", [](const NavAgent& a) { return a.pathPending(); })
            .readOnly("hasPath", [](const NavAgent& a) { return a.hasPath(); })
            .readOnly("isOnNavMesh", [](const NavAgent& a) { return a.isOnNavMesh(); })
            .readOnly("velocity", [](const NavAgent& a) { return a.velocity(); })
            .op("setDestination", &NavAgent::setDestination)
            .op("stop", &NavAgent::stop)
            .op("resume", &NavAgent::resume)
            .op("warp", &NavAgent::warp)
            .op("resetPath", &NavAgent::resetPath);
        // The value carries no meaning: the static merely needs something to hold.
        return true;
    }();
    (void)done;
}

}  // namespace engine
