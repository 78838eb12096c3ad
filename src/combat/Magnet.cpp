/*
 * Switches its own object off when its time runs out; calling init again restarts the count. Coins
 * touched meanwhile keep their pull enabled afterwards, so they still arrive.
 */
#include "combat/Magnet.hpp"

#include "combat/MoveToPlayer.hpp"
#include "platform/physics/Collider2D.hpp"

void Magnet::init(float time) {
    timer = time;
    timeCounter = 0.f;
}

void Magnet::Update() {
    timeCounter += dr::Time::deltaTime();
    if (timeCounter >= timer) gameObject().SetActive(false);
}

void Magnet::OnTriggerEnter2D(dr::Collider2D& other) {
    dr::GameObject& coin = other.gameObject();
    if (!coin.CompareTag("Coin")) return;
    auto* pull = coin.GetComponent<MoveToPlayer>();
    if (!pull) pull = coin.AddComponent<MoveToPlayer>();
    pull->enabled(true);
}
