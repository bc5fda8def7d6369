#pragma once
// The scene renderer's GLSL: lit meshes (two builds, see kLightUniforms), the sky and billboard particles.

namespace engine::shaders {

// Lights come directional first. Directional lights have w = 0 in uLightPosition and hold the direction toward
// the light; point and spot lights hold their position with w = 1. uLightColor.a is the range; uLightSpot is the
// spot's direction and the cosine of its half angle (-2 for lights that are not spots).
//
// Ambient and directional light are summed per vertex: our faces are flat or gently curved, so that looks the same
// as per pixel at a fraction of the cost on a software rasteriser. Point and spot lights fall off across a face,
// so they are summed per pixel, in a second build of the shaders (PIXEL_LIGHTS 1) used only for what such a light
// reaches, with only the lights that reach it: even a loop that never runs costs a software rasteriser dearly.
inline constexpr const char* kLightUniforms = R"(
uniform vec3 uAmbient;
uniform int uDirectionalCount;
uniform int uLightCount;
uniform vec4 uLightPosition[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightSpot[8];
uniform vec3 uCameraPosition;
)";

// Where a mesh stands, its normals' turn, tint and whether it is unlit come per instance (a moving mesh) or as
// constant attributes (the baked batches, already in world space, white and lit).
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormalMatrix0;
layout(location = 8) in vec3 aNormalMatrix1;
layout(location = 9) in vec3 aNormalMatrix2;
layout(location = 10) in vec4 aTint;
layout(location = 11) in float aUnlit;
uniform mat4 uViewProj;
out vec3 vFromCamera;
out vec4 vColor;
#if PIXEL_LIGHTS
out vec3 vNormal;
out vec3 vLight;
#endif
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vec3 normal = mat3(aNormalMatrix0, aNormalMatrix1, aNormalMatrix2) * aNormal;
    vec4 base = aColor * aTint;
    vec3 light = vec3(1.0);
    // Baked unlit geometry carries a zero normal.
    bool lit = aUnlit < 0.5 && dot(normal, normal) > 0.01;
    if (lit) {
        vec3 n = normalize(normal);
        light = uAmbient;
        for (int i = 0; i < uDirectionalCount; ++i) {
            light += uLightColor[i].rgb * max(dot(n, uLightPosition[i].xyz), 0.0);
        }
    }
#if PIXEL_LIGHTS
    vNormal = lit ? normal : vec3(0.0);
    vLight = light;
    vColor = base;
#else
    vColor = vec4(base.rgb * light, base.a);
#endif
    vFromCamera = world.xyz - uCameraPosition;
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vFromCamera;
in vec4 vColor;
#if PIXEL_LIGHTS
in vec3 vNormal;
in vec3 vLight;
#endif
uniform vec3 uFogColor;
uniform float uFogDensitySquared;
out vec4 fragColor;
void main() {
    vec3 rgb = vColor.rgb;
#if PIXEL_LIGHTS
    vec3 light = vLight;
    if (dot(vNormal, vNormal) > 0.01) {
        vec3 n = normalize(vNormal);
        vec3 world = vFromCamera + uCameraPosition;
        for (int i = uDirectionalCount; i < uLightCount; ++i) {
            vec3 toLight = uLightPosition[i].xyz - world;
            float d = length(toLight);
            toLight /= max(d, 1e-4);
            float k = clamp(1.0 - (d * d) / (uLightColor[i].a * uLightColor[i].a), 0.0, 1.0);
            float attenuation = k * k;
            if (uLightSpot[i].w > -1.5) {
                float c = dot(-toLight, uLightSpot[i].xyz);
                attenuation *= smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.2), c);
            }
            light += uLightColor[i].rgb * max(dot(n, toLight), 0.0) * attenuation;
        }
    }
    rgb *= light;
#endif
    // Exponential-squared fog, exp(-(density * distance)^2), with no square root.
    float clearness = exp(-uFogDensitySquared * dot(vFromCamera, vFromCamera));
    fragColor = vec4(mix(uFogColor, rgb, clearness), vColor.a);
}
)";

// A triangle that covers the viewport at the far plane, drawn after the opaque geometry so that only the pixels
// nothing covers are shaded. The view ray toward the far plane is affine across the screen, so each corner
// carries its ray and the interpolation is exact; the sky's colour follows the height of that ray.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPosition;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
precision highp float;
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    float height = vRay.y * inversesqrt(dot(vRay, vRay));
    vec3 sky = mix(uHorizon, uZenith, sqrt(max(height, 0.0)));
    fragColor = vec4(height >= 0.0 ? sky : uHorizon * 0.85, 1.0);
}
)";

inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aHardness;
uniform mat4 uViewProj;
uniform vec3 uCameraPosition;
out vec2 vCorner;
out vec4 vColor;
out float vHardness;
out float vDistance;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vHardness = aHardness;
    vDistance = length(aPosition - uCameraPosition);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
precision highp float;
in vec2 vCorner;
in vec4 vColor;
in float vHardness;
in float vDistance;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uAdditive;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float edge = mix(0.2, 0.95, vHardness);
    float alpha = vColor.a * (1.0 - smoothstep(edge, 1.0, r));
    if (alpha <= 0.003) {
        discard;
    }
    float fog = uFogDensity * vDistance;
    float clearness = exp(-fog * fog);
    // Glowing particles fade into fog; the others take its colour.
    vec3 rgb = uAdditive > 0.5 ? vColor.rgb * clearness : mix(uFogColor, vColor.rgb, clearness);
    fragColor = vec4(rgb, alpha);
}
)";

}  // namespace engine::shaders
