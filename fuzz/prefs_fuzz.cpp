// The preference store opened on arbitrary bytes in place of its file: read, written and opened again.
#include <string>

#include "FuzzSupport.h"
#include "platform/data/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::ScratchFolder folder;
    fuzz::WriteFile(folder.path() / platform::PreferenceStore::kFileName, data, size);
    bool saved = false;
    {
        platform::PreferenceStore store(folder.path());
        store.GetInt("user_gold");
        store.GetString("user_info");
        store.SetInt("user_gold", store.GetInt("user_gold") + 1);
        store.SetString("user_info", "{}");
        saved = store.Save();
    }
    // What one run saved, the next reads back.
    const platform::PreferenceStore again(folder.path());
    if (saved && again.GetString("user_info") != "{}") __builtin_trap();
    return 0;
}
