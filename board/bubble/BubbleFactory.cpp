/*
 * Pairs a scene holder with a kind object to make a working bubble. CreateBubble takes a holder
 * from the pool or copies the template, places it and gives it a kind through SetComponent;
 * ChangeBubble by id swaps the kind of a live bubble and colours it as well. Both turn the id into
 * a kind in KindFor and finish in Install, which gives the bubble ownership of the kind and points
 * the kind back at its bubble. CreateBubble does no colouring, so its caller has to look at
 * component first.
 */
#include "board/bubble/BubbleFactory.h"

#include <string>

#include "board/BubbleSetting.h"
#include "board/GameLayout.h"
#include "board/bubble/Bubble.h"
#include "board/kinds/BenifcAirDrumFishBubble.h"
#include "board/kinds/BenificChangeColorBubble.h"
#include "board/kinds/BenificDeyBubble.h"
#include "board/kinds/BenificFlashBubble.h"
#include "board/kinds/BenificMachineBubble.h"
#include "board/kinds/BenificMirrorBubble.h"
#include "board/kinds/BlockerBlackHoleBubble.h"
#include "board/kinds/BlockerBombBubble.h"
#include "board/kinds/BlockerDiamondBubble.h"
#include "board/kinds/BlockerGoldBubble.h"
#include "board/kinds/BlockerMetalBubble.h"
#include "board/kinds/BlockerSniperBubble.h"
#include "board/kinds/CoverChainBubble.h"
#include "board/kinds/CoverIceBubble.h"
#include "board/kinds/CoverMysteryBubble.h"
#include "board/kinds/CoverPlaneBubble.h"
#include "board/kinds/CoverSlimeBubble.h"
#include "board/kinds/CoverSpiderBubble.h"
#include "board/kinds/CoverTwoColorBubble.h"
#include "board/kinds/CoverWaterBubble.h"
#include "board/kinds/NullBubble.h"
#include "board/kinds/PropBombBubble.h"
#include "board/kinds/PropClockBubble.h"
#include "board/kinds/PropFireBubble.h"
#include "board/kinds/PropFrozenBubble.h"
#include "board/kinds/PropLightBubble.h"
#include "board/kinds/PropRainbowBubble.h"
#include "board/kinds/SimpleBubble.h"
#include "board/kinds/UniversalBubble.h"
#include "framework/core/PoolMgr.h"
#include "platform/core/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {

constexpr const char* kPoolName = "Bubble";

// A new holder: the template's sprites, with the bubble, its kinematic body and its circle collider.
Bubble* NewHolder(const platform::SceneObject& holder, platform::SceneObject* parent) {
    platform::SceneObject* object = platform::Instantiate(holder, parent);
    // The body stays kinematic until Bubble::drop or Bubble::shootUp turns it dynamic.
    object->AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
    object->AddComponent<platform::CircleCollider2D>();
    auto* bubble = object->AddComponent<Bubble>();
    bubble->ResetBubbleProperties();
    return bubble;
}

// The kind object of the id; none, reported as "no kind", for an id that selects no kind or whose
// kind is not built.
std::unique_ptr<BubbleComponent> KindFor(int id) {
    const auto kind = KindClassOf(id);
    // Two failures end in null and the log tells them apart: for id 25 there is no class and
    // MakeKind is not called, while a class without a case in MakeKind is logged by name as not
    // built.
    auto made = kind ? BubbleFactory::MakeKind(*kind) : nullptr;
    if (!made) {
        platform::Log::Error(
            "BubbleFactory: no kind for bubble id " + std::to_string(id) +
            (kind ? " (" + std::string(KindClassName(*kind)) + " not built)" : std::string()));
    }
    return made;
}

