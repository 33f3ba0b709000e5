#pragma once

#include <vector>

#include "data/tables/PurchasesConfig.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/VoidDelegate.h"
#include "meta/PanelMapBase.h"
#include "platform/scene/Ref.h"
#include "shop/IAPManager.h"
#include "shop/ShopListing.h"

namespace platform {
class RectTransform;
class SceneObject;
}  // namespace platform

// The shop's page over its sections: collects the store's products once per opening, hides the
// sections with nothing to show and tells the sections of each purchase.
class PanelShop : public PanelMapBase, public IMsgReceiver, public IMsgSender {
  public:
    static constexpr int kPackSection = 0;
    static constexpr int kTutorialHiddenSection = 1;

    // The scrolling content and its sections by index, set by the dialog's view.
    platform::Ref<platform::RectTransform> mContent;
    std::vector<platform::Ref<platform::SceneObject>> mContents;
    platform::Ref<IAPManager> iapManager;
    std::vector<ShopOffer> goldPurchaseDic;
    std::vector<ShopOffer> packPurchaseDic;

    // Runs the start-up once, whichever asks first: the coin and pack sections ask before they read
    // the two lists, so their order does not depend on which component the engine starts first.
    void EnsureStarted();
    bool started() const { return started_; }

    void SetConfig();
    // [section index, flag]: hides the section and lays the content out again at once.
    void IsRemoveItem(const VoidDelegate::Params& args);
    // "MSG_IAP_PAY_SUCESS" [row]: notes the time and passes the row on to the sections.
    void IAPPaySuccess(const VoidDelegate::Params& args);
    bool IapInitSuccess() const;
    static IAPManager::PurchaseTableData GetPurchaseTableData(const PurchasesConfig& row) {
        return IAPManager::PurchaseTableData::FromRow(row);
    }

    // The content's height follows its shown sections, so the scroll ends at the last one; also after
    // a section changed its height.
    void FitContent();

  protected:
    void OnStart() override;
    void OnDestroy() override;

  private:
    bool started_ = false;
};
