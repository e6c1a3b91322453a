// Looks of the full screens: boot logo and backdrop, loading screen, main menu overlay and logo, the
// results backdrop, the comic pages (panels drawn with the game's own figures) and the swipe hint.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/Figure.h"
#include "tools/assetgen/Fonts.h"
#include "tools/assetgen/Looks.h"

namespace assetgen {
namespace {

// Paints full-canvas pictures with Cairo, working from back to front. Each registered draw
// function takes its canvas size from the ImageEntry, and some also read fields such as frame,
// story or page to choose a variant. The comic takes the longest path: drawComic finds a row in
// kPages, passes the row's position to pageLayout for the geometry, then paints the scene, the
// close-up and the speech on top. The only thing the functions share while drawing is the Cairo
// context, so a change of transform or clip is wrapped in a save and restore to keep it from
// leaking into later steps.
const Rgba kNavy = hex("#14213D"), kGold = hex("#FCA311"), kWhite{1, 1, 1, 1};

// The gradient is measured in the current user space from y = 0 to H, so call this with no
// transform active. Under a clip only the matching slice of the full-height gradient shows. The
// context holds its own reference to the pattern, but ours must still be destroyed here.
void skyGradient(cairo_t* cr, double W, double H, Rgba top, Rgba bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void hero(cairo_t* cr, const std::string& pose, double x, double y, double scale,
          const FigureStyle& st = {}) {
    // (x, y) is where the feet stand.
    cairo_save(cr);
    // The figure's own point (50, 103) is moved onto (x, y). With y = 500 and scale 2 the origin
    // goes to 500 - 206 = 294, and 294 + 103 * 2 is 500 again. If the figure's proportions change,
    // both constants must follow, or every hero floats or sinks.
    cairo_translate(cr, x - 50 * scale, y - 103 * scale);
    cairo_scale(cr, scale, scale);
    drawFigure(cr, heroPose(pose), st);
    cairo_restore(cr);
}

void drawIntroLogo(cairo_t* cr, const ImageEntry& e) {
    int f = e.integer("frame", 1);
    double W = e.width, H = e.height;
    // 1 rest, 2 and 3 the impact squash, 4 the final mark with the studio's name.
    double squash = f == 2 ? 0.92 : f == 3 ? 0.84 : 1.0;
    cairo_save(cr);
    cairo_translate(cr, W / 2, H * 0.42);
    // Width grows by the inverse of the height, so the emblem keeps its area while squashed: frame
    // 3 is 0.84 high and about 1.19 wide. The scale comes after the translate so that the squash
    // is about the emblem's centre.
    cairo_scale(cr, 1 / squash, squash);
    shaded(
        cr, [](cairo_t* c) { star(c, 0, 0, 100, 34, 4, 0.3); }, hex("#23262B"), 8, 4);
    flat(
        cr, [](cairo_t* c) { ellipse(c, 0, 0, 22, 22); }, hex("#D7263D"), 3);
    cairo_restore(cr);
    // Drawn after the restore, so the glow stays round while the emblem is squashed. Frame 4 gets
    // it as well as frame 3.
    if (f >= 3) glow(cr, W / 2, H * 0.42, 120, alpha(hex("#D7263D"), 0.25));
    if (f == 4) drawText(cr, "VORN GAMES", W / 2, H - 30, {Font::Display, 52, hex("#23262B")});
}

void drawIntroBg(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    setColor(cr, kWhite);
    cairo_paint(cr);
    // Twelve wedges start 30 degrees apart and are 0.2 rad, about 11 degrees, wide, which leaves
    // white gaps between them. They gather in one path and are filled together below. Their length
    // is the canvas width, so on a canvas much taller than wide they would stop short of the
    // corners.
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_move_to(cr, W / 2, H * 0.45);
        cairo_line_to(cr, W / 2 + std::cos(a) * W, H * 0.45 + std::sin(a) * W);
        cairo_line_to(cr, W / 2 + std::cos(a + 0.2) * W, H * 0.45 + std::sin(a + 0.2) * W);
        cairo_close_path(cr);
    }
    setColor(cr, hex("#F2F2F4"));
    cairo_fill(cr);
}

void drawLoading(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    skyGradient(cr, W, H, hex("#14213D"), hex("#2E4468"));
    hero(cr, "run_3", W / 2, H * 0.62, 2.2);
    drawText(cr, "LOADING...", W / 2, H * 0.8, {Font::Display, 64, kWhite, kInk, 3});
    // Offsets of -60, 0 and +60 keep the three stars centred under the text.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, W / 2 - 60 + i * 60, H * 0.9);
        flat(
            cr, [](cairo_t* c) { star(c, 0, 0, 14, 5, 4, 0.3); }, kGold, 2);
        cairo_restore(cr);
    }
}

void drawMenuOverlay(cairo_t* cr, const ImageEntry& e) {
    // Over the scrolling backgrounds: a vignette and a ground band the buttons sit on.
    double W = e.width, H = e.height;
    // The middle stays clear out to 0.3 H and darkens to 70% at a radius of 0.7 W; past that
    // Cairo's gradients hold the last colour, so the corners are covered too. It is painted first
    // so that it does not dim the band and the figures.
    cairo_pattern_t* v = cairo_pattern_create_radial(W / 2, H / 2, H * 0.3, W / 2, H / 2, W * 0.7);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.03, 0.05, 0.1, 0.7);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, 0, H - 150, W, 150); }, alpha(kNavy, 0.55), 0);
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, 0, H - 152, W, 3); }, kGold, 0);
    // The feet height H - 150 is the top of the ground band, so the band and both figures have to
    // move together.
    hero(cr, "idle_1", 110, H - 150, 1.4);
    hero(cr, "throw", W - 110, H - 150, 1.4, [] {
        FigureStyle s;
        return s;
    }());
}

