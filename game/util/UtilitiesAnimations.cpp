// The animation catalogue: every frame animation of the game, registered by name at launch from the
// table below, and the functions that play them.

#include <initializer_list>

#include "engine/actions/Animate.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Log.h"
#include "engine/resources/AnimationCache.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/util/Utilities.h"

namespace {

using Numbers = std::vector<int>;

// from..to inclusive, counting down when from > to.
Numbers run(int from, int to, int step = 1) {
    // The step must be positive in both directions, because counting down subtracts it. With a
    // step over 1 the end appears when the steps land on it: run(1, 49, 4) gives 1, 5, 9 and so on
    // to 49, thirteen numbers.
    Numbers n;
    if (from <= to)
        for (int i = from; i <= to; i += step) n.push_back(i);
    else
        for (int i = from; i >= to; i -= step) n.push_back(i);
    return n;
}

// Keep the count above 0 in the table: an empty result would make its part read as a literal name.
Numbers times(const Numbers& numbers, int count) {
    Numbers n;
    for (int i = 0; i < count; ++i) n.insert(n.end(), numbers.begin(), numbers.end());
    return n;
}

Numbers join(std::initializer_list<Numbers> parts) {
    Numbers n;
    for (const Numbers& p : parts) n.insert(n.end(), p.begin(), p.end());
    return n;
}

// Stands for the number of the row's variant (rows that exist once per variant).
constexpr int kVariant = -1;

// Frame names: `prefix`, a number zero-padded to `width` digits, `suffix` for each number; a part
// without numbers is one literal name repeated `repeat` times.
struct Part {
    // For a literal part this is the whole file name, extension included, and suffix and width are
    // not used.
    const char* prefix;
    // Being empty is what marks the part as literal; expand tests for that and nothing else.
    Numbers numbers;
    const char* suffix = ".png";
    // A minimum, so longer numbers are kept whole: with 3, the number 4 becomes 004 and 1234 stays
    // 1234.
    int width = 0;
    int repeat = 1;
};

Part frame(const char* name, int repeat = 1) {
    return Part{name, {}, "", 0, repeat};
}

struct Row {
    const char* name;
    // Given to each frame of the row alike, so a picture is held longer by repeating it: the 0, 0,
    // 0, 1, 1, 1, 2 of death_ground_bullet shows the first two pictures three times as long as the
    // last.
    float delay;
    std::vector<Part> parts;
    int variants = 0;  // > 0: registered as name + 1 .. name + variants
};

// Built during static initialisation, so catalogueRows must not be reached from another file's
// static initialiser, which might run before this vector is filled.
const Numbers kIdleCycle = {4, 5, 6, 5, 4, 1};

// In registration order; a later row of the same name replaces the earlier one.
std::vector<Row> catalogueRows() {
    // The lists are written as played. korvath_idle, for example, has 3 cycles of 6, then 9
    // frames, then 4 cycles of 6: 51 frames at 0.1 each. enemy_2_1_explode has two rows, six
    // frames at 0.1 and later five at 1/30; both stay in the catalogue.
    return {
        {"korvath_idle",
         0.1f,
         {{"Korv_Idle_", join({times(kIdleCycle, 3), {1, 2, 2, 2, 2, 3, 3, 3, 3}, times(kIdleCycle, 4)}),
           ".png", 3}}},
        {"korvath_jump_straight", 0.1f, {frame("korvath_jump_up.png")}},
        {"korvath_jump_down", 0.1f, {frame("korvath_jump_down.png"), frame("korvath_jump_down_A.png")}},
        {"korvath_jump_side", 0.1f, {frame("korvath_jump_leg_2.png")}},
        {"korvath_jump_side_wall", 1.0f / 30, {{"korvath_jump_leg_", {3, 4, 5, 6, 5, 4, 3}}}},
        {"korvath_land", 1.0f / 6, {frame("korvath_bent_knee.png")}},
        {"enemy_0_0_die", 0.1f, {{"da_enemy_0_0_D_", run(0, 2)}}},
        {"enemy_0_0_run", 0.1f, {{"da_enemy_0_0_", run(0, 7)}}},
        {"enemy_0_0_attack", 0.1f, {{"da_enemy_A_0_0_", run(0, 2)}}},
        {"enemy_0_1_die", 0.1f, {{"da_enemy_0_1_D_", run(0, 2)}}},
        {"enemy_0_1_attack", 0.1f, {{"da_enemy_0_1_", run(0, 8)}}},
        {"enemy_2_1_explode", 0.1f, {{"da_enemy_2_1_explode_", run(0, 5)}}},
        {"enemy_2_2_explode", 0.1f, {{"da_enemy_2_2_d_", run(0, 3)}}},
        {"enemy_2_2_shoot", 0.1f, {frame("da_enemy_2_2_f.png", 3), frame("da_enemy_2_2.png")}},
        {"enemy_3_1_spin",
         1.0f / 30,
         {frame("da_enemy_3_1.png"), frame("da_enemy_3_1_2.png"), frame("da_enemy_3_1_3.png")}},
        {"enemy_3_1_spin_b",
         1.0f / 30,
         {frame("da_enemy_3_1_b.png"), frame("da_enemy_3_1_2_b.png"), frame("da_enemy_3_1_3_b.png")}},
        {"intro",
         1.0f / 15,
         {{"intro_", join({times({1}, 9), {2, 3, 3, 2, 1, 1, 1, 2, 3, 3, 2, 1, 1, 1, 2, 4}})}}},
        {"dragon_fire", 1.0f / 12, {{"d_fire_", run(1, 12)}}},
        {"dragon_fly", 1.0f / 6, {{"dragon_", run(1, 2)}}},
        {"dragon_0_fire", 1.0f / 12, {{"d_fire_0_", run(1, 12)}}},
        {"dragon_0_fly", 1.0f / 6, {{"dragon_0_", run(1, 2)}}},
        {"korvath_run", 0.1f, {{"Korv_Runs3_", run(1, 8), ".png", 3}}},
        {"spider_walk", 0.1f, {{"spider_", run(1, 8)}}},
        {"spider_mini", 1.0f / 6, {{"small_s_", run(1, 2)}}},
        {"spider_shooter", 0.05f, {{"s_shooter_", join({run(1, 5), run(4, 1)})}}},
        {"korvath_run_end", 0.1f, {{"end_run_", run(1, 8)}}},
        {"battery", 0.125f, {frame("it_laser_battery.png"), {"BatteryGrounded_", run(1, 49, 4), ".png", 5}}},
        {"warp", 0.05f, {frame("it_warp.png"), {"warp_", run(1, 13)}}},
        {"laser_",
         0.35f,
         {{"it_laser_base_", {kVariant}, "_L.png"}, {"it_laser_base_", {kVariant}, "_R.png"}},
         4},
        {"mine_", 0.07f, {{"it_mine_", {kVariant}, ".png"}, {"it_mine_", {kVariant}, "_on.png"}}, 4},
        {"end_door", 1.0f / 30, {frame("it_end.png"), {"door_", run(1, 9), ".png", 5}}},
        {"teleport", 0.05f, {{"it_teleporter_", run(1, 20)}}},
        {"datapad", 1.0f / 15, {frame("it_datapad.png"), {"it_datapad_", run(1, 6)}}},
        {"death_ground_bullet", 1.0f / 15, {{"death_ground_bullet_", {0, 0, 0, 1, 1, 1, 2}}}},
        {"explosion_1", 1.0f / 120, {{"Explosion_1_", run(0, 25), ".png", 3}}},
        {"korvath_explodes", 1.0f / 30, {{"bloodsplosion_", join({{0, 0}, run(1, 4)})}}},
        {"fireball", 0.1f, {frame("it_fireball.png"), {"fireball_", run(2, 5)}}},
        {"boss_1_2_head", 1.0f / 60, {{"boss_1_2_head_", join({run(0, 9), run(8, 1)})}}},
        {"boss_1_2_body", 1.0f / 60, {{"boss_1_2_body_", run(0, 11)}}},
        {"boss_1_2_tail", 1.0f / 60, {{"boss_1_2_tail_", run(0, 11)}}},
        {"enemy_2_1_run", 0.1f, {{"da_enemy_2_1_run_", run(0, 3)}}},
        {"spider_web", 0.1f, {{"web_", run(3, 1), ".png", 3}}},
        {"enemy_2_1_bite", 0.025f, {{"da_enemy_2_1_bite_", join({run(0, 11), run(10, 0)})}}},
        {"enemy_2_1_explode", 1.0f / 30, {{"da_enemy_2_1_explode_", run(1, 5)}}},
        {"death_shocked",
         1.0f / 30,
         {{"korvath_shock_", times({1, 2}, 5)}, {"bloodsplosion_", join({{0, 0, 0}, run(1, 4)})}}},
    };
}

std::string numbered(const Part& part, int number) {
    std::string digits = std::to_string(number);
    // The test also protects the subtraction, which is unsigned: with more digits than the width
    // it would wrap round to a huge padding length.
    if (static_cast<int>(digits.size()) < part.width) digits.insert(0, part.width - digits.size(), '0');
    return part.prefix + digits + part.suffix;
}

// Turns a row into one catalogue entry. Variant 0 means the bare name; otherwise the number is
// added to the name and replaces kVariant in the parts. The laser_ row with variant 2 becomes
// laser_2, with the frames it_laser_base_2_L.png and it_laser_base_2_R.png.
void expand(const Row& row, int variant, std::vector<Utilities::AnimationEntry>& out) {
    Utilities::AnimationEntry entry{
        variant ? Utilities::append(row.name, variant, "") : row.name, row.delay, {}};
    for (const Part& part : row.parts) {
        // A literal part adds its copies here and then skips the loop below, having no numbers; a
        // numbered part does the reverse, so parts keep their order in the entry.
        if (part.numbers.empty()) entry.frames.insert(entry.frames.end(), part.repeat, part.prefix);
        for (int number : part.numbers)
            entry.frames.push_back(numbered(part, number == kVariant ? variant : number));
    }
    out.push_back(std::move(entry));
}

}  // namespace

