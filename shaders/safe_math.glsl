
// Guarded versions of built-ins that return undefined values at the edges of
// their domain. The assembly rewrites effect and library calls to these.
#define FX_POW(T) T fxPow(T x, T y) { return pow(max(x, T(1e-30)), y); }
#define FX_SQRT(T) T fxSqrt(T x) { return sqrt(max(x, T(0.0))); }
#define FX_LOG(T) T fxLog(T x) { return log(max(x, T(1e-30))); } T fxLog2(T x) { return log2(max(x, T(1e-30))); }
#define FX_RAMP(T) T fxRamp(T t) { return t * t * (3.0 - 2.0 * t); }
#define FX_SMOOTH_SCALAR_EDGES(T) T fxSmoothstep(float a, float b, T x) { float d = b - a; return fxRamp(abs(d) < 1e-20 ? step(a, x) : clamp((x - a) / d, 0.0, 1.0)); }
#define FX_SMOOTH_VECTOR_EDGES(T) T fxSmoothstep(T a, T b, T x) { T d = b - a; return fxRamp(mix(clamp((x - a) / d, 0.0, 1.0), step(a, x), lessThan(abs(d), T(1e-20)))); }

FX_POW(float) FX_POW(vec2) FX_POW(vec3) FX_POW(vec4)
FX_SQRT(float) FX_SQRT(vec2) FX_SQRT(vec3) FX_SQRT(vec4)
FX_LOG(float) FX_LOG(vec3)
FX_RAMP(float) FX_RAMP(vec2) FX_RAMP(vec3) FX_RAMP(vec4)
FX_SMOOTH_SCALAR_EDGES(float) FX_SMOOTH_SCALAR_EDGES(vec2)
FX_SMOOTH_SCALAR_EDGES(vec3) FX_SMOOTH_SCALAR_EDGES(vec4)
FX_SMOOTH_VECTOR_EDGES(vec2) FX_SMOOTH_VECTOR_EDGES(vec3)
FX_SMOOTH_VECTOR_EDGES(vec4)

float fxAtan(float y, float x) { return (abs(x) < 1e-20 && abs(y) < 1e-20) ? 0.0 : atan(y, x); }
float fxAtan(float yx) { return atan(yx); }

vec2 fxNormalize(vec2 v) { float l = length(v); return l > 1e-20 ? v / l : vec2(0.0); }
vec3 fxNormalize(vec3 v) { float l = length(v); return l > 1e-20 ? v / l : vec3(0.0, 0.0, 1.0); }
vec4 fxNormalize(vec4 v) { float l = length(v); return l > 1e-20 ? v / l : vec4(0.0); }