void drawLogo(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    cairo_save(cr);
    // The emblem's centre is fixed at x = 80 and its points reach 62 out, to x = 142. The bar
    // starts at 170 and the words are shifted right of centre to leave it that room.
    cairo_translate(cr, 80, H / 2);
    flat(
        cr, [](cairo_t* c) { star(c, 0, 0, 62, 22, 4, 0.3); }, hex("#23262B"), 4);
    flat(
        cr, [](cairo_t* c) { ellipse(c, 0, 0, 12, 12); }, hex("#D7263D"), 2);
    cairo_restore(cr);
    drawText(cr, "VORN", W / 2 + 50, H * 0.45, {Font::Display, 170, kWhite, kInk, 5, W - 190});
    flat(
        cr, [&](cairo_t* c) { roundRect(c, 170, H - 44, W - 200, 30, 15); }, hex("#D7263D"), 3);
    drawText(cr, "THE SHADOW RUNNER", W / 2 + 55, H - 29, {Font::Display, 26, kWhite, kInk, 0, W - 220});
}

void drawResultsBg(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        cairo_move_to(cr, W / 2, H / 2);
        cairo_line_to(cr, W / 2 + std::cos(a) * W, H / 2 + std::sin(a) * W);
        cairo_line_to(cr, W / 2 + std::cos(a + 0.18) * W, H / 2 + std::sin(a + 0.18) * W);
        cairo_close_path(cr);
    }
    // All sixteen rays are filled as one path, so the faint tint is laid down once and stays even.
    // No background is painted here, so whatever the canvas held remains between the rays.
    setColor(cr, alpha(kGold, 0.12));
    cairo_fill(cr);
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, 0, H - 160, W, 110); }, alpha(kNavy, 0.75), 0);
    flat(
        cr,
        [&](cairo_t* c) {
            // The two gold rules touch the band from outside: it runs from H - 160 to H - 50, so
            // one ends where it begins and the other begins where it ends.
            cairo_rectangle(c, 0, H - 163, W, 3);
            cairo_rectangle(c, 0, H - 50, W, 3);
        },
        kGold, 0);
}

// ---- comic pages ----

struct Panel {
    double x, y, w, h;
};

// The box has a fixed height of 56 and does not grow with its text, so a longer caption must be
// checked against the narrowest panel it can land in.
void caption(cairo_t* cr, const Panel& p, const std::string& text) {
    double h = 56;
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, p.x + 10, p.y + 10, p.w - 20, h); }, hex("#FFF3C4"), 2.5);
    drawParagraph(cr, text, p.x + 20, p.y + 16, p.w - 40, {Font::UIBold, 17, kInk}, 1.2);
}

