#include "frontend/Meshes.h"

#include <cmath>

namespace engine {
namespace {

/// How finely a round shape is cut: segments around the Y axis, rings from pole to pole of a sphere.
struct Tessellation {
    int segments;
    int rings;  // even: each hemisphere takes half
};

Tessellation tessellation(MeshDetail detail) {
    switch (detail) {
        case MeshDetail::Fine: return {24, 12};
        case MeshDetail::Coarse: return {12, 6};
        case MeshDetail::Far: return {8, 4};
    }
    return {24, 12};
}

void addQuad(MeshData& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    // a b c d go round the quad; flip them when they turn the wrong way for `normal`.
    if (math::dot(math::cross(b - a, c - a), normal) < 0.0f) {
        std::swap(b, d);
    }
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (const Vec3& p : {a, b, c, d}) {
        mesh.vertices.push_back({p, normal});
    }
    for (const uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        mesh.indices.push_back(base + i);
    }
}

MeshData cube() {
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            Vec3 n(0.0f);
            n[axis] = side;
            Vec3 u(0.0f);
            Vec3 v(0.0f);
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const Vec3 c = n * 0.5f;
            addQuad(mesh, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    return mesh;
}

/// A surface of revolution about Y: rings of (radius, height, normal's radial part, normal's Y part).
struct RingPoint {
    float radius;
    float y;
    float normalRadial;
    float normalY;
};

void addLathe(MeshData& mesh, const std::vector<RingPoint>& profile, int segments) {
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    const size_t firstIndex = mesh.indices.size();
    for (const RingPoint& p : profile) {
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * math::kPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 dir(std::sin(a), 0.0f, std::cos(a));
            mesh.vertices.push_back({Vec3(dir.x * p.radius, p.y, dir.z * p.radius),
                                     math::normalized(dir * p.normalRadial + Vec3(0.0f, p.normalY, 0.0f))});
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r + 1 < profile.size(); ++r) {
        for (uint32_t s = 0; s + 1 < row; ++s) {
            const uint32_t a = base + r * row + s;  // lower ring (profile goes from bottom to top)
            const uint32_t b = a + 1;
            const uint32_t c = a + row + 1;
            const uint32_t d = a + row;
            for (const uint32_t i : {a, b, c, a, c, d}) {
                mesh.indices.push_back(i);
            }
        }
    }
    // Which way a ring turns depends on the profile's direction, so each triangle is turned to face the way its
    // vertex normals point; triangles that collapsed at a pole go.
    std::vector<uint32_t> kept;
    kept.reserve(mesh.indices.size());
    for (size_t i = firstIndex; i < mesh.indices.size(); i += 3) {
        const MeshVertex& v0 = mesh.vertices[mesh.indices[i]];
        const MeshVertex& v1 = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& v2 = mesh.vertices[mesh.indices[i + 2]];
        const Vec3 n = math::cross(v1.position - v0.position, v2.position - v0.position);
        if (math::length(n) <= 1e-9f) {
            continue;
        }
        const bool outward = math::dot(n, v0.normal + v1.normal + v2.normal) > 0.0f;
        kept.insert(kept.end(), {mesh.indices[i], mesh.indices[outward ? i + 1 : i + 2],
                                 mesh.indices[outward ? i + 2 : i + 1]});
    }
    mesh.indices.resize(firstIndex);
    mesh.indices.insert(mesh.indices.end(), kept.begin(), kept.end());
}

/// Half a sphere's rings, from its equator (at `y`) to a pole on the side `up` (+1 or -1), bottom first.
void appendHemisphere(std::vector<RingPoint>& profile, float radius, float y, float up, int rings) {
    const int half = rings / 2;
    for (int r = 0; r <= half; ++r) {
        const int ring = up > 0.0f ? r : half - r;
        // 0 at the equator .. pi/2 at the pole
        const float phi = 0.5f * math::kPi * static_cast<float>(ring) / static_cast<float>(half);
        profile.push_back({radius * std::cos(phi), y + up * radius * std::sin(phi), std::cos(phi), up * std::sin(phi)});
    }
}

MeshData sphere(Tessellation t) {
    std::vector<RingPoint> profile;
    appendHemisphere(profile, 0.5f, 0.0f, -1.0f, t.rings);
    profile.pop_back();  // the equator comes again with the upper half
    appendHemisphere(profile, 0.5f, 0.0f, 1.0f, t.rings);
    MeshData mesh;
    addLathe(mesh, profile, t.segments);
    return mesh;
}

MeshData capsule(Tessellation t) {
    std::vector<RingPoint> profile;
    appendHemisphere(profile, 0.5f, -0.5f, -1.0f, t.rings);
    appendHemisphere(profile, 0.5f, 0.5f, 1.0f, t.rings);
    MeshData mesh;
    addLathe(mesh, profile, t.segments);
    return mesh;
}

MeshData cylinder(Tessellation t) {
    MeshData mesh;
    addLathe(mesh, {{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}}, t.segments);
    addLathe(mesh, {{0.0f, 1.0f, 0.0f, 1.0f}, {0.5f, 1.0f, 0.0f, 1.0f}}, t.segments);     // top cap, centre outwards
    addLathe(mesh, {{0.5f, -1.0f, 0.0f, -1.0f}, {0.0f, -1.0f, 0.0f, -1.0f}}, t.segments);  // bottom cap, rim inwards
    return mesh;
}

}  // namespace

MeshData buildPrimitive(PrimitiveShape shape, MeshDetail detail) {
    const Tessellation t = tessellation(detail);
    MeshData mesh;
    switch (shape) {
        case PrimitiveShape::Cube: return cube();
        case PrimitiveShape::Sphere: return sphere(t);
        case PrimitiveShape::Capsule: return capsule(t);
        case PrimitiveShape::Cylinder: return cylinder(t);
        case PrimitiveShape::Plane:
            addQuad(mesh, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f},
                    {0.0f, 1.0f, 0.0f});
            return mesh;
        case PrimitiveShape::Quad:
            addQuad(mesh, {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f},
                    {0.0f, 0.0f, -1.0f});
            return mesh;
    }
    return cube();
}

}  // namespace engine