const std::vector<Utilities::AnimationEntry>& Utilities::animationCatalogue() {
    // Built on the first call and kept for the rest of the process, so the returned reference
    // stays valid and later calls cost nothing.
    static const std::vector<AnimationEntry> catalogue = [] {
        std::vector<AnimationEntry> specs;
        for (const Row& row : catalogueRows()) {
            // A row without variants is expanded once here, and the loop below, starting at 1,
            // does not run for it.
            if (row.variants == 0) expand(row, 0, specs);
            for (int v = 1; v <= row.variants; ++v) expand(row, v, specs);
        }
        return specs;
    }();
    return catalogue;
}

void Utilities::initUtilities() {
    designSize = vorn::Size(960, 640);
    auto& frames = vorn::SpriteFrameCache::get();
    // The sheets have to be in the frame cache before the loop below, which looks up every frame
    // of the catalogue by name.
    for (const char* sheet : sharedSheets) frames.addSpriteFramesWithFile(sheet);
    for (const AnimationEntry& entry : animationCatalogue()) {
        auto animation = vorn::Animation::create();
        // Repeated names are added again as frames of their own; that is how the catalogue
        // expresses longer holds.
        for (const std::string& name : entry.frames)
            animation->addFrame(frames.spriteFrameByName(name), entry.delay);
        vorn::AnimationCache::get().addAnimation(animation, entry.name);
    }
}