void bubble(cairo_t* cr, double x, double y, double w, double h, double tipX, double tipY,
            const std::string& text) {
    flat(
        cr, [&](cairo_t* c) { roundRect(c, x, y, w, h, 18); }, kWhite, 2.5);
    // The tail's root sits on the lower edge just short of the tip, so it stays a wedge wherever the
    // speaker stands.
    double root = std::clamp(tipX - 30, x + 30, x + w - 70);
    flat(
        cr,
        [&](cairo_t* c) {
            // The wedge starts 2 above the lower edge to paint over the bubble's outline there,
            // which joins the tail to the bubble. Only its two slanted sides are then stroked, so
            // no line crosses the root.
            polygon(c, {{root, y + h - 2}, {tipX, tipY}, {root + 40, y + h - 2}});
        },
        kWhite, 0);
    cairo_move_to(cr, root, y + h);
    cairo_line_to(cr, tipX, tipY);
    cairo_line_to(cr, root + 40, y + h);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    drawParagraph(cr, text, x + 14, y + 10, w - 28, {Font::UIBold, 16, kInk}, 1.2);
}

// One row of comic content. The A fields fill the scene and the B fields the close-up; sky is the
// base colour from which the ground and the close-up's backdrop are also derived.
struct ComicPage {
    const char* story;
    int page;
    const char* captionA;
    const char* bubbleB;
    const char* poseA;
    const char* poseB;
    const char* sky;
    int villain;  // 0 none, 1 clone, 2 dragon silhouette, 3 machine, 4 spider
};

// Row order matters: the zero-based position picks the page layout, so inserting or moving a row
// rearranges the pages after it. Keep each pair of story and page unique, since drawComic looks
// rows up by it.
const ComicPage kPages[] = {
    {"1_1", 1, "Long ago, high in the training hills, a shadow warrior guarded the Ki Power of his clan.",
     "Breathe. Listen. Be the shadow.", "idle_4", "idle_1", "#93A6B6", 0},
    {"1_1", 2, "One night, masked raiders broke into the shrine.", "Who goes there?!", "idle_2", "run_3",
     "#2E3A5C", 1},
    {"1_1", 3, "They struck him down and tore the Ki Power from his body.", "My power... they took it...",
     "land", "shock_2", "#3A2A4C", 1},
    {"1_1", 4, "He woke in a cell deep inside their steel facility.", "These walls will not hold me.",
     "idle_3", "wall_slide", "#3C434C", 3},
    {"1_1", 5, "Scattered through their halls, the stolen power waits in datapads.",
     "Every datapad brings a piece of me back.", "throw", "idle_1", "#2B3440", 0},
    {"1_1", 6, "Now he runs. Blades, lasers and guards stand in his way.", "Then I will run faster.", "run_2",
     "side_jump", "#3C434C", 3},
    {"1_2", 1, "Halfway out of the facility, the machine falls silent behind him.", "One wall left.", "run_5",
     "idle_1", "#3C434C", 3},
    {"1_2", 2, "A serpent of steel guards the deeper halls.", "It will not stop me.", "idle_2", "jump_up",
     "#2E343C", 0},
    {"1_2", 3, "He slips through a vent into the dark below.", "Down it is.", "fall_1", "fall_2", "#2B2130",
     0},
    {"1_3", 1, "The facility is behind him. Ahead: a glow of lava.", "The air burns here.", "idle_4", "run_1",
     "#4A2A30", 0},
    {"1_3", 2, "The raiders' trail leads into the underworld.", "I can feel my power down there.", "idle_2",
     "idle_1", "#3A2030", 2},
    {"1_3", 3, "He dives into the fire without a second thought.", "Here I come.", "side_jump", "jump_up",
     "#2B2130", 2},
    {"2_1", 1, "The fire lord has fallen. The cave trembles.", "Who sent you all?", "idle_1", "throw",
     "#2B2130", 0},
    {"2_1", 2, "A tunnel of light opens, leading up to a city of glass.", "Up there. The answer is up there.",
     "idle_2", "run_4", "#3A3468", 0},
    {"2_1", 3, "He climbs toward the future.", "Almost there.", "wall_kick_2", "jump_up", "#1B2A44", 4},
    {"3_1", 1, "On the highest tower, the evil clone lies still.", "Built from my own stolen power...",
     "idle_1", "idle_3", "#1B2A44", 1},
    {"3_1", 2, "The Ki Power flows back to its owner.", "I am whole again.", "jetpack", "idle_4", "#2E4468",
     0},
    {"3_1", 3, "The shadow runner watches the city wake. His watch goes on.", "Until the next night.",
     "idle_4", "idle_1", "#93A6B6", 0},
};

