// Cost of one physics step with a shower of small pieces.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/Rigidbody2D.h"

namespace {

constexpr int kPieces = 40;
// Long enough for the pieces to land and pile up, short enough that most steps see
// them falling and colliding rather than asleep.
constexpr int kStepsPerDrop = 120;

struct Shower {
    eng::Engine engine;
    std::vector<eng::GameObject*> pieces;

    Shower() {
        eng::GameObject& floor = engine.CreateObject("Floor");
        floor.transform.localPosition = {0.0f, -4.0f, 0.0f};
        floor.AddComponent<eng::BoxCollider2D>().size = {6.0f, 0.5f};
        for (int i = 0; i < kPieces; ++i) {
            eng::GameObject& go = engine.CreateObject("Piece" + std::to_string(i));
            go.AddComponent<eng::Rigidbody2D>();
            go.AddComponent<eng::BoxCollider2D>().size = {0.15f, 0.1f};
            pieces.push_back(&go);
        }
        Drop();
    }

    // Puts every piece back up in the air, still (the next step teleports them).
    void Drop() {
        for (int i = 0; i < kPieces; ++i) {
            eng::GameObject& go = *pieces[static_cast<std::size_t>(i)];
            go.transform.localPosition = {-2.0f + 0.1f * static_cast<float>(i),
                                          2.0f + 0.05f * static_cast<float>(i % 7), 0.0f};
            go.transform.localEulerZ = 9.0f * static_cast<float>(i);
            go.GetComponent<eng::Rigidbody2D>()->SetVelocity({0.0f, 0.0f});
            go.GetComponent<eng::Rigidbody2D>()->SetAngularVelocity(0.0f);
        }
    }
};

// One step of 40 small pieces falling onto a floor (landing and piling up included;
// a drop every 120 steps, the re-drop counted in).
void BM_PhysicsStep40Pieces(benchmark::State& state) {
    Shower shower;
    eng::Physics2D& physics = shower.engine.physics();
    int step = 0;
    for (auto _ : state) {
        if (++step == kStepsPerDrop) {
            step = 0;
            shower.Drop();
        }
        physics.Step(static_cast<float>(eng::Engine::kFrameSeconds));
    }
}
BENCHMARK(BM_PhysicsStep40Pieces)->Unit(benchmark::kMicrosecond);

// The same world asleep on the floor: what resting pieces cost every frame.
void BM_PhysicsStep40PiecesAtRest(benchmark::State& state) {
    Shower shower;
    eng::Physics2D& physics = shower.engine.physics();
    for (int i = 0; i < 600; ++i) physics.Step(static_cast<float>(eng::Engine::kFrameSeconds));
    for (auto _ : state) physics.Step(static_cast<float>(eng::Engine::kFrameSeconds));
}
BENCHMARK(BM_PhysicsStep40PiecesAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
