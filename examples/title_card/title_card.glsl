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

void main() {
  vec2 uv = i_uv / maxUV;
  vec2 P = toP(uv);
  float A = ASPECT();
  float h = Text_Size;
  int align = int(Align + 0.5);
  float x = (align == 0 ? kMargin : align == 1 ? 0.5 * A : A - kMargin) + Text_X * A;
  float block = h + float(max(brandLines - 1, 0)) * kLeading * h;
  float firstBottom = 0.5 + Text_Y + 0.5 * block - h;

  float ink = 0.0;
  vec4 logo = vec4(0.0);
  for (int k = 0; k < 16; ++k) {
    if (k >= brandLines) break;
    vec2 org = vec2(x, firstBottom - float(k) * kLeading * h);
    // Only the first line makes room for a "With Text" logo (0 otherwise).
    float gap = k == 0 ? brandLogoGap(h) : 0.0;
    float width = brandW(k) * h;
    if (align == 0) {
      org.x += gap;
      ink = max(ink, brandLB(k, P, org, h, Bold));
      if (k == 0) logo = brandLogoBeside(P, org, h);
    } else if (align == 1) {
      org.x += 0.5 * gap;
      ink = max(ink, centredLine(k, P, org, h));
      if (k == 0) logo = brandLogoBeside(P, org - vec2(0.5 * width, 0.0), h);
    } else {
      org.x -= gap;
      ink = max(ink, brandRB(k, P, org, h, Bold));
      if (k == 0) logo = brandLogoAfter(P, org - vec2(width, 0.0), h, width);
    }
  }
  fragColor = safePM(over(logo, over(vec4(ink), srcPM(uv))));
}
