# The manifest reader, on manifests as a player may write them: small ones, so that a run
# costs what the reader does with a manifest and not the JSON library's parse of a large one.
zv_fuzz_test(NAME asset_manifest_fuzz MAX_LEN 480 CORPUS ${CMAKE_CURRENT_LIST_DIR}/manifest_corpus
  CODE ${CMAKE_SOURCE_DIR}/code/platform/assets.cpp)
# What is made of a loaded pack, on small packs built from a compact description: the
# checks of the pack, and every clip made and played.
zv_fuzz_test(NAME asset_check_fuzz MAX_LEN 64 CORPUS ${CMAKE_CURRENT_LIST_DIR}/check_corpus
  CODE ${CMAKE_SOURCE_DIR}/code/host/asset_check.cpp ${CMAKE_SOURCE_DIR}/code/host/layout_check.cpp
       ${CMAKE_SOURCE_DIR}/code/host/map_check.cpp)
zv_fuzz_test(NAME asset_clip_fuzz MAX_LEN 64 CORPUS ${CMAKE_CURRENT_LIST_DIR}/clip_corpus
  CODE ${CMAKE_SOURCE_DIR}/code/platform/assets.cpp ${CMAKE_SOURCE_DIR}/code/platform/clip.cpp
       ${CMAKE_SOURCE_DIR}/code/platform/display_object.cpp)
