#pragma once
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"

// Every test starts from an empty world at time 0 with time scale 1.
class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override { dr::World::Get().Reset(); }
    void TearDown() override { dr::World::Get().Reset(); }
    static void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i)
            dr::World::Get().Frame(dt);
    }
};