// The villain stands at 72% of the given area, facing a hero whom drawComic puts at 32%. Kind 0,
// or a number with no branch, draws nothing.
void drawVillain(cairo_t* cr, int kind, const Panel& p) {
    double x = p.x + p.w * 0.72, ground = p.y + p.h - 30;
    if (kind == 1) {
        FigureStyle st;
        st.body = hex("#6B2FA0");
        st.nearLimb = hex("#8A4CC2");
        st.scarf = hex("#2A1040");
        st.eye = hex("#FF2A2A");
        cairo_save(cr);
        // The negative x scale mirrors the figure, so it extends left from this origin: its foot
        // point 50 lands at x + 60 - 80 = x - 20.
        cairo_translate(cr, x + 60, ground - 103 * 1.6);
        cairo_scale(cr, -1.6, 1.6);  // faces the hero
        drawFigure(cr, heroPose("idle_1"), st);
        cairo_restore(cr);
    } else if (kind == 2) {
        glow(cr, x, ground - 120, 120, alpha(hex("#FF5A1F"), 0.5));
    } else if (kind == 3) {
        flat(
            cr, [&](cairo_t* c) { roundRect(c, x - 60, ground - 90, 160, 80, 16); }, hex("#5A6470"), 3);
        glow(cr, x + 80, ground - 50, 24, alpha(hex("#3EF2FF"), 0.8));
    } else if (kind == 4) {
        flat(
            cr, [&](cairo_t* c) { ellipse(c, x + 40, ground - 200, 60, 40); }, hex("#3A2E40"), 3);
        flat(
            cr,
            [&](cairo_t* c) {
                ellipse(c, x + 20, ground - 205, 6, 6);
                ellipse(c, x + 36, ground - 205, 6, 6);
            },
            hex("#FF2A2A"), 0);
    }
}

// Where a page puts its two panels. Each page gets its own: the arrangement (scene left, scene
// right, scene above, or a full-page scene with an inset close-up) turns with the page, and the
// split and the slant of the gutter change every fourth page.
struct PageLayout {
    // Corners run clockwise from the top left, and drawComic relies on closeUp[0] being the
    // top-left one. Outlines are for filling, clipping and stroking, while the areas are for
    // placing captions, figures and bubbles.
    Pt scene[4], closeUp[4];       // the panel outlines
    Panel sceneArea, closeUpArea;  // the upright part of each panel, clear of a slanted gutter
    bool wideCloseUp = false;      // a low, wide close-up: speaker on the right, bubble on the left
    bool inset = false;            // the close-up sits on top of a full-page scene
};

