// An SDK script file (--sdk-script): read, then taken up by every SDK stand-in of a starting engine.
#include "FuzzSupport.h"
#include "platform/loop/Engine.h"
#include "platform/sdk/AdmobSdk.h"
#include "platform/sdk/ConsentPlatform.h"
#include "platform/sdk/IronSourceSdk.h"
#include "platform/sdk/MaxSdk.h"
#include "platform/sdk/PreBid.h"
#include "platform/sdk/SdkScript.h"

// The scratch folder is declared first, so it outlives the engine and takes the engine's data with
// it when it goes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::ScratchFolder folder;
    const std::filesystem::path file = folder.path() / "script.json";
    fuzz::WriteFile(file, data, size);
    // A script that does not load skips the engine, and the input then tests the reader alone.
    if (platform::SdkScript::Load(file).ok()) {
        platform::Engine engine({.dataDir = folder.path() / "data"});
        platform::MaxSdk::Current();
        platform::AdmobSdk::Current();
        platform::PreBid::Current();
        platform::ConsentPlatform::Current();
        platform::IronSourceSdk::Current();
        engine.StepFrames(2);
    }
    // Runs on both paths, after the engine is gone, so this script cannot reach the next input.
    platform::SdkScript::Clear();
    return 0;
}
