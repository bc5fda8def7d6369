// Authored clips: the file format and its errors, sampling between keys, playback that follows the animator
// (clip lengths and events as authored, blends between states), playback on its own, and the chest and head
// turned by the IK pass and by the look-at goal.

#include <filesystem>

#include "AnimFixture.h"

#include "engine/anim/Animator.h"
#include "engine/anim/KeyframeClip.h"
#include "engine/anim/KeyframePose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace animtest {
namespace {

using namespace engine;

// This is the content folder handed to the library, and the clips lie in an anim folder below it.
// That is why a direct load adds "anim" a second time.
const std::filesystem::path kFixtures = std::filesystem::path(RIDGESHOT_FIXTURES_DIR) / "anim";

float angleTo(const Quat& a, const Quat& b) { return math::angleBetween(a, b); }

TEST(KeyframeClipFile, TheSampleClipReadsAsAuthored) {
    KeyframeClip clip;
    std::string error;
    ASSERT_TRUE(loadKeyframeClip(kFixtures / "anim" / "wave.json", clip, error)) << error;
    EXPECT_EQ(clip.name, "wave");
    EXPECT_FLOAT_EQ(clip.length, 1.0f);
    EXPECT_TRUE(clip.loop);
    // These two size checks stop the test before the indexing below could run past the end.
    ASSERT_EQ(clip.tracks.size(), 2u);
    ASSERT_EQ(clip.events.size(), 2u);
    EXPECT_EQ(std::get<std::string>(clip.events[0].argument.data), "start");  // put in time order
    EXPECT_FLOAT_EQ(clip.events[1].time, 0.5f);
    const KeyframeTrack& head = clip.tracks[1];
    EXPECT_EQ(head.part, "Torso/Head");
    // Rotation and position keys are kept in separate lists, so one track can hold three of one
    // and two of the other.
    EXPECT_EQ(head.rotations.size(), 3u);
    EXPECT_EQ(head.positions.size(), 2u);  // position keys only where given
}

TEST(KeyframeClipFile, BadClipsSayWhereAndWhat) {
    struct Case {
        const char* label;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"bad JSON", "{\"length\": 1,\n \"parts\": {]\n}", "bad.json:2:"},
        {"no length", R"({"parts": {"A": [{"time": 0, "rotation": [0,0,0]}]}})", "bad.json: length:"},
        {"zero length", R"({"length": 0, "parts": {}})", "bad.json: length:"},
        {"unknown top key", R"({"length": 1, "lenght": 2, "parts": {}})", "bad.json: lenght: unknown key"},
        {"no parts", R"({"length": 1})", "bad.json: parts: missing"},
        {"a key past the end", R"({"length": 1, "parts": {"A": [{"time": 1.5, "rotation": [0,0,0]}]}})",
         "bad.json: parts.A[0].time: time 1.5"},
        {"keys out of order",
         R"({"length": 1, "parts": {"A": [{"time": 0.5, "rotation": [0,0,0]}, {"time": 0.2, "rotation": [1,0,0]}]}})",
         "bad.json: parts.A[1].time: keys must come in time order"},
        {"a short vector", R"({"length": 1, "parts": {"A": [{"time": 0, "rotation": [0,0]}]}})",
         "bad.json: parts.A[0].rotation: expected [x, y, z]"},
        {"a key that sets nothing", R"({"length": 1, "parts": {"A": [{"time": 0}]}})",
         "bad.json: parts.A[0]: a key needs"},
        {"an event without a function", R"({"length": 1, "parts": {"A": [{"time": 0, "position": [0,0,0]}]},
          "events": [{"time": 0.5}]})",
         "bad.json: events[0]:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        KeyframeClip clip;
        // A marker that must survive: a parse that fails leaves the caller's clip as it was.
        clip.name = "untouched";
        std::string error;
        EXPECT_FALSE(parseKeyframeClip(c.text, "bad.json", "bad", clip, error));
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the expected text. The rest of the wording is free to change.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        EXPECT_EQ(clip.name, "untouched");
    }
}

TEST(KeyframeClipFile, KeysInterpolateAndHoldBeyondTheEnds) {
    KeyframeClip clip;
    std::string error;
    ASSERT_TRUE(loadKeyframeClip(kFixtures / "anim" / "wave.json", clip, error)) << error;
    const KeyframeTrack& arm = clip.tracks[0];
    struct Case {
        float time;
        float degrees;  // about Z
    };
    // 0.25 lies halfway to the peak of 90 degrees at 0.5, which gives 45, and 0.75 is halfway down
    // again. At -1 the first key is held: sampling a track does not wrap, even in a looping clip.
    // Wrapping is the job of localTime, as the last check shows with 2.25 - 2 = 0.25.
    for (const Case c : {Case{0.0f, 0.0f}, Case{0.25f, 45.0f}, Case{0.5f, 90.0f}, Case{0.75f, 45.0f}, Case{-1.0f, 0.0f}}) {
        SCOPED_TRACE(c.time);
        EXPECT_LT(angleTo(arm.rotationAt(c.time), math::fromEuler(0, 0, c.degrees)), 0.01f);
    }
    const KeyframeTrack& head = clip.tracks[1];
    EXPECT_NEAR(head.positionAt(0.5f).y, 0.025f, 1e-5f);
    EXPECT_NEAR(head.positionAt(0.9f).y, 0.0f, 1e-6f);  // held after the last position key
    EXPECT_FLOAT_EQ(clip.localTime(2.25), 0.25f);        // a looping clip wraps
}

