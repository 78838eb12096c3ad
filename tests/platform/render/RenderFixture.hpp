/*
 * Test fixture that puts shared static state into a known condition before a test body runs:
 * world, screen, sorting layers and resource roots. Teardown empties the world again and restores
 * the earlier roots, while screen and sorting layers are reset only by the next setup.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/SortingLayers.hpp"
#include "platform/services/Resources.hpp"

// A fresh world, a 1280 x 720 screen and the test images as resources.
inline const char* const kData = DEEPRUN_SOURCE_DIR "/tests/platform/render/data";

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dr::World::Get().Reset();
        dr::Screen::ResetToDefault();
        dr::SortingLayers::Reset();
        // Must be read before SetRoots replaces the list, as TearDown restores from this copy.
        previousRoots_ = dr::Resources::Roots();
        dr::Resources::SetRoots({kData, DEEPRUN_SOURCE_DIR "/assets"});
    }
    void TearDown() override {
        dr::World::Get().Reset();
        dr::Resources::SetRoots(previousRoots_);
    }

    // The main camera at (x, y, -10), half-height 5.
    dr::Camera* MakeCamera(float x = 0.f, float y = 0.f) {
        auto* go = dr::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform().position({x, y, -10.f});
        return go->AddComponent<dr::Camera>();
    }

  private:
    std::vector<std::string> previousRoots_;
};
