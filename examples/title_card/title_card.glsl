// "Vob Title Card": the lines of the Text parameter over the picture, one below
// the other, and the logo of the Logo parameter beside the first line ("With
// Text") or, for the screen placements, drawn by the framework's brandScreen.
// Titles hold still: naming inertia here stops the framework moving i_uv with
// the performer's body.

const float kMargin = 0.06;  // from the picture's left and right edges, in picture heights
const float kLeading = 1.35; // from one line's bottom to the next, in line heights

// Bold centred lines widen to the right, as the left-aligned ones do.
float centredLine(int k, vec2 P, vec2 org, float h) {
  float ink = brandC(k, P, org, h);
  if (Bold > 0.0) ink = max(ink, brandC(k, P - vec2(0.075 * Bold * h, 0.0), org, h));
  return ink;
}

// Line k's bottom-left corner (its anchor for the alignment): only the first line
// makes room for a "With Text" logo.
vec2 lineOrigin(int k, int align, float x, float firstBottom, float h) {
  vec2 org = vec2(x, firstBottom - float(k) * kLeading * h);
  float gap = k == 0 ? brandLogoGap(h) : 0.0;
  org.x += align == 0 ? gap : align == 1 ? 0.5 * gap : -gap;
  return org;
}

float lineInk(int k, int align, vec2 P, vec2 org, float h) {
  if (align == 0) return brandLB(k, P, org, h, Bold);
  if (align == 1) return centredLine(k, P, org, h);
  return brandRB(k, P, org, h, Bold);
}

vec4 logoWithFirstLine(int align, vec2 P, vec2 org, float h) {
  float width = brandW(0) * h;
  if (align == 0) return brandLogoBeside(P, org, h);
  if (align == 1) return brandLogoBeside(P, org - vec2(0.5 * width, 0.0), h);
  return brandLogoAfter(P, org - vec2(width, 0.0), h, width);
}

void main() {
  vec2 uv = i_uv / maxUV;
  vec2 P = toP(uv);
  float A = ASPECT();
  float h = Text_Size;
  int align = int(Align + 0.5);
  float x = (align == 0 ? kMargin : align == 1 ? 0.5 * A : A - kMargin) + Text_X * A;
  float block = h + float(max(brandLines - 1, 0)) * kLeading * h;
  float firstBottom = 0.5 + Text_Y + 0.5 * block - h;

  // Bold moves strokes sideways only, so a pixel can show the one line whose band
  // holds its height: only that line is sampled, however many there are.
  int k = brandLineAt(P.y, firstBottom, h, kLeading * h);
  float ink = lineInk(k, align, P, lineOrigin(k, align, x, firstBottom, h), h);
  vec4 logo = logoWithFirstLine(align, P, lineOrigin(0, align, x, firstBottom, h), h);
  fragColor = safePM(over(logo, over(vec4(ink), srcPM(uv))));
}
