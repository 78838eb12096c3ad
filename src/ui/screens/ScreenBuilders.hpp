#pragma once
// Builders of the menu screens (start, result, shop, settings). Each creates its view as a
// child of the canvas, inactive until the view stack shows it, and returns the view's object.
namespace dr {
class GameObject;
}

dr::GameObject& BuildUIStart(dr::GameObject& canvas);
dr::GameObject& BuildUIResult(dr::GameObject& canvas);
dr::GameObject& BuildUIShop(dr::GameObject& canvas);
dr::GameObject& BuildUISettings(dr::GameObject& canvas);
// The keys and pad buttons page, opened from the settings.
dr::GameObject& BuildUIControls(dr::GameObject& canvas);
