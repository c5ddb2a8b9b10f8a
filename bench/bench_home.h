// A private home for the benchmarks that run the wired main window: the folders a first start
// makes under QUILLORA_HOME, the shipped data of this source tree.
#pragma once

#include "app/core/folders.h"
#include "app/core/install.h"
#include "common/utf8.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillora::bench {

inline app::Folders HomeFolders(const std::u16string& home) {
    const app::EnvLookup env = [home](std::u16string_view name) -> std::optional<std::u16string> {
        if (name == app::HomeOverrideVar) return home;
        return std::nullopt;
    };
    app::Folders f =
        app::SetFolderVars(app::ReadFolderInputs(env, text::FromUtf8(QUILLORA_SOURCE_DIR "/data")));
    app::CreateMissingFolders(f);
    return f;
}

}  // namespace quillora::bench
