#pragma once
// One collision line of the terrain. Horizontal lines run left to right (x1 < x2), vertical ones top to
// bottom (y1 > y2): the movement code's side tests rely on that orientation.

struct Segment {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
};
