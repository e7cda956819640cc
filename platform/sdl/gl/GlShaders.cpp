/*
 * Holds the GLSL source of three programs, each a vertex and a fragment stage whose out and in
 * names must agree for the program to link. The C++ side finds uniforms by name, as
 * GlSlotMaskUniforms does, so a rename has to be made in both places. Each string opens with its
 * #version line because GLSL ES 3.00 allows nothing before it. In the mesh program the diffuse
 * term is (ndl + 0.4) / 1.4, squared: a surface edge-on to the light (ndl 0) still gets about
 * 0.08, and one facing it gets 1.
 */
#include "platform/sdl/gl/GlShaders.h"

namespace platform::sdl::gl::shaders {

const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec3 vLocal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vLocal = aPosition;
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Soft cartoon lighting: wrapped diffuse so that shadowed sides keep their colour, a sky/ground
// ambient, a small highlight and a rim that separates shapes from the background. A two-slot masked
// material blends a second colour, texture and emission in by uSlotBlend, shows only the part of the
// mesh the mask has reached (along a direction of the mesh's own space, with a ragged, dripping
// edge) and shines by its surface values.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec3 vLocal;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec2 uTextureOffset;
uniform sampler2D uTexture;
uniform bool uHasTexture;
uniform bool uUnlit;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;      // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFogMode;          // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;       // start, end, density
uniform bool uSlotMask;
uniform vec4 uColor1;
uniform vec3 uEmission1;
uniform sampler2D uTexture1;
uniform bool uHasTexture1;
uniform float uSlotBlend;
uniform vec4 uMask;            // min, max, direction (degrees about z from +y), input
uniform vec3 uSurface;         // metallic, smoothness, fresnel
out vec4 fragColor;
// Bright light rolls off softly instead of clipping pale colours to white.
vec3 SoftClip(vec3 c) {
    vec3 excess = max(c - 0.8, 0.0);
    return min(c, 0.8 + 0.2 * excess / (excess + 0.2));
}
// Where the mask stands at this point: 0 at its start, 1 at its end, with drips hanging ahead of
// the front. Input 0 hides everything and input 1 shows everything.
bool MaskHides() {
    float a = radians(uMask.z);
    float along = dot(vLocal.xy, vec2(sin(a), cos(a)));
    float span = uMask.y - uMask.x;
    float t = clamp((along - uMask.x) / (abs(span) > 1e-5 ? span : 1e-5), 0.0, 1.0);
    float around = atan(vLocal.z, vLocal.x);
    float drop = max(sin(around * 5.0 + 0.6), 0.0);
    drop *= drop;
    drop *= drop;
    drop *= drop;
    float drips = 0.012 * sin(around * 11.0 + 1.7) + 0.12 * drop;
    return uMask.w <= 0.0 || t - drips > uMask.w * 1.24 - 0.12;
}
void main() {
    if (uSlotMask && MaskHides())
        discard;
    vec4 base = uColor * vColor;
    if (uHasTexture)
        base *= texture(uTexture, vUv + uTextureOffset);
    vec3 emission = uEmission;
    float shine = 1.0;
    float gloss = 0.0;
    float rimBoost = 1.0;
    vec3 shineTint = vec3(1.0);
    if (uSlotMask) {
        vec4 second = uColor1 * vColor;
        if (uHasTexture1)
            second *= texture(uTexture1, vUv + uTextureOffset);
        base = mix(base, second, uSlotBlend);
        emission = mix(uEmission, uEmission1, uSlotBlend);
        shine = 1.0 + 2.0 * uSurface.y;
        gloss = 0.12 * uSurface.y;
        rimBoost = 1.0 + 2.5 * uSurface.z;
        shineTint = mix(vec3(1.0), base.rgb * 1.6, uSurface.x);
    }
    vec3 rgb = base.rgb;
    if (!uUnlit) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing)
            n = -n;
        vec3 l = -normalize(uLightDirection);
        vec3 v = normalize(uCameraPosition - vWorld);
        float ndl = dot(n, l);
        float diffuse = clamp((ndl + 0.4) / 1.4, 0.0, 1.0);
        diffuse *= diffuse;
        vec3 ambient = uAmbient * mix(0.75, 1.15, n.y * 0.5 + 0.5);
        vec3 h = normalize(l + v);
        // Powers by repeated squaring: cheap on software rasterisers too.
        float nh = max(dot(n, h), 0.0);
        nh *= nh;
        nh *= nh;
        nh *= nh;
        float broad = nh;
        nh *= nh;
        nh *= nh;
        float highlight = (nh * 0.22 + broad * gloss) * step(0.0, ndl) * shine;
        float facing = 1.0 - max(dot(n, v), 0.0);
        float rim = facing * facing * facing * 0.18 * rimBoost;
        rgb = SoftClip(rgb * (ambient + uLightColor * diffuse) + (uLightColor * shineTint * highlight) + rim * (ambient + rgb) * 0.5);
    }
    rgb += emission;
    if (uFogMode != 0) {
        float d = distance(uCameraPosition, vWorld);
        float f;
        if (uFogMode == 1)
            f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
        else if (uFogMode == 2)
            f = exp(-uFogParams.z * d);
        else
            f = exp(-(uFogParams.z * d) * (uFogParams.z * d));
        rgb = mix(uFogColor, rgb, f);
    }
    fragColor = vec4(rgb, base.a);
}
)";

// Needs no vertex attributes, just a draw of three vertices: gl_VertexID gives (-1, -1), (3, -1)
// and (-1, 3), and clipping cuts that down to the viewport. Depth is z / w = 1, the far plane, so
// against a depth buffer cleared to 1 a GL_LESS test would reject the sky while GL_LEQUAL lets it
// through.
const char* const kSkyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    // One triangle that covers the viewport.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel at both ends of the depth range and takes the direction between the two
// points, which cancels the camera position. Each point must be divided by its own w before the
// subtraction. The clamp gives everything below the horizon the plain horizon colour and keeps a
// negative base out of pow, where GLSL leaves the result undefined. A direction.y of 0.5 mixes in
// about 66% of uSkyTop.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float up = clamp(direction.y, 0.0, 1.0);
    fragColor = vec4(mix(uSkyHorizon, uSkyTop, pow(up, 0.6)), 1.0);
}
)";

// The attribute locations differ from the mesh program's: location 1 is the texture coordinate
// here and the normal there, so a vertex array set up for one does not fit the other.
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// The texture tints by plain multiplication in all four channels, so transparency comes out in
// alpha and shows only with blending on. The precision line is required: fragment shaders have no
// default float precision.
const char* const kQuadFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uHasTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uHasTexture)
        c *= texture(uTexture, vUv);
    fragColor = c;
}
)";

}  // namespace platform::sdl::gl::shaders
