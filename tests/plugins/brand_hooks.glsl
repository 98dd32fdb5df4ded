// What BrandHooksEffect saw of its hooks, on every pixel.
uniform vec4 hookLog;

void main() { fragColor = hookLog; }