/// A figure: root with an animator and a keyframe pose, a torso with a head, a right arm, hips and a knee.
class KeyframeFigure : public AnimWorld {
protected:
    KeyframeFigure() {
        // Comes before any component is added, so the clips can be found once the figure starts.
        animation.keyframes().setContentDir(kFixtures);
        root = &world.createObject("Soldier");
        // Held inactive while it is put together. start() switches it on, by which time the
        // animator, the recorder and the pose are all in place.
        root->setActive(false);
        GameObject& torso = world.createObject("Torso", root);
        torso.transform().setLocalPosition({0, 1.2f, 0});
        head = &world.createObject("Head", &torso);
        head->transform().setLocalPosition({0, 0.4f, 0});
        arm = &world.createObject("RightArm", &torso);
        arm->transform().setLocalPosition({0.3f, 0.2f, 0});
        arm->transform().setLocalEulerAngles({10, 0, 0});  // its rest pose is not the identity
        hips = &world.createObject("Hips", root);
        hips->transform().setLocalPosition({0, 1.0f, 0});
        world.createObject("LeftKnee", hips);
        recorder = root->addComponent<EventRecorder>();
    }

    // Must be called before start(). Wave is listed first and is the state the animator begins in;
    // Crouch can be entered from any state through the "crouch" parameter, over half a second.
    Animator& withAnimator() {
        Animator& a = *root->addComponent<Animator>();
        a.setStates({"Wave", "Crouch"}, {"wave", "crouch"});
        a.addAnyStateTransition("Crouch").when("crouch").blend(0.5f);
        return a;
    }

    // Adds the pose last and then activates the whole figure. Parts moved after this call may no
    // longer count as the rest pose, so set them up in the constructor.
    KeyframePose& start() {
        KeyframePose& pose = *root->addComponent<KeyframePose>();
        root->setActive(true);
        return pose;
    }

    // Has to agree with the angles given to the arm in the constructor. Keyed rotations are
    // applied on top of it, so expected values are written as armRest() times the key.
    Quat armRest() const { return math::fromEuler(10, 0, 0); }

    GameObject* root = nullptr;
    GameObject* head = nullptr;
    GameObject* arm = nullptr;
    GameObject* hips = nullptr;
    EventRecorder* recorder = nullptr;
};

TEST_F(KeyframeFigure, TheAnimatorsStatePlaysItsAuthoredClipWithItsLengthAndEvents) {
    Animator& animator = withAnimator();
    KeyframePose& pose = start();
    // Read before a single frame has run: activation alone must pass the length on to the
    // animator.
    EXPECT_FLOAT_EQ(animator.currentClipLength(), 1.0f);  // taught from the file
    frames(2);  // 0.25 s
    EXPECT_EQ(pose.currentClip(), "wave");
    EXPECT_LT(angleTo(arm->transform().localRotation(), armRest() * math::fromEuler(0, 0, 45)), 0.5f);
    EXPECT_NEAR(head->transform().localPosition().y, 0.45f, 1e-4f);  // rest 0.4 plus the key's 0.05
    frames(10);  // 1.5 s: past the loop seam
    // Twelve frames make 1.5 s, with events falling at 0, 0.5, 1.0 and 1.5. The one on the very
    // last instant counts, and the seam at 1.0 must neither drop nor repeat "start".
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"start", "up", "start", "up"}));
}

TEST_F(KeyframeFigure, AChangeOfStateBlendsOverTheTransitionAndPartsOutsideTheClipGoHome) {
    Animator& animator = withAnimator();
    start();
    frames(4);  // 0.5 s: the arm is up
    ASSERT_LT(angleTo(arm->transform().localRotation(), armRest() * math::fromEuler(0, 0, 90)), 0.5f);
    animator.setBool("crouch", true);
    frames(2);  // a quarter second into a half-second blend
    const float fromUp = angleTo(arm->transform().localRotation(), armRest() * math::fromEuler(0, 0, 90));
    const float fromRest = angleTo(arm->transform().localRotation(), armRest());
    // The limits are loose on purpose. They ask that the arm has clearly left one end and not
    // reached the other, without fixing the exact path between them.
    EXPECT_GT(fromUp, 20.0f);
    EXPECT_GT(fromRest, 20.0f);  // on its way, not there
    // Brings the time since the change to 0.75 s, beyond the half-second blend. The hips then
    // stand at 0.6, which is 0.4 below their rest height of 1.0.
    frames(4);
    EXPECT_LT(angleTo(arm->transform().localRotation(), armRest()), 0.01f) << "crouch does not key the arm";
    EXPECT_NEAR(hips->transform().localPosition().y, 0.6f, 1e-4f);
    EXPECT_NE(std::find(recorder->calls.begin(), recorder->calls.end(), "sat"), recorder->calls.end());
}

