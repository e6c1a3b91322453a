#pragma once
// The game's shared services, all static: key and name building, time formatting, rounding and the one
// random source; segment, rectangle and terrain ray tests; fitting the design area to the screen; the
// animation catalogue registered at launch and the sound catalogue.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

class GameService;

namespace vorn {
class Node;
class Sprite;
}  // namespace vorn

class Utilities {
  public:
    // ---- launch ----
    // Sets the design size, loads the four shared sprite sheets and registers every animation of the
    // catalogue. Called once per launch, by the launch sequence.
    static void initUtilities();
    // Those sheets; a folder without them holds no asset pack.
    static constexpr const char* sharedSheets[] = {"intro.plist", "blocks01.plist", "gameover.plist",
                                                   "blocks02.plist"};
    // The area every screen is laid out in.
    static vorn::Size designSize;

    // ---- text, numbers, random ----
    // prefix, the number in decimal (a minus sign for negatives, no leading zeros), suffix.
    static std::string append(std::string_view prefix, int number, std::string_view suffix);
    static std::string append(std::string_view first, std::string_view second);
    static std::string toString(int number);
    // MM:SS, minutes not limited to two digits (6000 gives "100:00").
    static std::string timeString(int seconds);
    // Nearest integer, halves up (-2.5 gives -2).
    static int round(float value);
    // An integer from `first` to `first + count - 1`, from the game's one generator (never seeded, so
    // every launch draws the same sequence).
    static int rdm(int first, int count);
    // Puts the generator back into the state of a freshly started process (for tests and replays).
    static void resetRandom();
    // The generator's 48-bit state, read without drawing (for the determinism checks).
    static uint64_t randomState();

    // ---- geometry (single precision) ----
    // Closed segments p1-p2 and p3-p4 cross or touch; parallel and collinear ones never do.
    static bool LineIntersectsLine(vorn::Vec2 p1, vorn::Vec2 p2, vorn::Vec2 p3, vorn::Vec2 p4);
    static bool LineIntersectsRect(vorn::Vec2 p1, vorn::Vec2 p2, const vorn::Rect& rect);
    // The crossing point of p0-p1 with p2-p3, or (0, 0) when they do not cross.
    static vorn::Vec2 get_line_intersection(float p0x, float p0y, float p1x, float p1y, float p2x, float p2y,
                                            float p3x, float p3y);
    // Degrees of the direction from a to b, with 3.1416 standing for pi.
    static float angleBetweenPointsAndOrigin(vorn::Vec2 a, vorn::Vec2 b);
    // Scale and position that show the design area whole and centred on the director's window.
    static float getScaleNeededForInnerLayer();
    static vorn::Vec2 getLayerPositionForInnerLayer();
    // Anchor (0, 0) with that scale and position: a screen laid out in the design area, fitted to the
    // window as it is now (at creation, and again whenever the window changes size).
    static void fitToDesignArea(vorn::Node* layer);

    // ---- terrain ray tests (the current world layer's collision segments, in list order) ----
    static bool raycastHitWallTestHorizontal(vorn::Vec2 from, vorn::Vec2 to);
    static bool raycastHitWallTestVertical(vorn::Vec2 from, vorn::Vec2 to);
    static bool raycastHitWallTest(vorn::Vec2 from, vorn::Vec2 to);
    // For an axis-parallel ray, the nearest terrain point along it (by truncated distance, the first
    // listed winning ties), else `to`; a slanted ray always gives `to`.
    static vorn::Vec2 rayCastHitPositionTest(vorn::Vec2 from, vorn::Vec2 to);
    // The nearest crossing with any terrain segment, else `to`; a crossing at exactly (0, 0) is none.
    static vorn::Vec2 rayCastHitPositionTestALL(vorn::Vec2 from, vorn::Vec2 to);

    // ---- animations ----
    // One registered animation as the catalogue describes it.
    struct AnimationEntry {
        std::string name;
        float delay;
        std::vector<std::string> frames;
    };
    // Every registration, in order (a name registered twice appears twice; the later one holds).
    static const std::vector<AnimationEntry>& animationCatalogue();
    // The tag of the action each play function runs, by which a caller finds the animation a node is
    // playing.
    static constexpr int kAnimationActionTag = 0x414e;
    // Stops every action of the node, movements included, then plays the named animation once or
    // forever.
    static void runAnimationOnNode(vorn::Node* node, const std::string& name, bool loop);
    // The same, leaving the node's other actions running.
    static void runAnimationOnNodeNoStop(vorn::Node* node, const std::string& name, bool loop);
    // Stops every action of the sprite and shows the named frame.
    static void setFrameOnNode(vorn::Sprite* sprite, const std::string& frameName);

    // ---- sounds ----
    // Plays sound `id` (0 to 19) once, nothing when the effects volume is 0 or the id is unknown.
    static void playSound(int id);
    // The effect file of `id`, drawing the variant where there are several; empty for an unknown id.
    static std::string soundFileName(int id);

    // ---- achievements and leaderboards (identifiers in game/util/Achievements.h) ----
    // Hand one achievement or one best time to the online service; nothing without one.
    static void reportAchievement(std::string_view identifier);
    static void reportScore(std::string_view leaderboard, int score);
    // Reports every progress achievement and best time that the saved state now earns (worlds 1 to 3;
    // world 0 takes part in none). Called after every completed level; repeating it is harmless.
    static void updateAchievementsAndLeaderboards();
    // The service behind the two reports; not owned. None: reports go nowhere.
    static void setGameService(GameService* service);
    static GameService* gameService();
};
