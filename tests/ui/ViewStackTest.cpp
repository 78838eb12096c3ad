/*
 * Drives the view stack with three recording views and compares the exact order of calls. SetUp
 * registers the views inactive on one canvas; they write into the same log as the manager's
 * front-view callback, so a single list shows how hides, removals, shows and change notices
 * interleave. Take() empties that log, which lets a test discard its preparation and compare just
 * the step that follows.
 */
#include <string>
#include <vector>

#include "ViewTestSupport.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace {

class ViewStackTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        canvas_ = &MakeCanvas();
        manager_ = canvas_->AddComponent<UIManager>();
        a_ = Add<ViewA>("A");
        b_ = Add<ViewB>("B");
        c_ = Add<ViewC>("C");
        manager_->onFrontViewChanged = [this] { log_.push_back("changed"); };
        Frames();
    }
    template <class V>
    V* Add(const char* label) {
        dr::GameObject* go = dr::GameObject::Create(label, &canvas_->transform());
        dr::RectTransform::Of(*go).Stretch();
        // Switched off before the view component is added, so a view starts hidden and a push has
        // to activate it.
        go->SetActive(false);
        V* view = go->AddComponent<V>();
        view->log = &log_;
        view->label = label;
        manager_->RegisterView(*view);
        return view;
    }
    std::vector<std::string> Take() { return std::exchange(log_, {}); }

    dr::GameObject* canvas_ = nullptr;
    UIManager* manager_ = nullptr;
    ViewA* a_ = nullptr;
    ViewB* b_ = nullptr;
    ViewC* c_ = nullptr;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(ViewStackTest, PushKeepsViewsBelowAndBackClosesOnlyTheFront) {
    EXPECT_EQ(manager_->PushView<ViewA>(), a_);
    EXPECT_EQ(manager_->PushView<ViewB>(), b_);
    EXPECT_TRUE(a_->gameObject().activeSelf());
    EXPECT_TRUE(b_->gameObject().activeSelf());
    EXPECT_EQ(manager_->GetFrontView(), b_);
    EXPECT_EQ(manager_->GetCount(), 2);
    EXPECT_EQ(manager_->ActiveViewNames(), (std::vector<std::string>{"ViewA", "ViewB"}));
    // The digit is the bool given to ShowView: 1 for a fresh push, 0 when a view returns to the
    // front because the one above it left.
    EXPECT_EQ(Take(), (Log{"A.Show(1)", "changed", "B.Show(1)", "changed"}));

    manager_->Back();
    EXPECT_EQ(Take(), (Log{"B.Hide(0)", "B.Remove", "A.Show(0)", "changed"}));
    EXPECT_FALSE(b_->gameObject().activeSelf());
    EXPECT_EQ(manager_->GetFrontView(), a_);
}

TEST_F(ViewStackTest, EmptyStackAndUnregisteredClassesChangeNothing) {
    manager_->Back();
    EXPECT_FALSE(manager_->RemoveView(a_));
    EXPECT_EQ(manager_->PushView<UIView>(), nullptr);  // base class: no exact match
    class Unregistered : public UIView {};
    EXPECT_EQ(manager_->PushView<Unregistered>(), nullptr);
    EXPECT_EQ(manager_->GetCount(), 0);
    EXPECT_EQ(manager_->GetFrontView(), nullptr);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(a_->gameObject().activeSelf());
}

TEST_F(ViewStackTest, ReturnCallbackGetsTheOutMessageOnceBeforeRemoval) {
    int calls = 0;
    manager_->PushView<ViewA>({{"in", 1}}, [&](const ViewMessage& out) {
        ++calls;
        log_.push_back("callback:" + std::to_string(std::any_cast<int>(out.at("coins"))));
    });
    EXPECT_EQ(std::any_cast<int>(a_->inMessage().at("in")), 1);
    a_->outMessage()["coins"] = 40;
    Take();
    EXPECT_TRUE(manager_->RemoveView(a_));
    // The callback runs between hide and remove, while the out message still holds 40; after the
    // removal the message is empty.
    EXPECT_EQ(Take(), (Log{"A.Hide(0)", "callback:40", "A.Remove", "changed"}));
    EXPECT_TRUE(a_->outMessage().empty());

    manager_->PushView<ViewB>();
    // The callback was used up by the first removal, so calls stays 1. B never left the front, yet
    // it is shown again with 0 and a change is reported.
    EXPECT_TRUE(manager_->RemoveView(a_));  // not on the stack: still hidden and removed
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Take(),
              (Log{"B.Show(1)", "changed", "A.Hide(0)", "A.Remove", "B.Show(0)", "changed"}));
    EXPECT_EQ(manager_->GetCount(), 1);
}