// The previous kind is dropped even when there is no new one, so it never colours the bubble as
// what it was before.
bool Install(Bubble& bubble, int id, std::unique_ptr<BubbleComponent> kind) {
    // The assignment destroys the previous kind object, so a raw pointer to it kept elsewhere
    // dangles from here.
    bubble.component = std::move(kind);
    // A covered id keeps only its colour here: 307 is stored as 3, and the cover code 7 can't be
    // read back from ID.
    bubble.ID = BubbleColourOf(id);
    bubble.special = 0;
    bubble.blind = -1;
    bubble.killNum = 0;
    // The resets above come before this test, so a bubble left without a kind still carries the
    // new ID and none of the old counters.
    if (!bubble.component) return false;
    bubble.component->_bubble = &bubble;
    return true;
}

// The pool is tried before the template, so a missing template matters only when the pool has no
// bubble to give. Position, scale, rotation, name and kind of a reused bubble are left to
// CreateBubble.
Bubble* TakeHolder(const platform::SceneObject* holder, platform::SceneObject* parent) {
    if (platform::SceneObject* pooled = PoolMgr::Instance().GetObj(kPoolName)) {
        if (auto* bubble = pooled->GetComponent<Bubble>()) {
            pooled->SetParent(parent, false);
            return bubble;
        }
        platform::Destroy(pooled);  // not a bubble holder; never reused
    }
    if (!holder) {
        platform::Log::Error("BubbleFactory: no bubble holder template");
        return nullptr;
    }
    return NewHolder(*holder, parent);
}

}  // namespace

// The object made here belongs to no bubble yet; Install or InstallKind sets its _bubble. A new
// kind needs an enumerator, a case here, an id in KindClassOf and a name at the matching place in
// KindClassName.
std::unique_ptr<BubbleComponent> BubbleFactory::MakeKind(BubbleKindClass kind) {
    switch (kind) {
        case BubbleKindClass::NullBubble:
            return std::make_unique<NullBubble>();
        case BubbleKindClass::SimpleBubble:
            return std::make_unique<SimpleBubble>();
        case BubbleKindClass::UniversalBubble:
            return std::make_unique<UniversalBubble>();
        case BubbleKindClass::BlockerSniperBubble:
            return std::make_unique<BlockerSniperBubble>();
        case BubbleKindClass::BlockerMetalBubble:
            return std::make_unique<BlockerMetalBubble>();
        case BubbleKindClass::BlockerDiamondBubble:
            return std::make_unique<BlockerDiamondBubble>();
        case BubbleKindClass::BlockerBlackHoleBubble:
            return std::make_unique<BlockerBlackHoleBubble>();
        case BubbleKindClass::BlockerGoldBubble:
            return std::make_unique<BlockerGoldBubble>();
        case BubbleKindClass::BlockerBombBubble:
            return std::make_unique<BlockerBombBubble>();
        case BubbleKindClass::BenificDeyBubble:
            return std::make_unique<BenificDeyBubble>();
        case BubbleKindClass::BenifcAirDrumFishBubble:
            return std::make_unique<BenifcAirDrumFishBubble>();
        case BubbleKindClass::BenificChangeColorBubble:
            return std::make_unique<BenificChangeColorBubble>();
        case BubbleKindClass::BenificFlashBubble:
            return std::make_unique<BenificFlashBubble>();
        case BubbleKindClass::BenificMirrorBubble:
            return std::make_unique<BenificMirrorBubble>();
        case BubbleKindClass::BenificMachineBubble:
            return std::make_unique<BenificMachineBubble>();
        case BubbleKindClass::CoverTwoColorBubble:
            return std::make_unique<CoverTwoColorBubble>();
        case BubbleKindClass::CoverChainBubble:
            return std::make_unique<CoverChainBubble>();
        case BubbleKindClass::CoverSlimeBubble:
            return std::make_unique<CoverSlimeBubble>();
        case BubbleKindClass::CoverWaterBubble:
            return std::make_unique<CoverWaterBubble>();
        case BubbleKindClass::CoverIceBubble:
            return std::make_unique<CoverIceBubble>();
        case BubbleKindClass::CoverMysteryBubble:
            return std::make_unique<CoverMysteryBubble>();
        case BubbleKindClass::CoverPlaneBubble:
            return std::make_unique<CoverPlaneBubble>();
        case BubbleKindClass::CoverSpiderBubble:
            return std::make_unique<CoverSpiderBubble>();
        case BubbleKindClass::PropBombBubble:
            return std::make_unique<PropBombBubble>();
        case BubbleKindClass::PropLightBubble:
            return std::make_unique<PropLightBubble>();
        case BubbleKindClass::PropRainbowBubble:
            return std::make_unique<PropRainbowBubble>();
        case BubbleKindClass::PropFireBubble:
            return std::make_unique<PropFireBubble>();
        case BubbleKindClass::PropFrozenBubble:
            return std::make_unique<PropFrozenBubble>();
        case BubbleKindClass::PropClockBubble:
            return std::make_unique<PropClockBubble>();
        default:
            // Reached by a value that has no case above; KindFor then logs it.
            return nullptr;
    }
}

