#pragma once
// Base of every full screen and overlay. A view lives on its own scene object for the whole life
// of the scene; showing it activates that object and hiding it deactivates it. The view stack
// (UIManager) calls the virtual operations below.
#include <any>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/core/Engine.hpp"
#include "platform/ui/Selectable.hpp"

// What an opener hands to a view and what the view hands back: text keys to values of any type.
using ViewMessage = std::unordered_map<std::string, std::any>;
using ViewReturnCallback = std::function<void(const ViewMessage&)>;

enum class ViewRenderOption { Opaque = 0, Transparent = 1 };

class UIView : public dr::Behaviour {
  public:
    ViewRenderOption renderOption() const { return m_viewRenderOption; }
    void renderOption(ViewRenderOption value) { m_viewRenderOption = value; }
    bool isPopup() const { return m_isPopup; }
    bool isRemovePending() const { return m_isRemovePending; }
    // Scene data, set by the builders.
    void isPopup(bool value) { m_isPopup = value; }
    void isRemovePending(bool value) { m_isRemovePending = value; }

    ViewMessage& inMessage() { return m_InMessage; }
    void inMessage(ViewMessage value) { m_InMessage = std::move(value); }
    ViewMessage& outMessage() { return m_OutMessage; }
    void outMessage(ViewMessage value) { m_OutMessage = std::move(value); }

    // Given by the opener at push; called once when the view is removed.
    ViewReturnCallback returnCallback;
    // The control the view opens on for keyboard and pad (its primary button); scene data.
    // Views without one leave the focus alone (the run's controls are played by keys).
    dr::Ref<dr::Selectable> defaultFocus;

    virtual void InitView() {}
    virtual void ShowView(bool isNew);
    virtual void HideView(bool isUpTransparent);
    virtual void RemoveView();
    virtual void RemoveViewPending() {}
    // Whether the view may be closed by the back key.
    virtual bool OnBack() { return true; }

  protected:
    // Focuses the first control under `root`, in build order, that can be pressed now; false
    // when there is none.
    static bool FocusFirstUsable(dr::GameObject& root);

  private:
    ViewRenderOption m_viewRenderOption = ViewRenderOption::Opaque;
    bool m_isPopup = false;
    bool m_isRemovePending = false;
    ViewMessage m_InMessage;
    ViewMessage m_OutMessage;
};