TEST_F(ViewStackTest, PendingRemovalGoesToThePendingList) {
    b_->isRemovePending(true);
    manager_->PushView<ViewB>();
    Take();
    manager_->RemoveView(b_);
    // With the flag set, RemoveViewPending takes the place of RemoveView, so B.Pending appears and
    // B.Remove does not.
    EXPECT_EQ(Take(), (Log{"B.Hide(0)", "B.Pending", "changed"}));
    EXPECT_FALSE(b_->gameObject().activeSelf());
    ASSERT_EQ(manager_->pendingViews().size(), 1u);
    EXPECT_EQ(manager_->pendingViews()[0].Get(), b_);
}

TEST_F(ViewStackTest, SameViewTwiceAndRemoveAllFrontFirst) {
    manager_->PushView<ViewA>();
    manager_->PushView<ViewA>();
    EXPECT_EQ(manager_->GetCount(), 2);
    Take();
    manager_->RemoveView(a_);
    // One object holds two stack entries: removing the first hides it, then shows it again as the
    // new front, so it must end up active.
    EXPECT_EQ(Take(), (Log{"A.Hide(0)", "A.Remove", "A.Show(0)", "changed"}));
    EXPECT_TRUE(a_->gameObject().activeSelf());
    manager_->RemoveView(a_);
    Take();

    manager_->PushView<ViewA>();
    manager_->PushView<ViewB>();
    manager_->PushView<ViewC>();
    Take();
    manager_->RemoveAll();
    // Each view uncovered on the way down is shown before its own turn to leave, so B and A get a
    // Show(0) although they go too.
    EXPECT_EQ(Take(), (Log{"C.Hide(0)", "C.Remove", "B.Show(0)", "changed", "B.Hide(0)", "B.Remove",
                           "A.Show(0)", "changed", "A.Hide(0)", "A.Remove", "changed"}));
    EXPECT_EQ(manager_->GetCount(), 0);
}

TEST_F(ViewStackTest, DestroyedViewsAreDroppedBeforeThePush) {
    manager_->PushView<ViewA>();
    manager_->PushView<ViewB>();
    // Destroyed without telling the manager, A leaves a dead entry at the bottom of the stack,
    // which the next push must clear.
    dr::DestroyImmediate(&a_->gameObject());
    manager_->PushView<ViewC>();
    EXPECT_EQ(manager_->ActiveViewNames(), (std::vector<std::string>{"ViewB", "ViewC"}));
}

TEST_F(ViewStackTest, EntryAnimationPlaysWhileTheGameIsPaused) {
    // At time scale 0 the animation can finish only if it runs on unscaled time.
    dr::Time::timeScale(0.f);
    manager_->PushView<ViewA>();
    dr::Transform& t = a_->transform();
    auto* group = a_->GetComponent<dr::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_NEAR(t.position().y, -30.f, 1e-3f);
    EXPECT_NEAR(group->alpha(), 0.f, 1e-3f);
    // 36 frames. The start was read from position() and the end comes from localPosition(), so -30
    // and 10 do not give the distance travelled.
    Seconds(0.6f);
    EXPECT_NEAR(group->alpha(), 1.f, 1e-3f);
    EXPECT_NEAR(t.localPosition().x, 0.f, 1e-3f);
    EXPECT_NEAR(t.localPosition().y, 10.f, 1e-3f);
}

TEST_F(ViewStackTest, DisablingTheManagerEndsAPause) {
    dr::Time::timeScale(0.f);
    manager_->enabled(false);
    EXPECT_EQ(dr::Time::timeScale(), 1.f);
}

}  // namespace
