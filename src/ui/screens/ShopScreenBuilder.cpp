/*
 * Builds the shop: a horizontal list of six cards, a coin counter, and arrow buttons at the sides.
 * Every card starts from Card, which places it by slot and adds name and description, and then
 * gets an item component holding references to the texts, sprites and buttons it works with.
 * Clicks go from the buttons to those items, or to UIShop for the arrows. The list is wired last
 * into the view, together with the references for the three projectile cards. Prices and amounts
 * are left for the items to fill.
 */
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/ScrollToItem.hpp"
#include "platform/ui/Text.hpp"
#include "profile/Projectile.hpp"
#include "ui/screens/ScreenBuilders.hpp"
#include "ui/screens/ScreenWidgets.hpp"
#include "ui/screens/UIShop.hpp"
#include "ui/screens/UIShopCoinCounter.hpp"
#include "ui/screens/UIShopProjectileItem.hpp"
#include "ui/screens/UIShopSubmarineItem.hpp"

using namespace screen_ui;

namespace {

constexpr int kOwned = 1405, kAutoReady = 1416;
// These four sizes set both the card positions and the content width, so the two stay in step.
constexpr float kCardW = 440.f, kCardH = 660.f, kGap = 40.f, kPad = 40.f;
// Must equal the number of cards built in BuildUIShop, since the content width is computed from
// it.
constexpr int kCards = 6;

const TextStyle kName{38.f, kFoam, dr::TextAnchor::MiddleCenter, true};
const TextStyle kDesc{22.f, kFoam, dr::TextAnchor::MiddleCenter, false, true};
const TextStyle kButtonText{44.f, kInk, dr::TextAnchor::MiddleCenter, true};

// Slots count from 0 at the left, and each takes 480 units: slot 0 starts at x 40 and slot 5 at
// 2440. The card must stay a direct child of the content, because RevealInScroll looks for the
// item at that level.
dr::GameObject& Card(dr::GameObject& content, const std::string& name, int slot, int nameId,
                     int descId) {
    dr::GameObject& card =
        Placed(content, name, kLeft, {kPad + static_cast<float>(slot) * (kCardW + kGap), 0.f},
               {kCardW, kCardH});
    // The art is stretched to the card, so its plate at y 336 to 436 of 600 lands at about 370 to
    // 480 of 660. The description box, 373 to 477, lies inside it.
    AddImage(card, "ui/shop_card").raycastTarget = false;
    LocalTextAt(card, "Name", nameId, kTop, {0.f, -22.f}, {400.f, 50.f}, kName);
    // Three lines on the card art's plate (x 40..380, y 336..436 of 420 x 600).
    LocalTextAt(card, "Desc", descId, kTop, {0.f, -373.f}, {330.f, 104.f}, kDesc);
    return card;
}

// The buy or equip control at the bottom of a card.
dr::Button& CardButton(dr::GameObject& card, const std::string& name, const char* sprite) {
    // The position is fixed, so two controls built on one card cover each other exactly; the item
    // must keep just one of them active.
    dr::Button& button = ButtonAt(card, name, sprite, kBottom, {0.f, 16.f}, {380.f, 108.f});
    // Lets the pill fill the whole 380 x 108 area, where ButtonAt would have kept the sprite's
    // proportions.
    button.gameObject().GetComponent<dr::Image>()->preserveAspect = false;
    return button;
}

// Coin icon and price inside a buy button.
dr::Text& PriceLabel(dr::Button& button) {
    ImageAt(button.gameObject(), "Coin", "icons/icon_coin", kLeft, {34.f, 2.f}, {60.f, 60.f});
    return TextAt(button.gameObject(), "Price", kLeft, {104.f, 2.f}, {240.f, 70.f}, kButtonText);
}

// The id selects the art file and the texts as well as the item: submarine 1 uses run/submarine1,
// name text 201 and description text 251. The slot only decides the position.
void BuildSubmarineCard(dr::GameObject& content, int id, int slot) {
    const std::string n = std::to_string(id);
    dr::GameObject& card = Card(content, "ShopSubmarine" + n, slot, 200 + id, 250 + id);
    auto* item = card.AddComponent<UIShopSubmarineItem>();
    item->submarineId = id;
    ImageAt(card, "Art", "run/submarine" + n, kTop, {0.f, -92.f}, {340.f, 256.f});
    ImageAt(card, "HpIcon", "icons/icon_hp", kTopLeft, {40.f, -488.f}, {46.f, 46.f});
    item->hpTxt = &TextAt(card, "Hp", kTopLeft, {96.f, -488.f}, {200.f, 46.f},
                          TextStyle{34.f, kWhite, dr::TextAnchor::MiddleLeft, true});

    item->enableSprite = LoadSprite("ui/btn_pill_normal");
    item->disableSprite = LoadSprite("ui/btn_pill_disabled");
    item->pickSprite = LoadSprite("ui/btn_pill_green");
    item->unpickSprite = LoadSprite("ui/btn_pill_teal");

    // Shares its place with the equip button below. The item gets both objects, as UnlockButton
    // and StateButton, to switch between them.
    dr::Button& buy = CardButton(card, "BuySubmarine" + n, "ui/btn_pill_normal");
    item->pricetxt = &PriceLabel(buy);
    item->buyBtn = &buy;
    item->UnlockButton = &buy.gameObject();
    // Both listeners test this reference first, so a click does nothing once it is empty.
    dr::Ref<UIShopSubmarineItem> ref(item);
    buy.onClick.AddListener([ref] {
        if (ref) ref->OnBuyClick();
    });

    dr::Button& equip = CardButton(card, "EquipSubmarine" + n, "ui/btn_pill_teal");
    item->state =
        &TextAt(equip.gameObject(), "State", kCenter, {0.f, 2.f}, {340.f, 74.f}, kButtonText);
    item->StateButton = &equip.gameObject();
    equip.onClick.AddListener([ref] {
        if (ref) ref->OnEquipClick();
    });
}

// Works like the submarine card, with name texts from 100 + id and descriptions from 150 + id. It
// returns the card's rectangle, which the view keeps for each projectile.
dr::RectTransform& BuildProjectileCard(dr::GameObject& content, int id, int slot) {
    const std::string n = std::to_string(id);
    dr::GameObject& card = Card(content, "ShopProjectile" + n, slot, 100 + id, 150 + id);
    auto* item = card.AddComponent<UIShopProjectileItem>();
    item->projectileId = id;
    // Any id other than the bullet's or the rocket's gets the auto-fire icon, so a new projectile
    // needs its own case here.
    const char* art = id == Projectile::BulletId   ? "icons/icon_bullet"
                      : id == Projectile::RocketId ? "icons/icon_rocket"
                                                   : "icons/icon_auto_fire";
    dr::Image& artImage = ImageAt(card, "Art", art, kTop, {0.f, -86.f}, {196.f, 196.f});
    // Auto fire has a second picture in the same place for its off state; the item receives both
    // objects to show one or the other. For other ids these two references stay unset.
    if (id == Projectile::AutoFireId) {
        item->enableAutoFire = &artImage.gameObject();
        item->disableAutoFire =
            &ImageAt(card, "ArtOff", "icons/icon_auto_fire_off", kTop, {0.f, -86.f}, {196.f, 196.f})
                 .gameObject();
    }
    item->priceAmount = &TextAt(card, "PriceAmount", kTop, {0.f, -280.f}, {360.f, 80.f},
                                TextStyle{52.f, kGold, dr::TextAnchor::MiddleCenter, true});

    const TextStyle amount{30.f, kWhite, dr::TextAnchor::MiddleLeft, true};
    LocalTextAt(card, "OwnedLabel", kOwned, kTopLeft, {34.f, -488.f}, {150.f, 46.f},
                TextStyle{28.f, kFoam, dr::TextAnchor::MiddleLeft});
    // Right-aligned and ending at x 284, while the maximum is left-aligned from 312. Both numbers
    // therefore close up to the fixed slash between them, whatever their digit count.
    item->curAmount = &TextAt(card, "Owned", kTopLeft, {184.f, -488.f}, {100.f, 46.f},
                              TextStyle{30.f, kWhite, dr::TextAnchor::MiddleRight, true});
    TextAt(card, "Slash", kTopLeft, {286.f, -488.f}, {24.f, 46.f},
           TextStyle{30.f, kWhite, dr::TextAnchor::MiddleCenter, true})
        .text("/");
    item->maxAmount = &TextAt(card, "Max", kTopLeft, {312.f, -488.f}, {100.f, 46.f}, amount);

    item->enableSprite = LoadSprite("ui/btn_pill_normal");
    item->disableSprite = LoadSprite("ui/btn_pill_disabled");
    dr::Button& buy = CardButton(card, "BuyProjectile" + n, "ui/btn_pill_normal");
    item->price = &PriceLabel(buy);
    item->buyBtn = &buy;
    dr::Ref<UIShopProjectileItem> ref(item);
    // The item gets press and release besides the click, so it can follow how long the button is
    // held; the submarine cards pass on only clicks.
    buy.onPointerDown.AddListener([ref] {
        if (ref) ref->OnBuyPointerDown();
    });
    buy.onPointerUp.AddListener([ref] {
        if (ref) ref->OnBuyPointerUp();
    });
    buy.onClick.AddListener([ref] {
        if (ref) ref->OnBuyClick();
    });

    if (id == Projectile::AutoFireId) {
        // Takes exactly the place of the buy button and is a plain image without a Button. It
        // starts inactive, and the item gets it through pickBtn.
        dr::GameObject& owned = Placed(card, "AutoOwned", kBottom, {0.f, 16.f}, {380.f, 108.f});
        AddImage(owned, "ui/btn_pill_green").raycastTarget = false;
        LocalTextAt(owned, "Label", kAutoReady, kCenter, {0.f, 2.f}, {330.f, 92.f},
                    TextStyle{30.f, kInk, dr::TextAnchor::MiddleCenter, true, true});
        owned.SetActive(false);
        item->pickBtn = &owned;
    }
    return dr::RectTransform::Of(card);
}

}  // namespace

