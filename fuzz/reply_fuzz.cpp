// A backend reply body: deciphered from its envelope (Base64 of AES-CBC) and read, plain and deciphered,
// as the reply record of every endpoint; and the envelope of the body, which must open to the body.
#include <string>

#include "FuzzSupport.h"
#include "data/backend/AdImp3Response.h"
#include "data/backend/AdImpResponse.h"
#include "data/backend/AesCbcUtil.h"
#include "data/backend/AfEventResponse.h"
#include "data/backend/BaseModel.h"
#include "data/backend/FeedbackResponse.h"
#include "data/backend/LoginResponse.h"
#include "data/backend/ResetUserResponse.h"
#include "data/backend/TagInfoStr.h"
#include "data/backend/UserDataGetResponse.h"
#include "platform/json/JsonRecord.h"

namespace {

template <class... Records>
void ReadAs(const std::string& text) {
    const std::optional<platform::Json> json = platform::ParseJson(text);
    if (!json) return;
    (
        [&] {
            BaseModel<Records> envelope;
            platform::FromJson(*json, envelope);
            Records bare;
            platform::FromJson(*json, bare);
        }(),
        ...);
}

void Read(const std::string& text) {
    ReadAs<AdImp3Response, AdImpResponse, AfEventResponse, FeedbackResponse, LoginResponse, ResetUserResponse,
           TagInfoStr, UserDataGetResponse>(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(fuzz::Text(data, size));
    Read(body);
    Read(AesCbcUtil::Decipher(body));
    // Whatever the game sends, it reads back unchanged.
    const std::string sealed = AesCbcUtil::Encrypt(body);
    if (!sealed.empty() && AesCbcUtil::Decipher(sealed) != body) __builtin_trap();
    return 0;
}
