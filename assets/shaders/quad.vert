// Textured, tinted quads in design units; uProjection maps them onto the frame (the stretch).
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;

uniform vec4 uProjection;  // xy: scale, zw: offset

varying vec2 vTexCoord;
varying vec4 vColor;

void main() {
    gl_Position = vec4(aPosition * uProjection.xy + uProjection.zw, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
}
