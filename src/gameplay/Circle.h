// The wooden log of a stage. When it starts it draws a level variation (where apples and
// pre-stuck knives sit), dresses itself in the stage's wood look, places its apples and knives,
// and turns through its rotation segments for ever. Thrown knives that reach it stick and are
// counted; the last one breaks it apart.
#pragma once

#include <functional>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/tween/AnimationCurve.h"

class Knife;

struct RotationVariation {
  float time = 1.0f;             // seconds
  float z = 0.0f;                // degrees turned, counter-clockwise positive
  engine::AnimationCurve curve;  // elapsed fraction -> fraction of the turn done
};

struct LevelVariation {
  float applePosibility = 0.5f;
  std::vector<float> AppleAngles;  // rim angles, degrees (0 = right, 90 = bottom, clockwise)
  std::vector<float> KnifeAngles;
};

class Circle : public engine::Component {
 public:
  // Set up with the log template.
  int totalKnife = 5;
  std::vector<RotationVariation> RandomRotation;
  std::vector<LevelVariation> RandomLevels;
  engine::Template hitParticle;
  engine::Template splashParticle;
  bool isBoss = false;
  engine::Sprite woodSprite;
  engine::Sprite blueWoodSprite;
  engine::Template WoodSplatParticle;
  engine::Template BlueWoodSplatParticle;
  engine::AudioClipPtr woodHitSfx;
  engine::AudioClipPtr LasthitSfx;

  // Set by the run controller when it makes the log, before the log starts: the apples and the
  // knives stuck from the start that it places, where a hit's splash plays (world units), and
  // what runs once the log has broken apart and its pieces have flown (a second later).
  engine::Template appleTemplate;
  engine::Template stuckKnifeTemplate;
  engine::Vector2 splashAt;
  std::function<void()> onBroken;

  // Thrown knives stuck in this log, in the order they stuck.
  std::vector<engine::Ref<Knife>> hitedKnife;

  void Start() override;

  void ApplyRotation();
  void SpawnApple();
  void SpawnKnife();
  // Puts a child object on the rim at `angle` degrees, `spaceBetweenCircleAndObject` beyond it,
  // turned by `objAngelOffset` - angle.
  void setPosInCircle(Circle* circle, engine::GameObject* obj, float angle,
                      float spaceBetweenCircleAndObject, float objAngelOffset);
  void OnKnifeHit(Knife* k);
  void playParticle(engine::Vector2 pos, const engine::Template& _particle);
  engine::Task RelaseAllKnife();
  void destroyMeAndAllKnives();

  int CurrentRotationIndex() const { return currentRoationIndex; }
  int CurrentLevelIndex() const { return currentLevelndex; }
  // The rim radius in the log's own units (its circle collider).
  float RimRadius() const;
  // The log's local angle `secondsAhead` from now, following its rotation segments (for the bot).
  float PredictRotation(float secondsAhead) const;
  // Whether the next `secondsAhead` reach past the end of the running segment, where the next
  // segment's start can slip by a frame and predictions get rough.
  bool SegmentEndsWithin(float secondsAhead) const;

 private:
  int currentRoationIndex = 0;
  int currentLevelndex = 0;
  // The running segment, for PredictRotation.
  double _segmentStart = 0.0;
  float _segmentFrom = 0.0f;
  float _segmentTurn = 0.0f;
  bool _turning = false;

  float ModelAngle(double time) const;
  void StartSegment(bool fromTweenCallback);
};
