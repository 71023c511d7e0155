#include "player/PlayerController.h"

#include <cmath>

#include "control/AudioController.h"
#include "control/GameController.h"
#include "control/GameDataController.h"
#include "control/Layers.h"
#include "control/Tags.h"
#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "player/BulletController.h"
#include "player/ObjectPooler.h"

namespace wildhop {

namespace {

constexpr float kGroundJump = 13;
constexpr float kWallJump = 14;
constexpr float kWalkSpeed = 5;
constexpr float kAutoRunSpeed = 6;
constexpr float kBootSpeed = 7;
constexpr float kDeathGravity = 3;
constexpr Vec3 kAbove{0, 0.5f, 0};  // the blood effect and the muzzle sit half a unit up

constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

AudioController* sound() {
    return AudioController::Instance();
}

}  // namespace

void PlayerController::describe(Fields& f) {
    f("autoRun", autoRun);
    f("whatIsGround", whatIsGround);
    f("groundCheck", groundCheck);
    f("groundCheck2", groundCheck2);
    f("groundCheckRadius", groundCheckRadius);
    f("movingPlatform", movingPlatform);
    f("bloodParticle", bloodParticle);
    f("magnetAnim", magnetAnim);
}

void PlayerController::onStart() {
    statePlayer = State::boot;
    isDoubleJump = true;
    playerRigid = object().get<PhysicsBody>();
    playerAnimator = object().get<Animator>();
    playerCollider = object().get<CircleCollider>();
    if (PhysicsBody* body = playerRigid.get()) {
        startGravityScale = body->gravityScale();
    }
    if (SceneObject* pooler = engine().findByName("BulletPooler")) {
        bulletPool = pooler->get<ObjectPooler>();
    }
    gameData = engine().findFirst<GameDataController>();
    gameControl = engine().findFirst<GameController>();
    isMovingPlatform = true;
    isDead = false;
    isBleed = false;
    isBoot = false;
    if (autoRun) {
        isMoveRight = true;
        speed = kAutoRunSpeed;
    }
}

void PlayerController::onFrame() {
    const Input& input = engine().input();

    isGround1 = groundAt(groundCheck);
    isGround = isGround1 || groundAt(groundCheck2);
    isCling = groundAt(groundCheck2);

    if (input.held(Key::Left) && !isDead) {
        isActive = true;
        isMoveLeft = true;
        faceLeft();
    } else if (input.held(Key::Right) && !isDead) {
        isActive = true;
        isMoveRight = true;
        faceRight();
    }

    if (input.pressed(Key::Up) && !isDead) {
        playJumpSound();  // the key always sounds, even with no jump left
        isActive = true;
        if (isGround) {
            isJump = true;
        } else if (isDoubleJump) {
            setVelocity({velocity().x, jumpForce - 1});
            isDoubleJump = false;
        }
    }

    if (input.pressed(Key::Space) && !isDead) {
        isActive = true;
        Fire();
    }

    if (input.released(Key::Left)) {
        isActive = false;
        isMoveLeft = false;
        startRoutine(StopRun());
    }
    if (input.released(Key::Right)) {
        isActive = false;
        isMoveRight = false;
        startRoutine(StopRun());
    }

    if (isJump) {
        if (!isDead) {
            setVelocity({velocity().x, jumpForce});
        }
        // A request lasts one update at most, so a press made while dead does not fire
        // after the respawn.
        isJump = false;
    }

    if (isMoveLeft && !isDead && statePlayer != State::bleed) {
        setVelocity({-speed, velocity().y});
    }
    if (isMoveRight && !isDead && statePlayer != State::bleed) {
        setVelocity({speed, velocity().y});
    }

    if (isGround) {
        isDoubleJump = true;
    }

    if (!isGround1) {
        startRoutine(ChangeMovingPlatform());
    } else if (isMovingPlatform) {
        isMovingPlatform = false;
        if (ParticleEffect* dust = movingPlatform.get()) {
            dust->transform().setPosition(transform().position());
            dust->play();
        }
    }

    if (isGround1) {
        isCling = false;
        jumpForce = kGroundJump;
    } else {
        jumpForce = isCling ? kWallJump : kGroundJump;
    }

    if (Animator* animator = playerAnimator.get()) {
        animator->setFloat("speed", std::fabs(velocity().x));
        animator->setBool("isJump", isGround);
        animator->setBool("isCling", isCling);
    }
}

void PlayerController::onOverlapBegin(Collider& other) {
    SceneObject& o = other.object();
    if (o.compareTag(kBridgeTag)) {
        transform().setParent(&o.transform(), true);  // ride along
    } else if (o.compareTag(kGameOverTag)) {
        GameController* level = GameController::Instance(engine());
        if (!level->isGameOver) {
            level->GameOver();
        }
    } else if (o.compareTag(kChickenBulletTag)) {
        Bleed(1);
        engine().destroy(o);
    }
}

void PlayerController::onOverlapEnd(Collider& other) {
    if (other.object().compareTag(kBridgeTag)) {
        transform().setParent(nullptr, true);
    }
}

void PlayerController::onContactBegin(const Contact& contact) {
    if (contact.otherObject().compareTag(kRamieTag) && !isUnDying) {
        Die();
    }
}

// ---- on-screen controls -------------------------------------------------------------

void PlayerController::MoveLeftDown() {
    isActive = true;
    isMoveLeft = true;
    isMoveRight = false;
    faceLeft();
}

void PlayerController::MoveLeftUp() {
    isActive = false;
    isMoveLeft = false;
    startRoutine(StopRun());
}

void PlayerController::MoveRightDown() {
    isActive = true;
    isMoveLeft = false;
    isMoveRight = true;
    faceRight();
}

void PlayerController::MoveRightUp() {
    isActive = false;
    isMoveRight = false;
    startRoutine(StopRun());
}

void PlayerController::Jump() {
    if (isJump || isDoubleJump) {
        playJumpSound();
    }
    isActive = true;
    if (isGround) {
        isJump = true;
    } else if (isDoubleJump) {
        setVelocity({velocity().x, jumpForce - 1});
        isDoubleJump = false;
    }
}

void PlayerController::Fire() {
    if (AudioController* audio = sound()) {
        audio->PlayerFire();
    }
    isActive = true;
    if (Animator* animator = playerAnimator.get()) {
        animator->setBool("isFire", true);
    }
    startRoutine(StopFireCo());

    GameDataController* data = gameData.get();
    ObjectPooler* pool = bulletPool.get();
    if (!data || data->_Bullet() <= 0 || !pool) {
        return;  // nothing to fire: the sound and the pose only
    }
    SceneObject* bullet = pool->getPoolObject();
    if (!bullet) {
        return;
    }
    data->SubBullet(1);
    bullet->transform().setPosition(transform().position() + kAbove);
    bullet->setActive(true);
    if (BulletController* flight = bullet->get<BulletController>()) {
        flight->checkDirection(transform().rotation().y);
    }
}

// ---- damage and power-ups -----------------------------------------------------------

void PlayerController::Bleed(int direction) {
    if (isDead) {
        return;
    }
    if (AudioController* audio = sound()) {
        audio->PlayerBleed();
    }
    if (ParticleEffect* blood = bloodParticle.get()) {
        blood->transform().setPosition(transform().position() + kAbove);
        blood->play();
    }
    isBleed = true;
    if (Animator* animator = playerAnimator.get()) {
        animator->setBool("isBleed", true);
    }
    startRoutine(ChangeColor());
    setVelocity({0, 0});
    if (PhysicsBody* body = playerRigid.get()) {
        body->addForce({static_cast<float>(direction) * 350.0f, 50.0f});
    }
    object().setTag(kBleedTag);
    statePlayer = State::bleed;
    if (GameController* level = gameControl.get()) {
        level->PlayerBleed();  // may run Die() at the last life
    }
    if (GameController::Instance(engine())->Blood() > 0) {
        object().setLayer(kPlayerHurtLayer);
    }
    startRoutine(ChangeState(State::normal));
}

void PlayerController::Die() {
    isDead = true;
    isBleed = true;
    if (Animator* animator = playerAnimator.get()) {
        animator->setBool("isBleed", true);
    }
    if (CircleCollider* collider = playerCollider.get()) {
        collider->setTrigger(true);  // falls through the ground
    }
    startRoutine(ChangeColor());
    setVelocity({0, 0});
    if (PhysicsBody* body = playerRigid.get()) {
        body->addForce({0, 300});
        body->setGravityScale(kDeathGravity);
    }
}

void PlayerController::KillBoss() {
    if (isDead) {
        return;
    }
    setVelocity({0, 0});
    if (PhysicsBody* body = playerRigid.get()) {
        body->addForce({0, 400});
    }
}

void PlayerController::PlayerRespawn() {
    statePlayer = State::normal;
    setVelocity({0, 0});
    isDead = false;
    isBleed = false;
    if (CircleCollider* collider = playerCollider.get()) {
        collider->setTrigger(false);
    }
    if (PhysicsBody* body = playerRigid.get()) {
        body->setKinematic(false);
        // A death leaves the heavy fall behind; the continued attempt runs as it began.
        body->setGravityScale(startGravityScale);
    }
    object().setTag(kPlayerTag);
    if (Animator* animator = playerAnimator.get()) {
        animator->setBool("isBleed", false);
    }
}

void PlayerController::HasItem(const std::string& item) {
    if (item == "ItemBoot(Clone)") {
        // The boot gives speed only; the jump stays the frame update's 13 or 14.
        isBoot = true;
        statePlayer = State::boot;
        startRoutine(ChangeState(State::normal));
        speed = kBootSpeed;
    }
    if (item == "ItemMagnet(Clone)" || item == "ItemMagnet") {
        if (SceneObject* aura = magnetAnim.get()) {
            aura->setActive(true);
        }
        isMagnet = true;
        invoke(&PlayerController::UnMagnet, 10.0f);
    }
    if (item == "ItemUnDying") {
        engine().log().write("Undying");
        isUnDying = true;
        startRoutine(Undying());
    }
}

void PlayerController::UnMagnet() {
    isMagnet = false;
    if (SceneObject* aura = magnetAnim.get()) {
        aura->setActive(false);
    }
}

// ---- helpers ------------------------------------------------------------------------

bool PlayerController::groundAt(const Ref<Transform>& point) const {
    const Transform* p = point.get();
    return p && engine().physics().overlapCircle(p->position().xy(), groundCheckRadius,
                                                 whatIsGround) != nullptr;
}

void PlayerController::faceLeft() {
    const Quat left = Quat::angleAxis(180.0f, Vec3::up());
    if (!transform().rotation().same(left)) {
        transform().setRotation(left);
    }
}

void PlayerController::faceRight() {
    if (!transform().rotation().same(Quat::identity())) {
        transform().setRotation(Quat::identity());
    }
}

Vec2 PlayerController::velocity() const {
    const PhysicsBody* body = playerRigid.get();
    return body ? body->velocity() : Vec2{};
}

void PlayerController::setVelocity(Vec2 v) {
    if (PhysicsBody* body = playerRigid.get()) {
        body->setVelocity(v);
    }
}

void PlayerController::playJumpSound() {
    if (AudioController* audio = sound()) {
        audio->PlayerJump();
    }
}

void PlayerController::tint(Color color) {
    if (auto* sprite = object().get<SpriteRenderer>()) {
        sprite->color = color;
    }
}

// ---- timed routines -----------------------------------------------------------------

Routine PlayerController::StopRun() {
    co_await wait(0.1f);
    setVelocity({0, velocity().y});
}

Routine PlayerController::ChangeMovingPlatform() {
    co_await wait(0.1f);
    isMovingPlatform = true;
}

Routine PlayerController::StopFireCo() {
    co_await wait(0.2f);
    if (Animator* animator = playerAnimator.get()) {
        animator->setBool("isFire", false);
    }
}

Routine PlayerController::ChangeColor() {
    for (int i = 0; i < 20; ++i) {
        co_await wait(0.02f);
        tint(Color::red());
        co_await wait(0.02f);
        tint(Color::white());
    }
}

Routine PlayerController::Undying() {
    for (int i = 0; i < 100; ++i) {
        co_await wait(0.02f);
        tint(kGreen);
        co_await wait(0.02f);
        tint(kBlue);
        co_await wait(0.02f);
        tint(kYellow);
        co_await wait(0.02f);
        tint(Color::white());
    }
    isUnDying = false;
}

Routine PlayerController::ChangeState(State newState) {
    if (statePlayer == State::bleed) {
        co_await wait(0.4f);
        isBleed = false;
        if (Animator* animator = playerAnimator.get()) {
            animator->setBool("isBleed", false);
        }
        statePlayer = newState;
        co_await wait(0.7f);
        object().setTag(kPlayerTag);
        object().setLayer(kPlayerNormalLayer);
    }
    if (statePlayer == State::boot) {
        co_await wait(10.0f);
        statePlayer = newState;
        speed = kWalkSpeed;
        isBoot = false;
    }
}

void PlayerController::describeOperations(Operations& ops) {
    ops("MoveLeftDown", &PlayerController::MoveLeftDown);
    ops("MoveLeftUp", &PlayerController::MoveLeftUp);
    ops("MoveRightDown", &PlayerController::MoveRightDown);
    ops("MoveRightUp", &PlayerController::MoveRightUp);
    ops("Jump", &PlayerController::Jump);
    ops("Fire", &PlayerController::Fire);
}

}  // namespace wildhop
