/*
 * Turns content definitions into templates for knives, apples, logs and particle effects. Each
 * maker loads its pictures and works out sizes up front, then captures them by value in a builder
 * that adds components to the root of a new copy, so a template doesn't depend on the definition
 * it was made from. Apples and logs get their effects through MakeEffectTemplate, which may return
 * an empty template. Pixel measures become world units on the way into the colliders.
 */
#include "scenes/Templates.h"

#include <cmath>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/Apple.h"
#include "gameplay/Circle.h"
#include "gameplay/Knife.h"
#include "scenes/SceneTunables.h"

using namespace engine;

namespace {

// The knife's picture hangs from a point above its middle, so a knife placed with its centre
// just beyond the rim shows the same buried share of blade as one that flew in.
constexpr Vector2 kKnifePivot{0.5f, 0.7f};

// Picture pixels to world units: at 100 pixels a unit, 26 px becomes 0.26.
Vector2 Px(Vector2 px) {
  return px / tunables::kPixelsPerUnit;
}

}  // namespace

Template MakeEffectTemplate(const std::string& name, const GameContent& content) {
  auto it = content.effects.find(name);
  if (it == content.effects.end()) {
    // Every log's template asks for the same few: one line per effect for the process.
    static std::set<std::string> told;
    // insert reports true just the first time a name goes in, which keeps repeats quiet.
    if (told.insert(name).second)
      Log::Warning("Effect \"" + name + "\" is not in the content data; nothing is shown for it");
    // An empty template tests false, so a caller that instantiates the effect itself has to check
    // it first, as the apple's builder does.
    return {};
  }
  ParticleSettings settings = it->second;
  return Template{name,
                  [settings](GameObject& root) { root.AddComponent<ParticleSystem>(settings); }};
}

Template MakeKnifeTemplate(const KnifeDef& def) {
  // Pictures are read once per template, not once per copy.
  Sprite sprite = Sprite::Load(def.sprite, tunables::kPixelsPerUnit);
  // Set before the builder captures the sprite, since the builder works on its own copy.
  sprite.pivot = kKnifePivot;
  return Template{def.name, [def, sprite](GameObject& root) {
                    root.SetTag("Knife");
                    auto* sr = root.AddComponent<SpriteRenderer>(sprite);
                    sr->sortingOrder = tunables::kOrderKnife;
                    // Collider offsets are given from the picture's centre; ours start at the
                    // pivot.
                    Vector2 pivotShift{0.0f, (kKnifePivot.y - 0.5f) * sprite.height};
                    // Order matters: the first collider is taken as the blade and trimmed, the
                    // second is used as given, and further ones are ignored.
                    for (size_t i = 0; i < def.colliders.size() && i < 2; ++i) {
                      ColliderDef c = def.colliders[i];
                      if (i == 0) {
                        // The blade's box stops short of the tip, which sinks into the wood.
                        c.sizePx.y -= tunables::kTipDepthPx;
                        // Taking 26 px off the height and moving the centre down 13 lowers the top
                        // edge by 26 and leaves the bottom edge where it was. The blade's box must
                        // be taller than 26 px for this to hold.
                        c.offsetPx.y -= tunables::kTipDepthPx * 0.5f;
                      }
                      auto* box = root.AddComponent<BoxCollider2D>();
                      box->size = Px(c.sizePx);
                      // With the pivot at 0.7, a picture 200 px high gives a shift of 40 px, so a
                      // box centred on the picture lands 0.4 units below the object's origin.
                      box->offset = Px(c.offsetPx - pivotShift);
                      // A fresh knife collides with nothing until its boxes are enabled.
                      box->SetEnabled(false);
                    }
                    auto* rb = root.AddComponent<Rigidbody2D>();
                    rb->SetBodyType(RigidbodyType2D::Kinematic);
                    rb->SetMass(tunables::kKnifeMass);
                    // Continuous collision keeps a fast knife from passing through a body between
                    // two physics steps.
                    rb->SetBullet(true);
                    auto* knife = root.AddComponent<Knife>();
                    knife->speed = def.speed;
                    const GameClips& clips = GameClips::Get();
                    knife->ThrowKnifeSfx = clips.throwKnife;
                    knife->knifeHitsfx = clips.knifeHit;
                  }};
}

