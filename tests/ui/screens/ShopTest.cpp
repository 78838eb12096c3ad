/*
 * Opens the shop with chosen coins and stock, presses its buttons and checks the balance, the
 * amounts, the labels and the saved profile. Expected values are mostly computed from the loaded
 * table rows, so a change of price does not break those tests. Other tests measure repeated buying
 * while a button is held, the scroll arrows, the shared list through which shop items are redrawn,
 * and stand-alone ammunition sellers with their own prices. An item must be scrolled into view
 * before its button can be tapped.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "ScreenTestSupport.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "profile/Projectile.hpp"
#include "tables/UtilLocal.hpp"
#include "ui/screens/RevealInScroll.hpp"
#include "ui/screens/ShopItemsAmmo.hpp"
#include "ui/screens/UIShop.hpp"
#include "ui/screens/UIShopProjectileItem.hpp"
#include "ui/screens/UIShopSubmarineItem.hpp"
#include "util/UtilString.hpp"

namespace {

using screen_test::ScreenTest;

class Shop : public ScreenTest {
  protected:
    UIShop& Open() {
        UIShop& shop = Push<UIShop>();
        Frames();
        return shop;
    }
    // Centres the list on an ammunition item so its buy button can be reached.
    void Show(UIShop& shop, int projectileId) {
        if (projectileId == Projectile::BulletId) shop.GotoBullet();
        if (projectileId == Projectile::RocketId) shop.GotoMissile();
        if (projectileId == Projectile::AutoFireId) shop.GotoAuto();
        // Forty frames, two thirds of a second, let the scrolling settle before a button is
        // tapped. An id without a branch above just waits.
        Frames(40);
    }
    static const TBProjectile& Row(int id) { return *TBManager::instance().GetProjectile(id); }
    static const TBSubmarine& Sub(int id) { return *TBManager::instance().GetSubmarine(id); }
    UIShopProjectileItem& ProjectileItem(int id) {
        for (auto* item : dr::World::Get().FindObjectsOfType<UIShopProjectileItem>()) {
            if (item->projectileId == id) return *item;
        }
        ADD_FAILURE() << "no item for projectile " << id;
        // ADD_FAILURE records the failure but does not stop, and a function returning a reference
        // has nothing to return here, so it throws.
        throw std::runtime_error("missing shop item");
    }
    UIShopSubmarineItem* SubmarineItem(int id) {
        for (auto* item : dr::World::Get().FindObjectsOfType<UIShopSubmarineItem>()) {
            if (item->submarineId == id) return item;
        }
        // Returns null without recording a failure, unlike the lookup for projectiles.
        return nullptr;
    }
};

TEST_F(Shop, AmmunitionIsSoldForCoinsUpToItsMaximum) {
    // AtMax and OneBelowMax come with enough coins, so a refusal there can be due to the amount
    // alone; OneCoinShort starts from zero owned, so there it can be due to the coins alone.
    enum class Start { Affordable, OneCoinShort, AtMax, OneBelowMax };
    struct Case {
        int id;
        Start start;
    };
    // Id 3 has no OneBelowMax row: its maximum is 1, so one below it is zero owned, which is the
    // Affordable case again.
    const Case cases[] = {
        {1, Start::Affordable},   {1, Start::OneCoinShort}, {1, Start::AtMax},
        {1, Start::OneBelowMax},  {2, Start::Affordable},   {2, Start::OneCoinShort},
        {2, Start::AtMax},        {2, Start::OneBelowMax},  {3, Start::Affordable},
        {3, Start::OneCoinShort}, {3, Start::AtMax},
    };
    for (const Case& c : cases) {
        const TBProjectile& row = Row(c.id);
        const int owned = c.start == Start::AtMax         ? row.maxAmount
                          : c.start == Start::OneBelowMax ? row.maxAmount - 1
                                                          : 0;
        // Seven coins over the price must be left after a purchase, which would show a balance
        // that was emptied instead of reduced.
        const int coins = c.start == Start::OneCoinShort ? row.price - 1 : row.price + 7;
        // The profile is fetched through user() in each pass, because Saved() replaces the manager
        // at the end of the previous one.
        user().coin = coins;
        user().SetProjectileAmount(c.id, owned);
        UIShop& shop = Open();
        Show(shop, c.id);
        const std::string button = "BuyProjectile" + std::to_string(c.id);
        // Automatic fire at its maximum has no buy button to tap, so its absence is checked in
        // place of a refused purchase.
        if (c.id == Projectile::AutoFireId && c.start == Start::AtMax) {
            EXPECT_EQ(dr::UI::FindByName(button), nullptr) << "owned: the marker replaces it";
        } else {
            Tap(button);
        }

        const bool sells = c.start == Start::Affordable || c.start == Start::OneBelowMax;
        SCOPED_TRACE("projectile " + std::to_string(c.id) + " case " +
                     std::to_string(static_cast<int>(c.start)));
        EXPECT_EQ(user().coin, sells ? coins - row.price : coins);
        // No cap on the pack: one below the maximum still gets a whole pack.
        EXPECT_EQ(user().GetProjectileAmount(c.id), sells ? owned + row.priceAmount : owned);
        EXPECT_EQ(ProjectileItem(c.id).curAmount->text(),
                  UtilString::GetComma(user().GetProjectileAmount(c.id)));
        const User saved = Saved();
        EXPECT_EQ(saved.coin, user().coin) << "a purchase is saved at once";
        EXPECT_EQ(saved.GetProjectileAmount(c.id), user().GetProjectileAmount(c.id));
        // Closing the views makes the next pass open the shop again, with the amounts set for that
        // pass.
        views_->RemoveAll();
        Frames();
    }
}

TEST_F(Shop, PricesTurnRedOnEveryItemThePurchaseLeftUnaffordable) {
    const TBProjectile& rocket = Row(Projectile::RocketId);
    // Coins equal to the price are just enough, and the purchase leaves zero, so afterwards
    // nothing with a price can be afforded.
    user().coin = rocket.price;
    UIShop& shop = Open();
    // Whether items 1 and 3 are affordable at this point depends on the table, so the expected
    // colour is worked out per row. A balance equal to the price counts as affordable.
    for (int id : {1, 2, 3}) {
        EXPECT_EQ(ProjectileItem(id).price->color, user().coin >= Row(id).price
                                                       ? UIShopItem::kPriceBuyColor
                                                       : UIShopItem::kPriceNotColor);
    }
    Show(shop, Projectile::RocketId);
    Tap("BuyProjectile2");
    ASSERT_EQ(user().coin, 0);
    ASSERT_EQ(user().GetProjectileAmount(Projectile::RocketId), rocket.priceAmount);
    for (int id : {1, 2, 3}) {
        UIShopProjectileItem& item = ProjectileItem(id);
        EXPECT_EQ(item.price->color, UIShopItem::kPriceNotColor) << id;
        // The button picture changes together with the price colour.
        EXPECT_EQ(item.buyBtn->GetComponent<dr::Image>()->sprite, item.disableSprite) << id;
    }
    // The submarine item was not part of the purchase, yet it must be repainted as well, since the
    // coins are shared.
    EXPECT_EQ(SubmarineItem(2)->pricetxt->color, UIShopItem::kPriceNotColor);
}

TEST_F(Shop, OwnedAutomaticFireShowsTheOwnedMarkerInsteadOfTheBuyButton) {
    const TBProjectile& row = Row(Projectile::AutoFireId);
    user().coin = row.price;
    UIShop& shop = Open();
    // The reference is taken once and used after the purchase too, because buying switches child
    // objects on and off and leaves the item in place.
    UIShopProjectileItem& item = ProjectileItem(Projectile::AutoFireId);
    EXPECT_FALSE(item.enableAutoFire->activeSelf());
    EXPECT_TRUE(item.disableAutoFire->activeSelf());
    Show(shop, Projectile::AutoFireId);
    Tap("BuyProjectile3");
    EXPECT_EQ(user().GetProjectileAmount(Projectile::AutoFireId), row.maxAmount);
    EXPECT_TRUE(item.enableAutoFire->activeSelf());
    EXPECT_FALSE(item.disableAutoFire->activeSelf());
    EXPECT_FALSE(item.buyBtn->gameObject().activeSelf());
    EXPECT_TRUE(item.pickBtn->activeSelf());
    // A search by name does not find the deactivated button, so scripted input cannot press it.
    EXPECT_EQ(dr::UI::FindByName("BuyProjectile3"), nullptr);
}

// Game times at which a held buy button bought, measured from the frame of the press.
class HoldToBuy : public Shop {
  protected:
    // Returns one entry per pack bought: the seconds since the press, or -1 for a pack that
    // arrived after the release. Purchases are not observed directly but read from the growth of
    // the bullet amount in steps of one pack.
    std::vector<float> HoldFor(float seconds) {
        // A large balance keeps the coins from running out and ending the series early.
        user().coin = 1000000;
        UIShop& shop = Open();
        Show(shop, Projectile::BulletId);
        const int pack = Row(Projectile::BulletId).priceAmount;
        EXPECT_TRUE(dr::UI::Hold("BuyProjectile1"));
        // The press is handled at the start of the next frame, before its clock advances.
        const float pressed = dr::Time::time();
        Frames();
        std::vector<float> buys;
        int last = user().GetProjectileAmount(1);
        // The small margin absorbs rounding in the summed frame times, which could otherwise add
        // one more frame at the end.
        while (dr::Time::time() - pressed < seconds - 1e-4f) {
            Frames();
            const int now = user().GetProjectileAmount(1);
            // Steps pack by pack, so two packs bought within one frame would give two entries with
            // the same time.
            for (; last < now; last += pack)
                buys.push_back(dr::Time::time() - pressed);
        }
        EXPECT_TRUE(dr::UI::Release("BuyProjectile1"));
        // The release is delivered by a later frame, so a few are run before looking for a
        // purchase made by the click.
        Frames(3);
        for (int now = user().GetProjectileAmount(1); last < now; last += pack)
            buys.push_back(-1.f);  // bought by the release
        return buys;
    }
};

TEST_F(HoldToBuy, HoldingBuysAfterFourTenthsThenEveryFifthOfASecond) {
    // The window of 1.05 s takes in the purchase due at 1.0 s and ends well before the next one at
    // 1.2 s.
    const std::vector<float> buys = HoldFor(1.05f);
    ASSERT_EQ(buys.size(), 4u) << "at 0.4, 0.6, 0.8 and 1.0 s, nothing on release";
    // Purchases can happen only on a frame, so one may come up to a frame after it is due. With 1
    // ms for rounding, the first may fall as late as about 0.418 s and a gap may last about 0.218
    // s.
    const float frame = 1.f / 60.f + 1e-3f;
    EXPECT_GE(buys[0], 0.4f - 1e-3f);
    EXPECT_LE(buys[0], 0.4f + frame);
    for (std::size_t i = 1; i < buys.size(); ++i) {
        const float gap = buys[i] - buys[i - 1];
        EXPECT_GE(gap, 0.2f - 1e-3f) << i;
        EXPECT_LE(gap, 0.2f + frame) << i;
    }
}

TEST_F(HoldToBuy, AShortTapBuysExactlyOnce) {
    // A hold of 0.2 s ends before the first repeat at 0.4 s, so the single purchase has to come
    // from the click.
    const std::vector<float> buys = HoldFor(0.2f);
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_LT(buys[0], 0.f) << "the click on release buys";
}

TEST_F(Shop, BuyingASubmarineSelectsItAndEquipSwitchesBetweenOwnedOnes) {
    const TBSubmarine& second = Sub(2);
    // One coin below the price tests the boundary: the tap goes through, but neither the ownership
    // nor the balance may change.
    user().coin = second.price - 1;
    Open();
    Tap("BuySubmarine2");
    EXPECT_FALSE(user().submarineGroup.IsExist(2)) << "one coin short";
    EXPECT_EQ(user().coin, second.price - 1);

    user().coin = second.price + 5;
    // The coins were changed from outside while the shop was open, so the items are redrawn for
    // the new balance before the next tap.
    UIShopItem::UpdateAllItems();
    Tap("BuySubmarine2");
    EXPECT_TRUE(user().submarineGroup.IsExist(2));
    EXPECT_EQ(user().submarineGroup.selectMarineId, 2);
    EXPECT_EQ(user().coin, 5);
    EXPECT_EQ(SubmarineItem(2)->state->text(), UtilLocal::Get(UIShopSubmarineItem::kPickedTextId));
    // Buying moves the selection, so the item chosen before must drop its picked label at the same
    // time.
    EXPECT_EQ(SubmarineItem(1)->state->text(), UtilLocal::Get(UIShopSubmarineItem::kChooseTextId));
    EXPECT_FALSE(SubmarineItem(2)->UnlockButton->activeSelf());
    EXPECT_TRUE(SubmarineItem(2)->StateButton->activeSelf());
    EXPECT_TRUE(SubmarineItem(3)->UnlockButton->activeSelf());
    EXPECT_EQ(Saved().submarineGroup.selectMarineId, 2);

    // Saved() has just replaced the profile manager, so this tap also shows that the open screen
    // works on the reloaded profile.
    Tap("EquipSubmarine1");
    EXPECT_EQ(user().submarineGroup.selectMarineId, 1);
    EXPECT_EQ(SubmarineItem(1)->state->text(), UtilLocal::Get(UIShopSubmarineItem::kPickedTextId));
    EXPECT_EQ(SubmarineItem(2)->state->text(), UtilLocal::Get(UIShopSubmarineItem::kChooseTextId));
    EXPECT_EQ(Saved().submarineGroup.selectMarineId, 1);
    EXPECT_EQ(dr::UI::FindByName("EquipSubmarine3"), nullptr) << "not owned";
}

TEST_F(Shop, ArrowButtonsFollowTheListEnds) {
    UIShop& shop = Open();
    EXPECT_FALSE(shop.leftScrollBtn->interactable()) << "at the start";
    EXPECT_TRUE(shop.rightScrollBtn->interactable());
    // The position is compared with its earlier value and not with a fixed number, so the test
    // does not depend on how far one press scrolls.
    const float before = shop.scrollRect->horizontalNormalizedPosition();
    Tap("ShopRightButton");
    Frames(20);
    EXPECT_GT(shop.scrollRect->horizontalNormalizedPosition(), before);
    // Jumps straight to the end; the frames that follow give the arrows time to take on their new
    // state.
    shop.scrollRect->horizontalNormalizedPosition(1.f);
    Frames(40);
    EXPECT_TRUE(shop.leftScrollBtn->interactable());
    EXPECT_FALSE(shop.rightScrollBtn->interactable()) << "at the end";
    Tap("ShopLeftButton");
    Frames(20);
    EXPECT_LT(shop.scrollRect->horizontalNormalizedPosition(), 1.f);
}

// A shop item that counts its redraws. The counter must be assigned before the first redraw,
// because UpdateUI writes through the pointer without checking it.
struct CountingItem : UIShopItem {
    int* updates = nullptr;
    void UpdateUI() override { ++*updates; }
    // Joins the shared list of items, so UpdateAllItems reaches it only once Start has run.
    void Start() override { AddItem(this); }
};

TEST_F(Shop, DestroyedItemsAreNoLongerRedrawn) {
    int kept = 0, gone = 0;
    auto* a = dr::GameObject::Create("Kept")->AddComponent<CountingItem>();
    a->updates = &kept;
    dr::GameObject* doomed = dr::GameObject::Create("Gone");
    doomed->AddComponent<CountingItem>()->updates = &gone;
    // Start runs during this frame; without it neither item would be in the list and both counts
    // would stay at zero.
    Frames();
    UIShopItem::UpdateAllItems();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(gone, 1);
    dr::Destroy(doomed);
    // The destruction is given a frame to complete before the list is redrawn again.
    Frames();
    UIShopItem::UpdateAllItems();
    // The surviving item goes to 2 while the other stays at 1, so removing one entry must not
    // disturb the rest.
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(gone, 1);
}

}  // namespace

namespace {

TEST_F(Shop, SceneSetAmmunitionSellersUseTheirOwnPrices) {
    struct Case {
        bool rocket;
        // The limit is tested before the purchase and does not trim the pack: 95 bullets are below
        // 100, so 10 coins buy 10 more and give 105, with 15 of 25 coins left. At 100 the purchase
        // is refused even with 50 coins.
        int coins, owned;
        int expectCoins, expectOwned;
    };
    // Defaults: bullets 10 coins for 10 up to 100; rockets 5 coins for 1 up to 100.
    const Case cases[] = {
        {false, 25, 95, 15, 105}, {false, 9, 0, 9, 0}, {false, 50, 100, 50, 100},
        {true, 5, 0, 0, 1},       {true, 4, 0, 4, 0},  {true, 20, 99, 15, 100},
    };
    for (const Case& c : cases) {
        user().coin = c.coins;
        const int id = c.rocket ? Projectile::RocketId : Projectile::BulletId;
        user().SetProjectileAmount(id, c.owned);
        dr::GameObject* go = dr::GameObject::Create("Seller");
        auto* label = go->AddComponent<dr::Text>();
        // The two branches have different pointer types, so one is cast to the common base and the
        // other then converts by itself.
        ShopItemsAmmo* seller =
            c.rocket ? static_cast<ShopItemsAmmo*>(go->AddComponent<ShopItems_Rocket>())
                     : go->AddComponent<ShopItems_Bullet>();
        // The label is attached before the first frame, so the text drawn at the start already
        // goes to it.
        seller->currentTxt = label;
        Frames();
        EXPECT_EQ(label->text(), std::to_string(c.owned) + "/100");
        seller->Buy();
        EXPECT_EQ(user().coin, c.expectCoins) << c.rocket << " " << c.coins << " " << c.owned;
        EXPECT_EQ(user().GetProjectileAmount(id), c.expectOwned);
        EXPECT_EQ(label->text(), std::to_string(c.expectOwned) + "/100");
        if (c.expectCoins != c.coins) {
            EXPECT_EQ(Saved().coin, c.expectCoins) << "the coin setter saves";
        }
        // Each seller is removed before the next pass, so a later redraw concerns just the one
        // under test.
        dr::Destroy(go);
        Frames();
    }
}

}  // namespace

namespace {

TEST_F(Shop, AnItemScrolledAwayIsBroughtIntoViewForAScriptedPress) {
    user().coin = 1000;
    Open();
    dr::GameObject* buy = nullptr;
    for (auto* item : dr::World::Get().FindObjectsOfType<UIShopProjectileItem>()) {
        if (item->projectileId == Projectile::AutoFireId) buy = &item->buyBtn->gameObject();
    }
    ASSERT_NE(buy, nullptr);
    // Guards the meaning of the test: if the button were reachable from the start, revealing it
    // would prove nothing.
    ASSERT_FALSE(dr::EventSystem::Get().IsReachable(*buy)) << "the last item starts out of view";
    EXPECT_TRUE(screen_ui::RevealInScroll(*buy));
    // No frame is run between the reveal and the tap, so the button has to be reachable as soon as
    // RevealInScroll returns.
    Tap("BuyProjectile3");
    EXPECT_EQ(user().GetProjectileAmount(Projectile::AutoFireId), 1);
}

}  // namespace