TEST_F(KeyframeFigure, AStateWithoutAnAuthoredClipBlendsToTheRestPoseAndStaysThere) {
    Animator& animator = withAnimator();
    animator.addState("Ghost", "no-such-clip");
    animator.addAnyStateTransition("Ghost").when("vanish");
    KeyframePose& pose = start();
    frames(4);  // the arm is up in the wave
    animator.setBool("vanish", true);
    frames(4);
    // The name is kept although no such clip can be loaded. Comparing against it tells the pose
    // that the state has not changed again, so the blend can finish.
    EXPECT_EQ(pose.currentClip(), "no-such-clip");
    EXPECT_FALSE(pose.blending()) << "the blend ran its course instead of starting again each frame";
    EXPECT_LT(angleTo(arm->transform().localRotation(), armRest()), 0.01f);
}

TEST_F(KeyframeFigure, WithoutAnAnimatorItPlaysClipsOnItsOwnAndCallsTheirEvents) {
    KeyframePose& pose = start();
    EXPECT_EQ(pose.currentClip(), "");
    EXPECT_FALSE(pose.play("no-such-clip"));
    // A blend time of zero puts the clip in full effect at once. The refused play just before must
    // not get in its way.
    ASSERT_TRUE(pose.play("crouch", 0.0f));
    frames(4);  // past the end of a clip that does not loop
    EXPECT_NEAR(hips->transform().localPosition().y, 0.6f, 1e-4f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"sat"}));
    frames(4);
    EXPECT_EQ(recorder->calls.size(), 1u) << "a clip that does not loop calls its events once";
}

TEST_F(KeyframeFigure, TheLookAtGoalTurnsChestAndHeadTowardAPoint) {
    KeyframePose& pose = start();
    const Vec3 toward = math::fromEuler(0, 60, 0) * math::kForward;  // ahead and to the figure's right
    const Vec3 target = head->transform().position() + toward * 10.0f;
    pose.setLookAt(target, 1.0f);
    frames(1);
    // A dot product of 0.9998 allows a little over one degree of error.
    EXPECT_GT(glm::dot(head->transform().forward(), toward), 0.9998f) << "the head looks at the point";
    const Vec3 chest = head->transform().parent()->forward();
    // The chest takes 0.4 of the 60 degrees, which is 24, and the head adds the other 36 on top of
    // its parent.
    EXPECT_NEAR(std::atan2(chest.x, chest.z) * math::kRadToDeg, 60.0f * 0.4f, 0.5f) << "the chest's share";
    pose.maxLookAngle = 30.0f;  // a point behind the figure is out of reach: the turn stops at the limit
    pose.setLookAt(head->transform().position() + Vec3(0, 0, -10), 1.0f);
    frames(1);
    // Uses the world rotation because the limit covers chest and head together; the head's local
    // rotation would show its own part alone.
    EXPECT_NEAR(math::angleBetween(head->transform().rotation(), math::identity()), 30.0f, 1.5f);
    pose.setLookAt(target, 0.0f);
    frames(1);
    EXPECT_LT(angleTo(head->transform().localRotation(), math::identity()), 0.01f) << "no goal, no turn";
}

/// Turns the chest in the IK pass, as a soldier does toward the player.
class ChestTurner : public Component {
public:
    // Uses the Animator without a null check, so the figure needs withAnimator() before this
    // component runs.
    void onAnimatorIK(int) override {
        gameObject().getComponent<Animator>()->setBoneLocalRotation(HumanBone::Chest, math::fromEuler(0, 30, 0));
    }
};

TEST_F(KeyframeFigure, BoneRotationsFromTheIKPassTurnTheChestPart) {
    withAnimator();
    root->addComponent<ChestTurner>();
    start();
    frames(1);
    // The head's parent is Torso, so the Chest bone must find a part of another name. The wave
    // clip has tracks for the arm and head only, which leaves the IK pass as the sole source of
    // this turn.
    const Transform& torso = *head->transform().parent();
    EXPECT_LT(angleTo(torso.localRotation(), math::fromEuler(0, 30, 0)), 0.01f);
}

TEST(KeyframeLibraryFiles, AMissingOrBadClipIsReportedOnceAndReadsAsAbsent) {
    KeyframeLibrary library;
    library.setContentDir(kFixtures);
    ASSERT_NE(library.find("wave"), nullptr);
    EXPECT_EQ(library.find("wave"), library.find("wave"));  // read once
    EXPECT_EQ(library.find("absent"), nullptr);
    // From the anim folder this path leads back to wave.json, a file that exists. Null therefore
    // means that the name itself was refused.
    EXPECT_EQ(library.find("../anim/wave"), nullptr) << "names stay inside the folder";
}

}  // namespace
}  // namespace animtest