dr::GameObject& BuildUIShop(dr::GameObject& canvas) {
    UIShop& view = ViewRoot<UIShop>(canvas, "UIShop");
    dr::GameObject& root = view.gameObject();
    dr::Ref<UIShop> self(&view);
    // Covers the screen below and takes its pointers.
    AddImage(Node(root, "Background"), "scenery/bg_water");

    dr::GameObject& list = Node(root, "ShopList");
    // Below the top bar and its shield button.
    dr::RectTransform::Of(list).Stretch({170.f, 130.f}, {170.f, 250.f});
    // The card art is not a raycast target, so pointers on it can fall through to this faint
    // image, which leaves that setting alone.
    list.AddComponent<dr::Image>()->color = dr::Color{0.f, 0.f, 0.f, 0.18f};
    auto* scroll = list.AddComponent<dr::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;

    // The items sit side by side in the content, which the list scrolls.
    const float contentW = 2.f * kPad + kCards * kCardW + (kCards - 1) * kGap;
    dr::GameObject& content = Placed(list, "ShopContent", kLeft, {0.f, 0.f}, {contentW, kCardH});
    scroll->content = &dr::RectTransform::Of(content);
    // Has to sit on the same object as the ScrollRect, because RevealInScroll looks for it there
    // and gives up without it.
    auto* ensure = list.AddComponent<dr::ScrollToItem>();
    ensure->scrollRect = scroll;

    // Each card needs its own slot from 0 to kCards - 1; a repeated slot would stack two cards.
    BuildSubmarineCard(content, 1, 0);
    BuildSubmarineCard(content, 2, 1);
    BuildSubmarineCard(content, 3, 2);
    view.bullet = &BuildProjectileCard(content, Projectile::BulletId, 3);
    view.missile = &BuildProjectileCard(content, Projectile::RocketId, 4);
    view.autoItem = &BuildProjectileCard(content, Projectile::AutoFireId, 5);

    view.scrollRect = scroll;
    view.scrollRoot = &content.transform();
    view.ensureVisible = ensure;

    // A child of the root rather than of the content, so it does not scroll. It spans 22 to 118
    // above the bottom, just below the list, which starts at 130.
    dr::GameObject& coins = Placed(root, "ShopCoins", kBottom, {0.f, 22.f}, {400.f, 96.f});
    AddImage(coins, "ui/btn_pill_teal").raycastTarget = false;
    ImageAt(coins, "Icon", "icons/icon_coin", kLeft, {24.f, 0.f}, {66.f, 66.f});
    coins.AddComponent<UIShopCoinCounter>()->coin =
        &TextAt(coins, "Value", kRight, {-36.f, 2.f}, {270.f, 70.f},
                TextStyle{46.f, kWhite, dr::TextAnchor::MiddleRight, true});

    // The arrow spans x 30 to 150 and so fits the list's side margin of 170. The -60 matches the
    // list's middle: its margins of 130 below and 250 above shift that by (130 - 250) / 2.
    dr::Button& left =
        ButtonAt(root, "ShopLeftButton", "ui/arrow_left", kLeft, {30.f, -60.f}, {120.f, 160.f});
    left.onClick.AddListener([self] {
        if (self) self->OnLeftClick();
    });
    dr::Button& right =
        ButtonAt(root, "ShopRightButton", "ui/arrow_right", kRight, {-30.f, -60.f}, {120.f, 160.f});
    right.onClick.AddListener([self] {
        if (self) self->OnRightClick();
    });
    view.leftScrollBtn = &left;
    view.rightScrollBtn = &right;
    return root;
}