PageLayout pageLayout(int index, double W, double H) {
    const double m = 16, g = 24;
    int arrangement = index % 4, variant = index / 4;
    // r is the scene's share of the page, cycling through 0.52, 0.60 and 0.68, and s tilts the
    // gutter one way or the other. Index 5, for example, gives arrangement 1 and variant 1, hence
    // r = 0.60 and s = 26.
    double r = 0.52 + 0.08 * (variant % 3), s = variant % 2 ? 26 : -26, as = std::abs(s);
    PageLayout L{};
    if (arrangement < 2) {
        bool sceneLeft = arrangement == 0;
        // Using 1 - r when the scene is on the right keeps the larger share with the scene. At W =
        // 1000 and index 5, X = 16 + 968 * 0.4 = 403.2.
        double X = m + (W - 2 * m) * (sceneLeft ? r : 1 - r);
        Pt left[4] = {{m, m}, {X - g / 2 + s, m}, {X - g / 2 - s, H - m}, {m, H - m}};
        Pt right[4] = {{X + g / 2 + s, m}, {W - m, m}, {W - m, H - m}, {X + g / 2 - s, H - m}};
        // Each area stops at the point where the slant cuts deepest. With X = 403.2 and s = 26 the
        // left outline ends at 417.2 on top and 365.2 at the bottom, and the area ends at 365.2.
        Panel leftArea{m, m, X - g / 2 - as - m, H - 2 * m},
            rightArea{X + g / 2 + as, m, W - m - X - g / 2 - as, H - 2 * m};
        std::copy(left, left + 4, sceneLeft ? L.scene : L.closeUp);
        std::copy(right, right + 4, sceneLeft ? L.closeUp : L.scene);
        L.sceneArea = sceneLeft ? leftArea : rightArea;
        L.closeUpArea = sceneLeft ? rightArea : leftArea;
    } else if (arrangement == 2) {
        // The same scheme turned on its side: the gutter shifts by +s at the left edge and -s at
        // the right, and both areas give up the full slant.
        double Y = m + (H - 2 * m) * r;
        Pt top[4] = {{m, m}, {W - m, m}, {W - m, Y - g / 2 - s}, {m, Y - g / 2 + s}};
        Pt bottom[4] = {{m, Y + g / 2 + s}, {W - m, Y + g / 2 - s}, {W - m, H - m}, {m, H - m}};
        std::copy(top, top + 4, L.scene);
        std::copy(bottom, bottom + 4, L.closeUp);
        L.sceneArea = {m, m, W - 2 * m, Y - g / 2 - as - m};
        L.closeUpArea = {m, Y + g / 2 + as, W - 2 * m, H - m - Y - g / 2 - as};
        L.wideCloseUp = true;
    } else {
        // Here r sets the inset's height instead of the scene's share. Even variants put the inset
        // on the right and odd ones on the left, so index 3 has it right and index 7 left.
        double cw = W * 0.34, ch = H * r;
        double cx = variant % 2 ? m + 20 : W - m - 20 - cw;
        Pt full[4] = {{m, m}, {W - m, m}, {W - m, H - m}, {m, H - m}};
        Pt inset[4] = {{cx, m + 20}, {cx + cw, m + 20}, {cx + cw, m + 20 + ch}, {cx, m + 20 + ch}};
        std::copy(full, full + 4, L.scene);
        std::copy(inset, inset + 4, L.closeUp);
        // The caption keeps to the side the inset leaves free.
        L.sceneArea = variant % 2 ? Panel{cx + cw + 10, m, W - m - cx - cw - 10, H - 2 * m}
                                  : Panel{m, m, cx - 10 - m, H - 2 * m};
        L.closeUpArea = {cx, m + 20, cw, ch};
        L.inset = true;
    }
    return L;
}

void panelPath(cairo_t* cr, const Pt (&q)[4]) {
    polygon(cr, {q[0], q[1], q[2], q[3]});
}

