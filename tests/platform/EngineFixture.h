#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    // The lines since the last Take, then forgets them.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
};

// A fresh engine per test with an in-memory store, and a probe component that writes
// each lifecycle step it receives into a shared journal.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::Reset();
        engine = std::make_unique<eng::Engine>();
    }
    void TearDown() override { engine.reset(); }

    Journal j;  // outlives the engine: destroy steps still write to it
    std::unique_ptr<eng::Engine> engine;
};

class Probe : public eng::Component {
    ENG_COMPONENT(Probe)
public:
    Probe() = default;
    Probe(Journal* journal, std::string label) : journal(journal), label(std::move(label)) {}

    Journal* journal = nullptr;
    std::string label;
    bool logUpdates = false;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (logUpdates) Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
    void OnApplicationPause(bool paused) override {
        Note(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
    }

private:
    void Note(const char* step) {
        if (journal) journal->Add(label + ":" + step);
    }
};
