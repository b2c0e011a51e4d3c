/*
 * Adds to the object's z rotation each frame, from a fixed direction and a random part that Start
 * draws once.
 */
#include "game/board/RotateSelf.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Project::Game {

void RotateSelf::Start() {
    if (oneDirection.x == 0.f && oneDirection.y == 0.f && oneDirection.z == 0.f)
        oneDirection = {0.f, 0.f, -1.f};
    // The absolute value keeps the range in order when z is negative. With the defaults the extra
    // lies between -50 and 50 degrees per second, so the total runs from -100 to 0.
    const float z = std::fabs(randomDirection.z);
    randomAxis = {randomDirection.x, randomDirection.y, engine::Random::Range(-z, z)};
}

void RotateSelf::Update() {
    // The 2-D transform turns about z only.
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();
    if (oneDirection.z != 0.f) t.SetLocalRotation(t.localRotation() + oneDirection.z * speed * dt);
    if (randomDirection.z != 0.f) t.SetLocalRotation(t.localRotation() + randomAxis.z * speed * dt);
}

// Only z feeds the spin, so normalising changes its speed: at speed 50, (0, 3, 4) becomes (0, 0.6,
// 0.8) and drops from 200 to 40 degrees per second.
void RotateSelf::NormaliseDirection() {
    const float length = std::sqrt(oneDirection.x * oneDirection.x + oneDirection.y * oneDirection.y +
                                   oneDirection.z * oneDirection.z);
    if (length <= 1e-5f)
        oneDirection = {0.f, 0.f, 0.f};
    else
        oneDirection = {oneDirection.x / length, oneDirection.y / length, oneDirection.z / length};
}

}  // namespace Project::Game
