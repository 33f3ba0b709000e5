#pragma once

#include <any>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "data/backend/FeedbackResponse.h"
#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

// The contact form: a message and an optional mail address, sent through the backend's feedback
// call. Submit opens up once the message is longer than 5 UTF-16 units. No arguments.
class DialogFeedback : public DialogBase {
  public:
    static constexpr std::size_t kMinUnits = 6;
    static constexpr int kSentTip = 1189;
    static constexpr int kNotSentTip = 1190;

    DialogFeedback();
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogFeedback"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;

    // The text's length as the message field counts it: a character outside the basic plane is two.
    static std::size_t Utf16Units(std::string_view utf8);
    // The tip a feedback reply earns; none for a status other than 1 or 2. A failed call or a reply
    // without data is not sent.
    static std::optional<int> TipOfReply(bool success, const std::optional<FeedbackResponse>& reply);

  private:
    void SetSubmit(bool enabled);
    void Submit();

    platform::Ref<platform::InputField> input_em_text;
    platform::Ref<platform::InputField> input_text;
    platform::Ref<platform::Button> Btn_Submit;
    platform::Ref<platform::Image> subImage;
};