void drawComic(cairo_t* cr, const ImageEntry& e) {
    std::string story = e.text("story");
    int page = e.integer("page", 1);
    const ComicPage* cp = nullptr;
    int index = 0;
    // index counts the rows before the match and stops once cp is set. An unknown story or page
    // leaves cp null, and the result is a blank white page.
    for (const ComicPage& c : kPages)
        if (story == c.story && page == c.page)
            cp = &c;
        else if (!cp)
            ++index;
    double W = e.width, H = e.height;
    setColor(cr, kWhite);
    cairo_paint(cr);
    if (!cp) return;
    Rgba sky = hex(cp->sky);
    PageLayout L = pageLayout(index, W, H);
    const Panel& a = L.sceneArea;
    const Panel& b = L.closeUpArea;
    // The scene: sky, ground, the hero and whoever he faces, with its caption.
    flat(
        cr, [&](cairo_t* c) { panelPath(c, L.scene); }, sky, 0);
    // The clip trims the page-wide sky and ground to the slanted outline. Cairo clips can only
    // shrink, so the restore is what lets the caption and the close-up draw outside the scene.
    cairo_save(cr);
    panelPath(cr, L.scene);
    cairo_clip(cr);
    skyGradient(cr, W, H, sky, lighter(sky, 0.3));
    double ground = a.y + a.h - 40;
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, 0, ground, W, H - ground); }, darker(sky, 0.45), 2);
    Panel stage{a.x, a.y, a.w, a.h};
    if (L.closeUp[0].x > a.x + a.w) stage.w = std::min(stage.w, L.closeUp[0].x - a.x);
    // The scene above a wide close-up is short, so its hero is drawn smaller.
    hero(cr, cp->poseA, stage.x + stage.w * 0.32, ground, L.wideCloseUp ? 1.6 : 2.6);
    drawVillain(cr, cp->villain, stage);
    cairo_restore(cr);
    // The outline is stroked again after the clip is lifted, with a transparent fill: it then lies
    // over the figures, and its outer half is not cut away.
    flat(
        cr, [&](cairo_t* c) { panelPath(c, L.scene); }, {0, 0, 0, 0}, 4);
    caption(cr, a, cp->captionA);
    // The close-up that speaks; an inset gets a white border to lift it off the scene.
    if (L.inset)
        flat(
            cr, [&](cairo_t* c) { panelPath(c, L.closeUp); }, kWhite, 14, kWhite);
    flat(
        cr, [&](cairo_t* c) { panelPath(c, L.closeUp); }, lighter(sky, 0.15), 0);
    cairo_save(cr);
    panelPath(cr, L.closeUp);
    cairo_clip(cr);
    double speakerX = L.wideCloseUp ? b.x + b.w * 0.72 : b.x + b.w / 2;
    // An upright close-up frames the speaker from the chest up whatever its height: a full-height
    // panel and a short inset show the head at the same place, just below the bubble.
    if (L.wideCloseUp)
        hero(cr, cp->poseB, speakerX, b.y + b.h + 30, 2.2);
    else
        hero(cr, cp->poseB, speakerX, b.y + b.h * 1.1, b.h / 170);
    cairo_restore(cr);
    flat(
        cr, [&](cairo_t* c) { panelPath(c, L.closeUp); }, {0, 0, 0, 0}, 4);
    // Bubbles come after the restore and the outline, so they lie over the speaker and the frame.
    // In a wide panel with b.x = 0 and b.w = 900 the bubble spans 20 to 470 and the tip is at 558,
    // so the root is held at 400 and the tail leans right.
    if (L.wideCloseUp)
        // The tail leaves the bubble's lower edge, so it points down and across to the speaker.
        bubble(cr, b.x + 20, b.y + 20, b.w * 0.5, 96, speakerX - 90, b.y + 150, cp->bubbleB);
    else
        bubble(cr, b.x + 14, b.y + 20, b.w - 28, 96, b.x + b.w * 0.5, b.y + 170, cp->bubbleB);
    drawText(cr, std::to_string(page), W - 30, H - 28, {Font::Pixel, 14, kInk});
}

void drawComicEnd(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    skyGradient(cr, W, H, kNavy, hex("#2E4468"));
    hero(cr, "run_2", W / 2, H * 0.6, 2.4);
    drawText(cr, "TO BE CONTINUED...", W / 2, H * 0.76, {Font::Display, 72, kWhite, kInk, 3});
}

void drawFinger(cairo_t* cr, const ImageEntry& e) {
    double W = e.width, H = e.height;
    // A hand with the index finger pointing up to the top-left corner, where its glowing tip shows.
    Rgba skin = hex("#F1C9A0");
    shaded(
        cr,
        [&](cairo_t* c) {
            // The fingertip's curve peaks at about (17, 10). The hand's upper points are fixed
            // while the wrist follows H, so a taller canvas stretches only the lower part, and an
            // H near 240 or less would fold the outline.
            cairo_move_to(c, 4, 22);
            cairo_curve_to(c, 4, 6, 30, 6, 30, 22);
            cairo_line_to(c, 34, 150);
            cairo_curve_to(c, 60, 140, 80, 150, 84, 160);
            cairo_curve_to(c, 110, 150, 130, 160, 132, 172);
            cairo_curve_to(c, 160, 165, 176, 178, 176, 196);
            cairo_line_to(c, 170, H - 40);
            cairo_curve_to(c, 160, H - 4, 60, H - 4, 40, H - 50);
            cairo_line_to(c, 6, 190);
            cairo_close_path(c);
        },
        skin, 6, 3);
    // Painted after the hand so that the cuff covers the wrist's lower end.
    flat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, 40, H - 40, W - 70, 40); }, hex("#2E4468"), 3);
}

// Registration happens as a side effect of initialising this constant at start-up. The && chain
// stops at the first call that returns false, leaving the later looks unregistered.
const bool registered = registerLook("intro_logo", drawIntroLogo) && registerLook("intro_bg", drawIntroBg) &&
                        registerLook("loading", drawLoading) &&
                        registerLook("menu_overlay", drawMenuOverlay) && registerLook("logo", drawLogo) &&
                        registerLook("results_bg", drawResultsBg) && registerLook("comic", drawComic) &&
                        registerLook("comic_end", drawComicEnd) && registerLook("finger", drawFinger);

}  // namespace
}  // namespace assetgen