Template MakeAppleTemplate(const GameContent& content) {
  AppleDef def = content.apple;
  Template splat = MakeEffectTemplate(def.splat, content);
  Sprite sprite = Sprite::Load(def.sprite, tunables::kPixelsPerUnit);
  return Template{"Apple", [def, splat, sprite](GameObject& root) {
                    root.SetTag("Apple");
                    auto* sr = root.AddComponent<SpriteRenderer>(sprite);
                    sr->sortingOrder = tunables::kOrderApple;
                    auto* col = root.AddComponent<CircleCollider2D>();
                    col->radius = def.radiusPx / tunables::kPixelsPerUnit;
                    // A trigger reports the overlap without pushing the knife off its path.
                    col->isTrigger = true;
                    auto* rb = root.AddComponent<Rigidbody2D>();
                    rb->SetBodyType(RigidbodyType2D::Kinematic);
                    rb->SetMass(tunables::kAppleMass);
                    auto* apple = root.AddComponent<Apple>();
                    apple->Sprite = sr;
                    apple->appleHitSfx = GameClips::Get().appleHit;
                    if (splat) {
                      GameObject* fx = Instantiate(splat, &root.transform());
                      if (auto* ps = fx->GetComponent<ParticleSystem>()) {
                        // Changed on this copy's settings, not the template's. The apple holds a
                        // pointer to the system, so it has to outlast its own burst.
                        ps->settings.destroyWhenDone = false;
                        apple->splatApple = ps;
                      }
                    }
                  }};
}

Template MakeLogTemplate(const LogDef& def, bool isBoss, const GameContent& content) {
  Template hit = MakeEffectTemplate("wood_hit", content);
  Template splash = MakeEffectTemplate("wood_splash", content);
  Template splat = MakeEffectTemplate(isBoss ? "boss_splat" : "wood_splat", content);
  Template blueSplat = MakeEffectTemplate("blue_wood_splat", content);
  Sprite look = Sprite::Load(def.sprite, tunables::kPixelsPerUnit);
  // A log drawn as the built-in shape (its pictures broken) is as wide as its rim.
  const int rim = static_cast<int>(std::lround(2.0f * def.rimRadiusPx));
  // For example, a rim radius of 225 px gives a 450 px square, 4.5 units across, matching the
  // collider's radius of 2.25.
  if (look.path == kBuiltInPicture) look.width = look.height = rim;
  Sprite wood = Sprite::Load("Sprites/log_wood", tunables::kPixelsPerUnit);
  Sprite blue = Sprite::Load("Sprites/log_blue", tunables::kPixelsPerUnit);
  // Goes through pointers so the new sizes reach the sprites themselves before the builder copies
  // them.
  for (Sprite* s : {&wood, &blue})
    if (s->path == kBuiltInPicture) s->width = s->height = rim;
  return Template{def.name, [=](GameObject& root) {
                    root.SetTag("Wood");
                    auto* sr = root.AddComponent<SpriteRenderer>(look);
                    sr->sortingOrder = tunables::kOrderLog;
                    auto* col = root.AddComponent<CircleCollider2D>();
                    col->radius = def.rimRadiusPx / tunables::kPixelsPerUnit;
                    auto* c = root.AddComponent<Circle>();
                    c->totalKnife = def.totalKnife;
                    c->RandomRotation = def.rotation;
                    c->RandomLevels = def.levels;
                    c->isBoss = isBoss;
                    // Unlike the apple's splat, these are handed over as templates, not
                    // instantiated here, and any of them may be empty.
                    c->hitParticle = hit;
                    c->splashParticle = splash;
                    c->WoodSplatParticle = splat;
                    c->BlueWoodSplatParticle = blueSplat;
                    c->woodSprite = wood;
                    c->blueWoodSprite = blue;
                    const GameClips& clips = GameClips::Get();
                    c->woodHitSfx = clips.woodHit;
                    c->LasthitSfx = clips.lastHit;
                  }};
}