void Utilities::runAnimationOnNode(vorn::Node* node, const std::string& name, bool loop) {
    if (!node) return;
    // This must come before the new animation starts, or it would be stopped along with the rest.
    node->stopAllActions();
    runAnimationOnNodeNoStop(node, name, loop);
}

// An animation already playing is not replaced, so two can run on the node and both carry the same
// tag. A caller who wants a single one has to stop the old one by that tag first.
void Utilities::runAnimationOnNodeNoStop(vorn::Node* node, const std::string& name, bool loop) {
    if (!node) return;
    vorn::RefPtr<vorn::FiniteTimeAction> animate =
        vorn::Animate::create(vorn::AnimationCache::get().animationByName(name));
    vorn::RefPtr<vorn::Action> action = animate;
    if (loop) action = vorn::RepeatForever::create(animate);
    // The tag goes on the outer action, the one the node actually runs. For a loop that is the
    // repeat, and the animation inside it stays untagged.
    action->setTag(kAnimationActionTag);
    node->runAction(action.get());
}

void Utilities::setFrameOnNode(vorn::Sprite* sprite, const std::string& frameName) {
    if (!sprite) return;
    // An animation left running would put its own next frame over the one set here.
    sprite->stopAllActions();
    sprite->setSpriteFrame(frameName);
}
