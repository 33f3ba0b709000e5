# Libraries the platform layer wraps; appended to by each platform area.

# JSON records and cipher.
find_package(nlohmann_json 3.11 REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
target_link_libraries(platform PUBLIC nlohmann_json::nlohmann_json OpenSSL::Crypto)

# Preference store and web requests.
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(LIBCURL REQUIRED IMPORTED_TARGET libcurl)
target_link_libraries(platform PUBLIC PkgConfig::SQLITE3 PkgConfig::LIBCURL)

# 2D physics.
find_package(box2d 2.4 REQUIRED)
target_link_libraries(platform PUBLIC box2d::box2d)

# Arabic letter shaping.
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
target_link_libraries(platform PUBLIC PkgConfig::FRIBIDI)

# Sound: SDL_mixer over SDL2's audio.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
target_link_libraries(platform PUBLIC SDL2::SDL2 SDL2_mixer::SDL2_mixer)

# Window, input, text and PNG screenshots (SDL2 itself comes with the sound above).
pkg_check_modules(SDL_RENDER REQUIRED IMPORTED_TARGET SDL2_ttf SDL2_image)
target_link_libraries(platform PUBLIC PkgConfig::SDL_RENDER)
