/*
 * Collects a message and a mail address and sends them through CommHttpManager. Each edit of the
 * message is measured by Utf16Units, and SetSubmit opens or shuts the button accordingly. A click
 * on that button goes through OnClick to Submit, which copies the texts, closes the form and then
 * sends. The reply ends in TipOfReply, whose result, if there is one, is shown through DialogTips.
 */
#include "shell/DialogFeedback.h"

#include <string>

#include "data/backend/CommHttpManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/MyUtilities.h"
#include "platform/ui/Button.h"
#include "shell/DialogTips.h"

DialogFeedback::DialogFeedback() {
    dynamicLoad.Field(input_em_text, "input_em_text");
    dynamicLoad.Field(input_text, "input_text");
    dynamicLoad.Field(Btn_Submit, "Btn_Submit");
    dynamicLoad.Field(subImage, "subImage", "Btn_Submit");
}

void DialogFeedback::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    DialogBase::OnInit(std::move(args));
    if (input_text) {
        // Five ASCII letters count 5 and keep the button shut; four letters and one four-byte
        // emoji count 4 + 2 = 6 and open it.
        input_text->onValueChanged.AddListener(
            *this, [this](const std::string& text) { SetSubmit(Utf16Units(text) >= kMinUnits); });
        input_text->SetText({});
    }
    if (input_em_text) input_em_text->SetText({});
    // Set outright, so the button starts shut even if clearing the text raised no change event.
    SetSubmit(false);
}

std::size_t DialogFeedback::Utf16Units(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
        units += byte >= 0xF0 ? 2 : 1;        // four-byte sequences lie outside the basic plane
    }
    return units;
}

std::optional<int> DialogFeedback::TipOfReply(bool success, const std::optional<FeedbackResponse>& reply) {
    if (!success || !reply) return kNotSentTip;
    // Status 1 gives 1189 and status 2 gives 1190; a status of 3, say, gives no tip, so the player
    // sees nothing.
    if (reply->status == 1) return kSentTip;
    if (reply->status == 2) return kNotSentTip;
    return std::nullopt;
}

void DialogFeedback::SetSubmit(bool enabled) {
    // The disabled look is the transparent button.
    if (Btn_Submit) Btn_Submit->SetEnabled(enabled);
    if (subImage) subImage->SetColor(enabled ? platform::Color{1, 1, 1, 1} : platform::Color{0, 0, 0, 0});
}

void DialogFeedback::OnClick(platform::Transform& target) {
    const std::string& name = target.gameObject().name();
    if (name == "Btn_Close") {
        AudioManager::Instance().PlaySounds("ui_back");
        CloseThis();
    } else if (name == "Btn_Submit" && !isClose) {
        Submit();
    }
}

void DialogFeedback::Submit() {
    // Both texts are copied before Close(), so sending doesn't depend on the fields outliving it.
    const std::string message = input_text ? input_text->text() : std::string();
    const std::string mail = input_em_text ? input_em_text->text() : std::string();
    Close();
    // With a user id of -1 no request goes out and the not-sent tip shows at once.
    if (CommHttpManager::UserId() == -1) {
        DialogTips::Show(kNotSentTip);
        return;
    }
    // The reply comes after the form has gone; it opens the tip by name and needs nothing of the form.
    CommHttpManager::Feedback(message, mail,
                              [](bool success, const std::string&, std::optional<FeedbackResponse> reply) {
                                  if (const std::optional<int> tip = TipOfReply(success, reply))
                                      DialogTips::Show(*tip);
                              });
}