Bubble* BubbleFactory::CreateBubble(int id, platform::SceneObject* parent, platform::Vec3 pos,
                                    platform::Vec3 rotation, float scale, int cover) {
    const auto holder = BubbleSetting::Ins().TheBubbleHolder.Get();
    Bubble* bubble = TakeHolder(holder.get(), parent);
    if (!bubble) return nullptr;
    platform::Transform& t = bubble->transform();
    t.SetLocalPosition(pos);
    t.SetLocalScale(scale);
    t.SetLocalEulerAngles(rotation);
    // A reused holder can still bear the name ChangeBubble gave it, with its former cell and id,
    // so the template's name is put back.
    if (holder) bubble->gameObject().SetName(holder->name());
    bubble->gameObject().SetLayer(kBubbleLayer);
    // The result is not passed on: for an id without a kind the bubble is still returned, with a
    // null component.
    SetComponent(*bubble, id);
    bubble->cover2 = cover;
    return bubble;
}

bool BubbleFactory::SetComponent(Bubble& bubble, int id) {
    // Whatever KindFor returns is installed, null included, so an unknown id costs the bubble its
    // old kind. ChangeBubble instead checks the new kind before it touches the bubble.
    return Install(bubble, id, KindFor(id));
}

void BubbleFactory::ChangeBubble(Bubble* bubble, int id, int layer, bool isLaunching) {
    if (layer == -1) layer = GameLayout::Ins().BubbleLayout1;
    // Bubble::Kill goes on using ID and component after its waits, so both must stay as they are
    // once a pop has begun.
    if (!bubble || bubble->isKilling) return;
    auto kind = KindFor(id);
    if (!kind) return;  // a bubble left without a kind could not be coloured
    Install(*bubble, id, std::move(kind));
    // With the animation object gone, BubbleBuffer neither takes nor plays states until the bubble
    // has a new one.
    bubble->animationCom.reset();
    // A board bubble is named after its cell and full id: id 307 in cell 4, 9 becomes
    // "BubbleHolder_4_9_307". A bubble being launched gets the bare name.
    bubble->gameObject().SetName(isLaunching
                                     ? std::string("BubbleHolder")
                                     : "BubbleHolder_" + std::to_string(bubble->_positionX) + "_" +
                                           std::to_string(bubble->_positionY) + "_" + std::to_string(id));
    // The full id is passed on, since Install has already cut bubble->ID down to the colour.
    bubble->component->SetBubbleColor(id, false, layer, true);
}

// Unlike Install, this leaves ID, special, blind and killNum alone. The kind must not be null,
// because its back pointer is written without a test; the template ChangeBubble meets this with
// make_unique, which throws rather than return null.
void BubbleFactory::InstallKind(Bubble* bubble, std::unique_ptr<BubbleComponent> kind) {
    if (!bubble) return;
    bubble->component = std::move(kind);
    bubble->component->_bubble = bubble;
}
