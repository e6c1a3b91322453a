#pragma once
// A jointed figure drawn from a pose (joint angles), so that every frame of every animation is a pose
// of one skeleton rather than a hand-drawn picture. The character, its clone and the humanoid
// enemies are figures with their own proportions and colours.

#include <cairo.h>

#include <string>

#include "tools/assetgen/Paint.h"

namespace assetgen {

// Angles in degrees measured from straight down, positive towards the facing side (+x). A limb is
// {upper, bend}: the knee bends back (shin = thigh - bend), the elbow forward (forearm = upper + bend).
struct Limb {
    double upper = 0, bend = 0;
};

struct Pose {
    double hipX = 50, hipY = 59;  // in a 100x110 frame, feet of a straight leg on y = 103
    double lean = 0;              // torso from vertical, forward positive
    double headTilt = 0;          // extra head turn, nodding forward positive
    double breath = 0;            // chest rise in points
    double look = 1;              // eye slit: 1 looks forward, -1 looks back
    Limb armNear, armFar, legNear, legFar;
    double scarf = -70;  // direction the scarf tails stream to: 0 backwards, 90 up, -90 down
    double wave = 0;     // phase of the ripple along the tails
    double rotate = 0;   // whole figure turned about its feet (falls), degrees clockwise
};

struct FigureStyle {
    Rgba body = hex("#23262B");
    Rgba nearLimb = hex("#3A3F47");
    Rgba scarf = hex("#D7263D");
    Rgba eye = {1, 1, 1, 1};
    Rgba ink = kInk;
    double inkWidth = 2;
    bool scarfOn = true;
    bool hood = true;  // the ninja hood with its eye slit; false: a round head with a face
    double size = 1;   // proportions: 1 = the character
    double headScale = 1;
    double bulk = 1;  // limb and torso thickness
};

// A pose of the character by frame name ("idle_1" ... "run_8", "jump_up", ...); unknown names give
// the standing pose.
Pose heroPose(const std::string& name);
// The run cycle at phase 0..1 (shared with the runners of other figures).
Pose runPose(double phase);

void drawFigure(cairo_t* cr, const Pose& pose, const FigureStyle& style);

}  // namespace assetgen
