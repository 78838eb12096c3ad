#pragma once
// Builders of the two overlays that are never pushed on the view stack: the title intro and
// the loading overlay. Both start inactive.
namespace dr {
class GameObject;
}
class UITitle;
class UILoading;

UITitle& BuildUITitle(dr::GameObject& canvas);
UILoading& BuildUILoading(dr::GameObject& canvas);
